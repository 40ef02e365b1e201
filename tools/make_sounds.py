#!/usr/bin/python3
"""Synthesises the four sounds of the combination screen and encodes them as mp3.

Raw clicks and click trains are computed here; sox filters, fades and levels them, and lame
encodes them. Each sound is levelled to one loudness as the screen plays it, that is with the
volume the data set gives it, never above a -1.5 dBFS peak (so the decoded mp3 stays below
-1 dBFS). The rolls end on a knock at the frame their slide-in ends.
"""

import array
import math
import random
import subprocess
import tempfile
import wave
from pathlib import Path

from art_style import ASSETS
from measure_sounds import FRAME_RATE, LAST_FRAME, db, loudness, volumes

RATE = 44100
PEAK_DB = -1.5
# Loudness of every sound as played (the loudest 100 ms, K-weighted): what the rolls reach at
# their volume with their peak at PEAK_DB.
PLAYED_LOUDNESS = -24.5


def silence(seconds):
    return [0.0] * round(seconds * RATE)


def add(target, sound, at):
    """Mixes sound into target starting at time at (seconds), growing target as needed."""
    start = round(at * RATE)
    if len(target) < start + len(sound):
        target.extend([0.0] * (start + len(sound) - len(target)))
    for i, value in enumerate(sound):
        target[start + i] += value


def tick(pitch, decay, length=0.04, noise=0.3, seed=0):
    """A struck, quickly damped resonance with a short noise transient: one click of a reel."""
    generator = random.Random(seed)
    out = []
    for i in range(round(length * RATE)):
        t = i / RATE
        envelope = math.exp(-t / decay)
        tone = math.sin(2 * math.pi * pitch * t) + 0.5 * math.sin(2 * math.pi * pitch * 1.53 * t)
        burst = generator.uniform(-1, 1) * math.exp(-t / 0.0015) * noise
        out.append(envelope * tone * 0.6 + burst)
    return out


def tock(start_pitch, end_pitch, decay, length):
    """A soft knock whose pitch falls, like a wooden button."""
    out, phase = [], 0.0
    for i in range(round(length * RATE)):
        t = i / RATE
        pitch = end_pitch + (start_pitch - end_pitch) * math.exp(-t / 0.02)
        phase += 2 * math.pi * pitch / RATE
        out.append(math.exp(-t / decay) * math.sin(phase))
    return out


def whoosh(length, seed):
    """Air moving past: noise swelling and fading, smoothed into a soft band."""
    generator = random.Random(seed)
    out, smooth = [], 0.0
    count = round(length * RATE)
    for i in range(count):
        smooth += 0.08 * (generator.uniform(-1, 1) - smooth)
        out.append(smooth * math.sin(math.pi * i / count) ** 2)
    return out


def click_train(gaps, pitch, decay, seed, length):
    """Reel clicks separated by gaps of the given proportions, stretched so that the train ends
    (one gap after its last click) at length seconds; each click a little different."""
    generator = random.Random(seed)
    out, at = [], 0.0
    gaps = [gap * length / sum(gaps) for gap in gaps]
    for n, gap in enumerate(gaps):
        level = generator.uniform(0.75, 1.0)
        sound = tick(pitch * generator.uniform(0.94, 1.06), decay, seed=seed * 1000 + n)
        add(out, [v * level for v in sound], at)
        at += gap
    return out, at


def ramp(start, end, count, shape=1.0):
    return [start + (end - start) * (i / max(1, count - 1)) ** shape for i in range(count)]


def click():
    out = tick(2300, 0.009, length=0.07, noise=0.5, seed=1)
    return out, ["highpass", "500", "lowpass", "9000"]


def click_media():
    out = tock(1100, 620, 0.025, 0.12)
    add(out, [0.25 * v for v in whoosh(0.22, seed=2)], 0.02)
    return out, ["highpass", "150", "lowpass", "7000"]


