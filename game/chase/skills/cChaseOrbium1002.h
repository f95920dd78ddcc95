#pragma once

// The assist kind 1002 (BARRIER): the barrier's effect object: complete, but the barrier is fired as kind 0012, so
// nothing makes it. Main thread only.

#include "game/chase/skills/cChaseOrbiumKinds.h"

namespace Tovrin1::Chase {

class cChaseOrbium1002010 : public cChaseOrbiumAssist {
    TAVRO_SCRIPT_CLASS(cChaseOrbium1002010, cChaseOrbiumAssist)

public:
    static constexpr const char* PATH = "Assets/ABResources/Chase/Effect/Player/Magic/Support/Barrier/Barrier.prefab";
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    cChaseOrbium1002010() = default;
    explicit cChaseOrbium1002010(const Obj<TavroEngine::GameObject>& obj) : cChaseOrbiumAssist(obj) { preload(); }
    static void preload();
    static void unload();

protected:
    Obj<TavroEngine::GameObject> Template() const override { return m_BulletOrg; }
};

} // namespace Tovrin1::Chase
