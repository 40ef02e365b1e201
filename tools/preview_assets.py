#!/usr/bin/python3
"""Previews of the generated art, written to build/art/ for looking at (never committed).

- contact_dark.png, contact_light.png: every picture on a dark and on a light ground;
- fonts.png: word-list-like strings set with the bitmap fonts, read back from their .fnt;
- screen_WxH_LANG.png: the combination screen at 1280 x 800, 1920 x 1080 and 2048 x 1536 in
  both languages, its pictures put where the built program (build/zibbo, --layout-json) puts
  them, with the overlap and contrast checks printed (the tool fails when one does not pass);
- screen_720_hidden_rolling.png: the program at 1280 x 720, the media slid away, word 1
  rolling and the roll button held;
- from which shape wider than 16:10 on pictures meet (printed);
- program_WxH_LANG.png: the real program's first screen at the same sizes, with the share of
  pixels where it differs from the mock-up;
- splash_60.png: the splash at 60 %;
- sound_*.png: spectrograms of the decoded sounds.
"""

import json
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFont

from art_style import ASSETS, PREVIEW, REPO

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


REFERENCE = (1280, 800)
# Pairs of pictures that the layout lays over each other on purpose: the media panel hangs
# into the word panel and hides the direction button's middle.
MEANT_TO_OVERLAP = {frozenset(pair) for pair in (("backWord", "backMedia"),
                                                 ("backMedia", "buttonDirection"),
                                                 ("backWord", "buttonDirection"))}
INK = 16  # alpha from which a pixel counts as drawn, for the overlap check
PROGRAM = REPO / "build" / "zibbo"
# The pictures of the program's elements (--layout-json), in drawing order.
PICTURES = (("wordPanel", "backWord"), ("mediaTab", "buttonDirection"),
            ("mediaPanel", "backMedia"), ("shareFacebook", "buttonFacebook"),
            ("shareTwitter", "buttonTwitter"), ("shareBluesky", "buttonBluesky"),
            ("shareMastodon", "buttonMastodon"), ("rollButton", "buttonRoll"),
            ("credit", "author"), ("card", "buttonCard"), ("logo", "title"))
# The scripts that roll once, so that the text fields stand where drawn words stand (the
# placeholders of a first screen sit higher), and then slide the media slot away or not.
ROLLED = "wait 30\nkey space\nwait 150\nquit\n"
HIDE_MEDIA = ROLLED.replace("quit", "key m\nwait 40\nquit")


def logical_size(pixels):
    """The screen in logical units: the reference size scaled uniformly to cover it."""
    ratio = max(max(pixels) / REFERENCE[0], min(pixels) / REFERENCE[1])
    return pixels[0] / ratio, pixels[1] / ratio


def run_program(size, language, scratch, script=None, screenshot=None):
    """Runs the built program headless at size (pixels) on a storage of its own in scratch,
    with the script's commands if given; gives its --layout-json document."""
    scratch = Path(scratch)
    command = [str(PROGRAM), "--headless", "--size", f"{size[0]}x{size[1]}", "--lang", language,
               "--seed", "1", "--offline", "--mute", "--no-browser",
               "--storage", str(scratch / "storage.db"), "--log", str(scratch / "log.txt"),
               "--frames", "400", "--layout-json", str(scratch / "layout.json")]
    if script:
        (scratch / "run.txt").write_text(script)
        command += ["--script", str(scratch / "run.txt")]
    if screenshot:
        command += ["--screenshot", str(screenshot)]
    subprocess.run(command, check=True)
    return json.loads((scratch / "layout.json").read_text())


LAYOUTS = {}


def program_layout(size, has_media=True, language="en"):
    """The program's elements at size (pixels), with the media slot shown or slid away: name
    to (x, y, width, height) in stage pixels. Each asked once."""
    key = (tuple(size), has_media, language)
    if key not in LAYOUTS:
        with tempfile.TemporaryDirectory() as scratch:
            document = run_program(size, language, scratch, ROLLED if has_media else HIDE_MEDIA)
        LAYOUTS[key] = {e["name"]: (e["x"], e["y"], e["width"], e["height"])
                        for e in document["elements"]}
    return LAYOUTS[key]


