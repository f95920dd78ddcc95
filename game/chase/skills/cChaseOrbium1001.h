#pragma once

// The assist kind 1001 (SLOW): the slow: at entry the whole game runs at SLOW_RATIO for 5 s plus a hundredth of the
// action's attack (a new slow replaces the running one's values; the slow outlives its 5 s effect object). Main thread
// only.

#include "game/chase/skills/cChaseOrbiumKinds.h"

namespace Tovrin1::Chase {

class cChaseOrbium1001010 : public cChaseOrbiumAssist {
    TAVRO_SCRIPT_CLASS(cChaseOrbium1001010, cChaseOrbiumAssist)

public:
    static constexpr const char* PATH = "Assets/ABResources/Chase/Effect/Player/Magic/Status/Slow/Slow.prefab";
    static constexpr float SLOW_RATIO = 0.5f;
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    cChaseOrbium1001010() = default;
    explicit cChaseOrbium1001010(const Obj<TavroEngine::GameObject>& obj) : cChaseOrbiumAssist(obj) { preload(); }
    static void preload();
    static void unload();

protected:
    Obj<TavroEngine::GameObject> Template() const override { return m_BulletOrg; }
    void OnEntered() override;
};

} // namespace Tovrin1::Chase
