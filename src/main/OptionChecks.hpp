#pragma once

#include <CLI/CLI.hpp>

// The checks of an option's value that the program's command line and the
// page's query string share, so that both say the same of a bad value.
namespace OptionChecks {

// WxH with both sides from 1 to SizeText::largestSide.
CLI::Validator size();
// A music time the show draws: from 0 to that of its last frame (its loop
// clock's end less the lead-in).
CLI::Validator musicTime();

} // namespace OptionChecks
