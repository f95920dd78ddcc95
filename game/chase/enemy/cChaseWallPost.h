#pragma once

// A wall-side post for headless runs: a chase object of type 99 (a number no enemy type uses) that stands in a lane
// beside the course wall level with the player, always locked on and counted as seen, so that a run can push the
// rider into it and grind it against the wall. It has no prefab: its object tree (control, body, scan) is made in
// code. While the player pins it, the base's wall attack carries it (press, shake, damage ticks); each tick after
// the first lights a spark at the wall-side node. At 0 hit points it dies as an enemy does (kill count, chain
// counter, glowtide) and is removed after a short fade; left alone it leaves after m_LifeTime seconds unkilled.
// Entered by the run's driver (EntryDirect: lane, hit points), stepped by the stage hub. Main thread only.

#include "game/chase/enemy/cChaseEnemy.h"

namespace Tovrin1::Chase {

class cChaseWallPost : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseWallPost, cChaseEnemy)
public:
    static constexpr int32_t kTypeNumber = 99;
    // The spark row of the base's wall-attack table (robot, small).
    static constexpr int32_t kSparkRow = 0;

    explicit cChaseWallPost(const Obj<TavroEngine::GameObject>& obj);
    static void preload() {}
    static void unload() {}

    // Enters the post at lane `x` (course lanes; the wall lies at about 2.58), level with the player, with `hp` hit
    // points (at least 1); `unused` is ignored. Null without a stage.
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float hp,
                                             float unused) override;
    void UpdateEnemy(float px, float pz) override;

    float m_Lane = 2.0f;
    float m_LifeTime = 40.0f;
    // Sparks lit so far (one per grind tick after the first).
    int32_t m_Sparks = 0;

protected:
    void ExecDamage(int64_t damageValue, int32_t flag) override;

private:
    float m_Fade = 0;
    int32_t m_Ticks = 0;
};

} // namespace Tovrin1::Chase
