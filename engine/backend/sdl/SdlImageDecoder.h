#pragma once

#include "engine/render/ImagePrefetch.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

struct SDL_Surface;

namespace engine
{

/// Decodes the PNG files of sprite sheets and tilesets on a worker thread as soon as the data that names
/// them loads, so that a level's first frame finds its images ready: decoding is the largest part of
/// that frame, and the scene's other loading goes on meanwhile. Each prefetched image is handed out once.
/// One worker, started by the first prefetch: each thread that decodes would keep an allocator arena of
/// its own, which costs more memory than a second worker saves time.
class SdlImageDecoder : public ImagePrefetch
{
public:
    SdlImageDecoder();
    /// Stops the worker after the decode under way and frees what was never taken.
    ~SdlImageDecoder() override;
    SdlImageDecoder(const SdlImageDecoder&) = delete;
    SdlImageDecoder& operator=(const SdlImageDecoder&) = delete;

    /// Queues `image` for the worker, unless it is already queued or decoded.
    void Prefetch(const std::filesystem::path& image) override;
    /// The decoded image, the caller's to free: the prefetched one (waiting for it if need be), else
    /// decoded now. Null when the file cannot be decoded, with the reason in `error`.
    SDL_Surface* Take(const std::filesystem::path& image, std::string& error);
    /// Take through the running app's decoder when it has one, else decoded now.
    static SDL_Surface* Load(const std::filesystem::path& image, std::string& error);
    /// Frees the prefetched images that are decoded and were not taken: called once a frame is drawn,
    /// so a sheet the data names but the screen does not show yet (a hit effect) is not held meanwhile.
    /// It is decoded again when it is first drawn, as without a prefetch.
    void DropUntaken();

    /// Images prefetched and not yet taken or dropped.
    size_t PendingCount() const { return m_pending.size(); }

private:
    struct Decoded
    {
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    struct Job
    {
        std::string file;
        std::promise<Decoded> result;
    };
    static Decoded Decode(const std::string& file);
    static std::string Key(const std::filesystem::path& image);
    void Work();

    std::unordered_map<std::string, std::future<Decoded>> m_pending;
    std::mutex m_mutex; ///< guards the queue and the stop flag, shared with the worker
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    bool m_stop = false;
    std::thread m_worker;
};

} // namespace engine
