/*
 * Forwards time queries to an installed, unowned time manager; without one the game time reads 0.0
 * and the frame count 0.
 */
#include "engine/core/object/ITimeManager.h"

namespace {
ITimeManager* gTimeManager = nullptr;
} // namespace

ITimeManager* GetITimeManager() {
    return gTimeManager;
}

void SetITimeManager(ITimeManager* timeManager) {
    gTimeManager = timeManager;
}

double GetGameTime() {
    return gTimeManager != nullptr ? gTimeManager->GetCurTime() : 0.0;
}

int32_t GetGameFrameCount() {
    return gTimeManager != nullptr ? gTimeManager->GetFrameCount() : 0;
}
