#!/bin/sh
# Runs one test executable with every clinic it makes on the PostgreSQL server
# that VELMORA_PG_SERVER names ("host=... port=... user=..."; scripts/test.sh
# starts one). Without a server the test is skipped, except under CI=true.
if [ -z "$VELMORA_PG_SERVER" ]; then
    echo "no PostgreSQL server for the _pg tests: run scripts/test.sh, or set" \
         "VELMORA_PG_SERVER=\"host=... port=... user=...\" before ctest"
    [ "$CI" = "true" ] && exit 1
    exit 77
fi
VELMORA_TEST_PG="$VELMORA_PG_SERVER" exec "$@"
