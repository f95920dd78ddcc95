/*
 * Chooses the boss's attacks through the race from one long coroutine. Setup copies the stage's
 * table, and until it has done so Update starts nothing. BossAction then loops: GetStatus
 * refreshes the HP rate, the distance and the near flag, the HP rate moves the phase index, Pick
 * draws an action from the near or far table, and the behaviour receives it and is polled until it
 * is free. The place in the tables lives in members that Pick and the Next methods move; static
 * copies carry it over to a later run.
 */
#include "game/boss/mbChaseBossAI.h"

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "game/chase/stage/ChaseStageRecords.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <string>

using A = cBossBehaviour::eAction;
using Tovrin1::GM::cBattleParam;

void mbChaseBossAI::Setup() {
    if (m_MakeMap == nullptr)
        m_MakeMap = GetComponent<cMakeMap>();
    if (m_MakeMap == nullptr || m_MakeMap->GetBoss() == nullptr)
        return;
    const auto& data = cChaseBossEntry::_data;
    // With no phases m_Table stays null, which makes IsAvailable false and keeps Update idle; a
    // run would otherwise read phase 0 of an empty array.
    if (data == nullptr || data->Length() == 0) {
        m_Table = nullptr;
        m_Escaped = nullptr;
        return;
    }
    m_Table = MakeRef<System::Array<Ref<cChaseBossEntry>>>(data->Length());
    // A null entry becomes a default one, so the code below can dereference any phase in range
    // without a test.
    for (int32_t i = 0; i < data->Length(); ++i)
        (*m_Table)[i] = (*data)[i] != nullptr ? MakeRef<cChaseBossEntry>((*data)[i]) : MakeRef<cChaseBossEntry>();
    m_Escaped = MakeRef<System::Array<bool>>(data->Length());
}

// The statics outlive this behaviour, so another instance can take the place over. m_IsNear is
// left out because GetStatus works it out again from the distance.
void mbChaseBossAI::SaveParameter() {
    s_Index = m_Index;
    s_NearIndex = m_NearIndex;
    s_FarIndex = m_FarIndex;
    s_LapTime = m_LapTime;
    s_Saved = true;
}

void mbChaseBossAI::Update() {
    if (IsBossDead() || m_MakeMap == nullptr || m_MakeMap->GetBoss() == nullptr || m_Table == nullptr)
        return;
    if (m_MakeMap->get_ChaseCamera() != nullptr && m_MakeMap->get_ChaseCamera()->get_SpecialCameraAction())
        return;
    if (m_MakeMap->get_Pause())
        return;
    const Obj<TavroEngine::GameObject> trueCamera = cChaseCamera::get_TrueCamera();
    const Obj<TavroEngine::Camera> camera =
        trueCamera != nullptr ? trueCamera->GetComponent<TavroEngine::Camera>() : nullptr;
    if (camera == nullptr || !camera->enabled())
        return;
    // BossAction sets m_ActionRunning on entry and clears it on exit. That keeps a second
    // scheduler from starting beside the first, and lets a new one start after a run has ended.
    if (m_MakeMap->get_updateCount() < 4 || m_ActionRunning || !m_MakeMap->IsRaceStatRace())
        return;
    StartCoroutine(BossAction());
}

// A closing race counts as a dead boss, so the coroutine's waits end in both cases. Update calls
// this before it has tested m_MakeMap, hence the null check here.
bool mbChaseBossAI::IsBossDead() const {
    return (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing()) || cBattleParam::instance()->enemy.hp == 0;
}

// Each call adds the frame's time to m_LapTime, so this is a clock as well as a reading. It also
// overwrites m_IsNear from the distance, which ends the flip BossAction may make before a pick.
void mbChaseBossAI::GetStatus(const Obj<cBossBehaviour>& beh) {
    m_LapTime += TavroEngine::Time::deltaTime();
    const auto& enemy = cBattleParam::instance()->enemy;
    m_HP_Rate = float(enemy.hp) / float(enemy.hpMax);
    m_Distance = m_MakeMap->get_DistanceToBoss();
    m_IsNear = m_Distance < beh->BOSS_BORDER_LINE;
}

