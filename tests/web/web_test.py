#!/usr/bin/env python3
"""The show's page in real browsers, each case in a browser of its own with
a fresh profile, the page served from PAGE_DIR on 127.0.0.1 while the
cases run (browser.py): Debian's headless Chromium with software WebGL 2
(SwiftShader under ANGLE) over the DevTools protocol; Firefox ESR over
Marionette and WebKitGTK's MiniBrowser over WebDriver, on an Xvfb of the
driver's own, their console recorded by a script the server puts into
the page.

usage: web_test.py LINUX_BUILD_DIR PAGE_DIR [CASE...]   (default: every case)

Cases, each printed with its outcome:
  still_T         ?at=T&size=640x360 at music times T in every scene: the
                  page's title becomes "ZOLKE still T" and a screenshot of
                  the 640 x 360 page is the Linux build's still of the same
                  time and size (--capture DIR --at T), within the
                  tolerance of MOVE_SHARE
  firefox_stills, webkit_stills  the same, every still in one browser
  live_end        ?autoplay&start=57&report-timeline to its end: the
                  closing text from music 57 s, the report's end lines as
                  the program prints them, the loop clock on wall time, the
                  music heard (the page's audio clock running, no line that
                  the show stopped following it), no WebGL warning from the
                  browser, then the title "ZOLKE ended" and the play-again
                  button
  webkit_live_end the play button clicked with ?start=57: the show plays
                  to its end
  escape_fullscreen, firefox_escape, webkit_escape  the title card's play
                  button clicked: the show goes fullscreen and plays;
                  Escape ends it (a browser without keyboard lock takes it
                  to leave fullscreen, which ends the show)
  leave_fullscreen, firefox_leave_fullscreen, webkit_leave_fullscreen  the
                  same, the page's script leaving fullscreen
  escape_autoplay ?autoplay, not fullscreen: Escape ends the show
  right_button    the right mouse button ends the show; play-again plays it
                  again
  sound_N, firefox_sound_N, webkit_sound_N  twice each: the play button
                  clicked, the sound going to a PulseAudio null sink of the
                  case's own and recorded (tests/support/heard_music.py),
                  ?start=SOUND_START to the end: the recording is the music
                  from SOUND_START at its level, and the picture's scene
                  changes lie within MAX_OFFSET of the sound heard at
                  their time
  suspended_sound  the page's audio context suspended for a second in
                  mid-show, then a click on the picture: the page asked for
                  it, and the sound is back and in step within
                  REJOIN_SECONDS
  firefox_hidden_tab_sound  the page's tab hidden behind another for
                  HIDDEN_SECONDS and shown again: in step within
                  REJOIN_SECONDS
  phone_tap_sound  a tap on a phone's Play starts the sound
  play_again_sound  Play again: the music from the start again, in step,
                  and the browser's memory not growing with a third show
  firefox_latency_100  by name only: a hundred shows in Firefox, none
                  freezing
  phone_upright   a phone held upright: the page says to turn it, a tap
                  plays the show and asks for landscape
  card_steady     the title card's heading stays put from the progress bar
                  to the play button and after the show
  no_webgl2, no_webgl  a browser without WebGL 2 (--disable-webgl2) or
                  without WebGL at all (--disable-3d-apis): the message
                  that the page needs WebGL 2, shown and on the console,
                  title "ZOLKE error"
  data_not_loaded  the download of zolke.data fails: a message, shown and
                  on the console, title "ZOLKE error"
  context_lost    the WebGL context lost during the show: the same
Every case has CASE_SECONDS in all (or its own `seconds`); a case that
outlasts it fails.
"""
import contextlib
import json
import math
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from browser import Browser, BrowserError, Firefox, WebKit, served, served_recording  # noqa: E402
from show_run import (Run, VirtualDisplay, decoded, expect_ended, expect_full_show,  # noqa: E402
                      expect_music_followed, fail, show_times)
from pulse_sink import RATE, Pulse  # noqa: E402
import heard_music  # noqa: E402
from heard_music import SoundError  # noqa: E402

# A case on a loaded machine: the browser starts in about 10 s, the page
# downloads and builds its scenes in 5 (at a load average of 14 on two
# cores), software WebGL takes up to a second for a 640 x 360 frame, and
# the live run plays 3 s of show.
CASE_SECONDS = 420
# The longest wait for one thing: the page loaded, or a frame drawn.
WAIT_SECONDS = 180
STILL_SIZE = (640, 360)
# Small, so that software frames come fast enough for live play.
LIVE_SIZE = (640, 360)
# Music times of the stills: each scene, Scene1 with its field before and
# after it rises, the closing text before and during its waves.
STILL_TIMES = ["3", "10", "25", "30.5", "40", "56", "58"]
ERROR_TITLE = "ZOLKE error"
NO_WEBGL2 = "This page needs WebGL 2, which this browser does not offer."
SCENE_LINE = re.compile(r"^ZOLKE scene (\w+) at (-?[\d.]+) s$")
# How far the loop clock may stray from wall time between two console lines
# of the live run: the times at which the page logged them and the loop
# times they report are read at most a frame apart.
CLOCK_SLACK = 1.0

