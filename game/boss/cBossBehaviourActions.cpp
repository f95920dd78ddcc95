// The boss's action state machine: requests by distance, the start of each action's coroutine, the base's idle and
// random-move actions, course changes, the attack kinds of the stage tables and the attack captions.

#include "game/boss/cBossBehaviour.h"

#include "game/boss/cBossForms.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/hud/mbActionPanel.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/uikit/Localization.h"

#include <algorithm>
#include <string>

using A = cBossBehaviour::eAction;

// Runs the boss's actions as a request and answer between two fields: SetAction writes the wanted
// action to m_NextAction, StartAction launches its coroutine, and the coroutine itself sets
// m_Action and m_ActionRunning. A running action notices a new request when the two fields differ,
// ends early and leaves m_NextAction for the next start; one that ends undisturbed writes
// ACTION_RANDOM there. The waiting loops pass through ActionDeadCheck, which also lets a death
// request in. Course changes go round this protocol with their own flag, m_CourseRunning, so they
// can run beside an action. Captions read m_Action to name the attack under way.
void cBossBehaviour::SetAction(eAction act) {
    const bool course = act == A::ACTION_COURSE_A || act == A::ACTION_COURSE_B;
    const auto startCourse = [&] {
        // A course request that comes while a change is still waiting is dropped, not queued.
        if (!m_CourseRunning)
            StartCoroutine(ActionTypeCourse(act == A::ACTION_COURSE_A ? 0.0f : 1.0f));
    };
    // Within m_VisibilityInRange (default 100) every request is taken. The latest one overwrites
    // m_NextAction, so an earlier request not yet started is lost.
    if (m_MakeMap->get_DistanceToBoss() < m_VisibilityInRange) {
        if (course)
            startCourse();
        else
            m_NextAction = act;
        return;
    }
    if (m_MakeMap->get_DistanceToBoss() >= m_VisibilityOutRange)
        return;
    if (course) {
        startCourse();
        return;
    }
    // Between the two ranges only moves and restarts pass. With the defaults of 100 and 200, an
    // attack requested at distance 150 is dropped, while ACTION_MOVE_B at the same distance is
    // taken.
    if ((act >= A::ACTION_MOVE_A && act <= A::ACTION_MOVE_E) || act == A::ACTION_RESTART || act == A::ACTION_RESTART2)
        m_NextAction = act;
}

// Only picks and launches the coroutine. The state fields are left to the action, so an override
// has to set m_ActionRunning and m_Action at its start and clear m_ActionRunning at its end, as
// the base actions here do.
void cBossBehaviour::StartAction(eAction action) {
    IEnumerator routine;
    switch (action) {
    case A::ACTION_SLEEP:
        routine = ActionTypeSleep();
        break;
    case A::ACTION_MOVE_A:
        routine = ActionTypeA();
        break;
    case A::ACTION_MOVE_B:
        routine = ActionTypeB();
        break;
    case A::ACTION_MOVE_C:
        routine = ActionTypeC();
        break;
    case A::ACTION_MOVE_D:
        routine = ActionTypeD();
        break;
    case A::ACTION_MOVE_E:
        routine = ActionTypeE();
        break;
    case A::ACTION_ATTACK_A:
        routine = ActionTypeAtkA();
        break;
    case A::ACTION_ATTACK_B:
        routine = ActionTypeAtkB();
        break;
    case A::ACTION_ATTACK_C:
        routine = ActionTypeAtkC();
        break;
    case A::ACTION_ATTACK_D:
        routine = ActionTypeAtkD();
        break;
    case A::ACTION_ATTACK_E:
        routine = ActionTypeAtkE();
        break;
    case A::ACTION_ATTACK_F:
        routine = ActionTypeAtkF();
        break;
    case A::ACTION_ATTACK_G:
        routine = ActionTypeAtkG();
        break;
    case A::ACTION_NEAR_ATTACK_A:
        routine = ActionTypeNAtkA();
        break;
    case A::ACTION_NEAR_ATTACK_B:
        routine = ActionTypeNAtkB();
        break;
    case A::ACTION_NEAR_ATTACK_C:
        routine = ActionTypeNAtkC();
        break;
    case A::ACTION_RESTART:
        routine = ActionTypeRestart();
        break;
    case A::ACTION_RESTART2:
        routine = ActionTypeRestart2();
        break;
    case A::ACTION_JUMP:
        routine = ActionTypeJump();
        break;
    case A::ACTION_DEAD:
        routine = ActionTypeDead();
        break;
    default:
        return; // random and the course members start nothing here
    }
    // The name goes along with the routine to the guard, which ends an action that an error has
    // stopped.
    StartCoroutine(cBossForms::Guarded(*this, std::move(routine), ToString(action)));
}

