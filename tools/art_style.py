"""The visual identity shared by the picture and font generators: paths, fonts, palette."""

from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
ASSETS = REPO / "assets"
PREVIEW = REPO / "build" / "art"

# Free fonts from Debian packages (see tools/README.md).
FONT_TEXT = "/usr/share/fonts/truetype/lato/Lato-Black.ttf"
FONT_DIALOG = "/usr/share/fonts/truetype/lato/Lato-Bold.ttf"
FONT_LOGO = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"

# Palette (RGB): a night-violet stage, a gold reel frame, coral accents.
NIGHT_TOP = (24, 12, 58)
NIGHT_BOTTOM = (58, 22, 96)
NIGHT_GLOW = (112, 56, 182)
REEL_DEEP = (36, 20, 86)
REEL_LIGHT = (86, 58, 168)
GOLD_LIGHT = (255, 222, 120)
GOLD_DEEP = (232, 148, 36)
CORAL_LIGHT = (255, 128, 96)
CORAL_DEEP = (226, 62, 92)
# The media panel's coral, deep enough that white capitals on it reach 3:1.
MEDIA_LIGHT = (218, 78, 70)
MEDIA_DEEP = (196, 44, 82)
SHADOW = (10, 4, 30)
WHITE = (255, 255, 255)
FACEBOOK_BLUE = (24, 119, 242)
TWITTER_BLUE = (29, 161, 242)
BLUESKY_BLUE = (16, 131, 254)
MASTODON_VIOLET = (99, 100, 255)
