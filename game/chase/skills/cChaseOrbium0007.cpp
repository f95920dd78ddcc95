/*
 * Carries a life-draining cast through a chain of short-lived objects, each entered on the stage
 * and then handed to its bullet list. The casting component picks targets by index and enters
 * marks on them; a mark counts down, damages its target and enters an orb; the orb homes in on the
 * player, heals and enters a closing effect. An attack record is copied from cast to mark to orb,
 * where m_Attack becomes the amount to heal. Templates are static, loaded by the constructors and
 * shared until unload.
 */
#include "game/chase/skills/cChaseOrbium0007.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/skills/cChaseOrbium0005.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/duel/cAssist.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::GM::eOrbiumAction;

namespace Tovrin1::Chase {

namespace {

// A record whose m_ID equals this takes the first mark template and heal level 1; any other id
// takes the second template and level 2.
constexpr int32_t kDrainId = 15;

bool DrainBossAlive() {
    return GM::cBattleParam::instance()->enemy.hp > 0;
}

} // namespace

// ---- the orb ----

cChaseOrbium0007010::cChaseOrbium0007010(const Obj<GameObject>& obj, eOrbiumBranch branch)
    : cChaseEnemy(obj), m_OrbiumBranch(branch) {
    BULLET_SCALE_X = cMakeMap::GetLaneSize();
    preload(branch);
}

void cChaseOrbium0007010::preload(eOrbiumBranch branch) {
    // Built on the first call and kept, with one path per branch so that a branch value is also
    // its index. The remainder test gives PATH02 to slots 1, 4, 7 and so on, and PATH01 to the
    // others: 4 % 3 is 1, 5 % 3 is 2.
    static const Ref<System::Array<System::String>> paths = [] {
        auto a = MakeRef<System::Array<System::String>>(int32_t(eOrbiumBranch::Max));
        for (int32_t i = 0; i < a->Length(); ++i)
            (*a)[i] = System::String::FromUTF8(i % 3 == 1 ? PATH02 : PATH01);
        return a;
    }();
    cChaseOrbiumMisc::loadPrefab(s_BulletOrgs, paths, int32_t(branch));
}

void cChaseOrbium0007010::unload() {
    cChaseOrbiumMisc::unloadPrefab(s_BulletOrgs);
}

void cChaseOrbium0007010::UpdateBossPos() {
    if (m_Target == nullptr)
        return;
    const Vector3 e = m_Target->GetEmitterPos(m_Target->GetEmitter());
    m_TargetX = e.x;
    m_TargetY = e.y;
    m_TargetZ = e.z;
}

Obj<GameObject> cChaseOrbium0007010::EntryDirect(const Obj<Transform>& parent, float x, float y, float z,
                                                 int32_t target) {
    const int32_t branch = int32_t(m_OrbiumBranch);
    const Obj<GameObject> org =
        s_BulletOrgs != nullptr && branch < s_BulletOrgs->Length() ? (*s_BulletOrgs)[branch] : nullptr;
    if (org == nullptr) {
        Logger::warning("cChaseOrbium0007010: no template for the branch; nothing entered");
        return nullptr;
    }
    Vector3 start(x, y, z + 40.0f);
    m_Target = nullptr;
    if (m_MakeMap != nullptr && target == -1) {
        m_Target = m_MakeMap->GetBoss();
        if (m_Target != nullptr) {
            m_TargetIsBoss = true;
            // A boss's m_Z is added to the stage's boss Z, while an ordinary enemy's is used as it
            // stands: 30 and 2 give 32.
            m_TargetZ = m_MakeMap->GetBossZ() + m_Target->m_Z;
        }
    } else if (m_MakeMap != nullptr && target >= 0 && size_t(target) < m_MakeMap->get_ChaseEnemies().size()) {
        m_Target = m_MakeMap->get_ChaseEnemies()[size_t(target)];
        m_TargetIsBoss = false;
        if (m_Target != nullptr)
            m_TargetZ = m_Target->m_Z;
    }
    if (m_Target != nullptr) {
        if (m_TargetIsBoss && m_Target->GetEmitter() != nullptr) {
            UpdateBossPos();
        } else {
            m_TargetYOfs = SkillAimYOffset(*m_Target);
            m_TargetX = m_Target->m_X;
            m_TargetY = m_TargetYOfs + m_Target->m_Y;
        }
        start = Vector3(m_TargetX, m_TargetY, m_TargetZ);
    }
    m_X = start.x;
    m_Y = start.y;
    m_Z = start.z;
    m_SplineStart = start;
    m_SplineEnd = Vector3(x, y, z);
    // The pivot is the midpoint lifted by 5 with a random sideways shift: from (0, 1, 40) to (0,
    // 1, 0) a random value of 0.25 gives (-1, 6, 20). It stays fixed while the end point moves
    // with the player.
    m_SplinePivot = (m_SplineStart + m_SplineEnd) * 0.5f;
    m_SplinePivot.x += TavroEngine::Random::value() * 4.0f - 2.0f;
    m_SplinePivot.y += 5.0f;
    m_Object = InstantiateSkill(org, parent);
    m_AudioClip = m_Object->GetComponentInChildren<cChaseAudioClip>();
    SetCollisionSingleHit(true);
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

// The first call only arms the timer, so the flight begins on the next one. The call that uses up
// the time heals, shows the effect and ends the object.
void cChaseOrbium0007010::UpdateEnemy(float, float) {
    if (m_State == eAIState::AI_STATE_APPEAR) {
        m_State = eAIState::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_TIME;
        return;
    }
    if (m_State != eAIState::AI_STATE_ACCEL1 || m_MakeMap == nullptr)
        return;
    cMakeMap& mm = *m_MakeMap;
    m_SplineEnd = Vector3(mm.GetPlayerX(), mm.GetPlayerY(), mm.GetPlayerZ());
    // Progress runs from 0 to 1 as the timer falls: with 0.75 s left it is 0, with 0.375 s left
    // 0.5. The position is computed before the timer is reduced, so the first step shows the start
    // point.
    const Vector3 p =
        Tovrin1::Duel::cAssist::CalcSpline2(m_SplineStart, m_SplinePivot, m_SplineEnd, 1.0f - m_WaitCount / LIFE_TIME);
    m_X = p.x;
    m_Y = p.y;
    m_Z = p.z;
    if (m_WaitCount > 0)
        m_WaitCount -= TavroEngine::Time::deltaTime();
    if (m_WaitCount > 0 || m_Object == nullptr)
        return;
    // Drain stored the heal amount in this record's m_Attack. Without a record nothing is healed
    // or shown, and without a player only the effect can appear; the orb ends in either case.
    if (const Obj<cChaseAttackInfo> cai = m_Object->GetComponent<cChaseAttackInfo>(); cai != nullptr) {
        if (const Obj<cChasePlayer> player = mm.get_ChasePlayer(); player != nullptr)
            player->HealHP(cai->m_Attack);
        const Ref<cChaseOrbium0007011> heal = MakeRef<cChaseOrbium0007011>(mm.gameObject(), 1.0f);
        if (heal->EntryDirect(mm.transform(), m_X, m_Y, m_Z, int32_t(cai->m_ID) == kDrainId ? 1 : 2) != nullptr)
            mm.AddBullets(heal);
    }
    EndSkillObject(*this);
}

// ---- the heal effect ----

cChaseOrbium0007011::cChaseOrbium0007011(const Obj<GameObject>& obj, float AttributeEffect)
    : cChaseEnemy(obj), m_AttributeEffect(AttributeEffect) {
    preload();
}
void cChaseOrbium0007011::preload() {
    if (m_Loaded)
        return;
    bool each = false;
    LoadSkillTemplate(m_Bullet01Org, m_Loaded, PATH01);
    LoadSkillTemplate(m_Bullet02Org, each, PATH02);
}
// The flag is cleared with the templates; left true, it would make the next preload return at once
// and leave both null.
void cChaseOrbium0007011::unload() {
    m_Bullet01Org = m_Bullet02Org = nullptr;
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0007011::EntryDirect(const Obj<Transform>& parent, float x, float y, float z,
                                                 int32_t level) {
    return EnterLevelEffect(*this, m_Bullet01Org, m_Bullet02Org, parent, x, y, z, level);
}
void cChaseOrbium0007011::UpdateEnemy(float, float) {
    // Taken before StepSkillLife, so a state change made in there cannot hide that this is the
    // first update.
    const bool starting = m_State == eAIState::AI_STATE_APPEAR;
    StepSkillLife(*this, LIFE_TIME);
    if (starting)
        PlayAttributeEffect();
}
void cChaseOrbium0007011::PlayAttributeEffect() {
    PlaySkillHit(m_Object, m_AttributeEffect);
}

// ---- the mark ----

cChaseOrbium0007012::cChaseOrbium0007012(const Obj<GameObject>& obj, float AttributeEffect, eOrbiumBranch branch)
    : cChaseEnemy(obj), m_AttributeEffect(AttributeEffect), m_Branch(branch) {
    preload();
}
void cChaseOrbium0007012::preload() {
    if (m_Loaded)
        return;
    bool each = false;
    LoadSkillTemplate(m_Bullet01Org, m_Loaded, PATH01);
    LoadSkillTemplate(m_Bullet02Org, each, PATH02);
}
void cChaseOrbium0007012::unload() {
    m_Bullet01Org = m_Bullet02Org = nullptr;
    m_Loaded = false;
}

Obj<GameObject> cChaseOrbium0007012::EntryDirect(const Obj<cMakeMap>& mm, const Ref<cChaseEnemy>& target,
                                                 const Obj<cBossBehaviour>& boss, const Obj<cChaseAttackInfo>& cai) {
    if (target == nullptr || cai == nullptr || mm == nullptr) {
        Logger::error("Drain Error.");
        return nullptr;
    }
    const Obj<GameObject> org = int32_t(cai->m_ID) == kDrainId ? m_Bullet01Org : m_Bullet02Org;
    if (org == nullptr) {
        Logger::warning("cChaseOrbium0007012: no template for the mark; nothing entered");
        return nullptr;
    }
    m_MakeMap = mm;
    const Vector3 pos =
        cChaseOrbiumMisc::GetPosition(target, mm, Vector3(cMakeMap::GetLaneSize(), 1.0f, 0.3f), boss != nullptr);
    m_Object = TavroEngine::Object::Instantiate(org, pos, mm->transform()->rotation());
    m_Object->transform()->set_parent(mm->transform());
    m_TargetEnemy = target;
    m_TargetBoss = boss;
    // The mark needs its own copy because the cast can end first and destroy its record: with
    // ZODEROD the last enemy's mark drains after 0.66 s, while the cast waits only 0.0625 s and
    // one more yield.
    m_Cai = m_Object->AddComponent<cChaseAttackInfo>();
    m_Cai->Import(cai);
    m_X = pos.x;
    m_Y = pos.y + 0.5f;
    m_Z = pos.z;
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

// Keeps the mark on its target, preferring the emitter and otherwise using the same position and
// 0.5 lift as at entry, so that it does not jump. With no target the last position stays.
void cChaseOrbium0007012::Follow() {
    if (m_TargetEnemy == nullptr)
        return;
    if (const Obj<GameObject> emitter = m_TargetEnemy->GetEmitter(); emitter != nullptr) {
        const Vector3 e = m_TargetEnemy->GetEmitterPos(emitter);
        m_X = e.x;
        m_Y = e.y;
        m_Z = e.z;
        return;
    }
    const Vector3 p = cChaseOrbiumMisc::GetPosition(
        m_TargetEnemy, m_MakeMap, Vector3(cMakeMap::GetLaneSize(), 1.0f, 0.3f), m_TargetBoss != nullptr);
    m_X = p.x;
    m_Y = p.y + 0.5f;
    m_Z = p.z;
}

// Damages the target, then sends out an orb worth a share of that damage. A target that died or
// vanished during the countdown ends the method early, so neither orb nor heal follows.
void cChaseOrbium0007012::Drain() {
    if (m_MakeMap == nullptr || m_TargetEnemy == nullptr)
        return;
    cMakeMap& mm = *m_MakeMap;
    if (m_TargetBoss != nullptr) {
        if (!DrainBossAlive())
            return;
        m_TargetBoss->ExecuteDamage(m_Cai, true, 0);
    } else {
        if (m_TargetEnemy->GetObject() == nullptr || m_TargetEnemy->CurrentHP() <= 0 || m_TargetEnemy->get_Disappear())
            return;
        m_TargetEnemy->ExecuteDamage(m_Cai, true, true, 0);
    }
    // Must be read after ExecuteDamage, since it reports the latest hit.
    const int64_t drained = m_TargetEnemy->get_LastDamageValue();
    const Ref<cChaseOrbium0007010> orb = MakeRef<cChaseOrbium0007010>(mm.gameObject(), m_Branch);
    // The mark keeps its target by reference, and the enemy list can change during the countdown,
    // so the index is looked up now. For a boss it stays at -1, the value the orb's EntryDirect
    // takes as the boss.
    int32_t index = -1;
    if (m_TargetBoss == nullptr) {
        const auto& list = mm.get_ChaseEnemies();
        const auto it = std::find(list.begin(), list.end(), m_TargetEnemy);
        index = it != list.end() ? int32_t(it - list.begin()) : -1;
    }
    const Obj<GameObject> obj = orb->EntryDirect(mm.transform(), mm.GetPlayerX(), 1.0f, mm.GetPlayerZ(), index);
    if (obj == nullptr)
        return;
    const Obj<cChaseAttackInfo> cai = obj->AddComponent<cChaseAttackInfo>();
    cai->Import(m_Cai);
    cai->m_OrbiumAction = eOrbiumAction::DRAIN_HEAL;
    float rate = cMakeMap::GetStageParam(eStageParamKind::DRAIN_HEAL_RATIO);
    // A negative share heals nothing; none set heals the whole damage.
    if (rate < 0)
        rate = 0;
    else if (rate == 0)
        rate = 1;
    // The cast to an integer drops the fraction: a rate of 0.5 on 301 damage stores 150.
    cai->m_Attack = int64_t(rate * float(drained));
    mm.AddBullets(orb);
}

// Steps through entry, a countdown and a lingering phase. Time past the countdown's end is not
// carried over: with 0.01 s left and a step of 0.05 s the timer reaches -0.04 and is then set to
// the full 5 s.
void cChaseOrbium0007012::UpdateEnemy(float, float) {
    const float dt = TavroEngine::Time::deltaTime();
    switch (m_State) {
    case eAIState::AI_STATE_APPEAR:
        m_State = eAIState::AI01_STATE_ACCEL1;
        m_WaitCount = DAMAGE_TIME;
        break;
    case eAIState::AI01_STATE_ACCEL1:
        m_WaitCount -= dt;
        if (m_WaitCount <= 0) {
            // State and timer change before the drain, so the next update lands in the lingering
            // phase and the damage is dealt once.
            m_State = eAIState::AI_STATE_ACCEL2;
            m_WaitCount = LIFE_TIME;
            PlayAttributeEffect();
            Drain();
        }
        Follow();
        break;
    case eAIState::AI_STATE_ACCEL2:
        if (m_WaitCount > 0)
            m_WaitCount -= dt;
        if (m_WaitCount <= 0)
            EndSkillObject(*this);
        break;
    default:
        break;
    }
}

void cChaseOrbium0007012::PlayAttributeEffect() {
    PlaySkillHit(m_Object, m_AttributeEffect);
}

} // namespace Tovrin1::Chase

// ---- the casting ----

void cChaseOrbium0007Beh::Start() {
    mm = GetComponent<cMakeMap>();
    if (mm == nullptr || m_OrbiumAction == nullptr) {
        Logger::warning("cChaseOrbium0007Beh: no stage or action; nothing fired");
        TavroEngine::Object::Destroy(Obj<cChaseOrbium0007Beh>(this));
        return;
    }
    const auto& ma = m_OrbiumAction;
    m_FireNum = 1;
    if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::DOUBLE)
        m_FireNum = 2;
    else if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::TRIPLE)
        m_FireNum = 3;
    m_Cai = Tovrin1::Chase::AddSkillAttackRecord(gameObject(), ma, true, false);
    // Set before a coroutine starts, because each mark copies this record and picks its template
    // by m_ID.
    m_Cai->m_ID = Tovrin1::Model::eOrbium(m_ID);
    m_FireCount = 0;
    if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::ZODEROD)
        StartCoroutine(FireActionAll());
    else
        StartCoroutine(FireActionOne());
}

