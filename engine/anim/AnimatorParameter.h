#pragma once

#include "engine/anim/Animator.h"

#include <string>
#include <utility>

namespace engine
{

/// An animator parameter named once and set often: its index is looked up when it first meets an
/// animator's controller and again only when it meets another, so a set made every frame or fixed step
/// compares no text. Holds nothing of the animator but the address of the controller data it plays.
class AnimatorParameter
{
public:
    explicit AnimatorParameter(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    /// Like Animator::SetBool / SetFloat by name: ignored when the controller has no such parameter.
    void SetBool(Animator& animator, bool value) { animator.SetBool(IndexIn(animator), value); }
    void SetFloat(Animator& animator, float value) { animator.SetFloat(IndexIn(animator), value); }

private:
    int IndexIn(const Animator& animator)
    {
        if (animator.Playing() != m_controller)
        {
            m_controller = animator.Playing();
            m_index = animator.ParameterId(m_name);
        }
        return m_index;
    }

    std::string m_name;
    const AnimatorControllerData* m_controller = nullptr;
    int m_index = -1;
};

} // namespace engine
