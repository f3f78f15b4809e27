#!/usr/bin/env bash
# Starts or stops the project's private PostgreSQL server: a cluster owned by the
# postgres user on 127.0.0.1:3873 with database "ZolVexa100" and login role zol,
# loaded from server/*.sql (schema, functions, seed) on first start.
#   pgserver.sh start | stop | status | reload-schema
# Settings (environment):
#   VX_PG_DIR        cluster folder (default /tmp/vx-pg)
#   VX_PG_PORT       port (default 3873; the tests read the same variable, see
#                    autotests/support/TestServer.cpp)
#   VX_ZOL_PASSWORD  password of the login role zol (default zol-remote-2026, the one
#                    the default remote connection strings carry)
#   VX_SEED_ZOL_PW, VX_SEED_MEK_PW, VX_SEED_GLY_PW, VX_SEED_TEST_PW
#                    passwords of the reserved and test accounts (see README)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${VX_PG_DIR:-/tmp/vx-pg}
port=${VX_PG_PORT:-3873}
[[ $port =~ ^[0-9]+$ ]] && [ "$port" -ge 1 ] && [ "$port" -le 65535 ] || { echo "VX_PG_PORT is not a port: $port" >&2; exit 2; }
zolpw=${VX_ZOL_PASSWORD:-zol-remote-2026}
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
[ -n "$bindir" ] || { echo "PostgreSQL is not installed" >&2; exit 1; }

as_pg() {
  if [ "$(id -un)" = postgres ]; then "$@"; elif [ "$(id -u)" -eq 0 ]; then (cd /tmp && runuser -u postgres -- "$@"); else sudo -u postgres "$@"; fi
}

load_sql() {
  local f
  for f in "$here"/schema.sql "$here"/functions.sql "$here"/seed.sql; do
    [ -f "$f" ] || continue
    PGPASSWORD="$zolpw" psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U zol -d ZolVexa100 \
      -v seed_zol="${VX_SEED_ZOL_PW:-Zol-2026!}" -v seed_mek="${VX_SEED_MEK_PW:-Mek-2026!}" \
      -v seed_gly="${VX_SEED_GLY_PW:-Gly-2026!}" -v seed_test="${VX_SEED_TEST_PW:-test12345}" -f "$f" </dev/null
  done
}

case "${1:-}" in
start)
  if [ ! -f "$dir/data/PG_VERSION" ]; then
    mkdir -p "$dir"
    chown postgres:postgres "$dir" 2>/dev/null || true
    as_pg "$bindir/initdb" -D "$dir/data" -E UTF8 --locale=C.UTF-8 -U postgres --auth=trust >/dev/null
    fresh=1
  fi
  mkdir -p "$dir/sock"; chown postgres:postgres "$dir/sock" 2>/dev/null || true
  if ! as_pg "$bindir/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
    as_pg "$bindir/pg_ctl" -D "$dir/data" -w -l "$dir/server.log" \
      -o "-p $port -k $dir/sock -c listen_addresses=127.0.0.1" start >/dev/null
  fi
  if [ "${fresh:-0}" = 1 ]; then
    as_pg psql -X -q -h "$dir/sock" -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 <<SQL
CREATE ROLE zol LOGIN PASSWORD '$zolpw';
CREATE DATABASE "ZolVexa100" OWNER zol ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C.UTF-8' TEMPLATE template0;
SQL
    as_pg psql -X -q -h "$dir/sock" -p "$port" -U postgres -d ZolVexa100 -c 'CREATE EXTENSION IF NOT EXISTS pgcrypto' >/dev/null
    # Password logins over TCP from here on.
    sed -i 's/^host\(.*\)trust$/host\1scram-sha-256/' "$dir/data/pg_hba.conf"
    as_pg "$bindir/pg_ctl" -D "$dir/data" reload >/dev/null
    load_sql
  fi
  echo "PostgreSQL is up on 127.0.0.1:$port"
  ;;
reload-schema)
  load_sql
  ;;
stop)
  if [ -f "$dir/data/PG_VERSION" ]; then
    as_pg "$bindir/pg_ctl" -D "$dir/data" -m fast stop >/dev/null 2>&1 || true
  fi
  ;;
status)
  as_pg "$bindir/pg_ctl" -D "$dir/data" status
  ;;
*)
  echo "usage: $0 start|stop|status|reload-schema" >&2; exit 2 ;;
esac
