#!/usr/bin/env bash
# Installs the build into a scratch root with "cmake --install" and checks the
# tree, the menu entry (desktop-file-validate) and the icon.
# Usage: check_install.sh <build folder> <scratch folder>
set -euo pipefail
build=$1
root=$2
rm -rf "$root"
cmake --install "$build" --prefix "$root" >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }
program="$root/opt/Quillon/Brindle"
for f in br libbrindle_unrar.so "Storage/Templates EU.rar" "Storage/Templates US.rar" "Storage/My Works.rar" \
         Storage/Sounds/sounds_list.txt \
         Storage/PageMarks Storage/Help.site/internet_page_names.lx Storage/Tutorial/index.htm \
         Storage/Kinds/businesscard.txt Storage/Kinds/pass.txt Storage/Kinds/badge.txt; do
  [ -e "$program/$f" ] || fail "missing $f"
done
[ -x "$program/br" ] || fail "br is not executable"
# The program seeds the templates of the user's unit: no common archive.
for f in Storage/Templates.rar uninstall setup; do
  [ ! -e "$program/$f" ] || fail "$f must not be installed"
done
stray=$(find "$program/Storage" -name CMakeLists.txt -o -name 'page_thumb*.jpg' -o -name 'site_thumb*.jpg')
[ -z "$stray" ] || fail "stray files in the storage: $stray"
entry="$root/usr/share/applications/brindle.desktop"
[ -f "$entry" ] || fail "no menu entry"
grep -qx 'Exec=/opt/Quillon/Brindle/br %F' "$entry" || fail "menu entry does not start /opt/Quillon/Brindle/br"
grep -qx 'Icon=brindle' "$entry" || fail "menu entry has no icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate"
else
  echo "desktop-file-validate is not installed (desktop-file-utils); the entry is not validated"
fi
[ "$(readlink "$root/usr/bin/brindle")" = /opt/Quillon/Brindle/br ] || fail "/usr/bin/brindle does not lead to the program"
manual="$root/usr/share/man/man1/brindle.1.gz"
[ -f "$manual" ] || fail "no manual page"
if command -v man >/dev/null; then
  MANWIDTH=80 man -l "$manual" 2>&1 | grep -q 'design business cards' || fail "the manual page does not read"
fi
icon="$root/usr/share/icons/hicolor/64x64/apps/brindle.png"
[ -f "$icon" ] || fail "no icon"
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the icon is no PNG"
[ "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')" = " 0 0 0 64 0 0 0 64" ] || fail "the icon is not 64 x 64"
rm -rf "$root"
echo "install tree, menu entry and icon are in place"
