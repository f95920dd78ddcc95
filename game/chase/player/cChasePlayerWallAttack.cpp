// The wall attack and the boss contact factor: the player's side of pinning an enemy against the course wall.

#include "game/chase/player/cChasePlayer.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseInput.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"

#include <algorithm>
#include <cmath>

using TavroEngine::Vector3;

float cChasePlayer::EnemyRadius2D(const Tovrin1::Chase::cChaseEnemy& enemy) {
    return enemy.get_Collision2DRadius();
}

namespace {

// An unconscious enemy (a boss while its stun lasts) never throws the player off.
bool IsUnconscious(const Tovrin1::Chase::cChaseEnemy& enemy) {
    return enemy.m_Unconscious;
}

} // namespace

// Returns 1 when the boss does not hinder a move along h, 0.3 when the rider pushes against it,
// and 0 when it has no room left before the wall. Missing objects and an h under 0.1 in size count
// as no contact.
float cChasePlayer::CheckAgainstBoss(float h) {
    cMakeMap* mm = m_MakeMap.Get();
    if (mm == nullptr || cMakeMap::m_MissionGoal != Tovrin1::GM::eMissionGoal::BOSS || std::fabs(h) < 0.1f)
        return 1.0f;
    const Ref<Tovrin1::Chase::cChaseEnemy> boss = mm->GetBoss();
    if (boss == nullptr || Collision2D == nullptr || m_PlayerMove2D == nullptr)
        return 1.0f;
    const Obj<cChaseMove2D> bossMove = boss->get_Move2D();
    const Obj<TavroEngine::GameObject> bossBody = boss->get_Collision2D();
    if (bossMove == nullptr || bossBody == nullptr)
        return 1.0f;
    const Vector3 p = Collision2D->transform()->position();
    const Vector3 b = bossBody->transform()->position();
    const float pw = m_PlayerMove2D->m_XRadius, ph = m_PlayerMove2D->m_YRadius;
    const float bw = bossMove->m_XRadius, bh = bossMove->m_YRadius;
    // A box test with a margin of 0.2 on each axis. With x radii of 0.5 and 1.0, contact needs
    // centres less than 1.7 apart in x, and the y test must hold as well.
    if (std::fabs(p.x - b.x) >= pw + bw + 0.2f || std::fabs(p.y - b.y) >= ph + bh + 0.2f)
        return 1.0f;
    // Only steering towards the boss is slowed; moving away, or having exactly the same x, falls
    // through to 1.
    if (p.x < b.x && h > 0)
        return b.x + bw + 0.2f > COLLISION2D_WALLX ? 0.0f : 0.3f;
    if (p.x > b.x && h < 0)
        return b.x - bw - 0.2f < -COLLISION2D_WALLX ? 0.0f : 0.3f;
    return 1.0f;
}

// Moves the timer to the enemy's limit instead of ending the attack here, so the next
// UpdateWallAttackSkill that gets past its guards takes the throw-off path and its cleanup. An
// unconscious enemy delays that throw-off.
void cChasePlayer::EndWallAttack() {
    if (m_WallAttackSkill && m_WallAttacked && m_WallAttackEnemy != nullptr)
        m_WallAttackTime = m_WallAttackEnemy->m_WallAttackLimit;
}

