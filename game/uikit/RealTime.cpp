/*
 * Serves a clock from one lazily created component: the static reads call Spawn when no instance
 * is held, and Update refreshes both stored values once per frame.
 */
#include "game/uikit/RealTime.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"
#include "platform/runtime/ScriptClassBuilder.h"

Obj<RealTime>& RealTime::Instance() {
    static Obj<RealTime> instance;
    return instance;
}

void RealTime::Spawn() {
    Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String(u"_RealTime"));
    TavroEngine::Object::DontDestroyOnLoad(go);
    Obj<RealTime> clock = go->AddComponent<RealTime>();
    // Seeding the time here makes the first Update measure from creation; from 0 it would report
    // up to a full second.
    if (clock != nullptr)
        clock->mRealTime = TavroEngine::Time::realtimeSinceStartup();
    Instance() = clock;
}

float RealTime::time() {
    if (Instance() == nullptr)
        Spawn();
    return Instance() != nullptr ? Instance()->mRealTime : 0.0f;
}

float RealTime::deltaTime() {
    if (Instance() == nullptr)
        Spawn();
    return Instance() != nullptr ? Instance()->mRealDelta : 0.0f;
}

void RealTime::Update() {
    const float now = TavroEngine::Time::realtimeSinceStartup();
    // Measured before mRealTime moves on: 10.0 to 10.25 gives 0.25, while 10 to 13 is cut to 1.
    mRealDelta = TavroEngine::Mathf::Clamp01(now - mRealTime);
    mRealTime = now;
}

TAVRO_REGISTER_SCRIPT_CLASS(RealTime, "", "Tovrin1.dll") {}
