/*
 * Runs an enemy along the course at a fixed speed for a set time, then fades it out. SetupKind
 * works out the start, speed and time, EntryTail puts the enemy in the appear state, and UpdateA
 * steps the states from there: appear, run, fade, kill. A missing floor or a death leads off that
 * path, but both come back to the kill state, which destroys the objects. Move2D does the moving,
 * and UpdateA reads the position back from the 2D collision object.
 */
#include "game/chase/enemy/types/cChaseEnemy007.h"

#include "engine/script/api/Collider.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy007::cChaseEnemy007(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFrameOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 7;
    m_IllSize = 1;
}

void cChaseEnemy007::preload() {
    if (m_Loaded)
        return;
    using namespace FrameDetail;
    // The table's order: the model, the hit, knock-hit, appear and fade-out effects, the attack effect.
    m_EnemyOrg = Load(Chase(kEnemyPrefab));
    m_HitEffect01Org = Load(Chase("Effect/Hit/Eff_Hit_Demo_00.prefab"));
    m_HitEffect02Org = Load(Chase("Effect/Hit/Eff_KnockHit_Demo_00.prefab"));
    m_InEffect00Org = Load(Chase("Effect/Enemy/Eff_Enemy_in_00.prefab"));
    m_OutEffect00Org = Load(Chase(kOutEffect));
    m_Eff_Attack_00Org = Load(Chase("Effect/Enemy/Eff_Enemy002_Attack_00.prefab"));
    mbChaseEnemy007::preload();
    // Set last, and cleared last in unload, so that the next preload loads everything again.
    m_Loaded = true;
}

void cChaseEnemy007::unload() {
    ClearCommon();
    m_InEffect00Org = m_Eff_Attack_00Org = nullptr;
    mbChaseEnemy007::unload();
    m_Loaded = false;
}

// Needs four target values. 30, 1, 150, 20 give a start 10 beyond the player offset, a z speed of
// -2 times ATTACK_A_SPEED_Z1, since a nonzero second value reverses the run, and a move time of
// 1.5. The pattern set here is what EntryTail takes as the sign of an own kind.
void cChaseEnemy007::SetupKind(const cChaseEnemyKindRow&, int32_t posX, std::span<const int32_t> target) {
    ForeignKindLane(posX);
    m_Z = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
    m_Type = eAIType::AI_PATTERN1;
    const float s = target[1] != 0 ? -1.0f : 1.0f;
    m_MoveSpeedZ = m_Beh->ATTACK_A_SPEED_Z1 * (s * float(target[3]) * 0.1f);
    m_MoveTime = float(target[2]) * 0.01f;
}

void cChaseEnemy007::EntryTail(int32_t delay) {
    // Only its own kinds (the ones given a pattern) are set to their natural size under the stage, appear, and
    // take their layers and control node.
    const bool own = m_Type == eAIType::AI_PATTERN1;
    if (own) {
        m_Object->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
        m_State = eAIState::AI_STATE_APPEAR;
        cChaseEnemyFrameOf::EntryLayers();
    }
    cChaseEnemyFrameOf::EntryTail(delay);
    if (m_Rigidbody2D != nullptr)
        m_Rigidbody2D->set_mass(0.1f);
    m_side = m_X;
    // The sign points back towards the middle: an enemy at a positive x gets -0.5, one at zero or
    // below 0.5.
    m_Xadd = m_X > 0 ? -0.5f : 0.5f;
}

void cChaseEnemy007::DamageReaction() {
    AnimBool(m_Beh->STATE_DAMAGE, true);
    // The first hit it survives takes its attack away: the box is the collider that hurts the player.
    if (m_Object == nullptr)
        return;
    // Only boxes on the attack layer are switched off; the other colliders stay, so the enemy can
    // still be hit.
    const auto all = m_Object->GetComponentsInChildren<cChaseCollision>();
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->layer() == LAYER_ATTACK)
            if (const Obj<TavroEngine::BoxCollider> c = (*all)[i]->GetComponent<TavroEngine::BoxCollider>(); c != nullptr)
                c->set_enabled(false);
}

