#pragma once

// The assist kind 1004 (HASTE): the haste: at entry the player's attacks run at HASTE_RATIO for 5 s plus a hundredth of
// the action's attack (a new haste replaces the running one's values). Main thread only.

#include "game/chase/skills/cChaseOrbiumKinds.h"

namespace Tovrin1::Chase {

class cChaseOrbium1004010 : public cChaseOrbiumAssist {
    TAVRO_SCRIPT_CLASS(cChaseOrbium1004010, cChaseOrbiumAssist)

public:
    static constexpr const char* PATH = "Assets/ABResources/Chase/Effect/Player/Magic/Support/Haste/Haste.prefab";
    static constexpr float HASTE_RATIO = 1.5f;
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    cChaseOrbium1004010() = default;
    explicit cChaseOrbium1004010(const Obj<TavroEngine::GameObject>& obj) : cChaseOrbiumAssist(obj) { preload(); }
    static void preload();
    static void unload();

protected:
    Obj<TavroEngine::GameObject> Template() const override { return m_BulletOrg; }
    void OnEntered() override;
};

} // namespace Tovrin1::Chase
