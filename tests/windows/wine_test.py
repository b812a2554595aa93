#!/usr/bin/env python3
"""The Windows build, run under Wine on a virtual display of its own (Mesa's
llvmpipe underneath, as for the Linux build), from an unpacked copy of the
release zip.

usage: wine_test.py LINUX_BUILD_DIR ZIP STAND_INS_DIR

The Linux build gives the stills to compare with and the show's times
(LINUX_BUILD_DIR/show_times.json): the cross build has neither.

Cases, each printed with its outcome:
  bad_option       zolke.com --fast: one line and the usage, status 2
  missing_picture  Res/scene0.squ missing: the message, status 1
  stills           zolke.com --capture DIR --at 3,17,30.5,41,57 --size
                   640x360 gives the same pictures as the Linux build's
                   same command (see SAME_PIXELS)
  start_late       zolke.com --windowed --size 640x360 --start 57
                   --report-timeline: ends by itself, status 0, the report
                   ending at the first check past 60 s of loop clock, the
                   show following the music throughout and taking no less
                   wall time than it shows
  escape_held      zolke.exe, the program a double click starts: Escape
                   held ends it, status 0
  alt_f4           zolke.exe: Alt-F4 ends it, status 0
  right_button     zolke.exe: the right mouse button ends it, status 0
  video_no_ffmpeg  zolke.com --capture show.mp4 with no ffmpeg.exe on the
                   PATH: one line saying so, status 1, no file left
  video_piped      the same with STAND_INS_DIR/ffmpeg.exe on the PATH, a
                   stand-in that counts what comes through the pipe: every
                   byte of every frame arrives, status 0, the file renamed
                   into place, and what the stand-in says on its error
                   stream reaches zolke.com's
  resources        zolke.exe and zolke.com each carry an icon of 16, 32, 48
                   and 256 pixels, version information naming the product
                   and the version --version prints, and a manifest (DPI
                   aware per monitor, Windows 8.1 and 10/11, asInvoker), as
                   wrestool lists them
  unicode_capture  a folder of stills and a video (through the stand-in)
                   named in Greek and Japanese land under exactly those
                   names
  elsewhere        the release unpacked into a folder named in Greek and
                   Japanese, zolke.com started from another, empty working
                   directory: it reads Res/ beside itself and plays to its
                   end, status 0
Wine runs through scripts/wine.sh, in the project's own Wine prefix, with
no sound device listed at all (show_run.sound_env's "null": Wine's own sound
drivers go through the host's ALSA and PulseAudio): every case's music
plays on miniaudio's null device, in real time.
"""
import os
import re
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from show_run import (REPO, STILL_TIMES, TIMEOUT, Run, VirtualDisplay, compare_stills,  # noqa: E402
                      decoded, ender, expect_full_show, expect_music_followed, expect_real_time, fail, find_window,
                      run_to_end, show_times, sound_env, wait_until_gone, xdotool)

WINE = os.path.join(REPO, "scripts", "wine.sh")
# Both builds draw with the same Mesa, but their scenes compute vertices with
# different C runtimes (glibc's and msvcrt's sin, cos and pow may differ in
# the last bit), which can move an edge pixel: at most this share of the
# pixels may differ, each by any amount.
SAME_PIXELS = 0.999


def wine(folder, program, *options, act=None, env=None, cwd=None):
    """Runs PROGRAM.exe or .com of the unpacked folder under Wine, in that
    folder or in `cwd`; `act(process)` drives it meanwhile. Wine reads the
    command line as UTF-8. The sound's files go beside the folder."""
    environment = sound_env(dict(os.environ, LC_ALL="C.UTF-8", **(env or {})), "null", os.path.dirname(folder))
    status, out, err = run_to_end([WINE, "wine", os.path.join(folder, program), *options], cwd or folder, environment,
                                  act or (lambda process: None))
    run = Run(status, out, err)
    run.show("  | ")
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
    run = wine(folder, "zolke.com", "--capture", "stills", "--at", STILL_TIMES, "--size", "640x360")
    if run.status != 0:
        fail("the stills were not made")
    compare_stills(linux_build, os.path.join(folder, "stills"), folder, SAME_PIXELS)


