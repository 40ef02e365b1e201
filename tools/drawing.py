"""Drawing primitives for the picture generator: supersampled canvases, masks, fills, shadows.

Every picture is drawn at SUPERSAMPLE times its size and reduced at the end, which gives
smooth anti-aliased edges. Coordinates given to these helpers are in final pixels.
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SUPERSAMPLE = 4


class Canvas:
    """An RGBA picture under construction, drawn at SUPERSAMPLE resolution."""

    def __init__(self, width, height, scale=SUPERSAMPLE):
        self.width, self.height, self.scale = width, height, scale
        self.image = Image.new("RGBA", (width * scale, height * scale), (0, 0, 0, 0))

    @property
    def size(self):
        return self.image.size

    def px(self, value):
        return round(value * self.scale)

    def box(self, x0, y0, x1, y1):
        return [self.px(x0), self.px(y0), self.px(x1), self.px(y1)]

    def mask(self):
        return Image.new("L", self.size, 0)

    def paint(self, fill, mask):
        """Composites fill (an RGBA picture of the canvas size) through mask."""
        self.image.alpha_composite(masked(fill, mask))

    def shadow(self, mask, offset=(0, 4), blur=6, opacity=0.45, colour=(0, 0, 0)):
        moved = ImageChops.offset(mask, self.px(offset[0]), self.px(offset[1]))
        soft = moved.filter(ImageFilter.GaussianBlur(self.px(blur)))
        self.paint(solid(self.size, colour, round(255 * opacity)), soft)

    def finish(self):
        if self.scale == 1:
            return self.image
        return self.image.resize((self.width, self.height), Image.LANCZOS)


def solid(size, rgb, alpha=255):
    return Image.new("RGBA", size, tuple(rgb) + (alpha,))


def masked(fill, mask):
    """fill with its alpha multiplied by mask."""
    out = fill.copy()
    out.putalpha(ImageChops.multiply(fill.getchannel("A"), mask))
    return out


def vertical_gradient(size, stops):
    """A top-to-bottom gradient through stops [(position 0..1, (r, g, b[, a])), ...]."""
    width, height = size
    column = Image.new("RGBA", (1, height))
    pixels = column.load()
    for y in range(height):
        t = y / max(1, height - 1)
        pixels[0, y] = _colour_at(stops, t)
    return column.resize(size, Image.NEAREST)


def glow_sprite(radius, opacity):
    """A round alpha mask 2 * radius wide: opacity at its centre, fading to 0 at its rim."""
    falloff = Image.radial_gradient("L").resize((2 * radius, 2 * radius), Image.BICUBIC)
    return ImageChops.invert(falloff).point(lambda v: round(opacity * 255 * (v / 255) ** 2))


def radial_glow(size, centre, radius, rgb, opacity):
    """A soft round glow of rgb, strongest at centre, fading out at radius."""
    layer = Image.new("L", size, 0)
    layer.paste(glow_sprite(radius, opacity), (centre[0] - radius, centre[1] - radius))
    return masked(solid(size, rgb), layer)


def _colour_at(stops, t):
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            f = 0 if p1 == p0 else (t - p0) / (p1 - p0)
            c0, c1 = _rgba(c0), _rgba(c1)
            return tuple(round(a + (b - a) * f) for a, b in zip(c0, c1))
    return _rgba(stops[-1][1])


def _rgba(colour):
    return tuple(colour) + (255,) * (4 - len(colour))


def rounded_mask(canvas, box, radius):
    mask = canvas.mask()
    ImageDraw.Draw(mask).rounded_rectangle(canvas.box(*box), radius=canvas.px(radius), fill=255)
    return mask


def ellipse_mask(canvas, box):
    mask = canvas.mask()
    ImageDraw.Draw(mask).ellipse(canvas.box(*box), fill=255)
    return mask


def text_mask(canvas, position, text, font_path, size, anchor="mm", stroke=0):
    """Mask of text at position (final pixels) drawn with the font at size (final pixels)."""
    mask = canvas.mask()
    font = ImageFont.truetype(font_path, canvas.px(size))
    ImageDraw.Draw(mask).text(
        (canvas.px(position[0]), canvas.px(position[1])),
        text,
        font=font,
        fill=255,
        anchor=anchor,
        stroke_width=canvas.px(stroke),
        stroke_fill=255,
    )
    return mask


def text_width(text, font_path, size):
    return ImageFont.truetype(font_path, size).getlength(text)


def shrink(mask, amount, canvas):
    """The mask eroded by amount final pixels (a soft inset of a shape).

    Outside the picture counts as empty, so a shape that touches the border is eroded from
    that side too and keeps its rim there."""
    reach = canvas.px(amount)
    if reach < 1:
        return mask
    framed = Image.new("L", (mask.width + 2 * reach, mask.height + 2 * reach), 0)
    framed.paste(mask, (reach, reach))
    eroded = framed.filter(ImageFilter.MinFilter(2 * reach + 1))
    return eroded.crop((reach, reach, reach + mask.width, reach + mask.height))


def arc_arrow_mask(canvas, centre, radius, start, end, thickness, head):
    """A circular arc from start to end degrees (clockwise) ending in an arrow head."""
    mask = canvas.mask()
    draw = ImageDraw.Draw(mask)
    cx, cy = centre
    box = canvas.box(cx - radius, cy - radius, cx + radius, cy + radius)
    draw.arc(box, start, end, fill=255, width=canvas.px(thickness))
    mid = radius - thickness / 2
    angle = math.radians(end)
    tip_x, tip_y = cx + mid * math.cos(angle), cy + mid * math.sin(angle)
    tangent = angle + math.pi / 2
    normal = angle
    back = (tip_x - head * 0.2 * math.cos(tangent), tip_y - head * 0.2 * math.sin(tangent))
    points = [
        (tip_x + head * math.cos(tangent), tip_y + head * math.sin(tangent)),
        (back[0] + head * math.cos(normal), back[1] + head * math.sin(normal)),
        (back[0] - head * math.cos(normal), back[1] - head * math.sin(normal)),
    ]
    draw.polygon([(canvas.px(x), canvas.px(y)) for x, y in points], fill=255)
    return mask


def chevron_mask(canvas, centre, width, height, thickness, pointing_up):
    mask = canvas.mask()
    cx, cy = centre
    tip = cy - height / 2 if pointing_up else cy + height / 2
    foot = cy + height / 2 if pointing_up else cy - height / 2
    points = [(cx - width / 2, foot), (cx, tip), (cx + width / 2, foot)]
    ImageDraw.Draw(mask).line(
        [(canvas.px(x), canvas.px(y)) for x, y in points],
        fill=255,
        width=canvas.px(thickness),
        joint="curve",
    )
    for x, y in (points[0], points[2]):
        r = thickness / 2
        ImageDraw.Draw(mask).ellipse(canvas.box(x - r, y - r, x + r, y + r), fill=255)
    return mask


def dither(image, sigma=1.5):
    """Adds faint noise so that long, gentle gradients show no bands."""
    noise = Image.effect_noise(image.size, sigma)
    channels = [ImageChops.add(c, noise, 1.0, -128) for c in image.convert("RGB").split()]
    out = Image.merge("RGB", channels).convert("RGBA")
    out.putalpha(image.getchannel("A"))
    return out
