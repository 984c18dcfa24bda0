"""What the phone page's checks share: the browsers, the page driven by the main
window's control names (data-control), the acceptance sessions and the native
program's results for them, and the page's own server."""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "web"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import serve  # noqa: E402
from sessions import read_sessions  # noqa: E402,F401 (the checks take it from here)

from selenium import webdriver  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.chrome.service import Service as ChromiumService  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}


def fail(message):
    print(f"FAIL: {message}", flush=True)
    sys.exit(1)


def wait_until(seconds, condition, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    fail(f"waited {seconds} s: {what}")


# ---- The browsers ----

def chromium(work, user_agent=None):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--lang=zh-CN",
                     f"--user-data-dir={tempfile.mkdtemp(dir=work)}", "--window-size=390,844"):
        options.add_argument(argument)
    if user_agent:
        options.add_argument(f"--user-agent={user_agent}")
    service = ChromiumService("/usr/bin/chromedriver")
    driver = webdriver.Chrome(options=options, service=service)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", PHONE)
    return driver


def webkit(work):
    options = webdriver.WebKitGTKOptions()
    options.binary_location = MINIBROWSER
    options.add_argument("--automation")
    return webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options,
                               service_log_path=os.path.join(work, "webkitdriver.log"))


# ---- The page, by control names ----

class Page:
    def __init__(self, driver, url):
        self.driver = driver
        self.url = url

    def open(self):
        self.driver.get(self.url)
        wait_until(20, lambda: self.driver.execute_script(
            "return document.body.dataset.ready === 'true'"), "the page did not become ready")

    def control(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, f'[data-control="{name}"]')

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def type(self, name, text):
        field = self.control(name)
        field.clear()
        field.send_keys(text if text else Keys.BACKSPACE)

    def paste(self, name, text):
        # What a paste from the clipboard does, whatever the clipboard holds.
        self.js("""const [field, text] = arguments;
            field.focus(); field.select();
            const data = new DataTransfer(); data.setData('text/plain', text);
            field.dispatchEvent(new ClipboardEvent('paste',
                {clipboardData: data, bubbles: true, cancelable: true}));""",
                self.control(name), text)

    def is_open(self, name):
        """Whether the dialog or the part of one named NAME is shown."""
        return self.js("""const shown = document.querySelector(`[data-control="${arguments[0]}"]`);
            return Boolean(shown && (shown.open || (shown.tagName !== 'DIALOG' && !shown.hidden)))""",
                       name)

    def message(self):
        """The open message box's text, or None; the box is closed with 确定."""
        if not self.js("return document.getElementById('msgbox').open"):
            return None
        text = self.js("return document.getElementById('msgbox-text').textContent")
        self.driver.find_element(By.CSS_SELECTOR, "#msgbox button").click()
        wait_until(5, lambda: not self.js("return document.getElementById('msgbox').open"),
                   "the message box did not close")
        return text

    def report(self):
        self.control("Com_Print").click()
        wait_until(20, lambda: self.is_open("FrmPrint"), "the preview did not open")
        return self.js("""return [...document.querySelectorAll(
            '[data-control="FrmPrint.List1"] > li')].map((li) => li.textContent)""")

    def reference(self):
        """The lines of the safety reference 安全参考 opened, each with whether
        it is marked; the reference is closed with 关闭."""
        wait_until(5, lambda: self.is_open("FrmSafe"), "the reference did not open")
        lines = self.js("""return [...document.querySelectorAll('[data-control="FrmSafe.List1"] > li')]
            .map((li) => ({text: li.textContent, marked: li.classList.contains('marked')}))""")
        self.control("FrmSafe.Command2").click()
        wait_until(5, lambda: not self.is_open("FrmSafe"), "the reference did not close")
        return lines

    def cut_plan_drawn(self):
        """Waits for the cut plan 开料图 to open and its plan, worked out
        beside the page, to be shown (its picture, or a line that says why
        there is none)."""
        wait_until(20, lambda: self.is_open("FrmCut") and self.js(
            """const dialog = document.querySelector('[data-control="FrmCut"]');
            return !dialog.hasAttribute('aria-busy') && Boolean(
                document.querySelector('[data-control="FrmCut.Picture1"]').src ||
                document.querySelector('[data-control="FrmCut.LabNote"]').textContent)"""),
                   "the cut plan did not open")

    def cut_plan(self):
        """The note and the totals of the cut plan 开料图 opened, once drawn;
        closed with 关闭."""
        self.cut_plan_drawn()
        said = self.js("""const text = (name) => document.querySelector(
                `[data-control="FrmCut.${name}"]`).textContent;
            return [text('LabNote'), ...text('LabTotal').split('\\n')].filter((line) => line)""")
        self.control("FrmCut.Command2").click()
        wait_until(5, lambda: not self.is_open("FrmCut"), "the cut plan did not close")
        return said

    def close_report(self):
        self.control("FrmPrint.Command2").click()
        wait_until(5, lambda: not self.is_open("FrmPrint"), "the preview did not close")

    def state(self):
        return self.js("""const controls = {};
            document.querySelectorAll('#form1 input[data-control]').forEach(
                (f) => { controls[f.dataset.control] = f.value; });
            document.querySelectorAll('#form1 output[data-control]').forEach(
                (o) => { controls[o.dataset.control] = o.textContent; });
            const list = [...document.querySelectorAll('[data-control="List1"] > li')]
                .map((li) => li.textContent);
            const chosen = list.findIndex((_, i) => document.querySelectorAll(
                '[data-control="List1"] > li')[i].getAttribute('aria-selected') === 'true');
            return {controls, List1: list, selected: chosen < 0 ? null : chosen};""")


