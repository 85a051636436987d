#!/bin/sh
# Installs, builds the test build (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs every test with CTest. The tests ending in _pg run once more on a
# PostgreSQL server that this script starts in a temporary folder and stops
# at the end; without one they are skipped (under CI=true they fail).
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        postgresql >/dev/null
fi
build="$here/build/test"
# ccache (installed above) must accept the precompiled headers; line tables
# are all a sanitizer report needs. No CCACHE_BASEDIR: tests find their golden
# files through __FILE__, which it would make relative.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
cmake --build "$build" -j "$(nproc)"

# A throw-away server on a socket in its own folder: nothing listens on the
# network, and its port only names the socket there.
. "$here/scripts/test_server.sh"
trap StopTestServer EXIT
trap 'StopTestServer; exit 1' INT TERM
StartTestServer || echo "test.sh: no PostgreSQL server could be started; the _pg tests are skipped"

cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
