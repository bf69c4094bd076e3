// The options both hosts take: directories given relative to where the host
// starts are held as full paths from the start on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/common/host_options.h"

namespace {

TEST(HostOptions, DirectoriesAreHeldAsFullPaths) {
    const std::string here = std::filesystem::current_path().string();
    struct Case {
        std::string given;
        std::string held;
    };
    const Case cases[] = {
        {"d10", here + "/d10"},
        {"../assets", here + "/../assets"},
        {"/srv/chalk/data", "/srv/chalk/data"},
        {"/srv/chalk/data/", "/srv/chalk/data/"},
    };
    for (const Case& c : cases) {
        std::string problem;
        const auto options = host::parseOptions({"--assets", c.given, "--data", c.given}, false, problem);
        ASSERT_TRUE(options) << problem;
        EXPECT_EQ(options->assets, c.held) << c.given;
        EXPECT_EQ(options->data, c.held) << c.given;
    }
}

TEST(HostOptions, DirectoriesLeftOutStayForTheDefaults) {
    std::string problem;
    const auto options = host::parseOptions({"--lang", "en"}, false, problem);
    ASSERT_TRUE(options) << problem;
    EXPECT_TRUE(options->assets.empty());
    EXPECT_TRUE(options->data.empty());
}

}  // namespace
