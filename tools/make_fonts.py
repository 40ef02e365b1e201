#!/usr/bin/python3
"""Renders the bitmap fonts "word" and "media" of the screen and "dialogTitle" and "dialogText"
of the dialogs drawn in the window: one page PNG and one XML .fnt description each.

Glyphs are white on transparent so the screen can tint them. The line height and base are
chosen so that a line centred in its box by its line height looks centred: for the lower-case
words the x-height band sits on the line's middle, for the upper-case media texts the
capital band does.
"""

from dataclasses import dataclass
from xml.sax.saxutils import quoteattr

from PIL import Image, ImageDraw, ImageFont

from art_style import ASSETS, FONT_DIALOG, FONT_TEXT
from png_rows import NONE, PALETTE, chunk, write_png

PADDING = 2


@dataclass
class FontStyle:
    face: str
    size: int  # em size in pixels, the size the screen asks for at scale 1
    tracking: int  # extra advance per glyph, in pixels
    centre_on: str  # glyph whose height band is centred on the line
    raise_by: int  # pixels the band sits above the line's middle
    shown_case: str  # the case the screen shows this font in: "lower", "upper" or "both"
    path: str = FONT_TEXT


WORD = FontStyle(face="word", size=150, tracking=0, centre_on="x", raise_by=4, shown_case="lower")
MEDIA = FontStyle(face="media", size=60, tracking=3, centre_on="H", raise_by=0, shown_case="upper")
# The dialogs show texts as written, in both cases.
DIALOG_TITLE = FontStyle(face="dialogTitle", size=40, tracking=0, centre_on="H", raise_by=0,
                         shown_case="both")
DIALOG_TEXT = FontStyle(face="dialogText", size=28, tracking=0, centre_on="H", raise_by=0,
                        shown_case="both", path=FONT_DIALOG)


def character_set(shown_case):
    """ASCII printable, Latin-1 letters, and the few extra signs French text uses, without the
    letters of the case the font is not shown in: they would only take room on the page."""
    codes = set(range(0x20, 0x7F)) | set(range(0xC0, 0x100))
    codes |= {0x152, 0x153, 0x2019, 0xAB, 0xBB}
    if shown_case == "both":
        return sorted(codes)
    other_case = str.isupper if shown_case == "lower" else str.islower
    return sorted(c for c in codes if not other_case(chr(c)))


def kerning_set(codes, shown_case):
    """Characters that the entries shown in this font can hold; kerning is measured among these."""
    # In both cases, the plain letters only: the pairs of every accented one would make the
    # description several times longer to read at each start, for pairs a dialog rarely meets.
    in_case = {"lower": str.islower, "upper": str.isupper,
               "both": lambda c: c.isascii() and c.isalpha()}[shown_case]
    return [c for c in codes if in_case(chr(c)) or chr(c) in " '-.,\u2019"]


@dataclass
class Glyph:
    code: int
    image: Image.Image | None
    xoffset: int
    yoffset: int
    xadvance: int
    x: int = 0
    y: int = 0


def render_glyph(font, code, base, tracking):
    text = chr(code)
    advance = round(font.getlength(text)) + tracking
    x0, y0, x1, y1 = font.getbbox(text, anchor="ls")
    if x1 <= x0 or y1 <= y0:
        return Glyph(code, None, 0, 0, advance)
    image = Image.new("RGBA", (x1 - x0 + 2 * PADDING, y1 - y0 + 2 * PADDING), (255, 255, 255, 0))
    mask = Image.new("L", image.size, 0)
    ImageDraw.Draw(mask).text((PADDING - x0, PADDING - y0), text, font=font, fill=255, anchor="ls")
    image.putalpha(mask)
    return Glyph(code, image, x0 - PADDING, base + y0 - PADDING, advance)


def pack(glyphs):
    """Shelf packing, tallest first; returns the page size (width, height).

    The width is the smallest power of two whose packing is no taller than it is wide; the
    height is what the packing takes, since the page's memory grows with every row."""
    drawn = sorted((g for g in glyphs if g.image), key=lambda g: -g.image.height)
    width = 64
    while True:
        x = y = shelf = 0
        for glyph in drawn:
            w, h = glyph.image.size
            if x + w > width:
                x, y, shelf = 0, y + shelf, 0
            glyph.x, glyph.y = x, y
            x += w
            shelf = max(shelf, h)
        height = y + shelf
        if height <= width:
            return width, height
        width *= 2


