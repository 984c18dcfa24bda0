#!/usr/bin/python3
"""The phone page in a real browser, driven by the main window's control names
(data-control), served on 127.0.0.1 by a server of this check's own.

    page_check.py --site DIR --runner PROGRAM --sessions FILE --work DIR
                  --browser chromium|webkit [--axe FILE] sessions|installable

sessions: every acceptance session of FILE through the page; the fields,
  captions, plate list, error messages and report lines at the end of each must
  be those the native program (session_runner) gives for the same session.
installable (Chromium): the page is installable, fits a phone's width, has
  touch-sized targets, copies its text, shows its picture and saves it (read
  back by OCR), prints one A4 page, passes an accessibility audit, keeps the
  cut plan's stock for the next visit, is replaced by a new version on the
  next visit, and computes offline once visited.
"""
import base64
import json
import os
import re
import subprocess
import tempfile

from page_driver import (PHONE, Page, arguments, browser, differences, fail, native_results,
                         read_sessions, read_text, report_part, run_session, serving, site_copy,
                         wait_until)
from selenium.webdriver.common.keys import Keys

def check_sessions(page, args):
    sessions = read_sessions(args.sessions)
    native = native_results(args.runner)
    for name, steps in sessions:
        seen = run_session(page, steps)
        found = differences(native[name], seen)
        if found:
            fail(f"{args.browser}, session {name}:\n  " + "\n  ".join(found))
        print(f"{args.browser}: session {name} as natively ({len(steps)} steps, "
              f"{len(seen['errors'])} errors, {len(seen['FrmPrint.List1'])} report lines)")
    # The key filter: typed keys other than digits and the point are dropped.
    page.open()
    page.type("T_Main(0)", "6a0,-e.5")
    typed = page.control("T_Main(0)").get_attribute("value")
    if typed != "60.5":
        fail(f"{args.browser}: typing '6a0,-e.5' left '{typed}', not '60.5'")
    print(f"{args.browser}: the key filter dropped every key but digits and the point")


# ---- What only Chromium tells ----

def worked_example(args):
    sessions = dict(read_sessions(args.sessions))
    return sessions["worked-example"], native_results(args.runner)["worked-example"]


