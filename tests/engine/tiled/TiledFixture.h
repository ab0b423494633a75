/*
 * Gives the map tests their input: the committed map files, and a temporary assets folder that
 * lives as long as its owning object. The folder holds copies, so tests can add or overwrite files
 * there without touching the source tree.
 */
#pragma once

#include "engine/data/Json.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tiledtest
{

/// The committed map fixtures.
inline std::filesystem::path MapsDir()
{
    return std::filesystem::path(EB_SOURCE_DIR) / "tests" / "engine" / "tiled" / "maps";
}

inline engine::Json ReadFixture(const std::string& name)
{
    return engine::ReadJsonFile(MapsDir() / name);
}

/// A scratch folder per test, laid out like the assets folder: settings copied from the game, the map
/// fixtures under maps/.
class ScratchAssets
{
public:
    // Must run inside a test: the folder name is built from the current test's info, which is null
    // outside one. The process id keeps parallel runs of the same test apart.
    ScratchAssets()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root =
            std::filesystem::temp_directory_path() / ("eb_tiled_" + std::string(info->test_suite_name()) +
                                                      "_" + info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_root);
        // Also creates the root, which the copies below need to exist.
        std::filesystem::create_directories(m_root / "prefabs");
        std::filesystem::copy(std::filesystem::path(EB_SOURCE_DIR) / "assets" / "settings",
                              m_root / "settings", std::filesystem::copy_options::recursive);
        std::filesystem::copy(MapsDir(), m_root / "maps", std::filesystem::copy_options::recursive);
    }
    ~ScratchAssets()
    {
        // The error_code overload reports failure without throwing, as a destructor must not.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    const std::filesystem::path& Root() const { return m_root; }

    std::filesystem::path Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path file = m_root / name;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed before the path is
        // returned.
        std::ofstream(file) << text;
        return file;
    }
    std::filesystem::path WriteJson(const std::string& name, const engine::Json& doc) const
    {
        return Write(name, doc.dump(1));
    }

private:
    std::filesystem::path m_root;
};

} // namespace tiledtest
