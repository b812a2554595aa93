#!/usr/bin/env python3
"""End-to-end runs of the real program under a virtual display.

    show_test.py BUILD_DIR CLOSE_WINDOW_TOOL CASE

Each case plays BUILD_DIR/zolke --report-timeline from a working directory
of its own (a copy of BUILD_DIR/Res, changed as the case says) and checks
what the show promises on the show's own loop clock, which the program
reports, never on wall time: a loaded machine makes start-up and frames
slower but must not fail a case. Every case also checks that the program
neither crashes nor hangs and stays under 1 GB of memory.

Cases:
  full                 the show ends by itself 60 s after its loop clock
                       started, status 0, its scenes in order (a scene
                       shorter than a frame may be missed), and Mesa
                       (MESA_DEBUG=1) reports no GL error on the way
  short_music          a 7 s music: it is played again as it ends, the
                       opening scene comes back, and the show still ends
                       60 s after its loop clock started
  escape_held          Escape held from loading on ends the show in the
                       lead-in, status 0
  escape_tap           Escape tapped (pressed and released within one poll)
                       ends the show in the lead-in, status 0
  close_loading        a close request during loading ends it, status 0
  focus_lost_escape    Escape pressed, then the focus lost while it is held:
                       the press ends the show, status 0
  resize_tiny          the window resized to 1 x 1 and back during the show,
                       then closed: no crash, no GL error, status 0
  gl_balance           (ZOLKE_GL_COUNT builds) a whole show of
                       zolke_gl_count: every GL object the program made is
                       deleted by the time it exits (and, in a sanitizer
                       build, nothing leaks); $ZOLKE_PRELOAD, if set, is
                       preloaded into the program
  no_sound_device      no sound device (an unknown OpenAL driver), from
                       --start 58: the show plays silently to its end with
                       one line saying so, not a flood of sound errors
  start_windowed       --windowed --size 320x180 --start 57: a 320 x 180
                       window, the closing text from 57.5 s of loop clock
                       on, and the show's end at 60 s as from the start
  damaged/FILE/DAMAGE  Res/FILE missing, empty, cut_short, random or
                       oversized: the show goes on without it, or with what
                       of it can be read (status 0 and a line naming the
                       file); a missing square picture ends it before its
                       loop clock starts with a message and status 1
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

MEMORY_LIMIT_KB = 1024 * 1024
# A case that has not ended by then hangs: start-up on a loaded machine
# takes seconds, a whole show one minute.
TIMEOUT = 240
SCENE_ORDER = ["Scene0", "Scene1", "Scene1_5", "Scene2", "Scene3"]
# Longest frame taken for a working show: a loaded machine has been seen to
# take over 3 s for one frame of the closing scene.
LAST_FRAME = 10.0
LEAD_IN = 0.5


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()


def find_window(process):
    """The show's window id, once it is visible; None if the program ended first."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline and process.poll() is None:
        found = xdotool("search", "--onlyvisible", "--name", "^ZOLKE$")
        if found:
            return found[0]
        time.sleep(0.05)
    return None


def wait_until_gone(process, seconds):
    deadline = time.monotonic() + seconds
    while process.poll() is None and time.monotonic() < deadline:
        time.sleep(0.05)


# --- content made by the cases ----------------------------------------------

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


# --- running the program ----------------------------------------------------

class Run:
    def __init__(self, status, out, err, max_rss_kb):
        self.status = status
        self.out = out
        self.err = err
        self.max_rss_kb = max_rss_kb
        self.started = re.search(r"^loop clock started ([\d.]+) s after program start$", out, re.M)
        last = re.search(r"^last frame at ([\d.]+) s of loop clock$", out, re.M)
        self.last_frame = float(last.group(1)) if last else None
        ended = re.search(r"^show ended at ([\d.]+) s of loop clock: (.+)$", out, re.M)
        self.end = float(ended.group(1)) if ended else None
        self.why = ended.group(2) if ended else None
        self.scenes = re.findall(r"^(Scene\w+|none) from ([\d.]+) s of loop clock$", out, re.M)

    def show(self):
        print(f"status {self.status}, at most {self.max_rss_kb // 1024} MB")
        print(self.out, end="")
        for line in self.err.splitlines():
            print("zolke: " + line)


