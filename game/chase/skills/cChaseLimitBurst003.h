#pragma once

// The limit burst: the player's charged area attack, one effect object shown at the player for LIFE_SPAN seconds
// whatever the level (the level is only in the attack record FireLimitBurst adds). When it ends it keeps the best
// hit count of one burst in the battle parameters. A chase object of the skill shape (bullet list, states 1/2/0);
// made by name through cChaseEnemy::FireLimitBurst. Main thread only.

#include "game/chase/enemy/cChaseEnemy.h"

namespace Tovrin1::Chase {

class cChaseLimitBurst003 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseLimitBurst003, cChaseEnemy)

public:
    static constexpr float LIFE_SPAN = 2.1f;
    static constexpr const char* EFFECT_PATH =
        "Assets/ABResources/Chase/Effect/Player/Etc/Eff_LimitBurst_LV3_00.prefab";
    static inline Obj<TavroEngine::GameObject> m_Eff_00Org;
    static inline bool m_Loaded = false;

    cChaseLimitBurst003() = default;
    explicit cChaseLimitBurst003(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    // Null (nothing entered) without the effect template.
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
