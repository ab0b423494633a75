#include "engine/audio/Synth.h"
#include "engine/audio/NoteSequence.h"
#include "engine/data/DataError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine
{
namespace
{

constexpr int kRate = Synth::kSampleRate;

// Keeps only the samples; a test that also needs the loop flag calls Synth::Render itself.
std::vector<float> Render(const std::string& json)
{
    return Synth::Render(Json::parse(json), "test.json").samples;
}

// Root mean square level between two times. The end is cut to the length of the signal, and a
// window with no samples gives 0 instead of dividing by zero.
float Rms(const std::vector<float>& s, double fromSeconds, double toSeconds)
{
    size_t a = size_t(fromSeconds * kRate);
    size_t b = std::min(s.size(), size_t(toSeconds * kRate));
    double sum = 0.0;
    for (size_t i = a; i < b; ++i)
    {
        // Summing in double keeps precision over the tens of thousands of small squares in a
        // window.
        sum += double(s[i]) * s[i];
    }
    return b > a ? float(std::sqrt(sum / double(b - a))) : 0.0f;
}

// Counts sign changes between two times, about two for each period of a simple wave. Zero counts
// as positive, so a sample resting exactly on zero does not add a crossing of its own.
int ZeroCrossings(const std::vector<float>& s, double fromSeconds, double toSeconds)
{
    size_t a = size_t(fromSeconds * kRate);
    size_t b = std::min(s.size(), size_t(toSeconds * kRate));
    int n = 0;
    // Starting one past the first sample keeps s[i - 1] inside the window, and inside the array
    // when the window begins at 0.
    for (size_t i = a + 1; i < b; ++i)
    {
        n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    }
    return n;
}

TEST(Synth, SameDescriptionRendersTheSameSamplesAndTheSeedChangesNoise)
{
    const std::string noisy = R"({"kind":"effect","wave":"noise","freq":3000,"noiseMix":0.5,"seed":4})";
    std::vector<float> first = Render(noisy);
    // A second render from the same text must match bit for bit, so no random state may carry over
    // from one call to the next.
    EXPECT_EQ(first, Render(noisy));
    std::string reseeded = noisy;
    // The 8 is the length of "seed":4 with its quotes, so only the seed changes between the two
    // descriptions.
    reseeded.replace(reseeded.find("\"seed\":4"), 8, "\"seed\":5");
    EXPECT_NE(first, Render(reseeded));
}

TEST(Synth, EnvelopeRisesHoldsAndFadesToSilenceAtTheEnd)
{
    // 0.05 s attack, 0.1 s hold, 0.1 s release: 0.25 s in all.
    std::vector<float> s = Render(R"({"kind":"effect","wave":"sine","freq":440,"attack":0.05,"decay":0,
        "sustain":1,"sustainTime":0.1,"release":0.1,"volume":0.8})");
    // At 44100 samples a second, 0.25 s is 11025 samples. The assert also protects the tail loop
    // below, which counts back from the end.
    ASSERT_EQ(s.size(), size_t(0.25 * kRate));
    float early = Rms(s, 0.0, 0.02);
    // The hold runs from 0.05 s to 0.15 s; measuring from 0.06 to 0.14 keeps clear of the attack
    // and the release.
    float hold = Rms(s, 0.06, 0.14);
    float lateRelease = Rms(s, 0.22, 0.24);
    EXPECT_NEAR(hold, 0.8f / std::sqrt(2.0f), 0.02f); // a full-level sine at volume 0.8
    EXPECT_LT(early, hold * 0.5f);
    EXPECT_LT(lateRelease, hold * 0.3f);
    float tail = 0.0f;
    // Looks at the last thousandth of a second, where the release should have all but finished.
    for (size_t i = s.size() - kRate / 1000; i < s.size(); ++i)
    {
        tail = std::max(tail, std::abs(s[i]));
    }
    EXPECT_LT(tail, 0.01f);
}

TEST(Synth, PitchSweepMovesTheZeroCrossingRateTheRightWay)
{
    struct Case
    {
        float from, to;
    };
    // Sweeping both up and down shows that the direction is respected, not just that the pitch
    // moves.
    for (Case c : {Case{200, 1600}, Case{1600, 200}})
    {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        std::vector<float> s =
            Render(R"({"kind":"effect","wave":"triangle","freq":)" + std::to_string(c.from) +
                   R"(,"freqEnd":)" + std::to_string(c.to) + R"(,"attack":0,"sustainTime":0.4,"release":0})");
        // Rising from 200 Hz, the first tenth of a second holds about 26 periods, or 52 crossings,
        // and the last about 125 periods, or 250 crossings. The falling sweep swaps the two.
        int start = ZeroCrossings(s, 0.0, 0.1);
        int end = ZeroCrossings(s, 0.3, 0.4);
        // An exponential sweep by a factor of 8 over 0.4 s: the outer tenths differ by about 4.8.
        int low = std::min(start, end);
        // Ordering the two counts lets one pair of ratio checks serve both directions.
        int high = std::max(start, end);
        EXPECT_EQ(c.to > c.from, end > start);
        // The ratio should be 8 to the power 0.75, about 4.76. A sweep linear in frequency would
        // average 375 Hz and 1425 Hz in these windows, a ratio of 3.8, and fail here.
        EXPECT_GT(high, 4 * low);
        EXPECT_LT(high, 6 * low);
    }
}

// How much of a signal lives in its sample-to-sample changes: about 1.4 for white noise, near 0 for
// anything slow.
float Roughness(const std::vector<float>& s)
{
    // Independent samples have differences with twice the energy of the samples themselves, and
    // the root of 2 is the 1.4 above. The signal must not be silent: 0 / 0 gives NaN, which fails
    // the comparisons that use it.
    double diff = 0.0, level = 0.0;
    for (size_t i = 1; i < s.size(); ++i)
    {
        diff += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        level += double(s[i]) * s[i];
    }
    return float(std::sqrt(diff / level));
}

TEST(Synth, LowpassTakesTheEdgeOffNoise)
{
    // The closing brace is left off so that each render can add its own ending, with or without
    // the lowpass member.
    const std::string base =
        R"({"kind":"effect","wave":"noise","freq":20000,"attack":0,"sustainTime":0.2,"release":0)";
    float open = Roughness(Render(base + "}"));
    float filtered = Roughness(Render(base + R"(,"lowpass":150})"));
    EXPECT_GT(open, 0.9f);
    // Roughness is a ratio, so a filter that merely made the noise quieter would not pass; the
    // fast changes must shrink relative to the level.
    EXPECT_LT(filtered, open / 4) << filtered;
}

TEST(Synth, MusicLastsAsLongAsItsLongestVoiceAndRestsAreSilent)
{
    // 120 bpm: a whole note is 2 s. Voice one lasts 1 whole note, voice two 2.375.
    SynthOutput out = Synth::Render(Json::parse(R"({"kind":"music","bpm":120,"loop":true,"voices":[
        {"wave":"square","notes":"C4 4, R 4, E4 2"},
        {"wave":"sine","notes":"C3 1 | R 1 | G3 4."}]})"),
                                    "test.json");
    EXPECT_TRUE(out.loop);
    // Voice two adds 1 + 1 + 0.375 whole notes, the dot making a quarter half as long again. At 2
    // s each that is 4.75 s, and the shorter voice one does not cut it off.
    ASSERT_EQ(out.samples.size(), size_t(std::lround(2.375 * 2.0 * kRate)));
    // 2 s to 4 s: voice one is over and voice two rests.
    EXPECT_EQ(Rms(out.samples, 2.01, 3.99), 0.0f);
    // Voice one's rest (0.5 s to 1 s) still hears voice two's C3.
    EXPECT_GT(Rms(out.samples, 0.55, 0.95), 0.05f);
    // The dotted quarter of the second voice at the end sounds.
    EXPECT_GT(Rms(out.samples, 4.1, 4.6), 0.05f);
    for (float v : out.samples)
    {
        ASSERT_LE(std::abs(v), 1.0f);
    }
}

