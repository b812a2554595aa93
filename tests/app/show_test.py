#!/usr/bin/env python3
"""End-to-end runs of the real program under a virtual display.

    show_test.py BUILD_DIR CLOSE_WINDOW_TOOL CASE
    show_test.py --list CONTENT_FILE...


Each case plays BUILD_DIR/zolke --report-timeline from a working directory
of its own (a copy of BUILD_DIR/Res, changed as the case says) and checks
what the show promises on the show's own loop clock, which the program
reports, never on wall time: a loaded machine makes start-up and frames
slower but must not fail a case. Every case also checks that the program
neither crashes nor hangs and stays under 1 GB of memory. The cases are
the functions of CASES below, each saying what it checks. --list prints
the cases CTest runs (tests/app/CMakeLists.txt), one a line with its
labels, for the content files named.
"""
import os
import random
import re
import resource
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import wave
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from show_run import (SCENE_ORDER, SILENT, TIMEOUT, DisplayLost, Run, VirtualDisplay, ender,  # noqa: E402
                      expect_ended, expect_full_show, expect_music_followed, fail, find_window, preloaded,
                      run_to_end, show_times, sound_env, wait_until_gone, xdotool)
from heard_music import Heard, SoundError  # noqa: E402
from pulse_sink import RATE, Pulse  # noqa: E402

MEMORY_LIMIT_KB = 1024 * 1024
# What was played is the music when its correlation with it is at least
# this, at a level within this many dB of the music's own.
MATCHED = 0.9
LEVEL_DB = 3
# How far the picture's music time may lie from the sound's at a frame.
IN_STEP_SECONDS = 0.03
# A whole show fullscreen keeps a loaded machine's processor busy enough
# that its sound output misses a few milliseconds now and then: so many of
# its one-second pieces match the music, and so far at most the music may
# come later at the end than at the start. A light show (in a small window)
# is held to nearly every piece, and to the picture.
FULL_SHOW_MATCHED_SHARE = 0.8
FULL_SHOW_DRIFT_SECONDS = 0.1
LIGHT_SHOW_MATCHED_SHARE = 0.95


