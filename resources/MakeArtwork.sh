#!/bin/sh
# Draws the program's own artwork with ImageMagick 6 (Debian's imagemagick package) and the DejaVu
# fonts: the About window's picture (about.jpg, 1354 x 718, cyan on black) and the program icon
# (oxbrindle.png, 32 x 32, a 16-colour palette, drawn by DrawIcon.sh). Run from anywhere; it writes next to itself.
# The files are kept in the repository, so this only runs when the artwork changes.
set -eu
cd "$(dirname "$0")"
IM=${IM:-/usr/bin/convert}
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
LIGHT=/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf

# A fixed field of faint stars, so every run draws the same sky.
stars=$(awk 'BEGIN { srand(16); for (i = 0; i < 260; i++) {
    x = int(rand() * 1354); y = int(rand() * 718); r = rand() < 0.85 ? 1 : 2;
    printf "circle %d,%d %d,%d ", x, y, x + r, y } }')

"$IM" -size 1354x718 xc:black \
    -fill '#0a4a4a' -stroke none -draw "$stars" \
    -fill none -stroke '#00ffff' -strokewidth 3 -draw "circle 677,270 677,60" \
    -stroke '#007f7f' -strokewidth 1 -draw "circle 677,270 677,35" -draw "circle 677,270 677,85" \
    -stroke '#00ffff' -strokewidth 2 -draw "line 60,270 430,270" -draw "line 924,270 1294,270" \
    -stroke '#00bfbf' -strokewidth 1 -draw "line 120,290 450,290" -draw "line 904,290 1234,290" \
    -fill '#00ffff' -stroke none -draw "polygon 677,85 698,255 677,455 656,255" \
    -fill black -draw "circle 677,270 677,232" \
    -fill none -stroke '#00ffff' -strokewidth 4 -draw "circle 677,270 677,238" \
    -stroke none -fill '#00ffff' -font "$FONT" -pointsize 104 -gravity south -annotate +0+72 'OXBRINDLE' \
    -fill '#00bfbf' -font "$LIGHT" -pointsize 34 -annotate +0+20 'sixteen years in the dark' \
    -blur 0x0.6 -quality 90 -sampling-factor 1x1 about.jpg

# The build draws the icon's other sizes for the desktop with the same script. This one, the 32 x 32
# picture of the windows and the tray, is flattened onto black: a square, as the windows are black.
IM=$IM ./DrawIcon.sh 32 PNG8:oxbrindle.png -background black -flatten \
    +dither -colors 16 -define png:bit-depth=4 -define png:color-type=3

# The same icon as C source for the program itself: Qt reads XPM without its image plugins, which
# it would otherwise look up (and partly load) at every start just to decode 32 x 32 pixels.
"$IM" oxbrindle.png xpm:- | sed '2s/.*/static const char* const oxbrindle_xpm[] = {/' > oxbrindle.xpm
