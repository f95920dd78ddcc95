/*
 * Casts the lightning, either as beams on the player or as a chain of bolts between enemies. Start
 * picks one of two coroutines: FireAction enters beams one by one, and ExecAll enters bolts one by
 * one. Each coroutine waits on a flag set by the effect's own UpdateEnemy, m_Done on the behaviour
 * for a beam and IsHit on the bolt for the chain, so an effect that ends without setting its flag
 * would stall the cast. Beams and bolts get their attack record after entry and before they join
 * the stage's bullets. The shoot-out and the hit effect get no attack record here.
 */
#include "game/chase/skills/cChaseOrbium0004.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/mbChaseLoadAudio.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <limits>

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::GM::eOrbiumAction;

namespace Tovrin1::Chase {

namespace {

// Shared entry of the shoot-out and the hit effect. Without a template it returns null before
// writing to self, and the caller must then not register the effect.
Obj<GameObject> PlainEntry(cChaseEnemy& self, const Obj<GameObject>& org, const Obj<Transform>& parent, float x,
                           float y, float z) {
    if (org == nullptr)
        return nullptr;
    self.m_X = x;
    self.m_Y = y;
    self.m_Z = z;
    self.m_Object = InstantiateSkill(org, parent);
    self.GetObjControl();
    self.m_State = cChaseEnemy::eAIState::AI_STATE_APPEAR;
    return self.m_Object;
}

// The boss's hit points are read from the battle record, not from the CurrentHP of the enemy in
// the boss slot; ExecAll tests the same field when it picks targets.
bool BossAlive() {
    return GM::cBattleParam::instance()->enemy.hp > 0;
}

} // namespace

// ---- the beam ----

cChaseOrbium0004010::Tier cChaseOrbium0004010::TierOf(int32_t id) {
    // The index selects an entry of PATHS, so it must stay within 0 to 4. In the first range, id
    // 53 gives index 2 and 3.5 + 0.5 * 2 = 4.5 s.
    switch (id) {
    case 7:
        return {0, 3.5f};
    case 8:
    case 9:
        return {0, 3.0f};
    default:
        break;
    }
    // Thunder01_02..05 are 52..55 and live half a second longer than the other two orbs' 56..59 and 60..63.
    if (id >= 52 && id <= 55)
        return {id - 51, 3.5f + 0.5f * float(id - 51)};
    if (id >= 56 && id <= 63) {
        // Two runs of four ids fold onto tiers 1 to 4: 58 gives 2 % 4 + 1 = 3 and 4.5 s, while 60
        // gives 4 % 4 + 1 = 1 and 3.5 s.
        const int32_t tier = (id - 56) % 4 + 1;
        return {tier, 3.0f + 0.5f * float(tier)};
    }
    return {-1, 3.0f};
}

// Loads just the one tier this id needs. The behaviour is kept so that the beam can report its end
// to FireAction.
cChaseOrbium0004010::cChaseOrbium0004010(const Obj<GameObject>& obj, int32_t id, const Obj<cChaseOrbium0004Beh>& beh)
    : cChaseEnemy(obj), m_ID(id), m_Beh(beh) {
    const Tier t = TierOf(id);
    m_PrefabIndex = t.index;
    m_LifeTime = t.life;
    if (m_PrefabIndex >= 0)
        preload(m_PrefabIndex);
}

void cChaseOrbium0004010::preload(int32_t index) {
    // The path array is built on the first call and reused by later ones; the index then picks the
    // entry to load into the shared template array.
    static const Ref<System::Array<System::String>> paths = [] {
        auto a = MakeRef<System::Array<System::String>>(int32_t(PATHS.size()));
        for (size_t i = 0; i < PATHS.size(); ++i)
            (*a)[int32_t(i)] = System::String::FromUTF8(PATHS[i]);
        return a;
    }();
    cChaseOrbiumMisc::loadPrefab(s_BulletOrgs, paths, index);
}

void cChaseOrbium0004010::unload() {
    cChaseOrbiumMisc::unloadPrefab(s_BulletOrgs);
}

Obj<GameObject> cChaseOrbium0004010::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // An id outside the beam table has no template index: nothing is entered rather than a template picked by -1.
    if (m_PrefabIndex < 0) {
        Logger::warning("cChaseOrbium0004010: orbium " + std::to_string(m_ID) + " has no beam tier; not fired");
        return nullptr;
    }
    // The array itself may be null, or hold null for this tier, when loading failed; both cases
    // end in the warning below.
    const Obj<GameObject> org = s_BulletOrgs != nullptr ? (*s_BulletOrgs)[m_PrefabIndex] : nullptr;
    if (org == nullptr) {
        Logger::warning("cChaseOrbium0004010: no template for the tier; nothing entered");
        return nullptr;
    }
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_Object = InstantiateSkill(org, parent);
    const Obj<GameObject> player = m_MakeMap != nullptr ? m_MakeMap->GetPlayer() : nullptr;
    if (player != nullptr)
        m_Object->transform()->set_rotation(player->transform()->rotation());
    SetCollisionSingleHit(false);
    GetObjControl();
    if (m_MakeMap != nullptr) {
        // The shoot-out is an effect of its own with its own life. If its template is missing it
        // is left out and the beam is still entered.
        const Ref<cChaseOrbium0004011> shoot = MakeRef<cChaseOrbium0004011>(m_MakeMap->gameObject());
        if (shoot->EntryDirect(m_MakeMap->transform(), x, y, z) != nullptr)
            m_MakeMap->AddBullets(shoot);
    }
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseOrbium0004010::UpdateEnemy(float px, float) {
    // The first update only starts the clock; that frame's time is not taken off the life, and the
    // beam is not moved yet.
    if (m_State == eAIState::AI_STATE_APPEAR) {
        m_State = eAIState::AI_STATE_ACCEL1;
        m_WaitCount = m_LifeTime;
        return;
    }
    if (m_State != eAIState::AI_STATE_ACCEL1)
        return;
    CheckCollisionOff();
    m_X = px;
    if (m_MakeMap != nullptr) {
        // The beam follows the player's height but stays at 1 or above: a player at 0.2 gives 1,
        // one at 2.5 gives 2.5. FireAction enters it at the same 1.0.
        m_Y = std::max(m_MakeMap->GetPlayerY(), 1.0f);
        m_Z = m_MakeMap->GetPlayerZ();
        if (const Obj<GameObject> player = m_MakeMap->GetPlayer(); player != nullptr && m_Object != nullptr)
            m_Object->transform()->set_rotation(player->transform()->rotation());
    }
    // The life is tested again after the subtraction, so the beam ends in the very frame in which
    // it runs out.
    if (m_WaitCount > 0)
        m_WaitCount -= TavroEngine::Time::deltaTime();
    if (m_WaitCount > 0)
        return;
    EndSkillObject(*this);
    // Releases FireAction, which holds back the next beam until this is set.
    if (m_Beh != nullptr)
        m_Beh->m_Done = true;
}

// ---- the shoot-out ----

cChaseOrbium0004011::cChaseOrbium0004011(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    preload();
}
void cChaseOrbium0004011::preload() {
    LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH);
}
void cChaseOrbium0004011::unload() {
    m_BulletOrg = nullptr;
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0004011::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    return PlainEntry(*this, m_BulletOrg, parent, x, y, z);
}
void cChaseOrbium0004011::UpdateEnemy(float, float) {
    StepSkillLife(*this, LIFE_TIME);
}

