/*
 * Checks the sound files in the assets folder against a table of names and lengths, then loads
 * them through the asset store as a game would. The directory test ties the table to the files on
 * disk, and the length and loudness test then walks that table, so a new sound needs an entry
 * before it passes. Two further tests look at the music tracks over their whole length and at the
 * seam of the loop. The last one checks that a name which cannot be loaded gives an error that
 * identifies it.
 */
#include "AudioTestApp.h"

#include "engine/data/DataError.h"
#include "support/Support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

namespace engine
{
namespace
{

// Converts the clip's 16-bit samples back to floats, so thresholds can be written as fractions of
// full scale.
std::vector<float> Floats(const AudioClip& clip)
{
    std::vector<float> out;
    for (int16_t s : clip.Pcm())
    {
        out.push_back(AudioClip::ToFloat(s));
    }
    return out;
}

// The authored length of every shipped sound, in seconds; a sound file missing here fails the test
// below, so nothing ships unchecked.
const std::map<std::string, double> kShipped = {
    {"jump", 0.215},
    {"land", 0.122},
    {"footstep", 0.051},
    {"sword_swing", 0.22},
    {"player_hurt", 0.303},
    {"health_pickup", 0.51},
    {"coin", 0.252},
    {"enemy_hurt", 0.172},
    {"enemy_die", 0.555},
    {"spell_cast", 0.53},
    {"button_click", 0.026},
    {"toggle_switch", 0.092},
    {"cage_break", 0.551},
    {"potion", 0.41},
    {"fire_trap", 1.11},
    {"cannon_shot", 0.482},
    {"spit", 0.155},
    {"minotaur_swing", 0.29},
    {"skeleton_swing", 0.185},
    // props
    {"prop_knock", 0.161},
    {"prop_thud", 0.242},
    {"music_menu", 32 * 240.0 / 96},   // 32 bars of 4/4 at 96 bpm
    {"music_level", 40 * 240.0 / 132}, // 40 bars at 132 bpm
};

TEST(ShippedSounds, EveryFileIsListed)
{
    std::set<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(testsupport::SourceDir() / "assets" / "sound"))
    {
        if (entry.path().extension() == ".json")
        {
            // The stem drops the extension, which leaves the name that Load takes and the table
            // uses as its key.
            files.insert(entry.path().stem().string());
        }
    }
    std::set<std::string> listed;
    for (const auto& [name, length] : kShipped)
    {
        listed.insert(name);
    }
    // Comparing whole sets fails both ways: for a file without an entry and for an entry without a
    // file.
    EXPECT_EQ(files, listed);
}

TEST(ShippedSounds, EachRendersAudibleBoundedAndAsLongAsWritten)
{
    AudioTestApp t;
    for (const auto& [name, length] : kShipped)
    {
        SCOPED_TRACE(name);
        AudioClipRef clip = t.assets().Load<AudioClip>(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), 44100);
        // The tolerance is one sample. For the menu music the table gives 32 * 240 / 96 = 80 s,
        // for the level music 40 * 240 / 132, about 72.73 s.
        EXPECT_NEAR(clip->Length(), length, 1.0 / 44100);
        // rfind searching from position 0 can match only at the start, so this reads as "loops
        // exactly when the name begins with music_".
        EXPECT_EQ(clip->IsLoop(), name.rfind("music_", 0) == 0);
        float peak = 0.0f;
        for (int16_t s : clip->Pcm())
        {
            peak = std::max(peak, std::abs(AudioClip::ToFloat(s)));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.05f);
    }
}

TEST(ShippedSounds, MusicStaysAudibleThroughEveryBar)
{
    AudioTestApp t;
    for (const char* name : {"music_menu", "music_level"})
    {
        SCOPED_TRACE(name);
        AudioClipRef clip = t.assets().Load<AudioClip>(name);
        const std::vector<float> s = Floats(*clip);
        // A 32nd of the track is 2.5 s for the menu music, exactly one bar. The level music has 40
        // bars, so its window is about 2.27 s, or a bar and a quarter.
        size_t window = size_t(clip->SampleRate() * clip->Length() / 32);
        // The windows do not overlap, and a remainder shorter than one window at the end is not
        // examined.
        for (size_t from = 0; from + window <= s.size(); from += window)
        {
            float peak = 0.0f;
            for (size_t i = from; i < from + window; ++i)
            {
                peak = std::max(peak, std::abs(s[i]));
            }
            EXPECT_GT(peak, 0.05f) << "silent stretch at " << double(from) / clip->SampleRate() << " s";
        }
    }
}

// Music loops for as long as a menu or a level lasts: a minute or more per pass, and the pass ends
// where it began (both ends at rest), so the wrap-around is not heard as a click.
TEST(ShippedSounds, MusicRunsAMinuteAndWrapsWithoutAJump)
{
    AudioTestApp t;
    for (const char* name : {"music_menu", "music_level"})
    {
        SCOPED_TRACE(name);
        AudioClipRef clip = t.assets().Load<AudioClip>(name);
        const std::vector<float> s = Floats(*clip);
        EXPECT_GE(clip->Length(), 60.0f);
        ASSERT_GT(s.size(), 2u);
        EXPECT_LT(std::abs(s.front()), 0.01f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
        // Two ends that each lie within 0.01 of rest can still be almost 0.02 apart on opposite
        // sides of zero, so the step itself is checked too.
        EXPECT_LT(std::abs(s.back() - s.front()), 0.01f);
    }
}

TEST(AudioClip, UnknownOrMalformedNamesFailNamingTheFile)
{
    AudioTestApp t;
    for (const char* name : {"no_such_sound", "../settings/project", ""})
    {
        SCOPED_TRACE(name);
        try
        {
            t.assets().Load<AudioClip>(name);
            // Reached only when Load returns without throwing, which is a failure for these names.
            ADD_FAILURE() << "loaded";
        }
        catch (const DataError& e)
        {
            EXPECT_NE(e.File().find("sound"), std::string::npos) << e.what();
            // The message must hold the requested name in quotes, so whoever reads it can find the
            // reference that asked for it.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + name + "\""), std::string::npos)
                << e.what();
        }
    }
}

} // namespace
} // namespace engine
