/*
 * Springs an object towards a target and tells its listeners on arrival. Begin retargets or adds
 * the component, and Update moves the transform, compares the distance left with a threshold taken
 * from the journey's own length, and finishes through NotifyListeners. A threshold of 0 stands for
 * "not measured yet", which ties Begin and Update together.
 */
#include "game/uikit/SpringPosition.h"

#include "engine/script/api/SendMessageOptions.h"
#include "engine/script/api/Time.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/UIScrollView.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Vector3;

Obj<SpringPosition> SpringPosition::current;

namespace {
// Names the spring in `current` for the length of the notification; the destructor clears it on
// every way out, an exception included.
struct PositionSpringScope {
    explicit PositionSpringScope(SpringPosition* spring) { SpringPosition::current = Obj<SpringPosition>(spring); }
    ~PositionSpringScope() { SpringPosition::current = nullptr; }
};
} // namespace

Obj<SpringPosition> SpringPosition::Begin(const Obj<TavroEngine::GameObject>& go, const Vector3& pos, float strength) {
    Obj<SpringPosition> sp = go->GetComponent<SpringPosition>();
    if (sp == nullptr)
        sp = go->AddComponent<SpringPosition>();
    sp->target = pos;
    sp->strength = strength;
    sp->onFinished = nullptr;
    if (!sp->enabled()) {
        // Zero makes the next Update measure the distance of the new journey.
        sp->mThreshold = 0;
        sp->set_enabled(true);
    }
    return sp;
}

void SpringPosition::Start() {
    mTrans = transform();
    // The flag is read just this once; later steps look only at mSv, so changing it after Start
    // has no effect.
    if (updateScrollView)
        mSv = LoomTools::FindInParents<UIScrollView>(gameObject());
}

void SpringPosition::Update() {
    if (mTrans == nullptr)
        mTrans = transform();
    const float dt = ignoreTimeScale ? RealTime::deltaTime() : TavroEngine::Time::deltaTime();
    const float factor = worldSpace ? 0.001f : 0.00001f;
    Vector3 p = worldSpace ? mTrans->position() : mTrans->localPosition();
    // Measured before the first step, in squared units. A local move of 100 units gives 10000 *
    // 0.00001 = 0.1, so it ends about 0.32 units from the target. Starting on the target leaves 0,
    // which the comparison below still accepts as arrived.
    if (mThreshold == 0)
        mThreshold = (target - p).sqrMagnitude() * factor;
    p = Vector3::Lerp(p, target, LoomMath::SpringLerp(strength, dt));
    const bool arrived = mThreshold >= (target - p).sqrMagnitude();
    if (arrived)
        p = target;
    if (worldSpace)
        mTrans->set_position(p);
    else
        mTrans->set_localPosition(p);
    // The final position is written by now, so listeners find the object exactly on its target.
    if (arrived) {
        NotifyListeners();
        set_enabled(false);
    }
    if (mSv != nullptr)
        mSv->UpdateScrollbars(true);
}

void SpringPosition::NotifyListeners() {
    PositionSpringScope scope(this);
    if (onFinished)
        onFinished();
    if (eventReceiver != nullptr && !System::String::IsNullOrEmpty(callWhenFinished))
        eventReceiver->SendMessage(callWhenFinished, Ref<System::Object>(this),
                                   TavroEngine::SendMessageOptions::DontRequireReceiver);
}

TAVRO_REGISTER_SCRIPT_CLASS(SpringPosition, "", "Tovrin1.dll") {
    klass.Fields<&SpringPosition::target, &SpringPosition::strength, &SpringPosition::worldSpace,
                 &SpringPosition::ignoreTimeScale, &SpringPosition::updateScrollView, &SpringPosition::eventReceiver,
                 &SpringPosition::callWhenFinished>();
}
