/*
 * Carries out the steps bosses share, as static routines on the cBossBehaviour passed in; what
 * must outlast a call sits in that boss or behind pointers the caller supplies. Guarded drives an
 * action's coroutine by hand and, after an error, calls ActionAborted and then EndAction.
 * GuardedStep does the same for an awaited step but just raises m_StepErrors, which Guarded
 * compares before it resumes the action. StandardDeath finishes through EndAction, while
 * TimedRestart makes the same choice itself.
 */
#include "game/boss/cBossForms.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/Eff_EnemyFade2.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;

// b.m_MakeMap must be set whenever the grade is not NONE, because it is used without a test.
eBossDodgeGrade cBossForms::CreditDodge(cBossBehaviour& b, eBossDodgeGrade grade, cBossDodgeTally tally) {
    if (grade == eBossDodgeGrade::NONE)
        return grade;
    const bool cool = grade == eBossDodgeGrade::COOL;
    if (int32_t* count = cool ? tally.cool : tally.nice)
        ++*count;
    b.m_MakeMap->incNiceDodgeCount(cool, false);
    return grade;
}

Obj<GameObject> cBossForms::PlaceEffect(const Obj<GameObject>& prefab, const Obj<TavroEngine::Transform>& at) {
    return PlaceEffect(prefab, at, at);
}

Obj<GameObject> cBossForms::PlaceEffect(const Obj<GameObject>& prefab, const Obj<TavroEngine::Transform>& at,
                                        const Obj<TavroEngine::Transform>& parent) {
    if (prefab == nullptr || at == nullptr)
        return nullptr;
    const Obj<GameObject> e = TavroEngine::Object::Instantiate(prefab, at->position(), at->rotation());
    e->transform()->set_parent(parent);
    return e;
}

// Starts over after a move because a cell passed earlier in the list may now match, so taken needs
// no sorting. With r 2 and taken {3, 2}, the first pass moves to 3, the second to 4 and the third
// finds nothing. The result has no upper limit here, so the caller must draw r low enough for its
// grid.
int32_t cBossForms::FreeCell(int32_t r, const std::vector<int32_t>& taken) {
    for (bool moved = true; moved;) {
        moved = false;
        for (int32_t t : taken)
            if (t == r) {
                ++r;
                moved = true;
            }
    }
    return r;
}

void cBossForms::EndAction(cBossBehaviour& b) {
    // A request made during the run, such as the ACTION_DEAD that StandardDamage stores, differs
    // from m_Action and is kept; an unchanged value would repeat the same action.
    if (b.m_NextAction == b.m_Action)
        b.m_NextAction = A::ACTION_RANDOM;
    b.m_ActionRunning = false;
}

// fade and control are taken by value because the coroutine still reads them after the caller's
// arguments are gone; b is held by reference and must outlive it.
IEnumerator cBossForms::StandardDeath(cBossBehaviour& b, Obj<GameObject> fade, Obj<GameObject> control, float lastZ,
                                      bool includeInactive, bool reverseFades, bool sayWhy, bool stopEffects) {
    b.m_ActionRunning = true;
    b.m_Action = A::ACTION_DEAD;
    b.MoveZ(lastZ, 0.5f);
    co_yield nullptr;
    if (fade != nullptr && control != nullptr) {
        const Obj<TavroEngine::Transform> at = control->transform();
        const Obj<GameObject> e = TavroEngine::Object::Instantiate(fade, at->position(), at->rotation());
        e->transform()->set_parent(at);
    } else if (sayWhy) {
        if (fade == nullptr)
            Logger::info("m_FadeInL_00Org null");
        if (control == nullptr)
            Logger::info("m_ControlObject null");
    }
    if (control != nullptr && reverseFades) {
        const auto fades = control->GetComponentsInChildren<Eff_EnemyFade2>(includeInactive);
        for (int32_t i = 0; i < fades->Length(); ++i) {
            if ((*fades)[i] == nullptr)
                continue;
            (*fades)[i]->reverse = true;
            (*fades)[i]->m_DoStart = true;
        }
    }
    // The effects on the body stop once the fade is placed, the fade's own among them.
    if (control != nullptr && stopEffects) {
        const auto effects = control->GetComponentsInChildren<Eff_EnemyEffFade>();
        for (int32_t i = 0; i < effects->Length(); ++i)
            if ((*effects)[i] != nullptr)
                (*effects)[i]->m_EffStop = true;
    }
    // Time is taken from the frame deltas, so frames of 0.5 s give 20 passes. MoveZ is repeated in
    // each pass to keep the boss at lastZ.
    float t = 10.0f;
    do {
        t -= TavroEngine::Time::deltaTime();
        b.MoveZ(lastZ, 0.5f);
        co_yield nullptr;
    } while (t > 0);
    EndAction(b);
}

