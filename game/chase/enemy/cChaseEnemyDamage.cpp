// How a chase object takes a hit: the two entry points, the filters, the hit points, the report to the target
// mark, the hit effect object, thunder freeze and poison infection, the gauge points a hit sends to the player, and
// the third limit burst.

#include "game/chase/enemy/cChaseEnemy.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/mbChaseIll.h"
#include "game/chase/skills/cChaseOrbium00081Beh.h"
#include "game/chase/stage/cFloorInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <cstdlib>

namespace Tovrin1::Chase {

using namespace EnemyDetail;
using GM::eEffectType;
using GM::eOrbiumAction;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// The poison resistance of a defence row, and whether the row's reaction to poison nullifies or absorbs it.
struct PoisonDefence {
    float resistance = 0;
    bool immune = false;
};
// Folds the two attribute reactions that stop poison into one flag, so CheckIll needs a single
// test next to the numeric resistance.
PoisonDefence PoisonOf(const GM::cDefenceParam& dp) {
    using GameEnum::ElementAttribute;
    const ElementAttribute a = dp.AttributeOf(GameEnum::Element::Poison);
    return {dp.PowerOf(GameEnum::Element::Poison), a == ElementAttribute::Invalid || a == ElementAttribute::Absorption};
}

// An effect object entered at (x, y, z), with a level where the class's entry takes one, and handed to the stage.
void EnterEffect(cMakeMap& mm, const char* className, const std::vector<ScriptValue>& args, float x, float y, float z,
                 int32_t level = -1) {
    std::vector<ScriptValue> at{ScriptValue::FromFloat(x), ScriptValue::FromFloat(y), ScriptValue::FromFloat(z)};
    // The default of -1 means the class's entry takes no level. Zero or more is appended as a
    // fourth entry argument after x, y and z.
    if (level >= 0)
        at.push_back(ScriptValue::FromInt32(level));
    if (const Ref<cChaseEnemy> effect = EnterByName(mm, className, args, at); effect != nullptr)
        mm.AddBullets(effect);
}

} // namespace

// Entry for a collision. An ordinary enemy (m_EnemyId of 1 or more) takes the hit on its own hit
// points or gets a poison component, while a boss kind hands the collision to its behaviour.
// Anything else ignores the hit.
void cChaseEnemy::ExecuteDamage(const Obj<cChaseCollision>& cc) {
    if (cc == nullptr || m_AppearWait > 0)
        return;
    const Obj<cChaseAttackInfo> cai = cChaseAttackInfo::GetFromParent(cc->m_OtherObject);
    if (cai == nullptr || cai->m_NoHit)
        return;
    const bool enemy = m_EnemyId >= 1;
    if (!enemy && !IsBossKind(m_Kind))
        return;
    // Must be set before the branches: the hit-point overload is called below with calcDamageType
    // false and relies on the value stored here.
    m_DamageType = cChaseAttackInfo::GetEffectType(cai, m_DefenceParam);
    if (enemy) {
        // This branch takes no hit points itself. It only attaches the poison, and the common end
        // of the method still clears the attack's calculation flag.
        if (cai->m_OrbiumAction == eOrbiumAction::POISON && m_Object != nullptr) {
            // The poison keeps a copy of the attack: the mist that hit ends long before its ten seconds do, and its
            // record goes with it. The copy sits on a child of its own, out of the way of the lookups that climb
            // from the enemy's collisions to their owner's record.
            const Obj<cChaseOrbium00081Beh> poison = m_Object->AddComponent<cChaseOrbium00081Beh>();
            const Obj<GameObject> holder = GameObject::Create("poison_record");
            holder->transform()->set_parent(m_Object->transform());
            poison->m_Cai = holder->AddComponent<cChaseAttackInfo>();
            poison->m_Cai->Import(cai);
            poison->m_OwnsCai = true;
            poison->m_Enemy = this;
        } else {
            ExecuteDamage(cai, true, false, 0);
        }
    } else {
        const auto& battle = GM::cBattleParam::instance();
        // The cause is written only while the boss still has hit points, so a late hit cannot
        // replace the cause that killed it. It is set before the behaviour runs the hit, and a
        // kind not listed leaves the earlier cause standing.
        if (battle->enemy.hp > 0) {
            switch (cai->m_Kind) {
            case eStageParamKind::ORBIUM_ATTACK:
                battle->bossCauseOfDeath = eCauseOfDeath::HIT_TO_ORBIUM;
                break;
            case eStageParamKind::LIMIT_BURST:
                battle->bossCauseOfDeath = eCauseOfDeath::HIT_TO_LIMIT_BURST;
                break;
            case eStageParamKind::PLAYER_WEAPON:
                battle->bossCauseOfDeath = eCauseOfDeath::HIT_TO_WEAPON;
                break;
            case eStageParamKind::WALL_ATTACK:
                battle->bossCauseOfDeath = eCauseOfDeath::HIT_TO_WALL_ATTACK;
                break;
            default:
                break;
            }
        }
        if (m_ObjControl != nullptr)
            if (const Obj<cBossBehaviour> boss = m_ObjControl->GetComponent<cBossBehaviour>(); boss != nullptr)
                boss->ExecuteDamage(cc);
    }
    // Repeated here because the hit-point overload returns early in several cases without reaching
    // its own clearing of the flag.
    cai->set_isCalcDamage(false);
}