void cChaseOrbium0007Beh::OnDestroy() {
    // The marks carry copies; the template record on the stage object goes with the cast.
    if (m_Cai != nullptr)
        TavroEngine::Object::Destroy(m_Cai);
    m_Cai = nullptr;
}

void cChaseOrbium0007Beh::AddBullet(Tovrin1::Chase::eOrbiumBranch branch, int32_t id) {
    using namespace Tovrin1::Chase;
    if (id == -2 || mm == nullptr)
        return;
    Ref<cChaseEnemy> target;
    Obj<cBossBehaviour> boss;
    if (id == -1) {
        target = mm->GetBoss();
        if (target == nullptr || Tovrin1::GM::cBattleParam::instance()->enemy.hp <= 0)
            return;
        target->m_CauseOfDeath = Tovrin1::GM::eCauseOfDeath::HIT_TO_ORBIUM;
        boss = mm->GetBossBehaviour();
    } else {
        // An index past the list, or a negative one that wraps to a huge size_t, leaves target
        // null, and the mark's EntryDirect then logs and refuses it. A dead or disappearing enemy
        // is dropped here without a log.
        if (size_t(id) < mm->get_ChaseEnemies().size())
            target = mm->get_ChaseEnemies()[size_t(id)];
        if (target != nullptr &&
            (target->GetObject() == nullptr || target->CurrentHP() <= 0 || target->get_Disappear()))
            return;
    }
    const Ref<cChaseOrbium0007012> mark = MakeRef<cChaseOrbium0007012>(mm->gameObject(), 1.0f, branch);
    if (mark->EntryDirect(mm, target, boss, m_Cai) != nullptr)
        mm->AddBullets(mark);
}

