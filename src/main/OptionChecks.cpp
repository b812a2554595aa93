/*
 * Wraps the size parser and the show's time limits as CLI11 validators, which accept a value by
 * returning an empty string.
 */
#include "main/OptionChecks.hpp"

#include "facts/ShowTimes.hpp"
#include "facts/SizeText.hpp"

namespace OptionChecks {

CLI::Validator size()
{
    return CLI::Validator(
        [](std::string& text) {
            return SizeText::parse(text) ? std::string()
                                         : "expected WxH with both sides from 1 to " +
                                               std::to_string(SizeText::largestSide) + ", got " + text;
        },
        "WxH");
}

CLI::Validator musicTime()
{
    // 60 - 0.5 = 59.5: a time of 59.5 passes, since the range includes both ends, and 59.6 is
    // refused.
    constexpr double lastMusicSecond = ShowTimes::end - ShowTimes::leadIn;
    return CLI::Range(0.0, lastMusicSecond);
}

} // namespace OptionChecks
