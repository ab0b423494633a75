/*
 * Checks how the game behaves on bad arguments, unusable files and outputs that cannot be written.
 * Most cases are tables that pair arguments with a piece of the expected message; RunWith parses
 * and runs them and gathers the status and both streams. A run refused for its input must end with
 * kExitBadInput and touch no output, while a run whose output cannot be written ends with
 * kExitFailure. The last test feeds the game's own data files to CheckFiles.
 */
#include "app/CommandLine.h"
#include "app/Runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// A temporary folder named after the process and the test, deleted with all its contents when the
// object goes. Tests put their symlinks, FIFO and outputs in it, so none of these outlive the
// test.
struct Scratch
{
    std::filesystem::path path;
    Scratch()
    {
        path = std::filesystem::temp_directory_path() /
               ("eb-robust-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path);
    }
    ~Scratch() { std::filesystem::remove_all(path); }
    // Returns the path, so a file can be created right inside an argument list. An existing file
    // of that name is overwritten.
    std::filesystem::path Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path / name) << text;
        return path / name;
    }
};

// A file that cannot be opened reads as an empty string, so comparing with the old text catches a
// deleted output as well as a truncated one.
std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RunResult
{
    int status = -1;
    std::string out;
    std::string err;
};

// Gives a refused command line the same shape as a refused run: kExitBadInput, with the parser's
// message in err. The tables can then mix both kinds without knowing which stage says no.
RunResult RunWith(const std::vector<std::string>& args)
{
    RunResult r;
    std::string error;
    const auto options = app::ParseCommandLine(args, error);
    if (!options)
    {
        r.status = app::kExitBadInput;
        r.err = error;
        return r;
    }
    std::ostringstream out, err;
    r.status = app::RunGame(*options, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// " 0.5" and 0x1p-4 used to pass --dt while " 5" failed --frames; a repeated flag silently took the last.
TEST(CommandLine, OneStrictNumberSyntaxAndNoFlagTwice)
{
    // The numbers fail for a leading or trailing space, a plus sign, hexadecimal, infinity, or a
    // minus sign on the seed. Repeats are refused even when other flags stand between them, and
    // --trace does not take the next flag for its file path.
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{"--dt", " 0.5"}, "--dt"},
        {{"--dt", "0x1p-4"}, "--dt"},
        {{"--dt", "+0.5"}, "--dt"},
        {{"--dt", "inf"}, "--dt"},
        {{"--frames", " 5"}, "--frames"},
        {{"--frames", "5 "}, "--frames"},
        {{"--frames", "0x10"}, "--frames"},
        {{"--seed", "+1"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--scene", "1", "--scene", "2"}, "--scene is given more than once"},
        {{"--report", "--headless", "--report"}, "--report is given more than once"},
        {{"--check", "a.json", "--check", "b.json"}, "--check is given more than once"},
        {{"--trace", "--report"}, "--trace needs a file path"},
    };
    for (const auto& [args, message] : refused)
    {
        std::string error;
        EXPECT_FALSE(app::ParseCommandLine(args, error)) << args[0] << " " << args.back();
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    std::string error;
    // Strict does not mean plain digits only: an exponent is still read, so 1e-2 gives 0.01. Zero
    // frames is a legal count, and "-0" passes as a scene number.
    const auto o = app::ParseCommandLine({"--dt", "1e-2", "--frames", "0", "--scene", "-0"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_FLOAT_EQ(*o->dt, 0.01f);
    EXPECT_EQ(*o->frames, 0);
}

TEST(CommandLine, HelpExplainsEveryFlagTheScriptVerbsAndTheInputNames)
{
    const std::string help = app::Usage();
    // Each entry is looked up as exact text, so changing the spacing or a placeholder in the help
    // means changing it here too.
    for (const char* word : {"--scene N",     "--headless",   "--frames N",      "--dt SECONDS",
                             "--script FILE", "--prefs PATH", "--seed N",        "--screenshot FILE",
                             "--trace FILE",  "--report",     "--ads",           "--check FILE...",
                             "press NAME",    "release NAME", "axis NAME=VALUE", "key NAME",
                             "click X,Y",     "Jump",         "Fire1",           "Fire2",
                             "down",          "Horizontal",   "Escape",          "F11"})
    {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

// A refused run used to truncate the trace first; a folder given as the script ran with no input.
TEST(Runner, ARefusedRunLeavesEveryOutputAsItWas)
{
    Scratch s;
    // Both outputs start with known text, so a run that opened them for writing before its checks
    // were done would be found out.
    const std::filesystem::path trace = s.Write("trace.jsonl", "yesterday's trace\n");
    const std::filesystem::path shot = s.Write("shot.png", "yesterday's picture");
    const std::string prefs = (s.path / "prefs.json").string();
    const std::filesystem::path fifo = s.path / "fifo.json";
    // No process holds the other end of this FIFO, so merely opening it to read would hang the
    // test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(s.path / "folder");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--scene", "99", "--prefs", prefs}, "emberblade: --scene 99 is not in the build order"},
        {{"--script", (s.path / "folder").string(), "--prefs", prefs}, "not a script file (a folder)"},
        {{"--script", s.Write("bad.txt", "5 press Jump\n1 release Jump\n").string(), "--prefs", prefs},
         "bad.txt:2: frame 1 comes after frame 5"},
        // A device, FIFO or folder as the save: refused before it is opened (a FIFO used to block for ever).
        {{"--prefs", fifo.string()}, "emberblade: --prefs: '" + fifo.string() + "' is a FIFO"},
        {{"--prefs", "/dev/null"}, "emberblade: --prefs: '/dev/null' is a device"},
        {{"--prefs", (s.path / "folder").string()}, "is a folder"},
    };
    for (const auto& [args, message] : cases)
    {
        // Names the value under test in failure messages, since every case shares the assertions
        // below.
        SCOPED_TRACE(args[1]);
        std::vector<std::string> all = {"--headless",   "--frames",     "3",          "--trace",
                                        trace.string(), "--screenshot", shot.string()};
        // A case may add only flags that are not in the common list. A repeat would be refused by
        // the parser, and the case would then fail for the wrong reason.
        all.insert(all.end(), args.begin(), args.end());
        const RunResult r = RunWith(all);
        EXPECT_EQ(r.status, app::kExitBadInput);
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(r.err.rfind("emberblade: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_EQ(ReadAll(trace), "yesterday's trace\n");
        EXPECT_EQ(ReadAll(shot), "yesterday's picture");
    }
    // The struct keyword is needed because a function named stat hides the type.
    struct stat info
    {
    };
    // lstat examines the entry without opening it, so it cannot block. The type check shows that
    // the FIFO was not replaced by a regular save file.
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_FALSE(std::filesystem::exists(prefs)) << "a refused run opens no save";
}

// On a full disk --trace and --screenshot used to exit 0 leaving empty files.
TEST(Runner, AnOutputThatCannotBeWrittenFailsTheRunNamingIt)
{
    Scratch s;
    // Linux fails every write to /dev/full as if the disk had no room. The links give that device
    // names ending in .png and .bmp, so both picture formats meet the failure.
    std::filesystem::create_symlink("/dev/full", s.path / "full.png");
    std::filesystem::create_symlink("/dev/full", s.path / "full.bmp");
    const std::string prefs = (s.path / "prefs.json").string();
    // The last case fails earlier than the others: the folder is missing, so the trace cannot even
    // be created.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--trace", "/dev/full"}, "emberblade: --trace: cannot write /dev/full: No space left on device"},
        {{"--screenshot", (s.path / "full.png").string()}, "cannot write the picture"},
        {{"--screenshot", (s.path / "full.bmp").string()}, "cannot write the picture"},
        {{"--trace", (s.path / "no" / "such" / "folder.jsonl").string()},
         "emberblade: --trace: cannot write"},
    };
    for (const auto& [args, message] : cases)
    {
        SCOPED_TRACE(args[1]);
        std::vector<std::string> all = {"--headless", "--frames", "3", "--prefs", prefs};
        all.insert(all.end(), args.begin(), args.end());
        const RunResult r = RunWith(all);
        // Here the input was good and only the output failed, hence a different status from that
        // of a refused run.
        EXPECT_EQ(r.status, app::kExitFailure);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
    // The same outputs where they can be written: a whole trace and a picture of either kind.
    const RunResult ok =
        RunWith({"--headless", "--frames", "3", "--prefs", prefs, "--trace", (s.path / "t.jsonl").string(),
                 "--screenshot", (s.path / "shot.bmp").string()});
    EXPECT_EQ(ok.status, app::kExitOk) << ok.err;
    // A BMP file starts with the letters BM, so this shows that the extension decided the format.
    EXPECT_EQ(ReadAll(s.path / "shot.bmp").substr(0, 2), "BM");
    std::istringstream lines(ReadAll(s.path / "t.jsonl"));
    std::string line;
    int n = 0;
    while (std::getline(lines, line))
    {
        ++n;
    }
    // The trace has one line per frame, so three frames must give three lines.
    EXPECT_EQ(n, 3);
}

// --check used to call the game's own tileset, sprite sheets and settings broken, and a folder bad JSON.
TEST(Runner, TheCheckKnowsEveryKindOfFileTheGameShipsAndSaysWhatItDoesNot)
{
    const std::filesystem::path assets = std::filesystem::path(EB_SOURCE_DIR) / "assets";
    std::vector<std::filesystem::path> files;
    // Walks the real assets folder, so a data file added later is checked without changing this
    // test.
    for (const auto& e : std::filesystem::recursive_directory_iterator(assets))
    {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".json" || ext == ".tmj" || ext == ".tsj"))
        {
            files.push_back(e.path());
        }
    }
    std::ostringstream out, err;
    EXPECT_EQ(app::CheckFiles(files, out, err), app::kExitOk) << err.str();
    // Each text begins with the colon that follows the file's path in the output. Finding them all
    // shows that every kind was recognised at least once, not just that nothing failed.
    for (const char* kind :
         {": scene, ", ": prefab, ", ": map, ", ": tileset \"ground\", ", ": sprite sheet, ",
          ": controller, ", ": sound, ", ": music, ", ": project settings, 13 scenes"})
    {
        EXPECT_NE(out.str().find(kind), std::string::npos) << kind;
    }

    Scratch s;
    // This is well-formed JSON, so it can be refused only for being of no known kind.
    const std::filesystem::path odd = s.Write("odd.json", "{\"colour\": \"blue\"}");
    std::ostringstream out2, err2;
    // The good file comes last on purpose: its line in the output proves that the check goes on
    // after a folder and an unknown file, though the status still reports the bad input.
    EXPECT_EQ(app::CheckFiles({assets / "sprites", odd, assets / "settings" / "project.json"}, out2, err2),
              app::kExitBadInput);
    EXPECT_NE(err2.str().find("emberblade: " + (assets / "sprites").string() + ": a folder, not a data file"),
              std::string::npos)
        << err2.str();
    EXPECT_NE(err2.str().find("odd.json: not a kind of file --check knows"), std::string::npos) << err2.str();
    // Full equality shows that the two refused paths print nothing to the normal output.
    EXPECT_EQ(out2.str(),
              (assets / "settings" / "project.json").string() + ": project settings, 13 scenes, 10 tags\n");
}

} // namespace
