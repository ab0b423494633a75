#pragma once

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace flow
{

/// The shipped scenes, loaded as the game loads them, stepped at 60 frames a second and driven the way a
/// player drives them: taps on buttons found by name, and keys.
class Flow : public ::testing::Test
{
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void Load(int scene)
    {
        t.app().LoadSceneNow(scene);
        Frames(1);
    }
    void Frames(int n) { t.Step(n, kFrame); }
    int Scene() { return t.app().GetActiveSceneIndex(); }
    engine::InputSystem& Input() { return *t.app().Get<engine::InputSystem>(); }
    engine::UiSystem& Ui() { return *t.app().Get<engine::UiSystem>(); }

    /// A finger on the centre of the clickable button named `name`, then two frames: the click, and the
    /// scene load it may have asked for. Fails the test when there is no such button.
    void Tap(const std::string& name)
    {
        engine::Button* button = Ui().FindClickable(name);
        ASSERT_NE(button, nullptr) << "no clickable button \"" << name << "\" in scene " << Scene();
        const int64_t id = 5000 + m_fingers++;
        Input().FingerDown(id, engine::UiSystem::CentreOf(*button));
        Input().FingerUp(id);
        Frames(2);
    }
    void Key(engine::KeyCode key)
    {
        Input().SetKey(key, true);
        Input().SetKey(key, false);
        Frames(2);
    }
    bool Clickable(const std::string& name) { return Ui().FindClickable(name) != nullptr; }

    engine::GameObject& Find(const std::string& path)
    {
        engine::GameObject* go = t.app().GetActiveScene().FindByPath(path);
        if (go == nullptr)
        {
            throw std::runtime_error("scene " + std::to_string(Scene()) + " has no object \"" + path + "\"");
        }
        return *go;
    }
    bool Active(const std::string& path) { return Find(path).ActiveInHierarchy(); }

    static size_t LogCount(const std::string& text)
    {
        const auto& lines = engine::Log::Lines();
        return size_t(std::count_if(lines.begin(), lines.end(),
                                    [&](const engine::LogLine& l)
                                    { return l.text.find(text) != std::string::npos; }));
    }

    testsupport::GameApp t;

private:
    int64_t m_fingers = 0;
};

} // namespace flow
