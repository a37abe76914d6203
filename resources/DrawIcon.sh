#!/bin/sh
# Draws the program icon, SIZE x SIZE pixels, with ImageMagick 6: a cyan ring around a red blade
# with a cyan core, on a black disc; outside the ring it is transparent, so a menu or panel shows its
# own colour there, while the disc keeps the blade's contrast on light ones. Every size is drawn from
# the shapes themselves rather than scaled from another picture, so a 16-pixel menu entry and a
# 256-pixel HiDPI panel both get clean edges.
# Usage: DrawIcon.sh SIZE OUTPUT [ImageMagick settings applied before writing]
set -eu
size=$1
out=$2
shift 2
IM=${IM:-/usr/bin/convert}

# The shapes are laid out on the 32 x 32 grid of the first icon. ImageMagick puts coordinates on
# pixel centres, so a point is scaled about the picture's centre, not its corner.
at() {
    awk -v n="$size" -v list="$*" 'BEGIN {
        count = split(list, v, " ")
        for (i = 1; i <= count; i++) {
            split(v[i], xy, ",")
            printf "%s%.3f,%.3f", (i > 1 ? " " : ""), (xy[1] + 0.5) * n / 32 - 0.5, (xy[2] + 0.5) * n / 32 - 0.5
        }
    }'
}
width() { awk -v n="$size" -v w="$1" 'BEGIN { printf "%.3f", w * n / 32 }'; }

"$IM" -size "${size}x${size}" xc:none \
    -fill black -stroke none -draw "circle $(at 16,16 16,3)" \
    -fill none -stroke '#00ffff' -strokewidth "$(width 3)" -draw "circle $(at 16,16 16,3)" \
    -stroke none -fill '#ff0000' -draw "polygon $(at 16,5 19,16 16,27 13,16)" \
    -fill '#00ffff' -draw "circle $(at 16,16 16,13)" \
    "$@" "$out"
