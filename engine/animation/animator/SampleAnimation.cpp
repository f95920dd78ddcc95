#include "engine/animation/animator/SampleAnimation.h"

#include <cmath>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/CurveTargetResolver.h"
#include "engine/animation/animator/Animator.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"

namespace {

Transform* FindBelow(Transform& root, const std::string& path) {
    return path.empty() ? &root : root.Find(path.c_str(), path.size());
}

} // namespace

void SampleAnimation(GameObject& gameObject, AnimationClip& clip, float time, int wrapMode) {
    Transform* root = gameObject.GetTransform();
    if (root == nullptr) return;
    if (Animator* animator = gameObject.QueryComponent<Animator>())
        if (animator->SampleClip(clip, time)) return;
    const std::pair<float, float> range = clip.GetRange();
    const float t = WrapTime(time, range.first, range.second, wrapMode);
    // A transform takes a sampled value as it takes a loaded one: the value is stored, then its post-load hook marks
    // the hierarchy changed, recomputes the transform's kind and sends every change bit.
    for (const QuaternionCurve& curve : clip.m_RotationCurves) {
        if (curve.curve.GetKeyCount() < 2) continue;
        Transform* target = FindBelow(*root, curve.path);
        if (target == nullptr) continue;
        Quaternionf q = curve.curve.EvaluateClamp(t);
        const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        if (length < 0.00001f) {
            q = Quaternionf();
        } else {
            q.x /= length;
            q.y /= length;
            q.z /= length;
            q.w /= length;
        }
        target->SetLocalRotationDeferred(q);
        target->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    for (const Vector3Curve& curve : clip.m_PositionCurves) {
        if (curve.curve.GetKeyCount() < 2) continue;
        if (Transform* target = FindBelow(*root, curve.path)) {
            target->SetLocalPositionDeferred(curve.curve.EvaluateClamp(t));
            target->AwakeFromLoad(kDefaultAwakeFromLoad);
        }
    }
    for (const Vector3Curve& curve : clip.m_ScaleCurves) {
        if (curve.curve.GetKeyCount() < 2) continue;
        if (Transform* target = FindBelow(*root, curve.path)) {
            target->SetLocalScaleDeferred(curve.curve.EvaluateClamp(t));
            target->AwakeFromLoad(kDefaultAwakeFromLoad);
        }
    }
    // Float curves drive the properties they bind to (fields of components and scripts, material values, the
    // active flag); a changed field's owner is told as every other writer of a bound value tells it.
    CurveTargetResolver* resolver = GetCurveTargetResolver();
    if (resolver == nullptr) return;
    for (const FloatCurve& curve : clip.m_FloatCurves) {
        if (curve.curve.GetKeyCount() < 2) continue;
        Object* script = curve.classID == 114 ? PPtrResolve(curve.script.instanceID) : nullptr;
        BoundCurveSlot slot;
        if (!resolver->BindKey(curve.path.c_str(), curve.classID, curve.attribute.c_str(), script, *root, slot))
            continue;
        if (SetCurveSlotFloat(slot, curve.curve.EvaluateClamp(t)))
            NotifyCurveSlotOwner(slot);
    }
}