# Records every Web Audio context the page makes, so that a case can see
# whether its clock ran: a context held until a gesture stays at 0.
AUDIO_WATCH = """
(() => {
  const Original = window.AudioContext;
  if (!Original) return;
  window.zolkeTestAudio = [];
  window.AudioContext = window.webkitAudioContext = class extends Original {
    constructor(...options) { super(...options); window.zolkeTestAudio.push(this); }
  };
})();
"""


class CaseTimeout(Exception):
    pass


def on_alarm(signum, frame):
    raise CaseTimeout()


class Terminated(BaseException):
    """The driver was asked to end: no case catches it."""


def on_terminate(signum, frame):
    raise Terminated()


class Case:
    """What a case works with: the page's addresses (as served to Chromium,
    and with the console recorder for the WebDriver browsers), the Linux
    build's folder and stills, the show's times, and the browser it opens,
    closed when the case ends."""

    def __init__(self, urls, linux_build, stills, times):
        self.urls = urls
        self.linux_build = linux_build
        self.stills = stills
        self.times = times
        self.browser = None
        self.page = None

    def open(self, query="", size=LIVE_SIZE, flags=(), handle=None, engine="chromium", env=None):
        """The page in a browser of `engine`; its sound goes to the sound
        server of `env` when given, and waits for a gesture then."""
        if engine == "chromium":
            self.browser = Browser(flags, env=env, heard=env is not None)
            self.page = self.browser.open(self.urls["chromium"] + query, size, handle)
        else:
            self.browser = ENGINES[engine](env=env)
            self.page = self.browser.open(self.urls["webdriver"] + query)
        return self.page

    def close(self):
        """Closes the browser, keeping what its page wrote on its console."""
        if self.page:
            try:
                self.lines = self.page.console()
            except BrowserError:
                self.lines = []
        if self.browser:
            self.browser.close()

    def show_console(self):
        for kind, text, _ in getattr(self, "lines", []):
            print(f"  | {kind}: {text}")


def report(page, since=0.):
    """The console as the program's report (the log lines) and error stream,
    from wall time `since` on."""
    lines = [line for line in page.console() if line[2] >= since]
    out = "\n".join(text for kind, text, _ in lines if kind in ("log", "info"))
    err = "\n".join(text for kind, text, _ in lines if kind not in ("log", "info"))
    return Run(0, out, err)


def scene_lines(page):
    """The scenes the page logged as it played: (name, time) in order."""
    return [(name, music) for name, music, _ in scene_times(page)]


def expect_closing_text_from_57(page):
    """The show's first scene line is the closing text at music 57 s."""
    scenes = scene_lines(page)
    if not scenes or scenes[0][0] != "Scene3" or not 57 <= scenes[0][1] < 58:
        fail(f"the show did not start in the closing text at music 57 s: {scenes}")


def wait(page, check, what):
    """Waits until `check()` is true or the page says it failed, which
    fails the case at once with the page's message."""
    page.wait_until(lambda left: check() or page.title() == ERROR_TITLE, WAIT_SECONDS, what)
    if page.title() == ERROR_TITLE and not check():
        message = page.evaluate("document.getElementById('message')?.textContent")
        fail(f"the page failed while waiting until {what}: {message!r}")


def wait_in_page(page, expression, what):
    wait(page, lambda: page.evaluate(expression), what)


def wait_title(page, title, what):
    wait_in_page(page, f"document.title === {json.dumps(title)}", what)


def wait_playing(page, scenes_before=0):
    """Waits until the page logs a scene line beyond the first `scenes_before`."""
    wait(page, lambda: len(scene_lines(page)) > scenes_before, "the show played (a scene line on the console)")


# Stills.

def still_case(time):
    def case(context):
        width, height = STILL_SIZE
        page = context.open(f"?at={time}&size={width}x{height}", STILL_SIZE)
        expect_still(context, page, time)
    return case


def stills_case(engine):
    """Every still in one browser of `engine`, one page after another."""
    def case(context):
        width, height = STILL_SIZE
        page = None
        for time in STILL_TIMES:
            print(f"  still {time}")
            query = f"?at={time}&size={width}x{height}"
            if page is None:
                page = context.open(query, engine=engine)
            else:
                page.navigate(context.urls["webdriver"] + query)
            expect_still(context, page, time)
    return case


def expect_still(context, page, time):
    """The page draws the still at `time`, and it is the Linux build's."""
    width, height = STILL_SIZE
    wait_title(page, f"ZOLKE still {time}", f"the still at {time} s was drawn")
    with tempfile.NamedTemporaryFile(suffix=".png") as screenshot:
        png = page.screenshot()
        screenshot.write(png)
        screenshot.flush()
        # The canvas lies at the viewport's top left; a WebDriver browser's
        # viewport is larger.
        shot_width, shot_height = struct.unpack(">II", png[16:24])
        if shot_width < width or shot_height < height:
            fail(f"the screenshot is {shot_width} x {shot_height}, smaller than the {width} x {height} still")
        ours = b"".join(row[:3 * width] for row in rows(decoded(screenshot.name, "rgb24"), shot_width)[:height])
        desktop = os.path.join(context.stills, f"{float(time):06.3f}.png")
        theirs = decoded(desktop, "rgb24")
        if len(ours) != len(theirs):
            fail(f"the screenshot is {len(ours) // 3} pixels, not the {width} x {height} of the Linux build's")
        measured = Difference(ours, theirs, width, height)
        print(f"  against the Linux build's still: {measured}")
        if not measured.within():
            kept = tempfile.mkdtemp(prefix="zolke-web-still-")
            shutil.copy(screenshot.name, os.path.join(kept, "web.png"))
            shutil.copy(desktop, os.path.join(kept, "linux.png"))
            print(f"  both pictures are kept in {kept}")
            fail(f"the still at {time} s is not the Linux build's: {measured}")


