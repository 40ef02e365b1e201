#!/usr/bin/python3
"""Writes the font that dialogs fall back on when their own fonts are not loaded (a load that
failed before them, or on them): a small version of "dialogText" compiled into the program, in
src/plug/element/PlaFallbackFontData.cpp, so that a report can always be read.

The page keeps only the glyphs' coverage, in sixteen levels: one letter a pixel, "0"-"9" and
"a"-"f" for the levels, "g" to "z" for a run of 1 to 20 empty pixels.
"""

from pathlib import Path

from art_style import FONT_DIALOG
from make_fonts import FontStyle, character_set, line_metrics, pack, render_glyph

from PIL import Image

STYLE = FontStyle(face="dialogFallback", size=18, tracking=0, centre_on="H", raise_by=0,
                  shown_case="both", path=FONT_DIALOG)
OUT = Path(__file__).resolve().parent.parent / "src" / "plug" / "element" / "PlaFallbackFontData.cpp"


def page_letters(page):
    alpha = page.getchannel("A").tobytes()
    letters = []
    empty = 0
    for value in alpha:
        if value < 8:
            empty += 1
            continue
        while empty:
            run = min(empty, 20)
            letters.append(chr(ord("g") + run - 1))
            empty -= run
        letters.append("0123456789abcdef"[min(15, (value + 8) // 17)])
    # The empty pixels after the last glyph are left out: the page starts empty.
    return "".join(letters)


def cpp_lines(text, width=94):
    """The text as C++ string literals of `width` letters a line, which the compiler joins, and
    the statement's end."""
    lines = [f'    "{text[at:at + width]}"' for at in range(0, len(text), width)]
    lines[-1] += ";"
    return lines


def compact_description(line_height, base, glyphs):
    """The description with only what the program reads, in single quotes."""
    chars = "".join(
        f"<char id='{g.code}' x='{g.x}' y='{g.y}' width='{g.image.width if g.image else 0}' "
        f"height='{g.image.height if g.image else 0}' xoffset='{g.xoffset}' "
        f"yoffset='{g.yoffset}' xadvance='{g.xadvance}'/>"
        for g in glyphs)
    return (f"<font><info face='{STYLE.face}' size='{STYLE.size}'/>"
            f"<common lineHeight='{line_height}' base='{base}'/><chars>{chars}</chars></font>")


def main():
    font, line_height, base = line_metrics(STYLE)
    glyphs = [render_glyph(font, code, base, 0) for code in character_set(STYLE.shown_case)]
    width, height = pack(glyphs)
    page = Image.new("RGBA", (width, height), (255, 255, 255, 0))
    for g in glyphs:
        if g.image:
            page.alpha_composite(g.image, (g.x, g.y))
    source = [
        "// Made by tools/make_fallback_font.py: do not edit.",
        '#include "plug/element/PlaFallbackFont.h"',
        "",
        f"const int PlaFallbackFont::PAGE_WIDTH = {width};",
        f"const int PlaFallbackFont::PAGE_HEIGHT = {height};",
        "",
        "const char* const PlaFallbackFont::DESCRIPTION =",
        *cpp_lines(compact_description(line_height, base, glyphs)),
        "",
        "const char* const PlaFallbackFont::PAGE =",
        *cpp_lines(page_letters(page)),
    ]
    OUT.write_text("\n".join(source) + "\n", encoding="utf-8")
    print(f"{STYLE.face}: size {STYLE.size}, lineHeight {line_height}, base {base}, "
          f"page {width}x{height}, {len(glyphs)} glyphs, {len(source)} lines")


if __name__ == "__main__":
    main()
