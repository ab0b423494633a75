/*
 * Checks the ordinary life of a PrefsStore: sorted JSON on disk, tracking of unsaved changes, the
 * previous save kept as .bak, cleaning up stray temporaries, failed saves and the default path.
 * SetInt and DeleteAll change memory alone, Save writes it out and clears the dirty flag, and Load
 * replaces memory with what is on disk. Many tests therefore finish with a second store on the
 * same path, which sees only what reached the disk. Tests that change the umask, folder
 * permissions or environment put them back.
 */
#include "engine/prefs/PrefsStore.h"
#include "PrefsTestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using engine::PrefsStore;
using prefstest::Names;
using prefstest::NamesStartingWith;
using prefstest::PermissionBits;
using prefstest::ReadText;
using prefstest::TempFolder;
using prefstest::WriteText;

namespace
{

class PrefsStoreTest : public ::testing::Test
{
protected:
    // Has to stay above m_file: members are initialised in declaration order, and m_file takes its
    // path from the folder.
    TempFolder m_folder;
    std::filesystem::path m_file = m_folder.Path() / "prefs.json";
};

TEST_F(PrefsStoreTest, ValuesSurviveIntoAFreshStoreAndTheFileIsSortedReadableJson)
{
    PrefsStore writer(m_file);
    writer.Load();
    // Keys are set out of order, so the order in the file must come from the store.
    writer.SetInt("Level10,3", 1);
    writer.SetInt("Coin", 120);
    writer.SetInt("Level1,1", 1);
    writer.SetInt("Level1", 7); // a prefix of a comma key is a key of its own
    writer.SetInt("max", std::numeric_limits<int32_t>::max());
    writer.SetInt("min", std::numeric_limits<int32_t>::min());
    std::string error;
    ASSERT_TRUE(writer.Save(&error)) << error;

    // Keys sort by byte value: a comma comes before a digit, so Level1,1 precedes Level10,3, and
    // capitals come before small letters. The comparison is exact, down to the indent and the
    // final newline.
    EXPECT_EQ(ReadText(m_file), "{\n"
                                "  \"Coin\": 120,\n"
                                "  \"Level1\": 7,\n"
                                "  \"Level1,1\": 1,\n"
                                "  \"Level10,3\": 1,\n"
                                "  \"max\": 2147483647,\n"
                                "  \"min\": -2147483648\n"
                                "}\n");

    PrefsStore reader(m_file);
    const engine::PrefsLoadReport report = reader.Load();
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_FALSE(report.usedBackup);
    EXPECT_FALSE(report.usedDefaults);
    EXPECT_FALSE(reader.IsDirty());
    EXPECT_EQ(reader.Snapshot(), writer.Snapshot());
    EXPECT_EQ(reader.GetInt("Level1,1", 0), 1);
    // A missing key returns the caller's fallback, even next to keys with the same prefix.
    EXPECT_EQ(reader.GetInt("Level1,2", -5), -5);
    EXPECT_EQ(reader.GetInt("min", 0), std::numeric_limits<int32_t>::min());
}

TEST_F(PrefsStoreTest, ReadsAFileSeededByHand)
{
    // Unsorted keys and uneven spacing: the layout that Save writes is not required for reading.
    WriteText(m_file, "{\"Level3,2\":1,\"SFX\":0,\n\t\"Coin\" : 5 }");
    PrefsStore store(m_file);
    EXPECT_TRUE(store.Load().warnings.empty());
    EXPECT_EQ(store.Snapshot(), (std::map<std::string, int32_t>{{"Coin", 5}, {"Level3,2", 1}, {"SFX", 0}}));
}

// Walks one store through the changes that need a save and those that do not. Each Save resets the
// flag, so the next check sees only the step before it.
TEST_F(PrefsStoreTest, DirtyOnlyWhenWhatReadsReturnChanges)
{
    PrefsStore store(m_file);
    store.Load();
    EXPECT_FALSE(store.IsDirty());
    store.DeleteAll();
    EXPECT_FALSE(store.IsDirty()) << "clearing an empty store";

    store.SetInt("SFX", 1);
    EXPECT_TRUE(store.IsDirty()) << "a new key";
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());

