#!/usr/bin/env bash
# Installs the Debian packages this project needs, only those that are missing
# (apt-get install would otherwise upgrade what is already there).
# Usage: install-deps.sh [run|test]   (test adds the server with openssl for its certificate,
# nftables and iproute2 for the firewall rules,
# fuzzing and RTF checking tools)
set -euo pipefail
what=${1:-run}
pkgs=(build-essential cmake g++ pkg-config
      qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libqt6sql6-psql libpq-dev qt6-multimedia-dev libqt6multimediawidgets6
      qt6-image-formats-plugins libgl-dev fonts-wqy-microhei
      fonts-arphic-uming fonts-noto-cjk qt6-translations-l10n)   # fonts that draw every character shown; Qt's Chinese texts
if [ "$what" = test ]; then
  pkgs+=(libgtest-dev libgmock-dev googletest libbenchmark-dev
         postgresql postgresql-contrib openssl clang libclang-rt-14-dev
         libreoffice-writer-nogui
         nftables iproute2   # the firewall rules, tried in a network namespace
         xvfb openbox x11-utils x11-apps xdotool netpbm)   # the real-window smoke suite
fi
missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
fi
