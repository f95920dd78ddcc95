// mbChaseEnemy025's own moves: the shield blow of variant 01 and the barrier's removal at the race's close. The
// frame, the shared moves and variants 02 to 04 (024's 05, 03 and 04 with this type's differences) are the riders'
// (RidersImpl.h).

#include "game/chase/enemy/types/cChaseEnemy025.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRidersImpl.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseCollision.h"

using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::eItemKind;

void mbChaseEnemy025::preload() {
    if (m_Loaded)
        return;
    const std::string ne = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne009_002/";
    LoadAria();
    LoadShared(ne, "Eff_ne009_002");
    m_BarrierAttack_00Org = LoadEnemyPrefabUntyped(ne + "Eff_ne009_002_BarrierAttack_00.prefab");
    m_SeObjOrg = LoadEnemyPrefab("Assets/ABResources/Chase/Enemy/SE/" + std::string(SE_NAME) + ".prefab");
    m_Loaded = true;
}

void mbChaseEnemy025::unload() {
    m_BarrierAttack_00Org = nullptr;
    ClearShared();
}

// The kind's number is not always the routine's: 02 plays ActionAttack5. A kind outside these four
// gets an empty IEnumerator.
IEnumerator mbChaseEnemy025::AttackRoutine(eItemKind kind) {
    switch (kind) {
    case eItemKind::ENEMY_025_01:
        return ActionAttack1();
    case eItemKind::ENEMY_025_02:
        return ActionAttack5();
    case eItemKind::ENEMY_025_03:
        return ActionAttack3();
    case eItemKind::ENEMY_025_04:
        return ActionAttack4();
    default:
        return {};
    }
}

void mbChaseEnemy025::Update() {
    RiderUpdate();
}

// Measures the player in the rider's local space, so both ranges follow the rider's own axes; a
// player exactly at a range is out of it. As a side effect it stores m_RelPlayerX, from which
// ActionAttack1 later takes the side of the blow.
bool mbChaseEnemy025::Attack1Ok() {
    if (ATK5_FIRE_TIME == 0 || m_MakeMap == nullptr || m_MakeMap->GetPlayer() == nullptr)
        return false;
    const TavroEngine::Vector3 p = transform()->InverseTransformPoint(m_MakeMap->GetPlayer()->transform()->position());
    m_RelPlayerX = p.x;
    return std::fabs(p.x) < ATK1_BLOW_RANGE_X && std::fabs(p.z) < ATK1_BLOW_RANGE_Z;
}

