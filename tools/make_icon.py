"""Makes the application's icon from the data set's own pictures: the roll button on a rounded
square cut from the screen's background. Run after make_pictures.py, which draws both."""

from pathlib import Path

from PIL import Image, ImageDraw

ASSETS = Path(__file__).resolve().parent.parent / "assets"
SIZE = 256
CORNER = 48
SUPERSAMPLE = 4


def rounded_square_mask():
    big = SIZE * SUPERSAMPLE
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, big - 1, big - 1), CORNER * SUPERSAMPLE,
                                           fill=255)
    return mask.resize((SIZE, SIZE), Image.LANCZOS)


def icon():
    background = Image.open(ASSETS / "ZZZ/image/background.png").convert("RGBA")
    # A square from the middle of the background, where its glow is brightest.
    side = min(background.size)
    left = (background.width - side) // 2
    top = (background.height - side) // 2
    square = background.crop((left, top, left + side, top + side)).resize((SIZE, SIZE),
                                                                         Image.LANCZOS)
    button = Image.open(ASSETS / "ZZZ/image/buttonRoll_up.png").convert("RGBA")
    width = round(SIZE * 0.86)
    button = button.resize((width, round(button.height * width / button.width)), Image.LANCZOS)
    square.alpha_composite(button, ((SIZE - button.width) // 2, (SIZE - button.height) // 2 + 6))
    picture = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    picture.paste(square, (0, 0), rounded_square_mask())
    return picture


def main():
    target = ASSETS / "zibbo.png"
    picture = icon()
    picture.save(target, optimize=True)
    print(f"zibbo.png: {picture.width}x{picture.height}")


if __name__ == "__main__":
    main()