class Layout:
    """Where the program puts the combination screen's pictures and text boxes on a screen of
    the given size in pixels, from its --layout-json: every picture scaled to its rectangle."""

    def __init__(self, size, has_media=True, pressed=False, language="en"):
        self.size = tuple(round(v) for v in size)
        self.units = self.size[0] / logical_size(self.size)[0]  # pixels per logical unit
        boxes = program_layout(self.size, has_media, language)
        self.boxes = boxes
        # The pixel scale of the pictures: the title spans the screen.
        self.s = boxes["logo"][2] / scene("title").width

        def picture_of(picture):
            if picture in ("buttonRoll", "buttonCard"):
                return f"{picture}_{'down' if pressed else 'up'}"
            return f"author_{language}" if picture == "author" else picture

        self.places = {}
        for element, picture in PICTURES:
            x, y, width, height = boxes[element]
            image = scene(picture_of(picture))
            if (round(width), round(height)) != image.size:
                image = image.resize((round(width), round(height)), Image.LANCZOS)
            self.places[picture] = (image, x, y)

    @property
    def screen_size(self):
        return self.size

    def text(self, target, font, text, element):
        """Sets text in the box of the element (word1, word2, media) at the pictures' scale."""
        x, y, width, height = self.boxes[element]
        area = clipped_area(width / self.s, height / self.s)
        font.draw(area, text, (0, 0, area.width, area.height))
        if self.s != 1:
            area = area.resize((round(width), round(height)), Image.LANCZOS)
        put(target, area, x, y)

    def ink(self, name):
        """The drawn pixels of a picture in screen coordinates, as a mask of the screen."""
        image, x, y = self.places[name]
        width, height = self.screen_size
        mask = Image.new("L", (width, max(height, round(y + image.height) + 1)), 0)
        mask.paste(image.getchannel("A").point(lambda v: 255 if v >= INK else 0),
                   (round(x), round(y)))
        return mask.crop((0, 0, width, height))

    def overlaps(self):
        """(first, second, overlapping pixels, vertical gap in units) for every pair of
        pictures the layout does not mean to overlap; the gap is that of their drawn rows."""
        masks = {name: self.ink(name) for name in self.places}
        names, results = list(self.places), []
        for i, first in enumerate(names):
            for second in names[i + 1:]:
                if frozenset((first, second)) in MEANT_TO_OVERLAP:
                    continue
                a, b = masks[first].getbbox(), masks[second].getbbox()
                if not a or not b or a[0] >= b[2] or b[0] >= a[2]:
                    continue  # side by side: never touching
                common = ImageChops.multiply(masks[first], masks[second])
                shared = common.histogram()[255]
                gap = max(b[1] - a[3], a[1] - b[3]) / self.units
                results.append((first, second, shared, gap))
        return results


def screen(size, words, media, has_media=True, pressed=False, language="en"):
    """The combination screen at the given size in pixels, put together from the program's
    rectangles."""
    layout = Layout(size, has_media, pressed, language)
    out = Image.new("RGBA", layout.screen_size, (0, 0, 0, 255))
    x, y, width, height = layout.boxes["background"]
    put(out, scene("background").resize((round(width), round(height)), Image.LANCZOS), x, y)
    word_font, media_font = BitmapFont("word"), BitmapFont("media")
    for name, (image, x, y) in layout.places.items():
        put(out, image, x, y)
        if name == "backWord":
            layout.text(out, word_font, words[1], "word2")
            layout.text(out, word_font, words[0], "word1")
        elif name == "backMedia":
            layout.text(out, media_font, media.upper(), "media")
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


def glyph_band(font, letters, box, s):
    """The rows (top, bottom) that letters set in box at s times the font's size cover: from
    the highest glyph top to the baseline."""
    top = (box[3] - font.line_height * s) / 2 + box[1]
    return (top + s * min(font.chars[ord(c)]["yoffset"] for c in letters),
            top + s * font.base)


def contrast_checks(size):
    """White text against the panels it is set on, over the band its letters cover: the
    media capitals along the media panel, the words' x-height and ascender band along each
    reel. Large text needs 3:1."""
    layout = Layout(size)
    bare = screen(size, ("", ""), "")
    word_font, media_font = BitmapFont("word"), BitmapFont("media")
    bands = {"media text": ("media", media_font, "EHIT", 60),
             "word 1 reel": ("word1", word_font, "bdfhklt", 20),
             "word 2 reel": ("word2", word_font, "bdfhklt", 20)}
    results = []
    for name, (element, font, letters, inset) in bands.items():
        box = layout.boxes[element]
        top, bottom = glyph_band(font, letters, box, layout.s)
        inset *= layout.units
        checked = (box[0] + inset, top, box[0] + box[2] - inset, bottom)
        results.append((name, lowest_white_contrast(bare, tuple(round(v) for v in checked))))
    return results


