#!/usr/bin/env bash
# Sets everything up on a fresh machine and runs every test with no display.
# The tests of the server back end use a private PostgreSQL server started
# here (KARVELO_TEST_PG_URI) and stopped at the end, also when tests fail.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${1:-release}"
./scripts/setup.sh "$PRESET"
unset DISPLAY
export QT_QPA_PLATFORM=offscreen

PGDIR="$(mktemp -d /tmp/karvelo-pg.XXXXXX)"
trap './scripts/pg-test-server.sh stop "$PGDIR"' EXIT
KARVELO_TEST_PG_URI="$(./scripts/pg-test-server.sh start "$PGDIR")"
export KARVELO_TEST_PG_URI
# The server cases fail instead of skipping when the server is missing.
export KARVELO_REQUIRE_TEST_SERVER=1
echo "test server: $KARVELO_TEST_PG_URI"
ctest --preset "$PRESET" --no-tests=error