    store.SetInt("SFX", 1);
    EXPECT_FALSE(store.IsDirty()) << "the same value again";
    store.SetInt("SFX", 0);
    EXPECT_TRUE(store.IsDirty()) << "a changed value";
    ASSERT_TRUE(store.Save());

    // Storing 0 is a change even though 0 is a common fallback: a read with a fallback of 1
    // returned 1 before and returns 0 now.
    store.SetInt("Music", 0);
    EXPECT_TRUE(store.IsDirty()) << "a new key holding 0";
    ASSERT_TRUE(store.Save());
    store.DeleteAll();
    EXPECT_TRUE(store.IsDirty()) << "clearing a store with keys";
}

TEST_F(PrefsStoreTest, DeleteAllGivesDefaultsNowAndAfterReload)
{
    PrefsStore store(m_file);
    store.Load();
    store.SetInt("Coin", 300);
    store.SetInt("Level2,1", 1);
    ASSERT_TRUE(store.Save());

    store.DeleteAll();
    EXPECT_EQ(store.GetInt("Coin", 0), 0);
    // SFX was not set in this test, so the caller's fallback of 1 comes back.
    EXPECT_EQ(store.GetInt("SFX", 1), 1);
    EXPECT_FALSE(store.HasKey("Level2,1"));
    // Saving the cleared store has to leave a file with an empty object. If it removed the file
    // instead, the reload would turn to the backup and bring Coin 300 back.
    ASSERT_TRUE(store.Save());

    PrefsStore reloaded(m_file);
    const engine::PrefsLoadReport report = reloaded.Load();
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_FALSE(report.usedDefaults) << "an empty object is a good file";
    EXPECT_TRUE(reloaded.Snapshot().empty());
    EXPECT_EQ(reloaded.GetInt("Coin", 0), 0);
}

TEST_F(PrefsStoreTest, LoadWithoutAnyFileStartsEmptyAndTouchesNothing)
{
    const std::filesystem::path file = m_folder.Path() / "not-yet" / "prefs.json";
    PrefsStore store(file);
    // Set before loading, to show that Load discards it even when there is no file to read.
    store.SetInt("Coin", 4);
    const engine::PrefsLoadReport report = store.Load();
    EXPECT_TRUE(report.usedDefaults);
    EXPECT_FALSE(report.usedBackup);
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_TRUE(store.Snapshot().empty()) << "Load replaces what was in memory";
    EXPECT_FALSE(store.IsDirty());
    // Loading must not create the folder.
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

TEST_F(PrefsStoreTest, FilesArePrivateWhateverTheUmask)
{
    // 022 would leave new files readable by others unless the mode is set explicitly. 0277 also
    // takes away the owner's write bit: a folder requested as 0700 would come out as 0500, and the
    // next level could not be created inside it.
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0277}})
    {
        SCOPED_TRACE(mask);
        // The name is the mask in decimal, such as 18 for 022, which gives each round its own
        // tree.
        const std::filesystem::path root = m_folder.Path() / std::to_string(mask);
        const std::filesystem::path file = root / "share" / "emberblade" / "prefs.json";
        // The umask belongs to the whole process, so it is restored before the fatal check below;
        // an early return would otherwise carry it into later tests.
        const mode_t previous = ::umask(mask);
        PrefsStore store(file);
        store.SetInt("Coin", 1);
        std::string error;
        const bool first = store.Save(&error);
        store.SetInt("Coin", 2);
        // The second save is what produces the .bak whose mode is checked below. It is skipped if
        // the first failed, so error keeps the first message.
        const bool second = first && store.Save(&error);
        ::umask(previous);

        ASSERT_TRUE(second) << error;
        EXPECT_EQ(PermissionBits(root / "share"), 0700u);
        EXPECT_EQ(PermissionBits(file.parent_path()), 0700u);
        EXPECT_EQ(PermissionBits(file), 0600u);
        EXPECT_EQ(PermissionBits(file.string() + ".bak"), 0600u);
    }
}