IEnumerator cBossForms::LongDeath(cBossBehaviour& b, Obj<GameObject> control, float lastZ) {
    // The standard death with the large fade and its two info lines; it leaves the body's effects running (only boss
    // 015's variant stops them).
    return StandardDeath(b, cBossBehaviour::m_FadeInL_00Org, control, lastZ, false, true, true, false);
}

IEnumerator cBossForms::RunAction(cBossBehaviour& b, cBossRunSound run) {
    bool playing = false;
    while (true) {
        // Losing the animator counts as leaving the run state, so a playing sound is stopped.
        // run.state and run.se must be set whenever they are dereferenced.
        const bool running = b.m_Anim != nullptr && b.m_Anim->GetCurrentAnimatorStateInfo(0).IsName(*run.state);
        if (running && !playing) {
            b.PlayAudio(*run.se, nullptr);
            playing = true;
        } else if (!running && playing) {
            b.StopAudio(*run.se);
            playing = false;
        }
        co_yield nullptr;
    }
}

void cBossForms::CheckRestart(cBossBehaviour& b, float& curTime, float deltaTime, const cBossRestartEffect& effect) {
    // With effect.time 0.5, a step from 0.48 by 0.03 reaches 0.51 and fires; the next starts at
    // 0.51, no longer below 0.5, so the effect is not made twice.
    if (curTime < effect.time && curTime + deltaTime >= effect.time && b.m_MakeMap != nullptr &&
        b.m_MakeMap->GetBoss() != nullptr) {
        const Obj<GameObject> shadow = b.m_MakeMap->GetBoss()->GetShadow();
        const Obj<GameObject> prefab = effect.prefab != nullptr ? *effect.prefab : nullptr;
        // A shadow or template missing at this moment drops the effect for the whole restart, as
        // the clock moves on regardless. Without a made field nothing is created, since
        // TimedRestart would have no handle to destroy it by.
        if (shadow != nullptr && prefab != nullptr && effect.made != nullptr) {
            const Obj<TavroEngine::Transform> at = shadow->transform();
            *effect.made = TavroEngine::Object::Instantiate(prefab, at->position(), at->rotation());
            (*effect.made)->transform()->set_parent(at);
            (*effect.made)->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1) * effect.scale);
        }
    }
    curTime += deltaTime;
}

IEnumerator cBossForms::TimedRestart(cBossBehaviour& b, cBossRestartEffect effect) {
    b.m_ActionRunning = true;
    b.m_Action = A::ACTION_RESTART;
    if (b.m_Anim != nullptr)
        b.m_Anim->SetBool(b.TR_RESTART_ENEMY, true);
    const auto hold = [&b] {
        b.m_Z = 0;
        b.m_X = 0.5f;
        b.ResetCollision2D();
    };
    hold();
    co_yield nullptr;
    float curTime = 0;
    // Each phase counts from its own full length and overshoot is not carried over: frames of 0.2
    // s stretch the 0.5 s phase to 0.6 s before RESTART_WAIT begins. curTime runs on across both.
    for (const float phase : {0.5f, b.RESTART_WAIT})
        for (float t = phase; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            hold();
            CheckRestart(b, curTime, dt, effect);
            co_yield nullptr;
        }
    if (effect.made != nullptr && *effect.made != nullptr) {
        TavroEngine::Object::Destroy(*effect.made);
        *effect.made = nullptr;
    }
    // The same choice as EndAction, but m_ActionRunning stays set until the escape length is in
    // place.
    if (b.m_NextAction == b.m_Action)
        b.m_NextAction = A::ACTION_RANDOM;
    if (b.m_MakeMap != nullptr && b.m_MakeMap->get_ChaseCamera() != nullptr) {
        const float distance = b.m_MakeMap->get_ChaseCamera()->GetPlayerBossDistance();
        if (distance < b.AFTER_PEAKBURST_ESCAPE)
            b.set_EscapeLength(b.AFTER_PEAKBURST_ESCAPE - distance);
    }
    b.m_ActionRunning = false;
}

void cBossForms::ShowGuide(cBossBehaviour& b, Tovrin1::Chase::eActionGuide guide, int32_t& shown) {
    // A guide of no mark shows nothing but still reaches the race view, which starts the attack's caption in a boss
    // mission; only the guides shown are counted.
    if (guide != Tovrin1::Chase::eActionGuide::NONE)
        ++shown;
    if (b.m_MakeMap != nullptr && b.m_MakeMap->get_raceView() != nullptr)
        b.m_MakeMap->get_raceView()->playActionGuide(guide, b.m_MakeMap->m_IsTutorial);
}

