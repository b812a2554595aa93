#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// A fresh working directory with an empty Res/ for one test case: the scenes
// read "Res/..." relative to the working directory, and cases that run in
// parallel processes must not share their fixture files. The previous
// working directory comes back on destruction.
class ResDirectory {
public:
    ResDirectory() : m_previous(std::filesystem::current_path())
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised cases carry '/' in their names.
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        const std::filesystem::path directory = m_previous / "fixtures" / name;
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory / "Res");
        std::filesystem::current_path(directory);
    }
    ~ResDirectory() { std::filesystem::current_path(m_previous); }
    ResDirectory(const ResDirectory&) = delete;
    ResDirectory& operator=(const ResDirectory&) = delete;

    // Writes `bytes` to Res/`file`.
    void write(const std::string& file, const std::string& bytes) const
    {
        std::ofstream out("Res/" + file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out) << "cannot write fixture Res/" << file;
    }

    // Copies every file of `directory` into Res/.
    void copyFrom(const std::filesystem::path& directory) const
    {
        for (const auto& file : std::filesystem::directory_iterator(directory))
            std::filesystem::copy_file(file.path(), std::filesystem::path("Res") / file.path().filename());
    }

private:
    std::filesystem::path m_previous;
};
