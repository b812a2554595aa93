// synth: renders the show's music and writes it as a 16-bit stereo WAV,
// then reports its loudness, peak and the onset found at each cue.

#include "audio/AudioAnalysis.hpp"
#include "audio/Synth.hpp"
#include "audio/Wav.hpp"
#include "common/ToolMain.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Command-line front end of the synthesizer: it parses the options, renders the song in memory,
// writes the 16-bit samples and prints a summary. With the cue switch it also searches the float
// signal for an onset near each cue time. The work sits in a lambda handed to runTool, so the
// options are read only once that runs it.
constexpr const char* usage = "usage: synth --out OUT.wav [--seed S] [--cues]\n"
                              "  --cues  also print the spectral-flux onset found near each cue\n";

} // namespace

int main(int argc, char** argv)
{
    CLI::App app;
    std::string outPath;
    // The defaults stand unless the seed option overwrites its field.
    tools::MasterSettings settings;
    bool cues = false;
    app.add_option("--out", outPath)->required();
    app.add_option("--seed", settings.seed)->check(tools::unsignedWhole());
    app.add_flag("--cues", cues);
    return tools::runTool(app, "synth", usage, argc, argv, [&] {
        const auto start = std::chrono::steady_clock::now();
        const tools::MasteredSong song = tools::makeSong(settings);
        // Written only after rendering has finished, so a failure in makeSong leaves an existing
        // output file alone.
        tools::writeWav(outPath, song.pcm);
        // The render time includes writing the file, as the clock is read again only here.
        std::printf("wrote %s: %.2f s, %.2f LUFS, peak %.2f dBFS, %.1f s to render\n", outPath.c_str(),
                    static_cast<double>(song.left.size()) / tools::musicSampleRate, song.loudness,
                    20.0 * std::log10(song.peak),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (cues) {
            std::vector<float> mono(song.left.size());
            // Halving the sum keeps the mono signal within the range of its two channels.
            for (std::size_t i = 0; i < mono.size(); ++i)
                mono[i] = 0.5f * (song.left[i] + song.right[i]);
            const tools::SpectralFlux flux = tools::spectralFlux(mono, tools::musicSampleRate);
            for (const double cue : tools::musicCues) {
                const tools::CueOnset onset = tools::onsetNear(flux, cue, 0.05);
                std::printf("cue %7.3f s: onset %7.3f s (%+5.1f ms), strength %.1f\n", cue, onset.time,
                            onset.offset * 1000.0, onset.strength);
            }
        }
        return 0;
    });
}