// Hit-point path of ordinary enemies, used by the collision entry and by poison ticks. The order
// matters: filters, hit points, hit effect, battle totals, target mark, then gauge points, since
// the later steps read what the earlier ones stored.
void cChaseEnemy::ExecuteDamage(const Obj<cChaseAttackInfo>& cai, bool hitEffect, bool calcDamageType, int32_t flag) {
    if (cai == nullptr || m_MakeMap == nullptr || !m_MakeMap->IsRaceStatRace())
        return;
    // An enemy at zero hit points takes no further hits, so it adds nothing more to the damage
    // totals or to the player's gauge.
    if (CheckDamageNG(cai) || m_HP == 0)
        return;
    int64_t damage = cChaseAttackInfo::GetDamage(cai, m_DefenceParam);
    if (calcDamageType)
        m_DamageType = cChaseAttackInfo::GetEffectType(cai, m_DefenceParam);
    const Obj<cChaseHP> hp = m_Object != nullptr ? m_Object->GetComponent<cChaseHP>() : nullptr;
    const int64_t before = m_HP;
    // An invincible enemy still goes through the rest of the hit: the effect appears and the mark
    // shows 0, but the steps that need damage above 0 are skipped.
    if (m_Invincible)
        damage = 0;
    if (hp != nullptr) {
        // The clamp works both ways. With 980 of 1000 hit points, damage of -50 stops at 1000, and
        // damage of 2000 stops at 0.
        m_HP = std::clamp<int64_t>(m_HP - damage, 0, m_MaxHP);
        hp->m_HP = int32_t(m_HP);
    }
    if (before > 0 && hp != nullptr && hitEffect) {
        const float attribute = cChaseAttackInfo::GetAttributeEffect(cai, m_DefenceParam);
        // A nonzero result means the attack was a poison check, whether or not it infected. Such a
        // hit ends here with no effect object, mark number or gauge points.
        if (CheckIll(cai) != 0)
            return;
        // Runs after the hit points are written, because the thunder case freezes only an enemy
        // that survived this hit.
        SetHitEffect(m_Emitter, m_BodyRadius, cai, false, attribute);
    }
    // GlowtideShares reads this kind to cut a limit burst's particles and points to a fifth, so it
    // has to be stored before EmitGlowtide below.
    m_LastDamageKind = cai->m_Kind;
    // Every hit that takes hit points, so a run shows what the rider's strikes and skills did.
    if (damage > 0 && hp != nullptr)
        PrintfConsoleTrace("cChaseEnemy: %s hit by %s for %lld, hp %lld\n", m_Object->name().ToUTF8().c_str(),
                      std::string(::ToString(cai->m_Kind)).c_str(), (long long)(before - m_HP), (long long)m_HP);
    if (damage > 0) {
        const auto& battle = GM::cBattleParam::instance();
        // The totals take the full damage, not the part the enemy had left: a hit of 500 on 120
        // hit points adds 500, while the trace above prints 120.
        battle->addMaxDamage(damage);
        battle->totalDamageCount += damage;
    }
    // Counts each limit burst hit that gets this far, killing or not. FireLimitBurst sets it back
    // to 0, and SetMissionClear keeps the highest count.
    if (cai->m_Kind == eStageParamKind::LIMIT_BURST)
        ++m_MakeMap->m_LimitBurstDefeatCount;
    ExecDamage(damage, flag);
    if (damage > 0) {
        // Stays 0 for kinds without a case below, such as poison ticks, and then no particles are
        // sent.
        float points = 0;
        switch (cai->m_Kind) {
        case eStageParamKind::WALL_ATTACK:
            points = GM::cBattleParam::limitPointOfWallAttack;
            break;
        case eStageParamKind::ORBIUM_ATTACK:
            if (cai->get_orbiumAct() != nullptr)
                points = cai->get_orbiumAct()->GetLimitPoint(m_DamageType);
            break;
        // Both kinds use the weapon's points, but GlowtideShares reduces the burst's: at rate 1,
        // 10 particles carrying 23 points become 2 particles of 2 points.
        case eStageParamKind::LIMIT_BURST:
        case eStageParamKind::PLAYER_WEAPON:
            points = GM::cBattleParam::GetLimitPointOfWeaponAttack(m_DamageType);
            break;
        default:
            break;
        }
        if (points > 0)
            EmitGlowtide(m_Object, Vector3(), GM::cBattleParam::GetLimitParticleNum(points), points);
    }
    cai->set_isCalcDamage(false);
}