def kernings(font, codes):
    widths = {c: font.getlength(chr(c)) for c in codes}
    pairs = []
    for first in codes:
        for second in codes:
            amount = round(font.getlength(chr(first) + chr(second)) - widths[first] - widths[second])
            if amount:
                pairs.append((first, second, amount))
    return pairs


def describe(style, line_height, base, page_size, glyphs, pairs):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<font>",
        f"  <info face={quoteattr(style.face)} size=\"{style.size}\" bold=\"1\" italic=\"0\" "
        f'charset="" unicode="1" stretchH="100" smooth="1" aa="1" '
        f'padding="{PADDING},{PADDING},{PADDING},{PADDING}" spacing="0,0"/>',
        f'  <common lineHeight="{line_height}" base="{base}" '
        f'scaleW="{page_size[0]}" scaleH="{page_size[1]}" '
        'pages="1" packed="0"/>',
        f'  <pages><page id="0" file="{style.face}.png"/></pages>',
        f'  <chars count="{len(glyphs)}">',
    ]
    for g in glyphs:
        w, h = g.image.size if g.image else (0, 0)
        lines.append(
            f'    <char id="{g.code}" x="{g.x}" y="{g.y}" width="{w}" height="{h}" '
            f'xoffset="{g.xoffset}" yoffset="{g.yoffset}" xadvance="{g.xadvance}" '
            'page="0" chnl="15"/>'
        )
    lines.append("  </chars>")
    lines.append(f'  <kernings count="{len(pairs)}">')
    for first, second, amount in pairs:
        lines.append(f'    <kerning first="{first}" second="{second}" amount="{amount}"/>')
    lines.append("  </kernings>")
    lines.append("</font>")
    return "\n".join(lines) + "\n"


def line_metrics(style):
    """The font at its size, its line height and its base (the baseline's depth in the line)."""
    font = ImageFont.truetype(style.path, style.size)
    ascent, descent = font.getmetrics()
    line_height = ascent + descent
    band_top = font.getbbox(style.centre_on, anchor="ls")[1]  # negative: above the baseline
    return font, line_height, round(line_height / 2 - band_top / 2) - style.raise_by


# Rows per band of a page: the program decodes a tall page's bands side by side (png_rows.py).
ROWS_PER_BAND = 256


def save_white_page(page, path):
    """The page is white wherever it is not transparent: saved as a palette of white in its 256
    alphas it holds the same pixels, and decodes about three times faster than as RGBA, a decode
    that the application's start waits for."""
    *colours, alpha = page.split()
    if any(band.getextrema() != (255, 255) for band in colours):
        raise ValueError(f"{path.name}: a page of white glyphs has a pixel of another colour")
    palette = chunk(b"PLTE", bytes([255, 255, 255] * 256)) + chunk(b"tRNS", bytes(range(256)))
    write_png(path, page.size, PALETTE, alpha.tobytes(), (NONE,),
              max(1, page.height // ROWS_PER_BAND), palette)


def make_font(style):
    font, line_height, base = line_metrics(style)
    codes = character_set(style.shown_case)
    glyphs = [render_glyph(font, code, base, style.tracking) for code in codes]
    page_size = pack(glyphs)
    page = Image.new("RGBA", page_size, (255, 255, 255, 0))
    for g in glyphs:
        if g.image:
            page.alpha_composite(g.image, (g.x, g.y))
    folder = ASSETS / "ZZZ" / "font" / style.face
    folder.mkdir(parents=True, exist_ok=True)
    save_white_page(page, folder / f"{style.face}.png")
    pairs = kernings(font, kerning_set(codes, style.shown_case))
    text = describe(style, line_height, base, page_size, glyphs, pairs)
    (folder / f"{style.face}.fnt").write_text(text, encoding="utf-8")
    print(f"{style.face}: size {style.size}, lineHeight {line_height}, base {base}, "
          f"page {page_size[0]}x{page_size[1]}, {len(glyphs)} glyphs, {len(pairs)} kerning pairs")


if __name__ == "__main__":
    for style in (WORD, MEDIA, DIALOG_TITLE, DIALOG_TEXT):
        make_font(style)
