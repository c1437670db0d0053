#!/usr/bin/env bash
# Takes the help site's pictures of the program again from the test run's
# screenshots. Each picture is one part of one screenshot (or all of it), made
# at most 580 pixels wide (the width of a page's text) and written as JPEG into
# resources/generators/help/pictures/, where the help generator finds it. Run
# it after the tests (ctest) have filled the screenshots folder:
#
#   bash scripts/help-pictures.sh [screenshots folder, default build/screenshots]
#
# Needs ImageMagick's convert.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
shots=${1:-$root/build/screenshots}
out=$root/resources/generators/help/pictures
convert=${CONVERT:-/usr/bin/convert}
[ -x "$convert" ] || convert=$(command -v convert)

# The film area of the workbench's control panel, with its back button.
film=745x125+230+418

missing=0
while read -r picture shot region; do
    [ -z "$picture" ] && continue
    if [ ! -f "$shots/$shot" ]; then
        echo "missing screenshot: $shot (for $picture)" >&2
        missing=1
        continue
    fi
    crop=()
    [ "$region" = all ] || crop=(-crop "$region" +repage)
    "$convert" "$shots/$shot" "${crop[@]}" -resize '580x>' -strip -quality 84 "$out/$picture"
done <<TABLE
new-works.jpg           step1-new-works.png             180x525+0+45
start-panel.jpg         start-panel.png                 600x376+212+196
navigator.jpg           step1-new-works.png             200x135+10+575
step1.jpg               step1-new-works.png             all
standard-sizes.jpg      step1-standard-sizes.png        $film
step2.jpg               step2.png                       all
mosaic.jpg              step2-mosaic.png                $film
background-colors.jpg   step2-colors.png                $film
color-film.jpg          color-film.png                  $film
color-extra.jpg         color-extra-tools.png           $film
step3.jpg               step3.png                       all
insert-text.jpg         step3-insert-text.png           $film
inscription-editor.jpg  step3-inscription-editor.png    $film
font-film.jpg           step3-font-film.png             $film
picture-editor.jpg      picture-editor-art-tools.png    $film
picture-colors.jpg      picture-editor-colors.png       $film
picture-shape.jpg       picture-editor-shape.png        $film
picture-shadow.jpg      picture-editor-shadow.png       $film
picture-turns.jpg       picture-editor-turns.png        $film
picture-crop.jpg        picture-editor-crop.png         $film
picture-mosaic.jpg      picture-editor-mosaic.png       $film
storage.jpg             gallery_storage_tree.png        600x360+745+35
step5.jpg               step5-two-cards-two-pages.png   all
printer-film.jpg        step5-printer-film.png          $film
step6.jpg               step6.png                       all
print-shop.jpg          step6-print-shop.png            $film
settings-film.jpg       settings-film-mm.png            $film
card-window.jpg         recycle-bin-on-workbench.png    all
montage-desk.jpg        montage-desk.png                520x230+270+110
quick-load.jpg          quick_load.png                  all
recycle-bin.jpg         recycle-bin-on-workbench.png    500x270+10+60
address-book.jpg        address-book-two-contacts.png   780x345+25+65
help-window.jpg         help-window.png                 all
error-dialog.jpg        error-dialog.png                all
TABLE
exit $missing
