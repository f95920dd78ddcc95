/*
 * Runs a scorpion boss's fight as coroutines, with T supplying the asset paths, the entity type,
 * the projectile types and the optional switches. preload fetches the templates that Start and the
 * attacks later copy, and unload drops them. Each attack marks m_Action, waits, sets the 2D
 * no-collision flag, moves into place and then steps m_X and m_Z in timed loops. Those loops yield
 * through ActionDeadCheck, and once m_NextAction is ACTION_DEAD the attack returns at once without
 * reaching EndAction, which otherwise clears the flag and closes the action. Effects, projectiles
 * and dodge grading run beside the attack in coroutines of their own, sharing the member state.
 */
#pragma once

// The definitions of cBossScorpionOf<T> (cBossScorpion.h), included only by the scorpion machines' own files, which
// instantiate it.

#include "game/boss/cBossScorpion.h"

#include "game/boss/cBossFormsOfImpl.h"

#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/mbChaseColliderShaping.h"
#include "game/chase/runtime/mbChaseCourseBehaviours.h"
#include "game/data/util/Logger.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <string>

namespace ScorpionParts {

// The result is stored by the callers without a check; ScorpionAttach and Start test the template
// for null when they come to use it.
inline Obj<TavroEngine::GameObject> LoadScorpionAsset(const std::string& path) {
    return Tovrin1::Sys::cResources::Load(path, &ScriptClassOf<TavroEngine::GameObject>())
        .As<TavroEngine::GameObject>();
}

// An effect's copy under `parent` at its origin, unturned, scaled `scale`; none without the template.
inline Obj<TavroEngine::GameObject> ScorpionAttach(const Obj<TavroEngine::GameObject>& prefab,
                                                   const Obj<TavroEngine::GameObject>& parent, float scale) {
    if (prefab == nullptr || parent == nullptr)
        return nullptr;
    const Obj<TavroEngine::GameObject> e = TavroEngine::Object::Instantiate(prefab);
    // The parent is set before the local values because position, rotation and scale are relative
    // to whichever parent is current. Set earlier, they would describe a place under the old
    // parent.
    e->transform()->set_parent(parent->transform());
    e->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    e->transform()->set_localRotation(TavroEngine::Quaternion::identity());
    e->transform()->set_localScale(TavroEngine::Vector3(scale, scale, scale));
    return e;
}

} // namespace ScorpionParts

// ---- set-up ----

template <class T> void cBossScorpionOf<T>::preload() {
    if (m_MakeMap == nullptr)
        return;
    // The sound template is fetched on every call, ahead of the m_Loaded test, while the effects
    // and the projectiles' own assets are fetched once until unload clears the flag.
    m_SeObjOrg = ScorpionParts::LoadScorpionAsset(T::kSePath);
    if (m_Loaded)
        return;
    // The file name is appended directly, so T::kEffPath has to end with its own separator.
    m_LaserGun_98ROrg = ScorpionParts::LoadScorpionAsset(std::string(T::kEffPath) + "98LaserGun_R_00.prefab");
    m_LaserGun_98LOrg = ScorpionParts::LoadScorpionAsset(std::string(T::kEffPath) + "98LaserGun_L_00.prefab");
    m_MachineGun_MuzzleFlash_00Org =
        ScorpionParts::LoadScorpionAsset(std::string(T::kEffPath) + "MachineGun_MuzzleFlash_00.prefab");
    m_MuzzleSmoke_00Org = ScorpionParts::LoadScorpionAsset(std::string(T::kEffPath) + "MuzzleSmoke_00.prefab");
    T::Impact::preload();
    T::Ring::preload();
    T::Throw::preload();
    T::Throw::Fire::preload();
    m_Loaded = true;
}

