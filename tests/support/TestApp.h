#pragma once

#include "engine/core/App.h"

#include <memory>

namespace testsupport
{

/// A headless app with a fixed frame time, for tests that build a few objects and step frames.
/// Engine services (settings, assets, registry) are installed only when asked for, so core tests need
/// nothing beyond the core library.
class TestApp
{
public:
    explicit TestApp(engine::AppConfig config = DefaultConfig());
    ~TestApp();

    engine::App& app() { return *m_app; }
    /// Runs `frames` frames of `dt` seconds each.
    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    /// Runs frames until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);

    static engine::AppConfig DefaultConfig();

private:
    std::unique_ptr<engine::App> m_app;
};

} // namespace testsupport