// The aim is read again for each mark, so a later one can land on a different target. The wait
// also follows the last mark: TRIPLE places marks at about 0, 1 and 2 s and ends the cast at about
// 3 s.
IEnumerator cChaseOrbium0007Beh::FireActionOne() {
    using namespace Tovrin1::Chase;
    for (int32_t i = 0; i < m_FireNum; ++i) {
        m_FireCount = i + 1;
        AddBullet(m_OrbiumAction->isBurst() ? eOrbiumBranch::Burst01 : eOrbiumBranch::Base01,
                  mm != nullptr ? mm->m_AimedEnemy : -2);
        co_yield MakeRef<TavroEngine::WaitForSeconds>(INTERVAL_TIME);
    }
    co_yield nullptr;
    TavroEngine::Object::Destroy(Obj<cChaseOrbium0007Beh>(this));
}

IEnumerator cChaseOrbium0007Beh::FireActionAll() {
    using namespace Tovrin1::Chase;
    // The list may grow or shrink while the marks go out: its length is read again each step.
    for (size_t i = 0; mm != nullptr && i < mm->get_ChaseEnemies().size(); ++i) {
        const Ref<cChaseEnemy> e = mm->get_ChaseEnemies()[i];
        // An empty slot is passed over without a wait, but a dead enemy that still has its object
        // costs one interval, because AddBullet is what rejects it. Sixteen intervals take 1 s.
        if (e == nullptr || e->GetObject() == nullptr)
            continue;
        AddBullet(eOrbiumBranch::All01, int32_t(i));
        co_yield MakeRef<TavroEngine::WaitForSeconds>(ALL_INTERVAL_TIME);
    }
    if (mm != nullptr && cMakeMap::m_MissionGoal == Tovrin1::GM::eMissionGoal::BOSS)
        AddBullet(eOrbiumBranch::All01, -1);
    co_yield nullptr;
    TavroEngine::Object::Destroy(Obj<cChaseOrbium0007Beh>(this));
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0007Beh, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0007010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium0007010::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0007011, "Tovrin1.Chase", "Tovrin1.dll") {
    // Unlike the orb and the mark, the heal effect also registers its constructor and EntryDirect.
    klass.Constructor<Obj<GameObject>, float>();
    klass.Method<&cChaseOrbium0007011::preload>().Method<&cChaseOrbium0007011::unload>();
    klass.Method<&cChaseOrbium0007011::EntryDirect>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0007012, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium0007012::preload>().Method<&cChaseOrbium0007012::unload>();
}
} // namespace Tovrin1::Chase