def screen_checks(size, language):
    """Prints the overlap and contrast checks of one screen; returns the failures."""
    failures, close = [], {}
    for has_media in (True, False):
        for first, second, shared, gap in Layout(size, has_media, language=language).overlaps():
            if shared or gap < 0:
                failures.append(f"{first} overlaps {second} by {shared} px "
                                f"({'media shown' if has_media else 'media hidden'})")
            elif gap < 40:
                close[(first, second)] = gap
    for (first, second), gap in close.items():
        print(f"  {first} / {second}: {gap:.1f} units apart")
    for name, ratio in contrast_checks(size):
        print(f"  contrast of white on {name}: {ratio:.2f}:1")
        if ratio < 3:
            failures.append(f"white on {name} reaches only {ratio:.2f}:1")
    return failures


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


SCREENS = ((1280, 800), (1920, 1080), (2048, 1536))
SAMPLES = {"en": (("lighthouse", "thunderstorm"), "comic book"),
           "fr": (("géographie", "tête-à-tête"), "bande dessinée")}


def meeting(height):
    """The pairs of pictures that meet on a 1280-unit-wide screen of the given height, with
    the media slot shown or hidden."""
    pairs = set()
    for has_media in (True, False):
        for first, second, shared, gap in Layout((REFERENCE[0], height), has_media).overlaps():
            if shared or gap < 0:
                pairs.add((first, second))
    return pairs


def wide_shapes(lowest=560):
    """For screens wider than 16:10, from which shape on each pair of pictures meets: the
    highest logical height at which it does, found by halving (a pair that meets keeps meeting
    on every lower screen)."""
    for pair in sorted(meeting(lowest)):
        clear, meets = REFERENCE[1], lowest
        while clear - meets > 1:
            middle = (clear + meets) // 2
            if pair in meeting(middle):
                meets = middle
            else:
                clear = middle
        print(f"{pair[0]} meets {pair[1]} from {REFERENCE[0] / meets:.2f}:1 on (a logical "
              f"height of {meets} and less)")


def mock_ups():
    """The screen at each size in both languages, with its checks; returns the failures."""
    failures = []
    for size in SCREENS:
        logical = logical_size(size)
        for language, (words, media) in SAMPLES.items():
            print(f"{size[0]} x {size[1]} (logical {logical[0]:.0f} x {logical[1]:.0f}), "
                  f"{language}:")
            failures += [f"{size[0]} x {size[1]} {language}: {failure}"
                         for failure in screen_checks(size, language)]
            screen(size, words, media, language=language).save(
                PREVIEW / f"screen_{size[0]}x{size[1]}_{language}.png")
    return failures


def rolling_screenshot(target, size=(1280, 720)):
    """The program with the media slid away, word 1 rolling and the roll button held."""
    x, y, width, height = program_layout(size, has_media=False)["rollButton"]
    press = f"{x + width / 2:.0f} {y + height / 2:.0f}"
    with tempfile.TemporaryDirectory() as scratch:
        run_program(size, "en", scratch, HIDE_MEDIA.replace(
            "quit", f"press {press}\nkey 1\nwait 16\nscreenshot {target}\nquit"))


def compare_with_program():
    """Each size's first screen (three "...") from the program beside the mock-up put
    together from the program's rectangles: the share of pixels that differ clearly tells
    whether the pictures are drawn where the program says they are."""
    for size in SCREENS:
        for language in SAMPLES:
            target = PREVIEW / f"program_{size[0]}x{size[1]}_{language}.png"
            with tempfile.TemporaryDirectory() as scratch:
                run_program(size, language, scratch, screenshot=target)
            shot = Image.open(target).convert("RGB")
            mock_up = screen(size, ("...", "..."), "...", language=language).convert("RGB")
            difference = ImageChops.difference(shot, mock_up).convert("L")
            far = sum(difference.histogram()[48:]) / (mock_up.width * mock_up.height)
            print(f"program against mock-up at {size[0]} x {size[1]}, {language}: "
                  f"{100 * far:.2f} % of the pixels differ by more than 48")


def main():
    if not PROGRAM.exists():
        raise SystemExit(f"no {PROGRAM}: the screen's rectangles come from the program, "
                         "build it first (make build)")
    PREVIEW.mkdir(parents=True, exist_ok=True)
    contact_sheet((24, 24, 28)).save(PREVIEW / "contact_dark.png")
    contact_sheet((236, 236, 240)).save(PREVIEW / "contact_light.png")
    font_sample().save(PREVIEW / "fonts.png")
    rolling_screenshot(PREVIEW / "screen_720_hidden_rolling.png")
    splash(60).save(PREVIEW / "splash_60.png")
    sound_spectrograms()
    failures = mock_ups()
    wide_shapes()
    compare_with_program()
    print(f"previews in {PREVIEW}")
    if failures:
        raise SystemExit("\n".join(failures))


if __name__ == "__main__":
    main()
