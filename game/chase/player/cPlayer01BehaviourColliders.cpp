// The rider behaviour's hit colliders (sword sides, jump spin), the enemy scanner and its semi-auto twin, the timed
// collider and sword-line coroutines of the combo, and the wall-attack animation.

#include "game/chase/player/cChasePlayer.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/core/log/Log.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/mbChasePool.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "game/chase/stage/cMakeMap.h"

using TavroEngine::BoxCollider;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

System::String ParamName(const char* text) {
    return System::String(text);
}

// Switches the collider components and leaves the objects themselves active, so other components
// on them are not switched off with it.
void SetActiveAll(const std::vector<Obj<GameObject>>& list, bool val) {
    for (const Obj<GameObject>& o : list)
        if (o != nullptr)
            if (const Obj<TavroEngine::Collider> c = o->GetComponent<TavroEngine::Collider>(); c != nullptr)
                c->set_enabled(val);
}

// The sword side's box grows by (0, +1, 0) in its centre and (0, +2, +1) in its size; the scanner's by (0, +1, 0)
// and (+1, +2, 0).
void Enlarge(const Obj<BoxCollider>& box, const Vector3& centre, const Vector3& size) {
    if (box == nullptr)
        return;
    box->set_center(box->center() + centre);
    box->set_size(box->size() + size);
}

// Reuses an attack info already on the object, so a sword swing and a jump spin that overlap share
// one component and the later call sets its level.
Obj<cChaseAttackInfo> WeaponAttack(const Obj<GameObject>& obj, int32_t level) {
    Obj<cChaseAttackInfo> cai = obj->GetComponent<cChaseAttackInfo>();
    if (cai == nullptr)
        cai = obj->AddComponent<cChaseAttackInfo>();
    cai->m_Kind = eStageParamKind::PLAYER_WEAPON;
    cai->m_Level = level;
    cai->m_Speed = 1;
    return cai;
}

} // namespace

// With next set, this looks at the state a transition is leading to instead of the one playing.
// Without an animator the answer is false, so a loop that waits for a state needs its own way out.
bool cPlayer01Behaviour::InState(const std::string& name, bool next) {
    if (anim == nullptr)
        return false;
    const TavroEngine::AnimatorStateInfo info =
        next ? anim->GetNextAnimatorStateInfo(0) : anim->GetCurrentAnimatorStateInfo(0);
    return info.IsName(System::String::FromUTF8(name));
}

