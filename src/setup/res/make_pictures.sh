#!/bin/sh
# Regenerates the setup window's pictures from nothing but ImageMagick:
# banner.bmp (Image1, 400 x 60), the Install and Cancel glyphs and the
# program icon. The outputs are committed; run this only to change them.
set -eu
cd "$(dirname "$0")"
IM=/usr/bin/convert
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
FONT2=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

# Banner: a dark-to-light blue sweep, the product name and a quill-like
# diagonal stroke; an 8-bit palette without dithering keeps the runs of
# equal pixels long, which the bitmap's run-length coding packs small.
"$IM" -size 60x400 gradient:'#0b2a5b'-'#5f9ad6' -rotate 90 \
  -fill '#ffffff' -font "$FONT" -pointsize 22 -annotate +16+34 'Veltane for Windows' \
  -fill '#dce9f7' -font "$FONT2" -pointsize 11 -annotate +18+51 'Installer' \
  -stroke '#ffffff' -strokewidth 3 -draw 'line 350,48 382,10' \
  -stroke '#f2c14e' -strokewidth 2 -draw 'line 344,54 352,46' \
  +dither -colors 256 -type Palette BMP3:banner.bmp

# Glyphs for the buttons, 16 x 16 on magenta (made transparent when drawn):
# a green tick for Install, a red cross for Cancel.
"$IM" -size 16x16 xc:'#ff00ff' -stroke '#1c8c1c' -strokewidth 3 -fill none \
  -draw 'polyline 2,8 6,12 13,3' -type TrueColor BMP3:install_glyph.bmp
"$IM" -size 16x16 xc:'#ff00ff' -stroke '#c0281c' -strokewidth 3 \
  -draw 'line 3,3 12,12' -draw 'line 12,3 3,12' -type TrueColor BMP3:cancel_glyph.bmp

# Icon: a blue square with a white "V", in 32 and 16 pixels.
for s in 32 16; do
  "$IM" -size ${s}x${s} xc:'#1d4f91' -fill white -font "$FONT" \
    -pointsize $((s * 3 / 4)) -gravity center -annotate +0+0 'V' icon_$s.png
done
"$IM" icon_32.png icon_16.png setup.ico
rm -f icon_32.png icon_16.png
