#include "game/chase/bullet/cChaseBulletFirstFamily.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemybehaviours/mbChaseEnemy052.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using AI = cChaseEnemy::eAIState;

namespace {

// One flash on the player for each start of the damage display: the latch opens again once the display ends.
template <class TFlash> bool HitCheck(cMakeMap* mm, bool& hitted) {
    if (mm == nullptr || mm->get_DamageCameraCount() <= 0) {
        hitted = false;
        return false;
    }
    if (hitted)
        return false;
    hitted = true;
    const Ref<TFlash> flash = MakeRef<TFlash>(mm->gameObject());
    if (flash->EntryDirect(mm->transform(), mm->GetPlayerX(), 0.5f, mm->GetPlayerZ()) == nullptr)
        return false;
    mm->AddBullets(flash);
    return true;
}

bool Gone(const Obj<GameObject>& o) {
    return o == nullptr;
}

} // namespace

// ---- the blizzard ----

cChaseBulletE0521::cChaseBulletE0521(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    SPEED_DECELERATION = 10.0f;
    preload();
}

Obj<GameObject> cChaseBulletE0521::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return nullptr;
    ParentTo(parent);
    TagAttack(eStageParamKind::ENEMY_052_ATTACK1, SPEED_DECELERATION);
    m_X = x;
    m_Y = y;
    m_Z = z;
    FindControl(false);
    m_State = AI::AI_STATE_APPEAR;
    m_parentScript = parent != nullptr ? parent->gameObject()->GetComponent<mbChaseEnemy052>() : nullptr;
    return m_Object;
}

void cChaseBulletE0521::UpdateEnemy(float, float) {
    if (Gone(m_Object))
        return;
    if (m_parentScript != nullptr) {
        m_X = m_parentScript->m_X;
        m_Z = m_parentScript->m_Z;
    }
    if (HitCheck<cChaseBulletE0522>(m_MakeMap.Get(), m_hitted))
        ++m_Flashes;
}

// ---- the hit flash ----

cChaseBulletE0522::cChaseBulletE0522(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    preload();
}

Obj<GameObject> cChaseBulletE0522::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return nullptr;
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    FindControl(false);
    m_State = AI::AI_STATE_APPEAR;
    m_lifeTime = LIFE_TIME;
    return m_Object;
}

void cChaseBulletE0522::UpdateEnemy(float, float) {
    if (Gone(m_Object))
        return;
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing()) {
        TavroEngine::Object::Destroy(m_Object);
        return;
    }
    StepCountdownPlain(m_lifeTime);
}

// ---- the rush's shoot-out flash ----

cChaseBulletE0561::cChaseBulletE0561(const Obj<GameObject>& obj) : cChaseBulletOf(obj) {
    preload();
}

Obj<GameObject> cChaseBulletE0561::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (m_EffOrg[0] == nullptr)
        Logger::error("m_Eff_01Org == null");
    if (!Begin())
        return nullptr;
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    FindControl(false);
    m_State = AI::AI_STATE_APPEAR;
    m_lifeTime = LIFE_TIME;
    return m_Object;
}

void cChaseBulletE0561::UpdateEnemy(float, float) {
    if (Gone(m_Object))
        return;
    StepCountdownPlain(m_lifeTime);
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0521)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0522)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0561)

} // namespace Tovrin1::Chase
