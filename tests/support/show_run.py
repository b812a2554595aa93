"""What the end-to-end drivers of the show share: a virtual display of
their own, a program of the show run to its end while a case acts on its
window, the report the program prints with --report-timeline, and the
show's times, as the Linux build writes them from the header the show
itself is built from."""
import json
import os
import random
import re
import signal
import subprocess
import sys
import time

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# A case that has not ended by then hangs: start-up on a loaded machine
# takes seconds, a whole show one minute.
TIMEOUT = 240
# Longest frame taken for a working show: a loaded machine has been seen to
# take over 3 s for one frame of the closing scene.
LAST_FRAME = 10.0
SCENE_ORDER = ["Scene0", "Scene1", "Scene1_5", "Scene2", "Scene3"]
# Lines the show writes when it stops following the music's playing
# position (src/app/): it plays without sound, or the music stands still.
SILENT = "Playing without sound"
MUSIC_LOST = (SILENT, "The music position is not advancing")


def end_group(process):
    """Kills `process`, started in a session of its own, with every process
    of its group (a browser's helpers, a daemon's children), and reaps it."""
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


def sound_env(env, sound, folder):
    """`env` for a program whose sound goes to `sound`, on a machine with no
    sound card (any configuration files in `folder`):
    - "null": miniaudio's null device, a real-time clock that plays to no
      one, which SFML falls back to when no device is listed at all (ALSA
      with an empty configuration, PulseAudio out of reach);
    - "none": no device that opens (ALSA lists one card, which is not
      there), so SFML has none to play on;
    - a pulse_sink.Pulse: its null sink."""
    unreachable = "unix:" + os.path.join(folder, "no-pulseaudio-here")
    if sound == "null":
        config = ""
    elif sound == "none":
        config = 'pcm.!default {\n    type hw\n    card 99\n    hint.description "A card that is not there"\n}\n'
    else:
        return dict(env, PULSE_SERVER=sound.server)
    path = os.path.join(folder, f"alsa-{sound}.conf")
    with open(path, "w") as f:
        f.write(config)
    return dict(env, ALSA_CONFIG_PATH=path, PULSE_SERVER=unreachable)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def show_times(build):
    """The show's times by name (src/facts/ShowTimes.hpp: seconds, counts,
    the beats as a list, and the tests' sceneMiddles), from the file a Linux
    build writes into its folder."""
    path = os.path.join(build, "show_times.json")
    if not os.path.isfile(path):
        fail(f"{path} is missing: it is made by building {build} (cmake --build {build})")
    with open(path) as times:
        return json.load(times)


def preloaded(env):
    """`env` with $ZOLKE_PRELOAD, if set, preloaded into the program: in a
    sanitizer build it keeps Mesa's driver loaded past the end of its GL
    context (tests/CMakeLists.txt says why)."""
    if os.environ.get("ZOLKE_PRELOAD"):
        env = dict(env, LD_PRELOAD=os.environ["ZOLKE_PRELOAD"])
        # The preloaded library comes before the sanitizer's runtime.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"
    return env


class DisplayLost(Exception):
    """The virtual display ended while the case ran: the machine's fault
    (another user's run may stop X servers), not the show's."""


