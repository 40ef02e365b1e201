#!/usr/bin/python3
"""Measures the sounds of the combination screen as a player decodes them.

Each mp3 is decoded with libmpg123, the decoder the application uses, twice: as the
application hears it (the encoder's delay and padding removed as the file's header tells) and
as a decoder that ignores that header would. For each sound it prints

- the length and the peak, in dBFS;
- the onset, the time of the first sample above -40 dBFS, in both decodings: their difference
  is the silence a player that ignores the header adds before the sound;
- the last knock, the onset of the sound's final attack, against the frame the screen's
  animation ends on;
- the loudness: the loudest 100 ms of the K-weighted signal, in dB, in the file and at the
  volume the data set plays it at (data/audio.xml).

The header is lame's gapless record (encoder delay and padding); mp3 cannot start without
that delay otherwise, so the files carry it and the sound starts at the first decoded sample.
With --check it fails when a knock misses its frame by more than a frame, when a file starts
later than 5 ms as the application decodes it, or when the rolls at their volume lie more
than 3 dB from the clicks.
"""

import array
import ctypes
import ctypes.util
import math
import sys
import xml.etree.ElementTree as ElementTree

from art_style import ASSETS

RATE = 44100
FRAME_RATE = 60
ONSET_DB = -40.0
# Frames from the one a roll starts on, when its sound plays, to the one that shows the last
# step of its slide-in: in the program a tap on a word's area is followed by 55 frames of
# movement, one on the media's area by 20.
LAST_FRAME = {"roll": 55, "rollMedia": 20}
LOUDNESS_WINDOW = 0.1
# libmpg123's constants.
MPG123_REMOVE_FLAGS, MPG123_GAPLESS = 13, 0x40
MPG123_MONO, MPG123_ENC_SIGNED_16 = 1, 0xD0
MPG123_OK, MPG123_DONE, MPG123_NEW_FORMAT = 0, -12, -11
MPG123 = None  # the library, loaded at the first decode


def _mpg123():
    library = ctypes.CDLL(ctypes.util.find_library("mpg123") or "libmpg123.so.0")
    library.mpg123_new.restype = ctypes.c_void_p
    library.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
    library.mpg123_param.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_long,
                                     ctypes.c_double]
    library.mpg123_format_none.argtypes = [ctypes.c_void_p]
    library.mpg123_format.argtypes = [ctypes.c_void_p, ctypes.c_long, ctypes.c_int, ctypes.c_int]
    library.mpg123_open.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    library.mpg123_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t,
                                    ctypes.POINTER(ctypes.c_size_t)]
    library.mpg123_close.argtypes = [ctypes.c_void_p]
    library.mpg123_delete.argtypes = [ctypes.c_void_p]
    library.mpg123_init()
    return library


def decode(path, gapless=True):
    """The file's samples as floats in [-1, 1] (mono, 44.1 kHz)."""
    global MPG123
    MPG123 = MPG123 or _mpg123()
    error = ctypes.c_int()
    handle = MPG123.mpg123_new(None, ctypes.byref(error))
    if not gapless:
        MPG123.mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0)
    MPG123.mpg123_format_none(handle)
    MPG123.mpg123_format(handle, RATE, MPG123_MONO, MPG123_ENC_SIGNED_16)
    if MPG123.mpg123_open(handle, str(path).encode()) != MPG123_OK:
        raise SystemExit(f"cannot open {path}")
    samples = array.array("h")
    chunk = ctypes.create_string_buffer(16384)
    done = ctypes.c_size_t()
    while True:
        status = MPG123.mpg123_read(handle, chunk, len(chunk), ctypes.byref(done))
        samples.frombytes(chunk.raw[:done.value])
        if status == MPG123_DONE:
            break
        if status not in (MPG123_OK, MPG123_NEW_FORMAT):
            raise SystemExit(f"cannot decode {path} ({status})")
    MPG123.mpg123_close(handle)
    MPG123.mpg123_delete(handle)
    return [v / 32768 for v in samples]


def db(value):
    return 20 * math.log10(max(value, 1e-9))


def onset(samples):
    threshold = 10 ** (ONSET_DB / 20)
    return next((i for i, v in enumerate(samples) if abs(v) > threshold), len(samples)) / RATE


def envelope(samples, hop=0.001, width=0.005):
    """RMS over the width seconds before each hop."""
    step, size = round(hop * RATE), round(width * RATE)
    return [math.sqrt(sum(v * v for v in samples[max(0, i - size):i]) / size)
            for i in range(step, len(samples), step)]


