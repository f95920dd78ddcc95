/*
 * Supplies the explosion step and the script registration for a bomber whose flight and swelling
 * come from a shared template; the blast is created at the enemy's current place and handed to the
 * map as a bullet.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy030.h"

#include "game/chase/bullet/cChaseBulletBombs.h"
#include "game/chase/enemy/types/cChaseEnemy030.h"
#include "game/chase/enemybehaviours/mbChaseEnemyDestructImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

using Tovrin1::Chase::cChaseEnemy030;

// Instantiates the template's members here, where their definitions are included, so other users
// need only the class header.
template class mbChaseEnemyDestructOf<mbChaseEnemy030, cChaseEnemy030>;

// True means a blast was created and given to the map. Without a map no blast is possible, so an
// existing enemy is set to its kill state instead of lingering; a failed entry returns false and
// leaves that state alone.
bool mbChaseEnemy030::createExplosion() {
    cChaseEnemy030* e = Enemy();
    if (m_MakeMap == nullptr || e == nullptr) {
        if (e != nullptr)
            e->SetEai(cChaseEnemy030::EAI_KILL);
        return false;
    }
    const Ref<Tovrin1::Chase::cChaseBulletE0303> blast =
        MakeRef<Tovrin1::Chase::cChaseBulletE0303>(m_MakeMap->gameObject());
    // Deceleration and scale are set before EntryDirect, which creates the blast object.
    blast->SPEED_DECELERATION = ATK01_DECELERATION;
    blast->BULLET_SCALE = ATK01_BOMB_SCALE;
    if (blast->EntryDirect(m_MakeMap->gameObject()->transform(), m_X, e->GetPosY(), m_Z) == nullptr)
        return false;
    m_MakeMap->AddBullets(blast);
    return true;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy030, "", "Tovrin1.dll") {
    using C = mbChaseEnemy030;
    klass.Fields<TAVRO_DESTRUCT_SOUND_FIELDS(C), TAVRO_DESTRUCT_STATE_FIELDS(C), TAVRO_DESTRUCT_WORK_FIELDS(C)>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Fields<TAVRO_DESTRUCT_STATE_AFTER_ENEMY(C)>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