// With three entries the place runs 0, 1, 2, 0. A missing table counts as length 0 and gives place
// 0.
void mbChaseBossAI::NextNearIndex() {
    const auto& table = (*m_Table)[m_Index]->nearTable;
    if (++m_NearIndex >= (table != nullptr ? table->Length() : 0))
        m_NearIndex = 0;
}

void mbChaseBossAI::NextFarIndex() {
    const auto& table = (*m_Table)[m_Index]->farTable;
    if (++m_FarIndex >= (table != nullptr ? table->Length() : 0))
        m_FarIndex = 0;
}

Ref<cChaseBossOne> mbChaseBossAI::Pick(bool near) {
    const Ref<cChaseBossEntry>& phase = (*m_Table)[m_Index];
    const auto& table = near ? phase->nearTable : phase->farTable;
    const int32_t n = table != nullptr ? table->Length() : 0;
    // The draw goes on round the table until a candidate is taken, as valid data always allows. A table with no
    // candidate that can ever be taken (missing, empty, every rate 0) would spin for ever inside one frame: it gives
    // no pick this turn instead. The cap only stops a stage whose special keeps starting; valid data never nears it.
    bool takeable = false;
    for (int32_t i = 0; i < n && !takeable; ++i)
        takeable = (*table)[i] != nullptr && (*table)[i]->rate > 0;
    const int64_t cap = takeable ? int64_t(n) * 10000 : 0;
    for (int64_t tries = 0; tries < cap; ++tries) {
        // A reference, so the range check here and the Next calls below move the same stored
        // place. BossAction restores a saved place without checking it against this table, so one
        // beyond the end starts again at 0.
        int32_t& index = near ? m_NearIndex : m_FarIndex;
        if (index < 0 || index >= n)
            index = 0;
        const Ref<cChaseBossOne> candidate = (*table)[index];
        // While this holds, the place moves on without a draw, and the turn still counts towards
        // the cap.
        if (cBattleParam::instance()->enemy.peakburst >= 1.0f && m_MakeMap->BossPeakburstAction()) {
            near ? NextNearIndex() : NextFarIndex();
            continue;
        }
        const int32_t r = TavroEngine::Random::Range(0, 100);
        // A rate of 30 takes the candidate on draws 0 to 29. The place is not advanced on success;
        // BossAction does that once it has used the pick.
        if (candidate != nullptr && r < candidate->rate)
            return candidate;
        near ? NextNearIndex() : NextFarIndex();
    }
    Logger::warning("mbChaseBossAI: phase " + std::to_string(m_Index) + (near ? " near" : " far") +
                    (n == 0 ? " table is missing or empty" : " table has no action that can be taken"));
    return nullptr;
}

