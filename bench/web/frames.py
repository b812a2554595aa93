#!/usr/bin/env python3
"""The show's frames in a browser against the desktop program's, per scene
at 1920 x 1080, and the time the page takes to its title card. Figures,
not a test: they grow on a busy machine.

usage: bench/web/frames.py [BUILD_DIR [PAGE_DIR]]   (default: build build-web/web)

The desktop: BUILD_DIR/frame_bench (bench/frame), built first: the
median and 99th percentile of each scene's frame (update, and draw until
the GL has finished) offscreen at 1920 x 1080 with 4x multisampling, over a
stretch of each scene in hand-driven time. It is the show's own work per
frame, without a window system; llvmpipe draws as the call returns, so the
time to finish a frame is also the time between frames.

The browser: the page (PAGE_DIR, served on 127.0.0.1) in Debian's headless
Chromium, software WebGL 2 through SwiftShader, on a 1920 x 1080 page at
one device pixel per CSS pixel, played live from ?autoplay&start=FROM for
the same stretches, from the scene's first frame to the stretch's end (in
wall time, which the show's loop clock follows). WebGL draws in the
browser's GPU process after the page's call has returned, so each frame
is timed as frame_bench times the desktop's: from the start of the
page's frame callback until a one-pixel read of the canvas after it has
returned (which waits for every command before it). Beside it, the mean
time between the starts of those frames: what a viewer sees, compositing
included (the read keeps the browser from drawing one frame while the
page makes the next). Each stretch is played RUNS times and the
frames pooled; live, the browser draws fewer frames of a stretch than the
desktop benchmark, which draws every one in hand-driven time: their
number is given.

The title card: from the page's navigation start to its play button shown,
in a fresh browser (nothing cached), RUNS times each served as is and
through an emulated 20 Mbit/s link with 40 ms of latency; the median.
"""
import os
import re
import statistics
import subprocess
import sys

for tests in ("web", "support"):
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", tests))
from browser import Browser, served  # noqa: E402
from web_test import SCENE_LINE  # noqa: E402

SIZE = (1920, 1080)
RUNS = 3
# Loading and building the scenes, or one software frame of the closing
# text at 1080p, on a busy machine.
WAIT_SECONDS = 600
LINK = {"offline": False, "latency": 40, "downloadThroughput": 20e6 / 8, "uploadThroughput": 5e6 / 8}
# frame_bench's table: | scene | music s | update | draw | frame | ...
DESKTOP_ROW = re.compile(r"^\| (\w+) \| ([\d.]+)–([\d.]+) \| [^|]+\| [^|]+\| ([\d.]+) / ([\d.]+) \|", re.M)

# Every animation frame the page asks for, timed as frame_bench times the
# desktop's: from the start of its callback until WebGL has finished what
# the callback drew. Chromium's WebGL finish() only flushes; reading one
# pixel of the canvas waits for every command before it. Each frame is
# [start, duration] on the page's clock, in ms; each line the page logs is
# [time, text].
FRAME_WATCH = """
(() => {
  window.zolkeBenchFrames = [];
  window.zolkeBenchLines = [];
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...options) {
    const context = getContext.call(this, kind, ...options);
    if (kind === 'webgl2' && context) window.zolkeBenchGl = context;
    return context;
  };
  const pixel = new Uint8Array(4);
  const requestFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => requestFrame((time) => {
    const start = performance.now();
    callback(time);
    const gl = window.zolkeBenchGl;
    if (gl) {
      const bound = gl.getParameter(gl.READ_FRAMEBUFFER_BINDING);
      gl.bindFramebuffer(gl.READ_FRAMEBUFFER, null);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      gl.bindFramebuffer(gl.READ_FRAMEBUFFER, bound);
    }
    window.zolkeBenchFrames.push([start, performance.now() - start]);
  });
  const log = console.log.bind(console);
  console.log = (...values) => {
    window.zolkeBenchLines.push([performance.now(), values.join(' ')]);
    log(...values);
  };
})();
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
    """The page's frames from the first frame of `scene` (live from music
    `start`) until music `end`: each frame's time until finished, and the
    times between their starts, in ms."""
    with Browser() as browser:
        def watch(page):
            page.call("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_WATCH})

        page = browser.open(f"{url}?autoplay&start={start:g}&report-timeline", SIZE, watch)

        def first_line():
            for time, text in page.evaluate("window.zolkeBenchLines"):
                found = SCENE_LINE.match(text)
                if found and found.group(1) == scene:
                    return time, float(found.group(2))
            return None

        page.wait_until(lambda left: first_line(), WAIT_SECONDS, f"{scene} showed")
        logged, music = first_line()
        until = logged + (end - music) * 1000
        page.wait_until(lambda left: page.evaluate("window.zolkeBenchFrames.at(-1)[0]") > until, WAIT_SECONDS,
                        f"{scene} played to {end} s")
        frames = page.evaluate("window.zolkeBenchFrames")
    # From the frame that logged the scene's first line.
    first = max(frame_start for frame_start, _ in frames if frame_start <= logged)
    stretch = [(frame_start, took) for frame_start, took in frames if first <= frame_start <= until]
    return [took for _, took in stretch], [b[0] - a[0] for a, b in zip(stretch, stretch[1:])]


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


def load():
    with open("/proc/loadavg") as figures:
        return "load average " + " ".join(figures.read().split()[:3])


def figure(value):
    return f"{value:.2f}" if value < 10 else f"{value:.1f}" if value < 1000 else f"{value:.0f}"


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    page_folder = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "build-web/web")
    print(f"frames: the desktop's frame_bench ({build}), at {SIZE[0]} x {SIZE[1]}; {load()}", flush=True)
    rows = desktop(build)
    with served(page_folder) as url:
        print(f"frames: the page ({page_folder}) in headless Chromium, at {SIZE[0]} x {SIZE[1]}; {load()}",
              flush=True)
        measured = []
        for row in rows:
            runs = [browser_frames(url, *row[:3]) for _ in range(RUNS)]
            measured.append((row, [took for frames, _ in runs for took in frames],
                             [gap for _, gaps in runs for gap in gaps]))
        cards = {link: [title_card(url, link) for _ in range(RUNS)] for link in (False, True)}
    print(f"frames: done; {load()}\n")
    print("| scene | music s | desktop frame | browser frame | browser / desktop | frames | browser between frames |")
    print("|---|---|---|---|---|---|---|")
    for (scene, start, end, median, slowest), frames, gaps in measured:
        ours = statistics.median(frames)
        between = figure(statistics.fmean(gaps)) if gaps else "–"
        print(f"| {scene} | {start:.2f}–{end:.2f} | {figure(median)} / {figure(slowest)} | {figure(ours)} / "
              f"{figure(max(frames))} | {ours / median:.2f} | {len(frames)} | {between} |")
    print("\n(ms; frame: median / 99th percentile on the desktop, median / slowest in the browser, each until "
          "finished; between frames: the mean.)\n")
    for link, label in ((False, "served on 127.0.0.1"), (True, "through 20 Mbit/s with 40 ms latency")):
        print(f"page opened to title card, {label}: median {statistics.median(cards[link]):.2f} s "
              f"of {', '.join(f'{card:.2f}' for card in cards[link])} s")


if __name__ == "__main__":
    main()
