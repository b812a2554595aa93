#pragma once

#include <filesystem>
#include <vector>

// The files a capture makes before it is done, removed when it ends,
// however it ends: each file it writes, under a partial name until
// finish() gives it its own, and the scratch files its encoder leaves on
// the way. A failed capture so leaves nothing that looks finished.
class UnfinishedFiles {
public:
    UnfinishedFiles() = default;
    // Removes every partial file not finished and every scratch file.
    ~UnfinishedFiles();
    UnfinishedFiles(const UnfinishedFiles&) = delete;
    UnfinishedFiles& operator=(const UnfinishedFiles&) = delete;

    // Where `path` is written until it is complete: beside it, under a name
    // that says so on every system (a leading dot hides nothing on
    // Windows). Removed at the end unless finished.
    std::filesystem::path partial(const std::filesystem::path& path);
    // Creates partial(path) empty, to learn early whether it can be written
    // at all; false, said on sf::err(), when it cannot.
    bool probe(const std::filesystem::path& path);
    // Renames partial(path) to `path`; false, said on sf::err(), when it
    // cannot be renamed.
    bool finish(const std::filesystem::path& path);
    // Files that others (the encoder) write on the way, removed at the end.
    void addScratch(const std::vector<std::filesystem::path>& paths);

private:
    std::vector<std::filesystem::path> m_unfinished;
};
