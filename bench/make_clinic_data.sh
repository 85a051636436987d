#!/bin/sh
# Creates DATA_FOLDER with a new clinic database and fills it with ten years of
# a busy clinic for the benchmarks. Build build/rel first (see bench/README.md);
# VELMORA_BUILD names another build folder.
#   bench/make_clinic_data.sh DATA_FOLDER [--scale F]
set -e
if [ $# -lt 1 ]; then
    echo "usage: $0 DATA_FOLDER [--scale F]" >&2
    exit 2
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORA_BUILD:-$source_dir/build/rel}
folder=$1
shift
# The administrator's password of a benchmark database guards nothing.
echo "${VELMORA_BENCH_PASSWORD:-bench}" | "$build/src/velmora" --create-database "$folder"
exec "$build/bench/make_clinic_data" "$folder" "$@"
