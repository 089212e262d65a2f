#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh" --test
bash "$top/scripts/build.sh"
build="${WIRBELO_BUILD_DIR:-$top/build}"
# Storage tests also run against a real Firebird server on loopback.
if [[ -x "$top/scripts/firebird-server.sh" ]]; then
  bash "$top/scripts/firebird-server.sh" start
  trap 'bash "$top/scripts/firebird-server.sh" stop' EXIT
fi
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