// ---- the hit effect ----

cChaseOrbium0004012::cChaseOrbium0004012(const Obj<GameObject>& obj, float AttributeEffect,
                                         const Ref<System::Object>& attachEnemy)
    : cChaseEnemy(obj), m_AttachEnemy(RefAs<cChaseEnemy>(attachEnemy)) {
    // Decided once, while the attached enemy is known. It selects whether UpdateEnemy adds the
    // boss slot's offset to the depth; without a stage it is false.
    m_TargetIsBoss = m_AttachEnemy != nullptr && m_MakeMap != nullptr && m_MakeMap->GetBoss() == m_AttachEnemy;
    preload();
    m_AttributeEffect = AttributeEffect;
}
void cChaseOrbium0004012::preload() {
    LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH);
}
void cChaseOrbium0004012::unload() {
    m_BulletOrg = nullptr;
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0004012::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    return PlainEntry(*this, m_BulletOrg, parent, x, y, z);
}
void cChaseOrbium0004012::UpdateEnemy(float, float) {
    // The hit sound belongs to the APPEAR update, so it is not repeated once the state has moved
    // on.
    if (m_State == eAIState::AI_STATE_APPEAR) {
        StepSkillLife(*this, LIFE_TIME);
        PlayAttributeEffect();
        return;
    }
    if (m_State == eAIState::AI_STATE_ACCEL1 && m_AttachEnemy != nullptr) {
        // The position is copied before the test for a lost object, so the effect stays at the
        // enemy's last coordinates. The height from entry is kept.
        m_X = m_AttachEnemy->m_X;
        m_Z = m_AttachEnemy->m_Z + (m_TargetIsBoss && m_MakeMap != nullptr ? m_MakeMap->GetBossZ() : 0.0f);
        if (m_AttachEnemy->GetObject() == nullptr) {
            // The enemy is gone: the effect fades out where it stands.
            if (m_Object != nullptr) {
                const auto fades = m_Object->GetComponentsInChildren<Eff_EnemyEffFade>();
                for (int32_t i = 0; i < fades->Length(); ++i)
                    (*fades)[i]->m_lightEff = true;
            }
            // Dropping the reference stops the following and keeps the fade from being triggered
            // again; the life below runs on as before.
            m_AttachEnemy = nullptr;
        }
    }
    StepSkillLife(*this, LIFE_TIME);
}
// Called after the life step, hence the test for an object. An effect without the audio component
// stays silent.
void cChaseOrbium0004012::PlayAttributeEffect() {
    if (m_Object == nullptr)
        return;
    if (const Obj<mbChaseLoadAudio> audio = m_Object->GetComponent<mbChaseLoadAudio>(); audio != nullptr)
        audio->PlayHit(m_AttributeEffect);
}

