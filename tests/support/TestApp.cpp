/*
 * Owns one App and advances it by calling Frame with a chosen dt.
 */
#include "support/TestApp.h"

namespace testsupport
{

engine::AppConfig TestApp::DefaultConfig()
{
    engine::AppConfig c;
    c.headless = true;
    c.echoLog = false;
    return c;
}

TestApp::TestApp(engine::AppConfig config) : m_app(std::make_unique<engine::App>(config)) {}

TestApp::~TestApp() = default;

void TestApp::Step(int frames, float dt)
{
    for (int i = 0; i < frames; ++i)
    {
        m_app->Frame(dt);
    }
}

void TestApp::StepSeconds(float seconds, float dt)
{
    // Rounds to nearest, so 1 s at 0.02 gives 50 even if the division lands just below.
    int frames = int(seconds / dt + 0.5f);
    Step(frames, dt);
}

} // namespace testsupport
