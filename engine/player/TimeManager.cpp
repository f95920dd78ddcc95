/*
 * Turns a real clock into game time: one variable step per frame and a series of fixed steps that
 * follows behind it. AdvanceFrame moves the frame clock once, then NextFixedStep is called until
 * it answers false, each true standing for one fixed step to run. The active record is a copy of
 * whichever clock is current, so it must be refreshed whenever that clock changes. Resets, level
 * loads and pauses set flags that make the following frames take a nominal step instead of a
 * measured one.
 */
#include "engine/player/TimeManager.h"

#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/utility/SystemInfo.h"

namespace {

constexpr float kNominalStep = 0.02f;
constexpr float kMinimumStep = 1e-5f;
constexpr float kSmoothingFactor = 0.2f;
constexpr float kMinFixedTimestep = 0.0001f;
constexpr float kMaxFixedTimestep = 10.0f;

RealClockFunction gRealClock = nullptr;

// A running average whose early values are not pulled towards zero. From weight 0 the new weight
// is 0.2 and the share 1, so the first step is taken whole; next the weight is 0.36 and the share
// about 0.56, and the share then settles towards 0.2.
void Smooth(TimeRecord& record) {
    const float weight = record.smoothingWeight * (1.0f - kSmoothingFactor) + kSmoothingFactor;
    record.smoothingWeight = weight;
    const float share = kSmoothingFactor / weight;
    record.smoothDeltaTime = record.deltaTime * share + (1.0f - share) * record.smoothDeltaTime;
}

} // namespace

// Steps of 1e-5 or less answer 1, which avoids dividing by zero when a time scale of 0 gives an
// empty step.
float CalcInvDeltaTime(float x) {
    return x > kMinimumStep ? 1.0f / x : 1.0f;
}

void SetRealClockFunction(RealClockFunction clock) {
    gRealClock = clock;
}

double GetRealClockNow() {
    return gRealClock != nullptr ? gRealClock() : GetTimeSinceStartup();
}

TimeManager::TimeManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {
    // Must be set before ResetClock, which divides by it.
    m_FixedTime.deltaTime = kNominalStep;
    ResetClock();
    // The core's delayed calls read time through the seam; the first manager made becomes the engine's clock.
    if (GetITimeManager() == nullptr)
        SetITimeManager(this);
}

TimeManager::~TimeManager() {
    // A further manager that never became the engine's clock must not take the first one out when
    // it goes.
    if (GetITimeManager() == this)
        SetITimeManager(nullptr);
}

void TimeManager::AwakeFromLoad(AwakeFromLoadMode mode) {
    GlobalGameManager::AwakeFromLoad(mode);
    m_FixedTime.invDeltaTime = 1.0f / m_FixedTime.deltaTime;
    m_FixedTime.smoothDeltaTime = m_FixedTime.deltaTime;
}

// Keeps the fixed step between 0.0001 and 10 seconds and the maximum frame step no smaller than
// it. The step is bounded first because the maximum is compared with the result.
void TimeManager::CheckConsistency() {
    float& step = m_FixedTime.deltaTime;
    // NaN fails both comparisons below; treat it like a value too small to step with.
    if (!(step >= kMinFixedTimestep))
        step = kMinFixedTimestep;
    if (step > kMaxFixedTimestep)
        step = kMaxFixedTimestep;
    if (!(m_MaximumAllowedTimestep >= step))
        m_MaximumAllowedTimestep = step;
}

void TimeManager::SetFixedDeltaTime(float step) {
    m_FixedTime.deltaTime = step;
    // Bounding comes before the inverse: a step of 0 becomes 0.0001 and its inverse 10000. The
    // active copy takes the new step only when the next fixed step begins.
    CheckConsistency();
    m_FixedTime.invDeltaTime = 1.0f / m_FixedTime.deltaTime;
}

// Starts both clocks at zero and re-arms all the first-step flags. The time scale, the fixed step
// and the maximum step keep their values.
void TimeManager::ResetClock() {
    m_DynamicTime.curTime = m_DynamicTime.lastTime = 0.0;
    if (GameObject::IsWorldPlaying()) {
        m_DynamicTime.deltaTime = kNominalStep;
        m_DynamicTime.invDeltaTime = 1.0f / kNominalStep;
    } else {
        m_DynamicTime.deltaTime = 0.0f;
        m_DynamicTime.invDeltaTime = 0.0f;
    }
    m_DynamicTime.smoothDeltaTime = 0.0f;
    m_DynamicTime.smoothingWeight = 0.0f;

    m_FixedTime.curTime = m_FixedTime.lastTime = 0.0;
    m_FixedTime.invDeltaTime = 1.0f / m_FixedTime.deltaTime;

    m_ActiveTime = m_DynamicTime;
    m_InFixedStep = false;

    m_FirstFrameAfterReset = true;
    m_NominalStepPending = true;
    m_FirstFixedStepPending = true;
    m_FrameCount = 0;
    m_FrameStamp = 0;

    const double now = GetRealClockNow();
    m_ClockOrigin = now;
    m_StartRealTime = now;
    m_LevelLoadOffset = 0.0;
    m_UnscaledTime = 0.0;
    m_UnscaledDeltaTime = 0.0;
}

