#!/bin/sh
# Makes every picture, bitmap font and sound of the data set again, into assets/.
set -e
cd "$(dirname "$0")"
/usr/bin/python3 make_pictures.py
/usr/bin/python3 make_icon.py
/usr/bin/python3 make_fonts.py
/usr/bin/python3 make_fallback_font.py
/usr/bin/python3 make_sounds.py
/usr/bin/python3 measure_sounds.py --check
