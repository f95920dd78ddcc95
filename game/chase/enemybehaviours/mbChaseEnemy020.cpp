/*
 * Drives the cactus along three lines that run side by side. Start launches ActionAttack1, the
 * timed attack, and StartAction, the run sound, while Update moves the body between two layers and
 * switches the foot smoke each frame. The animator links them: the attack sets animator flags, and
 * the sound, the smoke and the reaction to a hit read the animator's current state. The attack's
 * countdowns wait through Watched and give up once m_Died is set; the last leg tests HP and
 * CheckFreeze itself.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy020.h"

#include "engine/script/api/Collider.h"
#include "game/chase/enemy/types/cChaseEnemy020.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/EffectSpawners.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy020;
using Tovrin1::Chase::eItemKind;

void mbChaseEnemy020::preload() {
    // The prefabs are static and shared by all cacti, so once m_Loaded is set a further call
    // leaves them as they are.
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    m_InEffect00Org = LoadEnemyPrefab(EFFPATH + "Eff_ne007_001_FadeIn_00.prefab");
    m_WarningArea_00Org = LoadEnemyPrefab(EFFPATH + "Eff_ne007_001_WarningArea_00.prefab");
    m_ThousandNeedle00Org = LoadEnemyPrefab(EFFPATH + "Eff_ne007_001_ThousandNeedle_00.prefab");
    m_FootSmoke_00Org = LoadEnemyPrefab(EFFPATH + "Eff_ne007_001_FootSmoke_00.prefab");
}

void mbChaseEnemy020::unload() {
    mbChaseEnemySoundOf::unload();
    // From here on Place is handed null originals and returns null, so a cactus that is still
    // running goes on without new effects.
    m_InEffect00Org = m_WarningArea_00Org = m_ThousandNeedle00Org = m_FootSmoke_00Org = nullptr;
}

// The two halves depend on different things: the course map brings the scales and the attack, the
// sound body brings the animator and the run sound. Either half can be missing and the other still
// runs.
void mbChaseEnemy020::Start() {
    if (m_MakeMap != nullptr) {
        ScalesFromStage();
        if (m_Enemy != nullptr && m_Enemy->m_Kind == eItemKind::ENEMY_020_01)
            StartCoroutine(ActionAttack1());
    }
    if (m_SeObjOrg == nullptr)
        return;
    m_Anim = mbChaseEnemy::WireSoundBody(*this, m_SeObjOrg, m_SeBody);
    StartCoroutine(StartAction());
}

// Without an animator the answer is false, so a hit then plays the cry and the run sound never
// starts.
bool mbChaseEnemy020::InState(const System::String& name) const {
    return m_Anim != nullptr && m_Anim->GetCurrentAnimatorStateInfo(0).IsName(name);
}

void mbChaseEnemy020::SetBool(const System::String& name, bool value) {
    if (m_Anim != nullptr)
        m_Anim->SetBool(name, value);
}

IEnumerator mbChaseEnemy020::StartAction() {
    co_yield nullptr;
    PlayAudio(SE_CROSS_LIGHT, nullptr);
    // The lock-on mark comes on half a second after the light sound. The logic object may be gone
    // by then, hence the test after the wait.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.5f);
    if (m_Enemy != nullptr)
        m_Enemy->SetVisibleLockOn(true);
    // The run sound follows the animator's run state for the enemy's whole life.
    bool running = false;
    for (;;) {
        // The yield comes first so that the continue below still gives up the frame; with no
        // animator the loop would otherwise spin without end.
        co_yield nullptr;
        if (m_Anim == nullptr)
            continue;
        const bool inRun = InState(STATE_INFO_RUN1);
        // The audio is touched on a change of state, not on each frame, so the loop sound is not
        // restarted while the run lasts.
        if (inRun && !running) {
            PlayAudio(SE_RUN_LOOP, nullptr);
            running = true;
        } else if (!inRun && running) {
            StopAudio(SE_RUN_LOOP);
            running = false;
        }
    }
}

void mbChaseEnemy020::SetFootSmoke(bool val) {
    if (m_FootSmokeObj == nullptr)
        return;
    // The search takes in inactive children and is made anew on each call, so no list of spawners
    // has to be kept in step with the effect.
    const auto spawners = m_FootSmokeObj->GetComponentsInChildren<Eff_BOXAreaRandomInstance_Repeat01>(true);
    for (int32_t i = 0; i < spawners->Length(); ++i)
        (*spawners)[i]->Active = val;
}

void mbChaseEnemy020::Update() {
    if (m_MakeMap == nullptr)
        return;
    TrackPlane();
    if (m_Enemy == nullptr)
        return;
    const Obj<GameObject> emitter = m_Enemy->GetEmitter();
    const Obj<GameObject> root = m_Enemy->GetObject();
    const Obj<GameObject> body = m_Enemy->get_Collision2D();
    if (emitter != nullptr && root != nullptr && body != nullptr) {
        // High in a jump the body leaves the layer it was entered on, and comes back below that height.
        const float h = emitter->transform()->position().y - root->transform()->position().y;
        // The height is taken from the root, not from the world origin. Both tests are strict, so
        // at exactly LAYER_Y nothing changes: with 1.5, a body on 18 moves to 19 at 1.6, stays
        // there at 1.5 and returns to 18 at 1.4. A body on some other layer is left alone.
        if (body->layer() == 18 && h > LAYER_Y)
            body->set_layer(19);
        else if (body->layer() == 19 && h < LAYER_Y)
            body->set_layer(18);
    }
    // STATE_INFO_RUN2 holds the name of the Provocation state, so the smoke is on while taunting
    // as well as while running.
    if (m_Anim != nullptr)
        SetFootSmoke(InState(STATE_INFO_RUN1) || InState(STATE_INFO_RUN2));
}

void mbChaseEnemy020::Damage() {
    if (InState(STATE_INFO_RUN1) || InState(STATE_INFO_RUN2))
        StartCoroutine(DamageAction());
    else
        PlayAudio(SE_CRY, nullptr);
}

IEnumerator mbChaseEnemy020::DamageAction() {
    co_yield nullptr;
    SetBool(STATE_DAMAGE, true);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.5f);
}

// Holds the caller while a freeze or suction count is above zero, then for one more frame. That
// last yield keeps a caller's loop to one pass per frame at most, even when nothing is frozen.
IEnumerator mbChaseEnemy020::CheckFreeze() {
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing()) {
        DestroyEffect(m_WarningAreaObj);
        DestroyEffect(m_ThousandNeedleObj);
    }
    while (m_Enemy != nullptr && (m_Enemy->get_FreezeCount() > 0 || m_Enemy->get_SuctionCount() > 0))
        co_yield nullptr;
    co_yield nullptr;
}

// The death second: the cactus is held in place, its effects are removed, and then the logic
// object is told to end. The attack starts this and returns once it is over.
IEnumerator mbChaseEnemy020::ActionDead() {
    SetFootSmoke(false);
    StopFades(m_WarningAreaObj);
    StopFades(m_ThousandNeedleObj);
    const Obj<cChaseMove2D> mover = m_Enemy != nullptr ? m_Enemy->get_Move2D() : nullptr;
    // The run and the leaving leg steer by target, so targeting goes off before the direction is
    // zeroed.
    if (mover != nullptr)
        mover->m_UseTarget = false;
    float time1 = 1.0f;
    // The test is at the end, so the direction is zeroed and a frame given up at least once, even
    // if the first delta is longer than the whole second.
    do {
        time1 -= TavroEngine::Time::deltaTime();
        if (mover != nullptr)
            mover->SetDirection(0, 0);
        co_yield nullptr;
    } while (time1 > 0);
    DestroyEffect(m_FootSmokeObj);
    DestroyEffect(m_WarningAreaObj);
    DestroyEffect(m_ThousandNeedleObj);
    if (mover != nullptr)
        mover->SetDirection(0, 0);
    // Asked for again rather than kept from before the wait, because the logic object may have
    // gone in the meantime.
    if (cChaseEnemy020* e = Enemy(); e != nullptr)
        e->SetEai(cChaseEnemy020::EAI_KILL);
    co_yield nullptr;
}

// Clears m_Died before counting, and the run and the first taunt, which count for themselves, rely
// on that earlier reset. Each pass takes off one frame's delta however long Watched holds it. A
// time of zero or less returns at once.
IEnumerator mbChaseEnemy020::CountDown(float time) {
    m_Died = false;
    while (time > 0) {
        time -= TavroEngine::Time::deltaTime();
        co_yield StartCoroutine(Watched());
        if (m_Died)
            co_return;
    }
}

// The copy starts at this behaviour's position and hangs under the enemy's control object, or
// under this transform if there is none. Callers must expect null when the original or the logic
// object is missing.
Obj<GameObject> mbChaseEnemy020::Place(const Obj<GameObject>& org) {
    if (org == nullptr || m_Enemy == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> t = transform();
    const Obj<GameObject> e = TavroEngine::Object::Instantiate(org, t->position(), t->rotation());
    const Obj<GameObject> control = m_Enemy->GetControlObject();
    e->transform()->set_parent(control != nullptr ? control->transform() : t);
    return e;
}

IEnumerator mbChaseEnemy020::ActionAttack1() {
    cChaseEnemy020* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (HP() == 0) {
        co_yield StartCoroutine(ActionDead());
        co_return;
    }
    co_yield nullptr;
    e->SetFadeIn(true);
    Place(m_InEffect00Org);
    co_yield StartCoroutine(CountDown(ATK01_WAIT0));
    if (m_Died)
        co_return;
    // The run.
    const float x1 = m_X;
    // The goal lies as far down the course as the run can cover: 9 seconds at speed 1 from z 30
    // gives z 21. It is fixed before the loop, so later changes of m_Z do not push it further
    // away.
    const float z2 = m_Z - ATK01_WAIT1 * ATK01_SPEED1;
    float time1 = ATK01_WAIT1;
    m_FootSmokeObj = Place(m_FootSmoke_00Org);
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        if (m_Enemy->get_Move2D() != nullptr)
            m_Enemy->get_Move2D()->SetTargetEnemy(x1, z2, 0.1f, ATK01_SPEED1);
        co_yield StartCoroutine(Watched());
        if (m_Died)
            co_return;
    }
    if (m_Enemy->get_Move2D() != nullptr)
        m_Enemy->get_Move2D()->SetDirection(0, 0);
    // The first taunt over the warning area.
    if (ATK01_WAIT2 > 0) {
        SetBool(STATE_PROVOCATION, true);
        if (!ATK01_SKIP)
            m_WarningAreaObj = Place(m_WarningArea_00Org);
        time1 = ATK01_WAIT2;
        bool jumpSe = true;
        while (time1 > 0) {
            time1 -= TavroEngine::Time::deltaTime();
            // With a taunt of 1 second and ATK01_JUMP_OFF at 0.2, the jump sound is cut after
            // about 0.8 seconds. The flag makes this happen once.
            if (time1 < ATK01_JUMP_OFF && jumpSe) {
                StopAudio(SE_JUMP);
                jumpSe = false;
            }
            co_yield StartCoroutine(Watched());
            if (m_Died)
                co_return;
        }
        SetBool(STATE_PROVOCATION, false);
    }
    if (!ATK01_SKIP) {
        SetBool(STATE_ATTACK2, true);
        // Each phase does its step first and then waits its time. With the default values the ring
        // comes at 0.5 seconds, stops hitting at 2.5, the attack flag drops at 4.5, the effects go
        // and the second taunt starts at 6.5, and all ends at 8.5.
        const float phases[] = {ATK01_WAIT2B, ATK01_WAIT3, ATK01_WAIT4, ATK01_WAIT5, ATK01_WAIT6};
        for (int32_t phase = 0; phase < 5; ++phase) {
            if (phase == 1) {
                m_ThousandNeedleObj = Place(m_ThousandNeedle00Org);
                if (m_ThousandNeedleObj != nullptr) {
                    // The attack kind and the slowing value are put on the placed copy, not on the
                    // shared prefab.
                    const Obj<cChaseAttackInfo> info = m_ThousandNeedleObj->AddComponent<cChaseAttackInfo>();
                    info->m_Kind = eStageParamKind::ENEMY_020_ATTACK1;
                    info->m_SpeedDeceleration = ATK01_DECELERATION;
                }
            } else if (phase == 2) {
                StopFades(m_WarningAreaObj);
                StopFades(m_ThousandNeedleObj);
                if (m_ThousandNeedleObj != nullptr) {
                    // The ring object stays until phase 4, but with its colliders off it can no
                    // longer touch anything.
                    const auto colliders = m_ThousandNeedleObj->GetComponentsInChildren<TavroEngine::Collider>(true);
                    for (int32_t i = 0; i < colliders->Length(); ++i)
                        (*colliders)[i]->set_enabled(false);
                }
            } else if (phase == 3) {
                SetBool(STATE_ATTACK2, false);
            } else if (phase == 4) {
                DestroyEffect(m_WarningAreaObj);
                DestroyEffect(m_ThousandNeedleObj);
                SetBool(STATE_PROVOCATION, true);
            }
            co_yield StartCoroutine(CountDown(phases[phase]));
            if (m_Died)
                co_return;
        }
        SetBool(STATE_PROVOCATION, false);
    }
    // Away: a cactus already at or below its leaving depth does not move.
    time1 = (m_Z - ATK01_POS_ZE) / ATK01_SPEED2;
    const float x3 = m_X;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        if (HP() == 0) {
            co_yield StartCoroutine(ActionDead());
            co_return;
        }
        if (m_Enemy->get_Move2D() != nullptr)
            m_Enemy->get_Move2D()->SetTargetEnemy(x3, ATK01_POS_ZE, 0.1f, ATK01_SPEED2);
        // Waiting here, after one delta has been taken off, keeps a freeze from using up the time
        // left to leave.
        co_yield StartCoroutine(CheckFreeze());
    }
    // Catches a death in the last pass, after that pass had tested HP, or one that came when the
    // loop did not run at all.
    if (HP() == 0)
        co_yield StartCoroutine(ActionDead());
    if (cChaseEnemy020* still = Enemy(); still != nullptr)
        still->SetEai(cChaseEnemy020::EAI_KILL);
}

// The logic object and the live effects are run-time objects, registered as not stored.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy020, "", "Tovrin1.dll") {
    using C = mbChaseEnemy020;
    klass.Fields<&C::SE_CROSS_LIGHT, &C::SE_APPEAR, &C::SE_RUN_LOOP, &C::SE_JUMP, &C::SE_CRY, &C::SE_SWORD_HIT,
                 &C::STATE_DEATH, &C::STATE_DAMAGE, &C::STATE_ATTACK2, &C::STATE_PROVOCATION, &C::STATE_INFO_RUN1,
                 &C::STATE_INFO_RUN2, &C::LOCKON_POS_Z, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK01_OFS_Z,
                 &C::ATK01_POS_Z1, &C::ATK01_POS_Z2, &C::ATK01_POS_ZE, &C::ATK01_POS_Y, &C::ATK01_WAIT0,
                 &C::ATK01_WAIT1, &C::ATK01_SPEED1, &C::ATK01_WAIT2, &C::ATK01_WAIT2B, &C::ATK01_WAIT3, &C::ATK01_WAIT4,
                 &C::ATK01_WAIT5, &C::ATK01_WAIT6, &C::ATK01_SKIP, &C::ATK01_JUMP_OFF, &C::ATK01_SPEED2,
                 &C::ATK01_DECELERATION, &C::DEAD_MOVE_SPD, &C::POS_Z_LIMIT, &C::LAYER_Y, &C::m_MakeMap,
                 TAVRO_SHAPE_PLANE_FIELDS(C), &C::m_SeBody, &C::m_Anim>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    // The strings are the names the methods are registered under. Renaming a member breaks the
    // build here, while a changed string does not.
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
