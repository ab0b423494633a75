#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class App;
class Component;
class GameObject;

/// A piece of the engine that takes part in the frame (physics, input, animation, drawing, storage).
/// Systems run in the order they were added.
class AppSystem
{
public:
    virtual ~AppSystem() = default;
    /// Step 2: take this frame's input.
    virtual void BeginFrame(App&) {}
    /// Step 4, once per fixed step after the fixed-step hooks and routines: step the world, report contacts.
    virtual void PhysicsStep(App&, float /*fixedDeltaTime*/) {}
    /// Step 7: animators.
    virtual void Animate(App&, float /*deltaTime*/) {}
    /// Step 9: drawing; not called when headless.
    virtual void Draw(App&) {}
    /// Step 10, after requested destructions took effect.
    virtual void EndFrame(App&) {}
    /// Called once when the app shuts down, before any object is torn down.
    virtual void Shutdown(App&) {}
};

/// Settings fixed for the whole run.
struct AppConfig
{
    bool headless = true;
    float fixedDeltaTime = 0.02f;
    float maxFrameTime = 0.25f; ///< a stall never runs more catch-up fixed steps than this covers
    uint64_t seed = 5489u;
    bool echoLog = true; ///< print log lines to stderr
};

namespace detail
{
inline size_t NextServiceId()
{
    static size_t next = 0;
    return next++;
}
template <class T> size_t ServiceId()
{
    static const size_t id = NextServiceId();
    return id;
}
} // namespace detail

