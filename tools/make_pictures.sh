#!/bin/bash
# Draws the program's pictures into data/: the splash and about pictures
# (24-bit BMP) and the small PNG icons in data/images/.
# Needs ImageMagick 6 and the DejaVu fonts (fonts-dejavu-core).
# Re-running it gives the same files, byte for byte.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
DATA="$ROOT/data"
IMAGES="$DATA/images"
FONTS=/usr/share/fonts/truetype/dejavu
BOLD="$FONTS/DejaVuSans-Bold.ttf"
REGULAR="$FONTS/DejaVuSans.ttf"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$IMAGES"

# Brand colours.
NAVY_LIGHT='#1f5a96'
NAVY_DARK='#0e2240'
ACCENT='#4fb3ea'
TAGLINE='#bcd6f2'
TAGLINE_TEXT=('Submit your site everywhere,' 'type it once.')

# Status colours, Unknown / OK / Later / Failed: fill, then a darker rim.
declare -A FILL=([unknown]='#8d969f' [ok]='#34a853' [later]='#2f80d8' [failed]='#dc3f35')
declare -A RIM=([unknown]='#5e6770' [ok]='#1e7a36' [later]='#1c5aa3' [failed]='#a3261e')

# Icons are drawn on a 256-pixel master and scaled down: NAME.png is 16 x 16,
# NAME@2x.png 32 x 32 (the name Qt looks for on high-density screens).
MASTER=256
emit_icon() { # master name
  local opts=(-background none -filter Triangle -strip -define png:exclude-chunks=date,time)
  convert "$1" "${opts[@]}" -resize 16x16 "PNG32:$IMAGES/$2.png"
  convert "$1" "${opts[@]}" -resize 32x32 "PNG32:$IMAGES/$2@2x.png"
}

# --- the quill: white on transparent, 400 x 400 ---------------------------------
convert -size 400x400 xc:none \
  -fill white -stroke none \
  -draw "path 'M 122,300 C 92,205 170,92 352,34 C 345,150 280,262 150,314 Z'" \
  \( -size 400x400 xc:none -fill black -stroke black \
     -draw "polygon 100,228 170,204 104,240" \
     -draw "polygon 145,150 218,138 152,160" \
     -draw "polygon 280,236 246,224 274,246" \
     -fill none -strokewidth 4 -draw "path 'M 118,318 C 185,240 262,140 352,34'" \
  \) -compose DstOut -composite -compose Over \
  -stroke none -fill white -draw "polygon 133,303 127,297 58,386" \
  "$WORK/quill.png"

# The navy panel with the quill, the ink stroke it draws, the name and the tagline.
# Args: width height quill-size quill-x quill-y text-x title-baseline title-size tagline-size
brand_panel() {
  local w=$1 h=$2 qs=$3 qx=$4 qy=$5 tx=$6 ty=$7 ts=$8 gs=$9 out=${10}
  local tipx=$((qx + 58 * qs / 400)) tipy=$((qy + 386 * qs / 400))
  local endx=$((w - 30)) liney=$((ty + 2 * gs + 30))
  convert -size "${w}x${h}" -define gradient:angle=120 gradient:"$NAVY_LIGHT-$NAVY_DARK" \
    \( -size "$((w * 4 / 3))x$((h * 5 / 3))" \
       radial-gradient:'rgba(120,190,255,0.22)-rgba(120,190,255,0)' \
       -geometry "-$((w / 3))-$((h / 2))" \) -compose Over -composite \
    \( "$WORK/quill.png" -resize "${qs}x${qs}" \) -geometry "+$qx+$qy" -composite \
    -stroke none -fill "$ACCENT" \
    -draw "path 'M $tipx,$tipy C $((tipx + 38)),$((liney + 11)) $((tipx + 100)),$((liney + 8)) $endx,$liney C $((tipx + 100)),$((liney + 13)) $((tipx + 38)),$((liney + 16)) $tipx,$tipy Z'" \
    -font "$BOLD" -pointsize "$ts" -fill white -annotate "+$tx+$ty" 'Quillmark' \
    -font "$REGULAR" -pointsize "$gs" -fill "$TAGLINE" \
    -annotate "+$((tx + 3))+$((ty + gs * 28 / 15))" "${TAGLINE_TEXT[0]}" \
    -annotate "+$((tx + 3))+$((ty + gs * 48 / 15))" "${TAGLINE_TEXT[1]}" \
    "$out"
}

# 24-bit BMP with the plain Windows header, which every reader understands.
save_bmp() { convert "$1" -alpha off -type TrueColor "BMP3:$2"; }

# --- splash: 450 x 300. The light band at the bottom is left free for the
# progress text (left) and the version (right) that the program draws on it.
brand_panel 450 244 150 30 40 178 128 44 15 "$WORK/splash-top.png"
convert "$WORK/splash-top.png" \
  \( -size 450x56 gradient:'#f7f9fc-#e8edf3' \) -append \
  -fill '#3aa0d8' -draw 'rectangle 0,244 449,245' \
  -shave 1x1 -bordercolor '#8796aa' -border 1 \
  "$WORK/splash.png"
save_bmp "$WORK/splash.png" "$DATA/startup.bmp"

# --- about box picture: 360 x 220; the dialog puts its version and buttons below.
brand_panel 360 220 124 16 42 142 120 36 13 "$WORK/about.png"
save_bmp "$WORK/about.png" "$DATA/about.bmp"

