#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/animation/AnimationClip.h"
#include "engine/core/object/base/PPtr.h"

class Animation;
class Transform;

// Maps a time into [start, end) by a WrapMode: 1 and 8 clamp, 2 repeats, 4 ping-pongs, anything else (0 included)
// leaves it. A zero-length range gives its start for the repeating modes (no division by zero).
float WrapTime(float time, float start, float end, int wrapMode);

// One playable instance of a legacy clip inside an Animation component: local and wrapped time, speed, weight with a
// fade toward a target, wrap mode, layer, and the event cursor. Created, stepped and deleted by its component on the
// main thread; linked into its clip's user list so that a changed or destroyed clip reaches it.
class AnimationState {
public:
    enum WrapMode { kDefault = 0, kOnce = 1, kLoop = 2, kPingPong = 4, kClampForever = 8 };
    enum DirtyBits : uint32_t { kRebuildBindings = 0x1, kResortStates = 0x2 };

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void Init(const std::string& name, AnimationClip* clip, double globalTime, int wrapMode, bool isClone);

    void SetEnabled(bool enabled);
    void SetWeight(float weight) { m_Weight = weight; }
    void SetWeightAndEndFade(float weight, bool stopWhenFaded);
    void SetFadeOutLength(float length) { m_FadeOutLength = length; }
    void SetupFade(float targetWeight, float length, bool stopWhenFaded);
    // True when the fade finished and stopped the state.
    bool UpdateFading(float deltaTime, bool force);
    void Stop();
    void SetTime(float time);
    void SetSpeed(float speed);
    void SetWrapMode(int mode);
    void SetLayer(int layer) { m_Layer = layer; }

    // The step: advances time from the global clock, wraps it, fires the events passed over (at the component's game
    // object) and runs the automatic fade-out and the fade. True when a fade stopped the state.
    bool UpdateTime(double globalTime, Animation* animation);
    // Fires events from the cursor up to limit; false when a handler changed the state's time or direction.
    bool FireEvents(float limit, bool forward, Animation* animation, float base, double offset, bool mirror);

    void AllocateCurves(int count);
    void FreeCurves();
    void ShareCurves(AnimationState& other);
    void SetupStoppedSample();
    void CleanupStoppedSample();

    // The clip reports a change (new range and events) or, with null, that it is gone.
    void OnClipModified(AnimationClip* clip);