def check_installable(page, driver):
    manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
    if manifest.get("errors"):
        fail(f"the manifest has errors: {manifest['errors']}")
    errors = wait_until(20, lambda: (lambda e: e if not e else None)(
        driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"])
        or ["none"], "installability")
    if errors != ["none"]:
        fail(f"not installable: {errors}")
    data = json.loads(manifest["data"])
    print(f"installable: the manifest names '{data['name']}', {len(data['icons'])} icons, "
          f"display {data['display']}")


def check_offline(page, driver, httpd, steps, native):
    wait_until(20, lambda: page.js("return navigator.serviceWorker.controller !== null"),
               "no service worker took control")
    # The cut planner is kept once 开料图 has opened: opened here while online.
    page.control("Com_Cut").click()
    page.cut_plan()
    httpd.shutdown()
    httpd.server_close()
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    seen = run_session(page, steps)
    found = differences(native, seen)
    if found:
        fail("offline:\n  " + "\n  ".join(found))
    print("offline, the server stopped: the worked example as natively")


def cache_names(page):
    return page.driver.execute_async_script("caches.keys().then(arguments[0])")


def check_new_version(page, site):
    """A new version on the host replaces the kept one on the next visit."""
    wait_until(20, lambda: page.js("return navigator.serviceWorker.controller !== null"),
               "no service worker took control")
    old = wait_until(20, lambda: cache_names(page), "the service worker kept nothing")
    for name, change in (("index.html", lambda t: t.replace("</footer>", " 新版</footer>")),
                         ("sw.js", lambda t: t.replace(old[0], old[0] + "-next"))):
        path = os.path.join(site, name)
        with open(path, encoding="utf-8") as source:
            text = change(source.read())
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
    page.driver.get(page.url)
    wait_until(30, lambda: page.js(
        "return document.getElementById('version').textContent.endsWith('新版')"),
        "the next visit did not show the new version")
    kept = wait_until(20, lambda: (lambda n: n if n == [old[0] + "-next"] else None)(
        cache_names(page)), f"the caches are {cache_names(page)}, not the new one alone")
    print(f"a new version: shown on the next visit, its cache {kept[0]} alone kept")


def check_cut_stock_kept(page):
    """The cut plan's stock list, trim and gap stay on the phone for the next
    visit and never enter the estimate's address; a row the planner would
    refuse is not listed, and the box says why."""
    page.open()
    page.control("Com_Cut").click()
    page.cut_plan_drawn()
    if page.js("""return document.querySelector('[data-control="FrmCut.Command1"]') !== null"""):
        fail("the page shows the window's own 打印 in 开料图")
    rows = """return [...document.querySelectorAll('[data-control="FrmCut.List1"] > li')]
        .map((li) => li.textContent)"""
    for length, width, count, told in (("", "800", "", "运行时错误：输入有误（料板的长不是数）"),
                                       ("1000", "800", "2", None)):
        page.type("FrmCut.T_Len", length)
        page.type("FrmCut.T_Wid", width)
        page.type("FrmCut.T_Num", count)
        page.control("FrmCut.Com_Add").click()
        if page.message() != told:
            fail(f"增加 {length} x {width}: the box should say {told}")
    page.type("FrmCut.T_Gap", "3")
    page.control("FrmCut.T_Gap").send_keys(Keys.TAB)
    listed = ["3660 × 2440 毫米，不限块数", "1000 × 800 毫米，2 块"]
    if page.js(rows) != listed:
        fail(f"the stock list is {page.js(rows)}, not {listed}")
    address = page.js("return location.hash")
    page.open()
    page.control("Com_Cut").click()
    page.cut_plan_drawn()
    kept = page.js(rows), page.control("FrmCut.T_Gap").get_attribute("value")
    if kept != (listed, "3"):
        fail(f"the next visit's stock list and gap are {kept}")
    if "1000" in address or "3660" in address:
        fail(f"the stock entered the address: {address}")
    page.js("localStorage.clear()")
    print("开料图: the stock list and the gap kept for the next visit, none in the address")


# 开料图's glass: a long plan (3,000 pieces of distinct sizes), and the totals
# of its dialog and whether it is still planning.
LONG_GLASS = """cutGlass = {panelsShown: true, pieces: Array.from({length: 3000},
    (_, i) => ({name: `板${i}`, length: 100 + i / 10, width: 50 + (i * 37) % 1000, count: 1}))};"""
CUT_STATE = """return [document.querySelector('[data-control="FrmCut.LabTotal"]').textContent,
    document.querySelector('[data-control="FrmCut"]').hasAttribute('aria-busy'),
    document.querySelector('[data-control="FrmCut.LabNote"]').textContent]"""


def check_cut_plan_beside(page):
    """开料图 before 确定 says what to do, and nothing else; a count of 0 is
    refused; a plan is worked out beside the page: a long one says "正在排料……"
    while the fields take what is typed, and a newer plan replaces it, the
    older answer never shown."""
    page.open()
    page.control("Com_Cut").click()
    page.cut_plan_drawn()
    if page.message() is not None or page.js(CUT_STATE)[2] != "五面玻璃还没有排进来：请先在主窗口点「确定」算出尺寸":
        fail(f"before 确定 开料图 shows {page.js(CUT_STATE)}")
    page.type("FrmCut.T_Len", "1000")
    page.type("FrmCut.T_Wid", "800")
    page.type("FrmCut.T_Num", "0")
    page.control("FrmCut.Com_Add").click()
    told = page.message()
    if told != "运行时错误：输入有误（料板的块数不能是 0：不限块数请让块数空着）":
        fail(f"a stock count of 0: the box says {told}")
    page.js(LONG_GLASS)
    gap = page.control("FrmCut.T_Gap")
    page.type("FrmCut.T_Gap", "1")
    gap.send_keys(Keys.TAB)
    wait_until(10, lambda: page.js(CUT_STATE)[0] == "正在排料……", "a long plan did not say 正在排料……")
    page.control("FrmCut.T_Len").send_keys("25")
    if page.control("FrmCut.T_Len").get_attribute("value") != "100025" or not page.js(CUT_STATE)[1]:
        fail("while a plan ran, the field did not take what was typed at once")
    # A small plan asked for now replaces the long one.
    page.js("cutGlass = {panelsShown: true, pieces: [{name: '底面', length: 590, width: 290, count: 1}]};")
    page.type("FrmCut.T_Gap", "2")
    gap.send_keys(Keys.TAB)
    wait_until(10, lambda: not page.js(CUT_STATE)[1], "the small plan did not replace the long one")
    shown = page.js(CUT_STATE)[0]
    if not shown.startswith("共用 1 张料板"):
        fail(f"the small plan's totals are {shown}")
    # No plan is left running whose answer could come after it.
    if not page.js("return planner === null || planner.settle === null"):
        fail("the long plan is still worked out after the small one was shown")
    page.js("localStorage.clear()")
    print("开料图: the note before 确定, a count of 0 refused, 正在排料…… while a plan runs beside "
          "the page, the fields answering, a newer plan shown in place of an older one")


def check_phone_width(page, driver):
    for width in (360, 390):
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {**PHONE, "width": width})
        page.open()
        wide = page.js("return document.documentElement.scrollWidth - window.innerWidth")
        if wide > 0:
            fail(f"at {width} px the page scrolls sideways by {wide} px")
        small = page.js("""return [...document.querySelectorAll('#form1 input, #form1 button')]
            .map((e) => [e.dataset.control, e.getBoundingClientRect()])
            .filter(([, r]) => r.width < 44 || r.height < 44)
            .map(([name, r]) => `${name} ${r.width}x${r.height}`)""")
        if small:
            fail(f"at {width} px these targets are under 44 px: {small}")
        print(f"at {width} px: no sideways scrolling, every field and button at least 44 px")
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", PHONE)


def numbers_in(text):
    return re.findall(r"[0-9]+(?:\.[0-9]+)?", text)