// Undoes preload, the projectile types included. m_Loaded has to fall together with the templates:
// left true, the next preload would return early and the effects would stay null, so
// ScorpionAttach would give nothing.
template <class T> void cBossScorpionOf<T>::unload() {
    m_LaserGun_98ROrg = m_LaserGun_98LOrg = m_MachineGun_MuzzleFlash_00Org = m_MuzzleSmoke_00Org = nullptr;
    m_SeObjOrg = nullptr;
    T::Impact::unload();
    T::Ring::unload();
    T::Throw::unload();
    T::Throw::Fire::unload();
    m_Loaded = false;
}

template <class T> void cBossScorpionOf<T>::Start() {
    this->StartOnControl(STATE_RESTART, m_ControlObject);
    if (m_SeObjOrg != nullptr) {
        const Obj<GameObject> se =
            TavroEngine::Object::Instantiate(m_SeObjOrg, transform()->position(), transform()->rotation());
        se->transform()->set_parent(transform()->parent());
        if (m_SeBody != nullptr) {
            Obj<cChaseAudioClip> clip = m_SeBody->template GetComponent<cChaseAudioClip>();
            // Without kSeClipAdded a sound body lacking its clip component gets no hand-over (and plays nothing).
            if constexpr (requires { T::kSeClipAdded; })
                if (clip == nullptr)
                    clip = m_SeBody->template AddComponent<cChaseAudioClip>();
            // The clip component gets the copied sound object before PlayAudio asks for the move
            // loop below. Without the sound template neither step runs.
            if (clip != nullptr)
                clip->m_ReferAudioObj = se;
        }
        PlayAudio(SE_MOVE_LOOP, nullptr);
    } else if constexpr (requires { T::kSeMissingLine; }) {
        // The requires test looks only at whether T declares the name, not at its value, so
        // declaring it as false or empty would still choose this branch. The same holds for
        // kSeClipAdded and kNearBAimOffByAimOn.
        Logger::info(T::kSeMissingLine);
    }
    // Without the sound body the fight runs silent; only a class with kSeMissingLine says so.
    set_IllSize(2);
}

template <class T> void cBossScorpionOf<T>::Update() {
    cBossBehaviour::Update();
    aimForKaeloDirection();
}

// Picks the animation by the side the player is on: with the boss at 0 and the player at 1 it is
// STATE_DAMAGE_L, at -1 STATE_DAMAGE_R. Equal positions count as L. m_MakeMap must be set.
template <class T> const System::String& cBossScorpionOf<T>::HurtBool() const {
    return m_MakeMap->GetPlayerX() >= m_X ? STATE_DAMAGE_L : STATE_DAMAGE_R;
}

template <class T> IEnumerator cBossScorpionOf<T>::ActionTypeDead() {
    return cBossForms::StandardDeath(*this, m_FadeInL_01Org, m_ControlObject, m_LastZ, false);
}

// ---- pieces ----

template <class T> float cBossScorpionOf<T>::NodeAngle(int32_t i) {
    // The eight ring nodes stand 45 degrees apart from 292.5: node 0 gives 292.5, node 1 gives
    // 337.5, node 2 gives 382.5 and wraps to 22.5, node 7 ends at 247.5. One subtraction is enough
    // for indices up to 9.
    float angle = 45.0f * float(i) + 292.5f;
    if (angle >= 360.0f)
        angle -= 360.0f;
    return angle;
}

// The four bombs leave close to 180 degrees: 178.8, 181.2, 179.8 and 180.2 for indices 0 to 3. The
// mask keeps the table index in range, so index 4 starts over at 178.8.
template <class T> float cBossScorpionOf<T>::ThrowAngle(int32_t i) {
    static constexpr float kOffsets[4] = {-1.2f, 1.2f, -0.2f, 0.2f};
    return 180.0f + kOffsets[i & 3];
}

// Guards the loops that count down by a tuned interval. With a step of 0 the barrage's countdown
// would stand still and its inner wait would be skipped, so it would spin without ever yielding.
// The warning flag is one per T, shared by every field passed in, so only the first bad field is
// named.
template <class T> float cBossScorpionOf<T>::FixedStep(float step, const char* field) {
    if (step > 0)
        return step;
    static bool logged = false;
    if (!logged) {
        Logger::warning(std::string(T::kName) + ": " + field + " is not positive; the frame time stands in");
        logged = true;
    }
    return TavroEngine::Time::deltaTime();
}

