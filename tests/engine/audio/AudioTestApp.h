#pragma once

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Assets.h"
#include "support/TestApp.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

/// A headless app with the engine and its sound installed, stepping 60 frames a second.
class AudioTestApp : public testsupport::TestApp
{
public:
    AudioTestApp()
    {
        InstallEngine(app(), {EB_SOURCE_DIR "/assets", std::nullopt});
        audio = &InstallAudio(app());
    }
    Assets& assets() { return *app().Get<Assets>(); }
    AudioRecorder& recorder() { return audio->Recorder(); }

    AudioSystem* audio = nullptr;
};

/// A clip of `seconds` of constant `level` at `rate` samples a second, so mixes are easy to predict.
inline AudioClipRef ConstantClip(const std::string& name, float seconds, float level = 0.5f, int rate = 1000)
{
    std::vector<float> samples(size_t(seconds * rate + 0.5f), level);
    return std::make_shared<const AudioClip>(name, samples, rate);
}

} // namespace engine
