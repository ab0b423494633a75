#pragma once

#include "engine/core/App.h"

#include <cstdint>
#include <filesystem>

namespace engine
{

/// The web page around the game's canvas, as one app system (browser builds only): it follows the page's
/// visibility, keeps sound off until the player's first gesture and while the page is hidden (the
/// browser's audio context is suspended then, so the mixer is not even asked), and writes the save
/// folder through to the browser's storage.
///
/// The page script beside this file (BrowserStorage.js) mounts the save folder on IndexedDB and reads it back
/// before the game starts; without storage (a private window) the folder stays in memory and the page shows
/// one line saying so.
class BrowserPage : public AppSystem
{
public:
    /// Starts following the page's visibility and the player's gestures.
    BrowserPage();
    ~BrowserPage() override;
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    /// True while the page is not visible (another tab, the phone locked): the main loop runs no frames.
    bool IsHidden() const;
    /// Counts every change of visibility, so the main loop can tell that a gap between frames was a
    /// pause and not a stall.
    uint32_t GetVisibilityChanges() const;
    /// The browser's audio context state: "running", "suspended", "closed", or "none" before sound opened.
    static const char* AudioState();

    /// True when the save folder is backed by the browser's storage.
    static bool HasStorage();
    /// Starts writing the save folder to the browser's storage; a write asked for while one is running
    /// follows it, so the last save always lands. Does nothing without storage.
    static void FlushSaves();
    /// How many writes to storage have completed, and how many failed (tests wait on these).
    static int GetCompletedFlushes();
    static int GetFailedFlushes();

    /// Where the page keeps saves.
    static std::filesystem::path SaveFolder() { return "/save"; }
};

} // namespace engine
