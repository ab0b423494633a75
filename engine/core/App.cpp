/*
 * Runs the game one frame at a time: it loads a requested scene, starts new components, runs fixed
 * steps, updates, routines and drawing, and then frees what was asked to go. Components enter
 * through RegisterComponent, which puts them on the hook lists and the start queue; a load holds
 * back their Awake and OnEnable until the outermost EndLoad. Destruction is split in two:
 * RequestDestroy marks, and ProcessDestroys later hands the marked objects to DestroyObjects,
 * which runs the hooks, clears the lists and frees. The lists hold plain pointers while the scenes
 * own the objects, so a component has to leave every list before it is freed.
 */
#include "engine/core/App.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace engine
{

App* App::s_instance = nullptr;

namespace
{
// Float frame times summed into a double drift slightly; a wait due "now" must not slip a frame.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

App::App(AppConfig config) : m_config(config), m_random(config.seed)
{
    // Thrown before s_instance is touched, so a refused second App leaves the first in place.
    if (s_instance != nullptr)
    {
        throw std::logic_error("only one App may exist at a time");
    }
    s_instance = this;
    m_time.fixedDeltaTime = config.fixedDeltaTime;
    m_activeScene = std::make_unique<Scene>(0, "Untitled");
}

App::~App()
{
    m_shuttingDown = true;
    for (auto& s : m_systems)
    {
        s->Shutdown(*this);
    }
    // A persistent object's destruction hook may create objects in the active scene, and back.
    for (int round = 0;
         round < 16 && (m_activeScene->ObjectCount() > 0 || m_persistentScene.ObjectCount() > 0); ++round)
    {
        TearDownScene(*m_activeScene);
        TearDownScene(m_persistentScene);
    }
    m_activeScene.reset();
    // Systems go last: components release their physics bodies and sounds while tearing down.
    while (!m_systems.empty())
    {
        // Popped one at a time so that the system added last is destroyed first.
        m_systems.pop_back();
    }
    // Cleared last, so hooks and systems can still call Instance() while they are torn down.
    s_instance = nullptr;
}

App& App::Instance()
{
    if (s_instance == nullptr)
    {
        throw std::logic_error("no App is running");
    }
    return *s_instance;
}

// Requiring m_started keeps any update hook from running before Start. A pending destroy is not
// tested here, so a marked component may still get hooks until the frame's ProcessDestroys.
bool App::IsRunnable(const Component& c)
{
    return c.m_started && c.m_enabled && c.m_gameObject->ActiveInHierarchy();
}

void App::Frame(float frameSeconds)
{
    // A long stall is cut to maxFrameTime: with a limit of 0.1, a frame of 0.5 seconds counts as
    // 0.1. realTime adds up the clamped value too, so it can fall behind the wall clock.
    float dt = std::clamp(frameSeconds, 0.0f, m_config.maxFrameTime);
    m_time.unscaledDeltaTime = dt;
    m_time.deltaTime = dt * m_time.timeScale;
    m_time.realTime += dt;
    m_time.time += m_time.deltaTime;
    ++m_time.frameCount;

    // Scenes are swapped here, before any hook list is walked in this frame, because the swap
    // erases from those lists.
    if (m_pendingScene >= 0)
    {
        // The request is cleared before loading, so one made by the builder or an Awake is kept
        // for the next frame.
        int index = std::exchange(m_pendingScene, -1);
        DoLoadScene(index);
    }
    else if (!m_pendingSceneFile.empty())
    {
        std::filesystem::path file = std::exchange(m_pendingSceneFile, {});
        DoLoadSceneFile(file);
    }
    for (auto& s : m_systems)
    {
        s->BeginFrame(*this);
    }
    RunPendingStarts();

    // Scaled time feeds the steps, so a timeScale of 0 stops them. With a step of 0.02 a frame of
    // 0.05 runs two and carries 0.01 over; the next 0.05 makes 0.06 and runs three.
    m_accumulator += m_time.deltaTime;
    const double step = m_time.fixedDeltaTime;
    // A step of zero or less would never use up the accumulator, so it runs no steps at all.
    while (step > 0.0 && m_accumulator + kTimeEpsilon >= step)
    {
        m_accumulator -= step;
        ++m_time.fixedStepCount;
        m_time.inFixedStep = true;
        // Repeated for each step, so what the previous step created has started before this one's
        // FixedUpdate.
        RunPendingStarts();
        RunHooks(m_fixedList, &Component::FixedUpdate);
        ResumeRoutines(true);
        for (auto& s : m_systems)
        {
            s->PhysicsStep(*this, m_time.fixedDeltaTime);
        }
        m_time.inFixedStep = false;
    }
    // The epsilon lets a step run slightly early, which can leave the remainder just below zero;
    // that debt is dropped.
    if (m_accumulator < 0.0)
    {
        m_accumulator = 0.0;
    }

    RunPendingStarts();
    RunHooks(m_updateList, &Component::Update);
    ResumeRoutines(false);
    for (auto& s : m_systems)
    {
        s->Animate(*this, m_time.deltaTime);
    }
    // Components made during Update, a routine or Animate get their Start before this frame's
    // LateUpdate.
    RunPendingStarts();
    RunHooks(m_lateList, &Component::LateUpdate);
    if (!m_config.headless)
    {
        for (auto& s : m_systems)
        {
            s->Draw(*this);
        }
    }
    // Freed only after drawing, so objects marked earlier in the frame remain valid through the
    // remaining hooks and Draw.
    ProcessDestroys();
    CleanupRoutines();
    for (auto& s : m_systems)
    {
        s->EndFrame(*this);
    }
}

void App::RunHooks(std::vector<Component*>& list, void (Component::*hook)())
{
    // Index loop: hooks may add components, which append (and are skipped until started).
    for (size_t i = 0; i < list.size(); ++i)
    {
        Component* c = list[i];
        if (IsRunnable(*c))
        {
            (c->*hook)();
        }
    }
}

void App::RunPendingStarts()
{
    // Starts may register components, which append: an index loop, over storage reused from call to call.
    for (size_t i = 0; i < m_startQueue.size(); ++i)
    {
        // The pointer is copied out because Start may append to the queue and move its storage.
        Component* c = m_startQueue[i];
        // Reached when UnparkStart inserts ahead of the index and shifts a finished entry back
        // under it, or when a component parked and unparked in one pass is queued twice.
        if (c->m_started)
        {
            continue;
        }
        // A dying component never starts; clearing m_startQueued lets the erase below remove it.
        if (c->m_destroyPending)
        {
            c->m_startQueued = false;
            continue;
        }
        if (!c->m_awoken || !c->IsActiveAndEnabled())
        {
            // Until its first enable it cannot start: it waits outside the queue instead of being looked
            // at several times a frame for the whole level.
            c->m_startParked = true;
            continue;
        }
        // Set before the call, so a nested RunPendingStarts or a second entry cannot start it
        // twice.
        c->m_started = true;
        c->m_startQueued = false;
        c->Start();
    }
    // What stays is what a start put back ahead of the loop, for the next call.
    std::erase_if(m_startQueue,
                  [](const Component* c) { return c->m_started || !c->m_startQueued || c->m_startParked; });
}

// Puts a parked component back in the queue; called just before each OnEnable in this class. One
// that was never parked still has its place, so nothing happens.
void App::UnparkStart(Component& c)
{
    if (!c.m_startParked)
    {
        return;
    }
    c.m_startParked = false;
    // Back in registration order, so starts run in the order they would have without the wait.
    auto at = std::upper_bound(m_startQueue.begin(), m_startQueue.end(), c.m_startSequence,
                               [](uint64_t sequence, const Component* other)
                               { return sequence < other->m_startSequence; });
    // The queue is sorted by m_startSequence, as registration appends rising numbers: with 3, 7
    // and 9 waiting, 5 goes in before 7.
    m_startQueue.insert(at, &c);
}

// Enters a component on the lists its hook bits ask for, then wakes it at once, leaves it to
// EndLoad during a load, or leaves it to ActivateComponents when its object is inactive.
void App::RegisterComponent(Component& c)
{
    NoteStructureChange();
    if (c.m_hooks & kHookUpdate)
    {
        m_updateList.push_back(&c);
    }
    if (c.m_hooks & kHookFixedUpdate)
    {
        m_fixedList.push_back(&c);
    }
    if (c.m_hooks & kHookLateUpdate)
    {
        m_lateList.push_back(&c);
    }
    c.m_startQueued = true;
    c.m_startSequence = m_nextStartSequence++;
    m_startQueue.push_back(&c);
    // A component added to an object already on its way out shares its fate, and so never starts.
    if (c.m_gameObject->m_destroyPending)
    {
        c.m_destroyPending = true;
    }
    if (m_loadDepth > 0)
    {
        m_loadBatch.push_back(&c);
        return;
    }
    if (c.m_gameObject->ActiveInHierarchy())
    {
        c.m_awoken = true;
        c.Awake();
        // Checked afresh after Awake, which may have disabled the component, deactivated the
        // object, or caused OnEnable to be called already.
        if (c.m_enabled && c.m_gameObject->ActiveInHierarchy() && !c.m_enabledCalled)
        {
            c.m_enabledCalled = true;
            UnparkStart(c);
            c.OnEnable();
        }
    }
}

void App::BeginLoad()
{
    ++m_loadDepth;
}

void App::EndLoad()
{
    if (m_loadDepth == 0)
    {
        throw std::logic_error("EndLoad without BeginLoad");
    }
    // Loads nest: after two BeginLoad calls the first EndLoad only lowers the depth from 2 to 1,
    // and the second wakes the batch.
    if (--m_loadDepth == 0)
    {
        // Designer fields (enabled, interactable, ...) were written straight into what the load made.
        NoteStructureChange();
        // The batch is moved out first, so a load begun by one of its hooks collects into an empty
        // list of its own.
        RunLoadBatch(std::exchange(m_loadBatch, {}));
    }
}

void App::CancelLoad()
{
    // Goes straight to zero whatever the nesting, and the waiting components are left without
    // Awake.
    m_loadDepth = 0;
    m_loadBatch.clear();
}

void App::RunLoadBatch(std::vector<Component*> batch)
{
    // Awake first for all, so that OnEnable of one component can rely on another's Awake.
    for (Component* c : batch)
    {
        // m_awoken may already be set, because an earlier Awake can activate an object and wake
        // its components through ActivateComponents.
        if (!c->m_awoken && !c->m_destroyPending && c->m_gameObject->ActiveInHierarchy())
        {
            c->m_awoken = true;
            c->Awake();
        }
    }
    for (Component* c : batch)
    {
        if (c->m_awoken && !c->m_destroyPending && c->IsActiveAndEnabled() && !c->m_enabledCalled)
        {
            c->m_enabledCalled = true;
            UnparkStart(*c);
            c->OnEnable();
        }
    }
}

void App::ActivateComponents(GameObject& object)
{
    if (m_loadDepth > 0)
    {
        return; // EndLoad will wake them
    }
    // Activity is tested every turn because a hook may switch the object off again, and the index
    // copes with components added meanwhile. Unlike a load, each component gets Awake and OnEnable
    // together before the next one's turn.
    for (size_t i = 0; i < object.m_components.size() && object.ActiveInHierarchy(); ++i)
    {
        Component& c = *object.m_components[i];
        if (!c.m_awoken)
        {
            c.m_awoken = true;
            c.Awake();
        }
        if (c.m_enabled && object.ActiveInHierarchy() && !c.m_enabledCalled)
        {
            // Records that OnEnable has run, so each OnEnable is matched by at most one OnDisable.
            // It is set before the hook so that a nested activation does not call it again.
            c.m_enabledCalled = true;
            UnparkStart(c);
            c.OnEnable();
        }
    }
}

void App::DeactivateComponents(GameObject& object)
{
    // Mirrors ActivateComponents: it stops as soon as an OnDisable makes the object active again.
    for (size_t i = 0; i < object.m_components.size() && !object.ActiveInHierarchy(); ++i)
    {
        Component& c = *object.m_components[i];
        if (c.m_enabledCalled)
        {
            c.m_enabledCalled = false;
            c.OnDisable();
        }
        // Routines end with deactivation, even for a component whose OnEnable was never called.
        c.StopAllRoutines();
    }
}

void App::RegisterRoutineOwner(Component& c)
{
    // Each owner is listed once; a second entry would have its routines looked at twice in a pass.
    if (std::find(m_routineOwners.begin(), m_routineOwners.end(), &c) == m_routineOwners.end())
    {
        m_routineOwners.push_back(&c);
    }
}

void App::ResumeRoutines(bool fixedStep)
{
    // Both loops use indices because a resumed routine may start others, which can grow either
    // list.
    for (size_t i = 0; i < m_routineOwners.size(); ++i)
    {
        Component* owner = m_routineOwners[i];
        for (size_t j = 0; j < owner->m_routines.size(); ++j)
        {
            RoutineHandle h = owner->m_routines[j];
            if (!h || h.done())
            {
                continue;
            }
            RoutinePromise& p = h.promise();
            if (p.cancelled)
            {
                continue;
            }
            bool due = false;
            if (fixedStep)
            {
                // A wait begun in step 7 is not due until the count reaches 8, so a routine cannot
                // run twice in one step.
                due = p.wait == RoutineWait::NextFixedStep && p.suspendedFixedStep < m_time.fixedStepCount;
            }
            else
            {
                // The same rule for frames: a routine that waits in frame 10 resumes in frame 11
                // at the earliest, even after a wait of zero seconds.
                bool laterFrame = p.suspendedFrame < m_time.frameCount;
                switch (p.wait)
                {
                case RoutineWait::ScaledSeconds:
                    // Without the epsilon, a sum of 0.9999997 would miss a wake time of 1.0 and
                    // cost another frame.
                    due = laterFrame && m_time.time + kTimeEpsilon >= p.wakeAt;
                    break;
                case RoutineWait::RealSeconds:
                    due = laterFrame && m_time.realTime + kTimeEpsilon >= p.wakeAt;
                    break;
                case RoutineWait::NextFrame:
                    due = laterFrame;
                    break;
                default:
                    break;
                }
            }
            if (!due)
            {
                continue;
            }
            p.running = true;
            h.resume();
            // The promise can still be written when the routine has just finished, as its frame is
            // kept until CleanupRoutines destroys it.
            p.running = false;
        }
    }
}

void App::CleanupRoutines()
{
    for (Component* owner : m_routineOwners)
    {
        auto& list = owner->m_routines;
        for (RoutineHandle& h : list)
        {
            if (h && (h.done() || h.promise().cancelled))
            {
                h.destroy();
                // Emptied so that the erase below finds it and the frame is not destroyed twice.
                h = {};
            }
        }
        list.erase(std::remove(list.begin(), list.end(), RoutineHandle{}), list.end());
    }
    m_routineOwners.erase(std::remove_if(m_routineOwners.begin(), m_routineOwners.end(),
                                         [](Component* c) { return c->m_routines.empty(); }),
                          m_routineOwners.end());
}

// Marks at once but frees later, since DestroyObjects erases from lists that a hook loop may be
// walking. A delay runs in scaled time and leaves the object unmarked until it is due.
void App::RequestDestroy(Object& object, float delaySeconds)
{
    if (delaySeconds <= 0.0f)
    {
        if (!object.m_destroyPending)
        {
            object.m_destroyPending = true;
            // Kept as a handle, so an object freed before its turn resolves to null in
            // ProcessDestroys.
            m_destroyNow.push_back(object.GetHandle());
            if (auto* go = dynamic_cast<GameObject*>(&object))
            {
                std::vector<GameObject*> tree;
                // The whole tree is marked now, so FindFirst skips the children and their pending
                // starts are dropped. A request for a component marks that component alone.
                CollectTree(*go, tree);
                for (GameObject* o : tree)
                {
                    o->m_destroyPending = true;
                    for (auto& c : o->m_components)
                    {
                        c->m_destroyPending = true;
                    }
                }
            }
        }
        return;
    }
    double due = m_time.time + delaySeconds;
    for (DelayedDestroy& d : m_destroyLater)
    {
        if (d.handle == object.GetHandle())
        {
            // The earliest time wins: a delay of 5 asked for at time 10, then a delay of 1 at time
            // 11, gives 12 rather than 15.
            d.dueTime = std::min(d.dueTime, due);
            return;
        }
    }
    m_destroyLater.push_back({object.GetHandle(), due});
}

void App::CollectTree(GameObject& object, std::vector<GameObject*>& out)
{
    out.push_back(&object);
    for (Transform* child : object.GetTransform().GetChildren())
    {
        CollectTree(child->GetGameObject(), out);
    }
}

void App::ProcessDestroys()
{
    for (auto it = m_destroyLater.begin(); it != m_destroyLater.end();)
    {
        Object* o = Object::Resolve(it->handle);
        if (o == nullptr)
        {
            it = m_destroyLater.erase(it);
        }
        else if (m_time.time + kTimeEpsilon >= it->dueTime)
        {
            // Only queues the object in m_destroyNow; the sweep below frees it in this same call.
            RequestDestroy(*o, 0.0f);
            it = m_destroyLater.erase(it);
        }
        else
        {
            ++it;
        }
    }
    // OnDestroy handlers may request more destruction; keep sweeping until nothing is left.
    while (!m_destroyNow.empty())
    {
        // Moved out before any hook runs, so requests made by the hooks land in a fresh list for
        // the next turn.
        std::vector<Handle> requests = std::exchange(m_destroyNow, {});
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        for (Handle h : requests)
        {
            Object* o = Object::Resolve(h);
            if (o == nullptr)
            {
                continue;
            }
            if (auto* go = dynamic_cast<GameObject*>(o))
            {
                CollectTree(*go, objects);
            }
            else if (auto* c = dynamic_cast<Component*>(o))
            {
                components.push_back(c);
            }
        }
        // A parent and child both requested give P, C, C, and duplicates must go. Sorting also
        // serves the binary search below.
        std::sort(objects.begin(), objects.end());
        objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
        // A component whose object goes too is handled with the object.
        components.erase(
            std::remove_if(components.begin(), components.end(),
                           [&](Component* c)
                           { return std::binary_search(objects.begin(), objects.end(), c->m_gameObject); }),
            components.end());
        DestroyObjects(objects, components);
    }
}

// Runs hooks until no live component is left, then takes the dead off every list, unlinks the
// transforms and frees. `components` must not belong to `objects`, or they would be gathered twice
// and get OnDestroy twice.
void App::DestroyObjects(const std::vector<GameObject*>& objects, const std::vector<Component*>& components)
{
    std::vector<GameObject*> all(objects);
    std::unordered_set<GameObject*> seen(objects.begin(), objects.end());
    std::vector<GameObject*> owners;
    for (Component* c : components)
    {
        owners.push_back(c->m_gameObject);
    }
    // Destruction hooks may add components or children to what is dying; they go too, so keep
    // running hooks until a round finds nothing new.
    for (int round = 0;; ++round)
    {
        // `all` grows while it is scanned, so grandchildren are reached as well as children.
        for (size_t i = 0; i < all.size(); ++i)
        {
            for (Transform* child : all[i]->GetTransform().GetChildren())
            {
                GameObject* c = &child->GetGameObject();
                if (seen.insert(c).second)
                {
                    c->m_destroyPending = true;
                    all.push_back(c);
                }
            }
        }
        std::vector<Component*> fresh;
        for (Component* c : components)
        {
            // Components handled in an earlier round are dead already, so a later round sees only
            // what hooks have added.
            if (!c->m_dead)
            {
                fresh.push_back(c);
            }
        }
        for (GameObject* o : all)
        {
            for (auto& c : o->m_components)
            {
                if (!c->m_dead)
                {
                    fresh.push_back(c.get());
                }
            }
        }
        if (fresh.empty())
        {
            break;
        }
        NoteStructureChange();
        bool hooks = round < 8; // past that a hook keeps adding: stop calling into it
        if (!hooks)
        {
            Log::Error("destruction hooks keep creating components; freeing them without hooks");
        }
        // Every OnDisable of the round comes before the first OnDestroy, so components are still
        // undestroyed when their neighbours are disabled.
        for (Component* c : fresh)
        {
            if (hooks && c->m_enabledCalled)
            {
                c->m_enabledCalled = false;
                c->OnDisable();
            }
        }
        for (Component* c : fresh)
        {
            // A component that was never awoken gets no OnDestroy, but is still marked dead and
            // freed.
            if (hooks && c->m_awoken)
            {
                c->OnDestroy();
            }
            c->StopAllRoutines();
            c->m_destroyPending = true;
            // Only a mark: the memory stays until the lists below have been cleared, as they read
            // this flag through their pointers.
            c->m_dead = true;
        }
    }
    auto isDead = [](Component* c)
    {
        return c->m_dead;
    };
    for (auto* list :
         {&m_updateList, &m_fixedList, &m_lateList, &m_startQueue, &m_routineOwners, &m_loadBatch})
    {
        list->erase(std::remove_if(list->begin(), list->end(), isDead), list->end());
    }
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    for (GameObject* owner : owners)
    {
        // Surviving owners free their dead components here; those in `seen` free theirs when the
        // object itself goes.
        if (seen.count(owner) == 0)
        {
            auto& owned = owner->m_components;
            owned.erase(std::remove_if(owned.begin(), owned.end(), [](const auto& p) { return p->m_dead; }),
                        owned.end());
        }
    }
    if (all.empty())
    {
        return;
    }
    for (GameObject* o : all)
    {
        // Marked for all before unlinking, so the next loop can tell a surviving parent from one
        // that goes too.
        o->m_dead = true;
    }
    // Unlink before freeing, so that no surviving transform points at a freed one.
    for (GameObject* o : all)
    {
        Transform& t = o->GetTransform();
        if (Transform* parent = t.GetParent(); parent && !parent->GetGameObject().m_dead)
        {
            parent->DetachChild(t);
        }
        // Walks a copy, as DetachChild may change the list of children.
        for (Transform* child : std::vector<Transform*>(t.GetChildren()))
        {
            if (!child->GetGameObject().m_dead)
            {
                t.DetachChild(*child);
            }
        }
    }
    // Finished for every object before the first is freed, because freeing follows the scene's
    // order and not the hierarchy's.
    for (GameObject* o : all)
    {
        o->GetTransform().ClearLinksForTeardown();
    }
    for (Scene* scene : {m_activeScene.get(), &m_persistentScene})
    {
        if (scene == nullptr)
        {
            continue;
        }
        auto& v = scene->m_objects;
        const auto dead = std::remove_if(v.begin(), v.end(), [](const auto& p) { return p->m_dead; });
        if (dead != v.end())
        {
            // The scenes own the objects through smart pointers, so this is where they are freed.
            // Touch is called only when something was removed.
            v.erase(dead, v.end());
            scene->Touch();
        }
    }
}

// Destroys an object and its children before returning, without the queue, so pointers into that
// tree are invalid afterwards.
void App::DestroyNow(GameObject& object)
{
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* o : tree)
    {
        o->m_destroyPending = true;
    }
    DestroyObjects(tree, {});
}

void App::SetSceneBuilder(SceneBuilder builder, int sceneCount)
{
    m_sceneBuilder = std::move(builder);
    m_sceneCount = sceneCount;
}

// Only records the request, which Frame carries out at its next start; of several made before
// then, the last wins. An index of -1 means the current scene when that came from a file.
void App::LoadScene(int buildIndex)
{
    // Restart and retry buttons reload the scene by its index; a gallery's is its file.
    if (buildIndex == -1 && !m_activeSceneFile.empty())
    {
        LoadSceneFile(m_activeSceneFile);
        return;
    }
    if (buildIndex < 0 || buildIndex >= m_sceneCount)
    {
        Log::Error("scene index " + std::to_string(buildIndex) + " is not in the build order (0.." +
                   std::to_string(m_sceneCount - 1) + ")");
        return;
    }
    m_pendingScene = buildIndex;
    m_pendingSceneFile.clear();
}

void App::LoadSceneFile(const std::filesystem::path& file)
{
    if (!m_sceneFileBuilder)
    {
        Log::Error("cannot load scene file " + file.string() + ": no scene file loader is installed");
        return;
    }
    // The later request wins, whichever kind it is.
    m_pendingScene = -1;
    m_pendingSceneFile = file;
}

// Loads within the call and throws where LoadSceneFile only logs. Any waiting request is dropped,
// so it cannot replace this scene on the next frame.
void App::LoadSceneFileNow(const std::filesystem::path& file)
{
    if (!m_sceneFileBuilder)
    {
        throw std::logic_error("cannot load scene file " + file.string() +
                               ": no scene file loader is installed");
    }
    m_pendingScene = -1;
    m_pendingSceneFile.clear();
    DoLoadSceneFile(file);
}

void App::LoadSceneNow(int buildIndex)
{
    // Unlike LoadScene, -1 is not accepted as a reload here.
    if (buildIndex < 0 || buildIndex >= m_sceneCount)
    {
        throw std::out_of_range("scene index " + std::to_string(buildIndex) + " is not in the build order");
    }
    m_pendingScene = -1;
    m_pendingSceneFile.clear();
    DoLoadScene(buildIndex);
}

void App::TearDownScene(Scene& scene)
{
    // Destruction handlers may create or destroy objects; none of it may outlive the scene.
    for (int round = 0; scene.ObjectCount() > 0; ++round)
    {
        if (round == 16)
        {
            Log::Error("objects keep appearing while scene \"" + scene.GetName() + "\" is torn down");
        }
        std::vector<GameObject*> all = scene.GetAllObjects();
        for (GameObject* o : all)
        {
            o->m_destroyPending = true;
        }
        DestroyObjects(all, {});
        // From round 16 on, requests made by hooks are no longer processed here; the loop itself
        // still runs until the scene is empty.
        if (round < 16)
        {
            ProcessDestroys();
        }
    }
}

void App::DoLoadScene(int buildIndex)
{
    // Forgotten so that LoadScene(-1) no longer reloads a file once an indexed scene is active.
    m_activeSceneFile.clear();
    ReplaceActiveScene(buildIndex, "Scene" + std::to_string(buildIndex),
                       [&](Scene& scene)
                       {
                           if (m_sceneBuilder)
                           {
                               m_sceneBuilder(*this, buildIndex, scene);
                           }
                       });
}

void App::DoLoadSceneFile(const std::filesystem::path& file)
{
    const std::filesystem::path chosen = file; // `file` may be the member about to be replaced
    m_activeSceneFile = chosen;
    ReplaceActiveScene(-1, chosen.stem().string(),
                       [&](Scene& scene) { m_sceneFileBuilder(*this, chosen, scene); });
}

// Tears down the old scene while it is still the active one, then builds the new one inside a
// load, so that no Awake runs before `build` has finished.
void App::ReplaceActiveScene(int buildIndex, std::string name, const std::function<void(Scene&)>& build)
{
    TearDownScene(*m_activeScene);
    // Requests for objects that went with the scene are dropped; those for persistent objects keep
    // their due time.
    m_destroyLater.erase(std::remove_if(m_destroyLater.begin(), m_destroyLater.end(),
                                        [](const DelayedDestroy& d)
                                        { return Object::Resolve(d.handle) == nullptr; }),
                         m_destroyLater.end());
    m_activeScene = std::make_unique<Scene>(buildIndex, std::move(name));
    BeginLoad();
    try
    {
        build(*m_activeScene);
    }
    catch (...)
    {
        // The partly built scene stays active and the exception goes on to the caller; only the
        // load state is reset.
        CancelLoad();
        throw;
    }
    EndLoad();
}

// Works in two ways: with `all` null it returns the first match, otherwise it collects every match
// there and returns null. The active scene is searched before the persistent one.
GameObject* App::FindFirst(const std::function<bool(const GameObject&)>& match,
                           std::vector<GameObject*>* all) const
{
    // Only what a player could see counts: active, and not already on its way out.
    for (const Scene* scene : {static_cast<const Scene*>(m_activeScene.get()), &m_persistentScene})
    {
        for (const auto& o : scene->m_objects)
        {
            if (o->ActiveInHierarchy() && !o->m_destroyPending && match(*o))
            {
                if (all == nullptr)
                {
                    return o.get();
                }
                all->push_back(o.get());
            }
        }
    }
    return nullptr;
}

GameObject* App::FindObject(std::string_view name) const
{
    return FindFirst([name](const GameObject& o) { return o.GetName() == name; }, nullptr);
}

GameObject* App::FindWithTag(std::string_view tag) const
{
    return FindFirst([tag](const GameObject& o) { return o.CompareTag(tag); }, nullptr);
}

std::vector<GameObject*> App::FindAllWithTag(std::string_view tag) const
{
    std::vector<GameObject*> out;
    // The result arrives through `out`; the return value is null in this mode.
    FindFirst([tag](const GameObject& o) { return o.CompareTag(tag); }, &out);
    return out;
}

} // namespace engine