// ---- the chain's bolt ----

cChaseOrbium0004013::cChaseOrbium0004013(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    // The bolt places itself in world space: the stage does not place it on the course.
    m_EnemyId = -1;
    preload();
}
void cChaseOrbium0004013::preload() {
    LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH);
}
void cChaseOrbium0004013::unload() {
    m_BulletOrg = nullptr;
    m_Loaded = false;
}

// A separate entry for bolts that takes the two ends instead of coordinates. A null start means
// the player; a null boss means that the target is hit as an ordinary enemy.
Obj<GameObject> cChaseOrbium0004013::EntryDirect(const Obj<Transform>& parent, const Ref<cChaseEnemy>& start,
                                                 const Ref<cChaseEnemy>& target, const Obj<cBossBehaviour>& boss) {
    if (m_BulletOrg == nullptr)
        return nullptr;
    m_TargetEnemy = target;
    m_TargetBoss = boss;
    m_StartEnemy = start;
    IsHit = false;
    // getStartPoint reads m_StartEnemy, so the ends must be stored before this call.
    const Vector3 p = getStartPoint();
    m_X = p.x;
    m_Y = p.y;
    m_Z = p.z;
    m_Object = InstantiateSkill(m_BulletOrg, parent);
    m_Object->transform()->set_position(p);
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    // May be null; Strike then skips the fade animation.
    m_FadeOutAnimation = m_Object->GetComponentInChildren<TavroEngine::Animation>();
    return m_Object;
}

// The start in the stage's coordinates, used once at entry. The player's point is raised by 0.5,
// as in getStartWorldPosition.
Vector3 cChaseOrbium0004013::getStartPoint() {
    if (m_StartEnemy == nullptr)
        return m_MakeMap != nullptr
                   ? Vector3(m_MakeMap->GetPlayerX(), m_MakeMap->GetPlayerY() + 0.5f, m_MakeMap->GetPlayerZ())
                   : Vector3();
    return cChaseOrbiumMisc::GetPosition(m_StartEnemy, m_MakeMap, Vector3(1, 1, 1), false);
}

