/*
 * Tests which web addresses the browser service agrees to open and how it passes them to another
 * program. FakeOpener takes the place of the system's opener: a small script that writes its
 * arguments to a file, which a test waits for and reads back. Refusals and failed starts are
 * checked through the return value of Open and the lines it logs.
 */
#include "engine/services/SystemBrowser.h"
#include "engine/core/Log.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace engine;

namespace
{

struct Case
{
    const char* url;
    bool openable;
};

std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t LinesStartingWith(std::string_view prefix, LogLevel level)
{
    size_t n = 0;
    for (const LogLine& l : Log::Lines())
    {
        n += l.level == level && l.text.starts_with(prefix) ? 1 : 0;
    }
    return n;
}

// The opener runs as a process of its own and may still be busy when Open returns, so this polls
// every 10 ms, for about 5 s at most (500 tries).
bool WaitForFile(const std::filesystem::path& p)
{
    for (int i = 0; i < 500 && !std::filesystem::exists(p); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(p);
}

// A scratch folder with an opener that writes each argument it got on its own line.
struct FakeOpener
{
    std::filesystem::path dir;
    std::filesystem::path program;
    std::filesystem::path args;
    FakeOpener()
    {
        dir = std::filesystem::temp_directory_path() / ("eb_browser_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        program = dir / "opener";
        args = dir / "args.txt";
        // The arguments go to args.tmp first and the file is renamed once complete, so whoever
        // sees args.txt can read all of it. With one line per argument, an address split in two
        // would show as two lines.
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                      (dir / "args.tmp").string() + "\"\nmv \"" +
                                      (dir / "args.tmp").string() + "\" \"" + args.string() + "\"\n";
        // A newly written file is not executable, and the opener has to be run as a program.
        chmod(program.c_str(), 0700);
    }
    ~FakeOpener() { std::filesystem::remove_all(dir); }
};

} // namespace

TEST(SystemBrowser, OpensOnlyWebAddressesWithoutSpacesOrControlCharacters)
{
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org/a?b=c&d=e#top", true},
        {"HTTPS://example.org", false}, // the opener would accept it, but we keep to one spelling
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nfile:///etc/passwd", false},
        {"https://example.org/\t", false},
        {"https://example.org/\x7f", false},
        {" https://example.org", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SystemBrowser::IsOpenable(c.url), c.openable) << c.url;
    }
}

TEST(SystemBrowser, RefusedAddressesLogOneLineAndStartNothing)
{
    testsupport::TestApp t;
    FakeOpener fake;
    SystemBrowser browser({true, fake.program.string()});
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "https://a.org/x y", "https://a.org/\n"})
    {
        EXPECT_FALSE(browser.Open(url));
    }
    EXPECT_EQ(LinesStartingWith("Browser: refusing to open", LogLevel::Warning), 4u);
    // A program started by mistake would need a moment to write its file, so the check waits
    // before looking.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(fake.args));
}

TEST(SystemBrowser, HandsTheAddressOverAsOneArgumentWithNoShellInBetween)
{
    testsupport::TestApp t;
    FakeOpener fake;
    SystemBrowser browser({true, fake.program.string()});
    // Through a shell the $(...) would run and the ; would end the command.
    const std::filesystem::path marker = fake.dir / "pwned";
    // ${IFS} takes the place of blanks because IsOpenable refuses a real space. A shell would
    // expand it and create the marker file.
    const std::string url = "https://example.org/p?q=$(touch${IFS}" + marker.string() + ");touch${IFS}" +
                            marker.string() + "&x='\"`id`";
    ASSERT_TRUE(SystemBrowser::IsOpenable(url));
    ASSERT_TRUE(browser.Open(url));
    ASSERT_TRUE(WaitForFile(fake.args));
    EXPECT_EQ(ReadAll(fake.args), url + "\n");
    // The opener is itself a script, but it gets the address through "$@", which is not parsed as
    // code, so a marker could only come from the way the opener was launched.
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_TRUE(Log::Contains("Browser: opening " + url));
}

TEST(SystemBrowser, AMissingOpenerIsOneWarningAndAHeadlessRunOnlyLogs)
{
    testsupport::TestApp t;
    SystemBrowser missing({true, "/nonexistent/xdg-open"});
    EXPECT_FALSE(missing.Open("https://example.org"));
    EXPECT_EQ(LinesStartingWith("Browser: cannot start /nonexistent/xdg-open: ", LogLevel::Warning), 1u);

    // A name without a slash is one to be searched for on the PATH. It must fail in the same way
    // as a full path that does not exist.
    SystemBrowser onPath({true, "emberblade-no-such-opener"});
    EXPECT_FALSE(onPath.Open("https://example.org"));
    EXPECT_EQ(LinesStartingWith("Browser: cannot start emberblade-no-such-opener: ", LogLevel::Warning), 1u);

    // With false nothing is started, and Open returns false even though the address is an openable
    // one.
    SystemBrowser headless({false, "xdg-open"});
    EXPECT_FALSE(headless.Open("https://example.org/privacy"));
    EXPECT_TRUE(Log::Contains("Browser: would open https://example.org/privacy"));
}