TEST(Synth, LoudVoicesAreScaledBackIntoRange)
{
    // Three identical square waves at full volume add up to about 3. With no attack or release,
    // nothing softens the sum before scaling.
    std::vector<float> s = Render(R"({"kind":"music","bpm":120,"voices":[
        {"wave":"square","volume":1,"envelope":{"attack":0,"release":0},"notes":"A4 1"},
        {"wave":"square","volume":1,"envelope":{"attack":0,"release":0},"notes":"A4 1"},
        {"wave":"square","volume":1,"envelope":{"attack":0,"release":0},"notes":"A4 1"}]})");
    float peak = 0.0f;
    for (float v : s)
    {
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_LE(peak, 1.0f);
    // The lower bound makes sure the sum is brought back to near full scale and not simply turned
    // far down.
    EXPECT_GT(peak, 0.9f);
}

TEST(NoteSequence, ReadsPitchesAndLengths)
{
    // Commas and bar lines both separate entries, and the five entries cover a natural, a sharp, a
    // flat, a dotted length and a rest.
    std::vector<Note> n = NoteSequence::Parse("A4 4, C4 8 | C#4 16, Bb3 4., R 1", "m.json", "notes");
    ASSERT_EQ(n.size(), 5u);
    EXPECT_FLOAT_EQ(n[0].frequency, 440.0f);
    // Pitches follow equal temperament from A4 = 440 Hz. C4 lies nine semitones lower: 440 *
    // 2^(-9/12) = 261.63 Hz.
    EXPECT_NEAR(n[1].frequency, 261.63f, 0.01f);
    EXPECT_NEAR(n[2].frequency, 277.18f, 0.01f);
    EXPECT_NEAR(n[3].frequency, 233.08f, 0.01f);
    // A rest is a note of frequency 0 that still has a length, so it counts towards the total.
    EXPECT_EQ(n[4].frequency, 0.0f);
    EXPECT_FLOAT_EQ(n[0].length, 0.25f);
    // Lengths are fractions of a whole note: a quarter is 0.25, and its dot adds half of that
    // again, 0.375.
    EXPECT_FLOAT_EQ(n[3].length, 0.375f);
    EXPECT_FLOAT_EQ(NoteSequence::TotalLength(n), 0.25f + 0.125f + 0.0625f + 0.375f + 1.0f);
}

