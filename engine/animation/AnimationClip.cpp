/*
 * Keeps an animation clip's curves, events and muscle data consistent and tells dependants when
 * they change. Modification, loading and destruction notify the linked users and a global
 * callback, and the first two also invalidate the cached time range, which GetRange rebuilds on
 * demand. Event firing and the clip callback go through function pointers installed from outside,
 * and while one is unset its step is skipped. Rotation curves can also be converted to and from a
 * compressed form, index by index.
 */
#include "engine/animation/AnimationClip.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/animation/CompressedAnimationCurve.h"
#include "engine/animation/MuscleClip.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/messages/Messages.h"

namespace {

DidModifyClipCallback g_DidModifyClipCallback = nullptr;
FireAnimationEventFunction g_FireAnimationEvent = nullptr;

constexpr float kClipRangeInfinity = std::numeric_limits<float>::infinity();

} // namespace

void SetDidModifyClipCallback(DidModifyClipCallback callback) {
    g_DidModifyClipCallback = callback;
}

DidModifyClipCallback GetDidModifyClipCallback() {
    return g_DidModifyClipCallback;
}

void SetFireAnimationEventFunction(FireAnimationEventFunction function) {
    g_FireAnimationEvent = function;
}

FireAnimationEventFunction GetFireAnimationEventFunction() {
    return g_FireAnimationEvent;
}

bool FireAnimationEvent(AnimationEvent& event, AnimationState* state, Component* receiver) {
    return g_FireAnimationEvent != nullptr ? g_FireAnimationEvent(event, state, receiver) : false;
}

// Neighbours are both set or both null. Clearing them afterwards makes a second Unlink harmless,
// also after the list itself has been destroyed.
void ClipUserNode::Unlink() {
    if (prev != nullptr) {
        prev->next = next;
        next->prev = prev;
    }
    prev = next = nullptr;
}

// Nodes are not owned, so they are detached rather than deleted. The successor is read before the
// links are cleared, or the walk would lose its way.
ClipUserList::~ClipUserList() {
    ClipUserNode* node = head.next;
    while (node != nullptr && node != &head) {
        ClipUserNode* next = node->next;
        node->prev = node->next = nullptr;
        node = next;
    }
    head.prev = head.next = nullptr;
}

// The list is circular with head as its sentinel, so head.prev is the last node and must not be
// null here. Unlinking first lets a node move over from another list.
void ClipUserList::push_back(ClipUserNode& node) {
    node.Unlink();
    node.prev = head.prev;
    node.next = &head;
    head.prev->next = &node;
    head.prev = &node;
}

AnimationClip::AnimationClip(MemLabelId label, ObjectCreationMode mode) : Motion(label, mode) {}

AnimationClip::~AnimationClip() {
    // A null clip tells the callback that the clip is going away; AwakeFromLoad and
    // ClipWasModified pass the clip itself.
    if (g_DidModifyClipCallback != nullptr)
        g_DidModifyClipCallback(nullptr, m_AnimationStateList);
    ReleaseMuscleData();
    NotifyUsers(kOnDidModifyMotion);
    // Whatever the callback left linked is let go by the list's own destructor, after the curves and events.
}

void AnimationClip::ReleaseMuscleData() {
    // GetOrCreateMuscleClip places the constant in m_ClipAllocator's memory, so the pointer must
    // not survive the reset.
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_ClipAllocator.Reset();
    m_ClipBindingConstant.genericBindings.clear();
    m_ClipBindingConstant.pptrCurveMapping.clear();
}

// Returns null when allocation fails, and a later call tries again. The size is not set here, so
// GetRuntimeAsset keeps answering null until m_MuscleClipSize is non-zero.
kinetra::ClipMuscleConstant* AnimationClip::GetOrCreateMuscleClip() {
    if (m_MuscleClip == nullptr) {
        void* memory = m_ClipAllocator.Allocate(sizeof(kinetra::ClipMuscleConstant), 16);
        if (memory != nullptr)
            m_MuscleClip = ::new (memory) kinetra::ClipMuscleConstant();
    }
    return m_MuscleClip;
}

void AnimationClip::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    NotifyUsers(kOnDidModifyMotion);
    m_CachedRange = {kClipRangeInfinity, -kClipRangeInfinity};
    if (g_DidModifyClipCallback != nullptr)
        g_DidModifyClipCallback(this, m_AnimationStateList);
}

void AnimationClip::CheckConsistency() {
    Super::CheckConsistency();
    if (m_AnimationType >= kLegacy && m_AnimationType <= kHumanoid)
        return;
    ReleaseMuscleData();
    m_AnimationType = kLegacy;
}

void AnimationClip::ClipWasModified(bool releaseMuscleData) {
    if (releaseMuscleData)
        ReleaseMuscleData();
    NotifyUsers(kOnDidModifyMotion);
    m_CachedRange = {kClipRangeInfinity, -kClipRangeInfinity};
    if (g_DidModifyClipCallback != nullptr)
        g_DidModifyClipCallback(this, m_AnimationStateList);
}

