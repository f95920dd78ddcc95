/*
 * Gives one bomb enemy its default names, its blast step and its script registration, while the
 * flow of the attack comes from the shared destruct template instantiated for it. createExplosion
 * enters two things at the enemy's place under the map's object: the blast, listed with the map's
 * bullets, and then the ice pillar, listed with the map's enemies. It answers true only when both
 * have been entered.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy031.h"

#include "game/chase/bullet/cChaseBulletBombs.h"
#include "game/chase/enemy/types/cChaseEnemy031.h"
#include "game/chase/enemybehaviours/mbChaseEnemyDestructImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

using Tovrin1::Chase::cChaseEnemy031;

template class mbChaseEnemyDestructOf<mbChaseEnemy031, cChaseEnemy031>;

mbChaseEnemy031::mbChaseEnemy031() {
    SE_EXPLOSION = u"se_chase_fvolcano_explosion";
    STATE_DEATH = u"Death";
    STATE_DAMAGE = u"Damage";
    STATE_ATTACK001 = u"Attack001";
    STATE_ATTACK002 = u"Attack002";
    STATE_ATTACK003 = u"Attack003";
    STATE_ATTACK004 = u"Attack004";
    ATK01_DECELERATION = 100.0f;
}

bool mbChaseEnemy031::createExplosion() {
    using namespace Tovrin1::Chase;
    cChaseEnemy031* e = Enemy();
    if (m_MakeMap == nullptr || e == nullptr) {
        if (e != nullptr)
            e->SetEai(cChaseEnemy031::EAI_KILL);
        return false;
    }
    const Ref<cChaseBulletE0313> blast = MakeRef<cChaseBulletE0313>(m_MakeMap->gameObject());
    blast->SPEED_DECELERATION = ATK01_DECELERATION;
    blast->BULLET_SCALE = ATK01_BOMB_SCALE;
    // A null result returns ahead of AddBullets, so the map gets no bullet whose entry failed.
    if (blast->EntryDirect(m_MakeMap->gameObject()->transform(), m_X, e->GetPosY(), m_Z) == nullptr)
        return false;
    m_MakeMap->AddBullets(blast);
    const Ref<cChaseBulletE0314> pillar = MakeRef<cChaseBulletE0314>(m_MakeMap->gameObject());
    pillar->BULLET_SPEED = ATK01_ICE_PILLAR_SPEED;
    const Obj<TavroEngine::GameObject> o = pillar->EntryDirect(m_MakeMap->gameObject()->transform(), m_X, m_Y, m_Z);
    // The blast is already on the map's list by now, so false from this point does not mean that
    // nothing was created.
    if (o == nullptr)
        return false;
    o->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1) * ATK01_BOMB_SCALE);
    // The pillar gets this enemy's sound body and the crash sound's name before it joins the map's
    // enemies.
    pillar->m_SeBody = m_SeBody;
    pillar->m_SeName = SE_CRASH_ICE;
    m_MakeMap->AddChaseEnemies(pillar);
    return true;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy031, "", "Tovrin1.dll") {
    using C = mbChaseEnemy031;
    klass.Fields<TAVRO_DESTRUCT_SOUND_FIELDS(C), &C::SE_MAKE_ICE, &C::SE_CRASH_ICE, TAVRO_DESTRUCT_STATE_FIELDS(C),
                 &C::ATK01_ICE_PILLAR_SPEED, TAVRO_DESTRUCT_WORK_FIELDS(C)>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Fields<TAVRO_DESTRUCT_STATE_AFTER_ENEMY(C)>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
