/*
 * Base fixture for rendering tests: it installs the engine into a headless test app and lets tests
 * build scenes from JSON text. LoadScene writes the text to a scratch file and passes its path to
 * the scene loader; Find then fetches the resulting objects. The scratch folder is made on the
 * first write and removed with the fixture.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace rendertest
{

/// A headless app with the engine, drawing and interface installed, plus a scratch folder for data
/// files a test writes.
class RenderFixture : public ::testing::Test
{
protected:
    RenderFixture() : registry(engine::InstallEngine(t.app(), {EB_SOURCE_DIR "/assets", std::nullopt})) {}

    ~RenderFixture() override
    {
        if (!m_dir.empty())
        {
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
        }
    }

    engine::App& app() { return t.app(); }

    std::filesystem::path WriteFile(const std::string& name, const std::string& text)
    {
        // The process id keeps tests running in parallel processes out of each other's folders.
        if (m_dir.empty())
        {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            m_dir = std::filesystem::temp_directory_path() /
                    ("eb_render_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
            std::filesystem::create_directories(m_dir);
        }
        const std::filesystem::path file = m_dir / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(file) << text;
        return file;
    }

    /// Builds the objects of a scene written as JSON text into the active scene.
    void LoadScene(const std::string& json)
    {
        engine::SceneLoader::Build(app(), WriteFile("scene.json", json));
    }

    engine::GameObject& Find(const std::string& path)
    {
        engine::GameObject* go = app().GetActiveScene().FindByPath(path);
        if (go == nullptr)
        {
            // Throwing fails the test with the missing path in the message and lets callers use
            // the reference unchecked.
            throw std::runtime_error("no object " + path);
        }
        return *go;
    }

    // Must stay declared before registry, whose initialiser calls t.app().
    testsupport::TestApp t;
    engine::ComponentRegistry& registry;

private:
    // Empty until WriteFile first runs, which also tells the destructor that there is nothing to
    // remove.
    std::filesystem::path m_dir;
};

} // namespace rendertest
