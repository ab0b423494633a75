/*
 * Simulates an ad network with timers, a result queue and an on-screen overlay. Initialize starts
 * the loading clock, IsReady compares it with real time, and Show either queues an immediate
 * outcome or opens the overlay. BeginFrame has to run each frame, since it delivers queued results
 * and ends a video whose time is up. Timed-out and closed videos both end in Finish, which
 * restarts the loading clock before calling back.
 */
#include "engine/services/BuiltinAdService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

// Above every canvas the game uses: the video covers the whole screen, the game's own panels included.
constexpr int kOverlaySortingOrder = 10000;

RectLayout& Place(GameObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size)
{
    RectLayout& r = o.AddComponent<RectLayout>();
    r.SetAnchorMin(anchorMin);
    r.SetAnchorMax(anchorMax);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return r;
}

// The sprite is optional: without an Assets system, or when loading throws DataError, the image
// keeps the colour its caller set.
void TrySprite(Image& image, const char* name)
{
    Assets* assets = App::Instance().Get<Assets>();
    if (assets == nullptr)
    {
        return;
    }
    try
    {
        image.SetSprite(assets->Load<Sprite>(name));
    }
    catch (const DataError&)
    {
        // A project without the placeholder art still shows the video, as plain panels.
    }
}

const char* ResultName(ShowResult r)
{
    switch (r)
    {
    case ShowResult::Failed:
        return "failed";
    case ShowResult::Skipped:
        return "skipped";
    case ShowResult::Finished:
        return "finished";
    }
    return "?";
}

} // namespace

BuiltinAdService::BuiltinAdService(AdSettings settings, AdMode mode)
    : m_settings(std::move(settings)), m_mode(mode)
{
}

void BuiltinAdService::Initialize(const std::string& gameId, bool testMode)
{
    // Every rewarded button initialises again in its scene; only the first call starts the loading.
    if (m_initialized)
    {
        return;
    }
    m_initialized = true;
    m_readyAt = Time::RealTime() + m_settings.loadSeconds;
    Log::Info("Ads: built-in service initialised for game " + gameId + (testMode ? " (test mode)" : ""));
}

bool BuiltinAdService::Knows(const std::string& placement) const
{
    return std::find(m_settings.placements.begin(), m_settings.placements.end(), placement) !=
           m_settings.placements.end();
}

// Readiness is computed on demand from the clock, so nothing has to be updated when loading ends.
// Initialised at 10.0 with loadSeconds 1, a known placement is ready from 11.0 on.
bool BuiltinAdService::IsReady(const std::string& placement) const
{
    return m_mode != AdMode::Never && m_initialized && !m_showing && Time::RealTime() >= m_readyAt &&
           Knows(placement);
}

std::optional<AdContent> BuiltinAdService::GetPlacementContent(const std::string& placement) const
{
    if (!IsReady(placement))
    {
        return std::nullopt;
    }
    return AdContent{placement, AdContentKind::ShowAd};
}

void BuiltinAdService::Show(const AdContent& content, ShowFinished onFinish)
{
    // Results always arrive in a later frame, never inside the caller's own click handler.
    if (content.kind != AdContentKind::ShowAd || !IsReady(content.placement) || m_mode == AdMode::Fail)
    {
        m_pending.push_back({std::move(onFinish), ShowResult::Failed});
        return;
    }
    if (m_mode == AdMode::Skip)
    {
        m_pending.push_back({std::move(onFinish), ShowResult::Skipped});
        return;
    }
    // One callback slot is enough: while m_showing is true IsReady is false, so a second Show
    // takes the Failed path above.
    m_current = std::move(onFinish);
    m_showing = true;
    m_endsAt = Time::RealTime() + m_settings.videoSeconds;
    // No countdown value is negative, so -1 forces OpenOverlay's first UpdateCountdown to write
    // the text.
    m_shownSeconds = -1;
    OpenOverlay();
    Log::Info("Ads: showing \"" + content.placement + "\"");
}