// Runs one step of the wall attack: start, press towards the wall, grind there, then finish or
// throw the rider off. Returns true on each step it handles, including the first and last, and
// false when no attack runs or a guard blocks it.
bool cChasePlayer::UpdateWallAttackSkill(float h) {
    cMakeMap* mm = m_MakeMap.Get();
    if (mm == nullptr || get_ParalyzeCount() > 0 || !m_WallAttackSkill || NoOpWaitCount > 0)
        return false;
    const Ref<Tovrin1::Chase::cChaseEnemy> w = mm->m_WallEnemy;
    const float lane = cMakeMap::GetLaneSize();
    const float s = h >= 0 ? 1.0f : -1.0f;
    auto placeBody = [&] {
        if (Collision2D != nullptr)
            Collision2D->transform()->set_position(
                Vector3(mm->GetPlayerX() * lane, mm->GetPlayerZ() * cMakeMap::GetCollision2DScaleY(), 0));
    };
    if (!m_WallAttacked) {
        if (h == 0 || w == nullptr || SlideCountWait1 > 0 || JumpCountWait1 > 0 || m_AfterJumpCount > 0 || m_ForceSlide)
            return false;
        // Starting needs the rider beyond the lane threshold and steering further out on that same
        // side.
        if (!((LaneNow < -WALL_ATTACK_LANE && h < 0) || (LaneNow > WALL_ATTACK_LANE && h > 0)))
            return false;
        if (m_SuperWallAttackSkill && m_SuperWallAttackObj == nullptr && m_Bike != nullptr) {
            const Obj<TavroEngine::GameObject> prefab =
                mm->GetPlayerX() > 0 ? m_SuperWallAttack_00_Org : m_SuperWallAttack_01_Org;
            if (prefab != nullptr) {
                const Obj<TavroEngine::Transform> at = m_Bike->transform();
                m_SuperWallAttackObj = TavroEngine::Object::Instantiate(prefab, at->position(), at->rotation());
                m_SuperWallAttackObj->transform()->set_parent(at);
            }
        }
        m_WallAttacked = true;
        m_WallAttackSide = s;
        // The enemy is kept separately because the map's m_WallEnemy is read afresh on each call,
        // while the limit and the flags to clear belong to the one pinned at the start.
        m_WallAttackEnemy = w;
        m_WallAttackTime = 0;
        m_WallAttackX1 = mm->GetPlayerX();
        const float d = w->m_WallAttackRadius + m_WallAttackRadius;
        // The press ends short of the edge value by both radii. With radii 0.4 and 0.3, d is 0.7
        // and the target is about 1.877 on the right or -1.877 on the left.
        m_WallAttackX2 = s * (2.5769231f - d);
        w->m_WallAttacked = true;
        const float ex =
            w->get_Collision2D() != nullptr ? w->get_Collision2D()->transform()->position().x / lane : w->m_X;
        const float span = m_WallAttackX2 - m_WallAttackX1;
        // Time at which the rider's path reaches the enemy. From 1.0 to 1.877 with the enemy at
        // 2.2 and d 0.7, contact is at 1.5, about 57% of WALL_ATTACK_TIME2. On the left both
        // differences are negative, so the ratio stays positive. The clamp gives 0 for an enemy
        // already touched, and a zero span avoids the division.
        w->WALL_ATTACK_TIME =
            span != 0 ? TavroEngine::Mathf::Clamp01((ex - s * d - m_WallAttackX1) / span) * WALL_ATTACK_TIME2 : 0.0f;
        if (m_Bike != nullptr) {
            // Present on the bike only during the attack; the cleanup below destroys it.
            const Obj<cChaseAttackInfo> info = m_Bike->AddComponent<cChaseAttackInfo>();
            info->m_Kind = eStageParamKind::WALL_ATTACK;
        }
        mm->PlayVoice(cMakeMap::eVoicePlayer::VO_WALL_ATTACK);
        LaneAdd = 0;
        if (m_PlayerBehaviour != nullptr)
            m_PlayerBehaviour->m_AttackCount = 0;
        // A pending floor tap is turned into a tap on the pinned enemy.
        if (TappedFloor) {
            TappedFloor = false;
            TappedEnemy = w;
            w->set_Targeted(true);
        }
        return true;
    }

    bool finished;
    const auto& bosses = mm->get_ChaseBosses();
    // For a boss the health that counts is the one in cBattleParam, not the enemy's own CurrentHP.
    if (w != nullptr && std::find(bosses.begin(), bosses.end(), w) != bosses.end())
        finished = Tovrin1::GM::cBattleParam::instance()->enemy.hp <= 0;
    else
        finished = w == nullptr || w->CurrentHP() <= 0 || w->get_Disappear();
    // This is a reference to the member, not a copy, so it becomes null as soon as
    // m_WallAttackEnemy is cleared. The cleanup must reset the enemy's flags before that.
    const Ref<Tovrin1::Chase::cChaseEnemy>& pinned = m_WallAttackEnemy;
    // The enemy's limit has run out, so the rider is thrown off. A limit of 0 does this on the
    // call after the start, without the hit effect.
    if (pinned != nullptr && m_WallAttackTime >= pinned->m_WallAttackLimit && !IsUnconscious(*pinned)) {
        if (TappedEnemy != nullptr)
            TappedEnemy->set_Targeted(false);
        TappedEnemy = nullptr;
        TappedFloor = false;
        m_WallCounterAttack = s;
        LaneAdd = -s * WALL_ATTACK_SEPARATE;
        // Until this count is back to 0 the method returns false at its top, so no new wall attack
        // can start. Input is also switched off here, and nothing in this method switches it on
        // again.
        NoOpWaitCount = WALL_ATTACK_WAIT_TIME;
        if (m_input != nullptr)
            m_input->set_enable(false);
        if (pinned->m_WallAttackLimit > 0)
            pinned->AddWallAttackEffect(m_BackBodyHit_Org, false, false);
        finished = true;
    }
    const bool pushing = (LaneNow < -1.0f && h < 0) || (LaneNow > 1.0f && h > 0);
    // Every ending shares this cleanup: a beaten or missing enemy, a throw-off, released or
    // reversed steering, a slide or a jump.
    if (finished || h == 0 || SlideCountWait1 > 0 || JumpCountWait1 > 0 || m_ForceSlide || !pushing) {
        if (pinned != nullptr) {
            pinned->m_WallAttacked = false;
            pinned->m_WallAttackHit = false;
        }
        m_WallAttackEnemy = nullptr;
        m_WallAttacked = false;
        if (m_Bike != nullptr)
            if (const Obj<cChaseAttackInfo> info = m_Bike->GetComponent<cChaseAttackInfo>(); info != nullptr)
                TavroEngine::Object::Destroy(info);
        // Removes the last shake offset left by the grind.
        if (m_SwingObj != nullptr)
            m_SwingObj->transform()->set_localPosition(Vector3());
        if (m_SuperWallAttackObj != nullptr)
            TavroEngine::Object::Destroy(m_SuperWallAttackObj);
        m_SuperWallAttackObj = nullptr;
        placeBody();
        return true;
    }
    const float dt = TavroEngine::Time::deltaTime();
    const float t = m_WallAttackTime;
    float e;
    if (t < WALL_ATTACK_TIME2) {
        m_WallAttackTime = t + dt;
        // Reaching the press's end counts: a sum of frame times that lands exactly on it would otherwise go on to
        // the grind with the object never marked as against the wall, and no damage tick would ever come.
        if (m_WallAttackTime >= WALL_ATTACK_TIME2 && pinned != nullptr)
            pinned->m_WallAttackHit = true;
        // Moves linearly from X1 to X2 using the time after this frame. The cap at 1 keeps a long
        // frame from overshooting X2.
        e = m_WallAttackX1 + (m_WallAttackX2 - m_WallAttackX1) * std::min((t + dt) / WALL_ATTACK_TIME2, 1.0f);
    } else {
        e = m_WallAttackX2;
        // Wrapping keeps n below 1, and swapping the noise arguments gives x and y different
        // shakes. A noise value of 0.75 gives x an offset of 0.05, and 0.25 gives y an offset of
        // -0.1.
        const float n = std::fmod(t * WALL_ATTACK_SWING_SPEED, 1.0f);
        const float a = TavroEngine::Mathf::PerlinNoise(n, 0.2f);
        const float b = TavroEngine::Mathf::PerlinNoise(0.2f, n);
        if (m_SwingObj != nullptr)
            m_SwingObj->transform()->set_localPosition(Vector3(0.2f * a - 0.1f, 0.4f * b - 0.2f, 0));
        // The timer keeps running during the grind, which is how it reaches the enemy's limit.
        m_WallAttackTime = t + dt;
    }
    PushBike = 0;
    // e is in lanes, so it is scaled by the lane size.
    LaneTarget = lane * e;
    placeBody();
    return true;
}
