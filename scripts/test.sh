#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh" --test
bash "$top/scripts/build.sh"
build="${WIRBELO_BUILD_DIR:-$top/build}"
# Storage tests also run against a real Firebird server on loopback. A server
# that already answers (another run's, or the system's) is used and left alone;
# otherwise one is started for this run, and its stop is armed before the
# start so a server that never answers is not left running either.
fbserver="$top/scripts/firebird-server.sh"
if [[ -x "$fbserver" ]] && ! bash "$fbserver" status >/dev/null 2>&1; then
  trap 'bash "$fbserver" stop' EXIT
  bash "$fbserver" start
fi
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
