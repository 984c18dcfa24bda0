"""Uses the calculator through AT-SPI, as a screen reader does: finds the
fields and buttons by their names, types the worked example (the sessions
file's), presses the buttons through the Action interface and reads the
results back as the report has them, checking that each new result is
announced. Run by atspi_check.sh.

    atspi_check.py APPLICATION --sessions FILE"""
import argparse
import os
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from sessions import session  # noqa: E402

announced = []


def on_name_change(event):
    announced.append(event.source.name)


def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def find_app(name, timeout=30):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f"FAIL: {name} is not on the accessibility bus")


def by_name(root, name):
    found = pyatspi.findDescendant(root, lambda a: a is not None and a.name == name)
    if found is None:
        sys.exit(f"FAIL: nothing is named {name!r}")
    return found


def result(root, label):
    found = pyatspi.findDescendant(
        root, lambda a: a is not None and a.name.startswith(label + " "))
    if found is None:
        sys.exit(f"FAIL: no result is heard as {label!r} with a value")
    return found.name


def type_into(root, name, text):
    field = by_name(root, name)
    field.queryEditableText().setTextContents(text)
    pump(0.1)


def press(root, name):
    by_name(root, name).queryAction().doAction(0)
    pump(0.5)


def expect(wanted, heard):
    print(f"heard: {heard}")
    if heard != wanted:
        sys.exit(f"FAIL: expected {wanted!r}, heard {heard!r}")


def print_tree(node, depth=0):
    """What a screen reader can reach: every object with its role and name."""
    if node is None:
        return
    states = node.getState()
    if states.contains(pyatspi.STATE_SHOWING) or depth < 2:
        print(f"{'  ' * depth}{node.getRoleName()}: {node.name!r}")
    for child in node:
        print_tree(child, depth + 1)


# What a screen reader hears for each control a session uses: a field by its
# name, a button by its caption.
HEARD = {"T_Main(0)": "鱼缸主体 长", "T_Main(1)": "鱼缸主体 宽", "T_Main(2)": "鱼缸主体 高",
         "Text1": "玻璃每平方米价格（元）", "T_mb": "玻璃每米磨边价格（元）", "Text2": "玻璃厚度（毫米）",
         "Text3": "玻璃胶每支价格", "Text4": "玻璃胶数量（支）", "T_FU(0)": "辅助板材 长",
         "T_FU(1)": "辅助板材 宽", "T_FU(2)": "辅助板材 块数", "Command2": "确定",
         "Command1": "增加", "Com_Count": "开始计算"}


def worked_example(sessions):
    return [step for step in session(sessions, "worked-example")
            if step[0] in ("type", "click") and step[1] not in ("Com_Print", "Com_Safe", "Com_Cut")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("application")
    parser.add_argument("--sessions", required=True)
    args = parser.parse_args()
    # Each result as the report prints it, behind its label: "前后长面尺寸：60 * 40 *  2 块".
    report = os.path.join(os.path.dirname(args.sessions), "worked_example_report.txt")
    with open(report, encoding="utf-8") as lines:
        printed = dict(line.rstrip("\n").split("：", 1) for line in lines if "：" in line)
    app = find_app(args.application)
    pyatspi.Registry.registerEventListener(on_name_change,
                                           "object:property-change:accessible-name")
    for step in worked_example(args.sessions):
        if step[0] == "type":
            type_into(app, HEARD[step[1]], step[2])
        else:
            press(app, HEARD[step[1]])
    pump(1)
    for label in ("前后长面尺寸", "左右短面尺寸", "底面尺寸", "总费用合计"):
        heard = f"{label} {printed[label]}"
        expect(heard, result(app, label))
        if heard not in announced:
            sys.exit(f"FAIL: no event announced {heard!r}; announced: {announced}")
    print(f"announced: {len(announced)} changes")
    print_tree(app)
    press(app, "关闭退出")
    print("PASS: every result is heard and announced")


main()
