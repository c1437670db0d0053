#!/usr/bin/env bash
# Runs the built br on a virtual X display (Xvfb, 1024 x 768) in a home and
# registry of its own and saves screenshots into the build folder's
# "screenshots" folder:
#   start-panel.png   the start panel with three recent works
#   first-start.png   a first start: the storage's first dialog
#   workbench.png     the main workbench after "Start new project" was clicked
#   card-opened.png   the workbench with a recent work opened from the start panel
#   work-missing.png  the message that a recent work's folder is gone, in the
#                     program's message window, over the new project it starts
# Needs Xvfb, xwininfo, xdotool and ImageMagick's import (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${BRINDLE_BUILD_DIR:-build}")
br="$build_dir/bin/br"
if [ ! -x "$br" ]; then
  echo "No program at $br: build first (bash scripts/build.sh)." >&2
  exit 1
fi
for tool in Xvfb xwininfo xdotool import convert compare; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: bash scripts/install-deps.sh" >&2; exit 1; }
done
out="$build_dir/screenshots"
mkdir -p "$out"
world=$(mktemp -d)
trap 'rm -rf "$world"' EXIT

# A world of its own: home, registries, temp folder.
make_world() {
  local root=$1
  mkdir -p "$root"/{home/Documents,home/Desktop,home/.local/share,registry/user,registry/machine,tmp}
}
world_env() {
  local root=$1
  echo HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" XDG_DATA_HOME="$root/home/.local/share" \
    BRINDLE_USER_REGISTRY="$root/registry/user" BRINDLE_MACHINE_REGISTRY="$root/registry/machine" \
    BRINDLE_DOCUMENTS_DIR="$root/home/Documents" BRINDLE_DESKTOP_DIR="$root/home/Desktop" \
    BRINDLE_APPDATA_DIR="$root/home/.local/share" BRINDLE_TEMP_DIR="$root/tmp" XDG_RUNTIME_DIR="$root/tmp"
}

# A storage with its nine folders and three recent works with thumbnails.
started="$world/started"
make_world "$started"
storage="$started/home/Documents/Brindle Workshop"
for folder in "My Projects" Templates Backgrounds Images Shapes "My Page Setups" "Recycle Bin" New "Address Book"; do
  mkdir -p "$storage/$folder"
done
works=""
slot=0
for work in "Harbour Cafe:#2f6f8f:#f3e3c3" "Northwind Badge:#8f2f3f:#ffffff" "Lena Brandt:#3f5f2f:#e8f0d8"; do
  IFS=: read -r name ground ink <<<"$work"
  folder="$storage/My Projects/$name.card/Source"
  mkdir -p "$folder"
  convert -size 180x104 "xc:$ground" -fill "$ink" -font DejaVu-Sans-Bold -pointsize 16 -gravity center \
    -annotate +0+0 "$name" "$folder/thumbnail.jpg"
  # A whole card of 90 x 50 mm: its background picture, stretched, carries the name.
  convert -size 680x378 "xc:$ground" -fill "$ink" -font DejaVu-Sans-Bold -pointsize 40 -gravity center \
    -annotate +0+0 "$name" "$folder/background.jpg"
  printf 'class_name=TCard\r\nleftmm=0\r\ntopmm=0\r\nwidthmm=90\r\nheightmm=50\r\nlayers=1\r\n' \
    >"$folder/element.lx"
  printf 'color=255\r\n' >"$folder/layers.lx"
  printf 'name=%s\r\nkind=businesscard\r\nenable-color=0\r\nenable-background=-1\r\nbackground-picture=background.jpg\r\nsource-width=90\r\nsource-height=50\r\nbg-stretch=-1\r\n' \
    "$name" >"$folder/card.lx"
  [ $slot -gt 0 ] && works+=","
  works+=$(printf '{"name": "%03dWorkFolder", "text": "%s"}, {"name": "%03dWorkName", "text": "%s"}' \
    $slot "$folder" $slot "$name")
  slot=$((slot + 1))
