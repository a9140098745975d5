#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/services/Browser.hpp"

namespace {

namespace fs = std::filesystem;
using sk::Browser;

class BrowserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Browser::SetRecordOnly(true);
        Browser::ClearRecord();
    }
    void TearDown() override {
        Browser::SetRecordOnly(false);
        Browser::ClearRecord();
    }
};

TEST_F(BrowserTest, OnlyWebAddressesAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://x", true},
        {"http://example.org/page?a=1&b=2#top", true},
        {"HTTPS://Example.org/", true},
        {"", false},
        {"http", false},
        {"https", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"mailto:someone@example.org", false},
        {"example.org", false},
        {" https://example.org", false},
        {"-https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {std::string("https://example.org/\0x", 21), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Browser::ClearRecord();
        EXPECT_EQ(Browser::Open(c.url), c.opened);
        if (c.opened) {
            EXPECT_EQ(Browser::openCount(), 1);
            EXPECT_EQ(Browser::lastCommand(), (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_EQ(Browser::openCount(), 0);
            EXPECT_TRUE(Browser::lastCommand().empty());
        }
    }
}

TEST_F(BrowserTest, AddressReachesTheOpenerAsOneArgumentWithNoShellBetween) {
    // Characters a shell would act on; the opener must see them as they are.
    const std::string url = "https://example.org/$(touch${IFS}pwned);`touch${IFS}pwned`|&*?'\"";
    const std::vector<std::string> command = Browser::OpenerCommand(url);
    ASSERT_EQ(command.size(), 2u);
    EXPECT_EQ(command[0], "xdg-open");
    EXPECT_EQ(command[1], url);
    EXPECT_TRUE(Browser::Open(url));
    EXPECT_EQ(Browser::lastCommand(), command);
}

// The real start-up path, with a stand-in opener first on PATH that writes down the
// arguments it was given.
TEST_F(BrowserTest, RealOpenerGetsTheAddressVerbatim) {
    std::string pattern = (fs::path(::testing::TempDir()) / "spotkick-browser-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path out = dir / "args";
    {
        std::ofstream opener(dir / "xdg-open");
        opener << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << ".tmp\"\n"
               << "mv \"" << out.string() << ".tmp\" \"" << out.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    Browser::SetRecordOnly(false);
    const std::string url = "https://example.org/$(touch${IFS}pwned);x";
    const fs::path cwd = fs::current_path();
    fs::current_path(dir);
    const bool started = Browser::Open(url);
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);
    // The opener runs on its own; wait for its file (a minute at most: on a loaded machine
    // starting a shell can take seconds).
    for (int i = 0; i < 6000 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    fs::current_path(cwd);
    std::ifstream in(out);
    std::stringstream args;
    args << in.rdbuf();
    EXPECT_EQ(args.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    fs::remove_all(dir);
}

}  // namespace