class Case:
    """What a case works with: the build and the show's times, the close
    tool, its working directory and its copy of Res/, and its display."""

    def __init__(self, build, close_tool, workdir, display):
        self.build = build
        times = show_times(build)
        self.lead_in, self.end = times["leadIn"], times["end"]
        self.close_tool = close_tool
        self.workdir = workdir
        self.res = os.path.join(workdir, "Res")
        self.display = display

    def play(self, act=None, program="zolke", options=(), sound="null", folder=None, workdir=None):
        """Runs the program (from the build, or `folder`) in the case's
        working directory (or `workdir`) with `options`, its sound going to
        `sound` (show_run.sound_env); `act(process)` drives it meanwhile."""
        env = preloaded(sound_env(dict(os.environ, MESA_DEBUG="1"), sound, self.workdir))
        command = [os.path.join(folder or self.build, program), "--report-timeline", *options]
        status, out, err = run_to_end(command, workdir or self.workdir, env, act or (lambda process: None))
        run = Run(status, out, err, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
        run.show()
        if run.status != 0 and self.display.lost():
            raise DisplayLost()
        if run.status < 0:
            fail(f"the program was killed by signal {-run.status}")
        if run.max_rss_kb > MEMORY_LIMIT_KB:
            fail(f"the program used {run.max_rss_kb // 1024} MB")
        return run

    def close(self):
        subprocess.run([self.close_tool, "ZOLKE"])

    def closer(self, seconds_after_window):
        def act(process):
            if find_window(process) is None:
                return
            wait_until_gone(process, seconds_after_window)
            self.close()
        return act


# Content the cases make.

def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def huge_png(side=16000):
    """A valid side x side PNG, black, one bit a pixel: a few hundred kB on
    disk, a gigabyte once decoded to RGBA."""
    row = b"\0" + bytes((side + 7) // 8)
    data = zlib.compress(row * side, 9)
    header = struct.pack(">IIBBBBB", side, side, 1, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", data) + png_chunk(b"IEND", b"")


def write_wav(path, seconds, claimed_seconds=None):
    """A stereo 44.1 kHz tone of `seconds`; its header claims
    `claimed_seconds` of data when given."""
    rate = 44100
    frames = bytearray()
    for i in range(int(seconds * rate)):
        value = int(6000 * ((i // 100) % 2 * 2 - 1))
        frames += struct.pack("<hh", value, value)
    with wave.open(path, "wb") as out:
        out.setnchannels(2)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))
    if claimed_seconds is not None:
        claimed = int(claimed_seconds * rate) * 4
        with open(path, "r+b") as out:
            out.seek(4)
            out.write(struct.pack("<I", 36 + claimed))
            out.seek(40)
            out.write(struct.pack("<I", claimed))


def huge_squ(original):
    """The file's header with its square count raised to four billion,
    followed by its first records only."""
    data = bytearray(original[:4096])
    # Magic (6 bytes), two unused 16-bit values, then the 32-bit count.
    struct.pack_into("<I", data, 10, 0xFFFFFFF0)
    return bytes(data)


def damage(res, name, how):
    path = os.path.join(res, name)
    with open(path, "rb") as f:
        original = f.read()
    if how == "missing":
        os.remove(path)
        return
    if how == "empty":
        data = b""
    elif how == "cut_short":
        data = original[: len(original) // 2]
    elif how == "random":
        data = random.Random(name).randbytes(len(original))
    elif how == "oversized":
        if name.endswith(".png"):
            data = huge_png()
        elif name.endswith(".wav"):
            write_wav(path, 3, claimed_seconds=3600)
            return
        else:
            data = huge_squ(original)
    else:
        fail("unknown damage " + how)
    with open(path, "wb") as f:
        f.write(data)


# The cases.

def case_full(case):
    """The show ends by itself at its end on the loop clock, status 0, its
    scenes in order, and Mesa (MESA_DEBUG=1) reports no GL error on the way.
    What it played (recorded from a PulseAudio null sink) is the music from
    its start, at its level, in one piece to the end (a seek on the way
    would break the match), in step with the picture, and the clock
    followed the music throughout."""
    with Pulse() as pulse:
        with pulse.recording() as recording:
            run = case.play(sound=pulse)
    expect_full_show(run, case.end)
    heard = expect_music_heard(case, run, recording, 0)
    if heard.matched_share(MATCHED) < FULL_SHOW_MATCHED_SHARE or abs(heard.drift()) > FULL_SHOW_DRIFT_SECONDS:
        fail(f"the music was not heard in one piece: {heard.matched_share(MATCHED):.0%} of its seconds match it "
             f"(at least {FULL_SHOW_MATCHED_SHARE:.0%}), and it came {heard.drift() * 1000:+.0f} ms later at the end "
             f"(at most {FULL_SHOW_DRIFT_SECONDS * 1000:.0f} ms)")
    # A frame can outlast the morph's one second on a loaded machine, so a
    # scene may be missed; those shown come in the schedule's order, from
    # the opening to the closing text.
    shown = [scene for scene, _, _ in run.scenes]
    if shown[:1] != ["Scene0"] or shown[-1:] != ["Scene3"] or \
            [scene for scene in SCENE_ORDER if scene in shown] != shown:
        fail(f"scenes shown {shown}, not in the order {SCENE_ORDER}")


def expect_music_heard(case, run, recording, start):
    """What the run played, in `recording`, is the music from `start` to the
    end of the show (its median piece matching it, at its level), and the
    clock never left the music; what was heard, for further checks."""
    try:
        heard = Heard(recording.samples(), RATE, os.path.join(case.res, "audio.wav"), start)
    except (OSError, SoundError) as error:
        fail(f"the sound played: {error}")
    print(f"heard: the music from {start} s at {heard.music_starts:.3f} s of the recording, {heard.seconds:.0f} s of "
          f"it, correlation {heard.correlation:.3f} (median piece; {heard.matched_share(MATCHED):.0%} of them at least "
          f"{MATCHED}), {heard.drift() * 1000:+.0f} ms later at the end, level {heard.level_db:+.2f} dB")
    # The show ends half a second of lead-in after the music's time of its end.
    if heard.seconds < case.end - case.lead_in - start - 1:
        fail(f"the recording holds {heard.seconds:.1f} s of the music, not the whole show")
    if heard.correlation < MATCHED or abs(heard.level_db) > LEVEL_DB:
        fail(f"what was played is not the music from {start} s at its level (correlation {heard.correlation:.3f}, "
             f"at least {MATCHED}; level {heard.level_db:+.2f} dB, within {LEVEL_DB} dB)")
    expect_music_followed(run)
    return heard


def case_sound(case):
    """A light show (a 320 x 180 window) from --start 20, its sound recorded
    from a PulseAudio null sink: the music from 20 s to the end, every piece
    of it, and at the first frame of every scene but the first (whose sound
    has only begun) the picture's music time is the one heard at that
    moment (by the lag of the second of sound that holds it), within
    IN_STEP_SECONDS."""
    start = 20
    with Pulse() as pulse:
        with pulse.recording() as recording:
            run = case.play(options=("--windowed", "--size", "320x180", "--start", str(start)), sound=pulse)
    expect_full_show(run, case.end)
    heard = expect_music_heard(case, run, recording, start)
    if heard.matched_share(MATCHED) < LIGHT_SHOW_MATCHED_SHARE:
        fail(f"only {heard.matched_share(MATCHED):.0%} of the music's seconds match it (at least "
             f"{LIGHT_SHOW_MATCHED_SHARE:.0%})")
    offsets = heard.picture_offsets(run.scenes, run.loop_zero_wall, recording.start)
    for scene, loop_time, offset in offsets:
        print(f"heard: {scene} from {loop_time:.3f} s of loop clock, the picture {offset * 1000:+.0f} ms of the sound")
    apart = [offset for _, _, offset in offsets]
    if not apart:
        fail("no scene changed after the first: nothing to hold the picture against the sound by")
    if max(map(abs, apart)) > IN_STEP_SECONDS:
        fail(f"picture - sound at the scene changes: {', '.join(f'{a * 1000:+.0f} ms' for a in apart)}, not within "
             f"{IN_STEP_SECONDS * 1000:.0f} ms")
    print(f"heard: picture - sound at the scene changes: {', '.join(f'{a * 1000:+.0f} ms' for a in apart)}")


def case_gl_balance(case):
    """(ZOLKE_GL_COUNT builds) A whole show of zolke_gl_count: every GL
    object the program made is deleted by the time it exits (and, in a
    sanitizer build, nothing leaks); $ZOLKE_PRELOAD, if set, is preloaded
    into the program. It plays into a PulseAudio sink: where none can be
    reached, miniaudio (0.11.21, in SFML 3.0.2) frees the main loop of the
    PulseAudio context it failed to connect but not the context, which the
    sanitizer build's leak check reports."""
    with Pulse() as pulse:
        run = case.play(program="zolke_gl_count", sound=pulse)
    expect_full_show(run, case.end)
    for kind in ("buffers", "vertex arrays", "textures", "programs", "shaders"):
        counted = re.search(rf"^GL {kind}: (\d+) generated", run.err, re.M)
        if not counted or int(counted.group(1)) == 0:
            fail(f"no {kind} counted: is this a ZOLKE_GL_COUNT build?")
    if "GL objects left at exit: none" not in run.err:
        fail("GL objects were left alive at exit")


def case_start_windowed(case):
    """--windowed --size 320x180 --start 57: a 320 x 180 window, the
    closing text from where a show from the beginning stands at music 57 s,
    and the show's end as from the start."""
    geometry = []

    def act(process):
        window = find_window(process)
        if window is None:
            fail("no window appeared")
        geometry.append(xdotool("getwindowgeometry", window))

    run = case.play(act, options=("--windowed", "--size", "320x180", "--start", "57"))
    if not geometry or "Geometry: 320x180" not in " ".join(geometry[0]):
        fail(f"the window is not 320 x 180: {geometry}")
    expect_full_show(run, case.end)
    start = 57 + case.lead_in
    if not run.scenes or run.scenes[0][0] != "Scene3" or not start <= float(run.scenes[0][1]) < start + 1:
        fail(f"the show did not start in the closing text at {start} s of loop clock: {run.scenes}")


def case_no_sound_device(case):
    """No sound device (one that does not open), from --start 58: the show
    plays silently to its end with one line saying so, not a flood of sound
    errors."""
    run = case.play(options=("--start", "58"), sound="none")
    expect_full_show(run, case.end)
    if SILENT not in run.err:
        fail("no line says that the show plays without sound")
    if len(run.err.splitlines()) > 100:
        fail(f"{len(run.err.splitlines())} lines on the error stream: the failing sound calls flood it")


def case_short_music(case):
    """A 7 s music: it is played again as it ends, the opening scene comes
    back with it, and the show still ends at its end on the loop clock. The
    report says when the music was played again, so no frame needs to fall
    into the short stretch of the tile field between."""
    write_wav(os.path.join(case.res, "audio.wav"), 7)
    run = case.play()
    expect_full_show(run, case.end)
    if not run.music_restarts:
        fail("the music was not played again as it ended")
    after = [scene for scene, loop_time, _ in run.scenes if float(loop_time) >= run.music_restarts[0]]
    if after[:1] != ["Scene0"]:
        fail(f"the opening scene did not come back with the music: {run.scenes}")
    if "not advancing" in run.err:
        fail("the music's end was taken for a stall")


def let_music_open(process, pipe):
    """Opens the named pipe the program waits on, once it waits, and closes
    it: the program reads an empty music and goes on. Never waits for a
    program that ended before opening it."""
    while process.poll() is None:
        try:
            os.close(os.open(pipe, os.O_WRONLY | os.O_NONBLOCK))
            return
        except OSError:
            time.sleep(0.05)


def ends_in_lead_in(why, act_on_window):
    """A case whose act, once the window shows, ends the show in the
    lead-in: the key or the close request waits in the event queue until
    the first frame of the lead-in sees it. However fast the machine, the
    program cannot reach that frame first: Res/audio.wav is a named pipe,
    and opening the music, the last step before the loop clock starts,
    waits until the case has acted and opens the pipe's other end (which
    it then closes, leaving the show without music)."""
    def case_function(case):
        music = os.path.join(case.res, "audio.wav")
        os.remove(music)
        os.mkfifo(music)

        def act(process):
            window = find_window(process)
            if window is None:
                fail("no window appeared")
            act_on_window(case, process, window, lambda: let_music_open(process, music))
        expect_ended(case.play(act), why, at_most=case.lead_in)
    return case_function


def close_request(case, process, window, go_on):
    case.close()
    go_on()


def escape_held(case, process, window, go_on):
    xdotool("windowfocus", "--sync", window)
    xdotool("keydown", "Escape")
    go_on()
    wait_until_gone(process, TIMEOUT)
    xdotool("keyup", "Escape")


def escape_tapped(case, process, window, go_on):
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "Escape")
    go_on()


def escape_then_focus_lost(case, process, window, go_on):
    xdotool("windowfocus", "--sync", window)
    xdotool("keydown", "Escape")
    xdotool("windowfocus", "--sync", xdotool("search", "--maxdepth", "0", "--name", "")[0])
    go_on()
    wait_until_gone(process, TIMEOUT)
    xdotool("keyup", "Escape")


def ends_by(why, act):
    """A case where the viewer ends the show by `act`, at any time."""
    def case_function(case):
        expect_ended(case.play(act), why)
    return case_function


def case_resize_tiny(case):
    """The window resized to 1 x 1 and back during the show, then closed:
    no crash, no GL error, status 0."""
    def act(process):
        window = find_window(process)
        if window is None:
            fail("no window appeared")
        for size in (("1", "1"), ("1280", "720"), ("1", "1"), ("1280", "720")):
            time.sleep(1)
            xdotool("windowsize", window, *size)
        time.sleep(1)
        case.close()
    run = case.play(act)
    expect_ended(run, "window closed")
    if "Mesa: User error" in run.err:
        fail("GL errors around the resizes")


def case_damaged(case, name, how):
    """Res/NAME missing, empty, cut_short, random or oversized: the show
    goes on without it, or with what of it can be read (status 0 and a line
    naming the file); a missing square picture ends it before its loop
    clock starts with a message and status 1."""
    damage(case.res, name, how)
    run = case.play(case.closer(2))
    # Only a square picture that cannot be opened stops the show; one that
    # opens shows the squares it holds whole, if any.
    if name.endswith(".squ") and how == "missing":
        if run.status != 1 or run.started:
            fail(f"status {run.status}: a missing square picture must end the show before its loop clock starts, "
                 "status 1")
    else:
        expect_ended(run, "window closed")
    # SFML opens a WAV by its header alone: one cut short, or claiming more
    # than it has, plays what there is without a word.
    quiet = name.endswith(".wav") and how in ("cut_short", "oversized")
    if not quiet and "Res/" + name not in run.err:
        fail("no message names Res/" + name)


def about_res(run):
    """The lines of the program's errors that name a file or folder of Res/."""
    return [line for line in run.err.splitlines() if "Res/" in line]


def case_res_empty(case):
    """An empty Res/: one line says that the show cannot start without its
    first square picture, none names the files after it, status 1."""
    shutil.rmtree(case.res)
    os.mkdir(case.res)
    run = case.play()
    said = ["Cannot open Res/scene0.squ: the show cannot start without this square picture."]
    if run.status != 1 or run.started or about_res(run) != said:
        fail(f"an empty Res/ must end the show before its loop clock starts, status 1, with the one line {said}")


def started_elsewhere(beside):
    """The program copied into a folder named in Greek and Japanese, with
    Res/ beside it or not, started from another, empty working directory
    with --start 57."""
    def case_function(case):
        program_folder = os.path.join(case.workdir, "Ωμέγα-日本 program")
        os.mkdir(program_folder)
        shutil.copy2(os.path.join(case.build, "zolke"), program_folder)
        if beside:
            shutil.move(case.res, program_folder)
        else:
            shutil.rmtree(case.res)
        elsewhere = os.path.join(case.workdir, "elsewhere")
        os.mkdir(elsewhere)
        run = case.play(options=("--windowed", "--size", "320x180", "--start", "57"), folder=program_folder,
                        workdir=elsewhere)
        if beside:
            expect_full_show(run, case.end)
            if "Res/" in run.err:
                fail("a content file was missed")
        else:
            said = f"Res/ is neither in the working directory ({elsewhere}) nor beside the program ({program_folder})"
            lines = about_res(run)
            if run.status != 1 or run.started or len(lines) != 2 or said not in lines[0] or \
                    "Res/scene0.squ" not in lines[1]:
                fail("without Res/ anywhere, one line must name both folders and one the first square picture "
                     "before the show ends, status 1")
    return case_function


def picture_rows(width, height):
    """The rows the show's 16:9 picture covers on a screen of that size:
    all of them, or a band in the middle with black bars above and below."""
    picture = min(height, width * 9 // 16)
    top = (height - picture) // 2
    return top, top + picture


def lit(row):
    """Share of a row's RGB pixels that are not black."""
    pixels = len(row) // 3
    return sum(1 for i in range(0, len(row), 3) if row[i] or row[i + 1] or row[i + 2]) / pixels


def case_fullscreen(case, size):
    """Fullscreen with --size WxH on a screen of that size: the window takes
    the screen, and a screenshot of the opening picture (which fills the
    whole 16:9 frame) shows it letterboxed: black rows above and below on
    4:3, none on 16:9, picture from the first row of its band to the last."""
    width, height = (int(side) for side in size.split("x"))
    top, bottom = picture_rows(width, height)
    seen = []

    def act(process):
        if find_window(process) is None:
            fail("no window appeared")
        # The lead-in is black; the first picture is the opening's, which
        # stands for more than five seconds of music.
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline and process.poll() is None:
            rows = case.display.screenshot()
            if rows and sum(lit(row) for row in rows[top:bottom]) > 0.9 * (bottom - top):
                seen.append(rows)
                break
            time.sleep(0.1)
        case.close()

    run = case.play(act, options=("--size", size))
    expect_ended(run, "window closed")
    if not seen:
        fail("no screenshot showed the opening picture")
    rows = seen[0]
    # The band's edges may round to the row on either side.
    bars = [y for y in list(range(0, top - 1)) + list(range(bottom + 1, height)) if lit(rows[y]) > 0]
    if bars:
        fail(f"rows {bars[:3]}... outside the picture's band {top}-{bottom} are not black")
    edges = [y for y in (top + 1, bottom - 2) if lit(rows[y]) < 0.9]
    if edges:
        fail(f"rows {edges} inside the picture's band {top}-{bottom} are not the picture")
    print(f"{size}: black above row {top} and from row {bottom}, the picture between")


def case_fullscreen_nearest(case):
    """Fullscreen with --size 1024x768 on a display that has only
    1280x720: one line says so and the window takes the nearest mode."""
    geometry = []

    def act(process):
        window = find_window(process)
        if window is None:
            fail("no window appeared")
        geometry.append(" ".join(xdotool("getwindowgeometry", window)))
        case.close()

    run = case.play(act, options=("--size", "1024x768"))
    expect_ended(run, "window closed")
    if "no fullscreen mode of 1024x768: using the nearest, 1280x720." not in run.err:
        fail("no line says that 1024x768 is not offered and which mode was taken")
    if "Geometry: 1280x720" not in geometry[0]:
        fail(f"the window is not 1280 x 720: {geometry}")


CASES = {
    "full": case_full,
    "gl_balance": case_gl_balance,
    "start_windowed": case_start_windowed,
    "no_sound_device": case_no_sound_device,
    "sound": case_sound,
    "short_music": case_short_music,
    # Escape held from loading on, tapped (pressed and released within one
    # poll), or pressed and then the focus lost while held, and a close
    # request during loading, each end the show in the lead-in, status 0.
    "escape_held": ends_in_lead_in("Escape", escape_held),
    "escape_tap": ends_in_lead_in("Escape", escape_tapped),
    "focus_lost_escape": ends_in_lead_in("Escape", escape_then_focus_lost),
    "close_loading": ends_in_lead_in("window closed", close_request),
    # The other ways a party's rules ask to end an entry, status 0.
    "alt_f4": ends_by("Alt-F4", ender(key="alt+F4")),
    "right_button": ends_by("right mouse button", ender(button=3)),
    "resize_tiny": case_resize_tiny,
    "fullscreen_nearest": case_fullscreen_nearest,
    # Res/ beside the program, when the working directory has none, is read
    # from there and the show plays to its end; with no Res/ anywhere, one
    # line names both folders, then the missing square picture ends it,
    # status 1.
    "res_beside_program": started_elsewhere(beside=True),
    "res_nowhere": started_elsewhere(beside=False),
    "res_empty": case_res_empty,
    # damaged/FILE/DAMAGE and fullscreen/WxH take their parameters from the name.
    "damaged": case_damaged,
    "fullscreen": case_fullscreen,
}


# The sizes party rules name, each on a screen of its own size.
FULLSCREEN_SIZES = ("640x480", "1024x768", "1280x720", "1920x1080")
DAMAGES = ("missing", "empty", "cut_short", "random", "oversized")
# The cases that play the whole show take over a minute.
SLOW = ("full", "short_music")
# The cases that record the sound as it plays (CTest runs them alone).
SOUND = ("full", "sound")


def listed_cases(content_files):
    """Every case CTest runs, with its labels: the cases of CASES, damaged/
    for each content file and damage, fullscreen/ at each size. gl_balance
    needs a ZOLKE_GL_COUNT build, whose CTest names it on its own."""
    for name in CASES:
        if name == "damaged":
            names = [f"damaged/{file}/{how}" for file in content_files for how in DAMAGES]
        elif name == "fullscreen":
            names = [f"fullscreen/{size}" for size in FULLSCREEN_SIZES]
        elif name == "gl_balance":
            names = []
        else:
            names = [name]
        for listed in names:
            yield listed, ("e2e",) + (("slow",) if listed in SLOW else ()) + (("sound",) if listed in SOUND else ())


def screen_for(name, parameters):
    """The virtual screen a case needs: a fullscreen case's own size."""
    return parameters[0] if name == "fullscreen" else "1280x720"


def main():
    if sys.argv[1:2] == ["--list"]:
        for name, labels in listed_cases(sys.argv[2:]):
            print(name, ",".join(labels))
        return
    build, close_tool = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    name, *parameters = sys.argv[3].split("/")
    if name not in CASES:
        fail("unknown case " + sys.argv[3])
    for attempt in range(3):
        display = VirtualDisplay(screen_for(name, parameters))
        try:
            with tempfile.TemporaryDirectory(prefix="zolke-show-") as workdir:
                shutil.copytree(os.path.join(build, "Res"), os.path.join(workdir, "Res"))
                CASES[name](Case(build, close_tool, workdir, display), *parameters)
            break
        except DisplayLost:
            print("the virtual display ended during the case; once more on a new one")
        finally:
            display.stop()
    else:
        fail("the virtual display kept ending")
    print("PASS")


if __name__ == "__main__":
    main()
