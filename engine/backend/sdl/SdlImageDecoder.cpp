#include "engine/backend/sdl/SdlImageDecoder.h"

#include "engine/core/App.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>

namespace engine
{

SdlImageDecoder::SdlImageDecoder()
{
    // The decoder's first use sets up its library; done here, on one thread, the worker only reads it.
    IMG_Init(IMG_INIT_PNG);
}

SdlImageDecoder::~SdlImageDecoder()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_worker.joinable())
    {
        m_worker.join();
    }
    // Jobs the worker never reached: their futures get nothing, so nothing waits on them.
    for (Job& job : m_queue)
    {
        job.result.set_value({});
    }
    for (auto& [key, pending] : m_pending)
    {
        SDL_FreeSurface(pending.get().surface);
    }
}

std::string SdlImageDecoder::Key(const std::filesystem::path& image)
{
    // The same file may be named relative to the assets or absolutely (a map's tilesets).
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(image, ec);
    return (ec ? image : absolute).lexically_normal().string();
}

SdlImageDecoder::Decoded SdlImageDecoder::Decode(const std::string& file)
{
    Decoded out;
    out.surface = IMG_Load(file.c_str());
    if (out.surface == nullptr)
    {
        out.error = IMG_GetError(); // the reason is kept per thread: read it on the thread that failed
    }
    return out;
}

void SdlImageDecoder::Work()
{
    for (;;)
    {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
            {
                // SDL keeps an error text per thread and frees it only for threads of its own making.
                SDL_TLSCleanup();
                return;
            }
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        job.result.set_value(Decode(job.file));
    }
}

void SdlImageDecoder::Prefetch(const std::filesystem::path& image)
{
    std::string key = Key(image);
    if (m_pending.contains(key))
    {
        return;
    }
    if (!m_worker.joinable())
    {
        try
        {
            m_worker = std::thread(&SdlImageDecoder::Work, this);
        }
        catch (const std::system_error&)
        {
            return; // no thread to be had: the image is decoded when first drawn, as without a prefetch
        }
    }
    Job job{key, {}};
    m_pending.emplace(std::move(key), job.result.get_future());
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(job));
    }
    m_wake.notify_one();
}

SDL_Surface* SdlImageDecoder::Take(const std::filesystem::path& image, std::string& error)
{
    const auto it = m_pending.find(Key(image));
    Decoded decoded;
    if (it != m_pending.end())
    {
        decoded = it->second.get();
        m_pending.erase(it);
    }
    else
    {
        decoded = Decode(image.string());
    }
    error = std::move(decoded.error);
    return decoded.surface;
}

void SdlImageDecoder::DropUntaken()
{
    for (auto it = m_pending.begin(); it != m_pending.end();)
    {
        // One still decoding is left for a later frame rather than waited for.
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        {
            ++it;
            continue;
        }
        SDL_FreeSurface(it->second.get().surface);
        it = m_pending.erase(it);
    }
}

SDL_Surface* SdlImageDecoder::Load(const std::filesystem::path& image, std::string& error)
{
    App* app = App::TryInstance();
    SdlImageDecoder* decoder = app != nullptr ? app->Get<SdlImageDecoder>() : nullptr;
    if (decoder != nullptr)
    {
        return decoder->Take(image, error);
    }
    Decoded decoded = Decode(image.string());
    error = std::move(decoded.error);
    return decoded.surface;
}

} // namespace engine
