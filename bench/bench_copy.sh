#!/bin/sh
# Times `velmora --copy-database` of a clinic's data folder onto a throw-away
# local PostgreSQL server, and in the same run pg_dump and pg_restore of the
# server database it made: pg_restore loads the same rows and indexes with
# the server's own tools, the bare figure the copy is measured against.
# Build build/rel first and make the data with make_clinic_data.sh (see
# bench/README.md); VELMORA_BUILD names another build folder.
#   bench/bench_copy.sh DATA_FOLDER
set -e
if [ $# -ne 1 ]; then
    echo "usage: $0 DATA_FOLDER" >&2
    exit 2
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORA_BUILD:-$source_dir/build/rel}
folder=$(cd "$1" && pwd)

. "$source_dir/scripts/test_server.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-copy.XXXXXX")
CleanUp() {
    StopTestServer
    rm -rf "$work"
}
trap CleanUp EXIT
trap 'exit 1' INT TERM
StartTestServer >/dev/null || { echo "$0: no PostgreSQL server could be started" >&2; exit 1; }
# The server's programs run as its owner, who may not read the work folder.
chmod 777 "$work"
# The clients from PATH, else beside the server's programs.
Client() {
    command -v "$1" 2>/dev/null || echo "$pg_bin/$1"
}
Sql() {
    AsOwner "$(Client psql)" -X -q -A -t -h "$pg_folder" -U "$pg_owner" "$@"
}
Sql -d postgres -c "create database clinic template template0 encoding 'UTF8'"
Sql -d postgres -c "create database restored template template0 encoding 'UTF8'"
cat >"$work/velmora.ini" <<INI
[database]
engine=postgresql
host=$pg_folder
port=5432
name=clinic
user=$pg_owner
INI

Now() {
    date +%s.%N
}
Seconds() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'
}

echo "load before: $(uptime | sed 's/.*load average: //')"
start=$(Now)
(cd "$work" && "$build/src/velmora" --copy-database "$folder" --to-server 2>"$work/copy.log") ||
    { cat "$work/copy.log" >&2; exit 1; }
copied=$(Now)
AsOwner "$(Client pg_dump)" -h "$pg_folder" -U "$pg_owner" -Fc -f "$work/clinic.dump" clinic
dumped=$(Now)
AsOwner "$(Client pg_restore)" -h "$pg_folder" -U "$pg_owner" -d restored "$work/clinic.dump"
restored=$(Now)
echo "load after: $(uptime | sed 's/.*load average: //')"

rows=$(Sql -d clinic -c "select sum(n_live_tup) from pg_stat_user_tables")
copy_s=$(Seconds "$start" "$copied")
restore_s=$(Seconds "$dumped" "$restored")
printf '%-28s %10s\n' "rows on the server" "$rows"
printf '%-28s %8s s\n' "velmora --copy-database" "$copy_s"
printf '%-28s %8s s\n' "pg_dump (not compared)" "$(Seconds "$copied" "$dumped")"
printf '%-28s %8s s\n' "pg_restore (bare)" "$restore_s"
printf '%-28s %8s x   (goal: copy <= 30 s)\n' "copy / restore" "$(awk -v a="$copy_s" -v b="$restore_s" 'BEGIN { printf "%.2f", a / b }')"