def last_attack(samples, hop=0.001):
    """Time of the sound's final knock: the last rise that climbs 9 dB above the lowest level
    of the 30 ms before it to within 12 dB of the loudest, taken from where it starts rising."""
    levels = [db(v) for v in envelope(samples, hop)]
    loudest = max(levels)
    back = round(0.03 / hop)
    attacks = [i for i in range(back, len(levels)) if levels[i] > loudest - 12
               and levels[i] - min(levels[i - back:i]) > 9]
    if not attacks:
        return None
    i = attacks[-1]
    floor = min(levels[i - back:i])
    while i > 0 and levels[i - 1] > floor + 3:
        i -= 1
    return (i + 1) * hop


def biquad(samples, b, a):
    out, x1, x2, y1, y2 = [], 0.0, 0.0, 0.0, 0.0
    for x in samples:
        y = b[0] * x + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
        out.append(y)
        x1, x2, y1, y2 = x, x1, y, y1
    return out


def k_weighted(samples):
    """The two-stage weighting of loudness meters (a high shelf, then a high pass), for 44.1 kHz."""
    shelf = ((1.53084123, -2.65097999, 1.16916686), (1.0, -1.66375011, 0.71265753))
    high_pass = ((1.0, -2.0, 1.0), (1.0, -1.98916967, 0.98919159))
    return biquad(biquad(samples, *shelf), *high_pass)


def loudness(samples):
    """The loudest LOUDNESS_WINDOW of the K-weighted signal, as mean square in dB."""
    weighted = k_weighted(samples)
    size, step = round(LOUDNESS_WINDOW * RATE), round(0.01 * RATE)
    squares = [v * v for v in weighted]
    running = [0.0]
    for value in squares:
        running.append(running[-1] + value)
    best = max(running[i + size] - running[i] for i in range(0, max(1, len(squares) - size), step))
    return -0.691 + 10 * math.log10(max(best / size, 1e-12))


def volumes():
    root = ElementTree.parse(ASSETS / "ZZZ" / "data" / "audio.xml").getroot()
    group = root.find("sound")
    folder = ASSETS / "ZZZ" / group.attrib["folder"]
    return {sound.tag: (folder / sound.attrib["path"], float(sound.attrib.get("volume", 100)))
            for sound in group}


def measure():
    """One row of figures per sound of the group "sound"."""
    rows = {}
    for name, (path, volume) in volumes().items():
        heard, raw = decode(path), decode(path, gapless=False)
        level = loudness(heard)
        rows[name] = {
            "length": len(heard) / RATE,
            "peak": db(max(abs(v) for v in heard)),
            "onset": onset(heard),
            "onset_raw": onset(raw),
            "knock": last_attack(heard) if name in LAST_FRAME else None,
            "loudness": level,
            "volume": volume,
            "played": level + db(volume / 100),
        }
    return rows


def report(rows):
    problems = []
    for name, row in rows.items():
        line = (f"{name:10} {row['length']:.3f} s, peak {row['peak']:5.1f} dBFS, onset "
                f"{1000 * row['onset']:4.1f} ms (header ignored: {1000 * row['onset_raw']:4.1f} "
                f"ms), loudness {row['loudness']:5.1f} dB, at volume {row['volume']:.0f}: "
                f"{row['played']:5.1f} dB")
        if row["onset"] > 0.005:
            problems.append(f"{name} starts late")
        if name in LAST_FRAME:
            target = LAST_FRAME[name] / FRAME_RATE
            knock = row["knock"]
            line += f"\n{'':10} last knock at {knock:.3f} s, the slide-in ends at {target:.3f} s"
            if knock is None or abs(knock - target) > 1 / FRAME_RATE:
                problems.append(f"{name}'s knock misses frame {LAST_FRAME[name]}")
        print(line)
    clicks = max(rows["click"]["played"], rows["clickMedia"]["played"])
    for name in ("roll", "rollMedia"):
        gap = rows[name]["played"] - clicks
        print(f"{name} at its volume against the louder click: {gap:+.1f} dB")
        if abs(gap) > 3:
            problems.append(f"{name} is {gap:+.1f} dB from the clicks")
    return problems


def main(arguments):
    problems = report(measure())
    if "--check" in arguments and problems:
        raise SystemExit("; ".join(problems))


if __name__ == "__main__":
    main(sys.argv[1:])
