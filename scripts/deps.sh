#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need,
# only those that are missing. Sourced by run.sh and test.sh.
set -euo pipefail

NORELSA_PACKAGES=(
  build-essential cmake ninja-build pkg-config lld
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libqt6sql6-mysql libqt6sql6-sqlite qt6-translations-l10n
  libgl1-mesa-dev fonts-dejavu-core
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-server firebird3.0-utils
  libzip-dev zlib1g-dev libpugixml-dev libxlsxwriter-dev libcurl4-openssl-dev libfreexl-dev pxlib-dev pxlib1
  mariadb-server poppler-utils xvfb xauth clang-format qt6-serialport-dev python3
)

missing=()
for p in "${NORELSA_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  # The server package must not try to start a service on machines without systemd.
  echo 'exit 101' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null; $SUDO chmod +x /usr/sbin/policy-rc.d
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  $SUDO rm -f /usr/sbin/policy-rc.d
fi
