#!/usr/bin/python3
"""The phone page's figures, each with its budget, in Chromium at a phone's
viewport (390 x 844) with the CPU slowed four times, served on 127.0.0.1:

- the first result: from the start of a cold navigation (a new profile, nothing
  kept) until the page shows the panel sizes of the worked example;
- an offline reload, once the service worker holds the page: from the start of
  the navigation until the page is ready to compute;
- one estimate in the page: the eleven fields handed over, "确定" and
  "开始计算", averaged over 1000;
- the first result on a slow network (150 ms each way, 1.6 Mbit/s), cold;
- the first result from an address: a cold navigation to a page address that
  carries 20 plates, "确定" and "开始计算", until the page shows the total;
- the picture: from "分享图片" until the picture is shown (no share sheet);
- the cut plan, CPU not slowed: the largest requests (bench_cut --requests,
  of the dev build) and the slowest of the public bin-packing instances where
  they lie (CUTBENCH, else ../shared/cutbench), each planned by the page's
  planner module, and the most memory the module took; and, CPU slowed four
  times, how soon a key typed into 开料图's fields shows while the longest of
  those plans runs beside the page;
- the bytes the page loads, compressed with gzip -9.

    page_timing.py SITE [RUNS]
"""
import gzip
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "web"))
import page_driver  # noqa: E402
import serve  # noqa: E402

SESSIONS = os.path.join(os.path.dirname(__file__), "..", "tests", "support", "sessions.txt")
# The worked example's fields, as its session types them last (Text2 keeps its
# start text, 5), and in the order the address lists them.
WORKED_EXAMPLE = {"Text2": "5", **{name: text for step, name, text in
                                   dict(page_driver.read_sessions(SESSIONS))["worked-example"]
                                   if step == "type"}}
FIELDS = ("Text1", "T_mb", "Text2", "Text3", "Text4", "T_Main(0)", "T_Main(1)", "T_Main(2)",
          "T_FU(0)", "T_FU(1)", "T_FU(2)")
# What a visit loads, its PNG icons aside (the large ones are fetched only when
# the page is installed); the picture's encoder is loaded when the preview
# first opens.
LOADED = ("index.html", "style.css", "bridge.js", "engine.js", "leave.js", "update.js", "cutplan.js",
          "cutworker.js", "app.js", "engine.wasm", "sw.js", "manifest.webmanifest")
ENCODER = ("codes.js", "codes.wasm")
PLANNER = ("cuts.js", "cuts.wasm")
CUTBENCH = os.environ.get("CUTBENCH", os.path.join(os.path.dirname(__file__), "..", "..", "shared",
                                                   "cutbench"))
BENCH_CUT = os.path.join(os.path.dirname(__file__), "..", "build", "dev", "bench", "bench_cut")


def pieces_request(sheet, pieces):
    """A cutPlan request: one stock sheet as many as needed, the pieces
    (length, width, count)."""
    return json.dumps({"sheets": [{"length": sheet[0], "width": sheet[1], "count": 0}],
                       "trim": 0, "gap": 0,
                       "pieces": [{"name": str(i), "length": l, "width": w, "count": c}
                                  for i, (l, w, c) in enumerate(pieces)]})


# Loads the planner module and answers the milliseconds one plan took and the
# module's memory after it (which never shrinks: the most it took).
PLAN = """
const [request, done] = arguments;
cutModule().then((module) => {
  const start = performance.now();
  const answer = ask(module, `cutPlan\t${request}`);
  done([performance.now() - start, answer.error || '', module.HEAP8.buffer.byteLength]);
});
"""

# With 开料图 open, starts REQUEST's plan beside the page and answers once the
# field 长 has the focus; every key typed into it then notes how long it took
# to show (from the key's event to the next frame).
PLANNING = """
const [request, done] = arguments;
const field = byControl('FrmCut.T_Len');
window.keyDelays = [];
window.planDone = false;
field.addEventListener('keydown', (event) => {
  const pressed = event.timeStamp;
  requestAnimationFrame(() => window.keyDelays.push(performance.now() - pressed));
});
const glass = {panelsShown: true, pieces: JSON.parse(request).pieces};
window.planStarted = performance.now();
planBeside(`cutSheets\t${JSON.stringify({stock: [{length: '3660', width: '2440', count: ''}],
  trim: '0', gap: '0', glass, width: 720})}`).then(() => {
  window.planDone = performance.now() - window.planStarted;
});
field.focus();
done(true);
"""


def largest_requests():
    """The largest requests by name, as the dev build's bench_cut makes them;
    none where it is not built."""
    if not os.path.exists(BENCH_CUT):
        return {}
    lines = subprocess.run([BENCH_CUT, "--requests"], check=True, capture_output=True,
                           text=True).stdout.splitlines()
    return dict(line.split("\t", 1) for line in lines)


