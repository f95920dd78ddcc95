// The player's wall attack as the held object lives it: slide beside the player, shake there, take damage ticks
// with impact effects and the grind loop, and go back to its own pattern when released. The player's skill sets
// m_WallAttacked and m_WallAttackHit; the object only reacts.

#include "game/chase/enemy/cChaseEnemy.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"

#include <cmath>

namespace Tovrin1::Chase {

using namespace EnemyDetail;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

namespace {

// What the wall attack reads of the player's side, in one place: the player's share of the lateral gap, and the
// flag the rider sets when the bike hits the wall during the attack (cleared once the impact is shown).
float PlayerWallAttackRadius(const cMakeMap& mm) {
    const Obj<cChasePlayer> player = mm.get_ChasePlayer();
    return player != nullptr ? player->m_WallAttackRadius : 0.0f;
}
// Reading the flag also clears it, so one wall hit yields one impact effect.
bool TakePlayerWallHit(const cMakeMap& mm) {
    const Obj<cPlayer01Behaviour> behaviour = mm.GetPlayerBehavior();
    if (behaviour == nullptr || !behaviour->m_WallHit)
        return false;
    behaviour->m_WallHit = false;
    return true;
}

void GrindLoop(cMakeMap& mm, bool play) {
    const Obj<cChaseAudioClip> ac = mm.get_SettingAC();
    if (ac == nullptr)
        return;
    const System::String name = System::String::FromUTF8(mm.get_SE_MAP_WALL_ATK_LOOP());
    if (play)
        ac->PlayAudio(name);
    else
        ac->StopAudio(name);
}

} // namespace

// The same number can mean different rows for the two groups: 21 gives row 1 as a boss id and row
// 2 as an enemy id. Kinds outside the lists give -1, which SetWallAttackEffect rejects as an
// index.
int32_t cChaseEnemy::WallAttackEffectRow(eItemKind kind, bool isBoss) {
    if (isBoss) {
        switch (cChaseItem::GetBossId(kind)) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 19:
        case 21:
        case 72:
            return 1;
        default:
            return -1;
        }
    }
    switch (cChaseItem::GetEnemyId(kind)) {
    case 1:
    case 2:
    case 3:
        return 0;
    case 17:
    case 18:
    case 19:
    case 24:
    case 25:
    case 26:
    case 27:
    case 44:
    case 68:
        return 1;
    case 20:
    case 21:
    case 52:
    case 60:
    case 88:
        return 2;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
    case 15:
    case 16:
    case 22:
    case 23:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 46:
    case 47:
    case 56:
    case 57:
    case 58:
    case 80:
    case 84:
        return 3;
    default:
        return -1;
    }
}

