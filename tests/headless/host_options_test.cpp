// The options both hosts take: directories given relative to where the host
// starts are held as full paths from the start on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/common/host_options.h"

namespace {

struct PathCase {
    std::string given;
    std::string held;
};

// The expected texts are joined by hand and compared as strings, so a held path keeps ".." and a
// closing slash as given: "../assets" becomes the current directory plus "/../assets", not its
// parent.
TEST(HostOptions, DirectoriesAreHeldAsFullPaths) {
    const std::string here = std::filesystem::current_path().string();
    // The data folder need not exist yet: the game makes it.
    const PathCase dataCases[] = {
        {"d10", here + "/d10"},
        {"../assets", here + "/../assets"},
        {"/srv/chalk/data", "/srv/chalk/data"},
        {"/srv/chalk/data/", "/srv/chalk/data/"},
    };
    // A path that is already absolute passes through unchanged, with or without the slash at its
    // end.
    for (const PathCase& c : dataCases) {
        std::string problem;
        const auto options = host::parseOptions({"--data", c.given}, false, problem);
        // Stops the test here on a refusal, since the next line dereferences the result.
        ASSERT_TRUE(options) << problem;
        EXPECT_EQ(options->data, c.held) << c.given;
    }
    // The assets must be there.
    const std::string made = "host-options-assets-" + std::to_string(getpid());
    // Made relative to the current directory, so the relative cases below name a folder that
    // exists; the process id in the name keeps parallel runs apart.
    std::filesystem::create_directories(made + "/d10");
    const PathCase assetCases[] = {
        {made + "/d10", here + "/" + made + "/d10"},
        {made + "/d10/", here + "/" + made + "/d10/"},
        {made + "/d10/../d10", here + "/" + made + "/d10/../d10"},
        {here + "/" + made, here + "/" + made},
    };
    for (const PathCase& c : assetCases) {
        std::string problem;
        // Both options get the same text, which shows that the check for an existing folder does
        // not change how the assets path is held.
        const auto options = host::parseOptions({"--assets", c.given, "--data", c.given}, false, problem);
        ASSERT_TRUE(options) << problem;
        EXPECT_EQ(options->assets, c.held) << c.given;
        EXPECT_EQ(options->data, c.held) << c.given;
    }
    std::filesystem::remove_all(made);
}

// A folder that is not there is said once, up front, not as every picture missing.
TEST(HostOptions, EmptyFolderNamesAndMissingAssetsAreRefused) {
    // A path that exists but is a regular file, so a mere existence check would not be enough to
    // refuse it.
    const std::string file = std::filesystem::temp_directory_path() / ("host-options-" + std::to_string(getpid()));
    std::ofstream(file) << "not a folder";
    struct Case {
        std::vector<std::string> args;
        std::string problem;
    };
    const Case cases[] = {
        {{"--data", ""}, "--data takes a folder, not an empty name"},
        {{"--assets", ""}, "--assets takes a folder, not an empty name"},
        {{"--assets", "/no/such/chalk/assets"}, "--assets names no folder: \"/no/such/chalk/assets\""},
        {{"--assets", file}, "--assets names no folder: \"" + file + "\""},
        {{"--lang", "en", "--data", ""}, "--data takes a folder, not an empty name"},
    };
    // In the last case a good option comes first, and the empty name after it is still refused.
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(host::parseOptions(c.args, false, problem)) << c.problem;
        EXPECT_EQ(problem, c.problem);
    }
    std::filesystem::remove(file);
}

// The first --version follows --data and is therefore its value, so it stays in the arguments. The
// leading --help and the closing --version are taken out, and the four arguments left keep their
// order.
TEST(HostOptions, SwitchesAreTakenWhereverTheyStandButNotAsAValue) {
    std::vector<std::string> args{"--help", "--data", "--version", "--seed", "3", "--version"};
    const std::set<std::string> found = host::takeSwitches(args, {"--help", "--version"});
    EXPECT_EQ(found, (std::set<std::string>{"--help", "--version"}));
    EXPECT_EQ(args, (std::vector<std::string>{"--data", "--version", "--seed", "3"}));
}

// An empty string stands for "not given"; it must not be turned into the current directory on the
// way.
TEST(HostOptions, DirectoriesLeftOutStayForTheDefaults) {
    std::string problem;
    const auto options = host::parseOptions({"--lang", "en"}, false, problem);
    ASSERT_TRUE(options) << problem;
    EXPECT_TRUE(options->assets.empty());
    EXPECT_TRUE(options->data.empty());
}

}  // namespace