// Sorts the colliders below this object into the lists the Set methods switch. It has to run once
// per instance: the lists are not emptied first, so a second run would add the same objects again
// and enlarge their boxes twice. On a rider nothing is listed, but weapon colliders are still
// disabled.
void cPlayer01Behaviour::SetupColliderInfo() {
    // The setters return early when the flag already has the wanted value, so the flags must start
    // out matching the colliders disabled below.
    m_HitOk = m_SpinBombOk = m_JumpBombOk = m_RightBombOk = m_LeftBombOk = m_ScannerJump = false;
    // The list is fetched before the loop creates the semi-auto scanner, so that new object is not
    // visited as well.
    const auto all = gameObject()->GetComponentsInChildren<cChaseCollision>(true);
    if (all == nullptr)
        return;
    for (int32_t i = 0; i < all->Length(); ++i) {
        const Obj<GameObject> o = (*all)[i]->gameObject();
        const Obj<TavroEngine::Collider> collider = o->GetComponent<TavroEngine::Collider>();
        if (collider == nullptr)
            continue;
        const std::string name = o->name().ToUTF8();
        if (o->layer() == LAYER_PLAYER_WEAPON) {
            if (!m_IsHuman && name == "playerBomb") {
                TavroEngine::Object::Destroy(o);
                continue;
            }
            if (!m_IsHuman && name == "playerBombR") {
                Enlarge(o->GetComponent<BoxCollider>(), Vector3(0, 1, 0), Vector3(0, ADDITIONAL_COLLISION_Y, ADDITIONAL_COLLISION_Z));
                m_RightBombHit.push_back(o);
            } else if (!m_IsHuman && name == "playerBombL") {
                Enlarge(o->GetComponent<BoxCollider>(), Vector3(0, 1, 0), Vector3(0, ADDITIONAL_COLLISION_Y, ADDITIONAL_COLLISION_Z));
                m_LeftBombHit.push_back(o);
            } else if (!m_IsHuman && name == "jumpBomb") {
                m_JumpBombHit.push_back(o);
            }
            // Weapon colliders start disabled, including those with names not handled above; a
            // swing or a jump spin enables the listed ones for a time.
            collider->set_enabled(false);
        } else if (o->layer() == LAYER_SCAN && name == "playerScan" && !m_IsHuman) {
            // Raising the centre by 1 and the height by 2 leaves the bottom where it was: a box
            // centred at 0.5 with height 1 spans 0 to 1 before and 0 to 3 after.
            Enlarge(o->GetComponent<BoxCollider>(), Vector3(0, 1, 0), Vector3(1, 2, 0));
            m_ScanHit.push_back(o);
            // The semi-auto scanner: a twin of the scan object on its own layer, with its own box.
            m_SemiObj = GameObject::Create("semiScan");
            m_SemiObj->set_layer(LAYER_SEMI_SCAN);
            const Obj<TavroEngine::Transform> t = m_SemiObj->transform();
            // The parent is set first because the local values that follow are relative to it.
            t->set_parent(o->transform()->parent());
            t->set_localPosition(o->transform()->localPosition());
            t->set_localRotation(o->transform()->localRotation());
            t->set_localScale(o->transform()->localScale());
            m_SemiObj->AddComponent<cChaseCollision>();
            const Obj<TavroEngine::Rigidbody> body = m_SemiObj->AddComponent<TavroEngine::Rigidbody>();
            // The twin takes its physics settings from the scan object where that has a body;
            // interpolation and collision mode are set either way.
            if (const Obj<TavroEngine::Rigidbody> src = o->GetComponent<TavroEngine::Rigidbody>(); src != nullptr) {
                body->set_mass(src->mass());
                body->set_drag(src->drag());
                body->set_angularDrag(src->angularDrag());
                body->set_useGravity(src->useGravity());
                body->set_isKinematic(src->isKinematic());
                body->set_constraints(src->constraints());
            }
            body->set_interpolation(TavroEngine::RigidbodyInterpolation::Interpolate);
            body->set_collisionDetectionMode(TavroEngine::CollisionDetectionMode::Continuous);
            const Obj<BoxCollider> box = m_SemiObj->AddComponent<BoxCollider>();
            // The mission's goal picks the box once, here; SetSemiAutoSize can replace it later.
            const bool boss = cMakeMap::m_MissionGoal == Tovrin1::GM::eMissionGoal::BOSS;
            box->set_center(boss ? SEMI_CENTER_BOSS : SEMI_CENTER);
            box->set_size(boss ? SEMI_SIZE_BOSS : SEMI_SIZE);
        }
    }
}

// Does nothing on an instance that made no semi-auto scanner, such as a rider.
void cPlayer01Behaviour::SetSemiAutoSize(const Vector3& center, const Vector3& size) {
    if (m_SemiObj == nullptr)
        return;
    if (const Obj<BoxCollider> box = m_SemiObj->GetComponent<BoxCollider>(); box != nullptr) {
        box->set_center(center);
        box->set_size(size);
    }
}

void cPlayer01Behaviour::SetJumpBombColliderActive(bool val) {
    // More than a shortcut: UpdateAnim passes false again and again while tracking states, and
    // without this test such a call would destroy the attack info that a sword swing is using on
    // the same object.
    if (val == m_JumpBombOk)
        return;
    if (m_MakeMap != nullptr) {
        if (val)
            WeaponAttack(gameObject(), 1);
        else if (const Obj<cChaseAttackInfo> cai = GetComponent<cChaseAttackInfo>(); cai != nullptr)
            TavroEngine::Object::Destroy(cai);
    }
    SetActiveAll(m_JumpBombHit, val);
    m_JumpBombOk = val;
}

// Leaves the attack info alone, as the left side does too; SetCollisionEnable adds and removes it
// around these calls.
void cPlayer01Behaviour::SetRightBombColliderActive(bool val) {
    if (val == m_RightBombOk)
        return;
    SetActiveAll(m_RightBombHit, val);
    m_RightBombOk = val;
}

