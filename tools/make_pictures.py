#!/usr/bin/python3
"""Draws every picture of the data set at the scale of a 1280-unit-wide screen.

Sizes follow from how the combination screen places things: the word panel's text area is
inset 13 px and holds two lines of 150 px type, the media panel's text area is inset 3 px and
holds one line of 60 px capitals and hangs 40 px into the word panel, and the direction button
sits 20 px below the media panel's top, behind it.
"""

import math
import random
from xml.etree import ElementTree

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

from art_style import (ASSETS, BLUESKY_BLUE, CORAL_DEEP, CORAL_LIGHT, FACEBOOK_BLUE, FONT_LOGO, FONT_TEXT,
                       GOLD_DEEP, GOLD_LIGHT, MEDIA_DEEP, MEDIA_LIGHT, NIGHT_BOTTOM, NIGHT_GLOW,
                       NIGHT_TOP, REEL_DEEP, REEL_LIGHT, SHADOW, TWITTER_BLUE, WHITE, MASTODON_VIOLET)
from drawing import (Canvas, arc_arrow_mask, chevron_mask, dither, ellipse_mask, glow_sprite,
                     masked, radial_glow, rounded_mask, shrink, solid, text_mask, text_width,
                     vertical_gradient)
from make_fonts import WORD, character_set, line_metrics
from png_rows import NONE, RGBA, SUB, UP, write_png

SCREEN_WIDTH = 1280
BACKGROUND_HEIGHT = 960  # covers screens up to 4:3
# On a 16:9 screen (1280 x 720) the word panel's top is TITLE_HEIGHT below the screen's top, and
# the Twitter button's bottom stays clear of the credit line (tools/README.md).
TITLE_HEIGHT = 74
WORD_PANEL = (1120, 370)
WORD_FRAME = 13  # the word text area's inset
WORD_TEXT1_Y = 25  # word 1's text field below the text area's top
MEDIA_PANEL = (640, 100)
DIRECTION_BUTTON = (150, 136)
ROLL_BUTTON = 200
CARD_BUTTON = 96
SHARE_BUTTON = (120, 68)
PADLOCK = 64  # the hold control on a slot's edge
PANEL = (960, 600)  # the history panel, drawn over the dimmed screen
BUBBLE = (64, 48)  # a message's pill, its middle column stretched to the message
SPLASH = (560, 184)
# The dialogs drawn in the window: a card whose middle row is stretched to the height of its
# texts (its halves above and below that row are drawn as they are), and its buttons.
DIALOG_PANEL = (800, 200)
DIALOG_TITLE_BAND = 64
DIALOG_BUTTON = (210, 72)
SPLASH_BAR = (500, 30)
SPLASH_BAR_AT = (30, 121)  # the application's splash shift of the bar


def gold(size):
    return vertical_gradient(size, [(0, GOLD_LIGHT), (0.55, GOLD_DEEP), (1, (190, 104, 24))])


def coral(size, darker=False):
    if darker:
        return vertical_gradient(size, [(0, (214, 84, 78)), (1, (170, 36, 70))])
    return vertical_gradient(size, [(0, CORAL_LIGHT), (1, CORAL_DEEP)])


def gloss(canvas, shape, box, opacity=0.35):
    """A soft white sheen over the upper part of box, inside shape."""
    x0, y0, x1, y1 = box
    sheen = vertical_gradient(canvas.size, [(0, WHITE + (255,)), (1, WHITE + (0,))])
    lens = ellipse_mask(canvas, (x0, y0 - (y1 - y0) * 0.6, x1, y0 + (y1 - y0) * 0.55))
    canvas.paint(sheen, ImageChops.multiply(lens, shape).point(lambda v: round(v * opacity)))


def logo(canvas, centre, size):
    """The word Zibbo in gold with a dark outline, a drop shadow and a sheen."""
    body = text_mask(canvas, centre, "Zibbo", FONT_LOGO, size)
    outline = text_mask(canvas, centre, "Zibbo", FONT_LOGO, size, stroke=size * 0.07)
    canvas.shadow(outline, offset=(0, size * 0.06), blur=size * 0.06, opacity=0.6, colour=SHADOW)
    canvas.paint(solid(canvas.size, (60, 20, 90)), outline)
    top = centre[1] - size * 0.45
    fill = vertical_gradient(
        canvas.size,
        [(0, GOLD_LIGHT), (top / canvas.height, GOLD_LIGHT),
         ((centre[1] + size * 0.3) / canvas.height, GOLD_DEEP), (1, GOLD_DEEP)])
    canvas.paint(fill, body)
    sheen = ImageChops.multiply(body, fading_band(canvas, top, centre[1] - size * 0.05))
    canvas.paint(solid(canvas.size, WHITE, 110), sheen)


def fading_band(canvas, y0, y1):
    """A horizontal band mask between y0 and y1, fading out towards y1."""
    band = vertical_gradient(canvas.size, [(0, (255, 255, 255, 0)), (y0 / canvas.height,
                             (255, 255, 255, 255)), (y1 / canvas.height, (255, 255, 255, 0)),
                             (1, (255, 255, 255, 0))])
    return band.getchannel("A")


def sparkle(canvas, centre, radius, opacity=1.0):
    cx, cy = centre
    mask = canvas.mask()
    draw = ImageDraw.Draw(mask)
    thin = radius * 0.22
    for dx, dy in ((radius, thin), (thin, radius)):
        draw.polygon([(canvas.px(x), canvas.px(y)) for x, y in
                      ((cx - dx, cy), (cx, cy - dy), (cx + dx, cy), (cx, cy + dy))], fill=255)
    canvas.paint(solid(canvas.size, WHITE, round(255 * opacity)), mask)