IEnumerator mbChaseBossAI::BossAction() {
    const Obj<cBossBehaviour> beh = m_MakeMap->GetBossBehaviour();
    bool lastNear = false;
    m_ActionRunning = true;
    if (s_Saved) {
        m_Index = s_Index;
        m_NearIndex = s_NearIndex;
        m_FarIndex = s_FarIndex;
        m_LapTime = s_LapTime;
        if (m_Index < 0 || m_Index >= m_Table->Length())
            m_Index = 0;
        (*m_Escaped)[m_Index] = true;
        // A saved place serves one run; the next run starts at phase 0 unless SaveParameter is
        // called again.
        s_Saved = false;
    } else {
        m_Index = m_NearIndex = m_FarIndex = 0;
        m_LapTime = 0;
    }
    m_Phase = 0;
    m_IsNear = false;
    if (beh == nullptr) {
        m_Phase = 7;
        m_ActionRunning = false;
        co_return;
    }

    // Wait is entered at the start and after a wrapped phase. After an interval the loop goes
    // straight to Phase, because the action wait has already run.
    enum class Step { Wait, Phase, End };
    Step step = Step::Wait;
    while (step != Step::End) {
        if (step == Step::Wait) {
            m_Phase = 1;
            m_LapTime += TavroEngine::Time::deltaTime();
            GetStatus(beh);
            if (beh->IsActionBusy()) {
                co_yield nullptr;
                if (IsBossDead())
                    step = Step::End;
                continue;
            }
            step = Step::Phase;
        }
        // Phase advance by the HP rate; the table wraps to phase 0 when the rate is below its last phase.
        bool wrapped = false;
        // With limits 0.7 and 0.4, an HP rate of 0.45 fails phase 0 and stops at phase 1; a rate
        // of 0.3 fails both and wraps. Several phases can be passed in one frame, and each step
        // restarts both table places.
        while (m_HP_Rate < (*m_Table)[m_Index]->hpRate) {
            m_Phase = 6;
            ++m_Index;
            m_NearIndex = m_FarIndex = 0;
            if (m_Index >= m_Table->Length()) {
                m_Index = 0;
                wrapped = true;
                break;
            }
        }
        // The frame must be given up here: the same HP rate would fail the same phases again, and
        // the loop would never leave this frame.
        if (wrapped) {
            co_yield nullptr;
            step = IsBossDead() ? Step::End : Step::Wait;
            continue;
        }
        const Ref<cChaseBossEntry>& phase = (*m_Table)[m_Index];
        // Forces a change of table when one mode has lasted too long. With a far duration of 10, a
        // lap time of 10.5 and the boss still far, this pick comes from the near table. The flip
        // lasts until the next GetStatus.
        if (m_IsNear == lastNear && m_LapTime > (m_IsNear ? phase->nearDuration : phase->farDuration))
            m_IsNear = !m_IsNear;
        if (IsBossDead()) {
            co_yield nullptr;
            break;
        }
        float wait = 2.0f;
        if (const Ref<cChaseBossOne> taken = Pick(m_IsNear); taken != nullptr) {
            const A act = cBossBehaviour::GetAction(taken->kind);
            m_Action = act;
            if (m_IsNear != lastNear) {
                m_LapTime = 0;
                lastNear = m_IsNear;
            }
            ++m_Picks;
            beh->SetAction(act);
            // Read before the next GetStatus, while m_IsNear still names the table the pick came
            // from. An interval of 2.5 gives 1.5 to 3.5 seconds, and the minimum below lifts
            // anything under 2.
            wait = (m_IsNear ? phase->nearInterval : phase->farInterval) + TavroEngine::Random::Range(-1.0f, 1.0f);
            m_IsNear ? NextNearIndex() : NextFarIndex();
        }
        m_Phase = 3;
        // At least one frame passes between SetAction and the first look at IsActionBusy, so a
        // behaviour that begins its action in a later update is not taken for free.
        for (float t = 0.1f; t > 0 && !IsBossDead();) {
            t -= TavroEngine::Time::deltaTime();
            GetStatus(beh);
            co_yield nullptr;
        }
        if (IsBossDead()) {
            co_yield nullptr;
            break;
        }
        m_Phase = 4;
        while (beh->IsActionBusy() && !IsBossDead()) {
            GetStatus(beh);
            co_yield nullptr;
        }
        m_Phase = 5;
        m_Action = A::ACTION_RANDOM;
        m_Interval = std::max(wait, MINIMUM_INTERVAL_TIME);
        while (m_Interval > 0 && !IsBossDead()) {
            m_Interval -= TavroEngine::Time::deltaTime();
            GetStatus(beh);
            co_yield nullptr;
        }
        m_Interval = 0;
        step = Step::Phase;
    }
    // Reached when the boss is dead or the race is closing; both also stop Update from starting a
    // new run.
    m_Phase = 7;
    m_ActionRunning = false;
    co_yield nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseBossAI, "", "Tovrin1.dll") {
    using C = mbChaseBossAI;
    klass.Fields<&C::m_MakeMap, &C::m_Table, &C::m_Escaped, &C::m_Index, &C::m_NearIndex, &C::m_FarIndex, &C::m_IsNear,
                 &C::m_Action, &C::m_Phase, &C::m_LapTime, &C::m_HP_Rate, &C::m_Distance, &C::m_Interval,
                 &C::m_ActionRunning>();
}
