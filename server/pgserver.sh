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
#   VX_PG_ADMIN_HOSTS  addresses (address/prefix, blank-separated) from which the roles of
#                    VX_PG_ADMIN_ROLES (default +vx_owner: its members) may log in by
#                    password over TLS; by default no role but zol logs in over TCP
#   VX_SEED_ZOL_PW, VX_SEED_MEK_PW, VX_SEED_GLY_PW, VX_SEED_TEST_PW
#                    passwords of the reserved and test accounts (see README)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${VX_PG_DIR:-/tmp/vx-pg}
port=${VX_PG_PORT:-3873}
[[ $port =~ ^[0-9]+$ ]] && [ "$port" -ge 1 ] && [ "$port" -le 65535 ] || { echo "VX_PG_PORT is not a port: $port" >&2; exit 2; }
listen=${VX_PG_LISTEN:-127.0.0.1}
admin_hosts=${VX_PG_ADMIN_HOSTS:-}
admin_roles=${VX_PG_ADMIN_ROLES:-+vx_owner}
for a in $admin_hosts; do
  [[ $a =~ ^[0-9A-Fa-f.:]+/[0-9]{1,3}$ ]] || { echo "VX_PG_ADMIN_HOSTS: not an address/prefix: $a" >&2; exit 2; }
done
[[ $admin_roles =~ ^\+?[a-z_][a-z0-9_]*(,\+?[a-z_][a-z0-9_]*)*$ ]] && [[ ! ,$admin_roles, =~ ,zol, ]] \
  || { echo "VX_PG_ADMIN_ROLES: not a list of role names (zol not among them): $admin_roles" >&2; exit 2; }
data=$dir/data
sock=$dir/sock
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
[ -n "$bindir" ] || { echo "PostgreSQL is not installed" >&2; exit 1; }

as_pg() {
  if [ "$(id -un)" = postgres ]; then "$@"; elif [ "$(id -u)" -eq 0 ]; then (cd /tmp && runuser -u postgres -- "$@"); else sudo -u postgres "$@"; fi
}

