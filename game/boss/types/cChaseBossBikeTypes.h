#pragma once

// The entities of the bike bosses whose attacks are their own issues' (019, 021, 057): the bike bosses' entity
// (cChaseBossBike.h) with their rows of cChaseBossTypes and the parts of their own. 019 slides on "GoodWall" (the
// other variant of the fence contacts), its "signal" is also its emitter, its "body_core" parts carry tail lamps and
// its engine loops at the control object; 021 and 057 keep their "effect" part for their behaviours; 057 hands its
// tyres and muzzle to its behaviour, which keeps the tyre angle the entity advances. Made by cChaseEnemy::CreateBoss
// by their class names; main thread only.

#include "game/boss/cChaseBossBike.h"

class cBoss019Behaviour;
class cBoss021Behaviour;
class cBoss057Behaviour;

namespace Tovrin1::Chase {

class cChaseBoss019 : public cChaseBossBikeOf<cChaseBoss019, cBoss019Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss019, cChaseEnemy)

public:
    static constexpr int32_t kNumber = 19;
    static constexpr const char* kEntryLog = "cChaseBoss019";
    static constexpr bool kGoodWallVariant = true;
    static constexpr const char* TAIL_LAMP =
        "Assets/ABResources/Chase/Effect/EnemyBikeLight/Eff_Enemy_TailLamp_00.prefab";
    static inline Obj<TavroEngine::GameObject> m_Eff_Enemy_TailLamp_00Org;
    static void PreloadMore();
    static void UnloadMore();

    using cChaseBossBikeOf::cChaseBossBikeOf;

    void BikePart(const Obj<TavroEngine::GameObject>& part, const System::String& name);
    void EntryDone();
};

class cChaseBoss021 : public cChaseBossBikeOf<cChaseBoss021, cBoss021Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss021, cChaseEnemy)

public:
    static constexpr int32_t kNumber = 21;
    static constexpr const char* kEntryLog = "cChaseBoss021";
    static constexpr const char* kEntryInfo = "cChaseBoss021 Entry";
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
    using cChaseBossBikeOf::cChaseBossBikeOf;

    Obj<TavroEngine::GameObject> m_EffectObject;
    void BikePart(const Obj<TavroEngine::GameObject>& part, const System::String& name);
    void EntryDone();
};

} // namespace Tovrin1::Chase