// Turns a distance ahead of the player into a value for m_Z, which counts from GetBossZ. With the
// player offset at 100, the boss base at 120 and a distance of 55 it gives 35, and 120 + 35 is 55
// past the player. The result goes stale as either base moves.
template <class T> float cBossScorpionOf<T>::Ahead(float distance) const {
    return cMakeMap::GetPlayerOffset() + distance - m_MakeMap->GetBossZ();
}

// Writes the position and then resets the 2D collision, in that order, so that the reset follows
// the new place. The attacks call it every frame of a hold.
template <class T> void cBossScorpionOf<T>::Hold(float x, float z) {
    m_X = x;
    m_Z = z;
    ResetCollision2D();
}

// Clears the no-collision flag that each attack sets after its opening wait, before the shared end
// of the action.
template <class T> void cBossScorpionOf<T>::EndAction() {
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

// Returns whether the projectile was added and counted, so that the caller can skip the set-up of
// a node that has no object. RegisterAlways makes no such test and needs a valid shot.
template <class T> bool cBossScorpionOf<T>::Register(const Ref<cChaseEnemy>& shot, const Obj<GameObject>& object) {
    // A ring node joins only when placed: its object takes the root component right after.
    if (shot == nullptr || object == nullptr)
        return false;
    m_MakeMap->AddBullets(shot);
    ++m_Shots;
    return true;
}

template <class T> void cBossScorpionOf<T>::RegisterAlways(const Ref<cChaseEnemy>& shot) {
    m_MakeMap->AddBullets(shot);
    ++m_Shots;
}

// ---- far attack A: the machine-gun barrage ----

template <class T> IEnumerator cBossScorpionOf<T>::ActionTypeAtkA() {
    StartCoroutine(ActionAimOff(ATK_AIMOFF_TIME));
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_A;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_A_POS_Z, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK001B, true);
    // The start is captured after the approach, so the Lerp below runs from where ActionMoveZ
    // really left the boss.
    const float x0 = m_X, z0 = m_Z;
    float target = Ahead(ATK_A_POS_Z);
    for (float t = ATK_A_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        // The last step usually takes t below 0; the clamp turns that into a rate of exactly 1, so
        // the boss ends on the target and not past it. The division is reached only with a
        // positive ATK_A_WAIT1.
        const float rate = TavroEngine::Mathf::Clamp01(1.0f - t / ATK_A_WAIT1);
        target = Ahead(ATK_A_POS_Z);
        m_X = x0;
        m_Z = TavroEngine::Mathf::Lerp(z0, target, rate);
        // The wanted aim is 0.06 per unit of sideways distance, limited to 0.5 either way: 5 units
        // give 0.3, and from about 8.3 units on it stays at 0.5. m_Angle1 follows by a tenth of
        // the way per frame, so from 0 the first frame reaches 0.03. After this loop the angle is
        // no longer updated and also steers the volleys.
        m_Angle2 = TavroEngine::Mathf::Clamp((m_X - m_MakeMap->GetPlayerX()) * 0.06f, -0.5f, 0.5f);
        m_Angle1 = 0.9f * m_Angle1 + 0.1f * m_Angle2;
        // An aim within 0.02 of the centre, on either side, is sent as +0.02, so the animator
        // parameter is never 0 while aiming; 0 is sent only when the barrage is over.
        if (m_Anim != nullptr)
            m_Anim->SetFloat(STATE_ATTACK001A, std::fabs(m_Angle1) < 0.02f ? 0.02f : m_Angle1);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    for (float t = ATK_A_WAIT2; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        // From here on the boss keeps the last target of the approach. Ahead is not asked again,
        // unlike in far attack B and near attack B, which follow the player's offset through their
        // holds.
        Hold(x0, target);
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    StartCoroutine(ActionTypeAtkA1(ATK_A_TUTORIAL));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK001C, true);
    for (float t = ATK_A_WAIT3; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        Hold(x0, target);
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    float zofs = ATK_A_LANDING_Z;
    // The first volley's distance from the player, kept as the measure for the later ones.
    const float zmax = m_MakeMap->GetBossZ() + m_Z + zofs - cMakeMap::GetPlayerOffset();
    const Obj<GameObject> flash =
        ScorpionParts::ScorpionAttach(m_MachineGun_MuzzleFlash_00Org, m_ControlObject, ATK_A_EF_SCALE);
    // Started before the first volley because it opens by resetting m_DistanceMin and m_BulletNum;
    // a later start would wipe what the shots had already recorded.
    StartCoroutine(ActionTypeAtkA2());
    // Spreads ATK_A_XSCALE over the whole walk of the volleys. With an interval of 0.1, a wait of
    // 1.5, a step of 2 and a scale of 3 there are 15 volleys over 30 units, and the rate is 0.1,
    // which is 3 / 30. A volley 30 ahead then shifts sideways by 3 times the angle, one at 0 not
    // at all.
    const float zrate = ATK_A_INTERVAL * ATK_A_XSCALE / (ATK_A_WAIT4 * ATK_A_LANDING_I);
    // The volleys are counted by the interval, not by the frame time (15 with the defaults in single precision).
    for (float t = ATK_A_WAIT4; t > 0;) {
        const float step = FixedStep(ATK_A_INTERVAL, "ATK_A_INTERVAL");
        t -= step;
        const float z = m_MakeMap->GetBossZ() + m_Z + zofs;
        // The share of the first distance that is left, which narrows the pair as it comes closer.
        // If zmax was 40 and the volley now lands 30 from the player, r is 0.75 and the two shots
        // stand 0.375 of ATK_A_LANDING_X to either side. The zero test avoids a division by 0.
        const float r = zmax != 0 ? (z - cMakeMap::GetPlayerOffset()) / zmax : 1.0f;
        for (int32_t i = 0; i < 2; ++i) {
            const Ref<typename T::Impact> shot = MakeRef<typename T::Impact>(m_MakeMap->gameObject());
            const float x = m_X + r * ATK_A_LANDING_X * (float(i) - 0.5f) + m_Angle1 * zofs * zrate;
            shot->EntryDirect(m_MakeMap->transform(), x, m_Y, z);
            RegisterAlways(shot);
        }
        // Waits one interval in whole frames: 0.1 at 0.03 a frame takes four frames, or 0.12. The
        // outer count still loses only 0.1, so the barrage can last longer than ATK_A_WAIT4.
        for (float w = step; w > 0;) {
            w -= TavroEngine::Time::deltaTime();
            Hold(x0, target);
            co_yield Run(ActionDeadCheck());
            if (m_NextAction == A::ACTION_DEAD)
                co_return;
        }
        zofs -= ATK_A_LANDING_I;
    }
    if (m_Anim != nullptr) {
        m_Anim->SetFloat(STATE_ATTACK001A, 0);
        m_Anim->SetBool(STATE_ATTACK001C, false);
    }
    if (flash != nullptr)
        TavroEngine::Object::Destroy(flash);
    EndAction();
    StartCoroutine(ActionAimOn(ATK_AIMON_TIME));
}

template <class T> IEnumerator cBossScorpionOf<T>::ActionTypeAtkA2() {
    // Starts from a large value so that any measured distance replaces it.
    m_DistanceMin = LARGE_NUM;
    m_BulletNum = 0;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_A_WAIT4);
    // The dodge is graded only after the firing time has passed and the projectile count has
    // fallen below 1, so that late shots still count towards the closest distance.
    while (m_BulletNum >= 1)
        co_yield nullptr;
    cBossForms::GradeDodge(*this, m_DistanceMin, ATK_A_COOL, {&m_Dodges, &m_CoolDodges});
}

// ---- far attack B: the thunder ring ----

template <class T> IEnumerator cBossScorpionOf<T>::ActionTypeAtkB() {
    StartCoroutine(ActionAimOff(ATK_AIMOFF_TIME));
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_B;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_B_POS_Z, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK002, true);
    const float x0 = m_X, z0 = m_Z;
    for (float t = ATK_B_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        const float rate = TavroEngine::Mathf::Clamp01(1.0f - t / ATK_B_WAIT1);
        m_X = x0;
        m_Z = TavroEngine::Mathf::Lerp(z0, Ahead(ATK_B_POS_Z), rate);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    ShowGuide(eActionGuide::JUMP);
    const float lane = cMakeMap::GetLaneSize();
    const Ref<typename T::Entity> entity = RefAs<typename T::Entity>(m_MakeMap->GetBoss());
    Obj<GameObject> nodes[8];
    for (int32_t i = 0; i < 8; ++i) {
        const Ref<typename T::Ring> ring = MakeRef<typename T::Ring>(m_MakeMap->gameObject());
        // Without the entity, its tail end or the control object the offset stays 0 and the node
        // starts at the boss's own position.
        Vector3 p(0, 0, 0);
        if (entity != nullptr && entity->m_tail_End != nullptr && m_ControlObject != nullptr)
            p = m_ControlObject->transform()->InverseTransformPoint(entity->m_tail_End->transform()->position());
        // The tail's offset is in the control object's space and is converted to map units: x into
        // lanes by the lane size, z by 0.3, so a z of 1.5 becomes 5. All nodes start at this one
        // place and differ only in their angle.
        nodes[i] = ring->EntryDirect(m_MakeMap->transform(), m_X + p.x / lane, m_Y + p.y,
                                     m_MakeMap->GetBossZ() + m_Z + p.z / 0.3f, NodeAngle(i));
        if (!Register(ring, nodes[i]))
            continue;
        nodes[i]->template AddComponent<mbChaseRoot>();
        PlayAudio(SE_THUNDER_CIRCLE_LOOP, nodes[i]);
    }
    // The ring: each node's resizer reaches to the next one; the first three links keep a collider.
    for (int32_t j = 0; j < 8; ++j) {
        // Node 7 links back to node 0 and closes the ring. This needs all nodes made first, hence
        // the second loop; a missing node breaks the two links that touch it and leaves the
        // others.
        const int32_t k = j == 7 ? 0 : j + 1;
        if (nodes[j] == nullptr || nodes[k] == nullptr)
            continue;
        const Obj<mbChaseResize> a = nodes[j]->template GetComponentInChildren<mbChaseResize>();
        const Obj<mbChaseResize> b = nodes[k]->template GetComponentInChildren<mbChaseResize>();
        if (a == nullptr || b == nullptr)
            continue;
        a->m_Target = b->gameObject();
        if (const Obj<mbChaseColliderResize> c = nodes[j]->template GetComponentInChildren<mbChaseColliderResize>();
            c != nullptr) {
            if (j < 3)
                c->m_Target = b->gameObject();
            else
                TavroEngine::Object::Destroy(c->gameObject());
        }
    }
    // The hold is counted by the interval per frame (20 frames with the defaults, whatever the frame rate).
    for (float t = ATK_B_WAIT2; t > 0;) {
        t -= FixedStep(ATK_B_INTERVAL, "ATK_B_INTERVAL");
        Hold(x0, Ahead(ATK_B_POS_Z));
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK002, false);
    EndAction();
    StartCoroutine(ActionAimOn(ATK_AIMON_TIME));
}

// ---- near attack A: the laser from the side ----

template <class T> IEnumerator cBossScorpionOf<T>::ActionTypeNAtkA() {
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_A;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_NA_POS_Z, 1.0f));
    const float x0 = m_X, z0 = m_Z;
    // The boss goes to the side away from the player: with the player on its lower-x side it moves
    // to 2, otherwise, equal positions included, to -2.
    const float sideX = m_MakeMap->GetPlayerX() < m_X ? 2.0f : -2.0f;
    float target = Ahead(ATK_NA_POS_Z);
    for (float t = ATK_NA_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        const float rate = TavroEngine::Mathf::Clamp01((ATK_NA_WAIT1 - t) / ATK_NA_WAIT1);
        m_X = TavroEngine::Mathf::Lerp(x0, sideX, rate);
        target = Ahead(ATK_NA_POS_Z);
        m_Z = TavroEngine::Mathf::Lerp(z0, target, rate);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD) {
            // The laser is held in a member and not by this coroutine, so a separate one clears it
            // when death cuts the attack short.
            StartCoroutine(ActionTypeNAtkAEnd());
            co_return;
        }
    }
    const bool sideR = sideX > 0;
    if (m_Anim != nullptr)
        m_Anim->SetBool(sideR ? STATE_ATTACK005R : STATE_ATTACK005L, true);
    StartCoroutine(ActionAimOff(ATK_AIMOFF_TIME));
    float curTime = 0;
    for (float t = ATK_NA_WAIT2; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t = std::max(t - dt, 0.0f);
        CheckAtkNA(curTime, dt, sideR);
        Hold(sideX, target);
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD) {
            StartCoroutine(ActionTypeNAtkAEnd());
            co_return;
        }
    }
    EndAction();
    StartCoroutine(ActionAimOn(ATK_AIMON_TIME));
}

