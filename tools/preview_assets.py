#!/usr/bin/python3
"""Previews of the generated art, written to build/art/ for looking at (never committed).

- contact_dark.png, contact_light.png: every picture on a dark and on a light ground;
- fonts.png: word-list-like strings set with the bitmap fonts, read back from their .fnt;
- screen_*.png: the combination screen put together the way the screen lays it out;
- splash_60.png: the splash at 60 %;
- sound_*.png: spectrograms of the decoded sounds.
"""

import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

from art_style import ASSETS, PREVIEW

LABEL_FONT = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14)


class BitmapFont:
    """A .fnt description and its page, set the way a text field of the screen sets it."""

    def __init__(self, face):
        folder = ASSETS / "ZZZ" / "font" / face
        root = ElementTree.parse(folder / f"{face}.fnt").getroot()
        common = root.find("common").attrib
        self.line_height, self.base = int(common["lineHeight"]), int(common["base"])
        page_file = root.find("pages/page").attrib["file"]
        self.page = Image.open(folder / page_file).convert("RGBA")
        self.chars = {int(c.attrib["id"]): {k: int(v) for k, v in c.attrib.items()}
                      for c in root.iter("char")}
        self.kerning = {(int(k.attrib["first"]), int(k.attrib["second"])): int(k.attrib["amount"])
                        for k in root.iter("kerning")}

    def layout(self, text):
        """(glyph, pen x) of every drawn glyph, and the line's advance."""
        pen, previous, placed = 0, None, []
        for code in map(ord, text):
            glyph = self.chars.get(code)
            if glyph is None:
                continue
            pen += self.kerning.get((previous, code), 0)
            placed.append((glyph, pen))
            pen += glyph["xadvance"]
            previous = code
        return placed, pen

    def draw(self, target, text, box, tint=(255, 255, 255)):
        """Sets text centred in box (x, y, width, height) on target, by advance and line height."""
        placed, width = self.layout(text)
        left = box[0] + (box[2] - width) / 2
        top = box[1] + (box[3] - self.line_height) / 2
        for glyph, pen in placed:
            if not glyph["width"]:
                continue
            cut = self.page.crop((glyph["x"], glyph["y"], glyph["x"] + glyph["width"],
                                  glyph["y"] + glyph["height"]))
            coloured = Image.new("RGBA", cut.size, tint + (255,))
            coloured.putalpha(cut.getchannel("A"))
            at = (round(left + pen + glyph["xoffset"]), round(top + glyph["yoffset"]))
            layer = Image.new("RGBA", target.size, (0, 0, 0, 0))
            layer.paste(coloured, at)
            target.alpha_composite(layer)


def picture(name):
    return Image.open(ASSETS / name).convert("RGBA")


def scene(name):
    return picture(f"ZZZ/image/{name}.png")


def put(target, image, x, y):
    layer = Image.new("RGBA", target.size, (0, 0, 0, 0))
    layer.paste(image, (round(x), round(y)))
    target.alpha_composite(layer)


def clipped_area(width, height):
    return Image.new("RGBA", (round(width), round(height)), (0, 0, 0, 0))


def screen(height, words, media, has_media=True, motion_in_word1=None, pressed=False,
           language="en"):
    """The combination screen on a 1280-unit-wide screen of the given height, at scale 1."""
    width = 1280
    out = Image.new("RGBA", (width, height), (0, 0, 0, 255))
    put(out, scene("background"), 0, 0)
    word_font, media_font = BitmapFont("word"), BitmapFont("media")

    panel = scene("backWord")
    word_y = height / 2 - panel.height / 2 - 100
    panel_x = (width - panel.width) / 2
    put(out, panel, panel_x, word_y)
    cw, ch = panel.width - 26, panel.height - 26
    area = clipped_area(cw, ch)
    if motion_in_word1:
        put(area, scene(motion_in_word1), 0, 25 + 55)
    else:
        word_font.draw(area, words[0], (0, 25, cw, ch / 2))
    word_font.draw(area, words[1], (0, ch / 2, cw, ch / 2))
    put(out, area, panel_x + 13, word_y + 13)

    media_panel, direction = scene("backMedia"), scene("buttonDirection")
    media_y = word_y + panel.height - 40 if has_media else height + 2
    direction_y = 20 if has_media else -direction.height + media_panel.height - 20
    put(out, direction, (width - direction.width) / 2, media_y + direction_y)
    media_x = (width - media_panel.width) / 2
    put(out, media_panel, media_x, media_y)
    mw, mh = media_panel.width - 6, media_panel.height - 6
    media_area = clipped_area(mw, mh)
    media_font.draw(media_area, media.upper(), (0, 3, mw, mh))
    put(out, media_area, media_x + 3, media_y + 3)

    share_y = word_y + panel.height + 60
    facebook = scene("buttonFacebook")
    put(out, facebook, 0, share_y)
    put(out, scene("buttonTwitter"), 0, share_y + facebook.height + 15)

    roll = scene("buttonRoll_down" if pressed else "buttonRoll_up")
    put(out, roll, width - roll.width - 20, height - roll.height - 20)
    credit = scene(f"author_{language}")
    put(out, credit, 20, height - credit.height - 20)
    put(out, scene("title"), 0, 0)
    return out


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def lowest_white_contrast(image, box):
    """The lowest contrast of white text against the pixels of box (x0, y0, x1, y1)."""
    darkest = max(luminance(p) for p in image.crop(box).convert("RGB").getdata())
    return 1.05 / (darkest + 0.05)


