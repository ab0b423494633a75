/*
 * Keeps a few control and display options in memory and mirrors them to a JSON file. The
 * constructor reads the file through DurableFile and hands the text to Parse; only a complete
 * success replaces the defaults. After that Set changes memory and raises m_dirty, and Save, run
 * at the end of a frame and at shutdown, turns the options into text and replaces the file.
 * m_liveIsGood carries the constructor's verdict to Save, which decides whether the file on disk
 * may become the backup.
 */
#include "engine/prefs/DeviceOptionsStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/DurableFile.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine
{

namespace
{

using Json = nlohmann::json;

// Ties a JSON key to the member it fills. Parse and Serialize walk the same tables, so an entry is
// both read and written; taking one out makes Parse refuse files that still hold its key.
struct NumberField
{
    const char* name;
    float DeviceOptions::*member;
};
struct FlagField
{
    const char* name;
    bool DeviceOptions::*member;
};
constexpr NumberField kNumbers[] = {
    {"controlsScale", &DeviceOptions::controlsScale},
    {"controlsOpacity", &DeviceOptions::controlsOpacity},
};
constexpr FlagField kFlags[] = {
    {"leftHanded", &DeviceOptions::leftHanded},
    {"reducedMotion", &DeviceOptions::reducedMotion},
    {"reducedFlashing", &DeviceOptions::reducedFlashing},
    {"fullscreen", &DeviceOptions::fullscreen},
};

} // namespace

DeviceOptionsStore::DeviceOptionsStore(std::optional<std::filesystem::path> file) : m_file(std::move(file))
{
    if (!m_file)
    {
        return;
    }
    FileReadResult read = DurableFile::Read(*m_file);
    if (read.status == FileReadResult::Status::Missing)
    {
        return;
    }
    std::string error = read.status == FileReadResult::Status::Failed ? read.error : std::string();
    DeviceOptions loaded;
    // The size test comes first because an over-long text is cut off and not worth parsing.
    if (error.empty() && (read.tooLarge || !Parse(read.text, loaded, error)))
    {
        error = error.empty() ? "far too large" : error;
    }
    if (error.empty())
    {
        m_options = loaded;
        return;
    }
    // Stops the next Save from putting this file over an earlier good backup.
    m_liveIsGood = false;
    std::string aside;
    std::string moveError;
    // Only a file whose bytes were read is moved; one that could not be opened or read stays where
    // it is.
    if (read.status == FileReadResult::Status::Ok)
    {
        aside = DurableFile::SetAside(*m_file, moveError).string();
    }
    Log::Warning("device options " + m_file->string() + " are damaged (" + error + "): using the defaults" +
                 (aside.empty() ? std::string() : ", the file is kept as " + aside));
}

// For example, "saves/prefs.json" gives "saves/prefs.device.json".
std::filesystem::path DeviceOptionsStore::FileNextTo(const std::filesystem::path& prefsFile)
{
    return prefsFile.parent_path() / (prefsFile.stem().string() + ".device.json");
}

bool DeviceOptionsStore::Parse(const std::string& text, DeviceOptions& out, std::string& error)
{
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
    {
        error = "not a JSON object";
        return false;
    }
    // Filled apart from `out`, so a refusal halfway leaves the caller's options as they were. Keys
    // absent from the text keep their defaults.
    DeviceOptions o;
    for (const auto& [key, value] : j.items())
    {
        bool known = false;
        for (const NumberField& f : kNumbers)
        {
            if (key == f.name)
            {
                known = true;
                if (!value.is_number() || !std::isfinite(value.get<double>()))
                {
                    error = key + " must be a number";
                    return false;
                }
                o.*f.member = value.get<float>();
            }
        }
        for (const FlagField& f : kFlags)
        {
            if (key == f.name)
            {
                known = true;
                if (!value.is_boolean())
                {
                    error = key + " must be true or false";
                    return false;
                }
                o.*f.member = value.get<bool>();
            }
        }
        if (!known)
        {
            error = "unknown option \"" + key + "\"";
            return false;
        }
    }
    out = o.Clamped();
    return true;
}

std::string DeviceOptionsStore::Serialize(const DeviceOptions& options)
{
    Json j = Json::object();
    for (const NumberField& f : kNumbers)
    {
        // The float is widened to double, so 0.8f is written as 0.800000011920929 and reads back
        // as the same float.
        j[f.name] = options.*f.member;
    }
    for (const FlagField& f : kFlags)
    {
        j[f.name] = options.*f.member;
    }
    return j.dump(4) + "\n";
}

void DeviceOptionsStore::Set(const DeviceOptions& options)
{
    DeviceOptions clamped = options.Clamped();
    // Compared after clamping, so asking for more than a limit already reached causes no write.
    if (clamped == m_options)
    {
        return;
    }
    m_options = clamped;
    m_dirty = true;
}

void DeviceOptionsStore::Save()
{
    if (!m_dirty || !m_file)
    {
        m_dirty = false;
        return;
    }
    // Cleared before the attempt: a failed write is logged once and tried again only after another
    // change, not every frame.
    m_dirty = false;
    DurableFile file(*m_file);
    std::string error;
    if (!file.Replace(Serialize(m_options), m_liveIsGood, error))
    {
        Log::Warning("cannot save device options: " + error);
        return;
    }
    m_liveIsGood = true;
}

} // namespace engine
