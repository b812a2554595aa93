"""The show's music as a recording holds it, with Python's standard library
only. A recording (mono samples at a STEP-th of its rate, as
pulse_sink.Recording.samples() gives them) is held against the music's own
WAV file from the asked start:

    heard = Heard(recording.samples(), RATE, "build/Res/audio.wav", start)
    heard.correlation, heard.level_db, heard.music_starts

Both are compared as mono at a tenth of their rate (which keeps the
music's melody and most of its timbre and makes the comparison fast), over
the whole time the recording holds the music, piece by piece: a music that
skipped or was sought on the way matches only up to there, one that the
output held back for a moment goes on matching a little later.
"""
import array
import math
import operator
import struct

# The rate is divided by this for the comparison.
STEP = 10
# A level below this (of full scale) is silence.
SILENCE = 0.01
# Where the music is looked for: within this of the recording's first sound.
SEARCH_SECONDS = 1.0
# The stretch, from one second after the first sound, that finds it.
FOUND_BY_SECONDS = 3.0
# The recording is held against the music in pieces this long, each at its
# own lag, at most this far from the piece before's.
PIECE_SECONDS = 1.0
DRIFT_SECONDS = 0.02

PCM = 1


class SoundError(Exception):
    pass


def wav_samples(path):
    """A 16-bit PCM WAV file's frame rate and its samples as mono at a
    STEP-th of that rate, -1 to 1."""
    with open(path, "rb") as wav:
        data = wav.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise SoundError(f"{path} is no WAV file")
    at, layout, samples = 12, None, None
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        body = data[at + 8:at + 8 + size]
        if kind == b"fmt ":
            tag, channels, rate, _, _, bits = struct.unpack("<HHIIHH", body[:16])
            layout = (tag, channels, rate, bits)
        elif kind == b"data":
            samples = body
            break
        at += 8 + size + size % 2
    if layout is None or samples is None:
        raise SoundError(f"{path} has no format or no samples")
    tag, channels, rate, bits = layout
    if (tag, bits) != (PCM, 16):
        raise SoundError(f"{path}: samples of format {tag} with {bits} bits are not read here")
    values = array.array("h")
    values.frombytes(samples[:len(samples) - len(samples) % values.itemsize])
    return rate, mono(values, channels, 1 / 32768)


def mono(interleaved, channels, scale):
    """Interleaved samples (times `scale`, full scale 1) as mono at a
    STEP-th of their rate: the mean of each STEP frames, so that what lies
    above the new rate's band mostly cancels instead of folding into it."""
    span = channels * STEP
    scale /= span
    return [sum(interleaved[at:at + span]) * scale for at in range(0, len(interleaved) - span + 1, span)]


def correlation(a, b):
    """Their normalised correlation, -1 to 1 (0 where one is silent)."""
    mean_a, mean_b = sum(a) / len(a), sum(b) / len(b)
    a = [x - mean_a for x in a]
    b = [x - mean_b for x in b]
    energy = math.sqrt(sum(map(operator.mul, a, a)) * sum(map(operator.mul, b, b)))
    return sum(map(operator.mul, a, b)) / energy if energy else 0.0


def rms(samples):
    """Their root mean square (0 for none)."""
    return math.sqrt(sum(map(operator.mul, samples, samples)) / len(samples)) if samples else 0.0


def first_sound(samples):
    return next((at for at, value in enumerate(samples) if abs(value) > SILENCE), None)


def longest_quiet(samples, rate):
    """The longest stretch of `samples` (at `rate` a second), in seconds,
    between their first and last sound, whose 10 ms blocks all lie below
    a quarter of SILENCE: the music has none such of its own from its first
    sound to its last, so in a recording of it that is a gap."""
    block = max(int(rate / 100), 1)
    first = first_sound(samples)
    if first is None:
        return 0.0
    last = len(samples) - first_sound(samples[::-1])
    longest = run = 0
    for at in range(first, last - block + 1, block):
        run = run + 1 if rms(samples[at:at + block]) < SILENCE / 4 else 0
        longest = max(longest, run)
    return longest * block / rate


def best_lag(compared, music_at, lags, rate):
    """The lag of `lags` at which `compared` matches `music_at(lag)` (a
    stretch of the music as long as it) best: first on the level of 10 ms
    blocks over every block's lag, then sample by sample around the best
    of those. Returns (correlation, lag)."""
    block = int(rate / 100)

    def envelope(samples):
        return [rms(samples[at:at + block]) for at in range(0, len(samples) - block + 1, block)]

    heard_envelope = envelope(compared)
    coarse = max(lags[::block], key=lambda lag: correlation(heard_envelope, envelope(music_at(lag))))
    return max((correlation(compared, music_at(lag)), lag) for lag in lags if abs(lag - coarse) <= 2 * block)


