#pragma once

// The boss entity shape with no number: the bike boss whose parts are "body" (the jump effect's place) and
// "body_core" (a tail lamp), with boss 001's kind and prefab, the GoodWall variant of the fence contacts and the
// engine loop at the control object. Its update runs no enemy update and no lock-on and takes over only the
// behaviour's x. The stage never makes it (it makes the numbered classes, cChaseEnemy::CreateBoss); it is the plain
// form of the frame the numbered bike bosses fill (cChaseBossBike.h). Main thread only.

#include "game/boss/cChaseBossBike.h"

namespace Tovrin1::Chase {

class cChaseBoss : public cChaseBossBikeOf<cChaseBoss, cBossBehaviour>, public cChaseBossTailLampsOf<cChaseBoss> {
    TAVRO_SCRIPT_CLASS(cChaseBoss, cChaseEnemy)

public:
    static constexpr int32_t kNumber = 1;
    static constexpr const char* kEntryLog = "cChaseBoss";
    static constexpr bool kBareShape = true;
    static constexpr bool kGoodWallVariant = true;
    static constexpr bool kOwnNames = true;
    static constexpr const char* kEngineLoop = "Assets/ABResources/Sound/Se/se_bike_enemy_loop.wav";

    using cChaseBossBikeOf::cChaseBossBikeOf;

    void BikePart(const Obj<TavroEngine::GameObject>& part, const System::String& name) { BodyAndLamp(part, name); }
};

} // namespace Tovrin1::Chase