// The start in world space, read anew on each update so that the bolt's root moves with the player
// or the enemy it springs from.
Vector3 cChaseOrbium0004013::getStartWorldPosition() {
    if (m_StartEnemy != nullptr)
        return cChaseOrbiumMisc::GetWorldPosition(m_StartEnemy);
    const Obj<GameObject> player = m_MakeMap != nullptr ? m_MakeMap->GetPlayer() : nullptr;
    Vector3 p = player != nullptr ? player->transform()->position() : Vector3();
    p.y += 0.5f;
    return p;
}

// The player as start always counts as alive; an enemy counts while its object exists, whatever
// its hit points.
bool cChaseOrbium0004013::checkStartAlive() const {
    return m_StartEnemy == nullptr || m_StartEnemy->GetObject() != nullptr;
}

bool cChaseOrbium0004013::checkTargetAlive() const {
    return m_TargetEnemy != nullptr && m_TargetEnemy->GetObject() != nullptr;
}

void cChaseOrbium0004013::UpdateEnemy(float, float) {
    // Holds elapsed seconds, not a ratio; the division by APPROACH_TIME comes further down.
    m_ScaleRatio += TavroEngine::Time::deltaTime();
    if (checkTargetAlive()) {
        // Both points keep their last value when the target goes. TargetPoint is where ExecAll
        // continues the chain, TargetPosition only sets the bolt's length.
        TargetPoint =
            cChaseOrbiumMisc::GetPosition(m_TargetEnemy, m_MakeMap, Vector3(1, 1, 1), m_TargetBoss != nullptr);
        TargetPosition = m_TargetEnemy->GetObject()->transform()->position();
    }
    const Obj<GameObject> control = GetControlObject();
    // When either end is gone the bolt is no longer moved or stretched and keeps its last shape.
    if (checkStartAlive() && checkTargetAlive() && control != nullptr && m_Object != nullptr) {
        const Vector3 s = getStartWorldPosition();
        m_Object->transform()->set_position(s);
        // The z scale is the grown share of the distance: after 0.06 s the share is 0.06 / 0.15 =
        // 0.4, so a target 10 away gives a scale of 4. The cap stops the growth at the target.
        // LookAt then turns the z axis towards it.
        const float grow = std::min(m_ScaleRatio / APPROACH_TIME, 1.0f);
        control->transform()->set_localScale(Vector3(1, 1, grow * (TargetPosition - s).magnitude()));
        control->transform()->LookAt(cChaseOrbiumMisc::GetWorldPosition(m_TargetEnemy));
    }
    switch (m_State) {
    // The wait starts here and is first reduced on the next update, while the growth already
    // counted this frame, so the bolt has full length when the wait runs out.
    case eAIState::AI_STATE_APPEAR:
        m_State = eAIState::AI_STATE_ACCEL1;
        m_WaitCount = APPROACH_TIME;
        break;
    case eAIState::AI_STATE_ACCEL1:
        if (m_WaitCount > 0)
            m_WaitCount -= TavroEngine::Time::deltaTime();
        // A target lost on the way ends the wait early, so the chain does not hang on it.
        if (m_WaitCount > 0 && checkTargetAlive())
            break;
        Strike();
        break;
    case eAIState::AI_STATE_ACCEL2:
        if (m_WaitCount > 0)
            m_WaitCount -= TavroEngine::Time::deltaTime();
        if (m_WaitCount <= 0)
            EndSkillObject(*this);
        break;
    default:
        break;
    }
}

// Runs once per bolt, since it moves the state to ACCEL2 first. Damage is optional here, but IsHit
// must be set on every path because ExecAll waits for it.
void cChaseOrbium0004013::Strike() {
    m_State = eAIState::AI_STATE_ACCEL2;
    m_WaitCount = REMNANT_TIME;
    if (m_FadeOutAnimation != nullptr)
        m_FadeOutAnimation->Play();
    // The record is added by createObject4All after entry; a bolt without one does no damage but
    // still lets the chain go on.
    const Obj<cChaseAttackInfo> cai =
        m_Object != nullptr ? m_Object->GetComponentInChildren<cChaseAttackInfo>() : nullptr;
    if (cai != nullptr) {
        // The target is tested again because it may have died or begun to disappear since ExecAll
        // chose it. Boss damage goes through the boss behaviour, other damage to the enemy itself.
        if (m_TargetBoss != nullptr) {
            if (BossAlive())
                m_TargetBoss->ExecuteDamage(cai, true, 0);
        } else if (checkTargetAlive() && m_TargetEnemy->CurrentHP() > 0 && !m_TargetEnemy->get_Disappear()) {
            m_TargetEnemy->ExecuteDamage(cai, true, true, 0);
        }
    }
    // Also when the target was gone: the chain goes on from its last aim point.
    IsHit = true;
}

} // namespace Tovrin1::Chase