def key_delays(work, url, request):
    """The slowest of ten keys typed into 开料图's 长 while REQUEST's plan runs
    beside the page, CPU slowed four times, in ms; and whether the plan was
    still running after the last."""
    driver = slowed_browser(work)
    try:
        driver.set_script_timeout(60)
        page = page_driver.Page(driver, url)
        page.open()
        page.control("Com_Cut").click()
        page.cut_plan_drawn()
        driver.execute_async_script(PLANNING, request)
        for key in "1234567890":
            page.control("FrmCut.T_Len").send_keys(key)
        page_driver.wait_until(10, lambda: page.js("return window.keyDelays.length") == 10,
                               "the keys typed did not all show")
        return max(page.js("return window.keyDelays")), not page.js("return window.planDone")
    finally:
        driver.quit()


def plan_time(driver, request):
    """The milliseconds REQUEST's plan took in the page's planner module, and
    the module's memory after it, in bytes."""
    elapsed, error, memory = driver.execute_async_script(PLAN, request)
    if error:
        page_driver.fail(f"the page's planner says: {error}")
    return elapsed, memory


def bench_requests():
    """The public instances as requests, by name; none where they are not."""
    folder = os.path.join(CUTBENCH, "instances")
    if not os.path.isdir(folder):
        return {}
    out = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), encoding="utf-8") as lines:
            sheet = tuple(map(int, lines.readline().split()))
            out[name[:-4]] = pieces_request(sheet, [tuple(map(int, line.split()))
                                                    for line in lines if line.strip()])
    return out
# The worked example's fields with 20 of its last plate, both operations run.
PLATE = "*".join(WORKED_EXAMPLE[name] for name in FIELDS[-3:])
ADDRESS = ("v=1&f=" + ",".join(WORKED_EXAMPLE[name] for name in FIELDS) + "&p=" +
           ",".join([PLATE] * 20) + "&r=Command2,Com_Count")


def slowed_browser(work, network=None):
    driver = page_driver.chromium(work)
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
    if network:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", network)
    return driver


OFFLINE = {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}
# A phone's slow mobile network: 150 ms each way, 1.6 Mbit/s (200,000 bytes a second).
SLOW_NETWORK = {"offline": False, "latency": 150, "downloadThroughput": 200000,
                "uploadThroughput": 200000}


def first_result(driver, url):
    """The time from the navigation's start to the worked example's panel sizes."""
    driver.set_script_timeout(30)
    driver.get(url)
    elapsed, size = driver.execute_async_script(FIRST_RESULT, WORKED_EXAMPLE)
    if size != "60 * 40 *  2 块":
        page_driver.fail(f"the first result reads {size!r}")
    return elapsed


# Waits in the page for the engine, puts the worked example in, presses 确定 and
# answers the time since the navigation started.
FIRST_RESULT = """
const [fields, done] = arguments;
const ready = () => {
  if (document.body.dataset.ready !== 'true') { setTimeout(ready, 1); return; }
  for (const [name, text] of Object.entries(fields)) {
    document.querySelector(`[data-control="${name}"]`).value = text;
  }
  document.querySelector('[data-control="Command2"]').click();
  const size = document.querySelector('[data-control="LabSize(0)"]').textContent;
  done([performance.now(), size]);
};
ready();
"""

PER_ESTIMATE = """
const [fields, done] = arguments;
const inputs = [...document.querySelectorAll('#form1 input[data-control]')];
const start = performance.now();
for (let i = 0; i < 1000; ++i) {
  for (const input of inputs) { call(`set\\t${input.dataset.control}\\t${fields[input.dataset.control]}`); }
  call('click\\tCommand2');
  call('click\\tCom_Count');
}
done((performance.now() - start) / 1000);
"""


# Waits for the page, which opens the address as it starts: the time since the
# navigation started, and the total it shows.
FROM_ADDRESS = """
const done = arguments[0];
const ready = () => {
  if (document.body.dataset.ready !== 'true') { setTimeout(ready, 1); return; }
  done([performance.now(), document.querySelector('[data-control="Label_HeJi(4)"]').textContent]);
};
ready();
"""

