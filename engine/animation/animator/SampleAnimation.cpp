#include "engine/animation/animator/SampleAnimation.h"

#include <cmath>
#include <vector>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/ClipSetBindings.h"
#include "engine/animation/CurveTargetResolver.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/kinetra/ClipEvaluation.h"
#include "engine/animation/kinetra/KinetraAllocator.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"

namespace {

Transform* FindBelow(Transform& root, const std::string& path) {
    return path.empty() ? &root : root.Find(path.c_str(), path.size());
}

// Every transform below the root by the hash of its path.
void CollectSamplePaths(Transform& transform, const std::string& path, std::vector<std::pair<uint32_t, Transform*>>& out) {
    out.emplace_back(AnimationNameHash(path.c_str()), &transform);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectSamplePaths(*child, path.empty() ? std::string(child->GetName()) : path + "/" + child->GetName(),
                               out);
}

// The compiled curves of the clip, sampled once and written to the transforms under the animator's game object.
bool SampleThroughAnimator(Animator& animator, AnimationClip& clip, float time) {
    const kinetra::ClipMuscleConstant* muscle = clip.GetMuscleClip();
    GameObject* gameObject = animator.GetGameObject();
    Transform* root = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (muscle == nullptr || muscle->m_Clip.Get() == nullptr || root == nullptr) return false;
    const uint32_t curveCount = kinetra::ClipCurveCount(*muscle);
    kinetra::memory::KinetraAllocator scratch;
    kinetra::ClipMemory* memory = kinetra::CreateClipMemory(*muscle->m_Clip.Get(), curveCount, scratch);
    std::vector<float> samples(curveCount + 4, 0.0f);
    kinetra::SampleClip(*muscle->m_Clip.Get(), time, *memory, samples.data());
    kinetra::DestroyClipMemory(memory, scratch);

    std::vector<std::pair<uint32_t, Transform*>> paths;
    CollectSamplePaths(*root, std::string(), paths);
    uint32_t curve = 0;
    for (const GenericBinding& binding : clip.m_ClipBindingConstant.genericBindings) {
        const bool transform = binding.classID == 4 && binding.attribute >= 1 && binding.attribute <= 3;
        const uint32_t width = binding.classID == 4 ? TransformCurveCount(binding.attribute) : 1;
        if (curve + width > curveCount) break;
        if (transform) {
            for (const auto& [hash, target] : paths) {
                if (hash != binding.path) continue;
                const float* v = &samples[curve];
                if (binding.attribute == 1) {
                    target->SetLocalPosition(Vector3f(v[0], v[1], v[2]));
                } else if (binding.attribute == 3) {
                    target->SetLocalScale(Vector3f(v[0], v[1], v[2]));
                } else {
                    kinetra::float4 q{v[0], v[1], v[2], v[3]};
                    q = kinetra::Dot4(q, q) > 0.0f ? kinetra::Normalize4(q) : kinetra::QuatIdentity();
                    Quaternionf rotation;
                    rotation.x = q.x;
                    rotation.y = q.y;
                    rotation.z = q.z;
                    rotation.w = q.w;
                    target->SetLocalRotation(rotation);
                }
                break;
            }
        }
        curve += width;
    }
    return true;
}

} // namespace

void SampleAnimation(GameObject& gameObject, AnimationClip& clip, float time, int wrapMode) {
    Transform* root = gameObject.GetTransform();
    if (root == nullptr) return;
    if (Animator* animator = gameObject.QueryComponent<Animator>())
        if (SampleThroughAnimator(*animator, clip, time)) return;
    const std::pair<float, float> range = clip.GetRange();
    const float t = WrapTime(time, range.first, range.second, wrapMode);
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
        target->SetLocalRotation(q);
    }
    for (const Vector3Curve& curve : clip.m_PositionCurves) {
        if (curve.curve.GetKeyCount() < 2) continue;
        if (Transform* target = FindBelow(*root, curve.path)) target->SetLocalPosition(curve.curve.EvaluateClamp(t));
    }
    for (const Vector3Curve& curve : clip.m_ScaleCurves) {
        if (curve.curve.GetKeyCount() < 2) continue;
        if (Transform* target = FindBelow(*root, curve.path)) target->SetLocalScale(curve.curve.EvaluateClamp(t));
    }
    // Float curves drive the properties they bind to (fields of components and scripts, material values, the
    // active flag); a changed field's owner is woken as the legacy animation's pass wakes it.
    CurveTargetResolver* resolver = GetCurveTargetResolver();
    if (resolver == nullptr) return;
    for (const FloatCurve& curve : clip.m_FloatCurves) {
        if (curve.curve.GetKeyCount() < 2) continue;
        Object* script = curve.classID == 114 ? PPtrResolve(curve.script.instanceID) : nullptr;
        BoundCurveSlot slot;
        if (!resolver->BindKey(curve.path.c_str(), curve.classID, curve.attribute.c_str(), script, *root, slot))
            continue;
        if (!SetCurveSlotFloat(slot, curve.curve.EvaluateClamp(t))) continue;
        const uint32_t kind = slot.GetKind();
        if ((kind == BoundCurveSlot::kFloatField || kind == BoundCurveSlot::kBoolField) && slot.target != nullptr)
            slot.target->AwakeFromLoad(AwakeFromLoadMode(0));
    }
}
