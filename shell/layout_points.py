"""Where a control of a window's layout table lies on the window, for the
scripts that drive the real program with the mouse: read from the table's
source itself (model/form1_layout.cpp, model/frmprint_layout.cpp), so that a
control that moves there moves here.

    layout_points.py TABLE.cpp NAME   prints the centre and the top-left
                                      corner of NAME ("T_Main(0)", "Command1"),
                                      in the window's pixels at 100 %: X Y LEFT TOP

Each entry is ControlSpec{name, index, kind, container, caption, left, top,
width, height, ...} in twips, relative to its container; the window turns each
into whole pixels (15 twips a pixel, rounded to the nearest) level by level.
"""
import re
import sys

TOKEN = re.compile(r'"(?:[^"\\]|\\.)*"|[A-Za-z_][\w:]*|-?\d+|[{},]')


def twips_to_pixels(twips):
    return (twips + 7) // 15 if twips >= 0 else -((-twips + 7) // 15)


def entries(source):
    """Each ControlSpec's fields, adjacent string literals joined."""
    tokens = TOKEN.findall(re.sub(r"//[^\n]*", "", source))
    found = []
    for start, token in enumerate(tokens):
        if token != "ControlSpec" or tokens[start + 1] != "{":
            continue
        fields, current, depth = [], [], 0
        for token in tokens[start + 2:]:
            if token == "{":
                depth += 1
            elif token == "}" and depth == 0:
                break
            elif token == "}":
                depth -= 1
            if token == "," and depth == 0:
                fields.append(current)
                current = []
            else:
                current.append(token)
        fields.append(current)
        found.append(fields)
    return found


def control(fields):
    name = fields[0][0].strip('"')
    index = int(fields[1][0])
    return name if index < 0 else f"{name}({index})"


def points(path):
    with open(path, encoding="utf-8") as source:
        table = entries(source.read())
    placed = {}
    for fields in table:
        container = fields[3][0].strip('"')
        left, top, width, height = (twips_to_pixels(int(fields[k][0])) for k in range(5, 9))
        if container != "nullptr":
            left += placed[container][0]
            top += placed[container][1]
        placed[control(fields)] = (left, top, width, height)
    return placed


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    placed = points(argv[1])
    if argv[2] not in placed:
        sys.exit(f"FAIL: the table {argv[1]} has no control {argv[2]}")
    left, top, width, height = placed[argv[2]]
    print(left + width // 2, top + height // 2, left, top)


if __name__ == "__main__":
    main(sys.argv)
