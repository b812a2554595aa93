#pragma once

#include <SFML/System/InputStream.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace sf {

// An input stream over a file of the page's file system (the show's Res/,
// which the page's data holds), opened by path; nothing said when it cannot
// be opened.
class FileInputStream : public InputStream {
public:
    FileInputStream() = default;
    FileInputStream(const FileInputStream&) = delete;
    FileInputStream& operator=(const FileInputStream&) = delete;

    [[nodiscard]] bool open(const std::filesystem::path& filename);

    [[nodiscard]] std::optional<std::size_t> read(void* data, std::size_t size) override;
    [[nodiscard]] std::optional<std::size_t> seek(std::size_t position) override;
    [[nodiscard]] std::optional<std::size_t> tell() override;
    std::optional<std::size_t> getSize() override;

private:
    struct FileCloser {
        void operator()(std::FILE* file) { std::fclose(file); }
    };

    std::unique_ptr<std::FILE, FileCloser> m_file;
};

} // namespace sf