def rows(picture, width):
    """An RGB picture's rows."""
    return [picture[at:at + 3 * width] for at in range(0, len(picture), 3 * width)]


def moved(picture, width, height, right, down):
    """An RGB picture moved by `right` and `down` pixels, the first columns
    and rows repeated into the room it leaves."""
    rows = [picture[y * width * 3:(y + 1) * width * 3] for y in range(height)]
    rows = [row[:3 * right] + row[:len(row) - 3 * right] for row in rows]
    return b"".join(rows[:down] + rows[:height - down])


def mean_difference(ours, theirs):
    return sum(abs(a - b) for a, b in zip(ours, theirs)) / len(ours)


class Difference:
    """How the page's still differs from the Linux build's: their mean
    difference per channel, against what the Linux still differs from
    itself moved by one pixel (across or down, whichever is less)."""

    def __init__(self, ours, theirs, width, height):
        self.mean = mean_difference(ours, theirs)
        self.move = min(mean_difference(theirs, moved(theirs, width, height, 1, 0)),
                        mean_difference(theirs, moved(theirs, width, height, 0, 1)))
        squares = sum((a - b) * (a - b) for a, b in zip(ours, theirs)) / len(ours)
        self.psnr = math.inf if squares == 0 else 10 * math.log10(255 * 255 / squares)

    def within(self):
        return self.mean <= MOVE_SHARE * self.move

    def __str__(self):
        share = self.mean / self.move if self.move else math.inf
        return (f"mean difference {self.mean:.2f} of 255 a channel, {share:.0%} of the {self.move:.2f} of a "
                f"one-pixel move (allowed {MOVE_SHARE:.0%}), PSNR {self.psnr:.1f} dB")


# The stills come from two GL implementations: Mesa's llvmpipe for the Linux
# build, SwiftShader under ANGLE for the browser. They place the samples of
# multisampling, round colours and cover edges differently, so pixels along
# edges differ, by up to the whole range along thin lines. Measured at 18
# music times across the scenes at 640 x 360, the page's stills differed
# from the Linux build's by 3 to 28 % of what the Linux still differs from
# itself moved by one pixel (the most in the closing text's waves of thin
# lines); the same still moved by one pixel differs by 100 % or more, by
# two pixels 160 % or more, the still of another of those times 234 % or
# more. Half of a one-pixel move lies between, with room on both sides, and
# scales with how much each picture holds.
MOVE_SHARE = 0.5


# The live show.

def case_live_end(context):
    page = context.open("?autoplay&start=57&report-timeline", handle=watch_audio)
    wait_title(page, "ZOLKE ended", "the show ended")
    run = report(page)
    end = context.times["end"]
    expect_full_show(run, end)
    expect_closing_text_from_57(page)
    start = 57 + context.times["leadIn"]
    if not run.scenes or run.scenes[0][0] != "Scene3" or not start <= float(run.scenes[0][1]) < start + 1:
        fail(f"the report does not start in the closing text at {start} s of loop clock: {run.scenes}")
    follows_wall_time(page, run)
    expect_music_followed(run)
    heard = page.evaluate("(window.zolkeTestAudio || []).map(context => context.currentTime)")
    print(f"  audio clocks: {heard}")
    if not heard or max(heard) < end - start - 1:
        fail(f"no audio clock ran through the show: {heard}")
    expect_clean_webgl(page)
    expect_again(page)


# A browser that offers no Web Audio.
NO_AUDIO = "delete window.AudioContext; delete window.webkitAudioContext;"
NO_SOUND_LINE = "Playing without sound: SFML finds no sound device to play on; following the show clock"


def case_no_audio(context):
    """A browser without Web Audio: the Play button still comes, the show
    says once why it plays without sound and plays to its end on its own
    clock."""
    page = context.open("?start=57&report-timeline", handle=lambda page: page.call(
        "Page.addScriptToEvaluateOnNewDocument", {"source": NO_AUDIO}))
    wait_in_page(page, page.visible("play"), "the title card showed its play button")
    page.click_element("play")
    wait_title(page, "ZOLKE ended", "the show ended")
    run = report(page)
    expect_full_show(run, context.times["end"])
    follows_wall_time(page, run)
    said = [text for kind, text, _ in page.console() if kind == "error"]
    print(f"  said: {said}")
    if said.count(NO_SOUND_LINE) != 1:
        fail(f"the page did not say once that it plays without sound: {said}")


def expect_clean_webgl(page):
    """The browser said nothing about the page's WebGL calls."""
    warnings = page.webgl_warnings()
    if warnings:
        fail(f"the browser warned about the page's WebGL calls: {warnings[:3]}")


