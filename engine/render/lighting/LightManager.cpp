/*
 * Links lights into a ring and hands out one shared manager. The head's previous link is the tail,
 * so adding needs no walk, and Next ends a pass on returning to the head.
 */
#include "engine/render/lighting/LightManager.h"

#include "engine/render/Light.h"

LightManager::LightManager() = default;

LightManager::~LightManager() {
    RemoveAll();
}

void LightManager::AddLight(Light& light) {
    if (light.IsInLightList())
        RemoveLight(light);
    if (m_Head == nullptr) {
        // A lone light links to itself, the case RemoveLight tests to empty the list.
        light.m_ListPrev = light.m_ListNext = &light;
        m_Head = &light;
    } else {
        Light* tail = m_Head->m_ListPrev;
        light.m_ListPrev = tail;
        light.m_ListNext = m_Head;
        tail->m_ListNext = &light;
        m_Head->m_ListPrev = &light;
    }
    ++m_Count;
}

void LightManager::RemoveLight(Light& light) {
    if (!light.IsInLightList())
        return;
    if (light.m_ListNext == &light) {
        m_Head = nullptr;
    } else {
        light.m_ListPrev->m_ListNext = light.m_ListNext;
        light.m_ListNext->m_ListPrev = light.m_ListPrev;
        if (m_Head == &light)
            m_Head = light.m_ListNext;
    }
    // Next cannot continue from a removed light, so a loop that removes must fetch its successor
    // first.
    light.m_ListPrev = light.m_ListNext = nullptr;
    --m_Count;
}

void LightManager::RemoveAll() {
    while (m_Head != nullptr)
        RemoveLight(*m_Head);
}

Light* LightManager::First() const {
    return m_Head;
}

Light* LightManager::Next(const Light* light) const {
    return light->m_ListNext == m_Head ? nullptr : light->m_ListNext;
}

void LightManager::GetLightsOfType(std::vector<Light*>& out, LightType type, int layer) const {
    for (Light* light = First(); light != nullptr; light = Next(light))
        if (light->GetType() == type && (light->GetCullingMask() & (1u << (layer & 31))) != 0)
            out.push_back(light);
}

namespace {
LightManager* s_LightManager = nullptr;
} // namespace

void CreateLightManager() {
    if (s_LightManager == nullptr)
        s_LightManager = new LightManager();
}

void DestroyLightManager() {
    delete s_LightManager;
    // Without this reset, a later GetLightManager would return the deleted manager instead of
    // making another.
    s_LightManager = nullptr;
}

LightManager& GetLightManager() {
    if (s_LightManager == nullptr) [[unlikely]]
        CreateLightManager();
    return *s_LightManager;
}