# -- the scene ---------------------------------------------------------------------------------


def background():
    canvas = Canvas(SCREEN_WIDTH, BACKGROUND_HEIGHT, scale=1)
    w, h = canvas.size
    canvas.image = vertical_gradient((w, h), [(0, NIGHT_TOP), (0.45, NIGHT_BOTTOM), (1, NIGHT_TOP)])
    glow_centre = (w // 2, 330)
    rays = Image.new("L", (w, h), 0)
    draw = ImageDraw.Draw(rays)
    for i in range(24):
        a0 = math.radians(i * 15)
        a1 = math.radians(i * 15 + 6)
        far = 2000
        draw.polygon([glow_centre,
                      (glow_centre[0] + far * math.cos(a0), glow_centre[1] + far * math.sin(a0)),
                      (glow_centre[0] + far * math.cos(a1), glow_centre[1] + far * math.sin(a1))],
                     fill=255)
    rays = rays.filter(ImageFilter.GaussianBlur(6))
    fade = radial_glow((w, h), glow_centre, 900, WHITE, 1.0).getchannel("A")
    canvas.paint(solid((w, h), NIGHT_GLOW, 40), ImageChops.multiply(rays, fade))
    canvas.image.alpha_composite(radial_glow((w, h), glow_centre, 760, NIGHT_GLOW, 0.85))
    canvas.image.alpha_composite(radial_glow((w, h), glow_centre, 420, (150, 90, 220), 0.35))
    generator = random.Random(7)
    for _ in range(70):
        x, y = generator.uniform(0, w), generator.uniform(0, h)
        r = generator.uniform(1.0, 2.6)
        dot = Image.new("L", (w, h), 0)
        ImageDraw.Draw(dot).ellipse((x - r, y - r, x + r, y + r), fill=255)
        dot = dot.filter(ImageFilter.GaussianBlur(r * 0.6))
        canvas.paint(solid((w, h), (255, 236, 200), generator.randint(60, 150)), dot)
    return dither(canvas.image)


def title():
    canvas = Canvas(SCREEN_WIDTH, TITLE_HEIGHT)
    shade = vertical_gradient(canvas.size, [(0, SHADOW + (150,)), (1, SHADOW + (0,))])
    canvas.image.alpha_composite(shade)
    logo(canvas, (SCREEN_WIDTH / 2, 37.5), 68)
    for x, y, r in ((500, 22, 8), (485, 50, 5), (782, 16, 7), (800, 46, 9), (818, 25, 4)):
        sparkle(canvas, (x, y), r, 0.9)
    return canvas.finish()


def back_word():
    w, h = WORD_PANEL
    canvas = Canvas(w, h)
    outer = rounded_mask(canvas, (0, 0, w, h), 40)
    canvas.paint(gold(canvas.size), outer)
    rim = ImageChops.subtract(outer, shrink(outer, 2, canvas))
    canvas.paint(solid(canvas.size, (255, 244, 200), 160), rim)
    f = WORD_FRAME
    split = reel_seam()
    for top, bottom in ((f, split), (split, h - f)):
        reel = rounded_mask(canvas, (f, top, w - f, bottom), 26)
        canvas.paint(drum(canvas, top, bottom), ImageChops.multiply(
            reel, rounded_mask(canvas, (f, f, w - f, h - f), 28)))
    window = rounded_mask(canvas, (f, f, w - f, h - f), 28)
    inner_shadow = ImageChops.subtract(window, shrink(window, 6, canvas)).filter(
        ImageFilter.GaussianBlur(canvas.px(5)))
    canvas.paint(solid(canvas.size, SHADOW, 200), ImageChops.multiply(inner_shadow, window))
    seam = canvas.mask()
    ImageDraw.Draw(seam).rectangle(canvas.box(f, split - 1.5, w - f, split + 1.5), fill=255)
    canvas.paint(solid(canvas.size, GOLD_DEEP, 150), seam.filter(ImageFilter.GaussianBlur(2)))
    marquee_lights(canvas, w, h)
    return canvas.finish()


def reel_seam():
    """Panel y of the seam between the reels: midway between the lowest ink of word 1 and the
    highest ink of word 2, with the two text fields placed as the screen places them (word 1's
    box 25 px into the text area, word 2's at its middle, each half the area high, the line
    centred in its box by its line height)."""
    font, line_height, base = line_metrics(WORD)
    box = (WORD_PANEL[1] - 2 * WORD_FRAME) / 2
    baseline = (box - line_height) / 2 + base  # in its box
    letters = [chr(c) for c in character_set(WORD.shown_case) if chr(c).islower()]
    highest = min(font.getbbox(c, anchor="ls")[1] for c in letters)
    lowest = max(font.getbbox(c, anchor="ls")[3] for c in letters)
    word1_bottom = WORD_TEXT1_Y + baseline + lowest
    word2_top = box + baseline + highest
    return WORD_FRAME + (word1_bottom + word2_top) / 2


def drum(canvas, top, bottom):
    """Shading of a reel between top and bottom: dark near its edges, lit in its middle."""
    t0, t1 = top / canvas.height, bottom / canvas.height
    return vertical_gradient(canvas.size, [(0, REEL_DEEP), (t0, REEL_DEEP),
                             (t0 + (t1 - t0) * 0.35, REEL_LIGHT), (t0 + (t1 - t0) * 0.6,
                             REEL_LIGHT), (t1, REEL_DEEP), (1, REEL_DEEP)])


def marquee_lights(canvas, w, h):
    """Small bulbs along the top and bottom of the frame, like a showground sign."""
    f = WORD_FRAME
    count = 26
    halo_radius = canvas.px(9)
    halo = glow_sprite(halo_radius, 0.8)
    halos, cores = canvas.mask(), canvas.mask()
    for y in (f / 2, h - f / 2):
        for i in range(count):
            x = 60 + i * (w - 120) / (count - 1)
            at = (canvas.px(x) - halo_radius, canvas.px(y) - halo_radius)
            region = halos.crop((at[0], at[1], at[0] + halo.width, at[1] + halo.height))
            halos.paste(ImageChops.lighter(region, halo), at)
            ImageDraw.Draw(cores).ellipse(canvas.box(x - 2.2, y - 2.2, x + 2.2, y + 2.2), fill=255)
    canvas.paint(solid(canvas.size, (255, 250, 220)), halos)
    canvas.paint(solid(canvas.size, (255, 255, 240)), cores)


def back_media():
    w, h = MEDIA_PANEL
    canvas = Canvas(w, h)
    pill = rounded_mask(canvas, (6, 4, w - 6, h - 8), 44)
    canvas.shadow(pill, offset=(0, 4), blur=4, opacity=0.5, colour=SHADOW)
    canvas.paint(vertical_gradient(canvas.size, [(0, MEDIA_LIGHT), (1, MEDIA_DEEP)]), pill)
    rim = ImageChops.subtract(pill, shrink(pill, 3, canvas))
    canvas.paint(solid(canvas.size, (255, 196, 170), 150), rim)
    gloss(canvas, pill, (6, 4, w - 6, h - 8), 0.12)
    return canvas.finish()


# How a control looks: at rest, under a mouse, pressed.
REST, OVER, DOWN = "rest", "over", "down"


def in_look(colour, look):
    """A control's colour under a mouse (lit) or pressed (dimmed)."""
    change = {REST: 0, OVER: 36, DOWN: -40}[look]
    return tuple(max(0, min(255, c + change)) for c in colour)


def button_direction(look=REST):
    """A tab behind the media panel: its top shows when the panel is away, its bottom when the
    panel is out, so it carries an up chevron on top and a down chevron below."""
    w, h = DIRECTION_BUTTON
    canvas = Canvas(w, h)
    tab = rounded_mask(canvas, (2, 0, w - 2, h - 2), 26)
    canvas.paint(vertical_gradient(canvas.size, [(0, in_look((214, 84, 78), look)),
                                                 (1, in_look((170, 36, 70), look))]), tab)
    rim = ImageChops.subtract(tab, shrink(tab, 2.5, canvas))
    canvas.paint(solid(canvas.size, (255, 170, 150), 120), rim)
    for centre, up in (((w / 2, 27), True), ((w / 2, 106), False)):
        mark = chevron_mask(canvas, centre, 34, 15, 7, up)
        canvas.shadow(mark, offset=(0, 1.5), blur=1.5, opacity=0.35, colour=SHADOW)
        canvas.paint(solid(canvas.size, WHITE), mark)
    return canvas.finish()


def round_button(size, pressed, mark_of, darker_face, lit=False):
    """A round button: a gold ring with a face inside, a white mark on the face; pressed, it
    sits lower on a shorter shadow, its face darker and lit from inside; lit, as under a mouse,
    its face is lighter and its sheen brighter. Sizes are those of the roll button, scaled to
    size."""
    k = size / ROLL_BUTTON
    canvas = Canvas(size, size)
    drop = 4 * k if pressed else 0
    ring_box = (10 * k, 6 * k + drop, size - 10 * k, size - 14 * k + drop)
    ring = ellipse_mask(canvas, ring_box)
    canvas.shadow(ring, offset=(0, (2 if pressed else 7) * k), blur=(3 if pressed else 7) * k,
                  opacity=0.55, colour=SHADOW)
    canvas.paint(gold(canvas.size), ring)
    face_box = (ring_box[0] + 10 * k, ring_box[1] + 10 * k, ring_box[2] - 10 * k,
                ring_box[3] - 10 * k)
    face = ellipse_mask(canvas, face_box)
    canvas.paint(darker_face(canvas.size, pressed), face)
    if lit:
        canvas.paint(solid(canvas.size, WHITE, 40), face)
    if pressed:
        inner = ImageChops.subtract(face, ImageChops.offset(face, 0, canvas.px(6 * k)))
        canvas.paint(solid(canvas.size, SHADOW, 120), inner.filter(
            ImageFilter.GaussianBlur(canvas.px(4 * k))))
    else:
        gloss(canvas, face, face_box, 0.5 if lit else 0.38)
    centre = ((face_box[0] + face_box[2]) / 2, (face_box[1] + face_box[3]) / 2)
    mark = mark_of(canvas, centre)
    canvas.shadow(mark, offset=(0, 2 * k), blur=2 * k, opacity=0.4, colour=SHADOW)
    canvas.paint(solid(canvas.size, WHITE, 235 if pressed else 255), mark)
    return canvas.finish()


def roll_arrows(canvas, centre):
    return ImageChops.lighter(arc_arrow_mask(canvas, centre, 46, 200, 330, 12, 15),
                              arc_arrow_mask(canvas, centre, 46, 20, 150, 12, 15))


def button_roll(pressed, lit=False):
    return round_button(ROLL_BUTTON, pressed, roll_arrows,
                        lambda size, darker: coral(size, darker=darker), lit)


def picture_mark(canvas, centre, k):
    """A framed picture, k times its size on a 120 px button: a rounded frame holding a sun and
    two hills."""
    cx, cy = centre

    def box(x0, y0, x1, y1):
        return (cx + x0 * k, cy + y0 * k, cx + x1 * k, cy + y1 * k)

    frame = rounded_mask(canvas, box(-24, -18, 24, 18), 6 * k)
    inside = rounded_mask(canvas, box(-19, -13, 19, 13), 3 * k)
    view = canvas.mask()
    draw = ImageDraw.Draw(view)
    draw.polygon([(canvas.px(cx + x * k), canvas.px(cy + y * k)) for x, y in
                  ((-19, 13), (-7, -3), (3, 7), (9, 1), (19, 11), (19, 13))], fill=255)
    draw.ellipse(canvas.box(*box(4, -10, 12, -2)), fill=255)
    return ImageChops.lighter(ImageChops.subtract(frame, inside), ImageChops.multiply(view, inside))


def reel_face(size, darker):
    if darker:
        return vertical_gradient(size, [(0, REEL_DEEP), (1, (24, 12, 58))])
    return vertical_gradient(size, [(0, REEL_LIGHT), (1, REEL_DEEP)])


def button_card(pressed, lit=False):
    return round_button(CARD_BUTTON, pressed,
                        lambda canvas, centre: picture_mark(canvas, centre, CARD_BUTTON / 120),
                        reel_face, lit)


def share_tab(colour, mark_painter, flush=True, look=REST):
    """A share button: a tab flush with the left edge of the screen, rounded on its right, or,
    for the column beside the tabs, the same face rounded at both ends. Pressed, it sits lower
    on a shorter shadow."""
    w, h = SHARE_BUTTON
    canvas = Canvas(w, h)
    drop = 2 if look == DOWN else 0
    shape = (-40 if flush else 5, 3 + drop, w - 5, h - 6 + drop)
    tab = rounded_mask(canvas, shape, (h - 9) / 2)
    canvas.shadow(tab, offset=(0, 1 if look == DOWN else 3), blur=3, opacity=0.5, colour=SHADOW)
    colour = in_look(colour, look)
    lighter = tuple(min(255, c + 40) for c in colour)
    canvas.paint(vertical_gradient(canvas.size, [(0, lighter), (1, colour)]), tab)
    gloss(canvas, tab, shape, 0.3 if look == OVER else 0.22)
    mark_painter(canvas, (w - 5) / 2 + (6 if flush else 0), (h - 3) / 2 + drop)
    return canvas.finish()


def bubble():
    """The pill behind a short message on the screen: night violet with a thin gold rim. The
    screen stretches its middle column to the message's width and keeps the round ends."""
    w, h = BUBBLE
    canvas = Canvas(w, h)
    pill = rounded_mask(canvas, (2, 2, w - 2, h - 4), (h - 6) / 2)
    canvas.shadow(pill, offset=(0, 2), blur=2, opacity=0.5, colour=SHADOW)
    canvas.paint(vertical_gradient(canvas.size, [(0, REEL_LIGHT), (1, REEL_DEEP)]), pill)
    rim = ImageChops.subtract(pill, shrink(pill, 2, canvas))
    canvas.paint(solid(canvas.size, GOLD_LIGHT, 220), rim)
    return canvas.finish()


def coin(canvas, lit):
    """The round face of the small controls beside the panels: gold when lit, coral when not."""
    size = canvas.width
    face = ellipse_mask(canvas, (4, 3, size - 4, size - 5))
    canvas.shadow(face, offset=(0, 2.5), blur=2.5, opacity=0.5, colour=SHADOW)
    canvas.paint(gold(canvas.size) if lit else coral(canvas.size, darker=True), face)
    gloss(canvas, face, (4, 3, size - 4, size - 5), 0.3)


def white_mark(canvas, mark):
    canvas.shadow(mark, offset=(0, 1.5), blur=1.5, opacity=0.35, colour=SHADOW)
    canvas.paint(solid(canvas.size, WHITE), mark)


def padlock(closed):
    """The hold control: a gold coin carrying a padlock, its shackle shut on the body when the
    slot is held, lifted and turned aside when it is free."""
    size = PADLOCK
    canvas = Canvas(size, size)
    coin(canvas, closed)
    cx, body_top = size / 2, 30
    lift = 0 if closed else 7
    shift = 0 if closed else 7
    shackle = canvas.mask()
    ImageDraw.Draw(shackle).arc(canvas.box(cx - 10 + shift, 14 - lift, cx + 10 + shift,
                                           34 - lift), 180, 360, fill=255,
                                width=canvas.px(5))
    legs = ImageDraw.Draw(shackle)
    legs.rectangle(canvas.box(cx - 10 + shift, 24 - lift, cx - 5 + shift, body_top + 2),
                   fill=255)
    if closed:
        legs.rectangle(canvas.box(cx + 5, 24, cx + 10, body_top + 2), fill=255)
    body = rounded_mask(canvas, (cx - 14, body_top, cx + 14, body_top + 20), 4)
    keyhole = ellipse_mask(canvas, (cx - 3, body_top + 5, cx + 3, body_top + 11))
    ImageDraw.Draw(keyhole).rectangle(canvas.box(cx - 1.5, body_top + 9, cx + 1.5,
                                                 body_top + 15), fill=255)
    white_mark(canvas, ImageChops.lighter(shackle, body))
    canvas.paint(solid(canvas.size, GOLD_DEEP if closed else CORAL_DEEP), keyhole)
    return canvas.finish()


def star_points(cx, cy, outer, inner):
    return [(cx + (outer if i % 2 == 0 else inner) * math.sin(i * math.pi / 5),
             cy - (outer if i % 2 == 0 else inner) * math.cos(i * math.pi / 5)) for i in range(10)]


def favourite(filled):
    """The favourite control: a star on a coin, its outline only until the combination shown is
    a favourite, then filled on gold."""
    canvas = Canvas(PADLOCK, PADLOCK)
    coin(canvas, filled)
    cx, cy = PADLOCK / 2, PADLOCK / 2 + 0.5
    star = canvas.mask()
    points = [canvas.px(v) for point in star_points(cx, cy, 19, 8) for v in point]
    if filled:
        ImageDraw.Draw(star).polygon(points, fill=255)
    else:
        ImageDraw.Draw(star).line(points + points[:2], fill=255, width=canvas.px(3.5),
                                  joint="curve")
    white_mark(canvas, star)
    return canvas.finish()


def history_button():
    """The history control: a clock face on a coin, the hands at ten past ten."""
    canvas = Canvas(PADLOCK, PADLOCK)
    coin(canvas, False)
    cx, cy = PADLOCK / 2, PADLOCK / 2 - 0.5
    ring = ellipse_mask(canvas, (cx - 17, cy - 17, cx + 17, cy + 17))
    ring = ImageChops.subtract(ring, shrink(ring, 4, canvas))
    hands = canvas.mask()
    draw = ImageDraw.Draw(hands)
    for angle, length in ((-60, 8), (60, 11)):
        tip = (cx + length * math.sin(math.radians(angle)),
               cy - length * math.cos(math.radians(angle)))
        draw.line(canvas.box(cx, cy, *tip), fill=255, width=canvas.px(3.5))
    draw.ellipse(canvas.box(cx - 2.5, cy - 2.5, cx + 2.5, cy + 2.5), fill=255)
    white_mark(canvas, ImageChops.lighter(ring, hands))
    return canvas.finish()


def history_panel():
    """The history panel: a dark reel in a gold frame, like the word panel, with a band at the
    top for its two tabs."""
    w, h = PANEL
    canvas = Canvas(w, h)
    outer = rounded_mask(canvas, (6, 4, w - 6, h - 8), 36)
    canvas.shadow(outer, offset=(0, 5), blur=6, opacity=0.6, colour=SHADOW)
    canvas.paint(gold(canvas.size), outer)
    rim = ImageChops.subtract(outer, shrink(outer, 2, canvas))
    canvas.paint(solid(canvas.size, (255, 244, 200), 160), rim)
    f = WORD_FRAME
    window = rounded_mask(canvas, (6 + f, 4 + f, w - 6 - f, h - 8 - f), 26)
    canvas.paint(vertical_gradient(canvas.size, [(0, REEL_LIGHT), (0.16, REEL_DEEP),
                                                 (1, REEL_DEEP)]), window)
    band = canvas.mask()
    ImageDraw.Draw(band).rectangle(canvas.box(6 + f, 4 + f + 76, w - 6 - f, 4 + f + 78), fill=255)
    canvas.paint(solid(canvas.size, GOLD_DEEP, 200), ImageChops.multiply(band, window))
    inner_shadow = ImageChops.subtract(window, shrink(window, 6, canvas)).filter(
        ImageFilter.GaussianBlur(canvas.px(5)))
    canvas.paint(solid(canvas.size, SHADOW, 200), ImageChops.multiply(inner_shadow, window))
    return canvas.finish()


BADGE_RADIUS = 23  # the white disc that carries each share mark


def badge(canvas, cx, cy, colour, mark):
    """The share buttons' common face: a white disc with a soft drop, the mark cut in colour."""
    disc = ellipse_mask(canvas, (cx - BADGE_RADIUS, cy - BADGE_RADIUS, cx + BADGE_RADIUS,
                                 cy + BADGE_RADIUS))
    canvas.shadow(disc, offset=(0, 1.5), blur=1.5, opacity=0.35, colour=SHADOW)
    canvas.paint(solid(canvas.size, WHITE), disc)
    canvas.paint(solid(canvas.size, colour), ImageChops.multiply(mark, disc))


def facebook_mark(canvas, cx, cy):
    badge(canvas, cx, cy, FACEBOOK_BLUE, text_mask(canvas, (cx + 2, cy + 6), "f", FONT_TEXT, 44))


def bird_mask(canvas, cx, cy):
    """A small songbird in flight facing right, drawn from ellipses and triangles."""
    mask = canvas.mask()
    draw = ImageDraw.Draw(mask)

    def polygon(points):
        draw.polygon([(canvas.px(cx + x), canvas.px(cy + y)) for x, y in points], fill=255)

    draw.ellipse(canvas.box(cx - 11, cy - 2, cx + 9, cy + 10), fill=255)  # body
    draw.ellipse(canvas.box(cx + 3, cy - 9, cx + 14, cy + 2), fill=255)  # head
    polygon([(12, -7), (20, -4), (12, -1)])  # beak
    polygon([(-8, 3), (-20, -1), (-17, 4), (-21, 9), (-6, 9)])  # forked tail
    polygon([(-6, 2), (-12, -6), (-17, -16), (-8, -12), (0, -5), (5, 0)])  # raised wing
    return mask


def twitter_mark(canvas, cx, cy):
    badge(canvas, cx, cy, TWITTER_BLUE, bird_mask(canvas, cx - 1, cy + 1))


def butterfly_mask(canvas, cx, cy):
    """A butterfly seen from above: two wings a side, each an ellipse turned away from the
    body, and a slim body between them."""
    mask = canvas.mask()
    for side in (-1, 1):
        for dx, dy, rx, ry, angle in ((8, -5, 9, 7, 35), (6, 6, 6, 5, -30)):
            wing = canvas.mask()
            ImageDraw.Draw(wing).ellipse(canvas.box(cx + side * dx - rx, cy + dy - ry,
                                                    cx + side * dx + rx, cy + dy + ry), fill=255)
            centre = (canvas.px(cx + side * dx), canvas.px(cy + dy))
            mask = ImageChops.lighter(mask, wing.rotate(side * angle, center=centre))
    body = canvas.mask()
    ImageDraw.Draw(body).ellipse(canvas.box(cx - 1.6, cy - 8, cx + 1.6, cy + 10), fill=255)
    gap = canvas.mask()
    ImageDraw.Draw(gap).rectangle(canvas.box(cx - 2.6, cy - 14, cx + 2.6, cy + 14), fill=255)
    return ImageChops.lighter(ImageChops.subtract(mask, gap), body)


def bluesky_mark(canvas, cx, cy):
    badge(canvas, cx, cy, BLUESKY_BLUE, butterfly_mask(canvas, cx, cy + 1))


def speech_mask(canvas, cx, cy):
    """A rounded speech bubble with its tail at the bottom left and an "m" cut out of it."""
    bubble = rounded_mask(canvas, (cx - 14, cy - 13, cx + 14, cy + 9), 7)
    tail = canvas.mask()
    ImageDraw.Draw(tail).polygon([(canvas.px(cx - 10), canvas.px(cy + 6)),
                                  (canvas.px(cx - 12), canvas.px(cy + 15)),
                                  (canvas.px(cx - 2), canvas.px(cy + 8))], fill=255)
    letter = text_mask(canvas, (cx, cy - 3), "m", FONT_TEXT, 26)
    return ImageChops.subtract(ImageChops.lighter(bubble, tail), letter)


def mastodon_mark(canvas, cx, cy):
    badge(canvas, cx, cy, MASTODON_VIOLET, speech_mask(canvas, cx, cy))


def author(text):
    size = 26
    width = math.ceil(text_width(text, FONT_LOGO, size)) + 40
    canvas = Canvas(width, 40)
    star = (10, 20)
    sparkle(canvas, star, 9, 0.95)
    mark = text_mask(canvas, (26, 21), text, FONT_LOGO, size, anchor="lm")
    canvas.shadow(mark, offset=(0, 2), blur=2, opacity=0.6, colour=SHADOW)
    canvas.paint(solid(canvas.size, WHITE, 225), mark)
    return canvas.finish()


def shifted(mask, dx):
    """mask moved dx pixels to the right, what leaves it dropped (no wrap-around)."""
    out = Image.new("L", mask.size, 0)
    out.paste(mask, (dx, 0))
    return out


def motion_blur_x(mask, length):
    """The mean of mask over a window of length pixels centred on each pixel: the smear of a
    sideways move during one exposure."""
    smeared = shifted(mask, -(length // 2))
    for k in range(1, length):
        smeared = Image.blend(smeared, shifted(mask, k - length // 2), 1 / (k + 1))
    return smeared


def trail(mask, length, opacity):
    """A streak to the right of every ink pixel, fading out over length pixels: the wake that
    the eye keeps of letters moving left."""
    wake = Image.new("L", mask.size, 0)
    for k in range(2, length, 2):
        weight = opacity * (1 - k / length) ** 2
        wake = ImageChops.lighter(wake, shifted(mask, k).point(lambda v: round(v * weight)))
    return wake


MOTION_PERIOD = 2 * WORD_PANEL[0]  # a reel strip's length: the whole travel of a word's roll
MOTION_MARGIN = 4  # above the x-height band and below the baseline, for round letters
MOTION_EDGE = 4  # rows over which the strip fades in at its top and bottom
# Letters that stay within the x-height band: no ascender, descender or accent, which the strip
# would cut at its top or which would reach across the seam into the other reel.
MOTION_LETTERS = set("acemnorsuvwxz")


def reel_words(language):
    """The words of a language's own lists that the strip can show whole, in a fixed shuffle."""
    lists = ElementTree.parse(ASSETS / "ZZZ" / "data" / "list.xml").getroot().find(language)
    entries = {e.strip() for key in ("word1", "word2") for e in lists.get(key).split(",")}
    words = sorted(e for e in entries if e and set(e) <= MOTION_LETTERS)
    random.Random(language).shuffle(words)
    return words


def word_move(language):
    """A reel strip of the language's own words racing left: letters of the word font's size and
    weight, opaque at their core, smeared along the move and trailing a wake. The strip is
    periodic: its right end runs on into its left end, so copies side by side spin without a
    seam. They stand 55 px below the top of a word's field, about where that word's lower-case
    letters are."""
    font = ImageFont.truetype(FONT_TEXT, 150)
    x_band = -font.getbbox("x", anchor="ls")[1]
    height = x_band + 2 * MOTION_MARGIN
    words, inked = [], 0
    for word in reel_words(language):
        if inked + font.getlength(word) > MOTION_PERIOD * 0.7:
            break
        words.append(word)
        inked += font.getlength(word)
    gap = (MOTION_PERIOD - inked) / len(words)
    # Drawn over three periods and cut from the middle one, so that the smear and the wake run
    # across the strip's ends as they do between its words.
    letters = Image.new("L", (3 * MOTION_PERIOD, height), 0)
    draw = ImageDraw.Draw(letters)
    for copy in range(3):
        x = copy * MOTION_PERIOD + gap / 2
        for word in words:
            draw.text((x, MOTION_MARGIN + x_band), word, font=font, fill=255, anchor="ls")
            x += font.getlength(word) + gap
    smeared = motion_blur_x(letters, 18)
    band = ImageChops.lighter(smeared, trail(smeared, 110, 0.55))
    band = band.crop((MOTION_PERIOD, 0, 2 * MOTION_PERIOD, height))
    return masked(solid(band.size, WHITE), ImageChops.multiply(band, vertical_fade(band.size)))


def vertical_fade(size):
    """An alpha ramp that is 0 at the top and bottom rows and full MOTION_EDGE rows inwards."""
    w, h = size
    column = Image.new("L", (1, h))
    column.putdata([round(255 * min(1, (y + 0.5) / MOTION_EDGE, (h - 0.5 - y) / MOTION_EDGE))
                    for y in range(h)])
    return column.resize(size, Image.NEAREST)


# -- the framework's pictures ------------------------------------------------------------------


def loading_image():
    w, h = SPLASH
    canvas = Canvas(w, h)
    card = rounded_mask(canvas, (2, 2, w - 2, h - 2), 28)
    canvas.paint(vertical_gradient(canvas.size, [(0, NIGHT_BOTTOM), (1, NIGHT_TOP)]), card)
    rim = ImageChops.subtract(card, shrink(card, 3, canvas))
    canvas.paint(gold(canvas.size), rim)
    logo(canvas, (w / 2, 62), 72)
    bx, by = SPLASH_BAR_AT
    bw, bh = SPLASH_BAR
    track = rounded_mask(canvas, (bx, by, bx + bw, by + bh), bh / 2)
    canvas.paint(solid(canvas.size, SHADOW, 210), track)
    inner = ImageChops.subtract(track, ImageChops.offset(track, 0, canvas.px(3)))
    canvas.paint(solid(canvas.size, (0, 0, 0), 160), inner.filter(
        ImageFilter.GaussianBlur(canvas.px(2))))
    return canvas.finish()


def loading_bar():
    w, h = SPLASH_BAR
    canvas = Canvas(w, h)
    bar = rounded_mask(canvas, (0, 0, w, h), h / 2)
    canvas.paint(vertical_gradient(canvas.size, [(0, GOLD_LIGHT), (1, CORAL_DEEP)]), bar)
    gloss(canvas, bar, (0, 0, w, h), 0.4)
    return canvas.finish()


def dialog_panel():
    """The card of a dialog: the splash's night card with its gold rim, a plain body so that its
    middle row can be stretched, and a sheen in the band that carries the title."""
    w, h = DIALOG_PANEL
    canvas = Canvas(w, h)
    card = rounded_mask(canvas, (8, 4, w - 8, h - 12), 30)
    canvas.shadow(card, offset=(0, 5), blur=5, opacity=0.6, colour=SHADOW)
    canvas.paint(solid(canvas.size, NIGHT_BOTTOM), card)
    band = vertical_gradient(canvas.size, [(0, REEL_LIGHT + (255,)), (DIALOG_TITLE_BAND / h,
                             NIGHT_BOTTOM + (0,)), (1, NIGHT_BOTTOM + (0,))])
    canvas.image.alpha_composite(masked(band, card))
    rim = ImageChops.subtract(card, shrink(card, 3, canvas))
    canvas.paint(gold(canvas.size), rim)
    return canvas.finish()


def dialog_button(focused):
    """A dialog's button: a coral pill in a gold ring like the roll button's; the focused one is
    lighter and ringed in white."""
    w, h = DIALOG_BUTTON
    canvas = Canvas(w, h)
    ring_box = (6, 6, w - 6, h - 8)
    if focused:
        halo = rounded_mask(canvas, (1, 1, w - 1, h - 3), (h - 4) / 2)
        canvas.paint(solid(canvas.size, WHITE), halo)
    ring = rounded_mask(canvas, ring_box, (h - 14) / 2)
    canvas.shadow(ring, offset=(0, 3), blur=3, opacity=0.5, colour=SHADOW)
    canvas.paint(gold(canvas.size), ring)
    face_box = (ring_box[0] + 4, ring_box[1] + 4, ring_box[2] - 4, ring_box[3] - 4)
    face = rounded_mask(canvas, face_box, (face_box[3] - face_box[1]) / 2)
    canvas.paint(coral(canvas.size, darker=not focused), face)
    gloss(canvas, face, face_box, 0.45 if focused else 0.3)
    return canvas.finish()


def image_not_found():
    size = 128
    canvas = Canvas(size, size)
    square = rounded_mask(canvas, (4, 4, size - 4, size - 4), 18)
    stripes = canvas.mask()
    draw = ImageDraw.Draw(stripes)
    for i in range(-size, size * 2, 24):
        draw.line([(canvas.px(i), 0), (canvas.px(i + size), canvas.px(size))], fill=255,
                  width=canvas.px(10))
    canvas.paint(solid(canvas.size, (70, 64, 84)), square)
    canvas.paint(solid(canvas.size, (236, 64, 140), 200), ImageChops.multiply(square, stripes))
    mark = text_mask(canvas, (size / 2, size / 2 + 4), "?", FONT_TEXT, 84)
    canvas.shadow(mark, offset=(0, 3), blur=3, opacity=0.6, colour=SHADOW)
    canvas.paint(solid(canvas.size, WHITE), mark)
    return canvas.finish()


PICTURES = {
    "global/image/image_not_found.png": image_not_found,
    "global/image/loading_image.png": loading_image,
    "global/image/loading_bar.png": loading_bar,
    "ZZZ/image/background.png": background,
    "ZZZ/image/title.png": title,
    "ZZZ/image/backWord.png": back_word,
    "ZZZ/image/backMedia.png": back_media,
    "ZZZ/image/buttonDirection.png": button_direction,
    "ZZZ/image/buttonDirection_over.png": lambda: button_direction(OVER),
    "ZZZ/image/buttonDirection_down.png": lambda: button_direction(DOWN),
    "ZZZ/image/bubble.png": bubble,
    "ZZZ/image/dialogPanel.png": dialog_panel,
    "ZZZ/image/dialogButton.png": lambda: dialog_button(focused=False),
    "ZZZ/image/dialogButtonFocus.png": lambda: dialog_button(focused=True),
    "ZZZ/image/buttonRoll_up.png": lambda: button_roll(pressed=False),
    "ZZZ/image/buttonRoll_down.png": lambda: button_roll(pressed=True),
    "ZZZ/image/buttonRoll_over.png": lambda: button_roll(pressed=False, lit=True),
    "ZZZ/image/buttonCard_up.png": lambda: button_card(pressed=False),
    "ZZZ/image/buttonCard_down.png": lambda: button_card(pressed=True),
    "ZZZ/image/buttonCard_over.png": lambda: button_card(pressed=False, lit=True),
    "ZZZ/image/buttonFacebook.png": lambda: share_tab(FACEBOOK_BLUE, facebook_mark),
    "ZZZ/image/buttonTwitter.png": lambda: share_tab(TWITTER_BLUE, twitter_mark),
    "ZZZ/image/buttonBluesky.png": lambda: share_tab(BLUESKY_BLUE, bluesky_mark, flush=False),
    "ZZZ/image/buttonMastodon.png": lambda: share_tab(MASTODON_VIOLET, mastodon_mark,
                                                      flush=False),
    **{f"ZZZ/image/button{name}_{look}.png": (lambda c=colour, m=mark, f=flush, l=look:
                                              share_tab(c, m, flush=f, look=l))
       for name, colour, mark, flush in (("Facebook", FACEBOOK_BLUE, facebook_mark, True),
                                         ("Twitter", TWITTER_BLUE, twitter_mark, True),
                                         ("Bluesky", BLUESKY_BLUE, bluesky_mark, False),
                                         ("Mastodon", MASTODON_VIOLET, mastodon_mark, False))
       for look in (OVER, DOWN)},
    "ZZZ/image/padlockOpen.png": lambda: padlock(closed=False),
    "ZZZ/image/padlockClosed.png": lambda: padlock(closed=True),
    "ZZZ/image/favouriteOff.png": lambda: favourite(filled=False),
    "ZZZ/image/favouriteOn.png": lambda: favourite(filled=True),
    "ZZZ/image/buttonHistory.png": history_button,
    "ZZZ/image/historyPanel.png": history_panel,
    "ZZZ/image/author_en.png": lambda: author("by the Zibbo team"),
    "ZZZ/image/author_fr.png": lambda: author("par l'équipe Zibbo"),
    "ZZZ/image/wordMove_en.png": lambda: word_move("en"),
    "ZZZ/image/wordMove_fr.png": lambda: word_move("fr"),
}


# The pictures the splash shows are decoded before anything else of the start can go on. Their
# rows are stored as they are, without the per-row prediction of PNG: such a file is a few
# percent larger and decodes about twice as fast.
SPLASH_PICTURES = {
    "global/image/image_not_found.png",
    "global/image/loading_image.png",
    "global/image/loading_bar.png",
}
# The background, the largest picture of a start, is predicted only from the pixel to the left or
# the one above, each row as it compresses best: the Average and Paeth predictions an encoder
# otherwise picks cost a decoder several times more work per byte. Its rows are compressed in
# four bands that the program decodes side by side on four threads (png_rows.py).
CHEAPLY_PREDICTED_PICTURES = {"ZZZ/image/background.png"}
BACKGROUND_BANDS = 4


def save_predicted(picture, target, kinds, bands=1):
    rgba = picture.convert("RGBA")
    write_png(target, rgba.size, RGBA, rgba.tobytes(), kinds, bands)


def main(names):
    for path, draw in PICTURES.items():
        if names and not any(name in path for name in names):
            continue
        target = ASSETS / path
        target.parent.mkdir(parents=True, exist_ok=True)
        picture = draw()
        if path in SPLASH_PICTURES:
            save_predicted(picture, target, (NONE,))
        elif path in CHEAPLY_PREDICTED_PICTURES:
            save_predicted(picture, target, (NONE, SUB, UP), BACKGROUND_BANDS)
        else:
            picture.save(target, optimize=True)
        print(f"{path}: {picture.width}x{picture.height}")


if __name__ == "__main__":
    import sys

    main(sys.argv[1:])