// Fires the timed events of the laser phase. curTime is the time before this frame and is advanced
// only after the tests, so every mark is compared with the same span, curTime to curTime +
// deltaTime.
template <class T> void cBossScorpionOf<T>::CheckAtkNA(float& curTime, float deltaTime, bool sideR) {
    if (Passes(curTime, deltaTime, ATK_NA_TUTORIAL))
        ShowGuide(eActionGuide::SLIDE);
    if (Passes(curTime, deltaTime, ATK_NA_EF_WAIT)) {
        const Obj<GameObject> prefab = sideR ? m_LaserGun_98LOrg : m_LaserGun_98ROrg;
        m_LaserGunObj = ScorpionParts::ScorpionAttach(prefab, m_ControlObject, ATK_NA_EF_SCALE);
        if (m_LaserGunObj != nullptr) {
            const Obj<cChaseAttackInfo> info = m_LaserGunObj->template AddComponent<cChaseAttackInfo>();
            info->m_Kind = eStageParamKind::BOSS_ATTACK_NA;
            // The cast through int32_t drops any fraction before the value is stored as a float:
            // 2.7 would become 2.
            info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(eStageParamKind::BOSS_DECELERATION_NA)));
        }
    } else if (Passes(curTime, deltaTime, ATK_NA_EF_END) && m_LaserGunObj != nullptr) {
        TavroEngine::Object::Destroy(m_LaserGunObj);
        m_LaserGunObj = nullptr;
    }
    curTime += deltaTime;
}

