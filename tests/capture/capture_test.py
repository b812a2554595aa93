#!/usr/bin/env python3
"""Captures made by the real program without a display, as a user makes
them: stills and videos checked against the show's schedule, against each
other and with ffprobe and ffmpeg, and captures that fail.

    capture_test.py BUILD_DIR SQU_GRID_TOOL CASE
    capture_test.py --list

Each case runs BUILD_DIR/zolke without DISPLAY from a working directory of
its own holding a copy of BUILD_DIR/Res (or the square pictures it writes
with SQU_GRID_TOOL), its errors joined to its output; $ZOLKE_PRELOAD, if
set, is preloaded into it. The cases are CASES below, each saying what it
checks. --list prints the cases CTest runs (tests/capture/CMakeLists.txt),
one a line with its labels.
"""
import collections
import json
import math
import os
import resource
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from show_run import decoded, fail, preloaded, probe, show_times  # noqa: E402

# A capture that has not ended by then hangs: a whole show at a small size
# takes about a minute on a loaded machine.
TIMEOUT = 900


class Case:
    """What a case works with: the build, the show's times, the grid tool
    and its working directory."""

    def __init__(self, build, grid_tool, workdir):
        self.build = build
        self.times = show_times(build)
        self.grid_tool = grid_tool
        self.workdir = workdir

    def real_res(self):
        shutil.copytree(os.path.join(self.build, "Res"), self.path("Res"))

    def path(self, *names):
        return os.path.join(self.workdir, *names)

    def zolke(self, *options, path=None, file_limit=None, driver=None):
        """Runs the program with `options`, with `path` as its PATH, at most
        `file_limit` bytes a file and Mesa's `driver` when given; its exit
        status and what it wrote."""
        env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
        if path is not None:
            env["PATH"] = path
        if driver is not None:
            env["GALLIUM_DRIVER"] = driver

        def limit():
            if file_limit is not None:
                resource.setrlimit(resource.RLIMIT_FSIZE, (file_limit, file_limit))

        try:
            made = subprocess.run([os.path.join(self.build, "zolke"), *options], cwd=self.workdir, env=preloaded(env),
                                  preexec_fn=limit, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                  errors="replace", timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            fail(f"zolke {' '.join(options)} did not end within {TIMEOUT} s")
        # The progress meter's updates read as lines of their own.
        for line in made.stdout.splitlines():
            if line:
                print("  | " + line)
        return made.returncode, made.stdout

    def capture(self, *options):
        status, output = self.zolke("--capture", *options)
        if status != 0:
            fail(f"zolke --capture {' '.join(options)}: status {status}")
        return output


def ffmpeg(*arguments):
    return subprocess.run(["ffmpeg", "-v", "error", *arguments], capture_output=True, check=True).stdout


# Pictures, as rows of bytes: RGBA from PNG stills, RGB from video frames.

Picture = collections.namedtuple("Picture", "width height pixels channels")


def still(path):
    """A PNG still, its size read from its header."""
    if not os.path.isfile(path):
        fail(f"no still {os.path.relpath(path)}")
    with open(path, "rb") as png:
        width, height = struct.unpack(">II", png.read(24)[16:24])
    return Picture(width, height, decoded(path, "rgba"), 4)


def lit_share(picture):
    """Share of pixels brighter than near-black."""
    step = picture.channels
    data = picture.pixels
    lit = sum(1 for i in range(0, len(data), step) if data[i] + data[i + 1] + data[i + 2] > 30)
    return lit / (len(data) // step)


def differing_share(a, b):
    step = a.channels
    differing = sum(1 for i in range(0, len(a.pixels), step) if a.pixels[i:i + step] != b.pixels[i:i + step])
    return differing / (len(a.pixels) // step)


def at(*seconds):
    """Music times of stills as the program reads them and names its stills
    by, with three decimals, and as --at lists them."""
    times = [f"{t:.3f}" for t in seconds]
    return times, ",".join(times)


def still_name(time):
    """The still of music time `time` (three decimals), as the program names it."""
    return ("0" if len(time) < 6 else "") + time + ".png"


# The cases.

def case_stills_of_the_scenes(case):
    """Stills in the middle of each of the five scenes, made twice at
    320 x 180: nothing but the five pictures, each of that size and lit,
    the same in both runs, and each unlike every other."""
    case.real_res()
    times, listed = at(*case.times["sceneMiddles"])
    for directory in ("first", "second"):
        case.capture(directory, "--at", listed, "--size", "320x180")
    names = [still_name(t) for t in times]
    if sorted(os.listdir(case.path("first"))) != sorted(names):
        fail(f"not just the stills {names}: {sorted(os.listdir(case.path('first')))}")
    made = []
    for name in names:
        first, second = still(case.path("first", name)), still(case.path("second", name))
        if (first.width, first.height) != (320, 180):
            fail(f"{name} is {first.width} x {first.height}")
        # The closing text is a thin line on black.
        if lit_share(first) <= 0.01:
            fail(f"{name} is black")
        if first.pixels != second.pixels:
            fail(f"{name} differs from one run to the next")
        # The logo scene and the closing text are both small figures on
        # black, so two scenes can share most of their pixels (black).
        for other, picture in made:
            if differing_share(first, picture) <= 0.1:
                fail(f"{name} is too like {other}")
        made.append((name, first))


def case_stills_follow_the_schedule(case):
    """Stills just after the opening's last beat, at the last frame before
    the tile field and at one of the field's first frames (at 60 frames a
    second): the opening picture stands complete from its last beat to the
    end of its scene, and the tile field follows at its time."""
    times = case.times
    case.real_res()
    stills, listed = at(times["beats"][-1] + 0.05, times["scene1"] - 0.001, times["scene1"] + 0.02)
    case.capture("stills", "--at", listed, "--size", "320x180")
    complete, before, after = (still(case.path("stills", still_name(t))) for t in stills)
    if complete.pixels != before.pixels:
        fail("the opening picture changed after its last beat")
    if differing_share(before, after) <= 0.5:
        fail(f"the tile field does not follow at {times['scene1']} s")


def case_stills_between_beats(case):
    """With a grid of counted squares as the opening picture: stills
    halfway between the first and second beats and between the second and
    third show the squares of the beats passed, the first in file order."""
    beats, per_beat = case.times["beats"], case.times["squaresPerBeat"]
    os.mkdir(case.path("Res"))
    subprocess.run([case.grid_tool, "picture", case.path("Res", "scene0.squ")], check=True)
    for picture in ("scene1.squ", "scene2.squ"):
        subprocess.run([case.grid_tool, "empty", case.path("Res", picture)], check=True)
    times, listed = at((beats[0] + beats[1]) / 2, (beats[1] + beats[2]) / 2)
    # A fifth of the canvas, the size the grid is counted at.
    case.capture("stills", "--at", listed, "--size", "384x216")
    for time, beats_passed in zip(times, (1, 2)):
        shown = json.loads(subprocess.run([case.grid_tool, "shown", case.path("stills", still_name(time))],
                                          capture_output=True, text=True, check=True).stdout)
        if shown != list(range(beats_passed * per_beat)):
            fail(f"at {time} s the squares shown are not the first {beats_passed * per_beat}: {shown}")


def case_whole_show_video(case):
    """The whole show as a video at 96 x 54 and 5 fps, made twice: every
    frame from loop time 0 to the end, both included, reported and decoded;
    one H.264 4:2:0 video stream tagged BT.709 in limited range and one
    audio stream, as long as its frames; the same frames in both runs; the
    lead-in black, the opening after its last beat lit."""
    times = case.times
    case.real_res()
    fps = 5
    count = int(times["end"] * fps) + 1
    frames = []
    for run in range(2):
        video = f"show{run}.mp4"
        output = case.capture(video, "--size", "96x54", "--fps", str(fps))
        if f"{count} / {count} frames (100 %)" not in output:
            fail(f"the capture did not report all {count} frames")
        probed = probe(case.path(video))
        streams = [stream["codec_type"] for stream in probed["streams"]]
        if streams != ["video", "audio"]:
            fail(f"streams {streams}, not a video and an audio stream")
        picture = probed["streams"][0]
        found = [picture.get(tag) for tag in ("codec_name", "width", "height", "pix_fmt")]
        if found != ["h264", 96, 54, "yuv420p"]:
            fail(f"the video is {found}, not H.264 at 96 x 54 in yuv420p")
        tags = [picture.get(tag) for tag in ("color_range", "color_space", "color_transfer", "color_primaries")]
        if tags != ["tv", "bt709", "bt709", "bt709"]:
            fail(f"the video is tagged {tags}, not BT.709 in limited range")
        seconds = float(probed["format"]["duration"])
        if abs(seconds - count / fps) > 0.3:
            fail(f"the video lasts {seconds} s, not the {count / fps} s of its frames")
        frames.append(ffmpeg("-i", case.path(video), "-map", "0:v", "-f", "framemd5", "-").decode())
    decoded_frames = sum(1 for line in frames[0].splitlines() if line.startswith("0,"))
    if decoded_frames != count:
        fail(f"{decoded_frames} frames decoded, not {count}")
    if frames[0] != frames[1]:
        fail("the two videos' frames differ")

    lead_in_frame = 1
    if not lead_in_frame / fps < times["leadIn"]:
        fail("frame 1 is not in the lead-in")
    opening_frame = int((times["leadIn"] + times["beats"][-1]) * fps) + 1
    raw = ffmpeg("-i", case.path("show0.mp4"), "-vf", f"select=eq(n\\,{lead_in_frame})+eq(n\\,{opening_frame})",
                 "-vsync", "0", "-f", "rawvideo", "-pix_fmt", "rgb24", "-")
    size = 96 * 54 * 3
    if len(raw) != 2 * size:
        fail(f"{len(raw)} bytes for frames {lead_in_frame} and {opening_frame}")
    lead_in, opening = (Picture(96, 54, raw[i * size:(i + 1) * size], 3) for i in range(2))
    if lit_share(lead_in) >= 0.01:
        fail("the lead-in is not black")
    if lit_share(opening) <= 0.1:
        fail("the opening after its last beat is black")


def psnr(a, a_filters, b, b_filters):
    """PSNR in dB over R, G and B of picture `a` against picture `b`, as each
    comes out of the ffmpeg filter chain given for it."""
    measured = subprocess.run(["ffmpeg", "-hide_banner", "-i", a, "-i", b, "-lavfi",
                               f"[0]{a_filters},format=rgb24[a];[1]{b_filters},format=rgb24[b];[a][b]psnr",
                               "-f", "null", "-"], capture_output=True, text=True).stderr
    at_average = measured.rfind("average:")
    if at_average < 0:
        fail("ffmpeg measured no PSNR:\n" + measured)
    return float(measured[at_average + len("average:"):].split()[0])


def case_player_colours(case):
    """A player decodes the video as its tags say, BT.709 in limited range.
    Its frames then differ from the stills of the same music times only by
    what the encoder gave up, once the stills go through the same 4:2:0 the
    video has (ffmpeg's own BT.709 conversion, chroma sited left), so that
    chroma subsampling, which no player can undo, is on both sides."""
    times = case.times
    case.real_res()
    fps = 2
    options = ("--size", "320x180", "--fps", str(fps))
    case.capture("colours.mp4", *options)
    # The scenes of saturated colours, where a wrong matrix shows most.
    musics, listed = at(*times["sceneMiddles"][:3])
    case.capture("stills", "--at", listed, *options)

    in_the_videos_colours = ("zscale=matrix=709:range=limited:chromal=left:filter=bilinear,format=yuv420p,"
                             "scale=in_color_matrix=bt709:in_range=tv")
    for music in musics:
        # The frame on screen at that music time: the last that starts at or before it.
        shown = f"select=eq(n\\,{math.floor((float(music) + times['leadIn']) * fps)})"
        picture = case.path("stills", still_name(music))
        # At CRF 18 these pictures reach 40 to 42 dB at this size.
        as_tagged = psnr(case.path("colours.mp4"), shown + ",scale=in_color_matrix=bt709:in_range=tv", picture,
                         in_the_videos_colours)
        print(f"music {music} s: {as_tagged} dB decoded as tagged")
        if as_tagged < 35:
            fail(f"music {music} s decoded as tagged: {as_tagged} dB")
        # Decoded with the matrix untagged HD is often taken for, the
        # opening picture falls to about 30 dB: the tolerance tells the two
        # apart.
        if music == musics[0]:
            wrong = psnr(case.path("colours.mp4"), shown + ",scale=in_color_matrix=bt601:in_range=tv", picture,
                         in_the_videos_colours)
            print(f"music {music} s: {wrong} dB decoded as BT.601")
            if wrong >= 35:
                fail(f"music {music} s decoded with the wrong matrix: {wrong} dB")


# Captures that fail: each says why (the message, and what the encoder
# said), exits with status 1 and leaves nothing in out/. `encoder` is a
# stand-in for ffmpeg, put in bin/ of the working directory; `path` is the
# PATH the program sees, BIN naming that folder.
Failure = collections.namedtuple("Failure", "options said path encoder file_limit", defaults=(None, None, None))

VIDEO = ("--capture", "out/show.mp4", "--size", "64x36", "--fps", "2")
PARTY = ("--capture", "out/show.mp4", "--video", "party", "--size", "1280x720")
NO_FFMPEG = "Cannot make the video out/show.mp4: ffmpeg was not found on the PATH."
FFMPEG_FAILED = "Cannot make the video out/show.mp4: ffmpeg "

FAILURES = {
    "no_ffmpeg": Failure(VIDEO, [NO_FFMPEG], path="/nonexistent"),
    "party_no_ffmpeg": Failure(PARTY, [NO_FFMPEG], path="/nonexistent"),
    "no_directory": Failure(("--capture", "out/missing/show.mp4", "--size", "64x36", "--fps", "2"),
                            ["Cannot write out/missing/show.mp4.partial: No such file or directory."]),
    # An encoder that reads every frame and ends well but writes no file,
    # as ffmpeg does when it misreads the name it was given.
    "encoder_writes_nothing": Failure(
        VIDEO, ["Cannot make the video out/show.mp4: ffmpeg ended well but wrote nothing to out/show.mp4.partial."],
        path="BIN", encoder="#!/bin/sh\nexec /bin/cat >/dev/null\n"),
    # The file-size limit stands for a disk that fills: ffmpeg is stopped
    # when its file reaches 20 kB.
    "disk_fills": Failure(VIDEO, [FFMPEG_FAILED], file_limit=20 * 1024),
    # An encoder that writes the file it is asked for, then fails without
    # reading a frame.
    "party_encoder_fails": Failure(
        PARTY, ["no room for the intermediate", FFMPEG_FAILED], path="BIN:/usr/bin:/bin",
        encoder='#!/bin/sh\nfor last; do :; done\n: >"$last"\necho "no room for the intermediate" >&2\nexit 1\n'),
}


def case_failure(case, name):
    row = FAILURES[name]
    case.real_res()
    os.mkdir(case.path("out"))
    if row.encoder:
        os.mkdir(case.path("bin"))
        with open(case.path("bin", "ffmpeg"), "w") as script:
            script.write(row.encoder)
        os.chmod(case.path("bin", "ffmpeg"), 0o700)
    path = row.path.replace("BIN", case.path("bin")) if row.path else None
    status, output = case.zolke(*row.options, path=path, file_limit=row.file_limit)
    if status != 1:
        fail(f"status {status}, not 1")
    for said in row.said:
        if said not in output:
            fail(f"nothing says {said!r}")
    left = os.listdir(case.path("out"))
    if left:
        fail(f"left behind in out/: {left}")


def case_fewer_samples(case):
    """On a GL without multisampling (Mesa's softpipe), a video is made all
    the same, without it, and the program says so."""
    case.real_res()
    status, output = case.zolke("--capture", "show.mp4", "--size", "64x36", "--fps", "2", driver="softpipe")
    if status != 0:
        fail(f"the capture on softpipe ended with status {status}")
    said = "The GL offers no framebuffer of 4 samples a pixel: rendering with 1."
    if said not in output:
        fail(f"nothing says {said!r}")
    count = int(case.times["end"] * 2) + 1
    if f"{count} / {count} frames (100 %)" not in output:
        fail(f"the capture did not report all {count} frames")
    frames = ffmpeg("-i", case.path("show.mp4"), "-map", "0:v", "-f", "framemd5", "-").decode()
    decoded_frames = sum(1 for line in frames.splitlines() if line.startswith("0,"))
    if decoded_frames != count:
        fail(f"{decoded_frames} frames decoded, not {count}")


CASES = {
    "stills_of_the_scenes": case_stills_of_the_scenes,
    "stills_follow_the_schedule": case_stills_follow_the_schedule,
    "stills_between_beats": case_stills_between_beats,
    "whole_show_video": case_whole_show_video,
    "player_colours": case_player_colours,
    "fewer_samples": case_fewer_samples,
    # failure/NAME takes its row of FAILURES from the name.
    "failure": case_failure,
}


# The cases that encode a video with a real ffmpeg.
VIDEO_CASES = ("whole_show_video", "player_colours", "fewer_samples", "failure/disk_fills")


def listed_cases():
    """Every case CTest runs, with its labels: the cases of CASES, and
    failure/ for each row of FAILURES."""
    for name in CASES:
        for listed in [f"failure/{row}" for row in FAILURES] if name == "failure" else [name]:
            yield listed, ("e2e", "video") if listed in VIDEO_CASES else ("e2e",)


def main():
    if sys.argv[1:] == ["--list"]:
        for name, labels in listed_cases():
            print(name, ",".join(labels))
        return
    build, grid_tool = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    name, *parameters = sys.argv[3].split("/")
    if name not in CASES or (name == "failure") != (len(parameters) == 1) or \
            (parameters and parameters[0] not in FAILURES):
        fail("unknown case " + sys.argv[3])
    with tempfile.TemporaryDirectory(prefix="zolke-capture-") as workdir:
        CASES[name](Case(build, grid_tool, workdir), *parameters)
    print("PASS")


if __name__ == "__main__":
    main()