// Reports a finished hit to the target mark. m_HP and m_DamageType must already be up to date. The
// damage value is kept even when there is no mark, and the second argument is ignored.
void cChaseEnemy::ExecDamage(int64_t damageValue, int32_t) {
    m_LastDamageValue = damageValue;
    if (m_LockOnObj == nullptr)
        return;
    // The gauge takes a fraction: 300 of 1200 hit points sends 0.25. A maximum of 0 sends 0
    // instead of dividing by it.
    if (m_EnemyId >= 1)
        Send(m_LockOnObj, u"SetGauge", m_MaxHP > 0 ? float(m_HP) / float(m_MaxHP) : 0.0f);
    const int32_t value = int32_t(damageValue);
    switch (m_DamageType) {
    case eEffectType::WEAK:
        Send(m_LockOnObj, u"SetDamageW1", value);
        break;
    case eEffectType::WEAK2:
        Send(m_LockOnObj, u"SetDamageW2", value);
        break;
    case eEffectType::RESIST:
        Send(m_LockOnObj, u"SetDamageR1", value);
        break;
    case eEffectType::ABSORB:
        // Absorbed damage can be negative, and the mark shows its size: -250 is sent as 250.
        Send(m_LockOnObj, u"SetDamageAB", int32_t(std::fabs(float(damageValue))));
        break;
    case eEffectType::NO_EFFECT:
        Send(m_LockOnObj, u"SetDamageNE", value);
        break;
    case eEffectType::NO_EFFECT2:
        Send(m_LockOnObj, u"SetDamageNE2", value);
        break;
    default:
        Send(m_LockOnObj, u"SetDamage", value);
        break;
    }
}

// Remembers a thunder hit by overwriting the smallest id, so empty slots (-1) fill before
// non-negative ids are replaced. With slots 7, -1, 5, a 9 goes into the second slot and the next
// id replaces the 5.
void cChaseEnemy::AddThundaDamage(int32_t value) {
    size_t slot = 0;
    for (size_t i = 1; i < m_ThundaId.size(); ++i)
        if (m_ThundaId[i] < m_ThundaId[slot])
            slot = i;
    m_ThundaId[slot] = value;
}

// True when this thunder id has already landed here, which stops the repeat before any damage. The
// test for -1 keeps an empty slot from matching a record whose own index is -1.
bool cChaseEnemy::CheckDamageNG(const Obj<cChaseAttackInfo>& cai) const {
    for (const int32_t id : m_ThundaId)
        if (id != -1 && id == cai->m_SubIdx)
            return true;
    return false;
}