// ---- the casting ----

void cChaseOrbium0004Beh::Start() {
    // Only components of this behaviour's own object are searched, so it has to be added to the
    // stage's object.
    mm = GetComponent<cMakeMap>();
    if (mm == nullptr || m_OrbiumAction == nullptr) {
        Logger::warning("cChaseOrbium0004Beh: no stage or action; nothing fired");
        TavroEngine::Object::Destroy(Obj<cChaseOrbium0004Beh>(this));
        return;
    }
    const auto& ma = m_OrbiumAction;
    m_FireNum = 1;
    if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::TRIPLE)
        m_FireNum = 3;
    else if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::DOUBLE)
        m_FireNum = 2;
    // The chain ignores m_FireNum; its length depends on the targets it finds.
    if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::ZODEROD)
        StartCoroutine(ExecAll());
    else
        StartCoroutine(FireAction());
}

// Beams run one after another. With TRIPLE and id 7 each lives 3.5 s, so they start at about 0,
// 3.6 and 7.2 s, plus a few frames.
IEnumerator cChaseOrbium0004Beh::FireAction() {
    using namespace Tovrin1::Chase;
    for (int32_t i = 0; i < m_FireNum; ++i) {
        // Must be cleared before each beam, or the flag left by the previous one would end the
        // wait at once and the beams would overlap.
        m_Done = false;
        bool entered = false;
        if (mm != nullptr) {
            const Ref<cChaseOrbium0004010> beam =
                MakeRef<cChaseOrbium0004010>(mm->gameObject(), m_ID, Obj<cChaseOrbium0004Beh>(this));
            if (const Obj<GameObject> obj =
                    beam->EntryDirect(mm->transform(), mm->GetPlayerX(), 1.0f, mm->GetPlayerZ())) {
                const Obj<cChaseAttackInfo> cai = AddSkillAttackRecord(obj, m_OrbiumAction, true, false);
                cai->m_ID = Tovrin1::Model::eOrbium(m_ID);
                // Each beam carries its own number: the enemy's thunder handling counts a beam's hits by it.
                cai->m_SubIdx = cChaseEnemy::m_SerialID;
                mm->AddBullets(beam);
                entered = true;
            }
        }
        // The last beam is not waited for: the behaviour goes a frame later while the beam plays
        // on, which is why the beam tests m_Beh before it reports.
        if (i + 1 >= m_FireNum)
            break;
        // A beam that was not entered never ends: the next one does not wait for it.
        while (entered && !m_Done)
            co_yield nullptr;
        co_yield MakeRef<TavroEngine::WaitForSeconds>(INTERVAL_TIME);
    }
    co_yield nullptr;
    TavroEngine::Object::Destroy(Obj<cChaseOrbium0004Beh>(this));
}

