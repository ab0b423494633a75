/*
 * Times integer reads and a full save of a PrefsStore filled with the game's key set. GameKeys
 * builds the names and FilledStore gives each a value; the read benchmarks then query that store
 * in memory, two of them through CycleReads, which walks a key list round and round. The save
 * benchmark instead works on a real file in a temporary folder it creates and removes.
 */
#include "engine/prefs/PrefsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// The keys the game really writes: coins, thirty cages, the unlock keys, two switches, three upgrades.
std::vector<std::string> GameKeys()
{
    std::vector<std::string> keys{
        "Coin", "SFX", "Music", "isSpellEnabled", "isExtraHealthPurchased", "isExtraSpellPurchases"};
    for (int level = 1; level <= 10; ++level)
    {
        for (int cage = 1; cage <= 3; ++cage)
        {
            keys.push_back("Level" + std::to_string(level) + "," + std::to_string(cage));
        }
    }
    // Unlock keys start at level 2 and run to 11, which brings the list to 6 + 30 + 10 = 46 keys.
    for (int level = 2; level <= 11; ++level)
    {
        keys.push_back("isLevel" + std::to_string(level) + "Unlocked");
    }
    return keys;
}

engine::PrefsStore FilledStore(const std::filesystem::path& file)
{
    engine::PrefsStore store(file);
    int32_t value = 0;
    for (const std::string& key : GameKeys())
    {
        // Values run from 1 ("Coin") to 46, so no stored value equals the 0 that CycleReads passes
        // as default.
        store.SetInt(key, ++value);
    }
    return store;
}

void CycleReads(benchmark::State& state, const std::vector<std::string>& keys)
{
    const engine::PrefsStore store = FilledStore("unused/prefs.json");
    // The views borrow the strings in keys, which must outlive the loop; building them here keeps
    // that cost out of the timing.
    const std::vector<std::string_view> views(keys.begin(), keys.end());
    size_t next = 0;
    int64_t sum = 0;
    for (auto _ : state)
    {
        // The list must not be empty: views[0] is read before the wrap check.
        sum += store.GetInt(views[next], 0);
        if (++next == views.size())
        {
            next = 0;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["keys"] = static_cast<double>(store.Snapshot().size());
}

void BM_GetIntPresentKeys(benchmark::State& state)
{
    CycleReads(state, GameKeys());
}
BENCHMARK(BM_GetIntPresentKeys);

void BM_GetIntMissingKeys(benchmark::State& state)
{
    // Near misses of stored keys: a level or cage number just out of range, or different letter
    // case.
    CycleReads(state, {"Level11,1", "Level0,2", "isLevel12Unlocked", "coin", "Sfx", "Level1,4"});
}
BENCHMARK(BM_GetIntMissingKeys);

// What a component reading a flag every frame does.
void BM_GetIntLiteralKey(benchmark::State& state)
{
    const engine::PrefsStore store = FilledStore("unused/prefs.json");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(store.GetInt("Music", 1));
    }
}
BENCHMARK(BM_GetIntLiteralKey);

// For information: a whole crash-safe save, two fsyncs included, on the temporary folder's disk.
void BM_SaveAfterOneChange(benchmark::State& state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "eb-bench-prefs-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
    {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path folder = pattern;
    engine::PrefsStore store = FilledStore(folder / "prefs.json");
    int32_t coins = 0;
    for (auto _ : state)
    {
        store.SetInt("Coin", ++coins);
        if (!store.Save())
        {
            state.SkipWithError("save failed");
            break;
        }
    }
    // Reached after a failed save too, since the loop breaks instead of returning.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveAfterOneChange)->Unit(benchmark::kMicrosecond);

} // namespace
