#pragma once

// The limit burst: the player's charged area attack, one effect object shown at the player for LIFE_SPAN seconds
// whatever the level (the level is only in the attack record FireLimitBurst adds). While it lives, every enemy and
// (in a boss mission) the boss within its reach takes its attack once, through their damage routines; when it ends
// it keeps the best hit count of one burst in the battle parameters. A chase object of the skill shape (bullet list,
// states 1/2/0); made by name through cChaseEnemy::FireLimitBurst. The family's numbering leaves room for bursts
// cChaseLimitBurst001 and cChaseLimitBurst002, but no level fires another class: every level fires this one, so
// there is no class of those names to make. Main thread only.

#include "game/chase/enemy/cChaseEnemy.h"

#include <vector>

namespace Tovrin1::Chase {

class cChaseLimitBurst003 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseLimitBurst003, cChaseEnemy)

public:
    static constexpr float LIFE_SPAN = 2.1f;
    static constexpr const char* EFFECT_PATH =
        "Assets/ABResources/Chase/Effect/Player/Etc/Eff_LimitBurst_LV3_00.prefab";
    // The reach, in metres about the point it was fired at: across every lane, from just behind the player to well
    // ahead, where the enemies and the boss ride (the effect's look covers the same ground). Ahead it takes in a boss
    // coming back after a duel, which stands its distance offset further (up to 17 frames, 5.1 m).
    static constexpr float REACH_SIDE = 8.0f;
    static constexpr float REACH_BEHIND = 4.0f;
    static constexpr float REACH_AHEAD = 25.0f;
    static inline Obj<TavroEngine::GameObject> m_Eff_00Org;
    static inline bool m_Loaded = false;

    cChaseLimitBurst003() = default;
    explicit cChaseLimitBurst003(const Obj<TavroEngine::GameObject>& obj);
    // Loads the effect once, and again when the one it holds went with its bundle (a duel between two turns).
    static void preload();
    static void unload();

    // Null (nothing entered) without the effect template.
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;

    // Whether a target at course (x lanes, z frames) lies in the reach of a burst fired at (m_X, m_Z).
    bool InReach(float x, float z) const;

private:
    // The attack on everything newly in reach: each enemy and the boss once per burst.
    void HitInReach();

    std::vector<Ref<cChaseEnemy>> m_Struck;
};

} // namespace Tovrin1::Chase
