#!/usr/bin/env python3
"""The standalone Linux program, run from the unpacked release archive in a
bare Debian 12 chroot that holds only a desktop's runtime libraries, on a
virtual display outside it (reached through its abstract socket).

usage: chroot_test.py ROOT FOLDER LINUX_BUILD_DIR
  ROOT             the chroot
  FOLDER           the unpacked archive, as a path inside the chroot
  LINUX_BUILD_DIR  the Linux build: the stills to match, and the show's
                   times (show_times.json)

Cases, each printed with its outcome:
  bare            the chroot has no SFML, Vorbis, FLAC or Ogg of its own, so
                  what the program finds there is what it brought
  libraries       every library the program needs is found, none is SFML's
                  or OpenAL's, and the archive has no lib/ folder: all of
                  them are linked in
  stills          zolke --capture DIR --at 3,17,30.5,41,57 --size 640x360
                  gives exactly the pictures of the Linux build's same
                  command: the same code and the same Mesa draw them
  start_late      zolke --windowed --size 640x360 --start 57
                  --report-timeline with no sound device listed at all, so
                  that the music plays on miniaudio's null device, in real
                  time: ends by itself, status 0, the report ending at the
                  first check past 60 s of loop clock, the show following
                  the music throughout and taking no less wall time than it
                  shows
  default_sound   the same from --start 58 with SFML choosing its back end
                  itself: it finds the chroot's ALSA, which lists its plugin
                  devices but opens none; the show still plays to its end,
                  status 0, saying once that it plays without sound, with no
                  error of SFML's or miniaudio's and no line said twice
"""
import glob
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from show_run import (SILENT, STILL_TIMES, Run, VirtualDisplay, compare_stills, expect_full_show,  # noqa: E402
                      expect_music_followed, expect_real_time, fail, run_to_end, show_times, sound_env)

# Libraries the program must bring itself, as their file names start.
BROUGHT = ["libsfml", "libvorbis", "libFLAC", "libogg"]
# Libraries the program must not need at all, as their names start in ldd's
# list: SFML 2's shared libraries and OpenAL.
NOT_NEEDED = ["libsfml", "libopenal"]
# How SFML and miniaudio begin the lines they write on the error stream.
SOUND_ERRORS = ("Failed to", "miniaudio ")


def inside(root, folder, *command, env=None):
    """Runs COMMAND in FOLDER of the chroot with a clean environment: the
    display, and whatever `env` adds."""
    variables = [f"DISPLAY={os.environ['DISPLAY']}", "PATH=/usr/bin:/bin", "HOME=/root",
                 *(f"{name}={value}" for name, value in (env or {}).items())]
    return ["chroot", root, "/usr/bin/env", "-i", *variables, "/bin/sh", "-c", 'cd "$0" && exec "$@"', folder,
            *command]


def play(root, folder, *options, env=None):
    status, out, err = run_to_end(inside(root, folder, "./zolke", *options, env=env), root + folder, os.environ,
                                  lambda process: None)
    run = Run(status, out, err)
    run.show()
    return run


def null_sound(root):
    """show_run.sound_env's null device for a program in the chroot: its
    files made in the chroot's /tmp, and named as the chroot sees them."""
    scratch = tempfile.mkdtemp(dir=root + "/tmp")
    return {name: value.replace(root, "", 1) for name, value in sound_env({}, "null", scratch).items()}


def case_bare(root, folder, linux_build):
    found = [path for name in BROUGHT for path in glob.glob(f"{root}/usr/lib/**/{name}*", recursive=True)]
    if found:
        fail(f"the chroot is not bare: {found}")


def case_libraries(root, folder, linux_build):
    ldd = subprocess.run(["chroot", root, "ldd", f"{folder}/zolke"], capture_output=True, text=True)
    print(ldd.stdout, end="")
    if ldd.returncode != 0 or "not found" in ldd.stdout:
        fail("a library the program needs is missing")
    needed = [line.split()[0] for line in ldd.stdout.splitlines() if line.strip()]
    unwanted = [name for name in needed if name.startswith(tuple(NOT_NEEDED))]
    if unwanted:
        fail(f"the program needs {unwanted}")
    if os.path.exists(f"{root}{folder}/lib"):
        fail("the archive has a lib/ folder")


def case_stills(root, folder, linux_build):
    with tempfile.TemporaryDirectory(prefix="zolke-stills-", dir=root + folder) as stills:
        run = play(root, folder, "--capture", stills[len(root):], "--at", STILL_TIMES, "--size", "640x360")
        if run.status != 0:
            fail("the stills were not made")
        with tempfile.TemporaryDirectory(prefix="zolke-linux-stills-") as scratch:
            compare_stills(linux_build, stills, scratch, 1.0)


def case_start_late(root, folder, linux_build):
    began = time.monotonic()
    run = play(root, folder, "--windowed", "--size", "640x360", "--start", "57", "--report-timeline",
               env=null_sound(root))
    expect_full_show(run, show_times(linux_build)["end"])
    expect_music_followed(run)
    expect_real_time(run, time.monotonic() - began)


def case_default_sound(root, folder, linux_build):
    run = play(root, folder, "--windowed", "--size", "640x360", "--start", "58", "--report-timeline")
    expect_full_show(run, show_times(linux_build)["end"])
    lines = run.err.splitlines()
    silent = [line for line in lines if line.startswith(SILENT)]
    if len(silent) != 1:
        fail(f"{len(silent)} lines say that the show plays without sound, not one")
    errors = [line for line in lines if line.startswith(SOUND_ERRORS)]
    if errors:
        fail(f"SFML's or miniaudio's own errors reach the error stream: {errors}")
    repeated = sorted({line for line in lines if lines.count(line) > 1})
    if repeated:
        fail(f"lines said more than once: {repeated}")


CASES = [case_bare, case_libraries, case_stills, case_start_late, case_default_sound]


def main():
    root, folder, linux_build = os.path.abspath(sys.argv[1]), sys.argv[2], os.path.abspath(sys.argv[3])
    display = VirtualDisplay()
    passed = 0
    try:
        for case in CASES:
            name = case.__name__[len("case_"):]
            print(f"chroot: {name}")
            case(root, folder, linux_build)
            print(f"chroot: {name} passed")
            passed += 1
    finally:
        display.stop()
    print(f"{passed} passed, 0 failed")


if __name__ == "__main__":
    main()
