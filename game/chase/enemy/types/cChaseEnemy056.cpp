#include "game/chase/enemy/types/cChaseEnemy056.h"

#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;

cChaseEnemy056::cChaseEnemy056(const Obj<GameObject>& obj) : cChaseEnemyFrameOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 56;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

void cChaseEnemy056::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy056::preload();
    cChaseBulletE0561::preload();
    m_Loaded = true;
}

void cChaseEnemy056::unload() {
    ClearCommon();
    mbChaseEnemy056::unload();
    cChaseBulletE0561::unload();
    m_Loaded = false;
}

void cChaseEnemy056::SetupKind(const cChaseEnemyKindRow&, int32_t posX, std::span<const int32_t> target) {
    m_OrbiumHitOffsetY = 1.0f;
    m_X = float(posX - 20) * 0.1f;
    m_Z = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
    m_Type = eAIType::AI_PATTERN1;
    m_Beh->ATK01_WAIT1 = float(target[1]) * 0.01f;
    m_Beh->ATK01_ATK_SPEED = float(target[2]) * 0.1f;
    m_Beh->ATK01_WAIT2 = float(target[3]) * 0.01f;
}

void cChaseEnemy056::EntryTail(int32_t delay) {
    cChaseEnemyFrameOf::EntryTail(delay);
    m_Xadd = m_X > 0 ? -0.5f : 0.5f;
    if (const Obj<Transform> s = m_Object->transform()->Find(u"shadow"); s != nullptr)
        m_ShadowObj = s->gameObject();
}

void cChaseEnemy056::SetFadeTime(float time) {
    if (m_TargetTrans == nullptr)
        return;
    const auto fades = m_TargetTrans->gameObject()->GetComponentsInChildren<Eff_EnemyFade2>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_fade_in = time;
}

Obj<Transform> cChaseEnemy056::GetControlTransform() const {
    return m_ObjControl != nullptr ? m_ObjControl->transform() : nullptr;
}

void cChaseEnemy056::DamageReaction() {
    if (m_Beh->m_DamageMotionEnable)
        m_Beh->SetAnimationParameter(m_Beh->STATE_DAMAGE, true);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy056, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy056::preload);
    klass.Method("unload", &cChaseEnemy056::unload);
}

} // namespace Tovrin1::Chase
