/*
 * Runs the two attacks of a flying caster as coroutines, one chosen by item kind at Start: a chase
 * that ends in a life drain or a miss text, and a turn towards the player that ends in a thunder
 * beam. Both go through fade in, approach, cast, effect and fade out, and then set the kill state.
 * After a timed wait they test m_Died and return, because a nested coroutine cannot end the one
 * that started it. Effect prefabs are static and shared by the instances, so preload has to run
 * before an attack can show them.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy029.h"

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Mathf.h"
#include "game/chase/bullet/cChaseBulletBeasts.h"
#include "game/chase/hud/cChaseNamePanel.h"
#include "game/chase/enemy/types/cChaseEnemy029.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/mbChaseLight.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::Time;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy029;
using Tovrin1::Chase::eItemKind;

namespace {
const std::string kNe012 = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne012_001/";
}

// The m_Loaded test makes repeated calls cheap: once it is set, neither the shared sounds nor the
// prefabs are loaded again.
void mbChaseEnemy029::preload() {
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    LoadCasterEffects(m_InEffect00Org, m_OutEffect00Org, m_Aria_00Org);
    m_Thunder_00Org = LoadEnemyPrefab(kNe012 + "Eff_ne012_001_Thunder00.prefab");
    m_Drain_getOrg = LoadEnemyPrefab(kNe012 + "Eff_ne012_001_Drain_get.prefab");
}

// The prefab references are static and outlive each enemy, so they are dropped here by hand; an
// attack started afterwards finds them null.
void mbChaseEnemy029::unload() {
    mbChaseEnemySoundOf::unload();
    m_InEffect00Org = m_OutEffect00Org = m_Aria_00Org = m_Thunder_00Org = m_Drain_getOrg = nullptr;
}

// Negating z puts the zero angle on the -z side, so the control object's own -z axis ends up
// facing p. Traced: p = (0, 0, -5) gives atan2(5, 0) = 90, minus 90 = 0; p = (1, 0, -1) gives 45 -
// 90 = -45; p = (1, 0, 0) gives 0 - 90 = -90. Height plays no part.
float mbChaseEnemy029::AimYaw(const Vector3& p) {
    return std::atan2(-p.z, p.x) * 57.2958f - 90.0f;
}

void mbChaseEnemy029::Start() {
    // The table ties an item kind to its coroutine; a further kind needs a row here as well as its
    // own action.
    StartKindAction({{eItemKind::ENEMY_029_01, &mbChaseEnemy029::ActionAttack1},
                     {eItemKind::ENEMY_029_02, &mbChaseEnemy029::ActionAttack2}});
}

Vector3 mbChaseEnemy029::PlayerLocal() {
    const Obj<GameObject> player = m_MakeMap != nullptr ? m_MakeMap->GetPlayer() : nullptr;
    if (player == nullptr)
        return Vector3();
    return transform()->InverseTransformPoint(player->transform()->position());
}

// Only the control object is turned, not this transform, so the returned point does not depend on
// the yaw just set and the attacks can measure distance with it. Without a control object the
// point is still returned.
Vector3 mbChaseEnemy029::Aim() {
    const Vector3 p = PlayerLocal();
    if (const cChaseEnemy029* e = Enemy(); e != nullptr && e->GetControlObject() != nullptr)
        e->GetControlObject()->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, AimYaw(p), 0));
    return p;
}

IEnumerator mbChaseEnemy029::CheckFreezeW() {
    // Tested once on entry, before the hold loop, so a closing race removes the beam even if the
    // caster is frozen at that moment.
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing())
        DestroyLiveEffects();
    // A wall attack does not hold this wait.
    while (m_Enemy != nullptr && (m_Enemy->get_FreezeCount() > 0 || m_Enemy->get_SuctionCount() > 0) &&
           !m_Enemy->m_WallAttacked)
        co_yield nullptr;
    // The closing yield makes a call last at least one frame even when nothing holds the caster,
    // so a loop built on it cannot spin within a single frame.
    co_yield nullptr;
}

IEnumerator mbChaseEnemy029::ActionAttack1() {
    cChaseEnemy029* e = Enemy();
    if (e == nullptr || m_MakeMap == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (HP() == 0) {
        co_yield StartCoroutine(ActionDead());
        co_return;
    }
    e->SetFadeIn(true);
    co_yield nullptr;
    // Two clocks run side by side: t is the whole chase and wait1 the part that cannot be cut
    // short by closeness. With ATK01_WAIT1 = 5 and ATK01_WAIT2 = 2 the player can end the chase
    // from about second 2 on, and at second 5 it ends anyway. With equal values, as in the
    // defaults, closeness gains next to nothing.
    float wait1 = ATK01_WAIT2;
    float t = ATK01_WAIT1;
    Spawn(m_InEffect00Org);
    // The chase: the caster flies at the player; once its first time is over, the player inside the drain radius
    // ends it.
    while (t > 0) {
        wait1 -= Time::deltaTime();
        t -= Time::deltaTime();
        const Vector3 p = Aim();
        // The target is given anew on each pass because the player keeps moving; the mover is
        // stopped after the loop, whichever way it ended.
        if (e->get_Move2D() != nullptr)
            e->get_Move2D()->SetTargetEnemy(m_MakeMap->GetPlayerX(), m_MakeMap->GetPlayerZ(), ATK01_MOVE_SPD1,
                                            ATK01_MOVE_SPD1);
        if (wait1 < 0 && Vector3(p.x, 0, p.z).magnitude() < ATK01_RADIUS)
            break;
        if (HP() == 0) {
            co_yield StartCoroutine(ActionDead());
            co_return;
        }
        co_yield StartCoroutine(CheckFreeze());
    }
    if (e->get_Move2D() != nullptr)
        e->get_Move2D()->SetDirection(0, 0);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK1);
    co_yield StartCoroutine(Wait(ATK01_WAIT2A));
    if (m_Died)
        co_return;
    Spawn(m_Aria_00Org);
    PlayAudio(SE_MAGIC_CAST, nullptr);
    // Cleared as the mark appears, so only a cancel raised between here and the range test below
    // turns the drain into a miss.
    m_CancelAttack = false;
    {
        const Ref<Tovrin1::Chase::cChaseBulletE0291> mark =
            MakeRef<Tovrin1::Chase::cChaseBulletE0291>(m_MakeMap->gameObject());
        mark->LIFE_TIME1 = ATK01_MARK_TIME1;
        mark->LIFE_TIME2 = ATK01_MARK_TIME2;
        mark->m_Parent = m_Enemy;
        // The last argument is the mark's size across, twice the radius used by the hit test, so a
        // change of ATK01_RADIUS moves both together: radius 1 gives 2. Only a mark whose object
        // was really created is handed to the map.
        if (const Obj<GameObject> o =
                mark->EntryDirect(m_MakeMap->transform(), m_X, ATK01_MARK_Y, m_Z, ATK01_RADIUS * 2.0f);
            o != nullptr) {
            if (const Obj<mbChaseLight> light = o->GetComponentInChildren<mbChaseLight>();
                light != nullptr && m_MakeMap->get_ChasePlayer() != nullptr)
                light->m_Target = m_MakeMap->get_ChasePlayer()->GetPlayer();
            m_MakeMap->AddBullets(mark);
        }
    }
    co_yield StartCoroutine(Wait(ATK01_WAIT2B, true));
    if (m_Died)
        co_return;
    // Measured again after the wait, since the player had that time to leave the mark. Height is
    // dropped and the edge itself counts as outside: with radius 1, an offset of (0.6, 2, -0.7)
    // has length 0.92 and is drained, while (0.8, 0, -0.7) has 1.06 and is missed.
    const Vector3 p = PlayerLocal();
    const bool invincible =
        m_MakeMap->get_ChasePlayer() != nullptr && m_MakeMap->get_ChasePlayer()->InvincibleCount != 0;
    if (!invincible && Vector3(p.x, 0, p.z).magnitude() < ATK01_RADIUS && !m_CancelAttack) {
        // Reset before the drain so that Recover heals by this attack's points alone. Recover
        // reads the sum after ATK01_WAIT2C, so the points must have been added by then.
        m_AbsorpVal = 0;
        PlayAudio(SE_MAGIC_CIRCLE, nullptr);
        const Ref<Tovrin1::Chase::cChaseBulletE0294> circle =
            MakeRef<Tovrin1::Chase::cChaseBulletE0294>(m_MakeMap->gameObject());
        if (circle->EntryDirect(m_MakeMap->transform(), m_X, ATK01_DRAIN_Y0, m_Z) != nullptr)
            m_MakeMap->AddBullets(circle);
        co_yield StartCoroutine(Wait(ATK01_WAIT2B1));
        if (m_Died)
            co_return;
        Drain();
        co_yield StartCoroutine(Wait(ATK01_WAIT2C));
        if (m_Died)
            co_return;
        Recover();
    } else {
        Miss();
    }
    co_yield StartCoroutine(Wait(ATK01_WAIT3));
    if (m_Died)
        co_return;
    e->SetFadeIn(false);
    Spawn(m_OutEffect00Org);
    co_yield StartCoroutine(Wait(ATK01_WAIT4));
    if (m_Died)
        co_return;
    // A kill found after the last wait still gets its death second; the kill state is set
    // afterwards in either case.
    if (HP() == 0)
        co_yield StartCoroutine(ActionDead());
    e->SetEai(cChaseEnemy029::EAI_KILL);
}

void mbChaseEnemy029::Miss() {
    // The miss text above the caster, placed in pixels from the screen centre.
    const Vector3 w = transform()->position() + Vector3(0, ATK01_MISS_Y, 0);
    // Screen points count from a corner, so half the width and height are taken off: on a 1280 x
    // 720 camera, (800, 500) becomes (160, 140). With no camera all values stay 0 and the text
    // lands in the centre.
    Vector3 s(0, 0, 0);
    float width = 0, height = 0;
    if (const Obj<GameObject> cam = cChaseCamera::get_TrueCamera(); cam != nullptr)
        if (const Obj<TavroEngine::Camera> c = cam->GetComponent<TavroEngine::Camera>(); c != nullptr) {
            s = c->WorldToScreenPoint(w);
            width = c->pixelWidth();
            height = c->pixelHeight();
        }
    Tovrin1::Common::cChaseNamePanel().generateObj(Vector3(s.x - width * 0.5f, s.y - height * 0.5f, -101),
                                                   ATK01_MISS_NAME);
    PlayAudio(SE_MISS, nullptr);
}

// Starts the looping drain sound that Recover stops, so the two calls belong together. The timings
// and target height are set before EntryDirect creates the object.
void mbChaseEnemy029::Drain() {
    PlayAudio(SE_DRAIN_LOOP, nullptr);
    const Ref<Tovrin1::Chase::cChaseBulletE0292> drain =
        MakeRef<Tovrin1::Chase::cChaseBulletE0292>(m_MakeMap->gameObject());
    drain->m_ParentObj = gameObject();
    drain->LIFE_TIME1 = ATK01_DRAIN_T1;
    drain->LIFE_TIME2 = ATK01_DRAIN_T2;
    drain->LIFE_TIME3 = ATK01_DRAIN_T3;
    drain->TARGET_Y = ATK01_DRAIN_Y1;
    if (drain->EntryDirect(m_MakeMap->transform(), m_X, 0, m_Z) != nullptr)
        m_MakeMap->AddBullets(drain);
}

void mbChaseEnemy029::Recover() {
    cChaseEnemy029* e = Enemy();
    PlayAudio(SE_RECOVER, nullptr);
    // The heal is an attack of kind ABSORPTION on the caster: minus about the drained points, up to its maximum. It is
    // a record of its own, so one the prefab carries is left as it is.
    const Obj<cChaseAttackInfo> info = gameObject()->AddComponent<cChaseAttackInfo>();
    info->m_Kind = eStageParamKind::ABSORPTION;
    info->m_LastDamage = m_AbsorpVal;
    e->set_DamageType(Tovrin1::GM::eEffectType::ABSORB);
    e->ExecuteDamage(info, false, false, 0);
    if (const Obj<GameObject> emitter = e->GetEmitter(); emitter != nullptr && m_Drain_getOrg != nullptr) {
        const Obj<TavroEngine::Transform> t = emitter->transform();
        // Created at the emitter's world pose and then made its child, so the healing effect
        // follows the caster.
        TavroEngine::Object::Instantiate(m_Drain_getOrg, t->position(), t->rotation())->transform()->set_parent(t);
    }
    DestroyEffect(m_DrainHitObj);
    StopAudio(SE_DRAIN_LOOP);
}

IEnumerator mbChaseEnemy029::ActionAttack2() {
    cChaseEnemy029* e = Enemy();
    if (e == nullptr || m_MakeMap == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (HP() == 0) {
        co_yield StartCoroutine(ActionDead());
        co_return;
    }
    e->SetFadeIn(true);
    co_yield nullptr;
    float t = ATK02_WAIT2;
    Spawn(m_InEffect00Org);
    while (t > 0) {
        t -= Time::deltaTime();
        Aim();
        if (HP() == 0) {
            co_yield StartCoroutine(ActionDead());
            co_return;
        }
        co_yield StartCoroutine(CheckFreeze());
    }
    // ATK02_WAIT1 is the limit for aiming and waiting together, so the aiming time is taken off: 5
    // and 2 leave 3 seconds. The lower bound of 0.01 keeps t above zero, so the level test runs at
    // least once even when the difference is zero or negative, as with the defaults 1 and 1.
    t = TavroEngine::Mathf::Clamp(ATK02_WAIT1 - ATK02_WAIT2, 0.01f, 20.0f);
    while (t > 0) {
        t -= Time::deltaTime();
        // The aim is no longer renewed in this loop, so the beam keeps the direction of the last
        // turn and the player can move out of it. There is no limit ahead: with both ranges 1,
        // (0.5, 0, -0.8) and (0.5, 0, 3) end the wait, (0.5, 0, -1.2) does not. If time runs out
        // the cast goes on regardless.
        if (PlayerLevel(PlayerLocal(), ATK02_RANGE_X, ATK02_RANGE))
            break;
        if (HP() == 0) {
            co_yield StartCoroutine(ActionDead());
            co_return;
        }
        co_yield StartCoroutine(CheckFreeze());
    }
    Spawn(m_Aria_00Org);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK1);
    PlayAudio(SE_MAGIC_CAST, nullptr);
    co_yield StartCoroutine(Wait(ATK02_WAIT2B));
    if (m_Died)
        co_return;
    if (const Obj<GameObject> ctrl = e->GetControlObject(); ctrl != nullptr && m_Thunder_00Org != nullptr) {
        const Obj<TavroEngine::Transform> pt = ctrl->transform();
        m_ThunderObj = TavroEngine::Object::Instantiate(m_Thunder_00Org, pt->position(), pt->rotation());
        const Obj<TavroEngine::Transform> tt = m_ThunderObj->transform();
        // The parent is set first because the scale, position and rotation below are relative to
        // it. The z scale is the same range the level test uses, and a yaw of 180 points the
        // beam's z axis along the control object's -z, the side Aim turns to the player.
        tt->set_parent(pt);
        tt->set_localScale(Vector3(1, 1, ATK02_RANGE));
        tt->set_localPosition(Vector3(0, ATK02_THUNDER_POSY, 0));
        tt->set_localRotation(TavroEngine::Quaternion::Euler(0, ATK02_THUNDER_ROTY, 0));
        const Obj<cChaseAttackInfo> cai = m_ThunderObj->AddComponent<cChaseAttackInfo>();
        cai->m_Kind = eStageParamKind::ENEMY_029_ATTACK2;
        cai->m_SpeedDeceleration = ATK02_DECELERATION;
    }
    PlayAudio(SE_THUNDER_LOOP, nullptr);
    co_yield StartCoroutine(Wait(ATK02_WAIT3));
    if (m_Died)
        co_return;
    StopAudio(SE_THUNDER_LOOP);
    // The beam's active parts fade and stop hurting; a part switched off is left as it is.
    if (m_ThunderObj != nullptr) {
        const auto fades = m_ThunderObj->GetComponentsInChildren<Eff_EnemyEffFade>();
        for (int32_t i = 0; i < fades->Length(); ++i)
            (*fades)[i]->m_EffStop = true;
        const auto cols = m_ThunderObj->GetComponentsInChildren<TavroEngine::Collider>();
        for (int32_t i = 0; i < cols->Length(); ++i)
            (*cols)[i]->set_enabled(false);
    }
    co_yield StartCoroutine(Wait(ATK02_WAIT4));
    if (m_Died)
        co_return;
    e->SetFadeIn(false);
    Spawn(m_OutEffect00Org);
    co_yield StartCoroutine(Wait(ATK02_WAIT5));
    if (m_Died)
        co_return;
    if (HP() == 0)
        co_yield StartCoroutine(ActionDead());
    e->SetEai(cChaseEnemy029::EAI_KILL);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy029, "", "Tovrin1.dll") {
    using C = mbChaseEnemy029;
    // Members are listed by pointer, so renaming or removing one breaks the build here, but a
    // newly added field goes unnoticed until it is listed.
    klass.Fields<&C::BODY_ROOT, &C::SE_APPEAR, &C::SE_FLY_LOOP, &C::SE_CRY, &C::SE_MAGIC_CAST, &C::SE_MAGIC_CIRCLE,
                 &C::SE_DRAIN_LOOP, &C::SE_BULLET, &C::SE_RECOVER, &C::SE_THUNDER_LOOP, &C::SE_MISS, &C::SE_SWORD_HIT,
                 &C::SINFO_RUN, &C::STATE_DEATH, &C::STATE_DAMAGE, &C::STATE_ATTACK1, &C::STATE_LOOP_OFF,
                 &C::LOCKON_POS_Z, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK01_POS_Z0, &C::ATK01_WAIT1,
                 &C::ATK01_MOVE_SPD1, &C::ATK01_WAIT2, &C::ATK01_WAIT2A, &C::ATK01_WAIT2B, &C::ATK01_WAIT2C,
                 &C::ATK01_WAIT2B1, &C::ATK01_RADIUS, &C::ATK01_WAIT3, &C::ATK01_WAIT4, &C::ATK01_POS_Z1,
                 &C::ATK01_DECELERATION, &C::ATK01_MARK_Y, &C::ATK01_MARK_TIME1, &C::ATK01_MARK_TIME2, &C::ATK01_MISS_Y,
                 &C::ATK01_MISS_NAME, &C::ATK01_DRAIN_T1, &C::ATK01_DRAIN_T2, &C::ATK01_DRAIN_T3, &C::ATK01_DRAIN_Y0,
                 &C::ATK01_DRAIN_Y1, &C::DEAD_MOVE_SPD, &C::m_AbsorpVal, &C::ATK02_POS_Z0, &C::ATK02_WAIT1,
                 &C::ATK02_WAIT2, &C::ATK02_WAIT2B, &C::ATK02_RANGE, &C::ATK02_WAIT3, &C::ATK02_WAIT4, &C::ATK02_WAIT5,
                 &C::ATK02_RANGE_X, &C::ATK02_THUNDER_POSY, &C::ATK02_THUNDER_ROTY, &C::ATK02_DECELERATION,
                 &C::POS_Z_LIMIT, &C::m_MakeMap, TAVRO_SHAPE_PLANE_FIELDS(C), &C::m_SeBody, &C::m_Anim>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Fields<&C::m_FlySe, &C::m_CancelAttack, &C::m_SearchLightObj, &C::m_EyeLightObj, &C::m_ThunderObj,
                 &C::m_DrainHitObj, &C::m_ControlTrans, &C::m_HipTrans>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