def clicked_live_end(engine):
    """The title card's Play button clicked in a browser of `engine`, with
    `?start=57&report-timeline`: the show plays from the closing text to its
    end, and the page offers to play again. Without a sound server: the
    show's own clock may take over from the music."""
    def case(context):
        page = context.open("?start=57&report-timeline", engine=engine)
        wait_in_page(page, page.visible("play"), "the title card showed its play button")
        page.click_element("play")
        wait_title(page, "ZOLKE ended", "the show ended")
        expect_full_show(report(page), context.times["end"])
        expect_closing_text_from_57(page)
        expect_clean_webgl(page)
        expect_again(page)
    return case


def watch_audio(page):
    page.call("Page.addScriptToEvaluateOnNewDocument", {"source": AUDIO_WATCH})


def follows_wall_time(page, run):
    """The loop clock between the first scene line and the end line ran as
    the wall clock did."""
    logged = {text: wall for _, text, wall in page.console()}
    first = next(text for text in logged if SCENE_LINE.match(text))
    ended = next(text for text in logged if text.startswith("show ended at "))
    wall = logged[ended] - logged[first]
    loop = run.end - float(run.scenes[0][1])
    print(f"  from the first scene to the end: {loop:.3f} s of loop clock, {wall:.3f} s of wall time")
    if abs(wall - loop) > CLOCK_SLACK:
        fail(f"the loop clock ran {loop:.3f} s while {wall:.3f} s went by")


def expect_again(page):
    if page.title() != "ZOLKE ended" or not page.evaluate(page.visible("again")):
        fail("the page does not offer to play again (title \"ZOLKE ended\", the `again` button shown)")


def ends_by(query, act, why, engine="chromium"):
    """A case where the show, started by `query` (through the title card's
    play button when it has no autoplay) in a browser of `engine`, is ended
    by `act(page)` while it plays; the report says it ended by `why`."""
    def case(context):
        page = context.open(query, engine=engine)
        if "autoplay" not in query:
            wait_in_page(page, page.visible("play"), "the title card showed its play button")
            page.click_element("play")
            wait_in_page(page, "document.fullscreenElement !== null", "the show went fullscreen")
        wait_playing(page)
        act(page)
        wait_title(page, "ZOLKE ended", "the show ended")
        run = report(page)
        expect_ended(run, why, at_most=context.times["end"] - 1)
        expect_again(page)
    return case


def escape(page):
    page.key("Escape", "Escape", 27)


def leave_fullscreen(page):
    page.evaluate("document.exitFullscreen().then(() => true)")


def right_button(page):
    page.click(*page.centre("canvas"), button="right")


def case_right_button(context):
    ends_by("?report-timeline", right_button, "right mouse button")(context)
    page = context.page
    shown = len(scene_lines(page))
    page.click(*page.centre("again"))
    wait_playing(page, shown)
    if page.title() != "ZOLKE":
        fail(f"the title is {page.title()!r} while the show plays again")


# The sound, heard.

# Where the sound cases start: two seconds before the closing text, whose
# scene line is read against the recording, and the rest of the show (a
# run of 11 s).
SOUND_START = 49
# How far after the asked start the music heard may begin: a show started
# later plays its music from where the show stands once it is heard, which
# is the page's hand-over to its audio context after the click
# (src/sfml-web/page/PageAudio.hpp), a frame or two more on a busy machine,
# and WebKitGTK skips some 35 ms more of a source started as its context
# starts to run (docs/timing.md).
ONSET_SLACK = 0.2
# The recording places the music's first sound to within this much.
ONSET_PRECISION = 0.005
MIN_CORRELATION = 0.9
MAX_LEVEL_DB = 3
# How far the picture may lie from the sound heard, as on the desktop.
MAX_OFFSET = 0.030
# The longest silence the sound may hold once under way: the music has no
# quiet stretch of its own, a seek whose old source ended at once, not where
# the new one begins, left 50 ms (the hand-over less the output's latency),
# and a busy machine's output may miss a few milliseconds.
MAX_GAP = 0.03
# How long after it is resumed, or shown again, the show is in step again.
REJOIN_SECONDS = 0.5


