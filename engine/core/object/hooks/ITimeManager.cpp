#include "engine/core/object/hooks/ITimeManager.h"

namespace TimeManagerDetail {
ITimeManager* g_TimeManager = nullptr;
} // namespace TimeManagerDetail

ITimeManager* GetITimeManager() {
    return TimeManagerDetail::g_TimeManager;
}

void SetITimeManager(ITimeManager* timeManager) {
    TimeManagerDetail::g_TimeManager = timeManager;
}