def contrast_checks():
    """White text against the panels it is set on, over the band its letters cover: the
    media capitals across the middle of the media panel, the words across the reels' x-height
    and ascender band. Large text needs 3:1."""
    bare = screen(800, ("", ""), "")
    panel, media_panel = scene("backWord"), scene("backMedia")
    word_y = 800 / 2 - panel.height / 2 - 100
    media_y = word_y + panel.height - 40
    media_x = (1280 - media_panel.width) / 2
    media_font = BitmapFont("media")
    cap_top = media_y + 3 + 3 + (media_panel.height - 6 - media_font.line_height) / 2 + 8
    checks = {
        "media text": (media_x + 60, cap_top, media_x + media_panel.width - 60, cap_top + 44),
        "word 1 reel": (110, word_y + 60, 1170, word_y + 170),
        "word 2 reel": (110, word_y + 210, 1170, word_y + 320),
    }
    results = []
    for name, box in checks.items():
        ratio = lowest_white_contrast(bare, tuple(round(v) for v in box))
        results.append((name, ratio))
        print(f"contrast of white on {name}: {ratio:.2f}:1 {'ok' if ratio >= 3 else 'TOO LOW'}")
    return results


def splash(progress, width=1280, height=800):
    """The splash as the start-up places it: centred, its bar shifted (30, 121) and clipped."""
    out = Image.new("RGBA", (width, height), (0, 0, 0, 255))
    card, bar = picture("global/image/loading_image.png"), picture("global/image/loading_bar.png")
    x, y = width / 2 - card.width / 2, height / 2 - card.height / 2
    put(out, card, x, y)
    shown = bar.crop((0, 0, round(bar.width * progress / 100), bar.height))
    put(out, shown, x + 30, y + 121)
    return out


def contact_sheet(ground):
    names = sorted(p.relative_to(ASSETS).as_posix() for p in ASSETS.rglob("*.png")
                   if "font" not in p.parts)
    width, x, y, row = 1320, 20, 20, 0
    cells = []
    for name in names:
        image = picture(name)
        if x + image.width > width - 20:
            x, y, row = 20, y + row + 30, 0
        cells.append((name, image, x, y))
        x += max(image.width, LABEL_FONT.getlength(f"{name} 0000x000")) + 20
        row = max(row, image.height)
    sheet = Image.new("RGBA", (width, y + row + 40), ground + (255,))
    ink = (0, 0, 0) if sum(ground) > 380 else (255, 255, 255)
    draw = ImageDraw.Draw(sheet)
    for name, image, x, y in cells:
        put(sheet, image, x, y)
        draw.text((x, y + image.height + 4), f"{name} {image.width}x{image.height}", fill=ink,
                  font=LABEL_FONT)
    return sheet


def font_sample():
    samples = ["chat", "forêt", "...", "thunderstorm", "géographie", "lighthouse", "tête-à-tête",
               "l'aquarium", "queen's ship", "AVATAR Wolf", "œuvre ça où", "jumpy quiz"]
    media = ["JEU VIDÉO", "BANDE DESSINÉE", "SÉRIE TV", "FILM", "CHANSON", "ROMAN", "THÉÂTRE",
             "L'OPÉRA", "ÀÂÇÈÉÊËÎÏÔÙÛÜ"]
    word_font, media_font = BitmapFont("word"), BitmapFont("media")
    rows = [(word_font, text, 172) for text in samples] + [(media_font, t, 70) for t in media]
    sheet = Image.new("RGBA", (1300, sum(h + 10 for _, _, h in rows) + 30), (40, 24, 80, 255))
    draw = ImageDraw.Draw(sheet)
    top = 20
    for font, text, height in rows:
        box = (20, top, 1260, height)
        draw.rectangle((box[0], box[1], box[0] + box[2], box[1] + box[3]), outline=(90, 70, 140))
        middle = box[1] + box[3] / 2
        draw.line((box[0], middle, box[0] + box[2], middle), fill=(200, 80, 80))
        font.draw(sheet, text, box)
        top += height + 10
    return sheet


def sound_spectrograms():
    with tempfile.TemporaryDirectory() as scratch:
        for mp3 in sorted((ASSETS / "ZZZ" / "audio" / "sound").glob("*.mp3")):
            decoded = Path(scratch) / f"{mp3.stem}.wav"
            subprocess.run(["lame", "--quiet", "--decode", str(mp3), str(decoded)], check=True)
            subprocess.run(["sox", str(decoded), "-n", "spectrogram", "-x", "800", "-y", "257",
                            "-t", mp3.name, "-o", str(PREVIEW / f"sound_{mp3.stem}.png")],
                           check=True)


def main():
    PREVIEW.mkdir(parents=True, exist_ok=True)
    contact_sheet((24, 24, 28)).save(PREVIEW / "contact_dark.png")
    contact_sheet((236, 236, 240)).save(PREVIEW / "contact_light.png")
    font_sample().save(PREVIEW / "fonts.png")
    screen(800, ("lighthouse", "thunderstorm"), "comic book").save(PREVIEW / "screen_800.png")
    screen(720, ("cat", "fire"), "film", has_media=False, motion_in_word1="wordMove2",
           pressed=True).save(PREVIEW / "screen_720_hidden_rolling.png")
    screen(960, (" géographie", "tête-à-tête"), "bande dessinée", language="fr").save(
        PREVIEW / "screen_960_fr.png")
    splash(60).save(PREVIEW / "splash_60.png")
    sound_spectrograms()
    contrast_checks()
    print(f"previews in {PREVIEW}")


if __name__ == "__main__":
    main()
