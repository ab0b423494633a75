/*
 * Checks what PrefsStore does with preference files it cannot use in full. Each case writes a live
 * file, often with a .bak beside it, into a fresh folder, loads it, and compares the values, the
 * report and the files left behind. Text that is not one JSON object with distinct keys is set
 * aside whole, and the backup or an empty store takes over; bad values cost only their own keys; a
 * file that cannot be read stays where it is. Several tests then open a second store on the same
 * path to show that the next start has nothing left to report.
 */
#include "PrefsTestFiles.h"
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

using engine::PrefsLoadReport;
using engine::PrefsStore;
using prefstest::NamesStartingWith;
using prefstest::ReadText;
using prefstest::TempFolder;
using prefstest::WriteText;

namespace
{

// The same content as kBackupText below, so the two must change together. Coin is 7 here and
// something else in the live files of these tests, which tells a restored value from one read
// live.
const std::map<std::string, int32_t> kBackupValues{{"Coin", 7}, {"Level2,3", 1}};
const char* const kBackupText = "{\"Coin\": 7, \"Level2,3\": 1}";

struct DamageCase
{
    const char* what;
    std::string text;
};

// The array and the bare string are valid JSON and fail only because the top level is not an
// object. The repeated key leaves open which Coin counts, and the last case has a good object
// followed by more text, so a reader that stopped at the first closing brace would accept it.
const DamageCase kDamaged[] = {
    {"garbage", "ceci n'est pas du JSON"},
    {"empty file", ""},
    {"torn write", "{\n  \"Coin\": 12"},
    {"array", "[1, 2]"},
    {"bare string", "\"Coin\""},
    {"repeated key", "{\"Coin\": 1, \"Level1,1\": 1, \"Coin\": 2}"},
    {"trailing object", "{\"Coin\": 1} {}"},
};

TEST(PrefsDamage, DamagedFileIsSetAsideOnceAndTheBackupOrDefaultsServe)
{
    for (const DamageCase& damage : kDamaged)
    {
        for (const bool withBackup : {true, false})
        {
            SCOPED_TRACE(std::string(damage.what) + (withBackup ? ", good backup" : ", no backup"));
            TempFolder folder;
            const std::filesystem::path file = folder.Path() / "prefs.json";
            WriteText(file, damage.text);
            if (withBackup)
            {
                WriteText(file.string() + ".bak", kBackupText);
            }

            PrefsStore store(file);
            const PrefsLoadReport report = store.Load();

            // The rest of the name is chosen by the store, so the test looks it up by prefix.
            const std::vector<std::string> aside = NamesStartingWith(folder.Path(), "prefs.json.damaged-");
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadText(folder.Path() / aside[0]), damage.text) << "set aside untouched, not deleted";
            EXPECT_FALSE(std::filesystem::exists(file));

            ASSERT_EQ(report.warnings.size(), 1u);
            // The quote after the path pins the match to the live file; without it, a message that
            // named only prefs.json.bak would pass too.
            EXPECT_NE(report.warnings[0].find(file.string() + "'"), std::string::npos) << report.warnings[0];
            EXPECT_NE(report.warnings[0].find(aside[0]), std::string::npos) << report.warnings[0];

            EXPECT_EQ(report.usedBackup, withBackup);
            EXPECT_EQ(report.usedDefaults, !withBackup);
            // Defaults mean an empty store: each read then returns the fallback its caller passes.
            EXPECT_EQ(store.Snapshot(), (withBackup ? kBackupValues : std::map<std::string, int32_t>{}));
            // After a restore, memory holds values that no live file has, so a save is due.
            // Without a backup there is nothing to write.
            EXPECT_EQ(store.IsDirty(), withBackup) << "restored values go back under the live name";
            // Saves only in the backup case. In the other one the folder has neither a live file
            // nor a backup, which the next load accepts without a warning.
            ASSERT_TRUE(!store.IsDirty() || store.Save());

            // The damage was dealt with; the next start is quiet.
            PrefsStore again(file);
            EXPECT_TRUE(again.Load().warnings.empty());
            EXPECT_EQ(again.Snapshot(), store.Snapshot());
        }
    }
}