class HeardShow:
    """A show the page played with its sound recorded (the page's and the
    driver's clocks are the system's): how it went, the recording held
    against the music, and what the viewer would have met. A show whose
    sound was disturbed at wall time `disturbed` is held against the music
    from REJOIN_SECONDS after `back`, when it came back, on."""

    def __init__(self, context, page, recording, clicked, start, disturbed=None):
        self.run = report(page, clicked)
        self.start = start
        samples = recording.samples()
        rate = RATE / heard_music.STEP
        onset = heard_music.first_sound(samples)
        if onset is None:
            fail("the recording is silent")
        onset /= rate
        first_sound_wall = recording.start + onset
        # How long after the click the loop clock started (a later start sets
        # it at that start's loop time).
        started_at = start + context.times["leadIn"] if start > 0 else 0
        self.click_to_start = self.run.loop_zero_wall + started_at - clicked
        # How long the first frame's music time stood while the loop clock
        # ran on: the loop time between the first two scene changes less
        # the music time.
        if len(self.run.scenes) < 2:
            fail(f"the show changed scenes fewer than twice: {self.run.scenes}")
        (_, loop0, music0), (_, loop1, music1) = self.run.scenes[:2]
        self.held = (float(loop1) - float(loop0)) - (float(music1) - float(music0))
        # The music heard from the first sound, or from once it was back.
        self.from_wall = first_sound_wall if disturbed is None else disturbed + REJOIN_SECONDS
        loop = self.from_wall - self.run.loop_zero_wall
        cut = int((self.from_wall - recording.start) * rate)
        self.music = heard_music.Heard(samples[cut:], RATE, os.path.join(context.linux_build, "Res", "audio.wav"),
                                       start if disturbed is None else loop - context.times["leadIn"])
        self.onset_music = self.music.music_at(0.) if disturbed is None else None
        # Where the music itself first sounds from `start` (its opening is
        # silent), and how long after the click the sound was heard, less
        # that silence: the wait the viewer meets.
        self.music_first = start + self.music.music_onset if disturbed is None else start
        self.click_to_sound = first_sound_wall - clicked - (self.music_first - start)
        # The longest gap in the sound from its first sound, or from when
        # it came back, on: a seek's hand-over leaves none.
        back = 0 if disturbed is None else max(int((disturbed - recording.start) * rate), 0)
        self.gap = heard_music.longest_quiet(samples[back:], rate)
        # (scene, loop time, picture - sound) for every scene change from
        # then on but the first, which is drawn before any of the music can
        # be heard.
        self.offsets = self.music.picture_offsets(self.run.scenes, self.run.loop_zero_wall, self.from_wall)

    def __str__(self):
        onset = f"the music from {self.onset_music:.3f} s " if self.onset_music is not None else "the music "
        silent = self.music_first - self.start
        silence = f" (less the music's silent first {silent:.3f} s)" if silent > 0 else ""
        return (f"the show started {self.click_to_start:.3f} s after the click, {onset}{self.click_to_sound:.3f} s "
                f"after it{silence}, the first frame held {self.held * 1000:.0f} ms, its longest gap "
                f"{self.gap * 1000:.0f} ms; the recording from "
                f"{self.from_wall - self.run.loop_zero_wall:.3f} s of loop clock: correlation "
                f"{self.music.correlation:.3f} (median piece), level {self.music.level_db:+.2f} dB; the picture "
                "ahead of the sound by " + ", ".join(f"{offset * 1000:+.0f} ms ({name})" for name, _, offset in
                                                      self.offsets))


def heard_show(context, engine, start, act=None, handle=None, tap=False, again=False, pulse=None):
    """The page played from `start` with its sound going to a PulseAudio
    null sink of the case's own (`pulse`, or one made here), recorded from
    the Play click (a tap with `tap`) to the end, `act(page)` done as it
    plays (which returns the wall time the sound came back at, if it
    disturbed it): the page, HeardShow and the recording. With `again`,
    the show is played once before, and the recording is of Play again."""
    with contextlib.ExitStack() as stack:
        pulse = pulse or stack.enter_context(Pulse())
        page = context.open(f"?start={start}&report-timeline", engine=engine, env=pulse.env(), handle=handle)
        button = "play"
        wait_in_page(page, page.visible(button), "the title card showed its play button")
        if again:
            page.click_element(button)
            wait_title(page, "ZOLKE ended", "the show ended")
            button = "again"
        # Whether the page ever asks for a tap to bring the sound back.
        page.evaluate(TAP_WATCH)
        # The moment of the click as the page gets it.
        page.evaluate("(() => { window.zolkeTestClick = null; for (const kind of ['pointerup', 'click'])"
                      " window.addEventListener(kind, () => { window.zolkeTestClick = window.zolkeTestClick"
                      " || Date.now() / 1000; }, true); return true; })()")
        with pulse.recording() as recording:
            if tap:
                x, y = page.centre(button)
                for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
                    page.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
            else:
                page.click_element(button)
            disturbed = act(page) if act else None
            wait_title(page, "ZOLKE ended", "the show ended")
    clicked = page.evaluate("window.zolkeTestClick")
    try:
        heard = HeardShow(context, page, recording, clicked, start, disturbed)
    except SoundError as error:
        fail(f"the sound: {error} (parec: {recording.error or 'nothing'})")
    print(f"  {heard}")
    return page, heard, recording


# Records whether the page's line that asks for a tap ever shows.
TAP_WATCH = ("(() => { const tap = document.getElementById('tap'); window.zolkeTestTapAsked = false;"
             " new MutationObserver(() => { window.zolkeTestTapAsked = window.zolkeTestTapAsked || !tap.hidden; })"
             ".observe(tap, {attributes: true}); return true; })()")


def expect_no_tap_asked(page):
    """The page never asked for a tap to bring its sound back: a context
    that only takes a moment to say that it runs needs none."""
    if page.evaluate("window.zolkeTestTapAsked"):
        fail("the page asked for a tap to bring back a sound that was playing")


