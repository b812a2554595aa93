/*
 * Keeps one list of paths to delete, which partial() and addScratch() fill and the destructor
 * empties from the disk. A path leaves the list only when finish() has renamed the file, so an
 * early return or an exception elsewhere needs no clean-up of its own.
 */
#include "capture/UnfinishedFiles.hpp"

#include "ddd/FileInput.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <ostream>
#include <system_error>

namespace fs = std::filesystem;

using DDD::pathText;

UnfinishedFiles::~UnfinishedFiles()
{
    std::error_code ignored;
    // The overload with an error code does not throw, and a file that was never made is no error.
    for (const fs::path& path : m_unfinished)
        fs::remove(path, ignored);
}

fs::path UnfinishedFiles::partial(const fs::path& path)
{
    fs::path partial = path;
    // Appends to the name itself, adding no separator: "a.mp4" becomes "a.mp4.partial". Listing it
    // once lets finish() forget it with a single erase.
    partial += ".partial";
    if (std::find(m_unfinished.begin(), m_unfinished.end(), partial) == m_unfinished.end())
        m_unfinished.push_back(partial);
    return partial;
}

bool UnfinishedFiles::probe(const fs::path& path)
{
    const fs::path written = partial(path);
    // Opening empties a file already there, so probe before writing, not after.
    std::ofstream probe(written, std::ios::binary);
    if (probe)
        return true;
    sf::err() << "Cannot write " << pathText(written) << ": " << std::generic_category().message(errno) << "."
              << std::endl;
    return false;
}

bool UnfinishedFiles::finish(const fs::path& path)
{
    const fs::path written = partial(path);
    std::error_code error;
    fs::rename(written, path, error);
    if (error) {
        sf::err() << "Cannot rename " << pathText(written) << " to " << pathText(path) << ": " << error.message() << "."
                  << std::endl;
        return false;
    }
    // partial() above has put the name in the list if it was missing, so the search finds it.
    m_unfinished.erase(std::find(m_unfinished.begin(), m_unfinished.end(), written));
    return true;
}

void UnfinishedFiles::addScratch(const std::vector<fs::path>& paths)
{
    m_unfinished.insert(m_unfinished.end(), paths.begin(), paths.end());
}