/// The running game: the frame loop, the scenes, the clocks, the log and the engine's systems. Exactly
/// one exists at a time; components reach it through App::Instance().
class App
{
public:
    explicit App(AppConfig config = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Instance();
    static App* TryInstance() { return s_instance; }

    /// Runs one frame of `frameSeconds` (measured time; clamped to [0, maxFrameTime]).
    void Frame(float frameSeconds);
    void Quit() { m_quitRequested = true; }
    bool IsQuitRequested() const { return m_quitRequested; }
    const AppConfig& GetConfig() const { return m_config; }
    bool IsHeadless() const { return m_config.headless; }

    /// Adds a system; it becomes reachable through Get<T>().
    template <class T> T& AddSystem(std::unique_ptr<T> system);
    /// Makes `service` reachable through Get<T>() (not owned).
    template <class T> void Provide(T* service);
    /// The system or service of type T, or null.
    template <class T> T* Get() const;

    // Scenes.
    Scene& GetActiveScene() { return *m_activeScene; }
    Scene& GetPersistentScene() { return m_persistentScene; }
    int GetActiveSceneIndex() const { return m_activeScene->GetBuildIndex(); }
    /// Builds a scene's objects for a build index; throws on bad data.
    using SceneBuilder = std::function<void(App&, int buildIndex, Scene& scene)>;
    void SetSceneBuilder(SceneBuilder builder, int sceneCount);
    int GetSceneCount() const { return m_sceneCount; }
    /// Requests a load; it happens at the start of the next frame. Out-of-range indices are refused
    /// with an error line, except -1 while a scene file is active: that reloads the file.
    void LoadScene(int buildIndex);
    /// Loads at once (start-up and tests); throws what the builder throws.
    void LoadSceneNow(int buildIndex);
    bool IsSceneLoadPending() const { return m_pendingScene >= 0 || !m_pendingSceneFile.empty(); }

    /// Builds a scene's objects from a scene file that need not be in the build order (galleries, tests);
    /// throws on bad data.
    using SceneFileBuilder = std::function<void(App&, const std::filesystem::path& file, Scene& scene)>;
    void SetSceneFileBuilder(SceneFileBuilder builder) { m_sceneFileBuilder = std::move(builder); }
    /// Requests a load of the scene `file`; it happens at the start of the next frame, like LoadScene.
    /// The scene has build index -1 and is named after the file (its stem). Refused with an error line
    /// when no file builder is installed.
    void LoadSceneFile(const std::filesystem::path& file);
    /// Loads `file` at once (start-up and tests); throws what the builder throws.
    void LoadSceneFileNow(const std::filesystem::path& file);

    /// First active object with this name, in the active then the persistent scene.
    GameObject* FindObject(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

    /// While loading, new components wait for EndLoad before Awake/OnEnable, so that all designer fields
    /// and references are in place first. Nestable.
    void BeginLoad();
    void EndLoad();
    /// Ends every open load without waking what it created (data checks that must not run anything).
    void CancelLoad();
    /// Destroys `object` and its children at once, running their destruction hooks (components that never
    /// woke get none). For undoing a half-built load; everything else uses Object::Destroy.
    void DestroyNow(GameObject& object);
    /// Applies requested destructions now instead of at the end of the frame (tools and tests).
    void FlushDestroys() { ProcessDestroys(); }

    TimeState& GetTime() { return m_time; }
    const TimeState& GetTime() const { return m_time; }
    std::mt19937_64& GetRandom() { return m_random; }

    /// Internal: used by Object::Destroy.
    void RequestDestroy(Object& object, float delaySeconds);
    /// Internal: used by GameObject when a component is added.
    void RegisterComponent(Component& component);
    /// Internal: used by routines.
    void RegisterRoutineOwner(Component& component);
    void ActivateComponents(GameObject& root);
    /// Internal: a component that waited for its first enable before it could start is enabled now.
    void UnparkStart(Component& component);
    void DeactivateComponents(GameObject& root);

    /// Number of frames run.
    uint64_t GetFrameCount() const { return m_time.frameCount; }

    /// Changes whenever which objects and components take part may have changed: a component added,
    /// switched on or off or destroyed, an object (de)activated, re-parented or destroyed, a load finished,
    /// or an interface switch flipped (a button's interactable or focusable, a canvas's order). Systems that
    /// find things by walking objects keep what they found until it changes (with the scenes' own
    /// ContentStamp for objects made or moved between scenes).
    uint64_t GetStructureStamp() const { return m_structureStamp; }
    /// Internal: called by whatever makes such a change.
    void NoteStructureChange() { ++m_structureStamp; }

private:
    friend class Log;
    /// The first live, active object that `match` accepts (active scene first); with `all`, every one.
    GameObject* FindFirst(const std::function<bool(const GameObject&)>& match,
                          std::vector<GameObject*>* all) const;
    void RunPendingStarts();
    void RunHooks(std::vector<Component*>& list, void (Component::*hook)());
    void ResumeRoutines(bool fixedStep);
    void CleanupRoutines();
    void ProcessDestroys();
    void CollectTree(GameObject& object, std::vector<GameObject*>& out);
    void DestroyObjects(const std::vector<GameObject*>& objects, const std::vector<Component*>& components);
    void DoLoadScene(int buildIndex);
    void DoLoadSceneFile(const std::filesystem::path& file);
    void ReplaceActiveScene(int buildIndex, std::string name, const std::function<void(Scene&)>& build);
    void TearDownScene(Scene& scene);
    void RunLoadBatch(std::vector<Component*> batch);
    static bool IsRunnable(const Component& c);

    static App* s_instance;

    AppConfig m_config;
    TimeState m_time;
    std::mt19937_64 m_random;
    std::vector<LogLine> m_logLines;
    std::vector<std::unique_ptr<AppSystem>> m_systems;
    std::vector<void*> m_services;

    Scene m_persistentScene{-1, "Persistent"};
    std::unique_ptr<Scene> m_activeScene;
    SceneBuilder m_sceneBuilder;
    int m_sceneCount = 0;
    int m_pendingScene = -1;
    SceneFileBuilder m_sceneFileBuilder;
    std::filesystem::path m_pendingSceneFile;
    std::filesystem::path m_activeSceneFile; ///< the file of the active scene when it came from one

    std::vector<Component*> m_updateList;
    std::vector<Component*> m_fixedList;
    std::vector<Component*> m_lateList;
    std::vector<Component*> m_startQueue;
    uint64_t m_nextStartSequence = 0;
    std::vector<Component*> m_routineOwners;
    int m_loadDepth = 0;
    std::vector<Component*> m_loadBatch;
    uint64_t m_structureStamp = 0;

    struct DelayedDestroy
    {
        Handle handle;
        double dueTime;
    };
    std::vector<Handle> m_destroyNow;
    std::vector<DelayedDestroy> m_destroyLater;
    double m_accumulator = 0.0;
    bool m_quitRequested = false;
    bool m_shuttingDown = false;
};

template <class T> T& App::AddSystem(std::unique_ptr<T> system)
{
    T& ref = *system;
    m_systems.push_back(std::move(system));
    Provide<T>(&ref);
    return ref;
}

template <class T> void App::Provide(T* service)
{
    size_t id = detail::ServiceId<T>();
    if (m_services.size() <= id)
    {
        m_services.resize(id + 1, nullptr);
    }
    m_services[id] = service;
}

template <class T> T* App::Get() const
{
    size_t id = detail::ServiceId<T>();
    return id < m_services.size() ? static_cast<T*>(m_services[id]) : nullptr;
}

} // namespace engine
