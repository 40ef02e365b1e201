"""Writes the data set's PNG files row by row, for the program's start to decode them fast.

Each row is predicted as it compresses best among the predictions given: from nothing, from the
byte a pixel to the left, or from the row above. A picture's rows may be compressed in bands
that each decode on their own, so that the program decodes one picture on several threads at
once: the compressor starts afresh where a band begins, whose first row is predicted as a
picture's first row is, and the private chunk "baND" says where each band after the first
begins (its first row, then its offset in the compressed data, two 32-bit big-endian numbers).
Any PNG reader reads such a file as one."""

import struct
import zlib

NONE, SUB, UP = 0, 1, 2
RGBA, PALETTE = 6, 3  # the colour types of the files written


def predicted(kind, row, above, bpp):
    if kind == SUB:
        return bytes((row[i] - (row[i - bpp] if i >= bpp else 0)) & 0xFF for i in range(len(row)))
    if kind == UP:
        return bytes((row[i] - above[i]) & 0xFF for i in range(len(row)))
    return row


def weight(data):
    # The usual guess of what compresses best: the smallest sum of the bytes read as signed.
    return sum(value if value < 128 else 256 - value for value in data)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_png(target, size, colour_type, pixels, kinds, bands=1, chunks=b""):
    """Writes `pixels` (the rows one after the other, one byte a pixel for a palette, four for
    RGBA) with `chunks` (whole chunks: a palette and its transparency) before the data."""
    width, height = size
    bpp = 4 if colour_type == RGBA else 1
    stride = width * bpp
    starts = {height * band // bands for band in range(1, bands)}
    compressor = zlib.compressobj(9)
    data = bytearray()
    band_starts = []
    above = bytes(stride)
    for y in range(height):
        if y in starts:
            data += compressor.flush(zlib.Z_FULL_FLUSH)
            band_starts.append((y, len(data)))
            above = bytes(stride)
        row = pixels[y * stride:(y + 1) * stride]
        kind = min((weight(predicted(kind, row, above, bpp)), kind) for kind in kinds)[1]
        data += compressor.compress(bytes([kind]) + predicted(kind, row, above, bpp))
        above = row
    data += compressor.flush()
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    band_chunk = b"".join(struct.pack(">II", y, offset) for y, offset in band_starts)
    target.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunks +
                       (chunk(b"baND", band_chunk) if band_starts else b"") +
                       chunk(b"IDAT", bytes(data)) + chunk(b"IEND", b""))
