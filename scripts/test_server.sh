# Sourced by test.sh: StartTestServer starts a PostgreSQL server in a new
# temporary folder and exports VELMORA_PG_SERVER for the _pg tests;
# StopTestServer stops it and removes the folder. As root the server runs as
# the unprivileged user `postgres` (the server refuses root); otherwise as
# the user who runs the tests, with initdb and pg_ctl from PATH or Debian's
# own folder.

pg_bin=""
pg_folder=""
pg_owner=""

FindServerPrograms() {
    if command -v initdb >/dev/null 2>&1 && command -v pg_ctl >/dev/null 2>&1; then
        pg_bin=$(dirname "$(command -v pg_ctl)")
        return 0
    fi
    for dir in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
        if [ -x "$dir/initdb" ] && [ -x "$dir/pg_ctl" ]; then
            pg_bin="$dir"
            return 0
        fi
    done
    return 1
}

# Runs a server program as the server's owner.
AsOwner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u "$pg_owner" -- "$@"
    else
        "$@"
    fi
}

StartTestServer() {
    FindServerPrograms || return 1
    if [ "$(id -u)" -eq 0 ]; then
        pg_owner=postgres
        id "$pg_owner" >/dev/null 2>&1 || return 1
    else
        pg_owner=$(id -un)
    fi
    pg_folder=$(mktemp -d "${TMPDIR:-/tmp}/velmora-pg.XXXXXX") || return 1
    [ "$(id -u)" -eq 0 ] && chown "$pg_owner" "$pg_folder"
    AsOwner "$pg_bin/initdb" -D "$pg_folder/data" -U "$pg_owner" -A trust -E UTF8 \
        --locale=C.UTF-8 >"$pg_folder/initdb.log" 2>&1 || { cat "$pg_folder/initdb.log"; return 1; }
    # Speed over durability: the data is thrown away at the end.
    AsOwner "$pg_bin/pg_ctl" -D "$pg_folder/data" -l "$pg_folder/server.log" -w -t 60 \
        -o "-c listen_addresses='' -k $pg_folder -p 5432 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
        start >/dev/null || { cat "$pg_folder/server.log"; return 1; }
    export VELMORA_PG_SERVER="host=$pg_folder port=5432 user=$pg_owner"
    echo "test.sh: PostgreSQL test server on $pg_folder ($("$pg_bin/pg_ctl" --version))"
}

StopTestServer() {
    [ -n "$pg_folder" ] || return 0
    if [ -f "$pg_folder/data/postmaster.pid" ]; then
        AsOwner "$pg_bin/pg_ctl" -D "$pg_folder/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$pg_folder"
    pg_folder=""
}
