/*
 * Keeps the enrolled cameras and virtual cameras in two lists and drives the main camera from the
 * live virtual one in Animate. Both are chosen afresh from the lists on each call, so enabling,
 * tagging or priority changes take effect without further notice.
 */
#include "engine/render/CameraSystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"

#include <algorithm>

namespace engine
{

namespace
{

template <class T> void AddOnce(std::vector<Ref<T>>& list, T& item)
{
    // Enrolling the same object twice leaves one entry, so a single removal is enough.
    if (std::find(list.begin(), list.end(), Ref<T>(&item)) == list.end())
    {
        list.push_back(Ref<T>(&item));
    }
}

template <class T> void RemoveItem(std::vector<Ref<T>>& list, T& item)
{
    const Ref<T> ref(&item);
    // Entries whose reference has become null are dropped along with the item; until then the
    // getters skip them.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r == ref || !r; }),
               list.end());
}

} // namespace

void CameraSystem::Add(Camera& camera)
{
    AddOnce(m_cameras, camera);
}

void CameraSystem::Remove(Camera& camera)
{
    RemoveItem(m_cameras, camera);
}

void CameraSystem::Add(VirtualCamera& camera)
{
    AddOnce(m_virtualCameras, camera);
}

void CameraSystem::Remove(VirtualCamera& camera)
{
    RemoveItem(m_virtualCameras, camera);
}

Camera* CameraSystem::GetMainCamera() const
{
    Camera* first = nullptr;
    for (const Ref<Camera>& r : m_cameras)
    {
        Camera* c = r.Get();
        if (c == nullptr || !c->IsActiveAndEnabled())
        {
            continue;
        }
        if (c->GetGameObject().CompareTag("MainCamera"))
        {
            return c;
        }
        // Remembers the earliest enabled camera as the fallback while the search for a tagged one
        // goes on.
        first = first != nullptr ? first : c;
    }
    return first;
}

VirtualCamera* CameraSystem::GetLiveVirtualCamera() const
{
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& r : m_virtualCameras)
    {
        VirtualCamera* v = r.Get();
        if (v == nullptr || !v->IsActiveAndEnabled())
        {
            continue;
        }
        // With priority and stamp pairs (10, 3), (10, 5) and (5, 9), the second wins: priority
        // decides first, the stamp only between equals.
        if (best == nullptr || v->GetPriority() > best->GetPriority() ||
            (v->GetPriority() == best->GetPriority() && v->GetActivationStamp() > best->GetActivationStamp()))
        {
            best = v;
        }
    }
    return best;
}

void CameraSystem::Animate(App& /*app*/, float deltaTime)
{
    Camera* camera = GetMainCamera();
    VirtualCamera* live = GetLiveVirtualCamera();
    // Runs even without a main camera, whereas framing and noise do not advance in that case.
    if (live != nullptr)
    {
        live->UpdatePosition();
    }
    if (camera == nullptr)
    {
        return;
    }
    if (live == nullptr)
    {
        // The camera stores its offset, so the last shake would stay in view if it were not
        // cleared here.
        camera->SetShakeOffset({0.0f, 0.0f});
        return;
    }
    const Vector2 framing = live->AdvanceFraming(deltaTime);
    // The framing is added to the copied position only; the virtual camera's own transform is not
    // written here.
    camera->GetTransform().SetPosition(live->GetTransform().GetPosition() + Vector3{framing});
    camera->SetOrthographicSize(live->GetOrthographicSize());
    Vector2 shake{0.0f, 0.0f};
    if (CameraNoise* noise = live->GetNoise(); noise != nullptr && noise->IsActiveAndEnabled())
    {
        // Advancing first makes the offset belong to this frame's phase.
        noise->Advance(deltaTime);
        shake = noise->GetOffset();
    }
    camera->SetShakeOffset(shake);
}

} // namespace engine
