#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Where the show's content files lie: Res/ in the working directory, as
// messages name them ("Res/logo.png"), unless the program chose another
// folder holding Res/ for the rest of the run (see chooseResFolder).
namespace ResFolder {

// The path of the content file `name` ("logo.png").
std::filesystem::path file(std::string_view name);

// Reads content from Res/ in `folder` from now on; an empty path is the
// working directory.
void use(const std::filesystem::path& folder);

// The folder to read Res/ from: the working directory `working` when it
// holds Res/, else `program` (the executable's folder) when that does,
// else nothing.
std::optional<std::filesystem::path> find(const std::filesystem::path& working, const std::filesystem::path& program);

} // namespace ResFolder