Ref<TavroEngine::Coroutine> cBossBehaviour::Run(IEnumerator routine) {
    return StartCoroutine(cBossForms::GuardedStep(*this, std::move(routine)));
}

// Maps by offset, so the members of each group must stay consecutive and in the same order in both
// enumerations. A kind two past BOSS_ATTACK_A gives 9 + 2 = 11, ACTION_ATTACK_C. Kinds outside the
// three groups give ACTION_RANDOM.
A cBossBehaviour::GetAction(eStageParamKind kind) {
    using K = eStageParamKind;
    const int32_t k = int32_t(kind);
    if (k >= int32_t(K::BOSS_ATTACK_A) && k <= int32_t(K::BOSS_ATTACK_G))
        return A(int32_t(A::ACTION_ATTACK_A) + k - int32_t(K::BOSS_ATTACK_A));
    if (k >= int32_t(K::BOSS_ATTACK_NA) && k <= int32_t(K::BOSS_ATTACK_NC))
        return A(int32_t(A::ACTION_NEAR_ATTACK_A) + k - int32_t(K::BOSS_ATTACK_NA));
    if (k >= int32_t(K::BOSS_MOVE_A) && k <= int32_t(K::BOSS_MOVE_E))
        return A(int32_t(A::ACTION_MOVE_A) + k - int32_t(K::BOSS_MOVE_A));
    return A::ACTION_RANDOM;
}

// The reverse of GetAction for attacks and near attacks only; a move gives NONE, just as sleep or
// death does.
eStageParamKind cBossBehaviour::GetAttackKind(eAction action) {
    using K = eStageParamKind;
    const int32_t a = int32_t(action);
    if (a >= int32_t(A::ACTION_ATTACK_A) && a <= int32_t(A::ACTION_ATTACK_G))
        return K(int32_t(K::BOSS_ATTACK_A) + a - int32_t(A::ACTION_ATTACK_A));
    if (a >= int32_t(A::ACTION_NEAR_ATTACK_A) && a <= int32_t(A::ACTION_NEAR_ATTACK_C))
        return K(int32_t(K::BOSS_ATTACK_NA) + a - int32_t(A::ACTION_NEAR_ATTACK_A));
    return K::NONE;
}

// The random moves A to E do not count as busy, since a request may cut them short. A death that
// is requested but not yet started does count, and so does a boss that is far, whatever it is
// doing.
bool cBossBehaviour::IsActionBusy() const {
    if (m_ActionRunning && !(m_Action >= A::ACTION_MOVE_A && m_Action <= A::ACTION_MOVE_E))
        return true;
    if (!m_ActionRunning && m_NextAction == A::ACTION_DEAD)
        return true;
    return IsFar();
}

bool cBossBehaviour::IsWaitAction() const {
    return m_NextAction != A::ACTION_RESTART && m_NextAction != A::ACTION_DEAD;
}

// Looks at m_Action, the action last begun, not at the pending request.
bool cBossBehaviour::IsActionMove() const {
    return m_Action == A::ACTION_RANDOM || (m_Action >= A::ACTION_MOVE_A && m_Action <= A::ACTION_MOVE_E);
}

