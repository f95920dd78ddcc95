#pragma once

// The entities of the bike bosses whose attacks are their own issues' (019, 021, 057): the bike bosses' entity
// (cChaseBossBike.h) with their rows of cChaseBossTypes and the parts of their own. 019 slides on "GoodWall" (the
// other variant of the fence contacts), takes only its own three names ("signal" is its signal and its emitter, "body",
// and the "body_core" parts that carry tail lamps) and its engine loops at the control object; 021 and 057 keep their
// "effect" part for their behaviours, and 021 turns no tyres; 057 hands its tyres and muzzle to its behaviour, which
// keeps the tyre angle the entity advances and is the entity's boss behaviour. Made by cChaseEnemy::CreateBoss
// by their class names; main thread only.

#include "game/boss/cChaseBossBike.h"

class cBoss019Behaviour;
class cBoss021Behaviour;
class cBoss057Behaviour;

namespace Tovrin1::Chase {

class cChaseBoss019 : public cChaseBossBikeOf<cChaseBoss019, cBoss019Behaviour>,
                      public cChaseBossTailLampsOf<cChaseBoss019> {
    TAVRO_SCRIPT_CLASS(cChaseBoss019, cChaseEnemy)

public:
    static constexpr int32_t kNumber = 19;
    static constexpr const char* kEntryLog = "cChaseBoss019";
    static constexpr bool kGoodWallVariant = true;
    static constexpr bool kOwnNames = true;
    static constexpr const char* kEngineLoop = "Assets/ABResources/Sound/Se/se_bike_enemy_loop.wav";

    using cChaseBossBikeOf::cChaseBossBikeOf;

    void BikePart(const Obj<TavroEngine::GameObject>& part, const System::String& name);
};

class cChaseBoss021 : public cChaseBossBikeOf<cChaseBoss021, cBoss021Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss021, cChaseEnemy)

public:
    static constexpr int32_t kNumber = 21;
    static constexpr const char* kEntryLog = "cChaseBoss021";
    static constexpr const char* kEntryInfo = "cChaseBoss021 Entry";
    static constexpr bool kNoTyres = true;
    using cChaseBossBikeOf::cChaseBossBikeOf;

    Obj<TavroEngine::GameObject> m_EffectObject;
    void BikePart(const Obj<TavroEngine::GameObject>& part, const System::String& name);
};

class cChaseBoss057 : public cChaseBossBikeOf<cChaseBoss057, cBoss057Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss057, cChaseEnemy)

public:
    static constexpr int32_t kNumber = 57;
    static constexpr const char* kEntryLog = "cChaseBoss057";
    static constexpr float DISTANCE_OFFSET = 5.0f;
    static constexpr bool kBehaviourTyres = true;
    static constexpr bool kBehaviourIsBeh = true;
    using cChaseBossBikeOf::cChaseBossBikeOf;

    Obj<TavroEngine::GameObject> m_EffectObject;
    void BikePart(const Obj<TavroEngine::GameObject>& part, const System::String& name);
};

} // namespace Tovrin1::Chase