# psql as the superuser through the socket (peer identity), reading the script from stdin.
su_psql() {
  as_pg env PGOPTIONS="-c lock_timeout=${lock_wait:-10s}" psql -X -q -v ON_ERROR_STOP=1 -h "$sock" -p "$port" -U postgres "$@"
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
    echo "# other client out); the login guard's vx_guard only to it on the socket, by its"
    echo "# password; every other role by password (scram) on the socket only, or"
    echo "# over TLS from the addresses VX_PG_ADMIN_HOSTS names: a password login from"
    echo "# anywhere would let anyone hold a backend slot for the whole authentication time."
    echo "local   all   postgres   peer map=vxadmin"
    echo "local   all   zol        reject"
    echo "local   \"ZolVexa100\"   vx_guard   scram-sha-256"
    echo "local   all   vx_guard   reject"
    echo "host    all   vx_guard   0.0.0.0/0   reject"
    echo "host    all   vx_guard   ::/0        reject"
    echo "hostssl \"ZolVexa100\"   zol   0.0.0.0/0   cert"
    echo "hostssl \"ZolVexa100\"   zol   ::/0        cert"
    echo "host    all   zol   0.0.0.0/0   reject"
    echo "host    all   zol   ::/0        reject"
    echo "local   all   all        scram-sha-256"
    for a in $admin_hosts; do
      echo "hostssl all   $admin_roles   $a   scram-sha-256"
    done
    echo "host    all   all   0.0.0.0/0      reject"
    echo "host    all   all   ::/0           reject"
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
# and the other clients; the login guard's own connections (40, roles.sql) come on top
# (zol's own limit follows from it: 240 - 3 - 10 - 40 = 187; takes effect at the next
# start of the server).
max_connections = 240
# A connection that has not logged in within this time is dropped: until then it holds
# a backend slot (takes effect at a reload).
authentication_timeout = '10s'
# A backend whose client has gone ends its statement within this time instead of running
# it to its end: a caller that disconnects in a long statement (a sleep) would otherwise
# hold back the vacuum of every table until the watchdog ends it (takes effect at a reload).
client_connection_check_interval = '5s'
# No JIT: it costs a small call more than it saves, and a client could turn it on for
# every zol session (jit_provider takes effect at the next start of the server).
jit = off
jit_provider = 'vx_no_jit'
# The watchdog (server/pgserver.sh) ends a zol backend whose transaction stays open
# longer than this (the program's longest is a paper upload, one call per question),
# and moves a log file that grows past the cap to <name>.1 (48 files at most: one per
# hour of the day and the older part of each).
vx.zol_longest_transaction = '15min'
vx.log_file_cap = '16MB'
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

# The watchdog: a loop run as postgres beside the cluster (started by start, ended by
# stop, and ending by itself once the postmaster it was started for is gone). Every
# second it asks the server, as the superuser on the socket, for zol's processes and
# the transaction each has open (its virtual transaction ID: pg_stat_activity keeps
# no times for zol, whose activity is not tracked), and
# - ends a zol client backend whose transaction has been open longer than
#   vx.zol_longest_transaction (a setting zol cannot change; PostgreSQL 15 has no
#   transaction time-out, and zol could lift its own statement and idle time-outs);
# - while the notification queue fills, ends the listeners that hold it back: a zol
#   backend whose transaction has been open over 2 s and that, at each of four
#   notifications the watchdog sends, wakes while its client sends it nothing (only a
#   backend that has issued LISTEN is signalled; an honest client's backend wakes at
#   its client's calls, which show on its connection, and is left alone);
# - lowers the CPU priority (nice 19) of a zol process that has been burning CPU for 5
#   seconds (running or waiting for a CPU at every round), so that a client burning CPU with plain SQL does not starve new logins and
#   short calls;
# - gives zol LOGIN again when a load that had shut it out is gone without doing so
#   (killed, or its own retries ran out), once the server accepts the superuser;
# - rotates a server log file that has grown past vx.log_file_cap (to <name>.1).
# It touches no process but zol's. Its notes go to a file of its own,
# data/vx-watchdog.log (rotated at 1 MB to .1), which refused connections cannot fill,
# and the notes of what it did to a process or a role also to the server log.
zol_watchdog() {
  local psql=$1/psql sock=$2 port=$3 postmaster=$4 data=$5
  local logdir=$data/log notes=$data/vx-watchdog.log
  declare -A txn_id txn_since busy ticks niced
  local now limit cap queue kind pid client txn wait age t f size procstat nologin loader
  local -a fields stalled listeners
  note() {
    local size
    size=$(stat -c %s "$notes" 2>/dev/null || echo 0)
    [ "$size" -le 1048576 ] || mv -f "$notes" "$notes.1"
    printf '%s vx-watchdog: %s\n' "$(date '+%F %T %Z')" "$1" >>"$notes"
  }
  # A note also into the server log (best effort: the server may refuse connections).
  server_note() {
    note "$1"
    printf '%s\n' "SET log_min_error_statement = panic; SET vx.note = :'msg';" "DO \$\$BEGIN RAISE LOG 'vx-watchdog: %', current_setting('vx.note'); END\$\$;" \
      | "$psql" -X -q -h "$sock" -p "$port" -U postgres -d postgres -v msg="$1" -f - >/dev/null 2>&1 || true
  }
  sql() { "$psql" -X -q -At -h "$sock" -p "$port" -U postgres "$@" 2>/dev/null; }
  # Ends backend pid if its transaction is still txn (never a process that has moved on).
  end_backend() {
    [ "$(sql -d postgres -c "SELECT count(pg_terminate_backend(l.pid)) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid
          WHERE l.pid = $1 AND l.locktype = 'virtualxid' AND l.virtualxid = '$2' AND l.virtualtransaction = '$2'
            AND a.usename = 'zol' AND a.backend_type = 'client backend'")" = 1 ]
  }
  # The voluntary context switches of backend $2 (/proc/PID/status) into the array $1:
  # a process that sleeps and is woken counts one more when it sleeps again.
  switches() {
    local -n into=$1
    local -a lines
    local line
    into[$2]=
    mapfile -t lines 2>/dev/null <"/proc/$2/status" || return
    for line in "${lines[@]}"; do
      if [[ $line =~ ^voluntary_ctxt_switches:[[:space:]]*([0-9]+) ]]; then into[$2]=${BASH_REMATCH[1]}; return; fi
    done
  }
  # The TCP segments each client connection of the server has received so far (data,
  # acknowledgements, anything its client sent), into the array $1 by the client's
  # address/port as pg_stat_activity gives them (ss, on the server's end of every
  # established connection on its port: a line with the addresses, then one with the
  # counters).
  received() {
    local -n into=$1
    local line peer=
    into=()
    while IFS= read -r line; do
      if [[ $line =~ ^[^[:space:]].*[[:space:]]\[?([^][[:space:]%]+)\]?(%[^:[:space:]]*)?:([0-9]+)[[:space:]]*$ ]]; then
        peer=${BASH_REMATCH[1]}/${BASH_REMATCH[3]}
      elif [ -n "$peer" ] && [[ $line =~ [[:space:]]segs_in:([0-9]+) ]]; then
        into[$peer]=${BASH_REMATCH[1]}
        peer=
      fi
    done < <(ss -tinH state established "( sport = :$port )" 2>/dev/null)
  }
  # Statements in the probe session (listening); their rows into probe_rows. False when
  # the session does not answer within 2 s.
  probe_sql() {
    local line
    probe_rows=()
    printf '%s\n' "$@" "SELECT 'vx-probe-end';" 2>/dev/null >&"${vx_probe[1]}" || return 1
    while read -t 2 -r line <&"${vx_probe[0]}"; do
      [ "$line" = vx-probe-end ] && return 0
      probe_rows+=("$line")
    done
    return 1
  }
  # Of the given pids (zol backends in a transaction for a while), those that the
  # watchdog's own notifications wake: the listeners. At each NOTIFY in its database
  # PostgreSQL signals every listener that lags; a backend working for its client wakes
  # when its client sends. So in each of 4 rounds a backend counts as woken by the
  # probe when, as the round begins, it waits for its client or sleeps (wait_event), and
  # within 0.1 s of a NOTIFY the watchdog sends it has woken (switches) while its
  # connection received nothing from its client (received). A backend woken so in every
  # round listens; one that is not is probed no further. An honest transaction between
  # two calls wakes only when its client sends, which shows on its connection; its own
  # timer (client_connection_check_interval, every 5 s in a statement) falls into one
  # round's window now and then, never into all.
  listening() {
    local -A idle peer_of sw_before sw_after rx_before rx_after
    local -a probe_rows left=("$@") next
    local p row round probe_in peer
    coproc vx_probe { exec "$psql" -X -q -At -F ' ' -h "$sock" -p "$port" -U postgres -d ZolVexa100 2>/dev/null; }
    for round in 1 2 3 4; do
      [ "${#left[@]}" -gt 0 ] || break
      received rx_before
      probe_sql "SELECT pid, coalesce(wait_event, '-'), host(client_addr) || '/' || client_port FROM pg_stat_activity
                  WHERE pid IN ($(IFS=,; echo "${left[*]}")) AND client_port > 0;" || { left=(); break; }
      idle=() peer_of=()
      for row in "${probe_rows[@]}"; do
        read -r p row peer <<<"$row"
        peer_of[$p]=$peer
        case $row in ClientRead|ClientWrite|PgSleep) idle[$p]=1 ;; esac
      done
      for p in "${left[@]}"; do switches sw_before "$p"; done
      probe_sql "NOTIFY vx_watchdog_probe;" || { left=(); break; }
      sleep 0.1
      for p in "${left[@]}"; do switches sw_after "$p"; done
      received rx_after
      next=()
      for p in "${left[@]}"; do
        peer=${peer_of[$p]:-none}
        if [ -n "${idle[$p]:-}" ] && [ -n "${sw_before[$p]}" ] && [ -n "${sw_after[$p]}" ] \
           && [ "${sw_after[$p]}" -gt "${sw_before[$p]}" ] \
           && [ -n "${rx_before[$peer]:-}" ] && [ "${rx_before[$peer]}" = "${rx_after[$peer]:-}" ]; then
          next+=("$p")
        fi
      done
      left=("${next[@]}")
    done
    probe_in=${vx_probe[1]:-}
    [ -z "$probe_in" ] || exec {probe_in}>&-
    wait "${vx_probe_PID:-}" 2>/dev/null
    [ "${#left[@]}" -eq 0 ] || printf '%s\n' "${left[@]}"
  }
  # A load (pgserver.sh) that shut zol out is running while its process lives.
  load_running() {
    local pid started
    read -r pid started 2>/dev/null <"$data/vx-load.running" || return 1
    [[ $pid =~ ^[0-9]+$ ]] || return 1
    read -r procstat 2>/dev/null <"/proc/$pid/stat" || return 1
    read -r -a fields <<<"${procstat##*) }"
    [ "${fields[19]}" = "$started" ]
  }
  command -v ss >/dev/null \
    || note "ss (iproute2) is missing: no listener is told from a busy client, so none is ended for the notification queue"
  while kill -0 "$postmaster" 2>/dev/null; do
    printf -v now '%(%s)T' -1
    limit=900 cap=16777216 queue=f nologin=
    stalled=()
    declare -A seen=()
    while IFS='|' read -r kind pid client txn wait; do
      if [ "$kind" = S ]; then
        [[ $pid =~ ^[0-9]+$ ]] && limit=$pid
        [[ $client =~ ^[0-9]+$ ]] && cap=$client
        queue=$txn nologin=$wait
        continue
      fi
      [[ $pid =~ ^[0-9]+$ ]] || continue
      seen[$pid]=1
      # CPU: running or waiting for a CPU (state R), and using one, at 5 rounds in a
      # row (under load a process that burns CPU gets only its share of one)
      read -r procstat 2>/dev/null <"/proc/$pid/stat" || continue
      read -r -a fields <<<"${procstat##*) }"
      t=$(( fields[11] + fields[12] ))
      if [ -n "${ticks[$pid]:-}" ] && [ "${fields[0]}" = R ] && [ "$t" -gt "${ticks[$pid]}" ]; then
        busy[$pid]=$(( ${busy[$pid]:-0} + 1 ))
      else
        busy[$pid]=0
      fi
      ticks[$pid]=$t
      if [ "${busy[$pid]}" -ge 5 ] && [ -z "${niced[$pid]:-}" ]; then
        renice -n 19 -p "$pid" >/dev/null 2>&1 && note "zol process $pid has been burning CPU for 5 s: now at nice 19"
        niced[$pid]=1
      fi
      # Transactions: the same virtual transaction ID seen since txn_since.
      if [ "$client" != t ] || ! [[ $txn =~ ^[0-9]+/[0-9]+$ ]]; then
        unset "txn_id[$pid]" "txn_since[$pid]"
        continue
      fi
      if [ "${txn_id[$pid]:-}" != "$txn" ]; then
        txn_id[$pid]=$txn txn_since[$pid]=$now
      fi
      age=$(( now - txn_since[$pid] ))
      if [ "$age" -gt "$limit" ]; then
        end_backend "$pid" "$txn" && server_note "ended zol backend $pid: its transaction had been open $age s (limit $limit s)"
        unset "txn_id[$pid]" "txn_since[$pid]"
      elif [ "$age" -gt 2 ] && [ "$queue" = t ]; then
        # Waiting for its client or asleep: only a signal wakes it (a backend at work
        # wakes by itself, and is not judged).
        case $wait in ClientRead|ClientWrite|PgSleep) stalled+=("$pid") ;; esac
      fi
    done < <(sql -d postgres \
      -c "SELECT 'S', extract(epoch FROM coalesce(nullif(current_setting('vx.zol_longest_transaction', true), ''), '15min')::interval)::bigint,
                 pg_size_bytes(coalesce(nullif(current_setting('vx.log_file_cap', true), ''), '16MB')),
                 pg_notification_queue_usage() > 0.001,
                 coalesce((SELECT NOT rolcanlogin FROM pg_roles WHERE rolname = 'zol'), false)" \
      -c "SELECT 'P', a.pid, a.backend_type = 'client backend', l.virtualxid, a.wait_event
            FROM pg_stat_activity a
            LEFT JOIN pg_locks l ON l.pid = a.pid AND l.locktype = 'virtualxid' AND l.virtualxid = l.virtualtransaction AND l.granted
           WHERE a.usename = 'zol' AND a.pid <> pg_backend_pid()")
    if [ "${#stalled[@]}" -gt 0 ]; then
      mapfile -t listeners < <(listening "${stalled[@]}")
      for pid in "${listeners[@]}"; do
        [ -n "${txn_id[$pid]:-}" ] || continue
        end_backend "$pid" "${txn_id[$pid]}" \
          && server_note "ended zol backend $pid: it listens, and its transaction (open $(( now - txn_since[$pid] )) s) held back the full notification queue"
        unset "txn_id[$pid]" "txn_since[$pid]"
      done
    fi
    # Forget processes that are gone.
    for pid in "${!ticks[@]}"; do
      [ -n "${seen[$pid]:-}" ] || unset "ticks[$pid]" "busy[$pid]" "niced[$pid]" "txn_id[$pid]" "txn_since[$pid]"
    done
    unset seen
    # zol left shut out by a load that is gone.
    if [ -f "$data/vx-load.running" ] && ! load_running; then
      loader=$(cat "$data/vx-load.running" 2>/dev/null)
      if [ "$nologin" = f ]; then
        rm -f "$data/vx-load.running"
      elif [ "$nologin" = t ] && [ "$(sql -d postgres -c "ALTER ROLE zol LOGIN" -c "SELECT rolcanlogin FROM pg_roles WHERE rolname = 'zol'")" = t ]; then
        rm -f "$data/vx-load.running"
        server_note "WARNING: a load (process ${loader%% *}) had shut zol out (NOLOGIN) and ended without letting it in again: zol has LOGIN again"
      fi
    fi
    for f in "$logdir"/*.log; do
      [ -f "$f" ] || continue
      size=$(stat -c %s "$f" 2>/dev/null) || continue
      if [ "$size" -gt "$cap" ]; then
        # The file moves aside whole (replacing an older .1); a rotation request (by
        # signal: no connection needed) makes the collector open a new file of the same
        # name (appending, should it exist).
        mv -f "$f" "$f.1" && "${psql%/psql}/pg_ctl" logrotate -s -D "$data" >/dev/null 2>&1
        server_note "$(basename "$f") had grown to $size bytes (past vx.log_file_cap): moved to $(basename "$f").1"
      fi
    done
    sleep 1
  done
}

# Starts the watchdog for the running postmaster, unless one runs already; its process
# ID goes into $data/vx-watchdog.pid.
start_watchdog() {
  local postmaster running
  postmaster=$(as_pg head -n1 "$data/postmaster.pid")
  running=$(as_pg cat "$data/vx-watchdog.pid" 2>/dev/null || true)
  if [[ $running =~ ^[0-9]+$ ]] && tr '\0' ' ' <"/proc/$running/cmdline" 2>/dev/null | grep -q "vx-zol-watchdog $postmaster\b"; then
    return 0
  fi
  as_pg setsid bash -c "$(declare -f zol_watchdog)"'
echo $$ >"$5/vx-watchdog.pid"
trap "rm -f \"$5/vx-watchdog.pid\"" EXIT
zol_watchdog "$2" "$3" "$4" "$1" "$5"' vx-zol-watchdog "$postmaster" "$bindir" "$sock" "$port" "$data" </dev/null >/dev/null 2>&1 &
}

# Ends the watchdog (its whole process group: the loop and its psql) by its process ID.
stop_watchdog() {
  local running
  running=$(as_pg cat "$data/vx-watchdog.pid" 2>/dev/null || true)
  if [[ $running =~ ^[0-9]+$ ]] && tr '\0' ' ' <"/proc/$running/cmdline" 2>/dev/null | grep -q "vx-zol-watchdog"; then
    as_pg kill -TERM -- "-$running" 2>/dev/null || as_pg kill -TERM "$running" 2>/dev/null || true
  fi
  as_pg rm -f "$data/vx-watchdog.pid" 2>/dev/null || true
}

# Roles, database and rights, as the superuser.
# The login guard's role (roles.sql, vx_guard) gets a new random password at every
# load, handed to psql on stdin with the socket it connects to and its connection limit.
guard_limit=40
load_roles() {
  {
    psql_set guard_pw "$(openssl rand -hex 32)"
    psql_set guard_host "$sock"
    psql_set guard_port "$port"
    echo "\\set guard_limit $guard_limit"
    cat "$here/roles.sql"
  } | su_psql -d postgres -f -
}

# While the objects load, zol cannot log in and has no session: a client holding a
# lock would keep the load waiting, and every other client would queue behind it.
# Whatever the load's outcome, zol logs in again afterwards: let_clients_in, also from
# the EXIT trap, tries until VX_PG_LET_IN_WAIT has passed (the server may refuse the
# superuser for a while, e.g. under a connection flood). The load marks itself running
# in data/vx-load.running (its process ID and start time) first; should it end without
# letting zol in (killed, or out of tries), the watchdog gives zol LOGIN once the server
# accepts the superuser again. A NOLOGIN an administrator sets by hand stays.
let_in_wait=${VX_PG_LET_IN_WAIT:-60}
[[ $let_in_wait =~ ^[0-9]+$ ]] || { echo "VX_PG_LET_IN_WAIT is not a number of seconds: $let_in_wait" >&2; exit 2; }
keep_clients_out() {
  local stat
  read -r stat </proc/$$/stat
  stat=${stat##*) }
  printf '%s %s\n' "$$" "$(cut -d' ' -f20 <<<"$stat")" | as_pg tee "$data/vx-load.running" >/dev/null
  trap let_clients_in EXIT
  trap 'exit 143' TERM
  trap 'exit 130' INT
  trap 'exit 129' HUP
  su_psql -d postgres <<'SQL'
SET client_min_messages = warning;
SELECT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zol') AS have_zol \gset
\if :have_zol
ALTER ROLE zol NOLOGIN;
SELECT count(pg_terminate_backend(pid, 5000)) FROM pg_stat_activity WHERE usename = 'zol' \g /dev/null
\endif
SQL
}
let_clients_in() {
  local status=$? deadline said=0 msg
  trap - EXIT TERM INT HUP
  deadline=$(( SECONDS + let_in_wait ))
  until echo "ALTER ROLE zol LOGIN" | su_psql -d postgres -f - 2>/dev/null; do
    if [ "$said" = 0 ]; then
      echo "zol is shut out (NOLOGIN) and the server does not take ALTER ROLE zol LOGIN yet: trying again for ${let_in_wait} s" >&2
      said=1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      msg="zol could not be let in again within ${let_in_wait} s (NOLOGIN: no program gets in); the watchdog gives it LOGIN once the server accepts the superuser"
      echo "$msg" >&2
      printf '%s pgserver.sh: %s\n' "$(date '+%F %T %Z')" "$msg" | as_pg tee -a "$data/vx-watchdog.log" >/dev/null 2>&1 || true
      return 1
    fi
    sleep 1
  done
  as_pg rm -f "$data/vx-load.running"
  [ "$said" = 0 ] || echo "zol has LOGIN again" >&2
  return "$status"
}

# Runs the load (roles, then the objects when asked) until it gets through: each
# statement waits at most lock_wait for a lock an administrator's session holds (every
# file is safe to load again).
lock_wait=${VX_PG_LOCK_WAIT:-10s}
[[ $lock_wait =~ ^[0-9]+(ms|s|min)?$ ]] || { echo "VX_PG_LOCK_WAIT is not a time: $lock_wait" >&2; exit 2; }
load_with_retries() {
  local try
  for try in 1 2 3 4 5 6; do
    if load_roles && { [ "${1:-}" != objects ] || load_objects; }; then
      return 0
    fi
    echo "load attempt $try failed (a lock held elsewhere?); trying again" >&2
    sleep 2
  done
  return 1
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
    cat <<'SQL'
-- Every function zol may call runs with the server's own planner settings, JIT off and
-- no parallel workers, whatever defaults a client stored for zol or set in its session
-- (a hostile jit or planner cost made every call many times slower). Settings a
-- function's own header sets stay as the header has them; the helpers it calls run
-- under its settings.
-- The same holds for the time zone: the exam clock, the valid-until checks and every
-- stored date read LOCALTIMESTAMP, which follows the session's TimeZone, a setting any
-- client may change. The functions run in the zone of the server's configuration
-- (postgresql.conf or ALTER SYSTEM; PostgreSQL's default when it names none), read here,
-- not in this loading session, whose zone its environment (PGTZ) could set. The file
-- settings are the superuser's to read.
RESET ROLE;
SELECT COALESCE((SELECT f.setting FROM pg_file_settings f
                  WHERE lower(f.name) = 'timezone' AND f.applied AND f.error IS NULL
                  ORDER BY f.seqno DESC LIMIT 1),
                (SELECT boot_val FROM pg_settings WHERE name = 'TimeZone')) AS vx_server_zone \gset
SET ROLE vx_owner;
SELECT format('ALTER FUNCTION %s %s', p.oid::regprocedure,
              string_agg(format('SET %I = %L', s.name, s.value), ' ' ORDER BY s.name))
  FROM pg_proc p
 CROSS JOIN (SELECT name, CASE name WHEN 'jit' THEN 'off' WHEN 'max_parallel_workers_per_gather' THEN '0'
                                    ELSE current_setting(name) END AS value
               FROM pg_settings
              WHERE context = 'user'
                AND (category LIKE 'Query Tuning%' OR name IN ('max_parallel_workers_per_gather', 'force_parallel_mode'))
                AND name NOT LIKE 'jit\_%'
             UNION ALL
             SELECT 'timezone', :'vx_server_zone') s
 WHERE p.pronamespace = 'public'::regnamespace AND p.proowner = 'vx_owner'::regrole AND p.prokind = 'f'
   AND has_function_privilege('zol', p.oid, 'EXECUTE')
   AND NOT EXISTS (SELECT 1 FROM unnest(p.proconfig) c WHERE lower(split_part(c, '=', 1)) = lower(s.name))
 GROUP BY p.oid \gexec
SQL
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
  start_watchdog
  # A new cluster, or one made before the owner role existed, gets every object.
  had_owner=$(echo "SELECT count(*) FROM pg_roles WHERE rolname = 'vx_owner'" | su_psql -d postgres -At -f -)
  keep_clients_out
  if [ "$fresh" = 1 ] || [ "$had_owner" = 0 ]; then
    load_with_retries objects
  else
    load_with_retries
  fi
  let_clients_in
  echo "PostgreSQL is up on $listen:$port (TLS on)"
  ;;
reload-schema)
  start_watchdog
  keep_clients_out
  load_with_retries objects
  let_clients_in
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
    stop_watchdog
    as_pg "$bindir/pg_ctl" -D "$data" -m fast stop >/dev/null 2>&1 || true
  fi
  ;;
status)
  as_pg "$bindir/pg_ctl" -D "$data" status
  ;;
*)
  echo "usage: $0 start|stop|status|reload-schema|client-cert" >&2; exit 2 ;;
esac