// Works in three phases: the first frame after the grab only records the starting values, the
// following frames slide the object to the player's side, and then it is held there taking ticks.
// Releasing it restores the saved type.
void cChaseEnemy::UpdateWallAttack() {
    if (!m_WallAttacked) {
        // The type is the marker that an attack was in progress, so the restoring and the stopping
        // of the loop happen once per release.
        if (m_Type == eAIType::AI_WALL_ATTACK) {
            m_Type = m_TypeOld;
            m_WallAttackCount = 0;
            if (m_MakeMap != nullptr)
                GrindLoop(*m_MakeMap, false);
        }
        return;
    }
    if (m_MakeMap == nullptr)
        return;
    cMakeMap& mm = *m_MakeMap;
    const float lane = cMakeMap::GetLaneSize();
    const float scale = cMakeMap::GetCollision2DScaleY();
    const float dt = TavroEngine::Time::deltaTime();
    if (m_Type != eAIType::AI_WALL_ATTACK) {
        const std::string_view name = Chase::ToString(m_Kind);
        m_WallAttackBoss = name.size() >= 4 && name.starts_with("BOSS");
        // The old type must be saved before it is overwritten, or the object could not return to
        // its pattern.
        m_TypeOld = m_Type;
        m_Type = eAIType::AI_WALL_ATTACK;
        m_WallAttackCount = 0;
        const Vector3 p = m_Collision2D != nullptr ? m_Collision2D->transform()->position() : Vector3();
        // The gap to the player is kept in lanes, with its sign giving the side. If the object is
        // at -0.8 and the two radii are 0.5 each, the slide runs from -0.8 to -1.0, so it stays on
        // its own side.
        m_WallAttackOfsX1 = p.x / lane - mm.GetPlayerX();
        m_WallAttackOfsX2 = m_WallAttackRadius + PlayerWallAttackRadius(mm);
        if (m_WallAttackOfsX1 < 0)
            m_WallAttackOfsX2 = -m_WallAttackOfsX2;
        m_WallAttackOfsZ = p.y / scale - cMakeMap::GetPlayerOffset();
        // The small minimum keeps the division in the slide from dividing by zero when the
        // configured time is zero or less.
        m_WallAttackTime = m_WallAttackTimeMax = WALL_ATTACK_TIME > 0 ? WALL_ATTACK_TIME : 0.001f;
        return;
    }
    float offset = m_WallAttackOfsX2;
    if (m_WallAttackTime > 0) {
        m_WallAttackTime -= dt;
        if (m_WallAttackTime < 0) {
            AddWallAttackEffect(m_BodyHit_Org, true, true);
            // The nearly empty interval makes the first tick come almost at once when the hold
            // begins, instead of after a full interval.
            m_WallAttackInterval = 0.001f;
            m_WallAttackTime = 0;
        }
        // The share of the slide already done. With 0.05 of 0.2 seconds left it is 0.75, so a
        // slide from -0.8 to -1.0 stands at -0.95. At time 0 it is exactly 1.
        const float t = (m_WallAttackTimeMax - m_WallAttackTime) / m_WallAttackTimeMax;
        offset = m_WallAttackOfsX1 + (m_WallAttackOfsX2 - m_WallAttackOfsX1) * t;
    } else if (m_WallAttackHit) {
        // The interval runs only while m_WallAttackHit is set, so ticks pause when the player's
        // skill clears it.
        m_WallAttackInterval -= dt;
        if (m_WallAttackInterval < 0) {
            GrindLoop(mm, true);
            AddWallAttackEffect(m_SoftBodyHit_Org, true, false);
            m_WallAttackInterval = WALL_ATTACK_INTERVAL;
        }
        if (TakePlayerWallHit(mm))
            AddWallAttackEffect(m_WallHit_Org, false, false);
    }
    // Keeps the fractional part, so the noise input stays between 0 and 1: a product of 2.3 gives
    // 0.3.
    const float n =
        m_WallAttackCount * WALL_ATTACK_SWING_SPEED - std::floor(m_WallAttackCount * WALL_ATTACK_SWING_SPEED);
    const float a = TavroEngine::Mathf::PerlinNoise(n, 0.5f);
    const float b = TavroEngine::Mathf::PerlinNoise(0.5f, n);
    // Noise of about 0 to 1 is stretched to both sides of zero: 0.5 gives no swing and 1 gives the
    // full WALL_ATTACK_SWING_X. Adding the player's position each frame makes the object follow
    // the player.
    m_X = (2 * WALL_ATTACK_SWING_X * a - WALL_ATTACK_SWING_X) + offset + mm.GetPlayerX();
    m_Y = 2 * WALL_ATTACK_SWING_Y * b - WALL_ATTACK_SWING_Y;
    // The collider has to be moved as well, since UpdateA of the saucers takes its position from
    // there. Depth keeps the offset recorded at the grab, without any swing.
    if (m_Collision2D != nullptr)
        m_Collision2D->transform()->set_position(
            Vector3(lane * m_X, scale * (cMakeMap::GetPlayerOffset() + m_WallAttackOfsZ), 0));
    m_WallAttackCount += dt;
}

