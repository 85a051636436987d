#!/bin/sh
# Installs, builds a release build and starts Velmora. The working folder
# (VELMORA_HOME, default ~/Velmora) holds app_path.txt; on the first start
# the program offers to create the data folder and a new database there.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF >/dev/null
cmake --build "$here/build/release" --target velmora
home="${VELMORA_HOME:-$HOME/Velmora}"
mkdir -p "$home"
cd "$home"
exec "$here/build/release/src/velmora" "$@"