// Holds the calling action for as long as the enemy's m_WallAttacked stays set; only a death
// request or the loss of the enemy breaks the hold otherwise.
IEnumerator cBossBehaviour::ActionDeadCheck() {
    while (m_ChaseEnemy != nullptr && m_ChaseEnemy->m_WallAttacked && m_NextAction != A::ACTION_DEAD)
        co_yield nullptr;
    if (m_NextAction == A::ACTION_DEAD) {
        SetNotCollision2D(false);
        // Cleared on the action's behalf, because Update starts a requested action only when none
        // runs.
        m_ActionRunning = false;
    }
    // Gives each pass at least one frame, even when there was nothing to hold for. The loops that
    // call this have no other yield and count their time once per pass.
    co_yield nullptr;
}

IEnumerator cBossBehaviour::HomeStep() {
    MoveZ(BOSS_HOMEZ, MOVE_RANGE);
    co_yield Run(ActionDeadCheck());
}

// Keeps a boss beyond m_VisibilityOutRange at offset 0 until the distance falls below that range.
// Both fields are then set to ACTION_RANDOM together, so no request looks pending from the sleep.
IEnumerator cBossBehaviour::ActionTypeSleep() {
    m_ActionRunning = true;
    m_Action = A::ACTION_SLEEP;
    for (;;) {
        if (m_MakeMap->get_DistanceToBoss() < m_VisibilityOutRange) {
            m_Action = m_NextAction = A::ACTION_RANDOM;
            m_ActionRunning = false;
            co_return;
        }
        m_Z = 0;
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (Interrupted()) {
            // A request only wakes the boss; the next Update draws a random move.
            m_NextAction = A::ACTION_RANDOM;
            m_ActionRunning = false;
            co_return;
        }
    }
}

// Holds the home offset for about three seconds. Time is taken off once per pass, so frames spent
// held inside ActionDeadCheck do not use it up.
IEnumerator cBossBehaviour::ActionTypeA() {
    m_ActionRunning = true;
    m_Action = A::ACTION_MOVE_A;
    float t = 3.0f;
    for (;;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield Run(HomeStep());
        if (Interrupted())
            break;
        if (t <= 0) {
            m_NextAction = A::ACTION_RANDOM;
            break;
        }
    }
    m_ActionRunning = false;
}

// The pause between an interrupted move and the action that interrupted it. It does not test
// Interrupted, which is already true when the moves call it and would end the pause at once.
IEnumerator cBossBehaviour::ActionWait() {
    float t = ACTION_WAIT_TIME;
    while (t > 0) {
        t -= TavroEngine::Time::deltaTime();
        co_yield Run(HomeStep());
    }
}

// side -1: the leg moves left and must keep m_X >= -m_XMax; +1: right, m_X <= m_XMax.
IEnumerator cBossBehaviour::MoveLeg(float target, float length, int32_t side) {
    // The leg is limited by time as well as by lane: a length of 2 at an m_XSpeed of 2 gives one
    // second.
    float t = length / m_XSpeed;
    for (;;) {
        t -= TavroEngine::Time::deltaTime();
        MoveXZ(target, BOSS_HOMEZ, MOVE_RANGE, m_XSpeed, BOSS_MOVE_SPEED);
        // Tested right after the step, so a boss that has left the lanes ends the leg without
        // waiting another frame.
        if (side < 0 ? !(m_X >= -m_XMax) : !(m_X <= m_XMax))
            co_return;
        co_yield Run(ActionDeadCheck());
        if (Interrupted() || t <= 0)
            co_return;
    }
}

// Two seconds at the home offset after a move. The lead-in adds one step and a plain frame before
// the timed hold, without a dead check.
IEnumerator cBossBehaviour::Settle(bool leadIn) {
    if (leadIn) {
        MoveZ(0.0f, 0.5f);
        co_yield nullptr;
    }
    float t = 2.0f;
    for (;;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield Run(HomeStep());
        if (Interrupted() || t <= 0)
            co_return;
    }
}

