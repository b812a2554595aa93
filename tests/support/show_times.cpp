// Writes the show's times (facts/ShowTimes.hpp) as one JSON object into the
// file it is given: the end-to-end drivers, written in Python, read them
// there (tests/support/show_run.py), so a time given as an expression
// reaches them as its value. Seconds are written as the shortest decimal
// that reads back as the same float; `sceneMiddles` are the moments the
// tests take for each scene (support/SceneMiddles.hpp).

#include "support/SceneMiddles.hpp"

#include "facts/ShowTimes.hpp"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string seconds(float value)
{
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    std::string number(text, written.ptr);
    // A whole number still reads back as seconds, not as a count.
    if (number.find_first_of(".e") == std::string::npos)
        number += ".0";
    return number;
}

template <typename Times>
std::string list(const Times& times)
{
    std::string text;
    for (const float t : times)
        text += (text.empty() ? "" : ", ") + seconds(t);
    return "[" + text + "]";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: show_times FILE.json\n");
        return 2;
    }
    using namespace ShowTimes;
    std::ofstream out(argv[1]);
    out << "{\n"
        << "  \"leadIn\": " << seconds(leadIn) << ",\n"
        << "  \"end\": " << seconds(end) << ",\n"
        << "  \"scene1\": " << seconds(scene1) << ",\n"
        << "  \"scene1_5\": " << seconds(scene1_5) << ",\n"
        << "  \"scene2\": " << seconds(scene2) << ",\n"
        << "  \"scene3\": " << seconds(scene3) << ",\n"
        << "  \"afterScene3\": " << seconds(afterScene3) << ",\n"
        << "  \"beats\": " << list(beats) << ",\n"
        << "  \"squaresPerBeat\": " << squaresPerBeat << ",\n"
        << "  \"openingSquares\": " << openingSquares << ",\n"
        << "  \"morphSeconds\": " << seconds(morphSeconds) << ",\n"
        << "  \"zoomStart\": " << seconds(zoomStart) << ",\n"
        << "  \"zoomStepSeconds\": " << seconds(zoomStepSeconds) << ",\n"
        << "  \"zoomSteps\": " << zoomSteps << ",\n"
        << "  \"textWavesStart\": " << seconds(textWavesStart) << ",\n"
        << "  \"sceneMiddles\": " << list(sceneMiddles()) << "\n"
        << "}\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "show_times: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
