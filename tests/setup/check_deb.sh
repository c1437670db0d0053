#!/usr/bin/env bash
# Makes the Debian package with CPack and checks its control data and content.
# Usage: check_deb.sh <build folder>
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$build"
rm -f packages/brindle_*.deb
cpack -G DEB >/dev/null
deb=$(ls packages/brindle_*.deb)
info=$(dpkg-deb --info "$deb")
grep -q '^ Package: brindle$' <<<"$info" || fail "package name"
depends=$(echo "$info" | sed -n 's/^ Depends: //p')
for needed in libqt6widgets6 libqt6multimedia6 libarchive13 libpng16-16 libjpeg62-turbo fonts-liberation2 \
              fonts-dejavu-core; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
contents=$(dpkg-deb --contents "$deb")
for path in ./opt/Quillon/Brindle/br ./opt/Quillon/Brindle/libbrindle_unrar.so \
            "./opt/Quillon/Brindle/Storage/Templates EU.rar" "./opt/Quillon/Brindle/Storage/Templates US.rar" \
            ./opt/Quillon/Brindle/Storage/Help.site/internet_page_names.lx ./opt/Quillon/Brindle/Storage/Tutorial/index.htm \
            ./opt/Quillon/Brindle/Storage/Kinds/pass.txt ./usr/share/man/man1/brindle.1.gz \
            ./usr/share/applications/brindle.desktop ./usr/share/icons/hicolor/64x64/apps/brindle.png; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
grep -q ' ./usr/bin/brindle -> /opt/Quillon/Brindle/br$' <<<"$contents" || fail "the package lacks /usr/bin/brindle"
grep -q 'Storage/Templates.rar' <<<"$contents" && fail "the package carries a template archive of one unit only"
grep -q 'CMakeLists.txt' <<<"$contents" && fail "the package carries a build file"
echo "$deb: $(stat -c %s "$deb") bytes"