    const std::string& GetName() const { return m_Name; }
    const std::string& GetParentName() const { return m_ParentName; }
    void SetParentName(const std::string& name) { m_ParentName = name; }
    AnimationClip* GetClip() const { return m_Clip; }
    int GetLayer() const { return m_Layer; }
    float GetWeight() const { return m_Weight; }
    float GetTime() const { return float(m_Time); }
    double GetTimeDouble() const { return m_Time; }
    float GetWrappedTime() const { return m_WrappedTime; }
    float GetSpeed() const { return m_Speed; }
    float GetLength() const { return m_ClipRange.second; }
    std::pair<float, float> GetClipRange() const { return m_ClipRange; }
    bool IsEnabled() const { return (m_Flags & kEnabledFlag) != 0; }
    bool IsFading() const { return (m_Flags & kFadingFlag) != 0; }
    bool IsClone() const { return (m_Flags & kIsCloneFlag) != 0; }
    bool GetAutoCleanup() const { return (m_Flags & kAutoCleanupFlag) != 0; }
    void SetAutoCleanup() { m_Flags |= kAutoCleanupFlag; }
    bool ShouldCleanup() const { return (m_Flags & kShouldCleanupFlag) != 0; }
    void SetShouldCleanup() { m_Flags |= kShouldCleanupFlag; }
    bool HasEvents() const { return (m_Flags & kHasEventsFlag) != 0; }
    int GetWrapMode() const { return m_WrapMode; }
    int GetBlendMode() const { return m_BlendMode; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    float GetStopTime() const { return m_StopTime; }
    float GetStoppedTime() const { return m_StoppedTime; }
    int GetEventIndex() const { return m_EventIndex; }
    uint32_t TakeDirtyMask() {
        const uint32_t mask = m_DirtyMask;
        m_DirtyMask = 0;
        return mask;
    }
    void SetDirtyMask(uint32_t mask) { m_DirtyMask = mask; }
    void OrDirtyMask(uint32_t mask) { m_DirtyMask |= mask; }
    double GetLastGlobalTime() const { return m_LastGlobalTime; }

    // One curve pointer per bound slot of the component; null where this state does not animate the slot.
    const void** GetCurves() const { return m_Curves; }
    void SetCurve(int slot, const void* curve) { m_Curves[slot] = curve; }

    // The transforms this state may animate, each with whether its descendants are included; empty (as nothing in
    // this engine fills it) lets the state animate every bound transform. The rebuild of the bindings asks
    // ShouldMixTransform for each transform slot.
    using MixingTransforms = std::map<PPtr<Transform>, bool>;
    MixingTransforms& GetMixingTransforms() { return m_MixingTransforms; }
    bool ShouldMixTransform(Transform& transform) const;

    // Opaque handle of the script wrapper (owned by the script side); cleared when the state goes.
    void* m_ScriptWrapper = nullptr;
    void (*m_ReleaseScriptWrapper)(void* wrapper) = nullptr;

private:
    enum Flags : uint32_t {
        kFadingFlag = 0x1,
        kEnabledFlag = 0x2,
        kStopWhenFadedFlag = 0x4,
        kAutoCleanupFlag = 0x8,
        kOwnsCurvesFlag = 0x10,
        kAutoFadeOutStartedFlag = 0x20,
        kShouldCleanupFlag = 0x40,
        kHasEventsFlag = 0x80,
        kIsCloneFlag = 0x100,
        kCursorResyncFlag = 0x200,
        kCursorHeldFlag = 0x400,
    };
    void NeedsResync() { m_Flags = (m_Flags & ~(kCursorResyncFlag | kCursorHeldFlag)) | kCursorResyncFlag; }
    void Synchronised() { m_Flags &= ~(kCursorResyncFlag | kCursorHeldFlag); }
    bool IsNeedsResync() const { return (m_Flags & (kCursorResyncFlag | kCursorHeldFlag)) == kCursorResyncFlag; }
    bool IsHeld() const { return (m_Flags & (kCursorResyncFlag | kCursorHeldFlag)) == (kCursorResyncFlag | kCursorHeldFlag); }
    void UpdateStopTime();
    float Wrap(float time) const { return WrapTime(time, m_ClipRange.first, m_ClipRange.second, m_WrapMode); }
    int EventCount() const { return m_Clip != nullptr ? int(m_Clip->m_Events.size()) : 0; }
    float EventTime(int i) const { return m_Clip->m_Events[size_t(i)].time; }

    const void** m_Curves = nullptr;
    float m_Weight = 0;
    float m_WrappedTime = 0;
    double m_Time = 0;
    double m_LastGlobalTime = 0;
    int32_t m_Layer = 0;
    float m_Speed = 1;
    float m_EffectiveSpeed = 1;
    float m_StopTime = 0;
    float m_FadeOutLength = 0;
    float m_FadeTargetWeight = 0;
    uint32_t m_Flags = 0;
    int32_t m_EventIndex = -1;
    uint32_t m_DirtyMask = 0;
    int32_t m_WrapMode = 0;
    int32_t m_BlendMode = 0;
    float m_FadeSpeed = 0;
    float m_StoppedTime = 0;
    float m_SavedWeight = 0;
    std::pair<float, float> m_ClipRange{0.0f, 0.0f};
    AnimationClip* m_Clip = nullptr;
    ClipUserNode m_ClipUser;
    MixingTransforms m_MixingTransforms;
    std::string m_Name;
    std::string m_ParentName;
};