void cPlayer01Behaviour::SetLeftBombColliderActive(bool val) {
    if (val == m_LeftBombOk)
        return;
    SetActiveAll(m_LeftBombHit, val);
    m_LeftBombOk = val;
}

// Moves each scanner onto the jump spin's collider for the length of a jump and puts it back
// afterwards. Without scanners it returns before the flag changes.
void cPlayer01Behaviour::SetScanner(bool jump) {
    if (jump == m_ScannerJump || m_ScanHit.empty())
        return;
    // Saved once, before the first move, so the values are the boxes as enlarged at setup. Each
    // scanner takes three entries in a row: position, centre, size. Scanner 1 thus owns entries 3,
    // 4 and 5, and a missing box still fills its places to keep the indices right.
    if (m_ScanSave.empty())
        for (const Obj<GameObject>& scan : m_ScanHit) {
            const Obj<BoxCollider> box = scan->GetComponent<BoxCollider>();
            m_ScanSave.push_back(scan->transform()->localPosition());
            m_ScanSave.push_back(box != nullptr ? box->center() : Vector3());
            m_ScanSave.push_back(box != nullptr ? box->size() : Vector3());
        }
    for (size_t i = 0; i < m_ScanHit.size(); ++i) {
        const Obj<BoxCollider> box = m_ScanHit[i]->GetComponent<BoxCollider>();
        if (jump) {
            // Scanners and jump colliders are paired by index; a scanner without a partner stays
            // where it is.
            if (i >= m_JumpBombHit.size())
                continue;
            const Obj<GameObject> bomb = m_JumpBombHit[i];
            const Obj<BoxCollider> bombBox = bomb->GetComponent<BoxCollider>();
            m_ScanHit[i]->transform()->set_localPosition(bomb->transform()->localPosition());
            if (box != nullptr && bombBox != nullptr) {
                box->set_center(bombBox->center());
                box->set_size(bombBox->size());
            }
        } else {
            m_ScanHit[i]->transform()->set_localPosition(m_ScanSave[i * 3]);
            if (box != nullptr) {
                box->set_center(m_ScanSave[i * 3 + 1]);
                box->set_size(m_ScanSave[i * 3 + 2]);
            }
        }
    }
    m_ScannerJump = jump;
}

// Opens one side's sword colliders for a swing's hit window. attackCount counts from 0, so 0 waits
// for the state of attack 1. The attack speed is read once at the start, while m_TimeScale is read
// again for each wait.
IEnumerator cPlayer01Behaviour::SetCollisionEnable(int32_t side, int32_t attackCount) {
    if (attackCount < 0 || attackCount >= ATTACK_TIMINGS)
        co_return;
    const std::string name = GetAttackName(attackCount + 1);
    const float s = get_cChaseTimer_AttackSpeed();
    // The later attacks are entered by transition, so their state shows as the next one first.
    for (float timeout = 2.0f; !InState(name, attackCount > 0);) {
        timeout -= m_TimeScale * TavroEngine::Time::deltaTime() * s;
        if (timeout < 0)
            co_return;
        co_yield nullptr;
    }
    co_yield MakeRef<TavroEngine::WaitForSeconds>(onWait[attackCount] / (m_TimeScale * s));
    // The attack info is put in place before the colliders open, so a hit finds it with this
    // swing's level.
    if (m_MakeMap != nullptr)
        WeaponAttack(gameObject(), attackCount);
    if (side == 1)
        SetRightBombColliderActive(true);
    else
        SetLeftBombColliderActive(true);
    m_HitOk = true;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(offWait[attackCount] / (m_TimeScale * s));
    if (side == 1)
        SetRightBombColliderActive(false);
    else
        SetLeftBombColliderActive(false);
    m_HitOk = false;
    // A jump spin begun during the swing uses the same attack info, so it is left for
    // SetJumpBombColliderActive to remove.
    if (m_MakeMap != nullptr && !m_JumpBombOk)
        if (const Obj<cChaseAttackInfo> cai = GetComponent<cChaseAttackInfo>(); cai != nullptr)
            TavroEngine::Object::Destroy(cai);
    co_yield nullptr;
}