namespace {
// The finish of the random moves: a normal end hands back; an interrupted one waits a little unless the request
// is a restart or death.
} // namespace

// Moves left by a random number of lanes, cut at the edge. With m_X at -1, m_XMax at 2 and n at 2,
// the target is max(-3, -2) = -2 and the length 1. A boss already at the left edge skips both leg
// and settling and hands back at once.
IEnumerator cBossBehaviour::ActionTypeB() {
    m_ActionRunning = true;
    m_Action = A::ACTION_MOVE_B;
    if (!(m_X <= -m_XMax)) {
        const float n = float(TavroEngine::Random::Range(1, 3));
        const float target = std::max(m_X - n, -m_XMax);
        co_yield Run(MoveLeg(target, m_X - target, -1));
        co_yield Run(Settle(true));
    }
    if (!Interrupted())
        m_NextAction = A::ACTION_RANDOM;
    else if (IsWaitAction())
        co_yield Run(ActionWait());
    m_ActionRunning = false;
}

// The mirror of ActionTypeB to the right, with the enemy's 2D direction set before the leg.
IEnumerator cBossBehaviour::ActionTypeC() {
    m_ActionRunning = true;
    m_Action = A::ACTION_MOVE_C;
    if (!(m_X >= m_XMax)) {
        m_ChaseEnemy->get_Move2D()->SetDirection(m_XSpeed, 0);
        const float n = float(TavroEngine::Random::Range(1, 3));
        const float target = std::min(m_X + n, m_XMax);
        co_yield Run(MoveLeg(target, target - m_X, +1));
        co_yield Run(Settle(true));
    }
    if (!Interrupted())
        m_NextAction = A::ACTION_RANDOM;
    else if (IsWaitAction())
        co_yield Run(ActionWait());
    m_ActionRunning = false;
}

// Two lanes left, then three right: from 0 with an m_XMax of 2, to -2 and then to 1. The second
// target is worked out from where the first leg really ended. An interruption is not tested
// between the parts, so each remaining part still makes one step before it returns.
IEnumerator cBossBehaviour::ActionTypeD() {
    m_ActionRunning = true;
    m_Action = A::ACTION_MOVE_D;
    // The length stays 2 even when the target is cut at the edge, so the leg's time limit does not
    // shrink with the distance.
    co_yield Run(MoveLeg(std::max(m_X - 2.0f, -m_XMax), 2.0f, -1));
    co_yield Run(MoveLeg(std::min(m_X + 3.0f, m_XMax), 3.0f, +1));
    co_yield Run(Settle(false));
    if (!Interrupted())
        m_NextAction = A::ACTION_RANDOM;
    else if (IsWaitAction())
        co_yield Run(ActionWait());
    m_ActionRunning = false;
}

IEnumerator cBossBehaviour::ActionTypeE() {
    m_ActionRunning = true;
    m_Action = A::ACTION_MOVE_E;
    m_ChaseEnemy->get_Move2D()->SetDirection(m_XSpeed, 0);
    co_yield Run(MoveLeg(std::min(m_X + 2.0f, m_XMax), 2.0f, +1));
    m_ChaseEnemy->get_Move2D()->SetDirection(-m_XSpeed, 0);
    co_yield Run(MoveLeg(std::max(m_X - 3.0f, -m_XMax), 3.0f, -1));
    co_yield Run(Settle(false));
    if (!Interrupted())
        m_NextAction = A::ACTION_RANDOM;
    else if (IsWaitAction())
        co_yield Run(ActionWait());
    m_ActionRunning = false;
}

IEnumerator cBossBehaviour::DefaultAction(eAction own) {
    m_ActionRunning = true;
    m_Action = own;
    co_yield nullptr;
    // Without the return to ACTION_RANDOM, the same attack would still be the request and would
    // start again.
    if (!Interrupted())
        m_NextAction = A::ACTION_RANDOM;
    m_ActionRunning = false;
}