def case_start_late(folder, linux_build, stand_ins):
    began = time.monotonic()
    run = wine(folder, "zolke.com", "--windowed", "--size", "640x360", "--start", "57", "--report-timeline")
    expect_full_show(run, show_times(linux_build)["end"])
    expect_music_followed(run)
    expect_real_time(run, time.monotonic() - began)


def case_escape_held(folder, linux_build, stand_ins):
    def act(process):
        window = find_window(process)
        if window is None:
            fail("no window appeared")
        xdotool("windowfocus", "--sync", window)
        xdotool("keydown", "Escape")
        wait_until_gone(process, TIMEOUT)
        xdotool("keyup", "Escape")

    run = wine(folder, "zolke.exe", "--windowed", "--size", "320x180", act=act)
    if run.status != 0:
        fail("Escape held must end the show with status 0")


def ends_by(act, *whys):
    """A case where zolke.exe, the program a double click starts, is ended
    by `act`, as its report says: by one of `whys`."""
    def case(folder, linux_build, stand_ins):
        run = wine(folder, "zolke.exe", "--windowed", "--size", "320x180", "--report-timeline", act=act)
        if run.status != 0 or run.why not in whys:
            fail(f"{' or '.join(whys)} must end the show with status 0")
    return case


def video(folder, env=None):
    run = wine(folder, "zolke.com", "--capture", "show.mp4", "--size", "64x36", "--fps", str(VIDEO_FPS), env=env)
    left = sorted(name for name in os.listdir(folder) if "show" in name)
    return run, left


VIDEO_FPS = 2


def video_bytes(linux_build):
    """What a video of 64 x 36 at VIDEO_FPS sends down the pipe: every frame
    from loop time 0 to the end, both included, in the video's own 4:2:0
    planes (1.5 bytes a pixel)."""
    return (int(show_times(linux_build)["end"] * VIDEO_FPS) + 1) * 64 * 36 * 3 // 2


def case_video_no_ffmpeg(folder, linux_build, stand_ins):
    run, left = video(folder)
    if run.status != 1 or "ffmpeg was not found on the PATH" not in run.err or left:
        fail(f"without ffmpeg.exe a video must fail in one line, status 1, leaving nothing (left: {left})")


def stand_in_path(stand_ins):
    return {"WINEPATH": "Z:" + stand_ins.replace("/", "\\")}


def case_video_piped(folder, linux_build, stand_ins):
    run, left = video(folder, env=stand_in_path(stand_ins))
    if run.status != 0 or left != ["show.mp4"]:
        fail(f"the video was not made through the pipe (files: {left})")
    sent = video_bytes(linux_build)
    with open(os.path.join(folder, "show.mp4")) as made:
        received = made.read().strip()
    if received != f"{sent} bytes":
        fail(f"ffmpeg.exe received {received}, not the {sent} bytes of the frames")
    if f"stand-in ffmpeg: {sent} bytes read" not in run.err:
        fail("what ffmpeg.exe said on its error stream did not reach the program's")


# Greek and Japanese: outside every ANSI code page at once.
UNICODE_NAME = "Ωμέγα-日本"


def resource(program, kind, raw=True):
    """The bytes of the first resource of `kind` (a number) in `program`: as
    stored, or, with raw=False, as wrestool rebuilds it (an icon group
    becomes an .ico file)."""
    return subprocess.run(["wrestool", "-x", f"--type={kind}", *(["--raw"] if raw else []), program],
                          capture_output=True, check=True).stdout


def version_strings(block):
    """The StringFileInfo values of a version resource: UTF-16 keys and
    values, each ended by a NUL and padded to four bytes."""
    text = block.decode("utf-16-le", errors="replace")
    strings = {}
    for key in ("ProductName", "FileDescription", "FileVersion", "ProductVersion", "LegalCopyright"):
        at = text.find(key + "\0")
        if at >= 0:
            rest = text[at + len(key) + 1:].lstrip("\0")
            strings[key] = rest[:rest.find("\0")]
    return strings


