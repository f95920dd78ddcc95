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
    // The second frame counter, counted and reset with the frame count; caches (text layouts, terrain renderers)
    // compare against it to drop entries no frame has touched for a while. A clock without one answers its count.
    virtual int32_t GetFrameStamp() const { return GetFrameCount(); }
    // The last frame's length and its smoothed value, in seconds (0 where a clock does not keep them).
    virtual float GetDeltaTime() const { return 0.0f; }
    virtual float GetSmoothDeltaTime() const { return 0.0f; }
    // 1 / the frame's length, or 1 for a length of at most 1e-5 (too small to invert meaningfully): what a
    // per-frame displacement is multiplied by to make a speed.
    virtual float GetInvDeltaTime() const {
        const float dt = GetDeltaTime();
        return dt > 1e-5f ? 1.0f / dt : 1.0f;
    }
    // Where a clock keeps the two answers above as plain fields, both or neither: while it is installed the core
    // reads them there, a load instead of a virtual call, twice for every delayed call scheduled. The fields must
    // hold exactly what GetCurTime and GetFrameCount answer, at every moment, at addresses that stay put while the
    // clock is installed. Null (the default): the core calls the two functions.
    virtual const double* GetCurTimeField() const { return nullptr; }
    virtual const int32_t* GetFrameCountField() const { return nullptr; }
};

ITimeManager* GetITimeManager();
void SetITimeManager(ITimeManager* timeManager);

namespace TimeManagerDetail {
extern ITimeManager* g_TimeManager;
// The installed clock's fields (GetCurTimeField, GetFrameCountField), both null when it has none or none is
// installed.
extern const double* g_CurTimeField;
extern const int32_t* g_FrameCountField;
// The installed manager's answers through its functions, or 0 while none is installed; out of line, so that a
// caller reading the fields keeps no registers for the call.
double CallGetCurTime();
int32_t CallGetFrameCount();
} // namespace TimeManagerDetail

// The installed manager's answers, or 0 while none is installed. Inline: every scheduled delayed call asks both.
inline double GetGameTime() {
    if (const double* field = TimeManagerDetail::g_CurTimeField) [[likely]]
        return *field;
    return TimeManagerDetail::CallGetCurTime();
}
// The installed manager's frame stamp, or 0 while none is installed.
int32_t GetGameFrameStamp();
inline int32_t GetGameFrameCount() {
    if (const int32_t* field = TimeManagerDetail::g_FrameCountField) [[likely]]
        return *field;
    return TimeManagerDetail::CallGetFrameCount();
}
