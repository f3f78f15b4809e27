#!/usr/bin/env bash
# The server's firewall rules (server/firewall.nft) under replayed floods: loaded into a
# network namespace of this test's own (nothing of the machine's own network, rules or
# servers is touched), in front of a small listener that holds every connection as a
# server process waiting for a login would. Client addresses are 127.0.0.n inside the
# namespace. Skips, saying why, where namespaces or nftables are not available.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
skip() { echo "firewall-rules: skipped: $1"; exit 0; }
[ "$(id -u)" -eq 0 ] || skip "needs root (network namespace, nftables)"
command -v nft >/dev/null || skip "nft is not installed (nftables)"
command -v ip >/dev/null || skip "ip is not installed (iproute2)"
command -v python3 >/dev/null || skip "python3 is not installed"
ns=vx-fw-test-$$
ip netns add "$ns" 2>/dev/null || skip "cannot make a network namespace here"
trap 'ip netns del "$ns" 2>/dev/null || true' EXIT
ip netns exec "$ns" ip link set lo up
port=15432
rules=$(mktemp)
trap 'ip netns del "$ns" 2>/dev/null || true; rm -f "$rules"' EXIT
sed "s/^define vx_pg_port = .*/define vx_pg_port = $port/" "$here/server/firewall.nft" >"$rules"
grep -q "^define vx_pg_port = $port\$" "$rules" || { echo "firewall-rules: no port definition in server/firewall.nft" >&2; exit 1; }
if ! err=$(ip netns exec "$ns" nft -f "$rules" 2>&1); then
  case $err in
    *"No such file or directory"*|*"Operation not supported"*|*"Protocol not supported"*) skip "the kernel lacks nftables or connection tracking: $err" ;;
  esac
  echo "firewall-rules: server/firewall.nft does not load: $err" >&2
  exit 1
fi
# Loading it a second time replaces the rules.
ip netns exec "$ns" nft -f "$rules"
[ "$(ip netns exec "$ns" nft list tables | grep -c 'inet vx_pg_guard')" = 1 ]
held=$(grep -o 'ct count over [0-9]*' "$rules" | head -n1 | awk '{print $4}')
rate=$(grep -o 'limit rate over [0-9]*/second burst [0-9]*' "$rules" | head -n1 | awk '{print $4}' | cut -d/ -f1)
burst=$(grep -o 'limit rate over [0-9]*/second burst [0-9]*' "$rules" | head -n1 | awk '{print $6}')
ip netns exec "$ns" timeout 120 python3 - "$port" "$held" "$rate" "$burst" <<'PY'
import socket, sys, threading, time
port, held, rate, burst = (int(a) for a in sys.argv[1:5])
lock = threading.Lock()

def serve():
    srv = socket.socket()
    srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    srv.bind(("127.0.0.1", port))
    srv.listen(4096)
    while True:
        c, _ = srv.accept()
        threading.Thread(target=hold, args=(c,), daemon=True).start()

def hold(c):
    # Held open until the client closes it, as a server process waiting for a login.
    try:
        while c.recv(4096):
            pass
    except OSError:
        pass
    c.close()

threading.Thread(target=serve, daemon=True).start()
time.sleep(0.2)

def connect(source):
    s = socket.socket()
    s.settimeout(5)
    s.bind((source, 0))
    try:
        s.connect(("127.0.0.1", port))
        return s
    except OSError:
        s.close()
        return None

def close_all(socks):
    for s in socks:
        if s:
            s.close()

failures = []
def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)

# 1. One address holding connections (a flood that never logs in): no more than the
#    limit get through; another address is not affected.
flood = [connect("127.0.0.2") for _ in range(held + 60)]
got = sum(1 for s in flood if s)
check(got == held, f"one address holding connections: {got} of {held + 60} held (limit {held})")
other = connect("127.0.0.3")
check(other is not None, "another address connects while the first one is at its limit")
close_all(flood + [other])

# 2. An exam room of 60 PCs behind one address: each keeps a connection and makes two
#    calls one after the other, the whole room within two seconds; every one gets
#    through.
room_ok = []
def pc(i):
    time.sleep(i * 2 / 60)   # the room logs in within two seconds
    keep = connect("127.0.0.4")
    calls = 0
    for _ in range(2):   # each call on a connection of its own, closed when done
        c = connect("127.0.0.4")
        calls += c is not None
        close_all([c])
    with lock:
        room_ok.append(keep is not None and calls == 2)
    time.sleep(1)
    close_all([keep])
threads = [threading.Thread(target=pc, args=(i,)) for i in range(60)]
for t in threads:
    t.start()
for t in threads:
    t.join()
check(room_ok.count(True) == 60, f"exam room of 60 PCs behind one address: {room_ok.count(True)} of 60 logged in (3 connections each)")

# 3. A replayed flood of connections opened and closed as fast as possible from one
#    address: at most the burst plus the rate get through; a clean address meanwhile
#    connects at once.
start = time.monotonic()
opened = refused = 0
admin_ms = None
while time.monotonic() - start < 3 and opened + refused < 20000:
    s = connect("127.0.0.5")
    if s:
        opened += 1
        s.close()
    else:
        refused += 1
    # Half-way through, by time or by count (a fast machine reaches the count first).
    if admin_ms is None and (time.monotonic() - start > 1.5 or opened + refused >= 10000):
        t0 = time.monotonic()
        a = connect("127.0.0.6")
        admin_ms = (time.monotonic() - t0) * 1000 if a else -1
        close_all([a])
elapsed = time.monotonic() - start
bound = burst + rate * elapsed + rate  # one second of slack for the token bucket's clock
check(refused > 0 and opened <= bound,
      f"connect-and-close flood for {elapsed:.1f} s: {opened} got through, {refused} refused (at most {bound:.0f} allowed)")
check(admin_ms is not None and 0 <= admin_ms < 1000,
      "a clean address during the flood " + ("never tried" if admin_ms is None else f"connected in {admin_ms:.1f} ms"))
sys.exit(1 if failures else 0)
PY
echo "firewall-rules: passed"
