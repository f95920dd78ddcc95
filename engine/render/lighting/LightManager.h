#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/GfxDeviceTypes.h"

class Light;

// Every light that is enabled on an active game object, in the order they joined: an intrusive circular list whose
// links live in the lights (Light::m_ListPrev/m_ListNext), so joining and leaving allocate nothing. Lights join and
// leave only through their own AddToManager and RemoveFromManager; each camera's cull walks the list. Main thread.
class LightManager {
public:
    LightManager();
    ~LightManager();
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    // Appends the light, unlinking it first when it is already a member.
    void AddLight(Light& light);
    void RemoveLight(Light& light);
    // Unlinks every light (engine shut-down).
    void RemoveAll();

    // The lights of one type whose culling mask holds the layer, in list order.
    void GetLightsOfType(std::vector<Light*>& out, LightType type, int layer) const;

    // Iteration in list order: for (Light* l = First(); l != nullptr; l = Next(l)).
    Light* First() const;
    Light* Next(const Light* light) const;
    int Count() const { return m_Count; }

private:
    Light* m_Head = nullptr;
    int m_Count = 0;
};

// The process-wide manager: made by the render settings' class initialisation and destroyed (every light unlinked)
// by its clean-up; asked outside that span (a program that never started the classes) it is made on first use.
LightManager& GetLightManager();
void CreateLightManager();
void DestroyLightManager();