// One unreadable value used to refuse the whole file, and the player started from the defaults.
TEST(PrefsDamage, ValuesThatAreNotInt32AreDroppedAndEveryOtherKeyKept)
{
    struct Case
    {
        const char* what;
        std::string badValue;
        const char* why;
    };
    // The range cases sit one step outside int32: the largest value is 2147483647 and the smallest
    // -2147483648. The 64-bit case is 2 to the 64, one above the unsigned maximum, and gets the
    // same reason as a fraction rather than the range one. 5.0 is refused although it equals a
    // whole number.
    const Case cases[] = {
        {"text", "\"hi\"", "a string, not an integer"},
        {"fraction", "5.0", "a number, not an integer"},
        {"exponent", "1e3", "a number, not an integer"},
        {"two to the 31", "2147483648", "outside the 32-bit range"},
        {"below int32", "-2147483649", "outside the 32-bit range"},
        {"beyond 64 bits", "18446744073709551616", "a number, not an integer"},
        {"boolean", "true", "a boolean, not an integer"},
        {"null", "null", "a null, not an integer"},
        {"nested object", "{\"gold\": 1}", "an object"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::filesystem::path file = folder.Path() / "prefs.json";
        // The bad value sits between two good keys, so reading has to carry on past it.
        const std::string text = "{\"Coin\": 500, \"Note\": " + c.badValue + ", \"Level1,1\": 1}";
        WriteText(file, text);
        WriteText(file.string() + ".bak", kBackupText);

        PrefsStore store(file);
        const PrefsLoadReport report = store.Load();
        // A good backup is present but must not be used: the newer Coin of 500 wins over its 7.
        EXPECT_FALSE(report.usedBackup);
        EXPECT_FALSE(report.usedDefaults);
        EXPECT_EQ(store.Snapshot(), (std::map<std::string, int32_t>{{"Coin", 500}, {"Level1,1", 1}}));
        ASSERT_EQ(report.warnings.size(), 1u);
        EXPECT_NE(report.warnings[0].find("dropped \"Note\""), std::string::npos) << report.warnings[0];
        EXPECT_NE(report.warnings[0].find(c.why), std::string::npos) << report.warnings[0];
        // The other 2 are Coin and Level1,1.
        EXPECT_NE(report.warnings[0].find("kept the other 2"), std::string::npos) << report.warnings[0];
        const std::vector<std::string> aside = NamesStartingWith(folder.Path(), "prefs.json.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        // The dropped value is not lost: the copy set aside holds the file's full original text.
        EXPECT_EQ(ReadText(folder.Path() / aside[0]), text);

        // What was kept is written back at once; the good backup is not replaced by an unread file.
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Save());
        // A save normally turns the previous live file into the backup. Here that file was only
        // partly usable, so the older backup has to survive the save.
        EXPECT_EQ(ReadText(file.string() + ".bak"), kBackupText);
        PrefsStore again(file);
        EXPECT_TRUE(again.Load().warnings.empty());
        EXPECT_EQ(again.Snapshot(), store.Snapshot());
    }
}

TEST(PrefsDamage, EdgesOfWhatIsAccepted)
{
    struct Case
    {
        std::string text;
        std::map<std::string, int32_t> values;
    };
    // An empty object is a good save without keys, so it must not count as falling back to
    // defaults. Both int32 limits are accepted, and -0 reads as 0. The minimum is written as
    // -2147483647 - 1 because 2147483648 does not fit an int. Level1,1 and Level11 must stay two
    // keys.
    const Case cases[] = {
        {"{}", {}},
        {"  \n{ }\n\n", {}},
        {"{\"a\": 2147483647, \"b\": -2147483648, \"c\": -0}",
         {{"a", 2147483647}, {"b", -2147483647 - 1}, {"c", 0}}},
        {"{\"M\\u00fcnze\": 3, \"Level1,1\": 1, \"Level11\": 1}",
         {{"Münze", 3}, {"Level1,1", 1}, {"Level11", 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        TempFolder folder;
        WriteText(folder.Path() / "prefs.json", c.text);
        PrefsStore store(folder.Path() / "prefs.json");
        const PrefsLoadReport report = store.Load();
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
        EXPECT_FALSE(report.usedDefaults);
        EXPECT_EQ(store.Snapshot(), c.values);
    }
}

// The live file is cut off and the backup is an array, so both are refused in one load. The
// warnings come in the order the files are tried, live file first.
TEST(PrefsDamage, DamagedBackupTooIsSetAsideWithItsOwnWarning)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "prefs.json";
    WriteText(file, "{\"Coin\": ");
    WriteText(file.string() + ".bak", "[]");

    PrefsStore store(file);
    const PrefsLoadReport report = store.Load();
    EXPECT_TRUE(report.usedDefaults);
    EXPECT_FALSE(report.usedBackup);
    EXPECT_TRUE(store.Snapshot().empty());
    ASSERT_EQ(report.warnings.size(), 2u);
    EXPECT_NE(report.warnings[0].find(file.string() + "'"), std::string::npos) << report.warnings[0];
    EXPECT_NE(report.warnings[1].find(file.string() + ".bak'"), std::string::npos) << report.warnings[1];
    // The prefix does not match names that begin with prefs.json.bak, so the two counts are
    // separate.
    EXPECT_EQ(NamesStartingWith(folder.Path(), "prefs.json.damaged-").size(), 1u);
    EXPECT_EQ(NamesStartingWith(folder.Path(), "prefs.json.bak.damaged-").size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".bak"));
}

// The three loads follow each other so quickly that a name made from the time in whole seconds
// would repeat; a later copy must not overwrite an earlier one.
TEST(PrefsDamage, RepeatedDamageWithinOneSecondKeepsEveryDamagedCopy)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "prefs.json";
    for (const char* text : {"first", "second", "third"})
    {
        WriteText(file, text);
        // Each load moves the file away, so the next round writes a new one.
        PrefsStore(file).Load();
    }
    std::vector<std::string> contents;
    for (const std::string& name : NamesStartingWith(folder.Path(), "prefs.json.damaged-"))
    {
        contents.push_back(ReadText(folder.Path() / name));
    }
    // The order of the names need not be the order of writing, so the contents are compared
    // sorted.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
}

// Without read permission nothing is known about the content, so the file must not be treated as
// damaged. The backup serves the values and the live file keeps its name.
TEST(PrefsDamage, UnreadableFileIsReportedButLeftInPlace)
{
    if (::geteuid() == 0)
    {
        GTEST_SKIP() << "root reads files whatever their mode";
    }
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "prefs.json";
    WriteText(file, "{\"Coin\": 1}");
    WriteText(file.string() + ".bak", kBackupText);
    std::filesystem::permissions(file, std::filesystem::perms::none);

    PrefsStore store(file);
    const PrefsLoadReport report = store.Load();
    EXPECT_TRUE(report.usedBackup);
    EXPECT_EQ(store.Snapshot(), kBackupValues);
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find(file.string()), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(NamesStartingWith(folder.Path(), "prefs.json.damaged-").empty());
}

} // namespace
