"""A PulseAudio daemon of the caller's own with one null sink, its socket
and runtime folder in a scratch folder, and the sink's monitor recorded
with parec: what a program (the show, a browser) plays, as it plays it, on
a machine without a sound card. Python's standard library only.

    with Pulse() as pulse:
        with pulse.recording() as recording:
            ...a program with pulse.env() plays...
        samples = recording.samples()

The recording's time base is the wall clock: parec writes what the sink
played as it plays it, in pieces of RECORD_LATENCY_MS, and the piece that
came soonest after its last sample was played pins the wall time of the
first sample (`Recording.start`).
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

from heard_music import SoundError, mono
from show_run import end_group

RATE = 44100
CHANNELS = 2
# How long parec holds what it records before handing it on.
RECORD_LATENCY_MS = 10
# The daemon starts within seconds on a loaded machine.
START_SECONDS = 30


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

    @property
    def server(self):
        """The daemon's address, as PULSE_SERVER takes it."""
        return f"unix:{self.socket}"

    def env(self):
        """The environment of a program that plays into the sink."""
        return dict(os.environ, PULSE_SERVER=self.server)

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
