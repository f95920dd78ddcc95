/*
 * Plays the warping caster's single attack as one long coroutine, ActionAttack1, started from
 * Start. The shared warper base supplies the waiting, hiding and collider steps, and this code
 * sets their order and timing. Wait reports through m_Stopped, which has to be read straight after
 * each wait that tests for a stop, before the next wait begins. The wall-attack limit is saved
 * before the first warp, because it is taken away while the enemy hides or casts and must be given
 * back.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy022.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/Random.h"
#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/types/cChaseEnemy022.h"
#include "game/chase/player/cChasePlayer.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy022;
using Tovrin1::Chase::eItemKind;

void mbChaseEnemy022::preload() {
    // The originals are static, so once they are loaded a second enemy of this type reuses them.
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    PreloadWarpEffects();
    m_MuzzleFlare_00Org = LoadEnemyPrefab(
        "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne008_001/Eff_ne008_001_WarpIce_MuzzleFlare_00.prefab");
    Tovrin1::Chase::cChaseBulletE0222::preload();
    Tovrin1::Chase::cChaseBulletE0223::preload();
}

// Lets go of the same groups that preload takes: sounds, warp effects, muzzle flare and both
// bullet classes. Something added to one belongs in the other too.
void mbChaseEnemy022::unload() {
    mbChaseEnemySoundOf::unload();
    UnloadWarpEffects();
    m_MuzzleFlare_00Org = nullptr;
    Tovrin1::Chase::cChaseBulletE0222::unload();
    Tovrin1::Chase::cChaseBulletE0223::unload();
}

void mbChaseEnemy022::Start() {
    if (m_MakeMap != nullptr) {
        ScalesFromStage();
        if (m_Enemy != nullptr && m_Enemy->m_Kind == eItemKind::ENEMY_022_01)
            StartCoroutine(ActionAttack1());
    }
    if (m_SeObjOrg == nullptr)
        return;
    m_Anim = mbChaseEnemy::WireSoundBody(*this, m_SeObjOrg, m_SeBody);
    // The sound body is named so that vanishing can tell it from the effects.
    const Obj<TavroEngine::Transform> t = transform();
    // The last child is taken to be the body that was just wired in, so this has to stay directly
    // behind WireSoundBody, before anything else is attached.
    if (t->childCount() > 0)
        t->GetChild(t->childCount() - 1)->gameObject()->set_name(System::String(SE_NAME));
    StartCoroutine(StartAction());
}

void mbChaseEnemy022::Dissapear() {
    HideForWarp(System::String(SE_NAME));
}

// Without an animator the trigger is dropped and the attack keeps its timing.
void mbChaseEnemy022::SetTrigger(const System::String& name) {
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(name);
}

IEnumerator mbChaseEnemy022::ActionAttack1() {
    cChaseEnemy022* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (checkStopEnemyUpdate())
        co_return;
    e->SetFadeIn(true);
    co_yield nullptr;
    Spawn(m_InEffect00Org);
    co_yield StartCoroutine(Wait(ATK01_WAIT1, eStopTest::Before));
    if (m_Stopped)
        co_return;
    const float wallLimit = e->m_WallAttackLimit;
    FindHipsColliders(scaleObj);
    // The count is a float cut down to a whole number: 2.9 gives two warps, and 0.5 gives none, so
    // the cast follows at once.
    const int32_t warpNum = int32_t(ATK01_WARP_NUM);
    for (int32_t i = 0; i < warpNum; ++i) {
        Dissapear();
        e->SetWarpIn(true);
        // The waits while hidden make no stop test, so a warp once begun runs through to the lines
        // that restore collision, lock-on and wall reach.
        co_yield StartCoroutine(Wait(ATK01_WARP_IN_TIME, eStopTest::None));
        const float x2 = WarpX(m_X, TavroEngine::Random::Range(0.5f, 2.0f));
        // With the default values the enemy comes back somewhere between z 27 and 30. The move is
        // ordered while it is hidden, so the jump across is not seen.
        const float z2 = TavroEngine::Random::Range(ATK01_POS_Z2, ATK01_POS_Z1);
        if (e->get_Move2D() != nullptr)
            e->get_Move2D()->SetTargetEnemy(x2, z2, 10.0f, 10.0f);
        co_yield StartCoroutine(Wait(ATK01_WARP_OFF_TIME, eStopTest::None));
        PlayAudio(SE_WARP_OUT, nullptr);
        SetTrigger(STATE_APPEAR);
        co_yield StartCoroutine(Wait(ATK01_WARP_OUT_TIME, eStopTest::None));
        // These come after the appear time, so the enemy cannot be locked on to or hit until its
        // appearance has played. By default that is 1.5 seconds after it vanished.
        e->SetVisibleLockOn(true);
        e->SetCollision2D(true);
        e->m_WallAttackLimit = wallLimit;
        SetColliders(true);
        e->SetWarpIn(false);
        // The last warp skips the pause between warps and goes straight to the cast. Two warps at
        // the default times take 1.5 + 0.5 + 1.5 = 3.5 seconds.
        if (i == warpNum - 1)
            break;
        co_yield StartCoroutine(Wait(ATK01_WARP_ON_TIME, eStopTest::Before));
        if (m_Stopped)
            co_return;
    }
    // No wall reach during the cast; it returns once the shot is out.
    e->m_WallAttackLimit = 0;
    SetTrigger(STATE_ATTACK2);
    co_yield StartCoroutine(Wait(ATK01_WAIT2, eStopTest::Before));
    if (m_Stopped)
        co_return;
    Spawn(m_Aria_00Org);
    co_yield StartCoroutine(Wait(ATK01_WAIT3, eStopTest::Before));
    if (m_Stopped)
        co_return;
    PlayAudio(SE_SHOT, nullptr);
    Spawn(m_MuzzleFlare_00Org);
    if (m_MakeMap != nullptr) {
        const Ref<Tovrin1::Chase::cChaseBulletE0222> bullet =
            MakeRef<Tovrin1::Chase::cChaseBulletE0222>(m_MakeMap->gameObject());
        // The bullet starts at the caster's place on the course but at a height of its own. If the
        // entry fails it is not handed to the map, and the attack goes on without it.
        if (bullet->EntryDirect(m_MakeMap->transform(), m_X, ATK01_BULLET_Y, m_Z, ATK01_BULLET_SPEED,
                                ATK01_BULLET_SCALE) != nullptr)
            m_MakeMap->AddBullets(bullet);
    }
    e->m_WallAttackLimit = wallLimit;
    co_yield StartCoroutine(Wait(ATK01_WAIT4, eStopTest::Before));
    if (m_Stopped)
        co_return;
    co_yield StartCoroutine(Wait(ATK01_WAIT5, eStopTest::Before));
    if (m_Stopped)
        co_return;
    Dissapear();
    // A plain wait, so a stop during it is noticed at its end, and the enemy is then not told to
    // end from here.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK01_WAIT6);
    if (checkStopEnemyUpdate())
        co_return;
    // The logic object is fetched again, as it may have gone during the waits.
    if (cChaseEnemy022* still = Enemy(); still != nullptr)
        still->SetEai(cChaseEnemy022::EAI_KILL);
}

// The logic object is a run-time script object, registered as not stored.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy022, "", "Tovrin1.dll") {
    using C = mbChaseEnemy022;
    klass.Fields<&C::SE_APPEAR, &C::SE_RUN_LOOP, &C::SE_MAGIC_CAST, &C::SE_MAGIC_INVO, &C::SE_LIGHTWALL_LOOP,
                 &C::SE_WARP, &C::SE_WARP_OUT, &C::SE_SHOT, &C::SE_CRY, &C::SE_SWORD_HIT, &C::STATE_DEATH,
                 &C::STATE_DAMAGE, &C::STATE_ATTACK2, &C::STATE_APPEAR, &C::STATE_DISAPPEAR, &C::STATE_INFO_RUN,
                 &C::LOCKON_POS_Z, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK01_SCALE, &C::ATK01_POS_Z1,
                 &C::ATK01_POS_Z2, &C::ATK01_POS_ZE, &C::ATK01_WAIT1, &C::ATK01_WARP_NUM, &C::ATK01_BULLET_SPEED,
                 &C::ATK01_BULLET_SCALE, &C::ATK01_BULLET_Y, &C::ATK01_WARP_IN_TIME, &C::ATK01_WARP_OFF_TIME,
                 &C::ATK01_WARP_OUT_TIME, &C::ATK01_WARP_ON_TIME, &C::ATK01_WAIT2, &C::ATK01_WAIT3, &C::ATK01_WAIT4,
                 &C::ATK01_WAIT5, &C::ATK01_WAIT6, &C::ATK01_SPEED2, &C::POS_Z_LIMIT, &C::m_MakeMap,
                 TAVRO_SHAPE_PLANE_FIELDS(C), &C::m_SeBody, &C::m_Anim>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Fields<&C::scaleObj, &C::m_Colliders>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
