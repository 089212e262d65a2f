#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the simulated
# device with an embedded database in the default data directory.
# Extra arguments go to the program (for example --simulate=4 or --data-dir DIR).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh"
build="${WIRBELO_BUILD_DIR:-$top/build}"
if [[ -x "$build/bin/wirbelo" ]]; then
  has_sim=0
  for a in "$@"; do [[ "$a" == --simulate* ]] && has_sim=1; done
  if [[ $has_sim -eq 1 ]]; then exec "$build/bin/wirbelo" "$@"; fi
  exec "$build/bin/wirbelo" --simulate "$@"
fi
# Before the main window exists: the simulated device and a console view of its records.
exec "$build/bin/wirbelo-devsim" --athlete 1 --console "$@"
