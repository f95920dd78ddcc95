#pragma once

#include <cstdint>

class Component;
class GameObject;

// The component shortcuts of Component and GameObject (camera, light, renderer...): the first component of the
// class, or, for the classes marked exact, of exactly that class.
struct ComponentShortcut {
    int32_t classID;
    bool exactClass;
};

inline constexpr ComponentShortcut kRigidbodyShortcut = {54, false};
inline constexpr ComponentShortcut kCameraShortcut = {20, true};
inline constexpr ComponentShortcut kLightShortcut = {108, true};
inline constexpr ComponentShortcut kAnimationShortcut = {111, true};
inline constexpr ComponentShortcut kRendererShortcut = {25, false};
inline constexpr ComponentShortcut kAudioShortcut = {82, false};
inline constexpr ComponentShortcut kGUITextShortcut = {132, false};
inline constexpr ComponentShortcut kColliderShortcut = {56, false};
inline constexpr ComponentShortcut kParticleSystemShortcut = {198, false};

Component* QueryShortcut(GameObject& gameObject, const ComponentShortcut& shortcut);
