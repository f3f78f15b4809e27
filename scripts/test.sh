#!/usr/bin/env bash
# Installs what is missing, builds, starts the private PostgreSQL server and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh test
bash scripts/build.sh -DVX_BUILD_TESTS=ON -DVX_BUILD_BENCH=ON -DVX_WERROR=ON
export VX_PG_DIR=${VX_PG_DIR:-/tmp/vx-pg-test}
bash server/pgserver.sh stop
rm -rf "$VX_PG_DIR"   # a fresh cluster: the schema is always the current one
bash server/pgserver.sh start
trap 'bash "$root/server/pgserver.sh" stop' EXIT
export QT_QPA_PLATFORM=offscreen QT_MEDIA_BACKEND=ffmpeg
for f in scripts/test.d/*.sh; do
  [ -e "$f" ] && bash "$f"
done
cd build
ctest --output-on-failure -j"$(nproc)" </dev/null
