/*
 * Builds content paths from one process-wide folder; find only searches, and its result takes
 * effect once passed to use.
 */
#include "scenes/ResFolder.hpp"

#include <system_error>

namespace ResFolder {

namespace {

// Empty: the working directory, named relatively in messages.
std::filesystem::path chosen;

bool holdsRes(const std::filesystem::path& folder)
{
    // With an error_code, a folder that cannot be examined counts as lacking Res instead of
    // throwing.
    std::error_code error;
    // An empty folder is refused, since joined with "Res" it would test the working directory.
    return !folder.empty() && std::filesystem::is_directory(folder / "Res", error);
}

} // namespace

std::filesystem::path file(std::string_view name)
{
    if (chosen.empty())
        return std::filesystem::u8path("Res/" + std::string(name));
    return chosen / "Res" / std::filesystem::u8path(name);
}

void use(const std::filesystem::path& folder)
{
    chosen = folder;
}

std::optional<std::filesystem::path> find(const std::filesystem::path& working, const std::filesystem::path& program)
{
    if (holdsRes(working))
        return working;
    if (holdsRes(program))
        return program;
    return std::nullopt;
}

} // namespace ResFolder
