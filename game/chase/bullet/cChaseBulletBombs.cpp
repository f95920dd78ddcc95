/*
 * Runs the turned destruct effects of the bombs and the ice pillar that a touch can crash. The
 * destruct template reuses the timed entry and adds only a rotation. The pillar moves through its
 * states in one direction: entry sets APPEAR, the first update ACCEL1, and a crashing touch
 * ACCEL2, in which the crash effect slides on from the same course position. Entry, update and
 * touch share m_Object, m_State and m_WaitCount, so a swap of the shown object has to keep all
 * three in step.
 */
#include "game/chase/bullet/cChaseBulletBombs.h"
#include "game/chase/bullet/cChaseBulletSparks.h"
#include "game/chase/bullet/cChaseBulletTimedImpl.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseWillRender.h"
#include "game/chase/stage/cChaseEnemyInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

// m_Angle has to be set before this call, which reads it once. The rotation comes after the timed
// entry because that call yields the object; a failed entry passes its null on to the caller.
template <class T>
Obj<GameObject> cChaseBulletDestructOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    const Obj<GameObject> o = cChaseBulletTimedOf<T>::EntryDirect(parent, x, y, z);
    if (o != nullptr)
        o->transform()->set_rotation(TavroEngine::Quaternion::Euler(m_Angle));
    return o;
}

// ---- the ice pillar ----

Obj<GameObject> cChaseBulletE0314::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return nullptr;
    TagAttack(eStageParamKind::ENEMY_031_ATTACK1,
              TruncateDeceleration(cMakeMap::GetStageParam(eStageParamKind::BOSS_DECELERATION_B)));
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    const auto all = m_Object->GetComponentsInChildren<Transform>();
    const System::String watched = System::String::FromUTF8(WILL_RENDER_TARGET);
    // If several objects are named bomb, the last one found becomes the emitter. The watched
    // object gets a cChaseWillRender only when it has none, so a template that already carries one
    // does not end up with two.
    for (int32_t i = 0; i < all->Length(); ++i) {
        const Obj<GameObject> o = (*all)[i]->gameObject();
        if (o->name() == System::String(u"bomb"))
            m_Emitter = o;
        if (o->name() == watched && o->GetComponent<cChaseWillRender>() == nullptr)
            o->AddComponent<cChaseWillRender>();
    }
    m_Object->AddComponent<cChaseEnemyInfo>()->m_Enemy = this;
    m_HP = 100000000;
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

// The first update only starts the clock; sliding begins with the next. At speed 6 for 7 s a
// pillar left standing covers about 42 course units. Once the object is gone, nothing is stepped.
void cChaseBulletE0314::UpdateEnemy(float, float) {
    if (m_Object == nullptr)
        return;
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing()) {
        TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
    }
    if (m_State == AI::AI_STATE_ACCEL1 || m_State == AI::AI_STATE_ACCEL2) {
        m_Z -= DeltaTime() * BULLET_SPEED;
        StepStrictEnd();
    } else if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_TIME;
    }
}

bool cChaseBulletE0314::Crashes(const cChaseAttackInfo* cai) {
    // A missing record counts as a crash, while a record that is present must pass both tests
    // below: not marked m_NoHit, and an orbium attack with one of the three fire actions.
    if (cai == nullptr)
        return true;
    if (cai->m_NoHit || cai->m_Kind != eStageParamKind::ORBIUM_ATTACK)
        return false;
    using A = GM::eOrbiumAction;
    return cai->m_OrbiumAction == A::FIRE || cai->m_OrbiumAction == A::FIRE_II || cai->m_OrbiumAction == A::FIRE_III;
}

void cChaseBulletE0314::HitSignal(const Obj<cChaseCollision>& cc) {
    // Only ACCEL1 accepts a touch. One that comes before the first update is ignored, and a second
    // one cannot swap the object or restart the clock again.
    if (m_State != AI::AI_STATE_ACCEL1 || cc == nullptr)
        return;
    const Obj<cChaseAttackInfo> cai = cChaseAttackInfo::GetFromParent(cc->m_OtherObject);
    if (!Crashes(cai.Get()))
        return;
    // Read before m_Object is destroyed and cleared, since the crash effect has to hang under the
    // same parent.
    const Obj<Transform> parent = m_Object != nullptr ? m_Object->transform()->parent() : nullptr;
    m_State = AI::AI_STATE_ACCEL2;
    // The clock starts afresh: a pillar crashed after 3 s lasts about 10 s in all.
    m_WaitCount = LIFE_TIME;
    if (m_Object != nullptr)
        TavroEngine::Object::Destroy(m_Object);
    m_Object = nullptr;
    m_ObjControl = nullptr;
    m_HP = 0;
    if (m_EffOrg[1] == nullptr)
        return;
    const Obj<Transform> t = m_EffOrg[1]->transform();
    m_Object = TavroEngine::Object::Instantiate(m_EffOrg[1], t->position(), t->rotation());
    m_Object->transform()->set_parent(parent);
    GetObjControl();
    if (m_SeBody != nullptr)
        if (const Obj<cChaseAudioClip> clip = m_SeBody->GetComponent<cChaseAudioClip>(); clip != nullptr)
            clip->PlayAudioTarget(m_SeName, nullptr, false);
}

template class cChaseBulletTimedOf<cChaseBulletE0301>;
template class cChaseBulletTimedOf<cChaseBulletE0302>;
template class cChaseBulletTimedOf<cChaseBulletE0303>;
template class cChaseBulletTimedOf<cChaseBulletE0311>;
template class cChaseBulletTimedOf<cChaseBulletE0312>;
template class cChaseBulletTimedOf<cChaseBulletE0313>;
// EntryDirect of the destruct template is defined in this source file, so a new class built on it
// needs its own line here, or callers elsewhere fail to link.
template class cChaseBulletDestructOf<cChaseBulletE0301>;
template class cChaseBulletDestructOf<cChaseBulletE0311>;
// The first destruct effects of 032 and 033 (cChaseBulletSparks.h) are the same shape.
template class cChaseBulletDestructOf<cChaseBulletE0321>;
template class cChaseBulletDestructOf<cChaseBulletE0331>;

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0301)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0302)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0303)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0311)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0312)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0313)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0314)

} // namespace Tovrin1::Chase
