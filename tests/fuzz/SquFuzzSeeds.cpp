// Writes the seed corpus of squ_fuzz: one small file per layout and per kind
// of damage, so the fuzzer starts from every branch of the readers.

#include "support/SquBytes.hpp"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// Takes the target directory as its one argument. The exit status is 2 for a wrong argument count,
// 1 when a file cannot be written and 0 once all seeds are out.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: squ_fuzz_seeds DIRECTORY\n");
        return 2;
    }
    using namespace squbytes;
    const std::string red = rgb(255, 0, 0);
    const std::string twoFull = fullRecord(20, 128, 1000, 500, red) + fullRecord(2047, 511, -8192, 8191, rgb(1, 2, 3));
    // Each pair is a file name without its extension and the bytes to write. hugeCount announces
    // 4294967295 squares but carries two records. In countTimesSixWraps the count 0x2AAAAAAB times
    // six vertices is 0x100000002, which leaves 2 in 32 bits, so a reader multiplying in that
    // width would take the file for a tiny one.
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"flags0", header(2, 0) + twoFull},
        {"flags1", header(2, 1, 128) + twelveBitRecord(4095, 100, 200, red) + twelveBitRecord(1, -1, -1, red)},
        {"flags2", header(2, 2, 0, 10) + twelveBitRecord(640, 5, 7, red) + twelveBitRecord(4095, 0, 0, red)},
        {"flags3", header(2, 3, 128, 10) + sharedRecord(57343, -8192, red) + sharedRecord(0, 0, red)},
        {"flags7", header(1, 7, 1, 2) + sharedRecord(960, 540, red)},
        {"colourOnly", header(3, 4) + red + red + red},
        {"colourOnlySharedRotation", header(1, 5, 128) + red},
        {"empty", header(0, 0)},
        {"wrongMagic", "SQU001" + header(1, 0).substr(6) + twoFull.substr(0, 9)},
        {"cutHeader", header(1, 3, 1, 2).substr(0, 20)},
        {"cutRecord", header(2, 0) + twoFull.substr(0, 13)},
        {"hugeCount", header(0xFFFFFFFFu, 0) + twoFull},
        {"countTimesSixWraps", header(0x2AAAAAABu, 4) + red + red},
    };
    // The first failed write ends the run; seeds written before it stay on disk.
    for (const auto& [name, bytes] : seeds) {
        const std::string path = std::string(argv[1]) + "/" + name + ".squ";
        if (!writeFile(path, bytes)) {
            std::fprintf(stderr, "squ_fuzz_seeds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
