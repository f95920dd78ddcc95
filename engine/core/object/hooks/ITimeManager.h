#pragma once

#include <cstdint>

// What the core asks of the time manager (manager context slot 7), which belongs to the player above the core. The
// player installs its time manager with SetITimeManager; until then game time stands at 0 and the frame count at 0.
class ITimeManager {
public:
    virtual ~ITimeManager() = default;
    // The current game time in seconds (the value scripts read as time).
    virtual double GetCurTime() const = 0;
    // Advances by one per frame.
    virtual int32_t GetFrameCount() const = 0;
    // The last frame's length and its smoothed value, in seconds (0 where a clock does not keep them).
    virtual float GetDeltaTime() const { return 0.0f; }
    virtual float GetSmoothDeltaTime() const { return 0.0f; }
};

ITimeManager* GetITimeManager();
void SetITimeManager(ITimeManager* timeManager);

namespace TimeManagerDetail {
extern ITimeManager* g_TimeManager;
} // namespace TimeManagerDetail

// The installed manager's answers, or 0 while none is installed. Inline: every scheduled delayed call asks both.
inline double GetGameTime() {
    const ITimeManager* manager = TimeManagerDetail::g_TimeManager;
    return manager != nullptr ? manager->GetCurTime() : 0.0;
}
inline int32_t GetGameFrameCount() {
    const ITimeManager* manager = TimeManagerDetail::g_TimeManager;
    return manager != nullptr ? manager->GetFrameCount() : 0;
}
