#pragma once

// Clips made in code for the animation tests (header-only, so only programs that link engine_animation pull it in):
// curves from (time, value, in slope, out slope) rows, clips from curves, and the Hermite value a test checks
// samples against.

#include <initializer_list>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/object/base/Object.h"

namespace animfixtures {

struct FloatKeyRow {
    float time, value, inSlope, outSlope;
};

inline AnimationCurve MakeCurve(std::initializer_list<FloatKeyRow> rows) {
    AnimationCurve curve;
    for (const FloatKeyRow& row : rows)
        curve.m_Curve.push_back(Keyframe(row.time, row.value, row.inSlope, row.outSlope));
    curve.InvalidateCache();
    return curve;
}

inline AnimationCurveVec3 MakeVec3Curve(std::initializer_list<std::pair<float, Vector3f>> keys) {
    AnimationCurveVec3 curve;
    for (const auto& [time, value] : keys)
        curve.m_Curve.push_back(KeyframeTpl<Vector3f>(time, value));
    curve.InvalidateCache();
    return curve;
}

inline AnimationCurveQuat MakeQuatCurve(std::initializer_list<std::pair<float, Quaternionf>> keys) {
    AnimationCurveQuat curve;
    for (const auto& [time, value] : keys)
        curve.m_Curve.push_back(KeyframeTpl<Quaternionf>(time, value));
    curve.InvalidateCache();
    return curve;
}

// The cubic Hermite segment between two keys at time t, written out from its definition (not from the engine's
// cached polynomial), so sampled values are checked against an independent computation.
inline float HermiteValue(const Keyframe& k0, const Keyframe& k1, float t) {
    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float h00 = 2 * s * s * s - 3 * s * s + 1, h10 = s * s * s - 2 * s * s + s;
    const float h01 = -2 * s * s * s + 3 * s * s, h11 = s * s * s - s * s;
    return h00 * k0.value + h10 * dt * k0.outSlope + h01 * k1.value + h11 * dt * k1.inSlope;
}

inline AnimationClip* NewClip(const char* name = "clip") {
    auto* clip = static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    if (clip != nullptr)
        clip->SetName(name);
    return clip;
}

inline FloatCurve& AddFloatCurve(AnimationClip& clip, const std::string& path, const std::string& attribute,
                                 int classID, AnimationCurve curve) {
    FloatCurve record;
    record.path = path;
    record.attribute = attribute;
    record.classID = classID;
    record.curve = std::move(curve);
    clip.m_FloatCurves.push_back(std::move(record));
    return clip.m_FloatCurves.back();
}

inline Vector3Curve& AddPositionCurve(AnimationClip& clip, const std::string& path, AnimationCurveVec3 curve) {
    Vector3Curve record;
    record.path = path;
    record.curve = std::move(curve);
    clip.m_PositionCurves.push_back(std::move(record));
    return clip.m_PositionCurves.back();
}

inline QuaternionCurve& AddRotationCurve(AnimationClip& clip, const std::string& path, AnimationCurveQuat curve) {
    QuaternionCurve record;
    record.path = path;
    record.curve = std::move(curve);
    clip.m_RotationCurves.push_back(std::move(record));
    return clip.m_RotationCurves.back();
}

inline AnimationEvent MakeEvent(float time, const char* function) {
    AnimationEvent event;
    event.time = time;
    event.functionName = function;
    return event;
}

} // namespace animfixtures
