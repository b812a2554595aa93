"""The show's music as a recording holds it, with Python's standard library
only. A recording is a WAV file of 16-bit or 32-bit float samples (OpenAL
Soft's wave writer writes the latter); it is held against the music's own
WAV file from the asked start:

    heard = Heard("heard.wav", "build/Res/audio.wav", start)
    heard.correlation, heard.level_db, heard.music_starts

Both are compared as mono at a tenth of their rate (which keeps the
music's melody and most of its timbre and makes the comparison fast), over
the whole time the recording holds the music: a music that skipped or
stalled on the way matches only up to there.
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

PCM, FLOAT, EXTENSIBLE = 1, 3, 0xFFFE


class SoundError(Exception):
    pass


def wav_samples(path):
    """A WAV file's frame rate and its samples as mono at a STEP-th of that
    rate, -1 to 1. The data chunk runs to the end of the file when its size
    was never written (a writer that did not close it)."""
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
            if tag == EXTENSIBLE:
                tag = struct.unpack("<H", body[24:26])[0]
            layout = (tag, channels, rate, bits)
        elif kind == b"data":
            samples = body if size else data[at + 8:]
            break
        at += 8 + size + size % 2
    if layout is None or samples is None:
        raise SoundError(f"{path} has no format or no samples")
    tag, channels, rate, bits = layout
    if (tag, bits) == (PCM, 16):
        values, scale = array.array("h"), 1 / 32768
    elif (tag, bits) == (FLOAT, 32):
        values, scale = array.array("f"), 1.0
    else:
        raise SoundError(f"{path}: samples of format {tag} with {bits} bits are not read here")
    values.frombytes(samples[:len(samples) - len(samples) % values.itemsize])
    return rate, mono(values, channels, scale)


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
    """The recording at `recording_path` held against the music at
    `music_path` played from `start` seconds: the recording's time of the
    music's first sound from there (`music_starts`, seconds), and over all
    the recording holds of it, their correlation and the recording's level
    against the music's (dB)."""

    def __init__(self, recording_path, music_path, start):
        rate, heard = wav_samples(recording_path)
        music_rate, music = wav_samples(music_path)
        if rate != music_rate:
            raise SoundError(f"the recording's rate ({rate} Hz) is not the music's ({music_rate} Hz)")
        rate /= STEP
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
        # All the recording holds of the music from there.
        held = heard[max(lag, 0):lag + len(music)]
        played = music[max(-lag, 0):max(-lag, 0) + len(held)]
        self.seconds = len(held) / rate
        self.correlation = correlation(held, played)
        self.level_db = 20 * math.log10(rms(held) / rms(played)) if rms(held) and rms(played) else -math.inf
