#pragma once

#include "engine/core/App.h"
#include "engine/core/DeviceOptions.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine
{

/// Keeps the device options in a small JSON file of their own beside the save, so that a progress
/// reset (which clears the preferences store) leaves them. Written whole and durably at the end of a
/// frame in which they changed and at shutdown. A damaged file gives the defaults with one warning,
/// and is set aside rather than deleted.
class DeviceOptionsStore : public AppSystem
{
public:
    /// Loads `file` now; without one the options live in memory only.
    explicit DeviceOptionsStore(std::optional<std::filesystem::path> file);

    /// The options file that belongs to a save file: "<save name>.device.json" in the save's folder.
    static std::filesystem::path FileNextTo(const std::filesystem::path& prefsFile);

    /// Reads options from JSON text; false with the reason when it is not an object of known fields of
    /// the right types (numbers outside their range are clamped, not refused).
    static bool Parse(const std::string& text, DeviceOptions& out, std::string& error);
    static std::string Serialize(const DeviceOptions& options);

    const DeviceOptions& Get() const { return m_options; }
    /// The live options, for App::Provide; change them only through Set.
    DeviceOptions* Live() { return &m_options; }
    /// Takes effect at once (the readers look every frame); clamped into range.
    void Set(const DeviceOptions& options);

    void EndFrame(App&) override { Save(); }
    void Shutdown(App&) override { Save(); }

private:
    void Save();

    std::optional<std::filesystem::path> m_file;
    DeviceOptions m_options;
    bool m_dirty = false;
    bool m_liveIsGood = true;
};

} // namespace engine