void cChaseEnemy007::UpdateA() {
    UpdateLockOn();
    const float t = TavroEngine::Time::deltaTime();
    // Rates below are per thirtieth of a second: at a deltaTime of 1/30 f is 1, and a drop of 0.25
    // comes to 7.5 units a second at any frame rate.
    const float f = t * 30.0f;
    // This stands before the switch, so a changed state acts in the same call. An enemy still
    // appearing over a gap is hidden and removed without a fall; a running, fading or dying one
    // drops.
    if (m_State != eAIState::AI_STATE_FALL && m_State != eAIState::AI_STATE_KILL && !m_MakeMap->ExistFloor(m_Z)) {
        if (m_State == eAIState::AI_STATE_APPEAR) {
            if (m_Object != nullptr)
                m_Object->SetActive(false);
            m_State = eAIState::AI_STATE_KILL;
        } else {
            SetCollision2D(false);
            if (m_Move2D != nullptr)
                m_Move2D->SetDirection(0, -1.0f);
            m_State = eAIState::AI_STATE_FALL;
            m_Drop = 0.25f;
        }
    }
    if (m_Collision2D != nullptr) {
        const TavroEngine::Vector3 p = m_Collision2D->transform()->position();
        m_X = p.x / cMakeMap::GetLaneSize();
        m_Z = p.y / cMakeMap::GetCollision2DScaleY();
    }
    const auto hide = [this] {
        if (m_Object != nullptr)
            m_Object->SetActive(false);
        m_State = eAIState::AI_STATE_KILL;
    };
    switch (m_State) {
    case eAIState::AI_STATE_APPEAR:
        m_Y = 0;
        SetFadeIn(true);
        m_WaitCount = m_MoveTime;
        m_State = eAIState::AI_STATE_ACCEL1;
        SpawnAtObject(m_InEffect00Org);
        CheckDead();
        return;
    case eAIState::AI_STATE_ACCEL1:
        // A move time of 0 skips the countdown, so the enemy runs on in this state until a gap or
        // its death ends it.
        if (m_WaitCount > 0) {
            m_WaitCount -= t;
            if (m_WaitCount < 0) {
                SpawnAtObject(m_OutEffect00Org);
                // The fade gets 1.2 seconds, during which the enemy keeps its speed but is no
                // longer tested for death.
                m_WaitCount = 1.2f;
                SetFadeIn(false);
                m_State = eAIState::AI_STATE_DECELE;
            }
        }
        if (m_Move2D != nullptr)
            m_Move2D->SetDirection(0, m_MoveSpeedZ);
        m_Running = true;
        CheckDead();
        return;
    case eAIState::AI_STATE_DECELE:
        if (m_WaitCount <= 0)
            return;
        if (m_Move2D != nullptr)
            m_Move2D->SetDirection(0, m_MoveSpeedZ);
        m_WaitCount -= t;
        if (m_WaitCount < 0) {
            m_WaitCount = 0;
            m_State = eAIState::AI_STATE_KILL;
        }
        return;
    case eAIState::AI_STATE_FALL:
        DestroyLockOn();
        m_Y -= f * m_Drop;
        if (m_Z < -5.0f)
            hide();
        return;
    case eAIState::AI_STATE_DEAD:
        if (m_Move2D != nullptr)
            m_Move2D->SetDirection(0, -0.1f);
        // Clamping to exactly 0 is what lets the comparison below succeed. From 1.0 the fade takes
        // 100 steps of 0.01, about 3.3 seconds.
        m_Alpha = std::max(0.0f, m_Alpha - 0.01f * f);
        if (m_Z < -5.0f || m_Alpha == 0)
            hide();
        return;
    case eAIState::AI_STATE_KILL:
        DestroyLockOn();
        if (m_Object != nullptr)
            TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
        m_ObjControl = nullptr;
        DestroyCollision();
        // Leaving the kill state keeps the next step from repeating the teardown.
        m_State = eAIState::AI_STATE_NONE;
        return;
    default:
        return;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy007, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy007::preload);
    klass.Method("unload", &cChaseEnemy007::unload);
}

} // namespace Tovrin1::Chase
