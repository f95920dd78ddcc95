#include "game/chase/enemy/types/cChaseEnemy052.h"

#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/chase/runtime/mbChaseRenderCtrl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;

const std::array<cChaseEnemyTuningRow<mbChaseEnemy052>, 4> cChaseEnemy052::kTuning = {{
    {&mbChaseEnemy052::ATK01_MOVE_SPD_CORRECTION, 1, 0.285f, 0.0f},
    {&mbChaseEnemy052::ATK01_WAIT1, 2, 0.01f, 0.01f},
    {&mbChaseEnemy052::ATK01_FIRE_HIT_DECELERATION, 3, 0.285f, 0.0f},
    {&mbChaseEnemy052::ATK01_FIRE_HIT_DECELERATION_TIME, 4, 0.01f, 0.0f},
}};

cChaseEnemy052::cChaseEnemy052(const Obj<GameObject>& obj) : cChaseEnemyFrameOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 52;
    m_QuakeIgnoreCollision2D = true;
    m_IllSize = 1;
}

void cChaseEnemy052::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy052::preload();
    cChaseBulletE0521::preload();
    cChaseBulletE0522::preload();
    // The shared signal is left as it is: an entry lowers it at its end, and the clearing coroutine's guard lowers
    // both flags even when its behaviour goes first.
    m_Loaded = true;
}

void cChaseEnemy052::unload() {
    ClearCommon();
    mbChaseEnemy052::unload();
    cChaseBulletE0521::unload();
    cChaseBulletE0522::unload();
    m_Loaded = false;
}

void cChaseEnemy052::SetupKind(const cChaseEnemyKindRow&, int32_t posX, std::span<const int32_t> target) {
    m_X = float(posX - 20) * 0.1f;
    m_Z = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
    m_Type = eAIType::AI_PATTERN1;
    // The behaviour's tuning: t x factor, where a value below 1 takes the fallback (only the wait has one above 0;
    // for the others below 1 gives 0, as 0 x factor would).
    for (const cChaseEnemyTuningRow<mbChaseEnemy052>& r : kTuning) {
        const int32_t t = target[r.index];
        (*m_Beh).*(r.field) = (r.fallback > 0 && t < 1) ? r.fallback : float(t) * r.factor;
    }
}

void cChaseEnemy052::EntryTail(int32_t delay) {
    cChaseEnemyFrameOf::EntryTail(delay);
    m_Xadd = m_X > 0 ? -0.5f : 0.5f;
    m_ScaleObj = nullptr;
    m_HipsObj = nullptr;
    if (m_ObjControl != nullptr)
        if (const Obj<Transform> s = m_ObjControl->transform()->Find(u"scale"); s != nullptr)
            m_ScaleObj = s->gameObject();
    if (m_ScaleObj != nullptr) {
        const auto all = m_Object->GetComponentsInChildren<Transform>(true);
        for (int32_t i = 0; i < all->Length() && m_HipsObj == nullptr; ++i)
            if ((*all)[i]->gameObject()->name() == u"Hips")
                m_HipsObj = (*all)[i]->gameObject();
        if (m_HipsObj != nullptr)
            m_HipsObj->AddComponent<mbChasePostST>();
    }
    if (const Obj<Transform> s = m_Object->transform()->Find(u"shadow"); s != nullptr)
        m_ShadowObj = s->gameObject();
    m_reduceAppearEnemy = false;
}

namespace {

// Held by the clearing coroutine that does the clearing: if its behaviour goes before the third step (the engine
// then drops the coroutine without resuming it), the guard and the signal are lowered all the same, so no later
// stage or enemy finds them stuck.
struct ReduceClearGuard {
    bool done = false;
    ~ReduceClearGuard() {
        if (!done)
            cChaseEnemy052::m_reduceAppearEnemy = cChaseEnemy052::m_startedReduceFlagClear = false;
    }
};

} // namespace

IEnumerator cChaseEnemy052::ReduceFlagClear() {
    if (m_startedReduceFlagClear)
        co_return;
    m_startedReduceFlagClear = true;
    ReduceClearGuard guard;
    int32_t flame = 2;
    flame = 1;
    // Each step yields the boxed 0: resumed in the next frame.
    co_yield int32_t(0);
    while (flame > 0) {
        flame = 0;
        co_yield int32_t(0);
    }
    m_reduceAppearEnemy = false;
    m_startedReduceFlagClear = false;
    guard.done = true;
}

Obj<Transform> cChaseEnemy052::GetControlTransform() const {
    return m_ObjControl != nullptr ? m_ObjControl->transform() : nullptr;
}

Obj<mbChasePostST> cChaseEnemy052::GetHipsPostST() const {
    return m_HipsObj != nullptr ? m_HipsObj->GetComponent<mbChasePostST>() : nullptr;
}

void cChaseEnemy052::DestroyHipsPostST() {
    if (const Obj<mbChasePostST> p = GetHipsPostST(); p != nullptr)
        TavroEngine::Object::Destroy(p);
}

void cChaseEnemy052::HitSignal(const Obj<cChaseCollision>& cc) {
    if (cc == nullptr || m_Beh == nullptr)
        return;
    const Obj<cChaseAttackInfo> info = cChaseAttackInfo::GetFromParent(cc->m_OtherObject);
    if (info == nullptr || info->m_NoHit || info->m_Kind != eStageParamKind::ORBIUM_ATTACK)
        return;
    if (m_DefenceParam != nullptr && m_DefenceParam->AttributeOf(info->m_Element) == GameEnum::ElementAttribute::Weak)
        m_Beh->m_HitFire = true;
}

void cChaseEnemy052::DamageReaction() {
    if (!m_Beh->m_HitFire)
        m_Beh->SetAnimationParameter(m_Beh->STATE_DAMAGE, true);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy052, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy052::preload);
    klass.Method("unload", &cChaseEnemy052::unload);
}

} // namespace Tovrin1::Chase
