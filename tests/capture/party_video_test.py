#!/usr/bin/env python3
"""The party's video, made by the real program without a display, as the
release makes it, and checked with ffprobe against what the parties ask for:
H.264 Main at level 4.1 or lower, 1920x1080, 30 fps, 6 Mbit/s or more, AAC
stereo at 128 kbit/s or more, the show's minute, tagged BT.709 in limited
range as the standard video is; and nothing else left in the folder it was
made in.

    party_video_test.py BUILD_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from show_run import fail, probe, show_times  # noqa: E402


def main():
    build = os.path.abspath(sys.argv[1])
    end = show_times(build)["end"]
    with tempfile.TemporaryDirectory(prefix="zolke-party-") as workdir:
        shutil.copytree(os.path.join(build, "Res"), os.path.join(workdir, "Res"))
        env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
        made = subprocess.run([os.path.join(build, "zolke"), "--capture", "party.mp4", "--video", "party"],
                              cwd=workdir, env=env, capture_output=True, text=True)
        print(made.stdout[-2000:] + made.stderr)
        if made.returncode != 0:
            fail(f"the party video was not made (status {made.returncode})")
        left = sorted(set(os.listdir(workdir)) - {"Res"})
        if left != ["party.mp4"]:
            fail(f"files left beside the video: {left}")
        probed = probe(os.path.join(workdir, "party.mp4"))

    streams = {stream["codec_type"]: stream for stream in probed["streams"]}
    video, audio = streams.get("video"), streams.get("audio")
    if video is None or audio is None or len(probed["streams"]) != 2:
        fail(f"not one video and one audio stream: {[s['codec_type'] for s in probed['streams']]}")
    seconds = float(probed["format"]["duration"])
    print(f"video: {video['codec_name']} {video['profile']} level {video['level'] / 10:.1f}, "
          f"{video['width']}x{video['height']}, {video['r_frame_rate']} fps, {int(video['bit_rate']) / 1e6:.2f} Mbit/s, "
          f"{video['pix_fmt']}, {video.get('color_space')}/{video.get('color_primaries')}/"
          f"{video.get('color_transfer')}/{video.get('color_range')}, chroma {video.get('chroma_location')}")
    print(f"audio: {audio['codec_name']}, {audio['channels']} channels, {int(audio['bit_rate']) / 1e3:.0f} kbit/s; "
          f"{seconds:.2f} s")
    checks = [
        ("H.264", video["codec_name"] == "h264"),
        ("Main profile", video["profile"] == "Main"),
        ("level 4.1 or lower", video["level"] <= 41),
        ("1920x1080", (video["width"], video["height"]) == (1920, 1080)),
        ("30 fps", video["r_frame_rate"] == "30/1"),
        ("6 Mbit/s or more", int(video["bit_rate"]) >= 6_000_000),
        ("AAC", audio["codec_name"] == "aac"),
        ("stereo", audio["channels"] == 2),
        ("128 kbit/s or more", int(audio["bit_rate"]) >= 128_000),
        (f"{end - 1.5} to {end + 2} s", end - 1.5 <= seconds <= end + 2),
        ("tagged BT.709 in limited range, chroma left",
         [video.get(tag) for tag in ("color_space", "color_primaries", "color_transfer", "color_range",
                                     "chroma_location")] == ["bt709", "bt709", "bt709", "tv", "left"]),
    ]
    missed = [what for what, met in checks if not met]
    if missed:
        fail("the video is not " + ", ".join(missed))
    print("PASS")


if __name__ == "__main__":
    main()
