/*
 * Places short-lived objects in the race and steps them until they are done: flashes, a shot that
 * strikes the boss, and a holder for sounds still playing. For each, EntryDirect must come first,
 * since it builds the object and sets the state that UpdateEnemy tests before acting. The shot
 * takes its target from the stage map, fixes its flight time and arc at entry, and on arrival
 * writes the boss's hit points into the shared battle parameters, then the race view.
 */
#include "game/chase/bullet/cChaseBulletHit.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

template <class T>
Obj<GameObject> cChaseBulletFlashOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Y = T::kGround ? 0.0f : y;
    this->m_Z = z;
    this->FindControl(false);
    this->m_State = AI::AI_STATE_APPEAR;
    return this->m_Object;
}

// The header only declares EntryDirect, so these instantiations supply its body to other source
// files; a further flash type needs its own line here.
template class cChaseBulletFlashOf<cChaseBulletH001>;
template class cChaseBulletFlashOf<cChaseBulletH002>;

// ---- the magic shot ----

Obj<GameObject> cChaseBulletM001::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    m_Boss = m_MakeMap != nullptr ? m_MakeMap->GetBoss() : nullptr;
    // The flight time is the distance to the boss: with no boss there is nothing to throw at.
    if (m_Boss == nullptr)
        return nullptr;
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    m_X0 = x;
    m_Z0 = z;
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_TopY = TavroEngine::Random::Range(TOP_Y1, TOP_Y2);
    m_BulletSpeed = TavroEngine::Random::Range(BULLET_SPEED1, BULLET_SPEED2);
    // The product of two draws from -1 to 1 crowds tilts around upright while still allowing up to
    // 60 degrees either way; the last factor turns degrees into radians.
    const float r1 = TavroEngine::Random::Range(-1.0f, 1.0f);
    const float r2 = TavroEngine::Random::Range(-1.0f, 1.0f);
    m_Angle = r1 * r2 * ANGLE_RANGE * 0.017453292f;
    m_AngSin = std::sin(m_Angle);
    m_AngCos = std::cos(m_Angle);
    // Half the flight time. A distance of 110 at speed 55 gives t = 1 and a cycle of 2 seconds.
    const float t = (m_MakeMap->GetBossZ() + m_Boss->m_Z - cMakeMap::GetPlayerOffset()) / (m_BulletSpeed * 2);
    // Starting half a cycle in puts the shot at the low end of its arc, so it rises first and
    // peaks when the lap wraps to 0.
    m_LapTime = t;
    m_TotalTime = 0;
    m_CycleTime = 2 * t;
    m_Gravity = t != 0 ? 2 * m_TopY / (t * t) : 0.0f;
    FindControl(false);
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBulletM001::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1 || m_Boss == nullptr || m_MakeMap == nullptr)
        return;
    const float dt = DeltaTime();
    m_TotalTime += dt;
    // A cycle of zero or less counts as already arrived, which also avoids the division.
    const float rate = m_CycleTime > 0 ? std::min(m_TotalTime / m_CycleTime, 1.0f) : 1.0f;
    m_LapTime += dt;
    if (m_LapTime > m_CycleTime)
        m_LapTime -= m_CycleTime;
    // Aims at the boss's present place each update, so the shot still meets a boss that moves
    // during the flight.
    const float h = m_X0 + (m_Boss->m_X - m_X0) * rate;
    m_Z = m_Z0 + (m_MakeMap->GetBossZ() + m_Boss->m_Z - m_Z0) * rate;
    const float o = m_LapTime < m_CycleTime / 2 ? m_LapTime : m_CycleTime - m_LapTime;
    // With m_TopY 8 and t = 1, gravity is 16: the height is 8.5 - 8 = 0.5 at both ends and 8.5
    // midway.
    const float v = m_TopY + EARTH_Y - o * o * m_Gravity / 2;
    // Rotates the sideways place and height together about the road's origin, leaning the whole
    // arc.
    m_X = h * m_AngCos - v * m_AngSin;
    m_Y = h * m_AngSin + v * m_AngCos;
    if (rate < 0.95f)
        return;
    HitBoss();
    RemoveBullet(false);
}

void cChaseBulletM001::HitBoss() {
    auto& enemy = GM::cBattleParam::instance()->enemy;
    // The stage parameter is a percentage of the boss's maximum; the fraction is dropped.
    const int64_t floor =
        int64_t(std::trunc(cMakeMap::GetStageParam(eStageParamKind::BOSS_SHIELD_RATE) * float(enemy.hpMax) * 0.01f));
    const int64_t hp = enemy.hp;
    // At or under the floor the hit only raises the shield: no damage and no energy.
    if (hp <= floor) {
        m_MakeMap->set_BossShield(true);
        return;
    }
    m_MakeMap->AddEnergy(1);
    // With a floor of 3000, 3100 drops to 3000 without the shield, which the next hit raises; 3050
    // is cut to 3000 and raises it at once.
    if (hp - 100 >= floor) {
        enemy.hp = hp - 100;
    } else {
        enemy.hp = floor;
        m_MakeMap->set_BossShield(true);
    }
    if (m_MakeMap->get_raceView() != nullptr)
        m_MakeMap->get_raceView()->SetEnemyHp(enemy.hp, enemy.hpMax);
}

// ---- the sound carrier ----

Obj<GameObject> cChaseBulletSE::EntryDirect(const Obj<Transform>& parent, Ref<cChaseEnemy> orgEnemy) {
    if (orgEnemy == nullptr || orgEnemy->m_Object == nullptr)
        return nullptr;
    m_Object = GameObject::Create(System::String(u"DeadSe_") + orgEnemy->m_Object->name());
    m_Object->transform()->set_parent(parent);
    // Call this while the enemy's object still exists, because its playing sources are moved, not
    // copied.
    const auto sources = orgEnemy->m_Object->GetComponentsInChildren<TavroEngine::AudioSource>(false);
    for (int32_t i = 0; i < sources->Length(); ++i) {
        const Obj<TavroEngine::AudioSource>& s = (*sources)[i];
        if (!s->isPlaying())
            continue;
        const Obj<Transform> t = s->gameObject()->transform();
        t->set_parent(m_Object->transform());
        t->set_localPosition(Vector3());
        t->set_localRotation(TavroEngine::Quaternion::identity());
        t->set_localScale(Vector3(1, 1, 1));
    }
    m_X = orgEnemy->m_X;
    m_Y = orgEnemy->m_Y;
    m_Z = orgEnemy->m_Z;
    m_State = AI::AI_STATE_ACCEL1;
    return m_Object;
}

void cChaseBulletSE::UpdateEnemy(float, float) {
    if (m_State != AI::AI_STATE_ACCEL1 || IsAudioPlaying())
        return;
    RemoveBullet();
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletH001)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletH002)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletM001)
TAVRO_REGISTER_SCRIPT_CLASS(cChaseBulletSE, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseBulletSE::EntryDirect>();
}

} // namespace Tovrin1::Chase
