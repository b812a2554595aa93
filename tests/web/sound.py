"""What a browser plays, heard: its sound recorded from a PulseAudio null
sink (tests/support/pulse_sink.py) and held against the music with the
desktop's measures (tests/support/heard_music.py). Python's standard
library only.

    with Pulse() as pulse:
        browser = Firefox(env=pulse.env())
        with pulse.recording() as recording:
            ...the page plays...
        heard = Heard(recording, music, asked_start)
"""
import array
import math
import wave

from heard_music import STEP, SoundError, best_lag, correlation, first_sound, mono, rms
from pulse_sink import CHANNELS, RATE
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
