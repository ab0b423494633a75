#pragma once

#include "engine/core/App.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

/// What every harness defines: one input, any bytes; returns 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz
{

inline std::string_view Text(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// The game's shipped assets folder.
std::filesystem::path AssetsRoot();

/// A headless, quiet app with the engine installed over the shipped assets and every game component
/// registered; in-memory preferences. One per input, so nothing of one input leaks into the next.
class GameApp
{
public:
    GameApp();
    ~GameApp();
    engine::App& App() { return *m_app; }

private:
    std::unique_ptr<engine::App> m_app;
};

/// A folder of this process for files a harness must hand to a reader by path (created once).
const std::filesystem::path& ScratchFolder();
/// Writes `bytes` to ScratchFolder()/name and returns the path.
std::filesystem::path WriteScratch(const std::string& name, std::string_view bytes);

} // namespace fuzz