class VirtualDisplay:
    """An Xvfb display of the caller's own, with one screen of `screen`
    ("WxH"), set as DISPLAY while it runs.

    Other users of this machine may run X servers in other file systems but
    the same network: a display number is taken only if no lock file here
    and no socket in the network (X clients try the abstract socket first)
    uses it. Without -noreset the server resets whenever its last client
    leaves: an xdotool call that looks for the window before the program has
    connected would make the program's own connection fail."""

    def __init__(self, screen="1280x720"):
        self.screen = screen
        self.server = None
        for _ in range(100):
            number = random.randint(100, 29999)
            with open("/proc/net/unix") as sockets:
                if f"@/tmp/.X11-unix/X{number}" in sockets.read() or os.path.exists(f"/tmp/.X{number}-lock"):
                    continue
            read, write = os.pipe()
            server = subprocess.Popen(
                ["Xvfb", f":{number}", "-displayfd", str(write), "-screen", "0", f"{screen}x24", "-nolisten", "tcp",
                 "-noreset"],
                pass_fds=(write,), stderr=subprocess.DEVNULL)
            os.close(write)
            # Xvfb writes the number once it accepts connections, and
            # nothing if it could not take the display.
            with os.fdopen(read) as pipe:
                ready = pipe.readline().strip()
            if ready:
                self.server = server
                self.name = ":" + ready
                os.environ["DISPLAY"] = self.name
                return
            server.wait()
        fail("no virtual display could be started")

    def lost(self):
        return self.server.poll() is not None

    def stop(self):
        if self.server.poll() is None:
            self.server.terminate()
        self.server.wait()

    def screenshot(self):
        """The whole screen as rows of RGB bytes."""
        width, height = (int(side) for side in self.screen.split("x"))
        raw = subprocess.run(["ffmpeg", "-v", "error", "-f", "x11grab", "-video_size", self.screen, "-i", self.name,
                              "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                             capture_output=True).stdout
        if len(raw) != width * height * 3:
            return None
        return [raw[y * width * 3:(y + 1) * width * 3] for y in range(height)]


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


class Run:
    """One run of the program, and what its --report-timeline says."""

    def __init__(self, status, out, err, max_rss_kb=0):
        self.status = status
        self.out = out
        self.err = err
        self.max_rss_kb = max_rss_kb
        self.started = re.search(
            r"^loop clock started ([\d.]+) s after program start, its zero at ([\d.]+) s of the system clock$", out,
            re.M)
        # The system clock's time at which the loop clock read 0.
        self.loop_zero_wall = float(self.started.group(2)) if self.started else None
        last = re.search(r"^last frame at ([\d.]+) s of loop clock$", out, re.M)
        self.last_frame = float(last.group(1)) if last else None
        ended = re.search(r"^show ended at ([\d.]+) s of loop clock: (.+)$", out, re.M)
        self.end = float(ended.group(1)) if ended else None
        self.why = ended.group(2) if ended else None
        # (scene, loop time, music time) of each scene's first frame, as text.
        self.scenes = re.findall(r"^(Scene\w+|none) from ([\d.]+) s of loop clock, at ([\d.]+) s of music$", out, re.M)
        self.music_restarts = [float(time) for time in
                               re.findall(r"^music played again at ([\d.]+) s of loop clock$", out, re.M)]

    def show(self, prefix=""):
        print(f"{prefix}status {self.status}" + (f", at most {self.max_rss_kb // 1024} MB" if self.max_rss_kb else ""))
        for line in self.out.splitlines():
            print(prefix + line)
        for line in self.err.splitlines():
            print(f"{prefix}zolke: {line}")


def expect_ended(run, why, at_most=None):
    if run.status != 0:
        fail(f"exit status {run.status}")
    if run.why != why:
        fail(f"the show ended by {run.why!r}, not by {why!r}")
    if at_most is not None and run.end > at_most:
        fail(f"the show ended at {run.end} s of loop clock, after {at_most} s")


def expect_full_show(run, end):
    """The show ended by itself at `end` (ShowTimes' end) of its loop clock."""
    expect_ended(run, "end of show")
    # The check of each frame: the last frame drawn was checked at the end
    # or before, the next check, however late a slow frame made it, ended it.
    # The report gives milliseconds, so a check less than half of one after
    # the end reads as the end itself.
    if not (run.last_frame <= end <= run.end):
        fail(f"the last frame was checked at {run.last_frame} s and the show ended at {run.end} s of loop clock")
    if run.last_frame < end - LAST_FRAME:
        fail(f"no frame between {run.last_frame} s and {end} s of loop clock")
    if "Mesa: User error" in run.err:
        fail("GL errors during the show")


def expect_music_followed(run):
    """The show followed its music's playing position from start to end."""
    lost = [line for line in run.err.splitlines() if line.startswith(MUSIC_LOST)]
    if lost:
        fail(f"the show did not follow a playing music: {lost[0]!r}")


def expect_real_time(run, wall):
    """The show's clock ran no faster than the wall clock: the `wall`
    seconds the program took, less its start-up, cover the show it played.
    A sound device that is not paced rushes the music, and the show with
    it; a busy machine only makes the program take longer."""
    shown = run.end - float(run.scenes[0][1])
    taken = wall - float(run.started.group(1))
    if taken < shown:
        fail(f"{shown:.2f} s of show played in {taken:.2f} s: the music's clock ran fast")


def ender(key=None, button=None):
    """An act that ends the show as a viewer does, once its window shows:
    a key combination tapped (xdotool's names) or a mouse button clicked
    (1 left, 3 right), into the focused window."""
    def act(process):
        window = find_window(process)
        if window is None:
            fail("no window appeared")
        xdotool("windowfocus", "--sync", window)
        if key:
            xdotool("key", key)
        else:
            xdotool("mousemove", "--window", window, "10", "10", "click", str(button))
    return act


def decoded(png, pixel_format="rgba"):
    """A picture file as raw bytes of `pixel_format`, decoded by ffmpeg."""
    return subprocess.run(["ffmpeg", "-v", "error", "-i", png, "-f", "rawvideo", "-pix_fmt", pixel_format, "-"],
                          capture_output=True, check=True).stdout


def probe(video):
    """What ffprobe says of a video file's streams and format."""
    return json.loads(subprocess.run(["ffprobe", "-v", "error", "-show_streams", "-show_format", "-of", "json", video],
                                     capture_output=True, text=True, check=True).stdout)


# Music times of the stills that builds on other systems are compared by:
# one in each scene.
STILL_TIMES = "3,17,30.5,41,57"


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
        ours, theirs = decoded(os.path.join(stills, name)), decoded(os.path.join(linux, name))
        if len(ours) != len(theirs):
            fail(f"{name}: not the same size as the Linux build's")
        differing = sum(1 for i in range(0, len(ours), 4) if ours[i:i + 4] != theirs[i:i + 4])
        share = 1 - differing / (len(ours) // 4)
        print(f"  {name}: {differing} of {len(ours) // 4} pixels differ from the Linux build's")
        if share < same_pixels:
            fail(f"{name}: only {share:.4%} of the pixels are the Linux build's")
