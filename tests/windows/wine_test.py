#!/usr/bin/env python3
"""The Windows build, run under Wine on a virtual display of its own (Mesa's
llvmpipe underneath, as for the Linux build), from an unpacked copy of the
release zip.

usage: wine_test.py LINUX_BUILD_DIR ZIP STAND_INS_DIR

Cases, each printed with its outcome:
  bad_option       zolke.com --fast: one line and the usage, status 2
  missing_picture  Res/scene0.squ missing: the message, status 1
  stills           zolke.com --capture DIR --at 3,17,30.5,41,57 --size
                   640x360 gives the same pictures as the Linux build's
                   same command (see SAME_PIXELS)
  start_late       zolke.com --windowed --size 640x360 --start 57
                   --report-timeline with music through OpenAL Soft's null
                   driver: ends by itself, status 0, the report ending at
                   the first check past 60 s of loop clock
  escape_held      zolke.exe, the program a double click starts: Escape
                   held ends it, status 0
  video_no_ffmpeg  zolke.com --capture show.mp4 with no ffmpeg.exe on the
                   PATH: one line saying so, status 1, no file left
  video_piped      the same with STAND_INS_DIR/ffmpeg.exe on the PATH, a
                   stand-in that counts what comes through the pipe: every
                   byte of every frame arrives, status 0, the file renamed
                   into place
Wine runs through scripts/wine.sh, in the project's own Wine prefix.
"""
import os
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
import show_test  # noqa: E402  (the show cases' display, window and report helpers)
from show_test import Run, fail, find_window, xdotool  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
WINE = os.path.join(REPO, "scripts", "wine.sh")
# Both builds draw with the same Mesa, but their scenes compute vertices with
# different C runtimes (glibc's and msvcrt's sin, cos and pow may differ in
# the last bit), which can move an edge pixel: at most this share of the
# pixels may differ, each by any amount.
SAME_PIXELS = 0.999


def wine(folder, program, *options, act=None, env=None):
    """Runs PROGRAM.exe or .com of the unpacked folder under Wine in that
    folder; `act(process)` drives it meanwhile."""
    environment = dict(os.environ, ALSOFT_DRIVERS="null", **(env or {}))
    status, out, err = show_test.run_to_end([WINE, "wine", program, *options], folder, environment,
                                            act or (lambda process: None))
    run = Run(status, out, err, 0)
    print(f"  status {run.status}")
    for line in (run.out + run.err).splitlines():
        print("  | " + line)
    return run


def case_bad_option(folder, linux_build, stand_ins):
    run = wine(folder, "zolke.com", "--fast")
    if run.status != 2 or not run.err.startswith("zolke: ") or "Usage:" not in run.err:
        fail("a bad option must give one line, the usage and status 2")


def case_missing_picture(folder, linux_build, stand_ins):
    os.remove(os.path.join(folder, "Res", "scene0.squ"))
    run = wine(folder, "zolke.com", "--windowed", "--size", "320x180", "--report-timeline")
    if run.status != 1 or "Res/scene0.squ" not in run.err or run.started:
        fail("a missing square picture must be named and end the show before it starts, status 1")


def case_stills(folder, linux_build, stand_ins):
    run = wine(folder, "zolke.com", "--capture", "stills", "--at", show_test.STILL_TIMES, "--size", "640x360")
    if run.status != 0:
        fail("the stills were not made")
    show_test.compare_stills(linux_build, os.path.join(folder, "stills"), folder, SAME_PIXELS)


def case_start_late(folder, linux_build, stand_ins):
    run = wine(folder, "zolke.com", "--windowed", "--size", "640x360", "--start", "57", "--report-timeline")
    show_test.expect_full_show(run)


def case_escape_held(folder, linux_build, stand_ins):
    def act(process):
        window = find_window(process)
        if window is None:
            fail("no window appeared")
        xdotool("windowfocus", "--sync", window)
        xdotool("keydown", "Escape")
        show_test.wait_until_gone(process, show_test.TIMEOUT)
        xdotool("keyup", "Escape")

    run = wine(folder, "zolke.exe", "--windowed", "--size", "320x180", act=act)
    if run.status != 0:
        fail("Escape held must end the show with status 0")


def video(folder, env=None):
    run = wine(folder, "zolke.com", "--capture", "show.mp4", "--size", "64x36", "--fps", str(VIDEO_FPS), env=env)
    left = sorted(name for name in os.listdir(folder) if "show" in name)
    return run, left


# A video of 64 x 36 at 2 frames a second: frames 0 to 120, RGBA.
VIDEO_FPS = 2
VIDEO_BYTES = (60 * VIDEO_FPS + 1) * 64 * 36 * 4


def case_video_no_ffmpeg(folder, linux_build, stand_ins):
    run, left = video(folder)
    if run.status != 1 or "ffmpeg was not found on the PATH" not in run.err or left:
        fail(f"without ffmpeg.exe a video must fail in one line, status 1, leaving nothing (left: {left})")


def case_video_piped(folder, linux_build, stand_ins):
    run, left = video(folder, env={"WINEPATH": "Z:" + stand_ins.replace("/", "\\")})
    if run.status != 0 or left != ["show.mp4"]:
        fail(f"the video was not made through the pipe (files: {left})")
    with open(os.path.join(folder, "show.mp4")) as made:
        received = made.read().strip()
    if received != f"{VIDEO_BYTES} bytes":
        fail(f"ffmpeg.exe received {received}, not the {VIDEO_BYTES} bytes of the frames")


CASES = [case_bad_option, case_missing_picture, case_stills, case_start_late, case_escape_held, case_video_no_ffmpeg,
         case_video_piped]


def main():
    linux_build, archive, stand_ins = (os.path.abspath(argument) for argument in sys.argv[1:4])
    # Made once and reused; made here, so no case waits for it.
    subprocess.run([WINE], check=True, stdout=subprocess.DEVNULL)
    show_test.display_server = show_test.start_display()
    passed = 0
    try:
        for case in CASES:
            name = case.__name__[len("case_"):]
            print(f"wine: {name}")
            with tempfile.TemporaryDirectory(prefix="zolke-wine-") as unpacked:
                with zipfile.ZipFile(archive) as zip_file:
                    zip_file.extractall(unpacked)
                (top,) = os.listdir(unpacked)
                case(os.path.join(unpacked, top), linux_build, stand_ins)
            print(f"wine: {name} passed")
            passed += 1
    finally:
        subprocess.run([WINE, "wineserver", "-k"], stderr=subprocess.DEVNULL)
        show_test.display_server.terminate()
        show_test.display_server.wait()
    print(f"{passed} passed, 0 failed")


if __name__ == "__main__":
    main()
