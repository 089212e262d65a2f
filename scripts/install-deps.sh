#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, only those missing.
# Usage: install-deps.sh [--test]   (--test adds what the test suite needs)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-charts-dev libqt6opengl6-dev qt6-multimedia-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-qpa-plugins
  libqt6sql6-ibase libfbclient2 firebird3.0-server-core firebird3.0-utils firebird-dev
  libbenchmark-dev fonts-dejavu-core fonts-wine fonts-liberation xdg-utils
)
if [[ "${1:-}" == "--test" ]]; then
  # g++-mingw-w64-x86-64-posix: the Windows build check (label windows).
  packages+=(poppler-utils xvfb xauth imagemagick firebird3.0-server g++-mingw-w64-x86-64-posix)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "install-deps: missing packages: ${missing[*]} (run as root to install them)" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# The Firebird server package asks for a SYSDBA password; preseed the
# project's default so the install runs unattended.
if printf '%s\n' "${missing[@]}" | grep -qx firebird3.0-server; then
  echo "firebird3.0-server shared/firebird/sysdba_password/first_install password ${WIRBELO_FB_PASSWORD:-pinecrest}" | debconf-set-selections
  echo "firebird3.0-server shared/firebird/enabled boolean true" | debconf-set-selections || true
fi
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
