/*
 * Checks the show's audio.wav for format, peak level, silent ending, loudness and a clear onset at
 * every cue, then tries the measuring tools and the WAV reader on made-up input whose answers are
 * known. The MusicFile tests share one decoded copy, loaded before the first of them and freed
 * after the last, and only read it. channel() splits that copy into floats: the loudness test
 * takes left and right as they are, while the onset test mixes them to mono, turns them into one
 * spectral flux and searches it near each time from showCues().
 */
#include "audio/AudioAnalysis.hpp"
#include "audio/Wav.hpp"
#include "common/BinaryFile.hpp"
#include "facts/Pi.hpp"
#include "facts/ShowTimes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Checks a clear hit: the strongest flux frame within 15 ms of the cue stands
// this many times above the median flux of the surrounding two seconds.
constexpr double clearHit = 2.0;
constexpr double cueTolerance = 0.015;

struct Cue {
    std::string name;
    double seconds; // music time
};

// The show's times that the music marks with a clear hit: the opening's
// beats, the scene changes and the logo scene's zoom steps.
std::vector<Cue> showCues()
{
    std::vector<Cue> cues;
    for (std::size_t i = 0; i < ShowTimes::beats.size(); ++i)
        cues.push_back({"beat " + std::to_string(i + 1), ShowTimes::beats[i]});
    cues.push_back({"scene1", ShowTimes::scene1});
    cues.push_back({"scene1_5", ShowTimes::scene1_5});
    cues.push_back({"scene2", ShowTimes::scene2});
    cues.push_back({"scene3", ShowTimes::scene3});
    for (int step = 0; step < ShowTimes::zoomSteps; ++step)
        cues.push_back({"zoom step " + std::to_string(step + 1), ShowTimes::zoomStepAt(step)});
    return cues;
}

class MusicFile : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the file is decoded a single time. GoogleTest makes a new
    // fixture object for every test, which is why the audio hangs on a static pointer and not on a
    // member.
    static void SetUpTestSuite()
    {
        audio = new tools::PcmAudio(tools::readWav(std::string(ZOLKE_RES_DIR) + "/audio.wav"));
    }
    static void TearDownTestSuite()
    {
        delete audio;
        audio = nullptr;
    }

    static std::vector<float> channel(int c)
    {
        // Samples are interleaved left, right, left, right, so c is 0 or 1 and sample i of a
        // channel sits at i * 2 + c. Dividing by 32768 maps -32768 to exactly -1 and 32767 to just
        // under 1.
        std::vector<float> out(audio->samples.size() / 2);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = audio->samples[i * 2 + static_cast<std::size_t>(c)] / 32768.0f;
        return out;
    }

    static tools::PcmAudio* audio;
};

tools::PcmAudio* MusicFile::audio = nullptr;

TEST_F(MusicFile, IsAMinuteOfCdQualityStereo)
{
    EXPECT_EQ(audio->sampleRate, 44100);
    EXPECT_EQ(audio->channels, 2);
    const double seconds = static_cast<double>(audio->samples.size()) / 2.0 / audio->sampleRate;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 62.0);
}

TEST_F(MusicFile, StaysBelowFullScaleWithHeadroom)
{
    // Widening to int first keeps -32768 countable: its absolute value 32768 does not fit in 16
    // bits. The decibel check is the tighter of the two, as -0.5 dB allows a peak of about 30,935.
    int peak = 0;
    for (const std::int16_t s : audio->samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767);
    EXPECT_LE(20.0 * std::log10(peak / 32768.0), -0.5);
}

TEST_F(MusicFile, IsSilentAtTheEnd)
{
    // The show's last frame is at this music time.
    const double lastFrame = ShowTimes::end - ShowTimes::leadIn;
    // The cast drops the fraction of a frame before the doubling, so the index is even and starts
    // on a left sample. Doubling first could start on a right one.
    const std::size_t from = static_cast<std::size_t>(lastFrame * audio->sampleRate) * 2;
    for (std::size_t i = from; i < audio->samples.size(); ++i)
        ASSERT_EQ(audio->samples[i], 0) << "sample " << i / 2 << " after " << lastFrame << " s";
}

TEST_F(MusicFile, LoudnessIsNearMinusFourteenLufs)
{
    EXPECT_NEAR(tools::integratedLoudness(channel(0), channel(1), audio->sampleRate), -14.0, 2.0);
}

