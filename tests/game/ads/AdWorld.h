#pragma once

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/BuiltinAdService.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace testsupport
{

/// A headless game with the built-in ad service in the given mode, and a helper to put a rewarded
/// button of type T on its own object.
class AdWorld
{
public:
    explicit AdWorld(engine::AdMode mode = engine::AdMode::Ready)
    {
        engine::EngineOptions options{GameApp::SourceDirAssets(), std::nullopt, mode};
        engine::InstallEngine(t.app(), options);
        game::RegisterGameComponents(t.app());
        ads = t.app().Get<engine::BuiltinAdService>();
    }

    template <class T> T& AddButton(const char* name, engine::GameObject* parent = nullptr)
    {
        engine::GameObject& o = engine::GameObject::Create(name, parent);
        o.AddComponent<engine::Button>();
        return o.AddComponent<T>();
    }

    /// Frames until the rewarded placement is ready (at most `limit` seconds); true when it became so.
    bool StepUntilReady(float limit = 3.0f)
    {
        for (float waited = 0.0f; waited < limit; waited += 1.0f / 60.0f)
        {
            if (ads->IsReady("rewardedVideo"))
            {
                return true;
            }
            t.Step(1);
        }
        return ads->IsReady("rewardedVideo");
    }

    /// Clicks the button on `o` after waiting for readiness, then lets a shown video run out.
    void WatchVideoThrough(engine::GameObject& o)
    {
        ASSERT_TRUE(StepUntilReady());
        t.Step(1);
        ASSERT_TRUE(o.GetComponent<engine::Button>()->Click());
        ASSERT_TRUE(ads->IsShowing());
        t.StepSeconds(6.0f);
        ASSERT_FALSE(ads->IsShowing());
    }

    TestApp t;
    engine::BuiltinAdService* ads = nullptr;
};

} // namespace testsupport
