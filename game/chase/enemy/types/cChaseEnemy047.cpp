#include "game/chase/enemy/types/cChaseEnemy047.h"

#include "game/chase/bullet/cChaseBulletIceCaster.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseEnemyFrameOf<cChaseEnemy047, mbChaseEnemy047>;

cChaseEnemy047::cChaseEnemy047(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyCasterBeastOf(obj) {
    preload();
    m_Anim = nullptr;
    m_EnemyId = 46;
    m_IllSize = 1;
}

void cChaseEnemy047::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy047::preload();
    cChaseBulletE0471::preload();
    cChaseBulletE0472::preload();
    cChaseBulletE0473::preload();
    m_Loaded = true;
}

void cChaseEnemy047::unload() {
    ClearCommon();
    mbChaseEnemy047::unload();
    cChaseBulletE0471::unload();
    cChaseBulletE0472::unload();
    cChaseBulletE0473::unload();
    m_Loaded = false;
}

void cChaseEnemy047::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target) {
    if (row.kind == eItemKind::ENEMY_047_01) {
        Tune(posX, target, kTuning01, &mbChaseEnemy047::ATK01_MOVE_SPD1, 1);
    } else {
        Tune(posX, target, kTuning02, &mbChaseEnemy047::ATK02_MOVE_SPD2, 1);
        // The ice's wait has no fallback.
        m_Beh->ATK02_BULLET_WAIT = float(target[4]) * 0.01f;
    }
    const auto all = m_Object->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i) {
        const Obj<TavroEngine::Transform> head = (*all)[i];
        if (head->gameObject()->name() != System::String(u"Head"))
            continue;
        m_Signal = TavroEngine::GameObject::Create(u"signal");
        const Obj<TavroEngine::Transform> s = m_Signal->transform();
        s->set_parent(head);
        s->set_localScale(TavroEngine::Vector3(1, 1, 1));
        s->set_localRotation(TavroEngine::Quaternion::identity());
        s->set_localPosition(TavroEngine::Vector3(0, m_Beh->SIGNAL_POSY, 0));
    }
}

void cChaseEnemy047::DeathFlag() {
    if (m_Beh != nullptr)
        m_Beh->FadeOutEffect();
}

void cChaseEnemy047::SetFadeIn(bool val) {
    cChaseEnemy::SetFadeIn(val);
    if (m_Object == nullptr)
        return;
    const auto fades = m_Object->GetComponentsInChildren<Eff_EnemyFade2>(true);
    for (int32_t i = 0; i < fades->Length(); ++i) {
        (*fades)[i]->m_DoStart = true;
        (*fades)[i]->reverse = !val;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy047, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy047::preload);
    klass.Method("unload", &cChaseEnemy047::unload);
    klass.Method("SetFadeIn", &cChaseEnemy047::SetFadeIn);
}

} // namespace Tovrin1::Chase