// Shows the sword line for one swing and plays its sound and voice. It waits for the state as
// SetCollisionEnable does, but counts its other waits frame by frame, so a change of m_TimeScale
// affects the time still left.
IEnumerator cPlayer01Behaviour::SwordEffectAct(int32_t side, int32_t attackCount) {
    if (attackCount < 0 || attackCount >= ATTACK_TIMINGS)
        co_return;
    const std::string name = GetAttackName(attackCount + 1);
    const float s = get_cChaseTimer_AttackSpeed();
    for (float timeout = 2.0f; !InState(name, attackCount > 0);) {
        timeout -= TavroEngine::Time::deltaTime() * s * m_TimeScale;
        if (timeout < 0)
            co_return;
        co_yield nullptr;
    }
    for (float wait = effStart[attackCount]; wait > 0;) {
        wait -= TavroEngine::Time::deltaTime() * s * m_TimeScale;
        co_yield nullptr;
    }
    cMakeMap* mm = m_MakeMap.Get();
    if (mm != nullptr)
        cChaseSe::PlayAtObj(gameObject(), mm->GetAC(cMakeMap::eACID::SE_SWORD_SWISH01), false, false);
    // No template for a side or attack outside the table: no line shows.
    const Obj<GameObject> prefab = cChasePlayer::GetEff_Sword_Line(side, attackCount);
    const Obj<GameObject> control = mm != nullptr ? mm->GetPlayerControl() : nullptr;
    const Obj<mbChasePool> pool = mbChasePool::instance();
    Obj<GameObject> line;
    if (prefab != nullptr && control != nullptr && pool != nullptr) {
        line = pool->GetGameObject(
            prefab, TavroEngine::Vector2(control->transform()->position().x, control->transform()->position().y),
            control->transform()->rotation());
        if (line != nullptr) {
            // Kept per attack number, so lines of different attacks in one combo can be out at the
            // same time.
            m_SwordEffect[size_t(attackCount)] = line;
            line->set_name(System::String::FromUTF8("SwordLine_" + std::to_string(side) + std::to_string(attackCount)));
            line->transform()->set_parent(control->transform());
            // Parented first and then zeroed, so the line sits exactly on the player control and
            // moves with it.
            line->transform()->set_localPosition(Vector3());
            line->transform()->set_localRotation(TavroEngine::Quaternion::identity());
            line->transform()->set_localScale(Vector3(1, 1, 1));
            if (const Obj<cChaseAutoKill> kill = line->GetComponent<cChaseAutoKill>(); kill != nullptr)
                kill->m_KillTime = 1000;
        }
    }
    if (mm != nullptr) {
        using Voice = cMakeMap::eVoicePlayer;
        // The fly voice needs the fourth attack (index 3) and a positive lock count on the swing's
        // side. Otherwise the index is added to VO_ATTACK_01, so index 2 gives the value two above
        // it; the attack voices must stay consecutive and in order.
        const bool fly = attackCount == 3 && side >= 0 && side < 2 && mm->m_LockOnFly[size_t(side)] > 0;
        mm->PlayVoice(fly ? Voice::VO_ATTACK_FLY : Voice(int32_t(Voice::VO_ATTACK_01) + attackCount));
    }
    for (float wait = effWait[attackCount]; wait > 0;) {
        wait -= TavroEngine::Time::deltaTime() * s * m_TimeScale;
        co_yield nullptr;
    }
    if (line != nullptr && pool != nullptr)
        pool->ReleaseGameObject(line);
    // A later swing with the same number may have stored its own line here meanwhile; the slot is
    // cleared just when it still holds this one.
    if (m_SwordEffect[size_t(attackCount)] == line)
        m_SwordEffect[size_t(attackCount)] = nullptr;
}

IEnumerator cPlayer01Behaviour::SemiAutoOff() {
    // Keeps UpdateAnim from starting another of these on each frame of the run state while this
    // one waits.
    m_SemiAutoOffAction = true;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(1.0f);
    if (m_MakeMap != nullptr)
        m_MakeMap->set_InputSemiAuto(false);
    m_SemiAutoOffAction = false;
}