// Returns 0 when the attack is not a poison check, 1 when the check did not infect, and 2 when it
// did. ExecuteDamage only tells zero from nonzero.
int32_t cChaseEnemy::CheckIll(const Obj<cChaseAttackInfo>& cai) {
    if (cai->m_Kind != eStageParamKind::SLIP_CHECK || cai->m_OrbiumAction != eOrbiumAction::BIO)
        return 0;
    const auto& act = cai->get_orbiumAct();
    if (m_DefenceParam == nullptr || act == nullptr)
        return 1;
    const PoisonDefence poison = PoisonOf(*m_DefenceParam);
    // Resistance counts in thousandths here: a probability of 0.8 against a resistance of 300
    // leaves a chance of 0.5, and a roll up to that value infects.
    const float chance = act->get_Probability() - poison.resistance * 0.001f;
    const float roll = TavroEngine::Random::value();
    if (poison.immune || chance < roll || act->get_Duration() < 0.05f)
        return 1;
    const Obj<mbChaseIll> ill = mbChaseIll::AddIll(this);
    if (ill == nullptr)
        return 1;
    const float v = act->get_Value3();
    ill->SetIllTime(mbChaseIll::SD_POISON, act->get_Duration());
    // Value2 is scaled by 0.001 and held at 0.05 or more: 3000 gives an interval of 3, and 20
    // gives 0.05.
    ill->SetIllInterval(mbChaseIll::SD_POISON, std::max(act->get_Value2() * 0.001f, 0.05f));
    // The same resistance is subtracted whole from the tick damage, but a quarter always remains:
    // 400 against 200 gives 200, and 400 against 350 gives 100.
    ill->SetIllDamage(mbChaseIll::SD_POISON, std::max(v - poison.resistance, v * 0.25f));
    return 2;
}

// One poison tick. The attack record on obj is reused if there is one, so repeated ticks on the
// same object do not pile up components.
void cChaseEnemy::AddIllAttack(const Obj<GameObject>& obj, int32_t slipIdx) {
    if (obj == nullptr)
        return;
    Obj<cChaseAttackInfo> cai = obj->GetComponent<cChaseAttackInfo>();
    if (cai == nullptr)
        cai = obj->AddComponent<cChaseAttackInfo>();
    cai->m_Level = 0;
    cai->m_Kind = eStageParamKind::SLIP_DAMAGE;
    cai->m_SlipIdx = slipIdx;
    // Computed after the record's fields are filled, because the result depends on them. The call
    // below passes false and uses this value.
    m_DamageType = cChaseAttackInfo::GetEffectType(cai, m_DefenceParam);
    if (m_MakeMap != nullptr && m_MakeMap->GetBoss().Get() == this) {
        m_CauseOfDeath = eCauseOfDeath::DEATH_BY_DISEASE;
        if (m_ObjControl != nullptr)
            if (const Obj<cBossBehaviour> boss = m_ObjControl->GetComponent<cBossBehaviour>(); boss != nullptr)
                boss->ExecuteDamage(cai, false, 1);
        // A tick on the stage's boss earns the points of a wall attack, whereas the ordinary
        // enemy's path gives none for SLIP_DAMAGE.
        const float points = GM::cBattleParam::limitPointOfWallAttack;
        EmitGlowtide(m_Emitter, Vector3(), GM::cBattleParam::GetLimitParticleNum(points), points);
    } else {
        ExecuteDamage(cai, true, false, 1);
    }
    cai->set_isCalcDamage(false);
}