# ---- The sessions ----

def native_results(runner):
    out = subprocess.run([runner], check=True, capture_output=True, text=True).stdout
    return {result["session"]: result for result in map(json.loads, out.splitlines())}


def run_session(page, steps):
    page.open()
    errors, report, reference, cut = [], [], [], []
    for step, name, text in steps:
        if step == "type":
            page.type(name, text)
        elif step == "paste":
            page.paste(name, text)
        elif step == "select":
            page.control(name).find_elements(By.TAG_NAME, "li")[int(text)].click()
        elif name == "Com_Print":
            report = page.report()
            page.close_report()
        else:
            page.control(name).click()
            message = page.message()
            if message is not None:
                errors.append(message)
            elif name == "Com_Safe":
                reference = page.reference()
            elif name == "Com_Cut":
                cut = page.cut_plan()
    return {"state": page.state(), "errors": errors, "FrmPrint.List1": report,
            "FrmSafe.List1": reference, "FrmCut": cut}


def differences(native, seen):
    found = []
    for key in ("errors", "FrmPrint.List1", "FrmSafe.List1", "FrmCut"):
        if native.get(key, []) != seen.get(key, []):
            found.append(f"{key}: the native program {native.get(key)}, the page {seen.get(key)}")
    for key in ("controls", "List1", "selected"):
        if native["state"][key] != seen["state"][key]:
            found.append(f"{key}: the native program {native['state'][key]}, "
                         f"the page {seen['state'][key]}")
    return found




# ---- The estimate's picture ----

def report_part(page, path, lines):
    """The report's part of the picture at PATH, above what lies below it (its
    code is no text), as a PNG beside it: its lines, a margin above them and
    below them half the white of a code's quiet zone (a 16th of an inch), at the
    resolution the picture's rule gives the page's screen."""
    ratio = page.js("return window.devicePixelRatio || 1")
    dpi = 96 * min(max(2, ratio), 4)
    part = path + "-report.png"
    height = int(dpi / 6 + lines * 350 * dpi / 1440 + dpi / 16)
    subprocess.run(["convert", path, "-crop", f"x{height}+0+0", "+repage", "PNG24:" + part],
                   check=True)
    return part


def read_text(path):
    return subprocess.run(["tesseract", path, "-", "-l", "chi_sim", "--psm", "6"],
                          capture_output=True, text=True).stdout


def read_code(path):
    """What zbarimg reads from the picture's code, as it is and after a chat
    app has recompressed it (JPEG at quality 70, half the size): a pair, None
    for each where it finds no code."""
    chat = path + "-chat.jpg"
    subprocess.run(["convert", path, "-resize", "50%", "-quality", "70", chat], check=True)
    reads = []
    for picture in (path, chat):
        found = subprocess.run(["zbarimg", "--quiet", "--raw", "-Sdisable", "-Sqrcode.enable",
                                picture], capture_output=True, text=True)
        reads.append(found.stdout.strip() if found.returncode == 0 else None)
    return reads


def serving(site, cache_control="no-cache"):
    """Serves SITE on 127.0.0.1 in a thread; returns the server and its address."""
    httpd = serve.server(site, cache_control=cache_control)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd, f"http://127.0.0.1:{httpd.server_address[1]}/"


def browser(name, work, **options):
    return chromium(work, **options) if name == "chromium" else webkit(work)


def arguments(checks, **extra):
    """The command line every check of the page takes, and CHECKS to choose
    from; EXTRA are further options (name: help). Stops when the native
    session program is not built."""
    parser = argparse.ArgumentParser()
    for option in ("--site", "--runner", "--sessions", "--work", "--browser"):
        parser.add_argument(option, required=True)
    for option, text in extra.items():
        parser.add_argument(f"--{option}", help=text)
    parser.add_argument("what", choices=checks)
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    if not os.access(args.runner, os.X_OK):
        fail(f"no native session program at {args.runner}: build the dev preset first")
    return args


def site_copy(args, name):
    """A copy of the site in the work folder, which a check changes into a new version."""
    site = os.path.join(args.work, name)
    shutil.rmtree(site, ignore_errors=True)
    shutil.copytree(args.site, site)
    return site
