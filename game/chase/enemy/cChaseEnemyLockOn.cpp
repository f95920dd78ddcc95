// Fading and the marks of a chase object. The marks are told everything by messages ("SetVisible", "SetGauge",
// "LockOn", "Kill"); the views that receive them decide how they look.

#include "game/chase/enemy/cChaseEnemy.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/SkinnedMeshRenderer.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "game/model/cBattleParam.h"

namespace Tovrin1::Chase {

using namespace EnemyDetail;
using TavroEngine::GameObject;
using TavroEngine::Transform;

namespace {

// Bosses and other unnumbered objects take the battle's boss hit points.
int64_t MarkHitPoints(const cChaseEnemy& e) {
    return e.m_EnemyId <= 0 ? GM::cBattleParam::instance()->enemy.hp : e.m_HP;
}

} // namespace

// ---- fading ----

void cChaseEnemy::SetupAlphaShader(const std::string& dummyName, const std::string& targetName) {
    // The search takes the first node of each name in hierarchy order, inactive ones included, and
    // ends once both are found. A name that is not found leaves its pointer null; SwapMaterial
    // then does nothing, and without the target node SetFadeIn does nothing either.
    const System::String dummy = System::String::FromUTF8(dummyName);
    const System::String target = System::String::FromUTF8(targetName);
    if (m_Object != nullptr) {
        const auto all = m_Object->GetComponentsInChildren<Transform>(true);
        for (int32_t i = 0; i < all->Length() && (m_TargetTrans == nullptr || m_DummyTrans == nullptr); ++i) {
            const Obj<Transform> t = (*all)[i];
            if (m_TargetTrans == nullptr && NameIs(t->gameObject(), target.View()))
                m_TargetTrans = t;
            if (m_DummyTrans == nullptr && NameIs(t->gameObject(), dummy.View()))
                m_DummyTrans = t;
        }
    }
    // These two values describe an unfaded model on its own materials, so a first SetAlpha(1.0)
    // causes no swap.
    m_LastAlpha = 1.0f;
    m_Swaped = false;
}

// Pairs the renderers under the two nodes by object name and hands the materials over. The same
// copy runs in both directions; only m_Swaped tells SetAlpha which side of the fade the model is
// on.
void cChaseEnemy::SwapMaterial() {
    if (m_TargetTrans == nullptr || m_DummyTrans == nullptr)
        return;
    const auto targets = m_TargetTrans->GetComponentsInChildren<TavroEngine::Renderer>(true);
    ForEachInChildren<TavroEngine::Renderer>(
        m_DummyTrans->gameObject(),
        [&](const Obj<TavroEngine::Renderer>& dummy) {
            const System::String name = dummy->gameObject()->name();
            // The loop does not stop at a match, so several target renderers with the same name
            // all receive this twin's materials.
            for (int32_t i = 0; i < targets->Length(); ++i) {
                const Obj<TavroEngine::Renderer> target = (*targets)[i];
                if (target->gameObject()->name() != name)
                    continue;
                // The model takes the twin's own material instances each time (the twin is given them again); the
                // model's own list is not kept, so once faded it stays on the twin's materials. Reading the
                // instances, not the shared assets, keeps a fade from ever touching the prefab's materials.
                const auto twins = dummy->materials();
                target->set_materials(twins);
                dummy->set_materials(twins);
            }
        },
        true);
    // The flag flips even when no names matched, which keeps SetAlpha from repeating the search on
    // each later alpha change. The early return above leaves it alone.
    m_Swaped = !m_Swaped;
    ++m_SwapCount;
}

void cChaseEnemy::SetAlpha(float alpha) {
    if (alpha != m_LastAlpha) {
        // Materials change hands only when alpha crosses 1. For the sequence 1.0, 0.9, 0.5, 1.0
        // the first swap comes at 0.9, nothing happens at 0.5, and the second swap comes on the
        // return to 1.0.
        if ((alpha < 1.0f && !m_Swaped) || (alpha >= 1.0f && m_Swaped))
            SwapMaterial();
        m_LastAlpha = alpha;
    }
    SetShadowRate(alpha);
    if (m_TargetTrans == nullptr)
        return;
    // The colour goes on after the swap, so it reaches the materials the model wears now. It is
    // written on each call, even when alpha has not changed, and replaces any tint with plain
    // white.
    ForEachInChildren<TavroEngine::SkinnedMeshRenderer>(
        m_TargetTrans->gameObject(), [alpha](const Obj<TavroEngine::SkinnedMeshRenderer>& r) {
            const auto materials = r->materials();
            for (int32_t i = 0; i < materials->Length(); ++i)
                (*materials)[i]->set_color(TavroEngine::Color(1, 1, 1, alpha));
        });
}

void cChaseEnemy::StartFades(const Obj<GameObject>& root, bool in, bool includeInactive) {
    ForEachInChildren<Eff_EnemyFade2>(
        root,
        [in](const Obj<Eff_EnemyFade2>& f) {
            f->m_DoStart = true;
            f->reverse = !in;
        },
        includeInactive);
}

// Sets up a fade-out to white with fixed times, overwriting whatever colour and times each
// component had.
void cChaseEnemy::StartWhiteFades(const Obj<GameObject>& root, bool includeInactive) {
    ForEachInChildren<Eff_EnemyFade2>(
        root,
        [](const Obj<Eff_EnemyFade2>& f) {
            // The old value has to be read before it is overwritten, because only a fade that was
            // already started gets ReStart. That call comes last so that it runs with the new
            // colour and times in place.
            const bool started = f->m_DoStart;
            f->m_DoStart = true;
            f->reverse = true;
            f->color_R = f->color_G = f->color_B = 1.0f;
            f->m_alpha_out = true;
            f->m_fade_in = 0.07f;
            f->m_start_time = 0;
            f->m_color_start_time = 0;
            if (started)
                f->ReStart();
        },
        includeInactive);
}

void cChaseEnemy::StopEffectFades(const Obj<GameObject>& root, bool stop) {
    ForEachInChildren<Eff_EnemyEffFade>(
        root, [stop](const Obj<Eff_EnemyEffFade>& f) { f->m_EffStop = stop; });
}

void cChaseEnemy::BeginDisappear() {
    m_Disappear = true;
    SetVisibleLockOn(false);
    SetCollision2D(false);
}

// Fades only the part of the model under the target node. Without that node the call has no effect
// at all, so marks and collision keep their state too.
void cChaseEnemy::SetFadeIn(bool val) {
    if (m_TargetTrans == nullptr)
        return;
    if (!val)
        BeginDisappear();
    StartFades(m_TargetTrans->gameObject(), val, false);
}

// Unlike SetFadeIn(false), this does not call BeginDisappear, so marks and collision are left as
// they are.
void cChaseEnemy::SetFadeWhite() {
    if (m_TargetTrans == nullptr)
        return;
    StartWhiteFades(m_TargetTrans->gameObject(), false);
}

void cChaseEnemy::FadeWholeModel(bool val, bool effects) {
    if (m_TargetTrans == nullptr)
        return;
    if (!val)
        BeginDisappear();
    if (m_Object == nullptr)
        return;
    // The fade starts at the root object rather than at the target node, so fade components
    // outside the body take part as well.
    StartFades(m_Object, val, false);
    if (effects)
        StopEffectFades(m_Object, !val);
}

void cChaseEnemy::WhiteFadeWholeModel(bool stopEffects) {
    if (m_Object == nullptr)
        return;
    StartWhiteFades(m_Object, false);
    if (stopEffects)
        StopEffectFades(m_Object, true);
}

// ---- marks ----

void cChaseEnemy::SetVisibleLockOn(bool f) {
    // A request to show becomes a request to hide once the hit points are zero, so a late call
    // cannot bring back the marks of a dead object.
    f = f && MarkHitPoints(*this) != 0;
    Send(m_LockOnObj, u"SetVisible", f);
    if (m_GoalMark != nullptr) {
        const bool wasActive = m_GoalMark->activeSelf();
        // The goal mark is activated before the message, so that it is active when "SetVisible"
        // arrives. A mark that is already inactive is not told to hide.
        if (!wasActive && f)
            m_GoalMark->SetActive(true);
        if (f || wasActive)
            Send(m_GoalMark, u"SetVisible", f);
    }
    Send(m_RareMark, u"SetVisible", f);
}

bool cChaseEnemy::IsLockOn() const {
    for (const Obj<cChaseCollision>& c : m_ScanCollision)
        if (c != nullptr && c->m_LockOn)
            return true;
    return false;
}

// Shows the boss's mark at once but hides it late, so that a condition lasting only a few frames
// does not make it flicker.
void cChaseEnemy::UpdateLockOnBoss(float limitZ) {
    if (m_LockOnObj == nullptr || !m_LockOnOk || m_MakeMap == nullptr)
        return;
    const Obj<cBossBehaviour> boss = m_MakeMap->GetBossBehaviour();
    bool restarting = false;
    if (boss != nullptr && boss->m_Anim != nullptr)
        restarting = boss->m_Anim->GetCurrentAnimatorStateInfo(0).IsName(boss->TR_RESTART_ENEMY);
    // One true condition is enough to hide. Without a boss behaviour the restart and distance
    // tests drop out, and depth, visibility and hit points decide.
    const bool hide = m_Z + m_MakeMap->GetBossZ() <= limitZ || !m_MakeMap->IsBossVisible() || restarting ||
                      (boss != nullptr && boss->IsFar()) || GM::cBattleParam::instance()->enemy.hp <= 0;
    if (!hide) {
        m_LockOnVisCount = 0;
        if (!m_LockOnVis) {
            SetVisibleLockOn(true);
            m_LockOnVis = true;
        }
        return;
    }
    if (!m_LockOnVis)
        return;
    // Calls that want the mark hidden must follow one another, as a single visible one resets the
    // count. With a limit of 3, three calls raise the count to 3 and the fourth hides the mark.
    if (m_LockOnVisCount < LOCKON_BOSS_HIDE_FRAMES) {
        ++m_LockOnVisCount;
        return;
    }
    SetVisibleLockOn(false);
    m_LockOnVis = false;
    m_LockOnVisCount = 0;
}

// Uses no state of this enemy: obj must carry a cMakeMap that has a race view, otherwise the call
// does nothing.
void cChaseEnemy::SetLockOnVisible(const Obj<GameObject>& obj, bool val) {
    if (obj == nullptr)
        return;
    const Obj<cMakeMap> mm = obj->GetComponent<cMakeMap>();
    if (mm == nullptr || mm->get_raceView() == nullptr)
        return;
    Send(mm->get_raceView()->CreateTargetMark(obj->transform(), TavroEngine::Vector3(), true, !val, 0), u"SetVisible",
         val);
}

void cChaseEnemy::UpdateLockOn() {
    if (m_LockOnObj == nullptr || m_Targeted == m_LastLockOn)
        return;
    // The message goes out only when m_Targeted changes. The boss's own mark object takes it when
    // there is one, though m_LockOnObj must exist in either case.
    SendRequired(m_LockOnBossObj != nullptr ? m_LockOnBossObj : m_LockOnObj, u"LockOn", m_Targeted);
    m_LastLockOn = m_Targeted;
}

// Clearing m_LockOnOk makes this a one-time step, so callers may repeat it each frame, as
// MoveDecele does. It also stops UpdateLockOnBoss from showing the mark again.
void cChaseEnemy::DestroyLockOn() {
    if (!m_LockOnOk || m_LockOnObj == nullptr)
        return;
    SendRequired(m_LockOnObj, u"SetVisible", false);
    m_LockOnVis = false;
    SendRequired(m_LockOnObj, u"Kill");
    m_LockOnOk = false;
    SendRequired(m_GoalMark, u"Kill");
    SendRequired(m_RareMark, u"Kill");
    // The player's tapped enemy is cleared only if this object is the target; otherwise the death
    // of one enemy would drop the player's choice of another.
    if (m_Targeted) {
        if (m_MakeMap != nullptr && m_MakeMap->get_ChasePlayer() != nullptr)
            m_MakeMap->get_ChasePlayer()->TappedEnemy = nullptr;
        m_Targeted = false;
    }
}

} // namespace Tovrin1::Chase