# --- status pictures: a round dot with a white symbol ----------------------------
# The symbols, drawn white on the 256-pixel master, as drawing commands.
LINE_STYLE="fill none stroke white stroke-linecap round stroke-linejoin round"
declare -A SYMBOL=(
  [unknown]="fill white stroke none font '$BOLD' font-size 190 gravity center text 0,6 '?'"
  [ok]="$LINE_STYLE stroke-width 34 polyline 70,134 112,176 188,90"
  [later]="fill white stroke none circle 128,128 128,48 fill none stroke ${RIM[later]} stroke-linecap round stroke-linejoin round stroke-width 22 polyline 128,80 128,132 164,152"
  [failed]="$LINE_STYLE stroke-width 34 line 84,84 172,172 line 172,84 84,172"
)

# A dot: darker rim, the colour inside, a soft highlight on its upper half.
for s in unknown ok later failed; do
  convert -size ${MASTER}x${MASTER} xc:none \
    -fill "${RIM[$s]}" -draw "circle 128,128 128,8" \
    -fill "${FILL[$s]}" -draw "circle 128,128 128,26" \
    -fill 'rgba(255,255,255,0.22)' -draw "ellipse 128,84 76,46 0,360" \
    "$WORK/dot-$s.png"
  convert "$WORK/dot-$s.png" -draw "${SYMBOL[$s]}" "$WORK/status-$s.png"
  emit_icon "$WORK/status-$s.png" "status-$s"

  # The filter toggles: the same colour and symbol on a rounded square, so
  # they read as buttons beside the round marks in the tree.
  convert -size ${MASTER}x${MASTER} xc:none \
    -fill "${RIM[$s]}" -draw "roundrectangle 8,8 247,247 52,52" \
    -fill "${FILL[$s]}" -draw "roundrectangle 26,26 229,229 38,38" \
    -fill 'rgba(255,255,255,0.20)' -draw "roundrectangle 26,26 229,118 38,38" \
    "$WORK/box-$s.png"
  convert "$WORK/box-$s.png" -draw "${SYMBOL[$s]}" "$WORK/filter-$s.png"
  emit_icon "$WORK/filter-$s.png" "filter-$s"
done

# --- tree: folder, open folder, and the root "Main" as a globe -------------------
FOLDER="stroke #9c6f1c stroke-width 10 stroke-linejoin round"
FOLDER_BACK="$FOLDER fill #dca63e path 'M 18,52 L 98,52 L 122,78 L 238,78 L 238,220 L 18,220 Z'"
convert -size ${MASTER}x${MASTER} xc:none -draw "$FOLDER_BACK" \
  -draw "$FOLDER fill #f5c860 roundrectangle 18,100 238,220 10,10" \
  -draw "stroke none fill rgba(255,255,255,0.35) rectangle 26,108 230,124" \
  "$WORK/folder.png"
emit_icon "$WORK/folder.png" folder

# Open: a sheet shows above the front, which tilts back.
convert -size ${MASTER}x${MASTER} xc:none -draw "$FOLDER_BACK" \
  -draw "stroke #a7afb8 stroke-width 8 fill white rectangle 48,70 214,180" \
  -draw "$FOLDER fill #f5c860 path 'M 50,114 L 250,114 L 218,220 L 18,220 Z'" \
  -draw "stroke none fill rgba(255,255,255,0.35) path 'M 57,122 L 238,122 L 234,136 L 53,136 Z'" \
  "$WORK/folder-open.png"
emit_icon "$WORK/folder-open.png" folder-open

GLOBE_LINES="fill none stroke white stroke-width 16"
convert -size ${MASTER}x${MASTER} xc:none \
  -draw "fill #15657f circle 128,128 128,8" \
  -draw "fill #2a93b8 circle 128,128 128,24" \
  -draw "$GLOBE_LINES ellipse 128,128 46,104 0,360 line 24,128 232,128" \
  -draw "$GLOBE_LINES line 50,74 206,74 line 50,182 206,182" \
  -draw "fill rgba(255,255,255,0.18) stroke none ellipse 128,78 80,46 0,360" \
  "$WORK/root.png"
emit_icon "$WORK/root.png" root

# --- browser tabs: a page; while loading, a blue circling arrow on it ------------
PAGE="stroke #6f7b89 stroke-width 10 stroke-linejoin round fill white path 'M 48,14 L 160,14 L 212,66 L 212,242 L 48,242 Z'"
PAGE_FOLD="stroke #6f7b89 stroke-width 8 stroke-linejoin round fill #dde3ea path 'M 160,14 L 160,66 L 212,66 Z'"
PAGE_TEXT="stroke #95a1ae stroke-width 14 line 82,104 178,104 line 82,138 178,138 line 82,172 178,172 line 82,206 150,206"
convert -size ${MASTER}x${MASTER} xc:none -draw "$PAGE" -draw "$PAGE_FOLD" -draw "$PAGE_TEXT" \
  "$WORK/tab-idle.png"
emit_icon "$WORK/tab-idle.png" tab-idle

convert "$WORK/tab-idle.png" \
  -draw "fill white stroke none circle 172,176 172,94" \
  -draw "fill ${FILL[later]} stroke none circle 172,176 172,104" \
  -draw "fill none stroke white stroke-width 18 ellipse 172,176 38,38 40,300" \
  -draw "fill white stroke none polygon 216,157 202,124 180,162" \
  "$WORK/tab-loading.png"
emit_icon "$WORK/tab-loading.png" tab-loading
