#!/usr/bin/env bash
# Windows build check: compiles every source file of the program (src/), its
# tools (tools/) and the Windows-only checks in tests/windows/ for Windows with
# mingw-w64, syntax only, against the Qt headers and Firebird's ibase.h.
# Qt for Windows is not installed here, but Qt's headers are the same for
# every platform except the configuration headers, which get a Windows
# overlay. Only files whose inputs changed since the last run are compiled
# again (ninja with a stamp and a depfile per source).
#
#   windows-check.sh SOURCE_DIR OUT_DIR QT_HEADERS_DIR IBASE_H
#
# Exit 0 when everything compiles, 1 on a compile error, 77 (skipped) when
# the cross compiler is not installed.
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: $0 SOURCE_DIR OUT_DIR QT_HEADERS_DIR IBASE_H" >&2
  exit 2
fi
top=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
qt=$3
ibase=$4
cxx=${WIRBELO_MINGW_CXX:-x86_64-w64-mingw32-g++-posix}

if ! command -v "$cxx" >/dev/null; then
  echo "windows-check: $cxx not found (Debian package g++-mingw-w64-x86-64-posix," \
    "installed by scripts/install-deps.sh --test); skipped" >&2
  exit 77
fi
[[ -f "$qt/QtCore/qglobal.h" ]] || { echo "windows-check: no Qt headers in $qt" >&2; exit 1; }
[[ -f "$ibase" ]] || { echo "windows-check: $ibase not found" >&2; exit 1; }

# Files that only build on POSIX systems, relative to SOURCE_DIR.
# wirbelo-devsim serves a pseudo-terminal; on Windows the program's
# --simulate runs the device inside the program instead.
posix_only=(tools/devsim/)

# --- Qt's configuration headers as a Windows build of Qt has them ---------
# Debian's are those of a Linux build: features of Linux and X11 switched on,
# ELF-only settings. The copies in the overlay switch those off and the
# Windows ones on; the overlay is searched before Qt's own folders.
overlay="$out/qt-config"
features_off=(
  reduce_relocations eventfd glib inotify
  accessibility_atspi_bridge fontconfig xcb xcb_glx_plugin egl vulkan
  cups cupsjobwidget pulseaudio getifaddrs ipv6ifname gssapi valgrind
)
features_on=(schannel sspi)
sed_script=(-e '/^#define QT_REDUCE_RELOCATIONS/d' -e '/^#define QT_VISIBILITY_AVAILABLE/d')
for f in "${features_off[@]}"; do sed_script+=(-e "s/^#define QT_FEATURE_$f .*/#define QT_FEATURE_$f -1/"); done
for f in "${features_on[@]}"; do sed_script+=(-e "s/^#define QT_FEATURE_$f .*/#define QT_FEATURE_$f 1/"); done
for header in "$qt"/*/qconfig.h "$qt"/*/qt*-config.h; do
  [[ -f "$header" ]] || continue
  module=$(basename "$(dirname "$header")")
  target="$overlay/$module/$(basename "$header")"
  mkdir -p "$(dirname "$target")"
  # Rewritten only when different, so unchanged runs stay up to date.
  sed "${sed_script[@]}" "$header" >"$target.new"
  if cmp -s "$target.new" "$target"; then rm "$target.new"; else mv "$target.new" "$target"; fi
done
# ibase.h sits in /usr/include, which must not be searched (Linux headers).
mkdir -p "$out/firebird"
ln -sfn "$ibase" "$out/firebird/ibase.h"

# --- The sources, found anew on every run ---------------------------------
escape() { sed -e 's/\$/$$/g' -e 's/ /$ /g' -e 's/:/$:/g' <<<"$1"; }
sources=()
while IFS= read -r -d '' file; do
  rel=${file#"$top"/}
  skip=0
  for p in "${posix_only[@]}"; do [[ "$rel" == "$p"* ]] && skip=1; done
  [[ $skip -eq 0 ]] && sources+=("$rel")
done < <(find "$top/src" "$top/tools" -name '*.cpp' -print0 2>/dev/null
         find "$top/tests/windows" -maxdepth 1 -name '*.cpp' -print0 2>/dev/null)
if [[ ${#sources[@]} -eq 0 ]]; then
  echo "windows-check: no sources under $top" >&2
  exit 1
fi

# Files moc generates in the native build ("Foo.moc", "moc_Foo.cpp") hold
# only definitions; empty stand-ins keep the syntax check independent of it.
stubs="$out/moc-stubs"
mkdir -p "$stubs"
(cd "$top" && grep -hoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]*(\.moc|moc_[^"/]*\.cpp)"' "${sources[@]}" || true) |
  sed -E 's/.*"([^"]*)".*/\1/' | sort -u | while IFS= read -r name; do
    [[ -f "$stubs/$name" ]] || : >"$stubs/$name"
  done

# --- Flags: a Windows Qt application built with MinGW ---------------------
flags=(-std=c++20 -fsyntax-only
  -DUNICODE -D_UNICODE -DWIN32 -DWIN64 -DMINGW_HAS_SECURE_API=1 -DQT_NEEDS_QMAIN
  -DWINVER=0x0A00 -D_WIN32_WINNT=0x0A00
  -I"$top/src" -I"$overlay" -I"$stubs" -isystem "$out/firebird" -isystem "$qt")
for module in "$qt"/Qt*/; do flags+=(-isystem "${module%/}"); done
# Headers reached through Qt's own are not in the depfiles; a change of the
# overlay changes the command line instead, which makes ninja compile again.
flags+=(-DWIRBELO_WINDOWS_CHECK_CONFIG=$(cat "$overlay"/*/*.h | md5sum | cut -c1-12))

manifest="$out/build.ninja"
{
  echo "ninja_required_version = 1.5"
  printf 'flags ='; printf ' %q' "${flags[@]}"; echo
  echo "rule windows"
  echo "  command = $cxx \$flags -MMD -MF \$out.d -MT \$out \$in && touch \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "  description = Windows: \$in"
  for rel in "${sources[@]}"; do
    echo "build $(escape "stamps/$rel.ok"): windows $(escape "$top/$rel")"
  done
} >"$manifest.new"
mv "$manifest.new" "$manifest"

if ninja -C "$out" -f build.ninja -k 0 -j "${WIRBELO_CHECK_JOBS:-$(nproc)}"; then
  echo "windows-check: ${#sources[@]} files compile for Windows (skipped as POSIX-only: ${posix_only[*]})"
else
  echo "windows-check: some files do not compile for Windows (errors above)" >&2
  exit 1
fi
