#pragma once

#include <cstdint>

#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/managers/GameManager.h"

// The record of one clock.
struct TimeRecord {
    double curTime = 0.0;
    double lastTime = 0.0;
    float deltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    float smoothingWeight = 0.0f; // starts at 0 and tends to 1
    float invDeltaTime = 0.0f;
};

// 1/x, or 1 for steps too small to invert meaningfully (also used by the particle systems).
float CalcInvDeltaTime(float x);

// The real clock: monotonic seconds. Replaceable so that tests drive time without sleeping; null restores the
// platform clock.
using RealClockFunction = double (*)();
void SetRealClockFunction(RealClockFunction clock);
double GetRealClockNow();

// The global manager (manager-context slot 7) that owns engine time: the frame clock following the real clock
// (scaled, bounded per frame), the fixed-step clock, and the active view readers see. Main thread only.
class TimeManager : public GlobalGameManager, public ITimeManager {
    TAVRO_DECLARE_OBJECT_CLASS(TimeManager, GlobalGameManager, 5, false)

    TimeManager(MemLabelId label, ObjectCreationMode mode);
    ~TimeManager() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    void ResetClock();
    virtual void AdvanceFrame();
    // True while one more fixed step is due, with the active view on the fixed clock; false (and the frame clock
    // shown again) once the fixed clock has caught up.
    bool NextFixedStep();
    void OnLevelLoaded();
    void OnPauseChanged();

    // Accepts 0 to 100; anything else (NaN included) is refused with an error and the old scale stays.
    void SetTimeScale(float scale);
    float GetTimeScale() const { return m_TimeScale; }

    double GetRealtimeSinceStartup() const;

    // ITimeManager
    double GetCurTime() const override { return m_ActiveTime.curTime; }
    int32_t GetFrameCount() const override { return m_FrameCount; }
    // The two above are plain fields: the delayed calls read them without a virtual call.
    const double* GetCurTimeField() const override { return &m_ActiveTime.curTime; }
    const int32_t* GetFrameCountField() const override { return &m_FrameCount; }

    const TimeRecord& GetActiveTime() const { return m_ActiveTime; }
    const TimeRecord& GetDynamicTime() const { return m_DynamicTime; }
    const TimeRecord& GetFixedTime() const { return m_FixedTime; }
    float GetDeltaTime() const override { return m_ActiveTime.deltaTime; }
    float GetInvDeltaTime() const override { return m_ActiveTime.invDeltaTime; }
    float GetSmoothDeltaTime() const override { return m_ActiveTime.smoothDeltaTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.deltaTime; }
    void SetFixedDeltaTime(float step);
    double GetFixedClockTime() const { return m_FixedTime.curTime; }
    double GetTimeSinceLevelLoad() const { return m_ActiveTime.curTime + m_LevelLoadOffset; }
    double GetUnscaledTime() const { return m_UnscaledTime; }
    double GetUnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    int32_t GetFrameStamp() const override { return m_FrameStamp; }
    bool IsInFixedStep() const { return m_InFixedStep; }
    float GetMaximumAllowedTimestep() const { return m_MaximumAllowedTimestep; }
    void SetMaximumAllowedTimestep(float step) { m_MaximumAllowedTimestep = step; }

    static const char* GetTypeString() { return "TimeManager"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        const int32_t kEditorDisplaysCharacter = 0x800;
        transfer.Transfer(m_FixedTime.deltaTime, "Fixed Timestep", kEditorDisplaysCharacter);
        transfer.Transfer(m_MaximumAllowedTimestep, "Maximum Allowed Timestep", kEditorDisplaysCharacter);
        transfer.Transfer(m_TimeScale, "m_TimeScale", kEditorDisplaysCharacter);
    }

private:
    void MoveTimeTo(double newTime, double now);

    TimeRecord m_FixedTime;
    TimeRecord m_DynamicTime;
    TimeRecord m_ActiveTime;
    bool m_FirstFrameAfterReset = true;
    bool m_NominalStepPending = true;
    bool m_FirstFixedStepPending = true;
    int32_t m_FrameCount = 0;
    int32_t m_FrameStamp = 0;
    double m_ClockOrigin = 0.0;
    double m_StartRealTime = 0.0;
    double m_LevelLoadOffset = 0.0;
    double m_UnscaledTime = 0.0;
    double m_UnscaledDeltaTime = 0.0;
    bool m_InFixedStep = false;
    float m_TimeScale = 1.0f;
    float m_MaximumAllowedTimestep = 1.0f / 3.0f;
};

// The time manager in the manager context, or null while none is stored.
TimeManager* GetTimeManagerPtr();
