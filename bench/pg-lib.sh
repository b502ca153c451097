# Shared by the bench scripts that use a PostgreSQL server (sourced).
# Needs $root, the source tree.
#   pg_server         PG_ADMIN: KARVELO_BENCH_PG_URI (a maintenance database
#                     where the script may create its own), else a private
#                     server started here (scripts/pg-test-server.sh), whose
#                     folder is then PG_DIR
#   pg_stop           stops a private server; call it from the EXIT trap
#   pg_fresh_db NAME  drops and creates database NAME; PG_URI names it
PG_ADMIN=""
PG_DIR=""
PG_URI=""

pg_server() {
    PG_ADMIN=${KARVELO_BENCH_PG_URI:-}
    if [ -z "$PG_ADMIN" ]; then
        PG_DIR=$(mktemp -d /tmp/karvelo-bench-pg.XXXXXX)
        PG_ADMIN=$("$root/scripts/pg-test-server.sh" start "$PG_DIR")
    fi
}

pg_stop() {
    [ -z "$PG_DIR" ] || "$root/scripts/pg-test-server.sh" stop "$PG_DIR" >/dev/null 2>&1 || true
    PG_DIR=""
}

pg_fresh_db() {
    PGOPTIONS=--client-min-messages=warning psql -q "$PG_ADMIN" \
        -c "DROP DATABASE IF EXISTS \"$1\" WITH (FORCE)" -c "CREATE DATABASE \"$1\""
    PG_URI=$(echo "$PG_ADMIN" | sed -E "s#/[^/?]+(\?|$)#/$1\1#")
}