// First finds the point in stage coordinates, then enters the effect for the attack's kind and
// action. Lateral offsets are divided by the lane size and depth offsets by 0.3 to turn world
// lengths into stage units.
void cChaseEnemy::SetHitEffect(const Obj<GameObject>& emitter, float bodyRadius, const Obj<cChaseAttackInfo>& cai,
                               bool isBoss, float attributeEffect) {
    if (m_MakeMap == nullptr || cai == nullptr)
        return;
    cMakeMap& mm = *m_MakeMap;
    float x = 0, y = 0, z = 0;
    if (emitter != nullptr) {
        const float lane = cMakeMap::GetLaneSize();
        Vector3 g;
        if (const Obj<GameObject> body = mm.GetPlayerBody(); body != nullptr) {
            const Vector3 local = body->transform()->InverseTransformPoint(emitter->transform()->position());
            // Direction from the emitter back to the player, flattened and of length 1, so the
            // effect sits on the near side of the body. A local point of (0, 1, 4) gives (0, 0,
            // -1), and a radius of 0.6 then moves z by -2. Without a player body the effect stays
            // at the centre.
            g = Vector3(-local.x, 0, -local.z).normalized();
        }
        if (!isBoss) {
            x = m_X + bodyRadius * g.x / lane;
            y = emitter->transform()->position().y -
                (m_ObjControl != nullptr ? m_ObjControl->transform()->position().y : 0.0f);
            z = m_Z + bodyRadius * g.z / 0.3f;
        } else {
            const Vector3 e = GetEmitterPos(emitter);
            x = e.x + bodyRadius * g.x / lane;
            y = e.y;
            z = e.z + bodyRadius * g.z / 0.3f;
        }
    } else if (!isBoss) {
        x = m_X;
        y = m_Y + m_OrbiumHitOffsetY;
        z = m_Z;
    } else {
        // Without an emitter, a boss's effect goes halfway between the player's lane and the
        // boss's: lanes 1 and 0 give 0.5.
        x = (mm.GetPlayerX() + m_X) * 0.5f;
        y = m_Y;
        z = m_Z + mm.GetBossZ();
    }
    using Model::eOrbium;
    const auto levelOf = [&](eOrbium first) { return cai->m_ID == first ? 1 : 2; };
    const ScriptValue attribute = ScriptValue::FromFloat(attributeEffect);
    switch (cai->m_Kind) {
    case eStageParamKind::LIMIT_BURST:
    case eStageParamKind::PLAYER_WEAPON:
        EnterEffect(mm, isBoss ? "cChaseBulletH002" : "cChaseBulletH001", {}, x, y, z);
        return;
    case eStageParamKind::WALL_ATTACK: {
        const int32_t row = WallAttackEffectRow(m_Kind, isBoss);
        // A wall attack of level 0, or a target with no effect row, shows nothing.
        if (cai->m_Level != 0 && row >= 0)
            SetWallAttackEffect(row);
        return;
    }
    case eStageParamKind::SLIP_DAMAGE:
    case eStageParamKind::SLIP_CHECK:
        return;
    case eStageParamKind::ORBIUM_ATTACK:
        break;
    default:
        EnterEffect(mm, "cChaseBulletH001", {}, x, y, z);
        return;
    }
    const float yo = y + 0.5f;
    switch (int32_t(cai->m_OrbiumAction)) {
    case 1:
    case 2:
    case 3:
        EnterEffect(mm, "cChaseOrbium0001012", {attribute}, x, yo, z);
        break;
    case 4:
        EnterEffect(mm, "cChaseOrbium0002012", {}, x, yo, z);
        break;
    case 8:
    case 9:
    case 10:
        // Recorded even when the freeze below does not apply, so CheckDamageNG rejects a later hit
        // with the same index either way.
        AddThundaDamage(cai->m_SubIdx);
        // The stage's boss, an enemy killed by this hit and one with m_FreezeCancel set are not
        // frozen. The others stop moving at once and start the freeze count.
        if (!m_FreezeCancel && m_MakeMap->GetBoss().Get() != this && m_HP > 0 && m_Move2D != nullptr) {
            m_Move2D->m_Freeze = true;
            m_Move2D->SetDirection(0, 0);
            m_FreezeCount = THUNDER_FREEZE_COUNT;
        }
        EnterEffect(mm, "cChaseOrbium0004012", {attribute, ScriptValue::FromObject(Ref<System::Object>(this))}, x, yo,
                    z);
        break;
    case 11:
        EnterEffect(mm, "cChaseOrbium0005012", {attribute}, x, yo, z, levelOf(eOrbium::Fire01));
        break;
    case 12:
        EnterEffect(mm, "cChaseOrbium0005012", {attribute}, x, yo, z, levelOf(eOrbium::Fire02));
        break;
    case 13:
        EnterEffect(mm, "cChaseOrbium0005012", {attribute}, x, yo, z, levelOf(eOrbium::Fire03));
        break;
    case 14:
        EnterEffect(mm, "cChaseOrbium0006011", {attribute}, x, yo, z, levelOf(eOrbium::Blizzard01));
        break;
    case 15:
        EnterEffect(mm, "cChaseOrbium0006011", {attribute}, x, yo, z, levelOf(eOrbium::Blizzard02));
        break;
    case 16:
        EnterEffect(mm, "cChaseOrbium0006011", {attribute}, x, yo, z, levelOf(eOrbium::Blizzard03));
        break;
    // The empty case keeps this action from falling to the default, which would enter the generic
    // hit effect.
    case 17:
        break;
    case 18:
        EnterEffect(mm, "cChaseOrbium0007011", {attribute}, x, yo, z, levelOf(eOrbium::Drain));
        break;
    case 19:
        EnterEffect(mm, "cChaseOrbium0008012", {}, x, yo, z);
        break;
    case 2006:
        EnterEffect(mm, "cChaseOrbium0010011", {attribute}, x, yo, z);
        break;
    case 2007:
        // The bio hit takes the landed record along: its gas carries that record's action.
        EnterEffect(
            mm, "cChaseOrbium0011012",
            {ScriptValue::FromInt32(int32_t(cai->m_ID)), attribute, ScriptValueTraits<Obj<cChaseAttackInfo>>::To(cai)},
            x, yo, z);
        break;
    default:
        EnterEffect(mm, "cChaseOrbiumHitEffect", {ScriptValue::FromInt32(int32_t(cai->m_OrbiumAction))}, x, yo, z);
        break;
    }
}

