#!/usr/bin/env bash
# Starts or stops the project's private PostgreSQL server: a cluster owned by the
# postgres user with database "ZolVexa100", the NOLOGIN owner role vx_owner (owns the
# schema, tables and functions) and the login role zol every client shares (owns nothing,
# reads granted columns, writes only through the server functions).
#   pgserver.sh start | stop | status | reload-schema | client-cert
# start makes a new cluster when there is none, writes the access rules (pg_hba.conf:
# never trust), makes a TLS certificate and the client certificate when there are none,
# starts the server, sets the roles and rights again (roles.sql: zol's own defaults reset
# in every database, its sessions ended) and loads the objects (schema, functions, seed,
# access) into a new database. reload-schema loads all of it again into a running
# cluster (also one made by an older version of this script); the functions go in one
# transaction that first drops every function of the owner, so none whose arguments
# changed stays callable. client-cert makes a new client CA and certificate: copies
# with the old certificate no longer get in.
#
# zol logs in only with the client certificate (CN=zol) signed by the cluster's own
# client CA ($VX_PG_DIR/data/vx-client-ca.*); the copy every program carries is
# $VX_PG_DIR/client/zol.crt and zol.key (see README). zol has no password.
# Settings (environment):
#   VX_PG_DIR        cluster folder (default /tmp/vx-pg); the socket is in $VX_PG_DIR/sock
#   VX_PG_PORT       port (default 3873; the tests read the same variable, see
#                    autotests/support/TestServer.cpp)
#   VX_PG_LISTEN     addresses to listen on (default 127.0.0.1); other addresses need TLS
#   VX_SEED_ZOL_PW, VX_SEED_MEK_PW, VX_SEED_GLY_PW, VX_SEED_TEST_PW
#                    passwords of the reserved and test accounts (see README)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${VX_PG_DIR:-/tmp/vx-pg}
port=${VX_PG_PORT:-3873}
[[ $port =~ ^[0-9]+$ ]] && [ "$port" -ge 1 ] && [ "$port" -le 65535 ] || { echo "VX_PG_PORT is not a port: $port" >&2; exit 2; }
listen=${VX_PG_LISTEN:-127.0.0.1}
data=$dir/data
sock=$dir/sock
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
[ -n "$bindir" ] || { echo "PostgreSQL is not installed" >&2; exit 1; }

as_pg() {
  if [ "$(id -un)" = postgres ]; then "$@"; elif [ "$(id -u)" -eq 0 ]; then (cd /tmp && runuser -u postgres -- "$@"); else sudo -u postgres "$@"; fi
}

# psql as the superuser through the socket (peer identity), reading the script from stdin.
su_psql() {
  as_pg psql -X -q -v ON_ERROR_STOP=1 -h "$sock" -p "$port" -U postgres "$@"
}