// Events are kept, so a following GetRange may still take its range from them.
void AnimationClip::ClearCurves() {
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_PPtrCurves.clear();
    ClipWasModified(true);
}

std::pair<float, float> AnimationClip::GetRange() {
    // The inverted infinities mean "not computed yet". They are also the neutral start for
    // widening: spans 0.5 to 2 and 1 to 3 give 0.5 to 3.
    if (m_CachedRange.first != kClipRangeInfinity || m_CachedRange.second != -kClipRangeInfinity)
        return m_CachedRange;
    float start = kClipRangeInfinity, stop = -kClipRangeInfinity;
    auto widen = [&](std::pair<float, float> range) {
        start = std::min(start, range.first);
        stop = std::max(stop, range.second);
    };
    for (const auto& record : m_RotationCurves)
        widen(record.curve.GetRange());
    for (const auto& record : m_PositionCurves)
        widen(record.curve.GetRange());
    for (const auto& record : m_ScaleCurves)
        widen(record.curve.GetRange());
    for (const auto& record : m_FloatCurves)
        widen(record.curve.GetRange());
    for (const auto& record : m_PPtrCurves) {
        if (record.curve.empty())
            continue;
        // The last reference key is held for one more sample: at 2.0 seconds and a rate of 50, the
        // range ends at 2.02. Taking front and back relies on the keys being in time order, as it
        // does for the events below.
        widen({record.curve.front().time, record.curve.back().time + 1.0f / m_SampleRate});
    }
    if (!m_Events.empty())
        widen({m_Events.front().time, m_Events.back().time});
    if (start == kClipRangeInfinity && stop == -kClipRangeInfinity) {
        start = 0.0f;
        stop = 1.0f;
    }
    m_CachedRange = {start, stop};
    return m_CachedRange;
}

float AnimationClip::GetLength() {
    if (m_AnimationType != kLegacy && m_MuscleClip != nullptr)
        return m_MuscleClip->m_StopTime - m_MuscleClip->m_StartTime;
    // The length is the end of the range, not its width: curves from 1 to 3 give 3, whereas muscle
    // data with those start and stop times gives 2.
    return GetRange().second;
}

kinetra::ClipMuscleConstant* AnimationClip::GetRuntimeAsset() const {
    return m_MuscleClip != nullptr && m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
}

// Playing forward covers times after from, up to and including to, so consecutive calls do not
// repeat an event on their shared boundary. From 0 to 0.5, events at 0.2 and 0.5 fire, and the
// next call starting at 0.5 skips the latter.
void AnimationClip::FireAnimationEvents(float from, float to, Component* receiver) {
    if (from == to || m_Events.empty())
        return;
    // Indexes, not iterators: a handler may change the clip's events.
    if (from < to) {
        // The loop below excludes from itself, so a first event at exactly 0 is fired here when
        // playback starts there.
        if (from == 0.0f && m_Events.front().time == 0.0f)
            FireAnimationEvent(m_Events.front(), nullptr, receiver);
        for (size_t i = 0; i < m_Events.size(); ++i) {
            const float t = m_Events[i].time;
            if (from < t && t <= to)
                FireAnimationEvent(m_Events[i], nullptr, receiver);
        }
        return;
    }
    // A smaller to means playback wrapped: the tail fires before the beginning. Going from 0.9 to
    // 0.1 fires an event at 0.95, then one at 0.05.
    for (size_t i = 0; i < m_Events.size(); ++i)
        if (m_Events[i].time > from)
            FireAnimationEvent(m_Events[i], nullptr, receiver);
    for (size_t i = 0; i < m_Events.size(); ++i)
        if (m_Events[i].time < to)
            FireAnimationEvent(m_Events[i], nullptr, receiver);
}

void AnimationClip::CompressRotationCurves(std::vector<CompressedAnimationCurve>& out) {
    out.resize(m_RotationCurves.size());
    bool reported = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i) {
        out[i].CompressQuatCurve(m_RotationCurves[i]);
        const auto& keys = m_RotationCurves[i].curve.m_Curve;
        // The small tolerance lets rounding noise around zero pass, and the message is logged at
        // most once per call however many curves have negative keys.
        if (!reported && !keys.empty() && keys.front().time < -0.00001f) {
            reported = true;
            const std::string message = std::string("Animation Clip ") + GetName() +
                                        " contains negative time keys. This may cause your animation to look wrong, "
                                        "as negative time keys are not supported in compressed animation clips!";
            TAVRO_LOG_AT(message.c_str(), kLog, GetInstanceID());
        }
    }
}

void AnimationClip::DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& in) {
    m_RotationCurves.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (!in[i].DecompressQuatCurve(m_RotationCurves[i])) {
            // A failed decode may have left partial keys, so the curve is replaced by a fresh one.
            // Restoring the path keeps the entry tied to its transform.
            m_RotationCurves[i] = QuaternionCurve();
            m_RotationCurves[i].path = in[i].m_Path;
            const std::string message = std::string("Animation Clip ") + GetName() +
                                        " holds a damaged compressed rotation curve; it is left without keys.";
            TAVRO_LOG_AT(message.c_str(), kError, GetInstanceID());
        }
    }
}