// The range is tested once, after the ride outward; a player out of reach means no chant and no
// blow, only the return. The side is fixed by that same test, so a player who crosses over during
// the chant or the shield's wait does not turn the blow.
IEnumerator mbChaseEnemy025::ActionAttack1() {
    m_Enemy->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    co_yield StartCoroutine(ActionOutward());
    if (checkStopEnemyUpdate())
        co_return;
    StartCoroutine(SetDirection(0));
    if (Attack1Ok()) {
        SetAnimTrigger(STATE_ATTACK01);
        const Obj<TavroEngine::GameObject> circle = SpawnHere(m_Eff_Aria_Demo_00Org);
        float timer = ATK1_ARIA_SHIELD_WAIT;
        while (timer > 0 && HP() > 0) {
            timer -= TavroEngine::Time::deltaTime();
            Move(0, 0);
            co_yield nullptr;
        }
        // The chant can still be broken off, by death or by a stop, and the circle is kept in a
        // variable so that this path can remove it.
        if (checkStopEnemyUpdate()) {
            if (circle != nullptr)
                TavroEngine::Object::Destroy(circle);
            co_return;
        }
        // The shield: no damage, no freeze, no suction until the blow's end.
        m_Enemy->set_FreezeCancel(true);
        m_Enemy->set_SuctionCancel(true);
        // From here until these flags are cleared no path returns early. A new exit in between
        // would have to clear them itself, or the rider would stay invincible; the waits need no
        // HP test for the same reason.
        m_Enemy->m_Invincible = true;
        m_BarrierAttackObj = SpawnHere(m_BarrierAttack_00Org);
        const Obj<TavroEngine::Animator> barrier =
            m_BarrierAttackObj != nullptr ? m_BarrierAttackObj->GetComponentInChildren<TavroEngine::Animator>()
                                          : nullptr;
        // Stretches a clip of one second over the whole wait: an ATK1_BLOW_WAIT of 2 gives half
        // speed.
        if (barrier != nullptr)
            barrier->set_speed(1.0f / ATK1_BLOW_WAIT);
        PlayAudio(SE_SHIELD_LOOP, nullptr);
        timer = ATK1_BLOW_WAIT;
        while (timer > 0) {
            timer -= TavroEngine::Time::deltaTime();
            Move(0, 0);
            co_yield nullptr;
        }
        // The blow across the course, to the player's side.
        m_Enemy->SetCollision2D(false);
        const float x1 = m_X;
        float x2 = m_RelPlayerX > 0 ? 2.5f : -2.5f;
        StartCoroutine(SetDirection(m_RelPlayerX > 0 ? 1.0f : -1.0f));
        // A rider already at the target X would get a duration of zero, and the loop with its hit
        // test would be skipped. The nudge makes 2.5 into 2.525, which leaves a very short blow.
        if (x2 == x1)
            x2 *= 1.01f;
        // At a speed of 1 the blow takes 0.2 s per unit of way: from -1 to 2.5 that is 3.5 units
        // and 0.7 s; a speed of 2 halves it.
        const float duration = std::fabs(x2 - x1) * 0.2f / ATK1_BLOW_SPEED2;
        timer = duration;
        const float z1 = m_Z;
        bool hit = false;
        Obj<TavroEngine::GameObject> bomb;
        const Obj<cChasePlayer> chasePlayer = m_MakeMap->get_ChasePlayer();
        while (timer > 0) {
            timer -= TavroEngine::Time::deltaTime();
            const float rate = (duration - timer) / duration;
            // The curve starts slowly and is fastest at the end: from -1 to 2.5, half the time
            // covers a quarter of the way, to -0.125.
            m_X = RiderDetail::Ease(RiderDetail::kInQuad, x1, x2 - x1, rate, 1);
            m_Z = z1;
            const Obj<TavroEngine::GameObject> player = m_MakeMap->GetPlayer();
            // The flag lets one blow hit once. A jumping player is passed over without setting it,
            // so one who lands while still in reach can be hit on a later frame.
            if (!hit && player != nullptr && std::fabs(m_X - m_MakeMap->GetPlayerX()) < 0.5f) {
                const TavroEngine::Vector3 p = transform()->InverseTransformPoint(player->transform()->position());
                if (std::fabs(p.z) < ATK1_BLOW_RANGE_Z && !m_MakeMap->IsJumping()) {
                    // The player is pushed along the course, away from the rider's reference depth.
                    if (chasePlayer != nullptr)
                        chasePlayer->ZposAdd = chasePlayer->PlayerOffsetZ < 3.75f ? 15.0f : -15.0f;
                    // The push above does not need this prefab; without it the hit still counts,
                    // but no attack info reaches the player.
                    if (m_Bomb_Org != nullptr) {
                        const Obj<TavroEngine::Transform> pt = player->transform();
                        bomb = TavroEngine::Object::Instantiate(m_Bomb_Org, pt->position(), pt->rotation());
                        bomb->transform()->set_parent(pt);
                        const Obj<cChaseAttackInfo> info = bomb->AddComponent<cChaseAttackInfo>();
                        info->m_Kind = eStageParamKind::ENEMY_025_ATTACK1;
                        info->m_SpeedDeceleration = ATK1_DECELERATION;
                        if (const auto col = bomb->GetComponentInChildren<cChaseCollision>(); col != nullptr)
                            col->m_Type = cChaseCollision::eType::TYPE_JUMP;
                    }
                    hit = true;
                }
            }
            ResetCollision2D();
            co_yield nullptr;
        }
        // The push lasts from the hit to the end of the blow and has to be taken back here, or the
        // player would go on being moved.
        if (chasePlayer != nullptr)
            chasePlayer->ZposAdd = 0;
        m_Enemy->SetCollision2D(true);
        StartCoroutine(SetDirection(0));
        if (bomb != nullptr)
            TavroEngine::Object::Destroy(bomb);
        m_Enemy->m_Invincible = false;
        StopAudio(SE_SHIELD_LOOP);
        if (m_BarrierAttackObj != nullptr && barrier != nullptr)
            barrier->SetBool(System::String(u"FadeOut"), true);
        m_Enemy->set_FreezeCancel(false);
        m_Enemy->set_SuctionCancel(false);
        // The rider stands still while the barrier fades, and only then rides back.
        timer = ATK1_FADE_WAIT;
        while (timer > 0) {
            timer -= TavroEngine::Time::deltaTime();
            Move(0, 0);
            co_yield nullptr;
        }
    }
    co_yield StartCoroutine(ActionReturn());
    Move(0, 0);
    EndEnemy();
}

// The logic class sets the animators through the shared shape.
template class mbChaseEnemyRiderOf<mbChaseEnemy025, 2500>;