done
cat >"$started/registry/user/user-registry.json" <<EOF
{
  "format": "Brindle registry hive",
  "version": 1,
  "keys": [{"name": "Software", "keys": [{"name": "Quillon", "keys": [{"name": "Brindle", "keys": [
    {"name": "Folders", "values": [
      {"name": "MainStorageFolder", "text": "$storage"},
      {"name": "Works", "text": "My Projects"}, {"name": "Templates", "text": "Templates"},
      {"name": "Backgrounds", "text": "Backgrounds"}, {"name": "Pictures", "text": "Images"},
      {"name": "Forms", "text": "Shapes"}, {"name": "MakeUps", "text": "My Page Setups"},
      {"name": "RecycleBin", "text": "Recycle Bin"}, {"name": "NEW", "text": "New"},
      {"name": "AddressBook", "text": "Address Book"}]},
    {"name": "WorkList", "values": [$works]}
  ]}]}]}]
}
EOF

fresh="$world/fresh"
make_world "$fresh"

# Starts br in a world, waits for its window, saves the screen, ends br.
# With a point (fourth and fifth arguments), clicks there on the start panel
# first (the new-project button, a recent work) and waits for the workbench.
# With a folder (sixth argument), that folder goes once the start panel shows,
# before the click, as a recent work's folder may while the program runs.
shoot() {
  local root=$1 title=$2 file=$3 click_x=${4:-} click_y=${5:-} gone=${6:-}
  cat >"$world/shoot.sh" <<EOF
set -euo pipefail
# The screen as raw pixels, to tell whether it changed.
screen_sum() { import -window root rgb:- 2>/dev/null | md5sum; }
# Waits until two looks at the screen in a row differ in fewer than 1 % of
# its pixels: the windows finished moving and painting, and at most a small
# animation (a message's lamp) goes on.
settle() {
  local last="$world/last.ppm" now="$world/now.ppm" changed
  import -window root "\$last"
  for _ in \$(seq 150); do
    sleep 0.2
    import -window root "\$now"
    changed=\$(compare -metric AE "\$last" "\$now" null: 2>&1 || true)
    awk -v changed="\$changed" 'BEGIN { exit !(changed + 0 < 1024 * 768 / 100) }' && return 0
    mv "\$now" "\$last"
  done
  echo "the screen never came to rest" >&2
  return 1
}
env $(world_env "$root") QT_QPA_PLATFORM=xcb "$br" >"$world/br.log" 2>&1 &
pid=\$!
trap 'kill \$pid 2>/dev/null || true' EXIT
panel=""
for _ in \$(seq 600); do
  panel=\$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1 || true)
  [ -n "\$panel" ] && break
  kill -0 \$pid 2>/dev/null || { echo "br ended before its window \"$title\" showed" >&2; exit 1; }
  sleep 0.1
done
if [ -z "\$panel" ]; then
  echo "no window \"$title\" showed within a minute" >&2
  exit 1
fi
settle
if [ -n "$gone" ]; then
  rm -rf "$gone"
fi
if [ -n "$click_x" ]; then
  eval "\$(xdotool getwindowgeometry --shell "\$panel")"
  echo "start panel at \$X,\$Y" >&2
  before=\$(screen_sum)
  xdotool mousemove \$((X + $click_x)) \$((Y + $click_y)) click 1
  changed=""
  for _ in \$(seq 600); do
    [ "\$(screen_sum)" != "\$before" ] && { changed=yes; break; }
    sleep 0.1
  done
  if [ -z "\$changed" ]; then
    echo "the click at $click_x,$click_y on \"$title\" changed nothing on the screen within a minute" >&2
    exit 1
  fi
  settle
fi
import -window root "$file"
EOF
  rm -f "$file"
  if ! bash tests/support/on-virtual-display.sh -s "-screen 0 1024x768x24" bash "$world/shoot.sh" || [ ! -s "$file" ]; then
    echo "no screenshot was taken for $file; the program said:" >&2
    cat "$world/br.log" >&2
    exit 1
  fi
  echo "saved $file"
}

shoot "$started" "Brindle" "$out/start-panel.png"
shoot "$fresh" "Brindle" "$out/first-start.png"
shoot "$started" "Brindle" "$out/workbench.png" 140 167
shoot "$started" "Brindle" "$out/card-opened.png" 404 151
shoot "$started" "Brindle" "$out/work-missing.png" 404 251 "$storage/My Projects/Northwind Badge.card"