TEST_F(PrefsStoreTest, BackupHoldsThePreviousSaveAndStandsInWhenTheLiveFileIsGone)
{
    PrefsStore store(m_file);
    store.Load();
    store.SetInt("Coin", 1);
    ASSERT_TRUE(store.Save());
    const std::string first = ReadText(m_file);
    store.SetInt("Coin", 2);
    ASSERT_TRUE(store.Save());

    EXPECT_EQ(ReadText(m_file.string() + ".bak"), first);
    // The exact list also proves that no temporary is left after two saves.
    EXPECT_EQ(Names(m_folder.Path()), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));

    std::filesystem::remove(m_file);
    PrefsStore fallback(m_file);
    const engine::PrefsLoadReport report = fallback.Load();
    EXPECT_TRUE(report.usedBackup);
    // Silently restoring would make deleting the save not reset progress; the line says how to.
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find("is missing; restored from the backup"), std::string::npos)
        << report.warnings[0];
    EXPECT_NE(report.warnings[0].find("delete both"), std::string::npos) << report.warnings[0];
    // The backup is one save behind, so Coin is 1; the 2 went with the live file.
    EXPECT_EQ(fallback.GetInt("Coin", 0), 1);
}

TEST_F(PrefsStoreTest, BackupOnlyEverReceivesAFileKnownToBeGood)
{
    const std::string goodBackup = "{\"Coin\": 7}";
    WriteText(m_file.string() + ".bak", goodBackup);
    WriteText(m_file, "garbage");

    // Saving without loading first: the unread live file must not become the backup.
    PrefsStore store(m_file);
    store.SetInt("Coin", 8);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(m_file.string() + ".bak"), goodBackup);

    // The store wrote this live file itself, so the next save may turn it into the backup without
    // a load.
    const std::string saved = ReadText(m_file);
    store.SetInt("Coin", 9);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(m_file.string() + ".bak"), saved) << "our own file may";
}

// Temporaries of prefs.json go, whatever their numbers or content, and the unfinished Coin 9 is
// not taken over. The temporary of another file and a damaged copy set aside earlier have to stay.
TEST_F(PrefsStoreTest, LoadRemovesOnlyStrayTemporariesOfItsOwnFile)
{
    WriteText(m_file, "{\"Coin\": 3}");
    WriteText(m_folder.Path() / "prefs.json.tmp-4242-0", "{\"Coin\": 9");
    WriteText(m_folder.Path() / "prefs.json.tmp-1-17", "");
    WriteText(m_folder.Path() / "other.json.tmp-1-0", "keep");
    WriteText(m_folder.Path() / "prefs.json.damaged-20240101T000000Z", "keep");

    PrefsStore store(m_file);
    const engine::PrefsLoadReport report = store.Load();
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_EQ(store.GetInt("Coin", 0), 3);
    EXPECT_EQ(Names(m_folder.Path()), (std::vector<std::string>{"other.json.tmp-1-0", "prefs.json",
                                                                "prefs.json.damaged-20240101T000000Z"}));
}

