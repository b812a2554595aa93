#pragma once

#include <ostream>

namespace sf {

// The stream errors are reported on: the standard error stream, which the
// page shows in the browser's console. Tests and callers may point it
// elsewhere through rdbuf(), as SFML allows.
[[nodiscard]] std::ostream& err();

} // namespace sf