def run_to_end(command, workdir, env, act):
    """Runs `command` in `workdir` until it ends, its output going to files
    there; `act(process)` drives it meanwhile. Returns its exit status and
    what it wrote on standard output and standard error, with Unix line
    ends."""
    out_path = os.path.join(workdir, "stdout")
    err_path = os.path.join(workdir, "stderr")
    with open(out_path, "w") as out, open(err_path, "w") as err:
        process = subprocess.Popen(command, cwd=workdir, env=env, stdout=out, stderr=err)
        try:
            act(process)
            process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            fail(f"the program did not end within {TIMEOUT} s")
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    # Read as text, CR LF line ends (the Windows build's) become LF.
    with open(out_path, errors="replace") as out, open(err_path, errors="replace") as err:
        return process.returncode, out.read(), err.read()


def play(build, workdir, act, program="zolke", options=(), sound="null"):
    """Runs the program in `workdir` with `options` and OpenAL Soft's
    `sound` driver; `act(process)` drives it meanwhile."""
    env = dict(os.environ, ALSOFT_DRIVERS=sound, MESA_DEBUG="1")
    if os.environ.get("ZOLKE_PRELOAD"):
        env["LD_PRELOAD"] = os.environ["ZOLKE_PRELOAD"]
        # The preloaded library comes before the sanitizer's runtime.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"
    status, out, err = run_to_end([os.path.join(build, program), "--report-timeline", *options], workdir, env, act)
    run = Run(status, out, err, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
    run.show()
    if run.status != 0 and display_server.poll() is not None:
        raise DisplayLost()
    if run.status < 0:
        fail(f"the program was killed by signal {-run.status}")
    if run.max_rss_kb > MEMORY_LIMIT_KB:
        fail(f"the program used {run.max_rss_kb // 1024} MB")
    return run


def expect_ended(run, why, at_most=None):
    if run.status != 0:
        fail(f"exit status {run.status}")
    if run.why != why:
        fail(f"the show ended by {run.why!r}, not by {why!r}")
    if at_most is not None and run.end > at_most:
        fail(f"the show ended at {run.end} s of loop clock, after {at_most} s")


def expect_full_show(run):
    expect_ended(run, "end of show")
    # The check of each frame: the last frame drawn was checked at 60 s or
    # before, the next check, however late a slow frame made it, ended it.
    if not (run.last_frame <= 60.0 < run.end):
        fail(f"the last frame was checked at {run.last_frame} s and the show ended at {run.end} s of loop clock")
    if run.last_frame < 60.0 - LAST_FRAME:
        fail(f"no frame between {run.last_frame} s and 60 s of loop clock")
    if "Mesa: User error" in run.err:
        fail("GL errors during the show")


STILL_TIMES = "3,17,30.5,41,57"


def pixels(png):
    """The picture as raw RGBA bytes, decoded by ffmpeg."""
    return subprocess.run(["ffmpeg", "-v", "error", "-i", png, "-f", "rawvideo", "-pix_fmt", "rgba", "-"],
                          capture_output=True, check=True).stdout


def compare_stills(linux_build, stills, scratch, same_pixels):
    """Compares the five stills in `stills` with those of the Linux build's
    same command (--capture DIR --at STILL_TIMES --size 640x360, made in
    `scratch`): at least the share `same_pixels` of each picture's pixels
    must be the same."""
    linux = os.path.join(scratch, "linux-stills")
    subprocess.run([os.path.join(linux_build, "zolke"), "--capture", linux, "--at", STILL_TIMES, "--size", "640x360"],
                   cwd=linux_build, check=True, stdout=subprocess.DEVNULL)
    names = sorted(os.listdir(linux))
    if sorted(os.listdir(stills)) != names or len(names) != 5:
        fail(f"the stills are not the Linux build's five: {names}")
    for name in names:
        ours, theirs = pixels(os.path.join(stills, name)), pixels(os.path.join(linux, name))
        if len(ours) != len(theirs):
            fail(f"{name}: not the same size as the Linux build's")
        differing = sum(1 for i in range(0, len(ours), 4) if ours[i:i + 4] != theirs[i:i + 4])
        share = 1 - differing / (len(ours) // 4)
        print(f"  {name}: {differing} of {len(ours) // 4} pixels differ from the Linux build's")
        if share < same_pixels:
            fail(f"{name}: only {share:.4%} of the pixels are the Linux build's")


def closer(close_tool, seconds_after_window):
    def act(process):
        window = find_window(process)
        if window is None:
            return
        wait_until_gone(process, seconds_after_window)
        subprocess.run([close_tool, "ZOLKE"])
    return act


def start_display():
    """A virtual display of this case's own. Other users of this machine may
    run X servers in other file systems but the same network: a display
    number is taken only if no lock file here and no socket in the network
    (X clients try the abstract socket first) uses it. Without -noreset the
    server resets whenever its last client leaves: an xdotool call that
    looks for the window before the program has connected would make the
    program's own connection fail."""
    for _ in range(100):
        number = random.randint(100, 29999)
        with open("/proc/net/unix") as sockets:
            if f"@/tmp/.X11-unix/X{number}" in sockets.read() or os.path.exists(f"/tmp/.X{number}-lock"):
                continue
        read, write = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", f":{number}", "-displayfd", str(write), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        # Xvfb writes the number once it accepts connections, and nothing
        # if it could not take the display.
        with os.fdopen(read) as pipe:
            ready = pipe.readline().strip()
        if ready:
            os.environ["DISPLAY"] = ":" + ready
            return server
        server.wait()
    fail("no virtual display could be started")


class DisplayLost(Exception):
    """The virtual display ended while the case ran: the machine's fault
    (another user's run may stop X servers), not the show's."""


display_server = None


def main():
    global display_server
    build, close_tool, case = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
    for attempt in range(3):
        display_server = start_display()
        try:
            with tempfile.TemporaryDirectory(prefix="zolke-show-") as workdir:
                res = os.path.join(workdir, "Res")
                shutil.copytree(os.path.join(build, "Res"), res)
                run_case(build, close_tool, case, workdir, res)
            break
        except DisplayLost:
            print("the virtual display ended during the case; once more on a new one")
        finally:
            if display_server.poll() is None:
                display_server.terminate()
            display_server.wait()
    else:
        fail("the virtual display kept ending")
    print("PASS")


def run_case(build, close_tool, case, workdir, res):
    if case == "full":
        run = play(build, workdir, lambda process: None)
        expect_full_show(run)
        # A frame can outlast the morph's one second on a loaded machine, so
        # a scene may be missed; those shown come in the schedule's order,
        # from the opening to the closing text.
        shown = [scene for scene, _ in run.scenes]
        if shown[:1] != ["Scene0"] or shown[-1:] != ["Scene3"] or \
                [scene for scene in SCENE_ORDER if scene in shown] != shown:
            fail(f"scenes shown {shown}, not in the order {SCENE_ORDER}")
    elif case == "gl_balance":
        run = play(build, workdir, lambda process: None, program="zolke_gl_count")
        expect_full_show(run)
        for kind in ("buffers", "vertex arrays", "textures", "programs", "shaders"):
            counted = re.search(rf"^GL {kind}: (\d+) generated", run.err, re.M)
            if not counted or int(counted.group(1)) == 0:
                fail(f"no {kind} counted: is this a ZOLKE_GL_COUNT build?")
        if "GL objects left at exit: none" not in run.err:
            fail("GL objects were left alive at exit")
    elif case == "start_windowed":
        geometry = []

        def act(process):
            window = find_window(process)
            if window is None:
                fail("no window appeared")
            geometry.append(xdotool("getwindowgeometry", window))

        run = play(build, workdir, act, options=("--windowed", "--size", "320x180", "--start", "57"))
        if not geometry or "Geometry: 320x180" not in " ".join(geometry[0]):
            fail(f"the window is not 320 x 180: {geometry}")
        expect_full_show(run)
        # The loop clock starts where a show from the beginning would stand
        # at music 57 s: 57.5 s, in the closing text.
        if not run.scenes or run.scenes[0][0] != "Scene3" or not 57.5 <= float(run.scenes[0][1]) < 58.5:
            fail(f"the show did not start in the closing text at 57.5 s of loop clock: {run.scenes}")
    elif case == "no_sound_device":
        # A driver name OpenAL Soft does not know: no device, as on a machine
        # without a sound card.
        run = play(build, workdir, lambda process: None, options=("--start", "58"), sound="none-such")
        expect_full_show(run)
        if "Playing without sound" not in run.err:
            fail("no line says that the show plays without sound")
        if len(run.err.splitlines()) > 100:
            fail(f"{len(run.err.splitlines())} lines on the error stream: the failing sound calls flood it")
    elif case == "short_music":
        write_wav(os.path.join(res, "audio.wav"), 7)
        run = play(build, workdir, lambda process: None)
        expect_full_show(run)
        shown = [scene for scene, _ in run.scenes]
        if shown[:3] != ["Scene0", "Scene1", "Scene0"]:
            fail(f"the opening scene did not come back with the music: {shown}")
        if "not advancing" in run.err:
            fail("the music's end was taken for a stall")
    elif case in ("escape_held", "escape_tap", "close_loading", "focus_lost_escape"):
        def act(process):
            window = find_window(process)
            if window is None:
                fail("no window appeared")
            # Both the key and the close request wait in the event queue
            # while the scenes load: the first frame of the lead-in sees them.
            if case == "close_loading":
                subprocess.run([close_tool, "ZOLKE"])
                return
            xdotool("windowfocus", "--sync", window)
            if case == "escape_tap":
                xdotool("key", "Escape")
                return
            xdotool("keydown", "Escape")
            if case == "focus_lost_escape":
                xdotool("windowfocus", "--sync", xdotool("search", "--maxdepth", "0", "--name", "")[0])
            wait_until_gone(process, TIMEOUT)
            xdotool("keyup", "Escape")
        run = play(build, workdir, act)
        expect_ended(run, "window closed" if case == "close_loading" else "Escape", at_most=LEAD_IN)
    elif case == "resize_tiny":
        def act(process):
            window = find_window(process)
            if window is None:
                fail("no window appeared")
            for size in (("1", "1"), ("1280", "720"), ("1", "1"), ("1280", "720")):
                time.sleep(1)
                xdotool("windowsize", window, *size)
            time.sleep(1)
            subprocess.run([close_tool, "ZOLKE"])
        run = play(build, workdir, act)
        expect_ended(run, "window closed")
        if "Mesa: User error" in run.err:
            fail("GL errors around the resizes")
    elif case.startswith("damaged/"):
        _, name, how = case.split("/")
        damage(res, name, how)
        run = play(build, workdir, closer(close_tool, 2))
        # Only a square picture that cannot be opened stops the show; one
        # that opens shows the squares it holds whole, if any.
        if name.endswith(".squ") and how == "missing":
            if run.status != 1 or run.started:
                fail(f"status {run.status}: a missing square picture must end the show before its loop clock "
                     "starts, status 1")
        else:
            expect_ended(run, "window closed")
        # SFML opens a WAV by its header alone: one cut short, or claiming
        # more than it has, plays what there is without a word.
        quiet = name.endswith(".wav") and how in ("cut_short", "oversized")
        if not quiet and "Res/" + name not in run.err:
            fail("no message names Res/" + name)
    else:
        fail("unknown case " + case)


if __name__ == "__main__":
    main()