# Opens the preview, which loads the picture's encoder, and answers how long
# that took; once it is loaded, as it is by the time a person has read the
# preview, presses 分享图片 and answers the time until the picture is shown.
PICTURE = """
const done = arguments[0];
const opened = performance.now();
document.querySelector('[data-control="Com_Print"]').click();
codeModule().then(() => {
  const loaded = performance.now() - opened;
  const image = document.querySelector('[data-control="FrmPrint.Image"]');
  const start = performance.now();
  document.querySelector('[data-control="FrmPrint.SharePicture"]').click();
  const shown = () => {
    if (!document.querySelector('[data-control="FrmPrint.Picture"]').open || !image.complete ||
        !image.naturalWidth) {
      requestAnimationFrame(shown); return;
    }
    done([performance.now() - start, loaded]);
  };
  shown();
});
"""


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    site, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 5
    httpd = serve.server(site)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{httpd.server_address[1]}/"
    work = tempfile.mkdtemp()
    first, slow, offline, estimate, addressed, picture, encoder_load = [], [], [], [], [], [], []
    for _ in range(runs):
        driver = slowed_browser(work, SLOW_NETWORK)
        try:
            slow.append(first_result(driver, url))
        finally:
            driver.quit()
        driver = slowed_browser(work)
        try:
            first.append(first_result(driver, url))
            estimate.append(driver.execute_async_script(PER_ESTIMATE, WORKED_EXAMPLE))
            page = page_driver.Page(driver, url)
            page_driver.wait_until(20, lambda: page.js(
                "return navigator.serviceWorker.controller !== null"), "no service worker")
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.emulateNetworkConditions", OFFLINE)
            driver.refresh()
            page_driver.wait_until(20, lambda: page.js(
                "return document.body.dataset.ready === 'true'"), "offline, the page did not load")
            offline.append(page.js(
                "return performance.getEntriesByName('quillmere-ready')[0].startTime"))
        finally:
            driver.quit()
        driver = slowed_browser(work)
        try:
            driver.set_script_timeout(30)
            driver.get(url + "#" + ADDRESS)
            elapsed, total = driver.execute_async_script(FROM_ADDRESS)
            if not total:
                page_driver.fail("the address with 20 plates shows no total")
            addressed.append(elapsed)
            shown, loaded = driver.execute_async_script(PICTURE)
            picture.append(shown)
            encoder_load.append(loaded)
        finally:
            driver.quit()
    slowest, slowest_largest, memory = ("-", 0.0), ("-", 0.0), 0
    instances, largest = bench_requests(), largest_requests()
    driver = page_driver.chromium(work)
    try:
        driver.set_script_timeout(120)
        page_driver.Page(driver, url).open()
        for name, request in instances.items():
            elapsed, memory = plan_time(driver, request)
            slowest = max(slowest, (name, elapsed), key=lambda t: t[1])
        for name, request in largest.items():
            elapsed, memory = plan_time(driver, request)
            print(f"{name}: {elapsed:.0f} ms in the page's planner", file=sys.stderr)
            slowest_largest = max(slowest_largest, (name, elapsed), key=lambda t: t[1])
    finally:
        driver.quit()
    typed, running = key_delays(work, url, largest[slowest_largest[0]]) if largest else (0, False)
    def zipped(files):
        return sum(len(gzip.compress(open(os.path.join(site, f), "rb").read(), 9)) for f in files)

    loaded, encoder, planner = zipped(LOADED), zipped(ENCODER), zipped(PLANNER)
    rows = (("first result, cold, CPU slowed 4x", f"{statistics.median(first):.0f} ms", "< 1000 ms",
             statistics.median(first) < 1000),
            ("first result, cold, on a 150 ms, 1.6 Mbit/s network, CPU slowed 4x",
             f"{statistics.median(slow):.0f} ms", "-", True),
            ("offline reload, CPU slowed 4x", f"{statistics.median(offline):.0f} ms", "< 200 ms",
             statistics.median(offline) < 200),
            ("one estimate in the page, CPU slowed 4x", f"{statistics.median(estimate) * 1000:.0f} us",
             "< 1 ms", statistics.median(estimate) < 1),
            ("first result from an address with 20 plates, cold, CPU slowed 4x",
             f"{statistics.median(addressed):.0f} ms", "< 1000 ms", statistics.median(addressed) < 1000),
            ("the picture with its code shown after 分享图片, CPU slowed 4x",
             f"{statistics.median(picture):.0f} ms", "< 300 ms", statistics.median(picture) < 300),
            ("the picture's encoder loaded, from the preview opening, CPU slowed 4x",
             f"{statistics.median(encoder_load):.0f} ms", "-", True),
            ("everything a visit loads, PNG icons aside, gzip -9", f"{loaded / 1024:.1f} KiB",
             "<= 64 KiB", loaded <= 64 * 1024),
            ("the picture's encoder, loaded when the preview first opens, gzip -9",
             f"{encoder / 1024:.1f} KiB", "-", True),
            (f"the slowest public cut plan instance ({slowest[0]}), CPU not slowed",
             f"{slowest[1]:.0f} ms" if instances else "no instances", "< 2000 ms",
             slowest[1] < 2000),
            (f"the slowest of the largest cut plan requests ({slowest_largest[0]}), CPU not slowed",
             f"{slowest_largest[1]:.0f} ms" if largest else "no bench_cut", "< 2000 ms",
             slowest_largest[1] < 2000),
            ("the planner module's memory after all of them", f"{memory / 1048576:.0f} MiB",
             "<= 128 MiB", memory <= 128 * 1048576),
            ("a key typed into 开料图 shown while that plan runs beside, CPU slowed 4x (slowest of 10)",
             f"{typed:.0f} ms" + ("" if running or not largest else " (the plan had ended)"),
             "< 100 ms", typed < 100),
            ("the cut planner, loaded when 开料图 first opens, gzip -9",
             f"{planner / 1024:.1f} KiB", "-", True))
    print(f"| measure (median of {runs}) | figure | budget | |")
    print("|---|---|---|---|")
    for name, figure, budget, ok in rows:
        print(f"| {name} | {figure} | {budget} | {'ok' if ok else 'OVER'} |")


if __name__ == "__main__":
    main()
