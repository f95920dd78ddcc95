#include "game/chase/enemy/types/cChaseEnemy046.h"

#include "game/chase/bullet/cChaseBulletRiders.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseEnemyFrameOf<cChaseEnemy046, mbChaseEnemy046>;

cChaseEnemy046::cChaseEnemy046(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyCasterBeastOf(obj) {
    preload();
    m_Anim = nullptr;
    m_EnemyId = 46;
    m_IllSize = 1;
}

void cChaseEnemy046::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy046::preload();
    cChaseBulletE0461::preload();
    cChaseBulletE0462::preload();
    cChaseBulletE0463::preload();
    m_Loaded = true;
}

void cChaseEnemy046::unload() {
    ClearCommon();
    mbChaseEnemy046::unload();
    cChaseBulletE0461::unload();
    cChaseBulletE0462::unload();
    cChaseBulletE0463::unload();
    m_Loaded = false;
}

void cChaseEnemy046::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target) {
    if (row.kind == eItemKind::ENEMY_046_01) {
        Tune(posX, target, kTuning01, &mbChaseEnemy046::ATK01_MOVE_SPD1, 1);
    } else {
        Tune(posX, target, kTuning02, &mbChaseEnemy046::ATK02_MOVE_SPD2, 1);
        // The fan's angle has no fallback.
        m_Beh->ATK02_RANGE_DEGREE = float(target[7]) * 0.1f;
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

void cChaseEnemy046::DeathFlag() {
    if (m_Beh != nullptr)
        m_Beh->FadeOutEffect();
}

void cChaseEnemy046::SetFadeIn(bool val) {
    cChaseEnemy::SetFadeIn(val);
    if (m_Object == nullptr)
        return;
    const auto fades = m_Object->GetComponentsInChildren<Eff_EnemyFade2>(true);
    for (int32_t i = 0; i < fades->Length(); ++i) {
        (*fades)[i]->m_DoStart = true;
        (*fades)[i]->reverse = !val;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy046, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy046::preload);
    klass.Method("unload", &cChaseEnemy046::unload);
    klass.Method("SetFadeIn", &cChaseEnemy046::SetFadeIn);
}

} // namespace Tovrin1::Chase