// Runs a wall attack from first input to release. Raising the flag puts UpdateAnim on its short
// path, which goes on refreshing m_WallAttack and m_WallCounterAttack; the loops here and in
// WallAttackAnim depend on that.
IEnumerator cPlayer01Behaviour::WallAttackAction() {
    m_WallAttackAction = true;
    if (anim != nullptr) {
        anim->SetFloat(ParamName(PARAM_ATTACK_DIRECTION), m_WallAttack);
        anim->SetTrigger(ParamName(PARAM_WALL_ATTACK_START));
    }
    StartCoroutine(WallAttackAnim());
    // The counter side arrives on the very frame the attack stops (the counter ends it), so that frame is added
    // before the test.
    float counter = 0;
    for (;;) {
        // The sign of the sum decides the side: frames of 0 followed by -1 on the last one give
        // -1, a counter to the left. A sum of 0 skips the end trigger.
        counter += m_WallCounterAttack;
        if (m_WallAttack == 0)
            break;
        co_yield nullptr;
    }
    if (counter != 0) {
        co_yield nullptr;
        if (anim != nullptr)
            anim->SetTrigger(ParamName(PARAM_WALL_ATTACK_END));
        if (!m_IsHuman)
            PrintfConsoleTrace("cPlayer01Behaviour: wall attack counter %s\n", counter < 0 ? "left" : "right");
    }
    setAnimeSpeed(DEFAULT_ANIM_SPEED);
    // The flag is still set here, so normal attacks and state tracking stay off until the stage's
    // wait count has run down.
    while (m_MakeMap != nullptr && m_MakeMap->get_NoOpWaitCount() > 0)
        co_yield nullptr;
    if (anim != nullptr) {
        anim->SetFloat(ParamName(PARAM_ATTACK_DIRECTION), 0);
        // State tracking was skipped during the wall attack, so jump and slide are enabled again
        // here before it resumes.
        anim->SetTrigger(ParamName(PARAM_ENABLE_JUMP));
        anim->SetTrigger(ParamName(PARAM_ENABLE_SLIDE));
    }
    m_WallAttackAction = false;
}

// Alternates the first and second attack animations while the input holds. Each request is a bool
// kept true until its state is seen and then cleared, so it does not trigger the same swing again.
IEnumerator cPlayer01Behaviour::WallAttackAnim() {
    setAnimeSpeed(get_cChaseTimer_AttackSpeed());
    if (anim != nullptr)
        anim->SetFloat(ParamName(PARAM_ATTACK_DIRECTION), m_WallAttack);
    co_yield nullptr;
    const std::string second = GetAttackName(2);
    const std::string secondParam = std::string(PARAM_ENABLE_ATTACK) + "_002";
    // Swings in alternation while the input holds; each wait ends early when it is let go.
    while (m_WallAttack != 0 && anim != nullptr) {
        while (m_WallAttack != 0 && !InState(STATE_RUN))
            co_yield nullptr;
        if (m_WallAttack == 0)
            break;
        anim->SetBool(ParamName(PARAM_ENABLE_ATTACK), true);
        if (!m_IsHuman)
            StartCoroutine(WallAttackSub(0.1f));
        while (m_WallAttack != 0 && !InState(STATE_ATTACK))
            co_yield nullptr;
        // Cleared before the input is tested, so letting go in mid-wait does not leave the request
        // set.
        anim->SetBool(ParamName(PARAM_ENABLE_ATTACK), false);
        if (m_WallAttack == 0)
            break;
        anim->SetBool(System::String::FromUTF8(secondParam), true);
        if (!m_IsHuman)
            StartCoroutine(WallAttackSub(0.1f));
        while (m_WallAttack != 0 && !InState(second))
            co_yield nullptr;
        anim->SetBool(System::String::FromUTF8(secondParam), false);
        if (!m_IsHuman)
            m_WallHit = false;
    }
    setAnimeSpeed(DEFAULT_ANIM_SPEED);
    // The animator is tested along with the state because InState answers false without one, and
    // the loop would then not end.
    while (anim != nullptr && !InState(STATE_RUN))
        co_yield nullptr;
    if (anim != nullptr)
        anim->SetFloat(ParamName(PARAM_ATTACK_DIRECTION), 0);
}

// Runs as a coroutine of its own so that the delay before m_WallHit is raised does not hold up the
// swing loop's wait for its state.
IEnumerator cPlayer01Behaviour::WallAttackSub(float waitTime) {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(waitTime);
    m_WallHit = true;
}