TEST_F(MusicFile, EveryCueCarriesAClearOnset)
{
    const std::vector<float> left = channel(0), right = channel(1);
    std::vector<float> mono(left.size());
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (left[i] + right[i]);
    // One flux serves all cues, since it covers the whole piece and only the search window moves.
    const tools::SpectralFlux flux = tools::spectralFlux(mono, audio->sampleRate);
    for (const Cue& cue : showCues()) {
        SCOPED_TRACE(cue.name + " at " + std::to_string(cue.seconds) + " s");
        const tools::CueOnset onset = tools::onsetNear(flux, cue.seconds, cueTolerance);
        EXPECT_NEAR(onset.time, cue.seconds, cueTolerance);
        EXPECT_GE(onset.strength, clearHit) << "only a faint onset";
        // The onset is a true peak: nothing stronger within 40 ms either side.
        const tools::CueOnset wider = tools::onsetNear(flux, cue.seconds, 0.04);
        // The 40 ms window contains the 15 ms one, so a stronger hit between 15 and 40 ms away
        // would move the result. Equal times to within 1e-9 mean both searches chose the same
        // frame.
        EXPECT_NEAR(wider.time, onset.time, 1e-9) << "next to a stronger hit";
    }
}

TEST(LoudnessMeter, ReadsASineAtItsLevel)
{
    // A 1 kHz sine at -20 dBFS in both channels reads -20 LUFS (K-weighting is
    // flat at 1 kHz but for the offset the standard cancels with -0.691).
    std::vector<float> sine(44100 * 3);
    // Amplitude 0.1 gives each channel a mean square of 0.1 * 0.1 / 2 = 0.005; the two channels
    // add up to 0.01, which is -20 dB.
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = static_cast<float>(0.1 * std::sin(2.0 * Pi::value * 1000.0 * static_cast<double>(i) / 44100.0));
    EXPECT_NEAR(tools::integratedLoudness(sine, sine, 44100), -20.0, 0.15);
    const std::vector<float> silence(44100 * 2, 0.0f);
    EXPECT_TRUE(std::isinf(tools::integratedLoudness(silence, silence, 44100)));
}

TEST(OnsetDetector, FindsAClickWhereItIs)
{
    std::vector<float> signal(44100 * 3, 0.0f);
    unsigned state = 12345u;
    for (float& s : signal) // quiet noise floor
    {
        // A fixed seed and unsigned wrap-around repeat the same noise on every run. The top 24
        // bits divided by 2^24 lie in [0, 1), so the noise stays within 0.0005 of zero.
        state = state * 1664525u + 1013904223u;
        s = static_cast<float>((state >> 8) / 16777216.0 - 0.5) * 0.001f;
    }
    const std::size_t hit = 44100 + 12345;
    for (std::size_t i = 0; i < 2000; ++i)
        signal[hit + i] +=
            static_cast<float>(std::sin(0.3 * static_cast<double>(i)) * std::exp(-static_cast<double>(i) / 400.0));
    const tools::SpectralFlux flux = tools::spectralFlux(signal, 44100);
    const tools::CueOnset onset = tools::onsetNear(flux, hit / 44100.0, 0.05);
    EXPECT_NEAR(onset.time, hit / 44100.0, 0.012);
    EXPECT_GT(onset.strength, 10.0);
}

TEST(Wav, RoundTripsAndRefusesDamage)
{
    // In this build's own test folder: builds side by side must not share it.
    const std::filesystem::path directory = std::filesystem::current_path() / "fixtures" / "wav";
    std::filesystem::create_directories(directory);
    const std::string whole = (directory / "whole.wav").string();
    tools::PcmAudio audio;
    audio.samples = {0, 1, -1, 32767, -32768, 1234};
    tools::writeWav(whole, audio);
    const tools::PcmAudio back = tools::readWav(whole);
    EXPECT_EQ(back.samples, audio.samples);
    EXPECT_EQ(back.sampleRate, 44100);
    EXPECT_EQ(back.channels, 2);

    const std::vector<std::uint8_t> file = tools::readBinaryFile(whole);
    const std::string cut = (directory / "cut.wav").string();
    // The header still announces the full length while the last three bytes are gone, so the
    // reader has to compare the two and throw.
    tools::writeBinaryFile(cut, std::vector<std::uint8_t>(file.begin(), file.end() - 3));
    EXPECT_THROW(tools::readWav(cut), std::runtime_error);
    std::vector<std::uint8_t> notWav = file;
    notWav[0] = 'X';
    const std::string renamed = (directory / "not.wav").string();
    tools::writeBinaryFile(renamed, notWav);
    EXPECT_THROW(tools::readWav(renamed), std::runtime_error);
    EXPECT_THROW(tools::readWav((directory / "missing.wav").string()), std::runtime_error);
    std::filesystem::remove_all(directory);
}

} // namespace
