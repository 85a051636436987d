#!/bin/sh
# Installs, builds the test build (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs every test with CTest.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build="$here/build/test"
# ccache (installed above) must accept the precompiled headers; line tables
# are all a sanitizer report needs. No CCACHE_BASEDIR: tests find their golden
# files through __FILE__, which it would make relative.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
