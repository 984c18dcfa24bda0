"""What a chat program sees of a pasted picture, and where the report lies on
it. Prints a PNG's width, height and resolution in dots per inch (0 when it
states none). With --layout DPI LINES it also checks the placing of a report
of LINES lines on a picture made at DPI, as the one rule of the window and the
page gives it: the text a sixth of an inch from the left edge, each line's
text a multiple of the paper's pitch (350 twips) below the first, and whatever
lies below the report (a code, its line) ending a margin above the bottom;
the window's face and the page's differ, so the ink may start a few pixels
after its line's place.

    png_size.py PICTURE.png [--layout DPI LINES]
"""
import struct
import sys
import zlib


def pixels(data):
    """The PNG's rows as lists of grey levels (8-bit grey, RGB or RGBA)."""
    width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", data[16:29])
    channels = {0: 1, 2: 3, 6: 4}.get(kind)
    if depth != 8 or not channels or interlace:
        sys.exit(f"a PNG of depth {depth}, colour type {kind}, interlace {interlace}: not read here")
    packed, at = b"", 8
    while at < len(data):
        length, name = struct.unpack(">I4s", data[at:at + 8])
        packed += data[at + 8:at + 8 + length] if name == b"IDAT" else b""
        at += 12 + length
    raw, stride, rows, previous = zlib.decompress(packed), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind_of_filter, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b, c = previous[x], previous[x - channels] if x >= channels else 0
            p = a + b - c
            nearest = a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c
            line[x] = (line[x] + (0, a, b, (a + b) // 2, nearest)[kind_of_filter]) & 255
        rows.append([sum(line[x:x + min(channels, 3)]) // min(channels, 3) for x in range(0, stride, channels)])
        previous = line
    return rows


def check_layout(rows, dpi, lines):
    margin, pitch = dpi / 6, 350 * dpi / 1440
    ink = [y for y, row in enumerate(rows) if min(row) < 128]
    left = min(x for row in rows for x, level in enumerate(row) if level < 128)
    tops = [y for y in ink if y - 1 not in ink]
    off = [round((top - tops[0]) / pitch, 2) for top in tops if top - tops[0] < (lines - 0.5) * pitch]
    problems = []
    if not margin <= left <= margin + dpi / 24:
        problems.append(f"the text starts {left} px from the left, not {margin:.0f}")
    if not margin <= tops[0] <= margin + dpi / 8:
        problems.append(f"the first line's ink starts {tops[0]} px from the top, margin {margin:.0f}")
    if any(abs(o - round(o)) > 0.1 for o in off):
        problems.append(f"lines at {off} pitches of {pitch:.2f} px from the first")
    if not len(rows) - margin - dpi / 8 <= ink[-1] < len(rows) - margin:
        problems.append(f"the last ink at {ink[-1]} px of {len(rows)}: not a margin above the bottom")
    if problems:
        sys.exit("; ".join(problems))
    print(f"margin {margin:.0f} px, lines {pitch:.2f} px apart, as the picture's rule places them")


data = open(sys.argv[1], "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit(f"{sys.argv[1]} is not a PNG")
width, height = struct.unpack(">II", data[16:24])
dpi = 0
at = data.find(b"pHYs")
if at > 0:
    x, _, unit = struct.unpack(">IIB", data[at + 4:at + 13])
    dpi = round(x * 0.0254) if unit == 1 else 0
print(width, height, dpi)
if len(sys.argv) == 5 and sys.argv[2] == "--layout":
    check_layout(pixels(data), int(sys.argv[3]), int(sys.argv[4]))