template <class T> IEnumerator cBossScorpionOf<T>::ActionTypeNAtkAEnd() {
    co_yield nullptr;
    if (m_LaserGunObj != nullptr) {
        TavroEngine::Object::Destroy(m_LaserGunObj);
        // Cleared along with the destroy, so that the null tests here and in CheckAtkNA do not
        // meet a destroyed object.
        m_LaserGunObj = nullptr;
    }
}

// ---- near attack B: the explosives ----

template <class T> IEnumerator cBossScorpionOf<T>::ActionTypeNAtkB() {
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_B;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    // Boss 009 times this aim-off by its aim-on field, boss 020 by its aim-off field.
    if constexpr (requires { T::kNearBAimOffByAimOn; })
        StartCoroutine(ActionAimOff(ATK_AIMON_TIME));
    else
        StartCoroutine(ActionAimOff(ATK_AIMOFF_TIME));
    co_yield Run(ActionMoveZ0(ATK_NB_POS_Z, 1.0f));
    const float x0 = m_X, z0 = m_Z;
    for (float t = ATK_NB_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        const float rate = TavroEngine::Mathf::Clamp01((ATK_NB_WAIT1 - t) / ATK_NB_WAIT1);
        m_X = TavroEngine::Mathf::Lerp(x0, 0, rate);
        m_Z = TavroEngine::Mathf::Lerp(z0, Ahead(ATK_NB_POS_Z), rate);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK006, true);
    // Runs on through both phases, so ATK_NB_TUTORIAL and ATK_NB_EF_WAIT count from the start of
    // the first. With ATK_NB_WAIT2 at 0.5, a mark of 0.8 falls about 0.3 into the second phase.
    float curTime = 0;
    for (int32_t phase = 0; phase < 2; ++phase) {
        if (phase == 1 && m_Anim != nullptr)
            m_Anim->SetBool(STATE_ATTACK006, false);
        for (float t = phase == 0 ? ATK_NB_WAIT2 : ATK_NB_WAIT3; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t = std::max(t - dt, 0.0f);
            CheckAtkNB(curTime, dt);
            Hold(0, Ahead(ATK_NB_POS_Z));
            co_yield Run(ActionDeadCheck());
            if (m_NextAction == A::ACTION_DEAD)
                co_return;
        }
    }
    StartCoroutine(ActionAimOn(ATK_AIMON_TIME));
    EndAction();
}