def check_report_leaves(page, driver, steps, work):
    run_session(page, [s for s in steps if s[1] != "Com_Print"])
    lines = page.report()
    # The text, as a chat program would paste it.
    driver.execute_cdp_cmd("Browser.grantPermissions", {
        "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    page.control("FrmPrint.CopyText").click()
    copied = driver.execute_async_script(
        "navigator.clipboard.readText().then(arguments[0], (e) => arguments[0]('' + e))")
    if copied != "\n".join(lines):
        fail(f"复制文字 copied {copied!r}")
    print(f"复制文字: the clipboard holds the {len(lines)} report lines")
    # The picture: no share sheet here, so it is shown, and "保存图片" saves it.
    downloads = tempfile.mkdtemp(dir=work)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": downloads})
    page.control("FrmPrint.SharePicture").click()
    wait_until(10, lambda: page.is_open("FrmPrint.Picture"), "分享图片 showed no picture")
    page.control("FrmPrint.SavePicture").click()
    page.control("FrmPrint.ClosePicture").click()
    picture = os.path.join(downloads, "鱼缸玻璃估价单.png")
    wait_until(20, lambda: os.path.exists(picture) and os.path.getsize(picture) > 0,
               "分享图片 saved no picture")
    with open(picture, "rb") as png:
        if png.read(8) != b"\x89PNG\r\n\x1a\n":
            fail("the saved picture is not a PNG")
    read = read_text(report_part(page, picture, len(lines)))
    if numbers_in(read) != numbers_in("\n".join(lines)):
        fail(f"the numbers read from the picture are not the report's:\n{read}")
    print(f"分享图片: saved {os.path.getsize(picture)} bytes; OCR reads the report's "
          f"{len(numbers_in(read))} numbers in order")
    # Printed: one A4 page, every line on it.
    page.js("window.print = () => {}")
    page.control("FrmPrint.Command1").click()
    pdf = driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True,
                                                    "printBackground": True})["data"]
    path = os.path.join(work, "report.pdf")
    with open(path, "wb") as out:
        out.write(base64.b64decode(pdf))
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
    pages = re.search(r"Pages:\s+(\d+)", info).group(1)
    size = re.search(r"Page size:\s+([\d.]+) x ([\d.]+)", info)
    if pages != "1" or abs(float(size.group(1)) - 595.3) > 2 or abs(float(size.group(2)) - 841.9) > 2:
        fail(f"the print is not one A4 page:\n{info}")
    text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True).stdout
    if numbers_in(text) != numbers_in("\n".join(lines)):
        fail(f"the printed page does not hold the report's numbers:\n{text}")
    print("打印: one A4 page holding the report's numbers in order")
    page.close_report()


def check_audit(page, axe):
    with open(axe, encoding="utf-8") as source:
        rules = source.read()

    def error_box():
        page.type("T_Main(0)", ".")
        page.control("Command2").click()

    for what, prepare in (("the page", lambda: None), ("the preview", page.report),
                          ("an error box", error_box),
                          ("the safety reference", lambda: page.control("Com_Safe").click()),
                          ("the cut plan", lambda: (page.control("Com_Cut").click(),
                                                    page.cut_plan_drawn()))):
        page.open()
        page.js(rules)
        prepare()
        found = page.driver.execute_async_script(
            "axe.run(document).then((r) => arguments[0](r.violations.map("
            "(v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '))))")
        if found:
            fail(f"the accessibility audit of {what} found: {found}")
        print(f"axe-core: no violation on {what}")


def save_screenshot(page, driver, args):
    """The worked example's preview on a phone, for the README, and beside it
    (estimate-picture.png) the picture it shares, at 192 dpi."""
    steps, _ = worked_example(args)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {**PHONE, "deviceScaleFactor": 2})
    run_session(page, [s for s in steps if s[1] != "Com_Print"])
    page.report()
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
    with open(args.screenshot, "wb") as out:
        out.write(base64.b64decode(shot["data"]))
    page.control("FrmPrint.SharePicture").click()
    wait_until(10, lambda: page.is_open("FrmPrint.Picture"), "分享图片 showed no picture")
    source = page.control("FrmPrint.Image").get_attribute("src")
    with open(os.path.join(os.path.dirname(args.screenshot), "estimate-picture.png"), "wb") as out:
        out.write(base64.b64decode(source.split(",", 1)[1]))
    print(args.screenshot)


def main():
    args = arguments(("sessions", "installable"), axe="the audit's rules",
                     screenshot="with sessions: the worked example's preview, saved")
    # installable changes a copy of the site into a new version.
    site = site_copy(args, "site") if args.what == "installable" else args.site
    httpd, url = serving(site)
    driver = browser(args.browser, args.work)
    try:
        page = Page(driver, url)
        if args.what == "sessions" and args.screenshot:
            save_screenshot(page, driver, args)
        elif args.what == "sessions":
            check_sessions(page, args)
        else:
            steps, native = worked_example(args)
            page.open()
            check_installable(page, driver)
            check_phone_width(page, driver)
            check_report_leaves(page, driver, steps, args.work)
            check_audit(page, args.axe)
            check_cut_stock_kept(page)
            check_cut_plan_beside(page)
            check_new_version(page, site)
            check_offline(page, driver, httpd, steps, native)
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