// Converts an emitter's world position to stage coordinates. Only x and y come from the emitter: z
// is the object's own depth plus the boss offset, and it is also the depth at which the floor is
// sampled.
Vector3 cChaseEnemy::GetEmitterPos(const Obj<GameObject>& emitter) {
    const float z = m_Z + (m_MakeMap != nullptr ? m_MakeMap->GetBossZ() : 0.0f);
    if (m_MakeMap == nullptr || emitter == nullptr)
        return Vector3(0, 0, z);
    cFloorInfo fi;
    TavroEngine::Matrix4x4 m;
    Vector3 ang;
    // Fills fi and m as well as returning the floor point, so it must run before the matrix is
    // inverted and the direction is read.
    const Vector3 point = m_MakeMap->CalcObjectTrans(fi, m, ang, z, m_MakeMap->GetCurrentTime(), 0, 0);
    const Vector3 local = m.inverse().MultiplyPoint3x4(emitter->transform()->position());
    // Stands in 1 for a zero direction to avoid dividing by zero. With a lane size of 0.6, a local
    // offset of 1.2 gives lane 2, or -2 when the direction is -1.
    const float dirZ = fi.direction.z != 0 ? fi.direction.z : 1.0f;
    const float x = (local.x - point.x) / (dirZ * cMakeMap::GetLaneSize());
    const float y =
        emitter->transform()->position().y - (m_ObjControl != nullptr ? m_ObjControl->transform()->position().y : 0.0f);
    return Vector3(x, y, z);
}

void cChaseEnemy::FireLimitBurst(int32_t level, const Obj<GameObject>& obj) {
    const Obj<cMakeMap> mm = obj != nullptr ? obj->GetComponent<cMakeMap>() : nullptr;
    if (mm == nullptr)
        return;
    const Ref<cChaseEnemy> burst = EnterByName(*mm, "cChaseLimitBurst003", {},
                                               {ScriptValue::FromFloat(mm->GetPlayerX()), ScriptValue::FromFloat(0),
                                                ScriptValue::FromFloat(mm->GetPlayerZ())});
    if (burst == nullptr)
        return;
    // Reset only once the burst has been entered, so a failed entry keeps the old count, and
    // before the burst joins the stage, so its hits count from 0.
    mm->m_LimitBurstDefeatCount = 0;
    if (burst->GetObject() != nullptr) {
        const Obj<cChaseAttackInfo> cai = burst->GetObject()->AddComponent<cChaseAttackInfo>();
        cai->m_Kind = eStageParamKind::LIMIT_BURST;
        // The record's level starts at 0 while the argument starts at 1: level 3 is stored as 2.
        // The record is attached before the stage receives the burst.
        cai->m_Level = level - 1;
    }
    mm->AddBullets(burst);
    mm->PlayVoice(cMakeMap::eVoicePlayer::VO_LIMIT_BURST);
}

} // namespace Tovrin1::Chase
