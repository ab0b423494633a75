#include "PrefsTestFiles.h"
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using engine::PrefsLoadReport;
using engine::PrefsStore;
using prefstest::NamesStartingWith;
using prefstest::TempFolder;

namespace
{

constexpr int kKeys = 12;

std::string KeyName(int index)
{
    return "Level" + std::to_string(index / 3 + 1) + "," + std::to_string(index % 3 + 1);
}

// Every save writes all keys with the same generation number, so a state mixing two saves shows as keys
// that disagree. Returns the generation, 0 for an empty store, -1 for a mixed or partial state.
int Generation(const std::map<std::string, int32_t>& values)
{
    if (values.empty())
    {
        return 0;
    }
    if (values.size() != kKeys)
    {
        return -1;
    }
    const int32_t generation = values.begin()->second;
    for (int i = 0; i < kKeys; ++i)
    {
        const auto it = values.find(KeyName(i));
        if (it == values.end() || it->second != generation)
        {
            return -1;
        }
    }
    return generation;
}

[[noreturn]] void RunWriter(const std::filesystem::path& file, int readyPipe)
{
    ::alarm(20); // never outlive a parent that stopped killing us
    PrefsStore store(file);
    store.Load();
    int generation = Generation(store.Snapshot());
    if (generation < 0)
    {
        ::_exit(2);
    }
    // The kill delay counts from here, so that it lands among saves rather than in start-up.
    const char ready = 1;
    if (::write(readyPipe, &ready, 1) != 1)
    {
        ::_exit(4);
    }
    ::close(readyPipe);
    for (;;)
    {
        ++generation;
        for (int i = 0; i < kKeys; ++i)
        {
            store.SetInt(KeyName(i), generation);
        }
        if (!store.Save())
        {
            ::_exit(3);
        }
    }
}

TEST(PrefsCrash, WriterKilledAtRandomMomentsAlwaysLeavesOneCompleteSave)
{
    TempFolder folder;
    TempFolder scratch;
    const std::filesystem::path file = folder.Path() / "prefs.json";
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> delayMicros(0, 6000);

    // Three seconds are plenty on an idle machine; on a loaded one the fsyncs slow down, so the run goes
    // on (up to a minute) until it has seen enough completed saves for the checks below to mean something.
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(3);
    const auto hardDeadline = start + std::chrono::seconds(60);
    int lastGeneration = 0;
    int kills = 0;
    const auto wantMore = [&]
    {
        const auto now = std::chrono::steady_clock::now();
        return now < deadline || ((kills < 20 || lastGeneration < 20) && now < hardDeadline);
    };
    while (kills < 400 && wantMore())
    {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(ready[0]);
            RunWriter(file, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer stopped by itself, exit code " << WEXITSTATUS(status);
        ASSERT_TRUE(started) << "writer died before saving";
        ++kills;

        PrefsStore store(file);
        const PrefsLoadReport report = store.Load();
        ASSERT_TRUE(report.warnings.empty()) << "after kill " << kills << ": " << report.warnings.front();
        const int generation = Generation(store.Snapshot());
        ASSERT_GE(generation, lastGeneration) << "after kill " << kills << " a completed save was lost";
        EXPECT_TRUE(NamesStartingWith(folder.Path(), "prefs.json.tmp-").empty());

        // The backup is the other half of the promise: whenever it exists it is a complete earlier save.
        const std::filesystem::path backup = file.string() + ".bak";
        if (std::filesystem::exists(backup))
        {
            std::filesystem::copy_file(backup, scratch.Path() / "prefs.json",
                                       std::filesystem::copy_options::overwrite_existing);
            PrefsStore backupStore(scratch.Path() / "prefs.json");
            ASSERT_TRUE(backupStore.Load().warnings.empty()) << "after kill " << kills;
            const int backupGeneration = Generation(backupStore.Snapshot());
            ASSERT_GE(backupGeneration, 1) << "after kill " << kills;
            ASSERT_LE(backupGeneration, generation) << "after kill " << kills;
        }
        lastGeneration = generation;
    }
    RecordProperty("kills", kills);
    RecordProperty("generations", lastGeneration);
    // Without completed saves the checks above would hold trivially.
    EXPECT_GE(kills, 20);
    EXPECT_GE(lastGeneration, 20) << "the writer should have completed many saves";
}

} // namespace
