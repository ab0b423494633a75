#include "PrefsTestFiles.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsSystem.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using engine::PrefsStore;
using prefstest::Names;
using prefstest::ReadText;
using prefstest::TempFolder;
using prefstest::WriteText;

namespace
{

bool IsFifo(const std::filesystem::path& p)
{
    struct stat info
    {
    };
    return ::lstat(p.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// A device read as a damaged save used to be renamed aside and replaced by a regular file (as root even
// /dev/null); a FIFO blocked the start for ever.
TEST(PrefsLocation, AnythingButARegularFileIsRefusedAndNeverRenamedOrReplaced)
{
    TempFolder folder;
    const std::filesystem::path fifo = folder.Path() / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path dir = folder.Path() / "dir.json";
    std::filesystem::create_directory(dir);
    const std::filesystem::path sock = folder.Path() / "s.json";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::filesystem::path linkToFifo = folder.Path() / "link.json";
    std::filesystem::create_symlink(fifo, linkToFifo);

    EXPECT_NE(PrefsStore::CheckLocation("/dev/null").find("is a device"), std::string::npos);
    EXPECT_NE(PrefsStore::CheckLocation(fifo).find("is a FIFO"), std::string::npos);
    EXPECT_NE(PrefsStore::CheckLocation(dir).find("is a folder"), std::string::npos);
    EXPECT_NE(PrefsStore::CheckLocation(sock).find("is a socket"), std::string::npos);
    EXPECT_NE(PrefsStore::CheckLocation(linkToFifo).find("is a FIFO"), std::string::npos);
    EXPECT_EQ(PrefsStore::CheckLocation(folder.Path() / "absent.json"), "");

    // The store itself never reads, renames or replaces one either, whoever calls it.
    for (const auto& path : {fifo, dir, sock})
    {
        SCOPED_TRACE(path.filename().string());
        PrefsStore store(path);
        const engine::PrefsLoadReport report = store.Load();
        ASSERT_EQ(report.warnings.size(), 1u);
        EXPECT_NE(report.warnings[0].find("not a file a save can live in"), std::string::npos)
            << report.warnings[0];
        store.SetInt("Coin", 1);
        std::string error;
        EXPECT_FALSE(store.Save(&error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    ::close(fd);
    EXPECT_TRUE(IsFifo(fifo));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(std::filesystem::is_socket(sock));
    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{"dir.json", "fifo.json", "link.json", "s.json"}));
}

// A save linked into a synced folder used to be replaced by a regular file, the target left behind.
TEST(PrefsLocation, ASymlinkedSaveStaysALinkAndItsTargetIsWrittenInItsOwnFolder)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "synced");
    std::filesystem::create_directories(folder.Path() / "game");
    const std::filesystem::path target = folder.Path() / "synced" / "prefs.json";
    WriteText(target, "{\"Coin\": 3}");
    const std::filesystem::path hop = folder.Path() / "game" / "hop.json";
    std::filesystem::create_symlink("../synced/prefs.json", hop);
    const std::filesystem::path link = folder.Path() / "game" / "prefs.json";
    std::filesystem::create_symlink(hop, link);

    PrefsStore store(link);
    EXPECT_TRUE(store.Load().warnings.empty());
    EXPECT_EQ(store.GetInt("Coin", 0), 3);
    store.SetInt("Coin", 4);
    ASSERT_TRUE(store.Save());
    store.SetInt("Coin", 5);
    ASSERT_TRUE(store.Save());

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_symlink(hop));
    EXPECT_EQ(ReadText(link), "{\n  \"Coin\": 5\n}\n");
    EXPECT_EQ(Names(folder.Path() / "synced"), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    EXPECT_EQ(Names(folder.Path() / "game"), (std::vector<std::string>{"hop.json", "prefs.json"}));
}

// With the folder unusable, every frame used to try again, create and fsync a temporary and log a line.
TEST(PrefsLocation, AFailingSaveIsLoggedOnceRetriedRarelyAndItsRecoveryLoggedOnce)
{
    TempFolder folder;
    const std::filesystem::path blocker = folder.Path() / "emberblade";
    WriteText(blocker, "a file where the save folder should be");
    testsupport::TestApp t;
    engine::PrefsSystem& prefs = engine::InstallPrefs(t.app(), blocker / "prefs.json");

    for (int frame = 0; frame < 1500; ++frame) // 25 s of play, the purse changing every frame
    {
        engine::PlayerPrefs::SetInt("Coin", frame);
        t.Step(1, 1.0f / 60.0f);
    }
    EXPECT_TRUE(prefs.IsFailing());
    EXPECT_LE(prefs.SaveAttempts(), 1 + 25 / engine::PrefsSystem::kRetrySeconds);
    EXPECT_GE(prefs.SaveAttempts(), 2u) << "it keeps trying while the values change";
    size_t errors = 0;
    for (const engine::LogLine& line : engine::Log::Lines())
    {
        errors += line.text.rfind("cannot save preferences", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(errors, 1u);

    // Once the changes of the last frames have had their try, nothing changes: no attempt, however long.
    t.StepSeconds(6.0f);
    const uint64_t attempts = prefs.SaveAttempts();
    t.StepSeconds(12.0f);
    EXPECT_EQ(prefs.SaveAttempts(), attempts);

    std::filesystem::remove(blocker);
    engine::PlayerPrefs::SetInt("Coin", 9000);
    t.Step(1, 1.0f / 60.0f);
    EXPECT_FALSE(prefs.IsFailing());
    EXPECT_EQ(ReadText(blocker / "prefs.json"), "{\n  \"Coin\": 9000\n}\n");
    EXPECT_EQ(engine::Log::Count("preferences saved again to " + (blocker / "prefs.json").string()), 1u);
}

} // namespace