def expect_heard(heard, start, end):
    """The music from `start` (unless its sound was disturbed) at its level,
    and the picture with the sound at every scene change HeardShow holds."""
    expect_full_show(heard.run, end)
    if heard.onset_music is not None and not -ONSET_PRECISION <= heard.onset_music - heard.music_first <= ONSET_SLACK:
        fail(f"the sound began at music {heard.onset_music:.3f} s, not within {ONSET_SLACK} s after "
             f"{heard.music_first:.3f} s, where the music first sounds from {start} s")
    if heard.music.correlation < MIN_CORRELATION or abs(heard.music.level_db) > MAX_LEVEL_DB:
        fail(f"the recording is not the music at its level: correlation {heard.music.correlation:.3f} "
             f"(at least {MIN_CORRELATION}), level {heard.music.level_db:+.2f} dB (within {MAX_LEVEL_DB} dB)")
    if heard.gap > MAX_GAP:
        fail(f"the sound stopped for {heard.gap * 1000:.0f} ms while it played")
    checked = [(name, offset) for name, _, offset in heard.offsets]
    if not checked or any(abs(offset) > MAX_OFFSET for _, offset in checked):
        fail(f"the picture and the sound are not together within {MAX_OFFSET * 1000:.0f} ms: {checked}")


def sound_case(engine, start=SOUND_START):
    """The title card's Play button clicked in a browser of `engine`, its
    sound recorded, ?start=`start` to the end: the recording is the music
    from `start` at its level, and the picture's scene changes lie within
    MAX_OFFSET of the sound heard at their time."""
    def case(context):
        page, heard, _ = heard_show(context, engine, start)
        expect_heard(heard, start, context.times["end"])
        expect_music_followed(report(page))
        expect_no_tap_asked(page)
        expect_clean_webgl(page)
    return case


# When the cases that disturb the sound disturb it, after the click, for
# how long, and where they start: so that the closing text's scene change
# (51 s) comes a few seconds after the sound is back, however slowly a busy
# machine's browser takes the driver's commands.
DISTURB_AFTER = 1.0
SUSPENDED_SECONDS = 1.0
SUSPENDED_START = 44
HIDDEN_SECONDS = 10.0
HIDDEN_START = 36


def case_suspended(context):
    """The page's audio context suspended for a second in mid-show (as a
    system does on a call), then a tap on the picture: the page resumes it,
    and the sound is back and in step within REJOIN_SECONDS."""
    moments = {}

    def suspend(page):
        time.sleep(DISTURB_AFTER)
        page.evaluate("Module.page.audio.context.suspend().then(() => true)")
        time.sleep(SUSPENDED_SECONDS)
        moments["asked"] = page.evaluate(page.visible("tap"))
        x, y = page.centre("canvas")
        back = time.time()
        page.click(x, y)
        return back

    page, heard, _ = heard_show(context, "chromium", SUSPENDED_START, act=suspend)
    print(f"  the page asked for a tap: {moments['asked']}")
    if not moments["asked"]:
        fail("the page did not ask for a tap while its sound was suspended")
    expect_heard(heard, SUSPENDED_START, context.times["end"])


def case_hidden(context):
    """The page's tab hidden behind another for HIDDEN_SECONDS in mid-show
    and shown again: the show plays on unseen, the music with it, and the
    picture is with the sound again within REJOIN_SECONDS."""
    moments = {}

    def hide(page):
        time.sleep(DISTURB_AFTER)
        page.evaluate("(() => { window.zolkeTestHidden = 0; document.addEventListener('visibilitychange', () => {"
                      " if (document.hidden) window.zolkeTestHidden += 1; }); return true; })()")
        handle = page.hide()
        time.sleep(HIDDEN_SECONDS)
        back = time.time()
        page.show(handle)
        moments["hidden"] = page.evaluate("window.zolkeTestHidden")
        return back

    page, heard, _ = heard_show(context, "firefox", HIDDEN_START, act=hide)
    if not moments["hidden"]:
        fail("the page was not hidden behind the other tab")
    expect_heard(heard, HIDDEN_START, context.times["end"])
    expect_music_followed(report(page))


# The page asks Firefox for its output latency while its music's first
# source waits to be heard (src/sfml-web/SFML/Audio/SoundStream.cpp); asked
# while a sound plays, Firefox has frozen the page. This many shows, each
# to its end, show whether that moment is safe.
LATENCY_RUNS = 100


def case_firefox_latency(context):
    """LATENCY_RUNS shows from 58 s in one Firefox with its sound playing
    into a null sink: every one plays to its end (none freezes)."""
    with Pulse() as pulse:
        page = context.open("?start=58&report-timeline", engine="firefox", env=pulse.env())
        for run in range(LATENCY_RUNS):
            if run:
                page.navigate(context.urls["webdriver"] + "?start=58&report-timeline")
            wait_in_page(page, page.visible("play"), "the title card showed its play button")
            page.click_element("play")
            wait_title(page, "ZOLKE ended", "the show ended")
            print(f"  show {run + 1}: ended")


case_firefox_latency.seconds = LATENCY_RUNS * 60


def case_phone_sound(context):
    """A tap on Play on a phone-sized page with touch starts the sound."""
    page, heard = heard_show(context, "chromium", SOUND_START, handle=phone, tap=True)[:2]
    expect_heard(heard, SOUND_START, context.times["end"])
    expect_music_followed(report(page))
    expect_no_tap_asked(page)


# A Play again may take this much more memory than the show before it:
# the decoded music alone is 21 MB.
AGAIN_GROWTH_BYTES = 10 << 20


