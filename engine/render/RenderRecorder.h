#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class GameObject;

/// One change asked of a renderer.
struct RenderRecord
{
    enum class Kind
    {
        Color,
        Material,
    };
    uint64_t frame = 0;     ///< App frame count when it was asked
    std::string objectPath; ///< the renderer's object, "Player/Body"
    Kind kind = Kind::Color;
    Color color;          ///< the colour set (Kind::Color)
    std::string material; ///< the material's name (Kind::Material); "" for none
};

/// Remembers every colour and material change asked of a renderer, so headless runs can answer "was
/// the hero turned red in frame N". Recording is off in windowed play, where nobody reads it; the
/// oldest records are dropped past a fixed number so a long scripted run stays small.
class RenderRecorder
{
public:
    /// Records kept at most; the oldest go first.
    static constexpr size_t kMaxRecords = 1u << 16;

    /// The running app's recorder when it is recording, else null: the renderers' one cheap test.
    static RenderRecorder* Active();

    void SetRecording(bool on) { m_recording = on; }
    bool IsRecording() const { return m_recording; }

    void RecordColor(const GameObject& object, Color color);
    void RecordMaterial(const GameObject& object, std::string_view materialName);

    /// Oldest first.
    const std::deque<RenderRecord>& Records() const { return m_records; }
    /// Every record of the object at `path`, oldest first.
    std::vector<RenderRecord> RecordsFor(std::string_view path) const;
    /// The last colour set on the object at `path` during `frame`, if any.
    std::optional<Color> ColorSetIn(std::string_view path, uint64_t frame) const;
    /// The last material set on the object at `path` during `frame`, if any.
    std::optional<std::string> MaterialSetIn(std::string_view path, uint64_t frame) const;
    void Clear() { m_records.clear(); }

private:
    void Push(RenderRecord record);
    const RenderRecord* LastIn(std::string_view path, uint64_t frame, RenderRecord::Kind kind) const;

    bool m_recording = true;
    std::deque<RenderRecord> m_records;
};

} // namespace engine