// Picks the nearest target not yet struck, measured from the last point struck. On a line with the
// player at 0 and enemies at 3, 8 and -4, the order is 3, then 8 (5 away against 7), then -4.
IEnumerator cChaseOrbium0004Beh::ExecAll() {
    using namespace Tovrin1::Chase;
    const Obj<GameObject> player = mm != nullptr ? mm->GetPlayer() : nullptr;
    Vector3 pivot = player != nullptr ? player->transform()->position() : Vector3();
    Ref<cChaseEnemy> start_enemy;
    std::vector<Ref<cChaseEnemy>> end_targets;
    const auto struck = [&](const Ref<cChaseEnemy>& e) {
        return std::find(end_targets.begin(), end_targets.end(), e) != end_targets.end();
    };
    while (mm != nullptr) {
        Ref<cChaseEnemy> target;
        float min_distance = std::numeric_limits<float>::max();
        Obj<cBossBehaviour> boss_behaviour;
        for (const Ref<cChaseEnemy>& e : mm->get_ChaseEnemies()) {
            // Targets are chosen afresh for each bolt, so enemies that died or appeared during the
            // chain are taken into account.
            if (e == nullptr || e->CurrentHP() <= 0 || e->get_Disappear() || struck(e) || e->GetObject() == nullptr)
                continue;
            const float d = (cChaseOrbiumMisc::GetWorldPosition(e) - pivot).magnitude();
            // The strict comparison keeps the first enemy in the list when two are equally near.
            if (d < min_distance) {
                target = e;
                min_distance = d;
            }
        }
        // The boss competes against the minimum left by the loop above, so it is taken only when
        // it is nearer than every eligible enemy.
        if (cMakeMap::m_MissionGoal == Tovrin1::GM::eMissionGoal::BOSS) {
            const Ref<cChaseEnemy> boss = mm->GetBoss();
            if (boss != nullptr && !struck(boss) && boss->GetObject() != nullptr &&
                Tovrin1::GM::cBattleParam::instance()->enemy.hp > 0) {
                const float d = (cChaseOrbiumMisc::GetPosition(boss, mm, Vector3(1, 1, 1), true) - pivot).magnitude();
                if (d < min_distance) {
                    target = boss;
                    // Set only when the boss wins, and null again for each new target; Strike uses
                    // it to tell the two kinds of damage apart.
                    boss_behaviour = mm->GetBossBehaviour();
                }
            }
        }
        if (target == nullptr)
            break;
        // Recorded before the bolt is made. If the bolt fails, the loop continues without
        // yielding, and this entry is what keeps it from choosing the same target forever.
        end_targets.push_back(target);
        const Ref<cChaseOrbium0004013> shot = createObject4All(start_enemy, target, boss_behaviour);
        if (shot == nullptr)
            continue;
        while (!shot->IsHit)
            co_yield nullptr;
        // Moved on only after a strike; a failed bolt leaves start and pivot at the last point
        // struck.
        pivot = shot->TargetPoint;
        start_enemy = target;
    }
    co_yield nullptr;
    TavroEngine::Object::Destroy(Obj<cChaseOrbium0004Beh>(this));
}

Ref<Tovrin1::Chase::cChaseOrbium0004013>
cChaseOrbium0004Beh::createObject4All(const Ref<Tovrin1::Chase::cChaseEnemy>& start_enemy,
                                      const Ref<Tovrin1::Chase::cChaseEnemy>& target_enemy,
                                      const Obj<cBossBehaviour>& boss_behaviour) {
    using namespace Tovrin1::Chase;
    // Uses mm without a test: the caller must hold a valid stage, as the loop condition in ExecAll
    // ensures.
    const Ref<cChaseOrbium0004013> shot = MakeRef<cChaseOrbium0004013>(mm->gameObject());
    const Obj<GameObject> obj = shot->EntryDirect(mm->transform(), start_enemy, target_enemy, boss_behaviour);
    if (obj == nullptr)
        return nullptr;
    const Obj<cChaseAttackInfo> cai = AddSkillAttackRecord(obj, m_OrbiumAction, true, true);
    // Bolts share the fixed number -1, unlike beams, which each take a serial number.
    cai->m_SubIdx = -1;
    mm->AddBullets(shot);
    return shot;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0004Beh, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0004010, "Tovrin1.Chase", "Tovrin1.dll") {
    // The beam's preload is not registered; it needs a tier index, which the constructor supplies.
    klass.Method<&cChaseOrbium0004010::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0004011, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseOrbium0004011::preload>().Method<&cChaseOrbium0004011::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0004012, "Tovrin1.Chase", "Tovrin1.dll") {
    // The argument types must match the constructor: the enemy comes in as a plain System::Object
    // and is cast there.
    klass.Constructor<Obj<GameObject>, float, Ref<System::Object>>();
    klass.Method<&cChaseOrbium0004012::preload>().Method<&cChaseOrbium0004012::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0004013, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium0004013::preload>().Method<&cChaseOrbium0004013::unload>();
}
} // namespace Tovrin1::Chase