IEnumerator cBossForms::ShortWait(cBossBehaviour& b, float wait, Tovrin1::Chase::eActionGuide mark,
                                  cBossGuideTally tally) {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(wait);
    int32_t none = 0;
    ShowGuide(b, mark, tally.shown != nullptr ? *tally.shown : none);
}

IEnumerator cBossForms::Guarded(cBossBehaviour& b, IEnumerator inner, std::string actionName) {
    // A snapshot, not a reset: with 2 errors left from earlier actions, this one ends when the
    // count reads 3.
    const int32_t stepErrors = b.m_StepErrors;
    while (true) {
        // Tested before MoveNext because a failed step returns like a finished one, and the action
        // would otherwise carry on as if the step had succeeded.
        if (b.m_StepErrors != stepErrors) {
            Logger::error(std::string("cBossBehaviour: ") + actionName +
                          " ended by an error in one of its steps; the action ends");
            b.ActionAborted();
            EndAction(b);
            co_return;
        }
        bool more = false;
        try {
            more = inner.MoveNext();
        } catch (const std::exception& e) {
            Logger::error(std::string("cBossBehaviour: ") + actionName + " ended by an error (" + e.what() +
                          "); the action ends");
            b.ActionAborted();
            EndAction(b);
            co_return;
        }
        // An action that finishes normally must clear m_ActionRunning itself, as StandardDeath and
        // TimedRestart do.
        if (!more)
            co_return;
        co_yield inner.Current();
    }
}

IEnumerator cBossForms::GuardedStep(cBossBehaviour& b, IEnumerator inner) {
    while (true) {
        bool more = false;
        try {
            more = inner.MoveNext();
        } catch (const std::exception& e) {
            Logger::error(std::string("cBossBehaviour: a step ended by an error (") + e.what() + ")");
            // Raised before returning, so the count has already moved when Guarded next looks at
            // it.
            ++b.m_StepErrors;
            co_return;
        }
        if (!more)
            co_return;
        co_yield inner.Current();
    }
}

namespace {

void ReadTuningRows(const cBossStageTuning* rows, size_t count, bool countFirst) {
    if (count == 0)
        return;
    const float first = cMakeMap::GetStageParam(rows[0].kind);
    // The negated comparisons also send a NaN to the fallback. A first value of 0.4 falls back
    // with countFirst and is used without it.
    const bool fallback = countFirst ? !(first >= 1.0f) : !(first > 0);
    for (size_t i = 0; i < count; ++i) {
        const cBossStageTuning& row = rows[i];
        const float value = fallback ? row.fallback : cMakeMap::GetStageParam(row.kind);
        // In a range of 1 to 5, 2.9 is stored as 2 here and as 2.9 in a float field; a row may
        // fill both.
        if (row.intField != nullptr)
            *row.intField = std::clamp(int32_t(value), int32_t(row.low), int32_t(row.high));
        if (row.field != nullptr)
            *row.field = std::clamp(value, row.low, row.high);
    }
}

} // namespace

void cBossForms::ReadStageTuning(std::initializer_list<cBossStageTuning> rows, bool countFirst) {
    ReadTuningRows(rows.begin(), rows.size(), countFirst);
}

void cBossForms::ReadStageTuning(std::initializer_list<cBossStageTuning> rows, cBossAilmentTuning ailment,
                                 bool countFirst) {
    // Relies on the four stage parameters being numbered consecutively in the order rate, time,
    // interval, damage.
    const auto kind = [&](int32_t i) { return eStageParamKind(int32_t(ailment.first) + i); };
    std::vector<cBossStageTuning> all(rows);
    all.push_back({kind(0), 70.0f, 0.0f, 1000000.0f, ailment.rate});
    all.push_back({kind(1), 10.0f, 0.01f, 120.0f, ailment.time});
    all.push_back({kind(2), 1.5f, 0.01f, 10.0f, ailment.interval});
    all.push_back({kind(3), 100.0f, 1.0f, 1000000000.0f, ailment.damage});
    ReadTuningRows(all.data(), all.size(), countFirst);
}

int32_t cBossForms::RayAttachSlot(const std::string& name) {
    // The prefix takes 17 characters and the two digits sit at indexes 17 and 18; anything after
    // them is ignored.
    if (name.size() < 19)
        return -1;
    const bool right = name.starts_with("Attach_RayBall_R_"), left = name.starts_with("Attach_RayBall_L_");
    if (!right && !left)
        return -1;
    const char a = name[17], b = name[18];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    // A number that would land past the eight slots is left out rather than written beyond them.
    const int32_t slot = (a - '0') * 10 + (b - '0') + (left ? 4 : 0);
    // Attach_RayBall_L_03 gives 3 + 4 = 7, the last slot, while Attach_RayBall_L_04 gives 8 and is
    // refused.
    return slot < 8 ? slot : -1;
}
