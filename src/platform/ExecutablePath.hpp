#pragma once

#include <filesystem>

// The full path of this program's executable file; empty when the system
// cannot say.
std::filesystem::path executablePath();