// Puts the boss on course `target` (0 for A, 1 for B), but waits first while the piece of road at
// the boss's place is a junction. If the boss is on that course already, there is no wait.
IEnumerator cBossBehaviour::ActionTypeCourse(float target) {
    m_CourseRunning = true;
    if (m_MakeMap->get_BossCourse() != target) {
        for (;;) {
            int32_t mapidx = 0, objFrame = 0;
            float subFrame = 0;
            // The road is looked up where the enemy stands: the stage's boss distance plus the
            // enemy's own offset, or 0 without an enemy.
            const float z = m_MakeMap->GetBossZ() + (m_ChaseEnemy != nullptr ? m_ChaseEnemy->m_Z : 0.0f);
            if (!cMakeMap::isJunction(
                    m_MakeMap->GetMapKind(z, m_MakeMap->GetCurrentTime(), mapidx, objFrame, subFrame)))
                break;
            co_yield nullptr;
        }
    }
    m_MakeMap->set_BossCourse(target);
    co_yield nullptr;
    m_CourseRunning = false;
}

// ---- captions ----

void cBossBehaviour::ExecActionCaption() {
    StartCoroutine(ActionCaption(0));
}

IEnumerator cBossBehaviour::ActionCaption(float wait) {
    if (wait > 0)
        co_yield MakeRef<TavroEngine::WaitForSeconds>(wait);
    else
        co_yield nullptr;
    // Read after the wait, so the caption names the action current at that moment, not the one
    // current at the call.
    const std::string s = ToString(m_Action);
    // Recognises attacks by name length and position: ACTION_ATTACK_A has 15 characters with
    // ATTACK at 7, ACTION_NEAR_ATTACK_A has 20 with ATTACK at 12. A renamed or longer member would
    // lose its caption.
    const bool attack =
        (s.size() == 15 && s.compare(7, 6, "ATTACK") == 0) || (s.size() == 20 && s.compare(12, 6, "ATTACK") == 0);
    if (!attack || m_ChaseEnemy == nullptr)
        co_return;
    // The key is the enemy kind's name, an underscore and the action's name without ACTION_, so it
    // ends in _ATTACK_A or _NEAR_ATTACK_A.
    const std::string key = std::string(Tovrin1::Chase::ToString(m_ChaseEnemy->m_Kind)) + "_" + s.substr(7);
    Ref<System::Array<int32_t>> tbl;
    const eStageParamKind kind = GetAttackKind(m_Action);
    if (kind != eStageParamKind::NONE && cMakeMap::m_StageParam != nullptr) {
        // The caption lists the indices of the kind's positive values.
        std::vector<float> values;
        cMakeMap::m_StageParam->GetValues(kind, values);
        std::vector<int32_t> indices;
        // Values of 0, 5, 0, 3 give the indices 1 and 3. With no positive value the table stays
        // null, which CreateCaption takes as an empty list.
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i] > 0)
                indices.push_back(int32_t(i));
        if (!indices.empty()) {
            tbl = MakeRef<System::Array<int32_t>>(int32_t(indices.size()));
            for (size_t i = 0; i < indices.size(); ++i)
                (*tbl)[int32_t(i)] = indices[i];
        }
    }
    CreateCaption(System::String(key.c_str()), tbl);
}

void cBossBehaviour::CreateCaption(const System::String& key, const Ref<System::Array<int32_t>>& tbl) {
    System::String text = Localization::Get(key);
    if (text.IsNull() || text.Length() == 0)
        return;
    // A text equal to its key counts as untranslated, and the bare action name such as ATTACK_A is
    // shown instead. An empty text, handled above, shows no caption at all.
    if (text == key)
        text = System::String(std::string(ToString(m_Action)).substr(7).c_str());
    std::vector<int32_t> indices;
    if (tbl != nullptr)
        for (int32_t i = 0; i < tbl->Length(); ++i)
            indices.push_back((*tbl)[i]);
    m_Caption = Tovrin1::Chase::mbActionPanel::create(text, indices);
}