void cChaseEnemy::AddWallAttackEffect(const Obj<GameObject>& objOrg, bool doDamage, bool first) {
    if (m_Object == nullptr || m_MakeMap == nullptr)
        return;
    const Obj<Transform> self = m_Object->transform();
    // A missing prefab drops only the effect; the damage below is still dealt.
    if (objOrg != nullptr) {
        const Obj<GameObject> effect = TavroEngine::Object::Instantiate(objOrg, self->position(), self->rotation());
        effect->transform()->set_parent(self);
        effect->transform()->set_localScale(Vector3(1, 1, 1));
        // Half of the player's position in the object's own space is the midpoint between them: a
        // player at local (2, 0, 0) puts the effect at (1, 0, 0).
        if (const Obj<GameObject> player = m_MakeMap->GetPlayer(); player != nullptr)
            effect->transform()->set_localPosition(self->InverseTransformPoint(player->transform()->position()) * 0.5f);
    }
    if (!doDamage)
        return;
    const Obj<GameObject> player = m_MakeMap->GetPlayer();
    const Obj<cChaseAttackInfo> cai = player != nullptr ? player->GetComponent<cChaseAttackInfo>() : nullptr;
    if (cai == nullptr)
        return;
    // The opening hit uses level 0 and the later ticks level 1. Level and kind must be filled in
    // before the effect type and the damage are worked out from them.
    cai->m_Level = first ? 0 : 1;
    cai->m_Kind = eStageParamKind::WALL_ATTACK;
    m_DamageType = cChaseAttackInfo::GetEffectType(cai, m_DefenceParam);
    if (m_WallAttackBoss) {
        m_CauseOfDeath = eCauseOfDeath::HIT_TO_WALL_ATTACK;
        const Obj<cBossBehaviour> boss =
            m_ObjControl != nullptr ? m_ObjControl->GetComponent<cBossBehaviour>() : nullptr;
        if (boss != nullptr) {
            boss->ExecuteDamage(cai, false, 0);
            // The glowtide is emitted only for the boss in slot 0.
            if (boss->m_Slot == 0) {
                const float points = GM::cBattleParam::limitPointOfWallAttack;
                EmitGlowtide(m_Emitter, Vector3(), GM::cBattleParam::GetLimitParticleNum(points), points);
            }
        }
    } else {
        ExecuteDamage(cai, true, false, 1);
    }
    // The attack info sits on the player and is used again by the next tick, so the flag is reset
    // after either kind of damage.
    cai->set_isCalcDamage(false);
}

void cChaseEnemy::SetWallAttackEffect(int32_t id) {
    // The side follows the sign of m_X, with 0 counting as right. It selects both the attach node
    // and the prefab column, 0 for left and 1 for right; without a node the spark goes on the
    // object itself.
    const bool right = m_X >= 0;
    Obj<GameObject> node = right ? m_WallAttachR : m_WallAttachL;
    if (node == nullptr)
        node = m_Object;
    if (node == nullptr || id < 0 || size_t(id) >= m_WallAttack_Org.size())
        return;
    const Obj<GameObject> prefab = m_WallAttack_Org[size_t(id)][right ? 1 : 0];
    if (prefab == nullptr)
        return;
    const Obj<Transform> at = node->transform();
    const Obj<GameObject> spark = TavroEngine::Object::Instantiate(prefab, at->position(), at->rotation());
    const Obj<Transform> t = spark->transform();
    // The local values are reset after parenting, so the spark sits exactly on the node whatever
    // transform the prefab had.
    t->set_parent(at);
    t->set_localScale(Vector3(1, 1, 1));
    t->set_localPosition(Vector3());
    t->set_localRotation(TavroEngine::Quaternion::identity());
}

// Inactive nodes are searched too, and if a name occurs twice the last one visited is kept.
void cChaseEnemy::SetupWallAttachNode() {
    ForEachInChildren<Transform>(
        m_Object,
        [this](const Obj<Transform>& t) {
            const Obj<GameObject> o = t->gameObject();
            if (NameIs(o, u"eff_WallSlideHit_L_00"))
                m_WallAttachL = o;
            else if (NameIs(o, u"eff_WallSlideHit_R_00"))
                m_WallAttachR = o;
        },
        true);
}

} // namespace Tovrin1::Chase