// Each bad description must fail naming the file and the member at fault.
TEST(Synth, BadDescriptionsNameTheFileAndField)
{
    struct Case
    {
        std::string json;
        // The full path of the member at fault, with voices counted from 0, compared exactly with
        // what the error reports.
        std::string field;
        // A fragment the message must contain, so the rest of its wording can change without
        // touching this table.
        std::string says;
    };
    // At 20 bpm a whole note lasts 240 / 20 = 12 s, so 26 of them make 312 s, which is over the
    // limit on length.
    std::string tooLong = R"({"kind":"music","bpm":20,"voices":[{"notes":"C4 1)";
    for (int i = 0; i < 25; ++i) // 26 whole notes of 12 s each
    {
        tooLong += ", C4 1";
    }
    tooLong += "\"}]}";
    const Case cases[] = {
        {R"({"wave":"sine","freq":440})", "kind", "required"},
        {R"({"kind":"song"})", "kind", "\"effect\" or \"music\""},
        {R"({"kind":"effect","freq":440})", "wave", "required"},
        {R"({"kind":"effect","wave":"sqare","freq":440})", "wave", "\"sqare\""},
        {R"({"kind":"effect","wave":"sine"})", "freq", "required"},
        {R"({"kind":"effect","wave":"sine","freq":-3})", "freq", "-3"},
        {R"({"kind":"effect","wave":"sine","freq":440,"frequency":2})", "frequency", "unknown member"},
        {R"({"kind":"effect","wave":"sine","freq":440,"volume":2})", "volume", "0 to 1"},
        {R"({"kind":"effect","wave":"sine","freq":440,"vibrato":{"depth":1}})", "vibrato.rate", "required"},
        {R"({"kind":"effect","wave":"sine","freq":440,"seed":-1})", "seed", "whole number"},
        {R"({"kind":"effect","wave":"sine","freq":440,"attack":0,"sustainTime":0,"release":0})",
         "attack + decay + sustainTime + release", "more than 0"},
        {R"({"kind":"music","voices":[{"notes":"C4 4"}]})", "bpm", "required"},
        {R"({"kind":"music","bpm":120,"voices":[]})", "voices", "1 to 4"},
        {R"({"kind":"music","bpm":120,"voices":[{"notes":"C4 4"},{"notes":"C4 4, H4 8"}]})",
         "voices[1].notes", "entry 2 \"H4 8\": unknown note"},
        {R"({"kind":"music","bpm":120,"voices":[{"notes":"C4 65"}]})", "voices[0].notes",
         "entry 1 \"C4 65\": bad length"},
        {R"({"kind":"music","bpm":120,"voices":[{"notes":"C4"}]})", "voices[0].notes",
         "a note name and a length"},
        {R"({"kind":"music","bpm":120,"voices":[{"notes":" | "}]})", "voices[0].notes", "no notes"},
        {R"({"kind":"music","bpm":120,"voices":[{"notes":"C4 4","envelope":{"attack":"x"}}]})",
         "voices[0].envelope.attack", "expects"},
        {R"({"kind":"music","bpm":120,"voices":[{"notes":"C4 4","envelope":{"sustainTime":1}}]})",
         "voices[0].envelope.sustainTime", "unknown member"},
        {tooLong, "voices", "limit"},
    };
    // Measuring checks exactly what rendering does: a clip is measured at load and rendered later.
    for (auto run : {&Synth::Render, &Synth::Measure})
    {
        // Every case runs through both functions, so a check present in just one of them shows up
        // as a failure of the other.
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.json);
            try
            {
                run(Json::parse(c.json), "assets/sound/bad.json");
                // Only reached when nothing was thrown. An exception of another type is not caught
                // below and fails the test as well.
                ADD_FAILURE() << "accepted a bad description";
            }
            catch (const DataError& e)
            {
                EXPECT_EQ(e.File(), "assets/sound/bad.json");
                EXPECT_EQ(e.Where(), c.field);
                EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            }
        }
    }
}

} // namespace
} // namespace engine
