"""What a browser plays, heard: a PulseAudio daemon of the caller's own
with one null sink, its socket and runtime folder in a scratch folder, the
sink's monitor recorded with parec, and the recording held against the
music with the desktop's measures (tests/support/heard_music.py). Python's
standard library only.

    with Pulse() as pulse:
        browser = Firefox(env=pulse.env())
        with pulse.recording() as recording:
            ...the page plays...
        heard = Heard(recording, music, asked_start)

The recording's time base is the wall clock: parec writes what the sink
played as it plays it, in pieces of RECORD_LATENCY_MS, and the piece that
came soonest after its last sample was played pins the wall time of the
first sample.
"""
import array
import contextlib
import math
import os
import shutil
import subprocess
import tempfile
import threading
import time
import wave

from heard_music import STEP, SoundError, best_lag, correlation, first_sound, mono, rms
from browser import end_group

RATE = 44100
CHANNELS = 2
# How long parec holds what it records before handing it on.
RECORD_LATENCY_MS = 10
# The daemon starts within seconds on a loaded machine.
START_SECONDS = 30
# Where the recording is compared with the music: from this long after
# the sound starts, for this long.
COMPARED_FROM = 1.0
COMPARED_SECONDS = 3.0
# How far from the asked start the recording is looked for in the music.
SEARCH_SECONDS = 1.5
# The compared part is matched in pieces of this many, each at its own best
# lag near the whole part's: a browser starved of the processor for a
# moment drops or repeats a few milliseconds of its sound, which shifts the
# rest of the part against the music without making it another music.
PIECES = 6


class Pulse:
    """A PulseAudio daemon with one null sink, for as long as the `with`
    lasts, in a scratch folder of its own."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="zolke-pulse-")
        self.socket = os.path.join(self.folder, "native")
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, PULSE_RUNTIME_PATH=runtime, PULSE_STATE_PATH=runtime, XDG_RUNTIME_DIR=runtime,
                   HOME=self.folder)
        self.log = open(os.path.join(self.folder, "log"), "w")
        self.daemon = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
             "--log-target=stderr", "--disallow-exit",
             f"--load=module-null-sink sink_name=zolke rate={RATE} channels={CHANNELS}",
             f"--load=module-native-protocol-unix socket={self.socket} auth-anonymous=1"],
            env=env, start_new_session=True, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        deadline = time.monotonic() + START_SECONDS
        while not os.path.exists(self.socket):
            if self.daemon.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise SoundError(f"PulseAudio did not start: {self.said()}")
            time.sleep(0.05)

    def said(self):
        with open(self.log.name, errors="replace") as log:
            return " / ".join(log.read().splitlines()[-5:])

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def close(self):
        end_group(self.daemon)
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def env(self):
        """The environment of a program that plays into the sink."""
        return dict(os.environ, PULSE_SERVER=f"unix:{self.socket}")

    @contextlib.contextmanager
    def recording(self):
        """Records the sink's monitor while the `with` lasts, from once the
        first piece has come."""
        recording = Recording(self)
        try:
            recording.wait_for_first_piece()
            yield recording
        finally:
            recording.stop()


class Recording:
    """The sink's monitor as parec hands it on, with the wall time of its
    first sample."""

    def __init__(self, pulse):
        self.process = subprocess.Popen(
            ["parec", f"--server=unix:{pulse.socket}", "--device=zolke.monitor", "--format=s16le",
             f"--rate={RATE}", f"--channels={CHANNELS}", f"--latency-msec={RECORD_LATENCY_MS}", "--raw"],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
        self.pieces = []
        # The least of (arrival - samples so far / RATE) over the pieces.
        self.start = math.inf
        self.thread = threading.Thread(target=self.read, daemon=True)
        self.thread.start()

    def wait_for_first_piece(self):
        """A fresh null sink plays in blocks of up to two seconds until a
        client asks for less: parec's first piece, and any sound a browser
        starts meanwhile, wait for the end of that block. Once parec's first
        piece has come, the sink plays in parec's short pieces."""
        deadline = time.monotonic() + START_SECONDS
        while not self.pieces:
            if not self.thread.is_alive() or time.monotonic() > deadline:
                raise SoundError(f"parec recorded nothing within {START_SECONDS} s")
            time.sleep(0.005)

    def read(self):
        received = 0
        while True:
            piece = os.read(self.process.stdout.fileno(), 1 << 16)
            arrived = time.time()
            if not piece:
                return
            self.pieces.append(piece)
            received += len(piece)
            self.start = min(self.start, arrived - received / (2 * CHANNELS) / RATE)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait()
        self.thread.join()
        self.error = self.process.stderr.read().decode(errors="replace").strip()

    def samples(self):
        """Mono samples, -1 to 1, at RATE / STEP."""
        data = b"".join(self.pieces)
        return mono(array.array("h", data[:len(data) - len(data) % (2 * CHANNELS)]), CHANNELS, 1 / 32768)


def music_samples(path, first_second, seconds):
    """The music's WAV (16-bit stereo at RATE) from `first_second` for
    `seconds`, as Recording.samples() gives a recording."""
    with wave.open(path) as music:
        if (music.getnchannels(), music.getsampwidth(), music.getframerate()) != (CHANNELS, 2, RATE):
            raise SoundError(f"{path} is not 16-bit stereo at {RATE} Hz")
        music.setpos(max(0, int(first_second * RATE)))
        return mono(array.array("h", music.readframes(int(seconds * RATE))), CHANNELS, 1 / 32768)


class Heard:
    """The recording held against the music that was asked from `start`
    seconds: where the sound starts, the music time it is, how well it
    matches (correlation, level) and the music time heard at a wall time."""

    def __init__(self, recording, music_path, start):
        rate = RATE / STEP
        heard = recording.samples()
        onset = first_sound(heard)
        if onset is None:
            raise SoundError("the recording is silent")
        first = onset + int(COMPARED_FROM * rate)
        length = int(COMPARED_SECONDS * rate)
        compared = heard[first:first + length]
        if len(compared) < length:
            raise SoundError(f"the sound lasted less than {COMPARED_FROM + COMPARED_SECONDS} s")
        # The music around where the compared part should be, were the
        # sound the music from `start` at its onset.
        around = start + COMPARED_FROM - SEARCH_SECONDS
        music = music_samples(music_path, around, COMPARED_SECONDS + 2 * SEARCH_SECONDS)
        whole, lag = best_lag(compared, lambda lag: music[lag:lag + length], range(len(music) - length + 1), rate)
        block = int(rate / 100)
        candidates = range(max(0, lag - 2 * block), min(len(music) - length, lag + 2 * block) + 1)
        piece = length // PIECES
        pieces = sorted(max(correlation(compared[at:at + piece], music[candidate + at:candidate + at + piece])
                            for candidate in candidates) for at in range(0, piece * PIECES, piece))
        # The median piece's, and the least piece's and the whole part's at
        # one lag, for the record.
        self.correlation = pieces[PIECES // 2]
        self.least_piece = pieces[0]
        self.whole = whole
        matched = music[lag:lag + length]
        self.level_db = 20 * math.log10(rms(compared) / rms(matched)) if rms(matched) else math.inf
        # Music seconds at recording sample 0 (at the recording's rate).
        self.music_at_zero = around + (lag - first) / rate
        self.onset_music = self.music_at_zero + onset / rate
        self.recording_start = recording.start

    def music_at(self, wall):
        """The music time heard at wall time `wall`."""
        return self.music_at_zero + (wall - self.recording_start)
