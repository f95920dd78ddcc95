#pragma once

// The behaviour classes of bosses 002 to 006 and 085, as far as their entities read or fill them at entry: the part
// names the entity looks for, the wall-attack radius and limit it copies, the distance offset it takes, the body
// lane of a summoned copy, the clip list whose fourth clip is boss 006's engine loop, and the parts boss 085's
// entity hands over. Every field is a serialised setting (a prefab's value replaces the default). Each boss's own
// issue completes its class in place with its actions. Main thread only.

#include "engine/script/Obj.h"
#include "game/boss/cBossBehaviour.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class AudioClip;
class GameObject;
} // namespace TavroEngine

class cBoss002Behaviour : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBoss002Behaviour, cBossBehaviour)
public:
    System::String FRONT_TIRE = u"front_tire";
    System::String REAR_TIRE = u"rear_tire";
    System::String BIKE_BODY_NAME = u"bi_002_005_body";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
};

class cBoss003Behaviour : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBoss003Behaviour, cBossBehaviour)
public:
    System::String FRONT_TIRE = u"front_tire";
    System::String REAR_TIRE = u"rear_tire";
    System::String RIGHT_HAND = u"RightHand";
    System::String BIKE_BODY_NAME = u"bi_002_004_body";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    // The body's lane (-2 to 2); a summoned copy's entity sets it.
    int32_t m_BodyX = 0;
};

class cBoss004Behaviour : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBoss004Behaviour, cBossBehaviour)
public:
    System::String FRONT_TIRE = u"front_tire";
    System::String REAR_TIRE = u"rear_tire";
    System::String RIGHT_HAND = u"RightHand";
    System::String BIKE_BODY_NAME = u"bi_002_004_body";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    // The formation corner (0 to 3) of the body; a summoned copy's entity sets it.
    int32_t m_BodyX = 0;
};

class cBoss005Behaviour : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBoss005Behaviour, cBossBehaviour)
public:
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0;
    float DISTANCE_OFFSET = 10.0f;
};

class cBoss006Behaviour : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBoss006Behaviour, cBossBehaviour)
public:
    // Set with the prefab; the entity plays the fourth clip as the engine loop.
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> m_AudioClip;
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0;
};

class cBoss085Behaviour : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBoss085Behaviour, cBossBehaviour)
public:
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0;
    float DISTANCE_OFFSET = 5.0f;
    Obj<TavroEngine::GameObject> m_HandPosObj;
    Obj<TavroEngine::GameObject> m_RightHandObj;
};
