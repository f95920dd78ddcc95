#include "engine/core/object/hooks/ITimeManager.h"

namespace TimeManagerDetail {
ITimeManager* g_TimeManager = nullptr;
const double* g_CurTimeField = nullptr;
const int32_t* g_FrameCountField = nullptr;

double CallGetCurTime() {
    const ITimeManager* manager = g_TimeManager;
    return manager != nullptr ? manager->GetCurTime() : 0.0;
}

int32_t CallGetFrameCount() {
    const ITimeManager* manager = g_TimeManager;
    return manager != nullptr ? manager->GetFrameCount() : 0;
}
} // namespace TimeManagerDetail

int32_t GetGameFrameStamp() {
    const ITimeManager* manager = TimeManagerDetail::g_TimeManager;
    return manager != nullptr ? manager->GetFrameStamp() : 0;
}

ITimeManager* GetITimeManager() {
    return TimeManagerDetail::g_TimeManager;
}

void SetITimeManager(ITimeManager* timeManager) {
    TimeManagerDetail::g_TimeManager = timeManager;
    const double* time = timeManager != nullptr ? timeManager->GetCurTimeField() : nullptr;
    const int32_t* frame = timeManager != nullptr ? timeManager->GetFrameCountField() : nullptr;
    // Both or neither: a clock with one field only is asked through its functions.
    const bool fields = time != nullptr && frame != nullptr;
    TimeManagerDetail::g_CurTimeField = fields ? time : nullptr;
    TimeManagerDetail::g_FrameCountField = fields ? frame : nullptr;
}