def knock_time(name):
    """Seconds from the start of a roll to the last frame of its slide-in."""
    return LAST_FRAME[name] / FRAME_RATE


def roll():
    """A reel spun up, running, then slowing to a stop: the word slot's seven moves."""
    gaps = ramp(0.075, 0.03, 6, 0.7) + [0.03] * 14 + ramp(0.035, 0.095, 6, 1.6)
    out, end = click_train(gaps, 1800, 0.006, seed=3, length=knock_time("roll"))
    add(out, [0.8 * v for v in tock(420, 260, 0.03, 0.09)], end)
    return out, ["highpass", "150", "lowpass", "6500", "reverb", "15", "50", "30"]


def roll_media():
    """A shorter, lower reel that slows down and lands: the media slot's drop."""
    gaps = ramp(0.035, 0.085, 8, 1.4)
    out, end = click_train(gaps, 1200, 0.008, seed=4, length=knock_time("rollMedia"))
    add(out, [0.9 * v for v in tock(360, 200, 0.04, 0.12)], end)
    return out, ["highpass", "120", "lowpass", "5500", "reverb", "15", "50", "30"]


SOUNDS = {"click": click, "clickMedia": click_media, "roll": roll, "rollMedia": roll_media}


def write_wav(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    # Written at -6 dBFS, so that the filters and the reverb have headroom before the gain.
    data = array.array("h", (round(16000 * v / peak) for v in samples))
    with wave.open(str(path), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(data.tobytes())


def read_wav(path):
    with wave.open(str(path), "rb") as file:
        return [v / 32768 for v in array.array("h", file.readframes(file.getnframes()))]


def levelling_gain(samples, volume):
    """The gain (dB) that brings the sound to PLAYED_LOUDNESS at volume, its peak kept at or
    below PEAK_DB."""
    target = PLAYED_LOUDNESS - db(volume / 100)
    return min(target - loudness(samples), PEAK_DB - db(max(abs(v) for v in samples)))


def decoded_peak_db(mp3, scratch):
    decoded = scratch / "decoded.wav"
    subprocess.run(["lame", "--quiet", "--decode", str(mp3), str(decoded)], check=True)
    return db(max(abs(v) for v in read_wav(decoded)))


def make_sound(name, synthesise, volume, folder, scratch):
    samples, effects = synthesise()
    raw, shaped = scratch / f"{name}_raw.wav", scratch / f"{name}_shaped.wav"
    levelled = scratch / f"{name}.wav"
    samples = samples + silence(0.12)  # room for the reverb's tail before the fade ends
    write_wav(raw, samples)
    # The fade's end is given in full: after a reverb sox no longer knows the length.
    seconds = (len(samples) - 1) / RATE
    subprocess.run(["sox", "-R", str(raw), str(shaped), *effects, "fade", "h", "0.002",
                    f"{seconds:.4f}", "0.04", "gain", "-n", str(PEAK_DB)], check=True)
    gain = levelling_gain(read_wav(shaped), volume)
    subprocess.run(["sox", "-R", str(shaped), str(levelled), "gain", f"{gain:.2f}"], check=True)
    target = folder / f"{name}.mp3"
    subprocess.run(["lame", "--quiet", "-m", "m", "-V", "2", str(levelled), str(target)],
                   check=True)
    peak = decoded_peak_db(target, scratch)
    print(f"{name}.mp3: {seconds:.2f} s, levelled by {gain:+.1f} dB, decoded peak {peak:.1f} dBFS")
    if peak > -1.0:
        raise SystemExit(f"{name}.mp3 peaks above -1 dBFS")


def main():
    folder = ASSETS / "ZZZ" / "audio" / "sound"
    folder.mkdir(parents=True, exist_ok=True)
    played = {name: volume for name, (_, volume) in volumes().items()}
    with tempfile.TemporaryDirectory() as scratch:
        for name, synthesise in SOUNDS.items():
            make_sound(name, synthesise, played[name], folder, Path(scratch))


if __name__ == "__main__":
    main()