def case_resources(folder, linux_build, stand_ins):
    version = subprocess.run([os.path.join(linux_build, "zolke"), "--version"], capture_output=True, text=True,
                             check=True).stdout.split()[1]
    for program in ("zolke.exe", "zolke.com"):
        path = os.path.join(folder, program)
        listing = subprocess.run(["wrestool", "-l", path], capture_output=True, text=True, check=True).stdout
        print(f"  wrestool -l {program}:")
        for line in listing.splitlines():
            print("  | " + line)
        kinds = set(re.findall(r"--type=(\d+)", listing))
        if not {"3", "14", "16", "24"} <= kinds:
            fail(f"{program}: icon (3, 14), version (16) and manifest (24) expected, found types {sorted(kinds)}")
        with tempfile.NamedTemporaryFile(suffix=".ico") as icon:
            icon.write(resource(path, 14, raw=False))
            icon.flush()
            sizes = subprocess.run(["icotool", "-l", icon.name], capture_output=True, text=True, check=True).stdout
        sides = sorted(int(side) for side in re.findall(r"--width=(\d+)", sizes))
        print(f"  icon sides: {sides}")
        if sides != [16, 32, 48, 256]:
            fail(f"{program}: icon sides {sides}, not 16, 32, 48 and 256")
        strings = version_strings(resource(path, 16))
        print(f"  version information: {strings}")
        if strings.get("ProductName") != "ZOLKE" or strings.get("FileVersion") != version or \
                strings.get("ProductVersion") != version or "Copyright" not in strings.get("LegalCopyright", ""):
            fail(f"{program}: the version information is not ZOLKE {version} with a copyright: {strings}")
        manifest = resource(path, 24).decode("utf-8")
        for needed in ("PerMonitorV2", "<dpiAware", 'level="asInvoker"', "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                       "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"):
            if needed not in manifest:
                fail(f"{program}: the manifest lacks {needed}")


def case_unicode_capture(folder, linux_build, stand_ins):
    run = wine(folder, "zolke.com", "--capture", UNICODE_NAME, "--at", "3", "--size", "64x36")
    still = os.path.join(folder, UNICODE_NAME, "03.000.png")
    if run.status != 0 or not os.path.isfile(still):
        fail(f"the still did not land in {UNICODE_NAME}/: {os.listdir(folder)}")
    if len(decoded(still)) != 64 * 36 * 4:
        fail("the still is not a 64 x 36 picture")
    video_name = UNICODE_NAME + ".mp4"
    run = wine(folder, "zolke.com", "--capture", video_name, "--size", "64x36", "--fps", str(VIDEO_FPS),
               env=stand_in_path(stand_ins))
    left = sorted(name for name in os.listdir(folder) if name.startswith(UNICODE_NAME))
    if run.status != 0 or left != [UNICODE_NAME, video_name]:
        fail(f"the video did not land as {video_name} (files: {left})")
    with open(os.path.join(folder, video_name)) as made:
        if made.read().strip() != f"{video_bytes(linux_build)} bytes":
            fail("ffmpeg.exe did not receive every frame")


def case_elsewhere(folder, linux_build, stand_ins):
    program_folder = os.path.join(os.path.dirname(folder), UNICODE_NAME)
    os.rename(folder, program_folder)
    elsewhere = os.path.join(os.path.dirname(folder), "elsewhere")
    os.mkdir(elsewhere)
    run = wine(program_folder, "zolke.com", "--windowed", "--size", "320x180", "--start", "57", "--report-timeline",
               cwd=elsewhere)
    expect_full_show(run, show_times(linux_build)["end"])
    expect_music_followed(run)
    if "Res/" in run.err:
        fail("a content file was missed")


CASES = {
    "bad_option": case_bad_option,
    "missing_picture": case_missing_picture,
    "stills": case_stills,
    "start_late": case_start_late,
    "escape_held": case_escape_held,
    # Windows makes Alt-F4 a close request of its own: whichever of the
    # two the program sees first ends the show.
    "alt_f4": ends_by(ender(key="alt+F4"), "Alt-F4", "window closed"),
    "right_button": ends_by(ender(button=3), "right mouse button"),
    "video_no_ffmpeg": case_video_no_ffmpeg,
    "video_piped": case_video_piped,
    "resources": case_resources,
    "unicode_capture": case_unicode_capture,
    "elsewhere": case_elsewhere,
}


def main():
    linux_build, archive, stand_ins = (os.path.abspath(argument) for argument in sys.argv[1:4])
    # Made once and reused; made here, so no case waits for it.
    subprocess.run([WINE], check=True, stdout=subprocess.DEVNULL)
    display = VirtualDisplay()
    passed = 0
    try:
        for name, case in CASES.items():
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
        display.stop()
    print(f"{passed} passed, 0 failed")


if __name__ == "__main__":
    main()
