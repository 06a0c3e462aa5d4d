/*
 * Makes one parameterized test per committed file: committedInputs walks each target's regressions
 * folder, then its corpus folder, and sorts each folder's files so the order holds from run to
 * run. Each test reads its file's bytes and expects the target to return 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/Targets.h"
#include "platform/core/Paths.h"

// Every committed fuzz input, findings fixed (regressions/) and seeds
// (corpus/), replayed through its target's entry point. A broken rule aborts
// the test's process; a sanitizer report fails it.
namespace {

namespace fs = std::filesystem;

struct Input {
    std::string name;  // the test's name: target, folder and file
    fs::path file;
    fuzz::TargetFunction run;
};

// Lets gtest print a parameter as its file's path.
void PrintTo(const Input& input, std::ostream* out) { *out << input.file.string(); }

// gtest names allow only letters, digits and underscores, so every other character becomes '_'.
// For example, "push_corpus_a-1.json" becomes "push_corpus_a_1_json".
std::string testName(const std::string& text) {
    std::string out;
    for (char c : text) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

std::vector<Input> committedInputs() {
    std::vector<Input> inputs;
    const fs::path root = HLBB_FUZZ_INPUTS;
    for (const auto& target : fuzz::targets()) {
        for (const char* folder : {"regressions", "corpus"}) {
            std::vector<fs::path> files;
            // A missing folder sets ec and ends the loop instead of throwing, so a target without
            // inputs adds no tests.
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(root / folder / target.name, ec))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const auto& file : files)
                inputs.push_back({testName(std::string(target.name) + "_" + folder + "_" + file.filename().string()),
                                  file, target.run});
        }
    }
    return inputs;
}

class FuzzReplayTest : public testing::TestWithParam<Input> {};

TEST_P(FuzzReplayTest, KeepsEveryRule) {
    std::string bytes;
    ASSERT_TRUE(platform::Paths::readFile(GetParam().file, bytes)) << GetParam().file;
    EXPECT_EQ(GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Committed, FuzzReplayTest, testing::ValuesIn(committedInputs()),
                         [](const testing::TestParamInfo<Input>& info) { return info.param.name; });

}  // namespace
