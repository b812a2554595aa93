#!/usr/bin/env python3
"""The show's frames in a browser against the desktop program's, per scene
at 1920 x 1080, and the time the page takes to its title card. Figures,
not a test: they grow on a busy machine.

usage: bench/web/frames.py [BUILD_DIR [PAGE_DIR]]   (default: build build-web/web)

The desktop: BUILD_DIR/frame_bench (bench/frame), built if missing: the
median and 99th percentile of each scene's frame (update, and draw until
the GL has finished) offscreen at 1920 x 1080 with 4x multisampling, over a
stretch of each scene in hand-driven time. It is the show's own work per
frame, without a window system; llvmpipe draws as the call returns, so the
time to finish a frame is also the time between frames.

The browser: the page (PAGE_DIR, served on 127.0.0.1) in Debian's headless
Chromium, software WebGL 2 through SwiftShader, on a 1920 x 1080 page at
one device pixel per CSS pixel, played live from ?autoplay&start=FROM for
the same stretches: the time between consecutive animation frames from
the scene's first frame to the stretch's end (in wall time, which the
show's loop clock follows). WebGL draws in the browser's GPU process, after
the page's call has returned, so the page cannot time a frame's work
alone; the time between frames is what a viewer sees, compositing
included. A browser frame takes longer than a stretch's share of frames
on the desktop, so fewer frames are measured: their number is given.

The title card: from the page's navigation start to its play button shown,
in a fresh browser (nothing cached), RUNS times each served as is and
through an emulated 20 Mbit/s link with 40 ms of latency; the median.
"""
import os
import re
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser import Browser, served  # noqa: E402

SIZE = (1920, 1080)
RUNS = 3
# Loading and building the scenes, or one software frame of the closing
# text at 1080p, on a busy machine.
WAIT_SECONDS = 600
LINK = {"offline": False, "latency": 40, "downloadThroughput": 20e6 / 8, "uploadThroughput": 5e6 / 8}
# frame_bench's table: | scene | music s | update | draw | frame | ...
DESKTOP_ROW = re.compile(r"^\| (\w+) \| ([\d.]+)–([\d.]+) \| [^|]+\| [^|]+\| ([\d.]+) / ([\d.]+) \|", re.M)
SCENE_LINE = re.compile(r"^ZOLKE scene (\w+) at (-?[\d.]+) s$")

# Every animation frame's time (ms since the epoch), beside the page's own.
FRAME_WATCH = """
window.zolkeBenchFrames = [];
(function tick(time) {
  window.zolkeBenchFrames.push(performance.timeOrigin + time);
  requestAnimationFrame(tick);
})(performance.now());
"""
# When the play button first shows, in ms from the navigation's start.
TITLE_CARD_WATCH = """
new MutationObserver((changes, watch) => {
  const play = document.getElementById('play');
  if (play && !play.hidden && play.getBoundingClientRect().width > 0) {
    window.zolkeBenchTitleCard = performance.now();
    watch.disconnect();
  }
}).observe(document, {subtree: true, childList: true, attributes: true});
"""


def desktop(build):
    """frame_bench's stretches and frames: (scene, from, to, median, 99th percentile) in s and ms."""
    subprocess.run(["cmake", "--build", build, "--target", "frame_bench", "content"], check=True,
                   stdout=subprocess.DEVNULL)
    out = subprocess.run(["./frame_bench"], cwd=build, capture_output=True, text=True, check=True).stdout
    rows = [(scene, float(start), float(end), float(median), float(slowest))
            for scene, start, end, median, slowest in DESKTOP_ROW.findall(out)]
    if not rows:
        sys.exit(f"frames: no table in frame_bench's output:\n{out}")
    return rows


def browser_frames(url, scene, start, end):
    """The times between the page's frames, in ms, from the first frame of
    `scene` (live from music `start`) until music `end`."""
    with Browser() as browser:
        def watch(page):
            page.call("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_WATCH})

        page = browser.open(f"{url}?autoplay&start={start:g}&report-timeline", SIZE, watch)

        def first_frame():
            for _, text, wall in page.console():
                found = SCENE_LINE.match(text)
                if found and found.group(1) == scene:
                    return wall * 1000, float(found.group(2))
            return None

        page.wait_until(lambda left: first_frame(), WAIT_SECONDS, f"{scene} showed")
        began, music = first_frame()
        until = began + (end - music) * 1000
        page.wait_until(lambda left: page.evaluate("window.zolkeBenchFrames.at(-1)") > until, WAIT_SECONDS,
                        f"{scene} played to {end} s")
        times = [time for time in page.evaluate("window.zolkeBenchFrames") if began <= time <= until]
    return [later - earlier for earlier, later in zip(times, times[1:])]


def title_card(url, link):
    with Browser() as browser:
        def watch(page):
            page.call("Page.addScriptToEvaluateOnNewDocument", {"source": TITLE_CARD_WATCH})
            if link:
                page.call("Network.enable")
                page.call("Network.emulateNetworkConditions", LINK)

        page = browser.open(url, SIZE, watch)
        page.wait_for("window.zolkeBenchTitleCard !== undefined", WAIT_SECONDS, "the title card showed")
        return page.evaluate("window.zolkeBenchTitleCard") / 1000


def figure(value):
    return f"{value:.2f}" if value < 10 else f"{value:.1f}" if value < 1000 else f"{value:.0f}"


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    page_folder = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "build-web/web")
    print(f"frames: the desktop's frame_bench ({build}), at {SIZE[0]} x {SIZE[1]}", flush=True)
    rows = desktop(build)
    with served(page_folder) as url:
        print(f"frames: the page ({page_folder}) in headless Chromium, at {SIZE[0]} x {SIZE[1]}", flush=True)
        measured = [(row, browser_frames(url, *row[:3])) for row in rows]
        cards = {link: [title_card(url, link) for _ in range(RUNS)] for link in (False, True)}
    with open("/proc/loadavg") as load:
        print(f"\nload average at the end: {' '.join(load.read().split()[:3])}\n")
    print("| scene | music s | desktop frame | browser frame | frames | browser / desktop |")
    print("|---|---|---|---|---|---|")
    for (scene, start, end, median, slowest), intervals in measured:
        if intervals:
            ours = statistics.median(intervals)
            print(f"| {scene} | {start:.2f}–{end:.2f} | {figure(median)} / {figure(slowest)} | "
                  f"{figure(ours)} / {figure(max(intervals))} | {len(intervals)} | {ours / median:.2f} |")
        else:
            print(f"| {scene} | {start:.2f}–{end:.2f} | {figure(median)} / {figure(slowest)} | "
                  "no two frames within the stretch | 0 | – |")
    print("\n(ms; desktop: median / 99th percentile, browser: median / slowest.)\n")
    for link, label in ((False, "served on 127.0.0.1"), (True, "through 20 Mbit/s with 40 ms latency")):
        print(f"page opened to title card, {label}: median {statistics.median(cards[link]):.2f} s "
              f"of {', '.join(f'{card:.2f}' for card in cards[link])} s")


if __name__ == "__main__":
    main()
