/*
 * Gives preference tests a disposable folder and small helpers to write, read, list and inspect
 * files in it. A test keeps a TempFolder in scope and builds its paths from Path(); the destructor
 * then clears whatever was written. Failures are reported through GoogleTest, so the helpers
 * belong inside a running test.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace prefstest
{

/// A fresh folder under the system temporary folder, removed with everything in it at scope end.
class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp replaces the six X characters in place with a unique suffix, so the string must
        // be writable and holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "eb-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
        {
            ADD_FAILURE() << "mkdtemp failed";
        }
        m_path = pattern;
    }
    ~TempFolder()
    {
        // Tests may have taken write permission away; give it back so everything can go.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        {
            // Deleting an entry needs write permission on its folder, not on the entry, so only
            // folders are changed. A folder is visited before its contents, so it is opened up
            // before the iterator descends into it.
            if (it->is_directory(ec))
            {
                ::chmod(it->path().c_str(), 0700);
            }
        }
        ::chmod(m_path.c_str(), 0700);
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the same folder a second time, while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // ASSERT_TRUE returns from this helper only, so the calling test carries on. A missing parent
    // folder ends here, since ofstream creates none.
    ASSERT_TRUE(out.good()) << path;
}

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened inserts nothing, so a missing file reads as an empty string.
    text << in.rdbuf();
    return text.str();
}

/// Sorted file names directly inside `folder`.
inline std::vector<std::string> Names(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    // Throws if the folder does not exist. Iteration order is unspecified, hence the sort.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// Names inside `folder` that start with `prefix`.
inline std::vector<std::string> NamesStartingWith(const std::filesystem::path& folder,
                                                  const std::string& prefix)
{
    std::vector<std::string> all = Names(folder);
    std::vector<std::string> matching;
    // rfind from position 0 can match only at the start: "prefs" accepts "prefs.json" but not
    // "old-prefs.json".
    std::copy_if(all.begin(), all.end(), std::back_inserter(matching),
                 [&](const std::string& name) { return name.rfind(prefix, 0) == 0; });
    return matching;
}

inline unsigned PermissionBits(const std::filesystem::path& path)
{
    struct stat info
    {
    };
    // On failure the zeroed struct makes the result 0, beside the reported failure.
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Drops the file type bits: mode 0100644 becomes 0644.
    return info.st_mode & 07777;
}

} // namespace prefstest
