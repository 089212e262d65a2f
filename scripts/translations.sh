#!/usr/bin/env bash
# The program's translation sources (translations/wirbelo_*.ts).
#   translations.sh update [LUPDATE]  - collect every tr() text of src/ and tools/
#                                       into the .ts files (new ones come unfinished)
#   translations.sh check  [LUPDATE]  - fail when a text in the code has no finished
#                                       translation (the .ts files stay untouched)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-}
lupdate=${2:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
# No line numbers in the .ts files: they would change with every edit of the code.
options=(-silent -locations none -extensions cpp,h -no-ui-lines)

case "$mode" in
update)
  for ts in "$top"/translations/wirbelo_*.ts; do
    "$lupdate" "${options[@]}" -no-obsolete "$top/src" "$top/tools" -ts "$ts"
  done
  ;;
check)
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  failed=0
  for ts in "$top"/translations/wirbelo_*.ts; do
    copy="$tmp/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" "${options[@]}" -no-obsolete "$top/src" "$top/tools" -ts "$copy" >/dev/null
    # Print the source text of every entry still without a finished translation.
    missing=$(awk '
      /<source>/ { src = $0; sub(/.*<source>/, "", src); sub(/<\/source>.*/, "", src) }
      /<translation/ && /type="unfinished"/ { print "  " src }
    ' "$copy")
    if [[ -n "$missing" ]]; then
      echo "$(basename "$ts"): texts without a finished translation:"
      echo "$missing"
      failed=1
    fi
  done
  exit $failed
  ;;
*)
  echo "usage: translations.sh update|check [LUPDATE]" >&2
  exit 2
  ;;
esac