def case_play_again(context):
    """Play again, twice: the music from the start again, in step, and the
    browser holding no more memory after the third show than after the
    second."""
    page, heard = heard_show(context, "chromium", SOUND_START, again=True)[:2]
    expect_heard(heard, SOUND_START, context.times["end"])
    second = context.browser.memory()
    page.click_element("again")
    wait_title(page, "ZOLKE ended", "the show ended")
    third = context.browser.memory()
    print(f"  the browser's memory: {second / 2**20:.0f} MB after the second show, {third / 2**20:.0f} MB after "
          "the third")
    if third - second > AGAIN_GROWTH_BYTES:
        fail(f"the browser holds {(third - second) / 2**20:.0f} MB more after playing again")


def scene_times(page):
    """The scenes the page logged: (name, music time, wall time) in order."""
    return [(found.group(1), float(found.group(2)), wall) for found, wall in
            ((SCENE_LINE.match(text), wall) for kind, text, wall in page.console()) if found]


# The page around the show.

# A phone held upright, as Chromium emulates one: CSS pixels, device
# pixels to each.
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True,
         "screenOrientation": {"type": "portraitPrimary", "angle": 0}}
# Records the orientations the page asks the screen to lock to.
LOCK_WATCH = """
(() => {
  window.zolkeTestLocks = [];
  if (!window.screen.orientation) return;
  const lock = screen.orientation.lock && screen.orientation.lock.bind(screen.orientation);
  screen.orientation.lock = (orientation) => {
    window.zolkeTestLocks.push(orientation);
    return lock ? lock(orientation) : Promise.reject(new Error('no lock'));
  };
})();
"""


def phone(page):
    """Chromium's page as a phone held upright, with touch, recording the
    orientations it asks for."""
    page.call("Emulation.setDeviceMetricsOverride", PHONE)
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    page.call("Page.addScriptToEvaluateOnNewDocument", {"source": LOCK_WATCH})


def case_phone_upright(context):
    """A phone held upright: the page says to turn it, a tap on Play plays
    the show and asks the screen for landscape, and the page says to turn
    the phone for as long as it stays upright."""
    page = context.open("?report-timeline", handle=phone)
    wait_in_page(page, page.visible("play"), "the title card showed its play button")
    if not page.evaluate(page.visible("turn")):
        fail("the title card of a phone held upright does not say to turn it")
    x, y = page.centre("play")
    for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
        page.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
    wait_playing(page)
    locks = page.evaluate("window.zolkeTestLocks")
    print(f"  orientation locks asked: {locks}")
    if locks != ["landscape"]:
        fail(f"the tap on Play did not ask for landscape once: {locks}")
    upright = page.evaluate("matchMedia('(orientation: portrait)').matches")
    if page.evaluate(page.visible("turn")) != upright:
        fail(f"the hint to turn the phone is {'not ' if upright else ''}shown on a phone "
             f"{'still upright' if upright else 'turned'}")


def case_card_steady(context):
    """The title card's heading stays where it is while the progress bar
    gives way to the Play button, and after the show ends; the Play again
    button lies on the card's panel, not on the picture."""
    held = []

    def hold_data(page):
        page.browser.handlers["Fetch.requestPaused"] = lambda event: held.append(event["params"]["requestId"])
        page.call("Fetch.enable", {"patterns": [{"urlPattern": "*zolke.data*"}]})

    heading = "document.querySelector('h1').getBoundingClientRect().top"
    page = context.open("?report-timeline", handle=hold_data)
    page.wait_until(lambda left: held, WAIT_SECONDS, "the page asked for its data")
    page.wait_for(page.visible("progress"), WAIT_SECONDS, "the progress bar showed")
    loading = page.evaluate(heading)
    page.call("Fetch.disable")
    page.browser.send("Fetch.continueRequest", {"requestId": held[0]}, page.session)
    wait_in_page(page, page.visible("play"), "the title card showed its play button")
    ready = page.evaluate(heading)
    page.click_element("play")
    wait_playing(page)
    escape(page)
    wait_title(page, "ZOLKE ended", "the show ended")
    ended = page.evaluate(heading)
    print(f"  the heading's top: {loading:.1f} px loading, {ready:.1f} px ready, {ended:.1f} px ended")
    if max(loading, ready, ended) - min(loading, ready, ended) > 0.5:
        fail(f"the heading moved: {loading:.1f}, {ready:.1f}, {ended:.1f} px")
    inside = page.evaluate("(() => { const b = document.getElementById('again').getBoundingClientRect(),"
                           " p = document.querySelector('.panel').getBoundingClientRect();"
                           " return b.left >= p.left && b.right <= p.right && b.top >= p.top"
                           " && b.bottom <= p.bottom; })()")
    if not inside:
        fail("the Play again button is not on the card's panel")


# Bad environments.

def shows_error(page, text=None):
    """The page ends in its error state: the message shown, said on the
    console, and the title; the message is `text` when given."""
    wait_title(page, ERROR_TITLE, "the page said it failed")
    if not page.evaluate(page.visible("message")):
        fail("the message is not shown")
    shown = page.evaluate("document.getElementById('message').textContent.trim()")
    print(f"  message: {shown}")
    if not shown or (text and shown != text):
        fail(f"the message says {shown!r}, not {text!r}")
    errors = [line for kind, line, _ in page.console() if kind == "error"]
    if not any(shown in line for line in errors):
        fail(f"the message is not on the console: {errors}")