# A psql \set line whose value is taken literally (quotes and backslashes escaped), so
# that passwords travel on stdin, never on a command line.
psql_set() {
  local v=${2//\\/\\\\}
  v=${v//\'/\\\'}
  printf "\\\\set %s '%s'\n" "$1" "$v"
}

# The OS users that may connect as the superuser through the socket: postgres, root and
# whoever runs this script (the cluster's administrator). Nobody else.
write_access_rules() {
  local me=${SUDO_USER:-$(id -un)}
  {
    echo "# Written by server/pgserver.sh at every start. No trust: the superuser only by"
    echo "# peer identity on the socket; zol only to the program's database over TLS with"
    echo "# the client certificate (a password zol could change itself would lock every"
    echo "# other client out); every other role by password (scram)."
    echo "local   all   postgres   peer map=vxadmin"
    echo "local   all   zol        reject"
    echo "hostssl \"ZolVexa100\"   zol   0.0.0.0/0   cert"
    echo "hostssl \"ZolVexa100\"   zol   ::/0        cert"
    echo "host    all   zol   0.0.0.0/0   reject"
    echo "host    all   zol   ::/0        reject"
    echo "local   all   all        scram-sha-256"
    echo "host    all   all   127.0.0.1/32   scram-sha-256"
    echo "host    all   all   ::1/128        scram-sha-256"
    echo "hostssl all   all   0.0.0.0/0      scram-sha-256"
    echo "hostssl all   all   ::/0           scram-sha-256"
  } >"$data/pg_hba.conf"
  {
    echo "vxadmin   postgres   postgres"
    echo "vxadmin   root       postgres"
    [ "$me" = root ] || [ "$me" = postgres ] || echo "vxadmin   $me   postgres"
  } >"$data/pg_ident.conf"
  cat >"$data/vx-server.conf" <<CONF
# Written by server/pgserver.sh at every start.
ssl = on
ssl_cert_file = 'server.crt'
ssl_key_file = 'server.key'
ssl_min_protocol_version = 'TLSv1.2'
ssl_ca_file = 'vx-client-ca.crt'
password_encryption = 'scram-sha-256'
lo_compat_privileges = off
# A remote exam of 100 examinees holds 100 connections at once, beside the administrators
# and the other clients (zol's own limit follows from it: roles.sql; takes effect at the
# next start of the server).
max_connections = 200
# The log goes to data/log, one file per hour of the day, each overwritten a day later
# (logging_collector takes effect at the next start of the server, not at a reload).
logging_collector = on
log_directory = 'log'
log_filename = 'postgresql-%H.log'
log_rotation_age = 60
log_rotation_size = 0
log_truncate_on_rotation = on
CONF
  grep -q "^include_if_exists = 'vx-server.conf'" "$data/postgresql.conf" \
    || echo "include_if_exists = 'vx-server.conf'" >>"$data/postgresql.conf"
  # A self-signed certificate at the first start; a real one replaces the two files.
  if [ ! -f "$data/server.crt" ] || [ ! -f "$data/server.key" ]; then
    local host
    host=$(hostname)
    openssl req -x509 -newkey rsa:2048 -sha256 -days 3650 -nodes -subj "/CN=$host" \
      -addext "subjectAltName=DNS:$host,DNS:localhost,IP:127.0.0.1,IP:::1" \
      -keyout "$data/server.key" -out "$data/server.crt" 2>/dev/null
  fi
  [ -f "$data/vx-client-ca.crt" ] && [ -f "$dir/client/zol.crt" ] || make_client_cert
  chmod 600 "$data/server.key" "$data/pg_hba.conf" "$data/pg_ident.conf" "$data/vx-server.conf"
  chown postgres:postgres "$data/server.key" "$data/server.crt" "$data/pg_hba.conf" "$data/pg_ident.conf" \
    "$data/vx-server.conf" 2>/dev/null || true
}

# A new client CA (data/vx-client-ca.crt, its key beside it, read only by postgres) and
# the certificate zol logs in with, CN=zol, signed by it ($dir/client/zol.crt and
# zol.key, owned by whoever runs this script; libpq wants the key readable by its owner
# only). The old client certificate, if any, is no longer accepted.
make_client_cert() {
  local me=${SUDO_USER:-$(id -un)} tmp
  tmp=$(mktemp -d)
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -sha256 -days 3650 -nodes \
    -subj "/CN=Vexa100 client CA" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" -keyout "$tmp/ca.key" -out "$tmp/ca.crt" 2>/dev/null
  openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj "/CN=zol" \
    -keyout "$tmp/zol.key" -out "$tmp/zol.csr" 2>/dev/null
  printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=clientAuth\n' >"$tmp/ext"
  openssl x509 -req -in "$tmp/zol.csr" -CA "$tmp/ca.crt" -CAkey "$tmp/ca.key" -set_serial "0x$(openssl rand -hex 16)" \
    -days 3650 -sha256 -extfile "$tmp/ext" -out "$tmp/zol.crt" 2>/dev/null
  mkdir -p "$dir/client"
  install -m 644 "$tmp/ca.crt" "$data/vx-client-ca.crt"
  install -m 600 "$tmp/ca.key" "$data/vx-client-ca.key"
  install -m 644 "$tmp/zol.crt" "$dir/client/zol.crt"
  install -m 600 "$tmp/zol.key" "$dir/client/zol.key"
  rm -rf "$tmp"
  chown postgres:postgres "$data/vx-client-ca.crt" "$data/vx-client-ca.key" 2>/dev/null || true
  chown "$me" "$dir/client" "$dir/client/zol.crt" "$dir/client/zol.key" 2>/dev/null || true
}

# Roles, database and rights, as the superuser.
load_roles() {
  su_psql -d postgres -f - <"$here/roles.sql"
}

# The server functions, one file per area, in this order (common.sql holds the helpers
# the others call).
function_files=(functions/common functions/link functions/accounts functions/console functions/exchange functions/exam_scoring functions/exams)

# The functions, as the owner role, in one transaction: every function of the owner is
# dropped first (the files create them all again), so that a function whose arguments
# changed does not stay callable beside its new version, and clients see the old set
# until the new one is complete. Trigger functions stay (their triggers depend on them;
# they take no arguments, so CREATE OR REPLACE renews them).
load_functions() {
  local f
  {
    echo "SET client_min_messages = warning; SET ROLE vx_owner;"
    echo "SELECT format('DROP ROUTINE %s', p.oid::regprocedure) FROM pg_proc p"
    echo " WHERE p.pronamespace = 'public'::regnamespace AND p.proowner = 'vx_owner'::regrole"
    echo "   AND p.prokind IN ('f', 'p') AND p.prorettype <> 'trigger'::regtype \\gexec"
    for f in "${function_files[@]}"; do
      cat "$here/$f.sql"
      echo
    done
  } | su_psql -1 -d ZolVexa100 -f -
}

# Every object, as the owner role.
load_objects() {
  local f
  for f in schema functions seed access; do
    if [ "$f" = functions ]; then
      load_functions
      continue
    fi
    {
      if [ "$f" = seed ]; then
        psql_set seed_zol "${VX_SEED_ZOL_PW:-Zol-2026!}"
        psql_set seed_mek "${VX_SEED_MEK_PW:-Mek-2026!}"
        psql_set seed_gly "${VX_SEED_GLY_PW:-Gly-2026!}"
        psql_set seed_test "${VX_SEED_TEST_PW:-test12345}"
      fi
      echo "SET client_min_messages = warning; SET ROLE vx_owner;"
      cat "$here/$f.sql"
    } | su_psql -d ZolVexa100 -f -
  done
}

case "${1:-}" in
start)
  fresh=0
  if [ ! -f "$data/PG_VERSION" ]; then
    mkdir -p "$dir"
    chown postgres:postgres "$dir" 2>/dev/null || true
    as_pg "$bindir/initdb" -D "$data" -E UTF8 --locale=C.UTF-8 -U postgres \
      --auth-local=peer --auth-host=scram-sha-256 >/dev/null
    fresh=1
  fi
  mkdir -p "$sock"; chown postgres:postgres "$sock" 2>/dev/null || true
  write_access_rules
  if as_pg "$bindir/pg_ctl" -D "$data" status >/dev/null 2>&1; then
    as_pg "$bindir/pg_ctl" -D "$data" reload >/dev/null
  else
    as_pg "$bindir/pg_ctl" -D "$data" -w -l "$dir/server.log" \
      -o "-p $port -k $sock -c listen_addresses=$listen" start >/dev/null
  fi
  # A new cluster, or one made before the owner role existed, gets every object.
  had_owner=$(echo "SELECT count(*) FROM pg_roles WHERE rolname = 'vx_owner'" | su_psql -d postgres -At -f -)
  load_roles
  if [ "$fresh" = 1 ] || [ "$had_owner" = 0 ]; then
    load_objects
  fi
  echo "PostgreSQL is up on $listen:$port (TLS on)"
  ;;
reload-schema)
  load_roles
  load_objects
  ;;
client-cert)
  [ -f "$data/PG_VERSION" ] || { echo "no cluster in $data" >&2; exit 1; }
  make_client_cert
  if as_pg "$bindir/pg_ctl" -D "$data" status >/dev/null 2>&1; then
    as_pg "$bindir/pg_ctl" -D "$data" reload >/dev/null
  fi
  echo "New client certificate: $dir/client/zol.crt and zol.key"
  ;;
stop)
  if [ -f "$data/PG_VERSION" ]; then
    as_pg "$bindir/pg_ctl" -D "$data" -m fast stop >/dev/null 2>&1 || true
  fi
  ;;
status)
  as_pg "$bindir/pg_ctl" -D "$data" status
  ;;
*)
  echo "usage: $0 start|stop|status|reload-schema|client-cert" >&2; exit 2 ;;
esac