void BuiltinAdService::OpenOverlay()
{
    GameObject& root = GameObject::Create(kOverlayName);
    // Keeps the overlay through a scene change, so the running video does not lose its picture and
    // close control.
    root.DontDestroyOnLoad();
    root.AddComponent<Canvas>().SetSortingOrder(kOverlaySortingOrder);
    m_overlay = &root;

    // The picture is also a button without handlers, so a tap anywhere on the video reaches nothing
    // underneath.
    GameObject& picture = GameObject::Create("AdPicture", &root);
    Place(picture, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {});
    Image& image = picture.AddComponent<Image>();
    image.SetColor({0.08f, 0.06f, 0.12f, 1.0f});
    TrySprite(image, "ads/video");
    // The dark colour is the fallback panel; it would tint a loaded picture, so white replaces it
    // once there is a sprite.
    if (image.GetSprite())
    {
        image.SetColor(Color::White());
    }
    picture.AddComponent<Button>();

    GameObject& countdown = GameObject::Create(kCountdownName, &root);
    Place(countdown, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 28.0f}, {320.0f, 28.0f});
    Text& text = countdown.AddComponent<Text>();
    text.SetFontSize(16);
    text.SetAlignment(TextAlignment::Center);
    m_countdown = &text;

    GameObject& close = GameObject::Create(kCloseName, &root);
    Place(close, {1.0f, 1.0f}, {1.0f, 1.0f}, {-30.0f, -30.0f}, {44.0f, 44.0f});
    Image& closeImage = close.AddComponent<Image>();
    closeImage.SetColor({0.2f, 0.2f, 0.24f, 0.9f});
    TrySprite(closeImage, "ads/close");
    // The handler captures `this`, so the service has to outlive the overlay.
    close.AddComponent<Button>().OnClick().AddListener([this] { CloseVideo(); });

    UpdateCountdown(m_settings.videoSeconds);
}

void BuiltinAdService::UpdateCountdown(double remaining)
{
    // Rounds up so the text reaches 0 only when time is up: 4.2 s left shows 5 and 0.3 s shows 1.
    // The text is rewritten only when this whole number changes.
    int seconds = std::max(0, int(std::ceil(remaining)));
    if (seconds == m_shownSeconds)
    {
        return;
    }
    m_shownSeconds = seconds;
    if (Text* t = m_countdown.Get())
    {
        t->SetText("Video ends in " + std::to_string(seconds) + " s - close to skip");
    }
}

void BuiltinAdService::CloseVideo()
{
    // Without this check, a close with no video showing would restart the loading clock.
    if (m_showing)
    {
        Finish(ShowResult::Skipped);
    }
}

void BuiltinAdService::Finish(ShowResult result)
{
    m_showing = false;
    m_readyAt = Time::RealTime() + m_settings.loadSeconds;
    if (GameObject* o = m_overlay.Get())
    {
        // Deactivating takes the overlay off at once, whenever Destroy actually removes it.
        o->SetActive(false);
        Object::Destroy(o);
    }
    m_overlay.Reset();
    m_countdown.Reset();
    Log::Info(std::string("Ads: video ") + ResultName(result));
    // The callback is moved out and runs last, so it sees the service already settled: nothing
    // showing, loading restarted. The slot is cleared explicitly because a moved-from
    // std::function has no specified content.
    ShowFinished callback = std::move(m_current);
    m_current = {};
    if (callback)
    {
        callback(result);
    }
}

void BuiltinAdService::BeginFrame(App&)
{
    // The queue is emptied before any callback runs. A callback may call Show, which can append to
    // m_pending; that would upset a loop over it, and this way the new result waits for the next
    // frame.
    std::vector<Pending> due = std::move(m_pending);
    m_pending.clear();
    for (Pending& p : due)
    {
        Log::Info(std::string("Ads: video ") + ResultName(p.result));
        if (p.callback)
        {
            p.callback(p.result);
        }
    }
    if (!m_showing)
    {
        return;
    }
    double remaining = m_endsAt - Time::RealTime();
    if (remaining <= 0.0)
    {
        // Finish has dropped the overlay and its countdown, so there is no text left to update.
        Finish(ShowResult::Finished);
        return;
    }
    UpdateCountdown(remaining);
}

} // namespace engine
