#pragma once

// The assist kind 1003 (PROTECT): the protect: its effect object and the attack record the entry adds, nothing more.
// Main thread only.

#include "game/chase/skills/cChaseOrbiumKinds.h"

namespace Tovrin1::Chase {

class cChaseOrbium1003010 : public cChaseOrbiumAssist {
    TAVRO_SCRIPT_CLASS(cChaseOrbium1003010, cChaseOrbiumAssist)

public:
    static constexpr const char* PATH = "Assets/ABResources/Chase/Effect/Player/Magic/Support/Protect/Protect.prefab";
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    cChaseOrbium1003010() = default;
    explicit cChaseOrbium1003010(const Obj<TavroEngine::GameObject>& obj) : cChaseOrbiumAssist(obj) { preload(); }
    static void preload();
    static void unload();

protected:
    Obj<TavroEngine::GameObject> Template() const override { return m_BulletOrg; }
};

} // namespace Tovrin1::Chase