def without(flag):
    def case(context):
        shows_error(context.open("", flags=(flag,)), NO_WEBGL2)
    return case


def case_data_not_loaded(context):
    def refuse_data(page):
        def refuse(event):
            page.browser.send("Fetch.failRequest", {"requestId": event["params"]["requestId"],
                                                    "errorReason": "Failed"}, page.session)
        page.browser.handlers["Fetch.requestPaused"] = refuse
        page.call("Fetch.enable", {"patterns": [{"urlPattern": "*zolke.data*"}]})

    shows_error(context.open("", handle=refuse_data))


def case_context_lost(context):
    page = context.open("?autoplay&report-timeline")
    wait_playing(page)
    page.evaluate("document.getElementById('canvas').getContext('webgl2')"
                  ".getExtension('WEBGL_lose_context').loseContext()")
    shows_error(page)


CASES = {
    **{f"still_{time}": still_case(time) for time in STILL_TIMES},
    "live_end": case_live_end,
    "escape_fullscreen": ends_by("?report-timeline", escape, "Escape"),
    "escape_autoplay": ends_by("?autoplay&report-timeline", escape, "Escape"),
    "right_button": case_right_button,
    "no_webgl2": without("--disable-webgl2"),
    "no_webgl": without("--disable-3d-apis"),
    "data_not_loaded": case_data_not_loaded,
    "context_lost": case_context_lost,
    "phone_upright": case_phone_upright,
    "card_steady": case_card_steady,
    "leave_fullscreen": ends_by("?report-timeline", leave_fullscreen, "Escape"),
    "sound_1": sound_case("chromium"),
    "sound_2": sound_case("chromium"),
    "webkit_live_end": clicked_live_end("webkit"),
    "suspended_sound": case_suspended,
    "firefox_hidden_tab_sound": case_hidden,
    "phone_tap_sound": case_phone_sound,
    "play_again_sound": case_play_again,
    "no_audio": case_no_audio,
    "firefox_latency_100": case_firefox_latency,
    **{f"{engine}_{name}": case for engine in ("firefox", "webkit") for name, case in (
        ("stills", stills_case(engine)),
        ("escape", ends_by("?report-timeline", escape, "Escape", engine)),
        ("leave_fullscreen", ends_by("?report-timeline", leave_fullscreen, "Escape", engine)),
        ("sound_1", sound_case(engine)),
        ("sound_2", sound_case(engine)),
    )},
    # The whole show with its sound, from its lead-in: the start a viewer
    # meets, and every scene change against the sound.
    **{f"{prefix}sound_whole": sound_case(engine, 0) for prefix, engine in (
        ("", "chromium"), ("firefox_", "firefox"), ("webkit_", "webkit"))},
}
# Cases run only when named: measurements, not checks of the page.
BY_NAME_ONLY = {"firefox_latency_100", "sound_whole", "firefox_sound_whole", "webkit_sound_whole"}
# The browsers driven over WebDriver, which need an X display for WebGL.
ENGINES = {"firefox": Firefox, "webkit": WebKit}


def main():
    linux_build, page_folder = (os.path.abspath(argument) for argument in sys.argv[1:3])
    chosen = sys.argv[3:] or [name for name in CASES if name not in BY_NAME_ONLY]
    unknown = [name for name in chosen if name not in CASES]
    if unknown:
        fail(f"no case {', '.join(unknown)}; the cases are {', '.join(CASES)}")
    times = show_times(linux_build)
    signal.signal(signal.SIGALRM, on_alarm)
    passed = failed = 0
    # Ended by a signal, the driver still ends the browsers, sound servers
    # and display it started, which live in sessions of their own.
    signal.signal(signal.SIGTERM, on_terminate)
    display = VirtualDisplay() if any(name.split("_")[0] in ENGINES for name in chosen) else None
    try:
        with tempfile.TemporaryDirectory(prefix="zolke-web-stills-") as stills, served(page_folder) as url, \
                served_recording(page_folder) as recording_url:
            urls = {"chromium": url, "webdriver": recording_url}
            subprocess.run([os.path.join(linux_build, "zolke"), "--capture", stills, "--at", ",".join(STILL_TIMES),
                            "--size", "x".join(map(str, STILL_SIZE))],
                           cwd=linux_build, check=True, stdout=subprocess.DEVNULL)
            for name in chosen:
                print(f"web: {name}")
                context = Case(urls, linux_build, stills, times)
                signal.alarm(getattr(CASES[name], "seconds", CASE_SECONDS))
                try:
                    CASES[name](context)
                    ok = True
                except SystemExit:
                    ok = False
                except (BrowserError, SoundError) as error:
                    print(f"FAIL: {error}")
                    ok = False
                except CaseTimeout:
                    print(f"FAIL: the case took more than {CASE_SECONDS} s")
                    ok = False
                finally:
                    signal.alarm(0)
                    context.close()
                context.show_console()
                print(f"web: {name} {'passed' if ok else 'FAILED'}")
                passed += ok
                failed += not ok
    finally:
        if display:
            display.stop()
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