template <class T> void cBossScorpionOf<T>::CheckAtkNB(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_NB_TUTORIAL))
        ShowGuide(eActionGuide::JUMP);
    // The throws run in their own coroutine, so the boss keeps holding its place while the four
    // bombs leave one after another.
    if (Passes(curTime, deltaTime, ATK_NB_EF_WAIT))
        StartCoroutine(FireNAtkB());
    curTime += deltaTime;
}

template <class T> IEnumerator cBossScorpionOf<T>::FireNAtkB() {
    ScorpionParts::ScorpionAttach(m_MuzzleSmoke_00Org, m_ControlObject, 1.0f);
    // The same conversion from the control object's space to map units as for the ring nodes: a
    // division by the lane size for x and by 0.3 for z.
    const float rsx = 1.0f / cMakeMap::GetLaneSize();
    const float rsz = 3.3333333f;
    float elapsed = 0;
    const Ref<typename T::Entity> entity = RefAs<typename T::Entity>(m_MakeMap->GetBoss());
    for (int32_t i = 0; i < 4; ++i) {
        const Ref<typename T::Throw> bomb = MakeRef<typename T::Throw>(m_MakeMap->gameObject());
        // The arc height and life spans are set before EntryDirect, so that they are in place when
        // the bomb enters.
        bomb->TOP_Y = ATK_NB_EF_TOP;
        bomb->LIFE_SPAN1 = ATK_NB_EF_TIME1;
        bomb->LIFE_SPAN2 = ATK_NB_EF_TIME2;
        // Even bombs leave from the left muzzle, odd ones from the right. Without the entity or
        // the muzzle the bomb starts at the boss's own position.
        const Obj<GameObject> muzzle =
            entity == nullptr ? Obj<GameObject>() : (i % 2 == 1 ? entity->m_MuzzleR : entity->m_MuzzleL);
        Vector3 p(0, 0, 0);
        if (muzzle != nullptr && m_ControlObject != nullptr)
            p = m_ControlObject->transform()->InverseTransformPoint(muzzle->transform()->position());
        bomb->EntryDirect(m_MakeMap->transform(), m_X + rsx * p.x, m_Y + p.y, m_MakeMap->GetBossZ() + m_Z + rsz * p.z,
                          ThrowAngle(i), elapsed);
        RegisterAlways(bomb);
        // The frame time is read after the yield, so elapsed grows by the frames really waited. An
        // interval of 0.1 at 0.03 a frame takes four frames, so the second bomb is given 0.12 and
        // the third 0.24. An interval of 0 would release all four at once, with no death check
        // between them.
        for (float t = ATK_NB_EF_INTERVAL; t > 0;) {
            co_yield Run(ActionDeadCheck());
            if (m_NextAction == A::ACTION_DEAD)
                co_return;
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            elapsed += dt;
        }
    }
}
