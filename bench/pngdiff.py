#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Counts the pixels that differ between same-named screenshots in two folders.

    bench/pngdiff.py BEFORE_DIR AFTER_DIR

Reads the 8-bit RGB/RGBA PNGs the program writes (no image library needed). Exits 1 when
any picture differs or is missing.
"""
import os
import struct
import sys
import zlib


def pixels(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(path + ': not a PNG')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(path + ': only 8-bit RGB or RGBA without interlacing')
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                row[i] = (row[i] + guess) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, channels, b''.join(rows)


def main(before, after):
    differing = 0
    for name in sorted(n for n in os.listdir(before) if n.endswith('.png')):
        other = os.path.join(after, name)
        if not os.path.exists(other):
            print(f'{name}: missing in {after}')
            differing += 1
            continue
        if open(os.path.join(before, name), 'rb').read() == open(other, 'rb').read():
            print(f'{name}: identical')
            continue
        w, h, c, a = pixels(os.path.join(before, name))
        w2, h2, c2, b = pixels(other)
        if (w, h, c) != (w2, h2, c2):
            print(f'{name}: sizes differ')
            differing += 1
            continue
        count = sum(1 for i in range(0, len(a), c) if a[i:i + c] != b[i:i + c])
        print(f'{name}: {count} of {w * h} pixels differ')
        differing += count > 0
    return 1 if differing else 0


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
