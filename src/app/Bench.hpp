#pragma once

#include "app/Options.hpp"

// Measures the show offscreen, without a display, and prints a table: per
// scene the median and 99th-percentile frame time split into update (CPU)
// and draw (until the GL has finished), beside two baselines taken on the
// same frames (a frame that only clears, and a bare frame: the clears and a
// replay of the scene's draw calls on the same buffers, with no update and
// no state change beyond binding what each draw call reads);
// the time a captured frame takes beside a live one; and the start-up time.
// Returns the exit status.
int runBench(const Options& options);