class Heard:
    """A recording (`heard`, mono at a STEP-th of `rate`) held against the
    music at `music_path` played from `start` seconds, piece by piece: where
    the music's time `start` lies in the recording (`music_starts`,
    seconds), and for each PIECE_SECONDS of the recording from there to its
    last sound, the lag at which it matches the music best (within
    DRIFT_SECONDS of the piece before: a sound output starved of the
    processor for a moment plays a few milliseconds of silence, and the rest
    of the music comes that much later) and how well (`pieces`); their
    median correlation, the seconds held, and the recording's level against
    the music's (dB)."""

    def __init__(self, heard, rate, music_path, start):
        music_rate, music = wav_samples(music_path)
        if rate != music_rate:
            raise SoundError(f"the recording's rate ({rate} Hz) is not the music's ({music_rate} Hz)")
        rate /= STEP
        self.rate = rate
        self.start = start
        music = music[int(start * rate):]
        heard_onset, music_onset = first_sound(heard), first_sound(music)
        if heard_onset is None:
            raise SoundError("the recording is silent")
        if music_onset is None:
            raise SoundError(f"the music is silent from {start} s")
        # Where the music's sample 0 lies in the recording, were its first
        # sound the recording's; then searched for around there, on the
        # level of 10 ms blocks, then sample by sample.
        guess = heard_onset - music_onset
        first, length, search = heard_onset + int(rate), int(FOUND_BY_SECONDS * rate), int(SEARCH_SECONDS * rate)
        compared = heard[first:first + length]
        if len(compared) < length:
            raise SoundError(f"the recording holds less than {FOUND_BY_SECONDS + 1} s of sound")
        lags = [lag for lag in range(guess - search, guess + search + 1)
                if first - lag >= 0 and first - lag + length <= len(music)]
        if not lags:
            raise SoundError("the music is shorter than the recording's sound")
        _, lag = best_lag(compared, lambda lag: music[first - lag:first - lag + length], lags, rate)
        self.music_starts = lag / rate
        # Seconds after `start` the music first sounds.
        self.music_onset = music_onset / rate

        # (recording seconds at the piece's start, lag in samples, correlation)
        self.pieces = []
        piece, drift = int(PIECE_SECONDS * rate), int(DRIFT_SECONDS * rate)
        last_sound = len(heard) - first_sound(heard[::-1])
        held, played = [], []
        for at in range(max(lag, 0), last_sound - piece + 1, piece):
            candidates = [lag + shift for shift in range(-drift, drift + 1)
                          if 0 <= at - lag - shift and at - lag - shift + piece <= len(music)]
            if not candidates:
                break
            recorded = heard[at:at + piece]
            matched, lag = max((correlation(recorded, music[at - c:at - c + piece]), c) for c in candidates)
            self.pieces.append((at / rate, lag, matched))
            held += recorded
            played += music[at - lag:at - lag + piece]
        if not self.pieces:
            raise SoundError("the recording holds no whole piece of the music")
        self.seconds = len(self.pieces) * PIECE_SECONDS
        self.correlation = sorted(matched for _, _, matched in self.pieces)[len(self.pieces) // 2]
        self.level_db = 20 * math.log10(rms(held) / rms(played)) if rms(held) and rms(played) else -math.inf

    def matched_share(self, least):
        """The share of the pieces that match the music at least `least`."""
        return sum(matched >= least for _, _, matched in self.pieces) / len(self.pieces)

    def drift(self):
        """Seconds by which the music came later at the end than at its start."""
        return (self.pieces[-1][1] - self.pieces[0][1]) / self.rate

    def music_at(self, recorded):
        """The music time heard `recorded` seconds into the recording, by the
        lag of the piece that holds it."""
        lag = next((lag for begun, lag, _ in reversed(self.pieces) if begun <= recorded), self.pieces[0][1])
        return self.start + recorded - lag / self.rate

    def picture_offsets(self, scenes, loop_zero_wall, recorded_at):
        """(scene, loop time, picture - sound in seconds) at every scene
        change of `scenes` ((scene, loop time, music time) of a show's
        report) but the first, whose sound has only begun, from the
        recording's first sample on: the music time the frame showed
        against the music heard at its wall time. `loop_zero_wall` and
        `recorded_at` are the wall times of the show's loop time 0 and of
        the recording's first sample."""
        offsets = []
        for scene, loop, music in scenes[1:]:
            recorded = loop_zero_wall + float(loop) - recorded_at
            if recorded >= 0:
                offsets.append((scene, float(loop), float(music) - self.music_at(recorded)))
        return offsets