class PrefsSaveFailureTest : public PrefsStoreTest
{
protected:
    // The caller must have set Coin to 5 and made saving impossible. A failed save has to report a
    // reason and change neither the values nor the dirty flag, so that calling Save again is
    // enough to retry.
    void ExpectCleanFailure(PrefsStore& store)
    {
        std::string error;
        EXPECT_FALSE(store.Save(&error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(store.IsDirty()) << "the next frame must retry";
        EXPECT_EQ(store.GetInt("Coin", 0), 5) << "memory keeps the values";
    }
};

TEST_F(PrefsSaveFailureTest, FolderInTheWayIsAFileThenRetrySucceeds)
{
    // A regular file sits where the save's parent folder belongs, so the folder cannot be created
    // until it is removed.
    const std::filesystem::path blocker = m_folder.Path() / "emberblade";
    WriteText(blocker, "not a folder");
    PrefsStore store(blocker / "prefs.json");
    store.SetInt("Coin", 5);
    ExpectCleanFailure(store);

    std::filesystem::remove(blocker);
    std::string error;
    // No new SetInt is needed: the value and the dirty flag outlived the failure, and this save
    // creates the folder itself.
    ASSERT_TRUE(store.Save(&error)) << error;
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(ReadText(blocker / "prefs.json"), "{\n  \"Coin\": 5\n}\n");
}

TEST_F(PrefsSaveFailureTest, FolderNotWritableLeavesTheOldFileAndNoTemporary)
{
    if (::geteuid() == 0)
    {
        GTEST_SKIP() << "root ignores folder permissions";
    }
    PrefsStore store(m_file);
    store.SetInt("Coin", 1);
    ASSERT_TRUE(store.Save());
    const std::string before = ReadText(m_file);

    store.SetInt("Coin", 5);
    // 0500 still allows entering and listing the folder but not creating or renaming files in it.
    ASSERT_EQ(::chmod(m_folder.Path().c_str(), 0500), 0);
    ExpectCleanFailure(store);
    // Write access returns before the folder is inspected, and the retry below needs it too.
    ASSERT_EQ(::chmod(m_folder.Path().c_str(), 0700), 0);
    EXPECT_EQ(ReadText(m_file), before);
    EXPECT_TRUE(NamesStartingWith(m_folder.Path(), "prefs.json.tmp-").empty());

    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(PrefsSaveFailureTest, KeyThatJsonCannotCarryFailsBeforeTouchingDisk)
{
    PrefsStore store(m_file);
    store.SetInt("Coin", 5);
    // The byte 0xff does not occur in UTF-8, so this key cannot be written as JSON text.
    store.SetInt("bad\xff", 1);
    ExpectCleanFailure(store);
    // The valid Coin is not written on its own either: a save holds all keys or does not happen.
    EXPECT_TRUE(Names(m_folder.Path()).empty());
}

// Restores one environment variable when it goes out of scope, including the case that it was not
// set at all. The environment is shared by the whole process, so a changed HOME would otherwise
// reach later tests.
class EnvironmentGuard
{
public:
    explicit EnvironmentGuard(const char* name) : m_name(name)
    {
        if (const char* value = std::getenv(name))
        {
            // Copied, because a later setenv may invalidate the pointer that getenv returned.
            m_saved = value;
        }
    }
    ~EnvironmentGuard()
    {
        if (m_saved)
        {
            ::setenv(m_name, m_saved->c_str(), 1);
        }
        else
        {
            ::unsetenv(m_name);
        }
    }
    // Null removes the variable, while an empty string sets it to empty; the path test needs both.
    void Set(const char* value)
    {
        if (value != nullptr)
        {
            ::setenv(m_name, value, 1);
        }
        else
        {
            ::unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* m_name;
    // Empty means that the variable was unset, which differs from one set to an empty string.
    std::optional<std::string> m_saved;
};

TEST(PrefsDefaultPath, FollowsTheDataHomeVariableWhenItIsAbsolute)
{
    struct Case
    {
        const char* dataHome;
        const char* expected;
    };
    // Only an absolute data home is used. Unset, empty and relative values all lead to
    // .local/share under HOME.
    const Case cases[] = {
        {"/srv/data", "/srv/data/emberblade/prefs.json"},
        {nullptr, "/home/ada/.local/share/emberblade/prefs.json"},
        {"", "/home/ada/.local/share/emberblade/prefs.json"},
        {"relative/data", "/home/ada/.local/share/emberblade/prefs.json"},
    };
    EnvironmentGuard home("HOME");
    EnvironmentGuard dataHome("XDG_DATA_HOME");
    home.Set("/home/ada");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dataHome == nullptr ? "(unset)" : c.dataHome);
        dataHome.Set(c.dataHome);
        EXPECT_EQ(PrefsStore::DefaultPath(), std::filesystem::path(c.expected));
    }
}

} // namespace