void TimeManager::MoveTimeTo(double newTime, double now) {
    m_DynamicTime.lastTime = m_DynamicTime.curTime;
    m_DynamicTime.curTime = newTime;
    m_DynamicTime.deltaTime = float(newTime - m_DynamicTime.lastTime);
    m_DynamicTime.invDeltaTime = CalcInvDeltaTime(m_DynamicTime.deltaTime);
    Smooth(m_DynamicTime);
    m_ActiveTime = m_DynamicTime;
    // Measure the next frame from here, so a clamped, minimum or scaled step drops the real time it did not use
    // instead of catching up later.
    m_ClockOrigin = now - m_DynamicTime.curTime;
}

void TimeManager::AdvanceFrame() {
    ++m_FrameCount;
    ++m_FrameStamp;

    // The first frame after a reset or level load is counted but moves no time.
    if (m_FirstFrameAfterReset) {
        m_FirstFrameAfterReset = false;
        return;
    }

    const double now = GetRealClockNow();
    const float scale = m_TimeScale;
    if (m_NominalStepPending) {
        m_NominalStepPending = false;
        MoveTimeTo(m_DynamicTime.curTime + double(scale * kNominalStep), now);
        // The nominal step is kept out of the average: with the weight back at 0, the next
        // measured step replaces it. The active copy was made inside MoveTimeTo, so it needs the
        // same change.
        m_DynamicTime.smoothingWeight = 0.0f;
        m_ActiveTime.smoothingWeight = 0.0f;
        return;
    }

    const double realTime = now - m_StartRealTime;
    // Unscaled time follows the real clock and is neither clamped nor scaled.
    m_UnscaledDeltaTime = realTime - m_UnscaledTime;
    m_UnscaledTime = realTime;

    const double clockTime = now - m_ClockOrigin;
    const double elapsed = clockTime - m_DynamicTime.curTime;
    // With a maximum of 0.1 and a scale of 0.5, a stall of 2 seconds moves game time by only 0.05.
    if (elapsed > double(m_MaximumAllowedTimestep)) {
        MoveTimeTo(m_DynamicTime.curTime + double(m_MaximumAllowedTimestep * scale), now);
    } else if (elapsed < double(kMinimumStep)) {
        // A clock that stood still or ran backwards still gives a tiny step forward, unless the
        // scale is 0.
        MoveTimeTo(m_DynamicTime.curTime + double(scale * kMinimumStep), now);
    } else if (std::fabs(scale - 1.0f) < 1e-6f) {
        // At normal speed the time is read straight from the clock and the origin stays, so
        // rounding does not add up over the frames.
        m_DynamicTime.lastTime = m_DynamicTime.curTime;
        m_DynamicTime.curTime = clockTime;
        m_DynamicTime.deltaTime = float(elapsed);
        m_DynamicTime.invDeltaTime = CalcInvDeltaTime(m_DynamicTime.deltaTime);
        Smooth(m_DynamicTime);
        m_ActiveTime = m_DynamicTime;
    } else {
        MoveTimeTo(m_DynamicTime.curTime + double(float(elapsed) * scale), now);
    }
}

// With a step of 0.02, fixed time at 0.04 and frame time at 0.07, one call moves to 0.06 and
// answers true; the next would reach 0.08 and answers false. That last call puts the frame clock
// back as the active one, so callers must loop until it.
bool TimeManager::NextFixedStep() {
    const double next = m_FixedTime.curTime + double(m_FixedTime.deltaTime);
    if (next > m_DynamicTime.curTime && !m_FirstFixedStepPending) {
        m_ActiveTime = m_DynamicTime;
        m_InFixedStep = false;
        return false;
    }
    m_FixedTime.lastTime = m_FixedTime.curTime;
    // The first fixed step after a reset runs at time 0 without waiting for the frame clock to
    // reach a full step.
    if (!m_FirstFixedStepPending)
        m_FixedTime.curTime = next;
    m_ActiveTime = m_FixedTime;
    m_InFixedStep = true;
    m_FirstFixedStepPending = false;
    return true;
}

void TimeManager::OnLevelLoaded() {
    // Adding this negative offset to the game time gives the time since the level was loaded.
    m_LevelLoadOffset = -m_DynamicTime.curTime;
    m_FirstFrameAfterReset = true;
    m_NominalStepPending = true;
}

void TimeManager::OnPauseChanged() {
    // The next frame that moves time takes a nominal step and measures from there, so the time
    // spent paused never shows up as a long frame.
    m_NominalStepPending = true;
}

void TimeManager::SetTimeScale(float scale) {
    // NaN fails this test too; a refused value leaves the old scale in force.
    if (scale >= 0.0f && scale <= 100.0f)
        m_TimeScale = scale;
    else
        ErrorString("Time.timeScale is out of range. Needs to be between 0 and 100.");
}

double TimeManager::GetRealtimeSinceStartup() const {
    return GetRealClockNow() - m_StartRealTime;
}

// Asked by every Time.frameCount and Time.time of every script, several per frame and rect: the slot is read in line,
// and the object the slot holds in practice, a TimeManager itself, is told by its class ID before the derivation test
// (which answers yes for the class itself, so the answer is the same).
TimeManager* GetTimeManagerPtr() {
    Object* manager = GetManagerPtrFromContextSlot<kTimeManagerSlot>();
    if (manager != nullptr && manager->GetCachedClassID() == TimeManager::kClassID)
        return static_cast<TimeManager*>(manager);
    return dynamic_object_cast<TimeManager>(manager);
}
