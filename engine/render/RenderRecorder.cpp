/*
 * Keeps a bounded history of colour and material requests that can be queried by object path and
 * frame. Renderers fetch the recorder through Active(), and both Record methods build a record
 * that Push stamps with the current frame and appends. ColorSetIn and MaterialSetIn share the
 * backward search in LastIn.
 */
#include "engine/render/RenderRecorder.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine
{

RenderRecorder* RenderRecorder::Active()
{
    App* app = App::TryInstance();
    RenderRecorder* r = app != nullptr ? app->Get<RenderRecorder>() : nullptr;
    return r != nullptr && r->m_recording ? r : nullptr;
}

void RenderRecorder::RecordColor(const GameObject& object, Color color)
{
    RenderRecord r;
    r.kind = RenderRecord::Kind::Color;
    r.color = color;
    // The path is stored as text, so the record holds no reference to the object and stays
    // readable after it is gone.
    r.objectPath = object.GetPath();
    Push(std::move(r));
}

void RenderRecorder::RecordMaterial(const GameObject& object, std::string_view materialName)
{
    RenderRecord r;
    r.kind = RenderRecord::Kind::Material;
    r.material = std::string(materialName);
    r.objectPath = object.GetPath();
    Push(std::move(r));
}

void RenderRecorder::Push(RenderRecord record)
{
    App* app = App::TryInstance();
    record.frame = app != nullptr ? app->GetFrameCount() : 0;
    // Dropping one before adding one caps the history: with 65536 records stored, the oldest goes
    // and the new one takes its place.
    if (m_records.size() >= kMaxRecords)
    {
        m_records.pop_front();
    }
    m_records.push_back(std::move(record));
}

std::vector<RenderRecord> RenderRecorder::RecordsFor(std::string_view path) const
{
    std::vector<RenderRecord> out;
    for (const RenderRecord& r : m_records)
    {
        if (r.objectPath == path)
        {
            out.push_back(r);
        }
    }
    return out;
}

// Walks from newest to oldest, so the first match is the last change of that frame. Asked for
// frame 7, it passes over records of frame 8 and stops at the first one of frame 6. The pointer
// leads into m_records, so callers copy the value out at once, before a Push or Clear can remove
// the record.
const RenderRecord* RenderRecorder::LastIn(std::string_view path, uint64_t frame,
                                           RenderRecord::Kind kind) const
{
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it)
    {
        if (it->frame < frame)
        {
            break; // records are in frame order
        }
        if (it->frame == frame && it->kind == kind && it->objectPath == path)
        {
            return &*it;
        }
    }
    return nullptr;
}

std::optional<Color> RenderRecorder::ColorSetIn(std::string_view path, uint64_t frame) const
{
    const RenderRecord* r = LastIn(path, frame, RenderRecord::Kind::Color);
    return r != nullptr ? std::optional<Color>(r->color) : std::nullopt;
}

std::optional<std::string> RenderRecorder::MaterialSetIn(std::string_view path, uint64_t frame) const
{
    const RenderRecord* r = LastIn(path, frame, RenderRecord::Kind::Material);
    return r != nullptr ? std::optional<std::string>(r->material) : std::nullopt;
}

} // namespace engine
