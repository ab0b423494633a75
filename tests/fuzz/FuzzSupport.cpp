/*
 * Builds a headless engine app over the source tree's assets for each GameApp, and keeps one
 * scratch folder per process, created on first use, where writing a name again replaces that
 * file's earlier content.
 */
#include "FuzzSupport.h"

#include "engine/Engine.h"
#include "game/Game.h"

#include <fstream>
#include <unistd.h>

namespace fuzz
{

std::filesystem::path AssetsRoot()
{
    return std::filesystem::path(EB_SOURCE_DIR) / "assets";
}

GameApp::GameApp()
{
    engine::AppConfig config;
    config.headless = true;
    config.echoLog = false;
    m_app = std::make_unique<engine::App>(config);
    engine::InstallEngine(*m_app, {AssetsRoot(), std::nullopt});
    game::RegisterGameComponents(*m_app);
}

GameApp::~GameApp() = default;

const std::filesystem::path& ScratchFolder()
{
    static const std::filesystem::path folder = []
    {
        // The process id in the name keeps harnesses running at the same time from overwriting
        // each other's files.
        std::filesystem::path f =
            std::filesystem::temp_directory_path() / ("eb-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

std::filesystem::path WriteScratch(const std::string& name, std::string_view bytes)
{
    std::filesystem::path file = ScratchFolder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
    return file;
}

} // namespace fuzz
