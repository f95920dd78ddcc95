/*
 * Copies evaluated animation values into scene objects: transform components, a skeleton's local
 * pose, exposed transforms, float properties and object references. A value does not say whom it
 * belongs to; the order of the binding list, or a slot or node index kept in the binding, decides
 * that. Indices are tested against the source's count, so a binding without a value leaves its
 * target as it was. The deferred component and skeleton writes stay unannounced until
 * SendTransformChanges runs after them, while the root writer sends its own changes.
 */
#include "engine/animation/AnimatedValueWriters.h"

#include "engine/animation/AnimatorSceneBindings.h"
#include "engine/animation/KinetraValues.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "engine/animation/kinetra/Skeleton.h"
#include "engine/animation/kinetra/ValueArray.h"
#include "engine/core/transform/Transform.h"

namespace {

// Direct mode stores every value; compare mode (a RectTransform among the targets, whose layout derives values of
// its own) stores only a value that moved by 1e-5 or more.
void WriteComponent(Transform& transform, int32_t attribute, uint32_t slot, const kinetra::ValueArray& values,
                    bool compare) {
    // The attribute numbers are those of bindType and of the constants WriteRootTransformValues
    // passes: 1 position, 2 rotation, 3 scale. A slot at or past the count is ignored: with 3
    // positions, slot 3 leaves the transform unchanged.
    switch (attribute) {
    case 1:
        if (slot >= values.m_PositionCount) break;
        if (compare) transform.SetLocalPositionIfChanged(ToVector3(values.m_PositionValues.Get()[slot]));
        else transform.SetLocalPositionDeferred(ToVector3(values.m_PositionValues.Get()[slot]));
        break;
    case 2: {
        if (slot >= values.m_QuaternionCount) break;
        // Blended quaternion components need not have unit length, which a rotation requires.
        const Quaternionf q = ToQuaternion(kinetra::Normalize4(values.m_QuaternionValues.Get()[slot]));
        if (compare) transform.SetLocalRotationIfChanged(q);
        else transform.SetLocalRotationDeferred(q);
        break;
    }
    case 3:
        if (slot >= values.m_ScaleCount) break;
        if (compare) transform.SetLocalScaleIfChanged(ToVector3(values.m_ScaleValues.Get()[slot]));
        else transform.SetLocalScaleDeferred(ToVector3(values.m_ScaleValues.Get()[slot]));
        break;
    default: break;
    }
}

// Writes each bound target's slot; a change to another object than the pending one notifies the pending one, so a
// run of changed properties of one object notifies it once. Custom bindings and the active state report no change.
template <class Write> void WriteProperties(const BoundTarget* targets, uint32_t count, uint32_t slots, Write write) {
    // For changed targets A, A, B, reaching B notifies A, and the call after the loop notifies B.
    // The order A, B, A notifies A twice, so bindings of one object should lie side by side.
    Object* pending = nullptr;
    for (uint32_t i = 0; i < count && i < slots; ++i) {
        const BoundTarget& target = targets[i];
        if (target.bindType == BoundTarget::kNone || !write(target, i)) continue;
        if (target.target == pending) continue;
        if (pending != nullptr) NotifyBoundTargetChanged(*pending);
        pending = target.target;
    }
    if (pending != nullptr) NotifyBoundTargetChanged(*pending);
}

} // namespace

void WriteTransformValues(const AnimatorTargetBindings& targets, const kinetra::ValueArray& values,
                          const Transform* excluded) {
    // Indexed directly by attribute, so entry 0 stays unused. Bind types 1, 2, 1 read position 0,
    // rotation 0 and position 1.
    uint32_t slots[4] = {};
    for (uint32_t t = 0; t < targets.transformCount; ++t) {
        const BoundTarget& target = targets.transformTargets[t];
        const int32_t attribute = target.bindType;
        if (attribute < 1 || attribute > 3) continue;
        // Taking the number before the null test keeps later targets aligned: if the first of two
        // position targets is gone, the second still reads value 1, not value 0.
        const uint32_t slot = slots[attribute]++;
        auto* transform = static_cast<Transform*>(target.target);
        if (transform == nullptr || transform == excluded) continue;
        WriteComponent(*transform, attribute, slot, values, targets.hasRectTransform);
    }
}

void WriteSkeletonPose(const SkeletonTransformBindings& skeleton, const kinetra::SkeletonPose& localPose) {
    // The smaller count bounds both arrays; with a count of 0 or 1 nothing is written.
    const uint32_t count = skeleton.nodeCount < localPose.m_Count ? skeleton.nodeCount : localPose.m_Count;
    for (uint32_t n = 1; n < count; ++n) {
        Transform* transform = skeleton.nodeTransforms[n];
        if (transform == nullptr) continue;
        const kinetra::xform& x = localPose[n];
        transform->SetLocalPositionDeferred(ToVector3(x.t));
        transform->SetLocalRotationDeferred(ToQuaternion(kinetra::Normalize4(x.q)));
    }
}

void SendTransformChanges(Transform& animatorTransform, const AnimatorTargetBindings* targets,
                          const SkeletonTransformBindings* skeleton) {
    if ((targets != nullptr && targets->changeMask != 0) || (skeleton != nullptr && skeleton->changeMask != 0))
        animatorTransform.SendPendingChanges();
}

void PlaceExposedTransforms(const SkeletonTransformBindings& skeleton, const kinetra::SkeletonPose& globalPose) {
    for (uint32_t e = 0; e < skeleton.exposedCount; ++e) {
        const ExposedTransform& exposed = skeleton.exposedTransforms[e];
        // A negative or too large node index leaves the transform where it is.
        if (exposed.transform == nullptr || exposed.followNode < 0 || uint32_t(exposed.followNode) >= globalPose.m_Count)
            continue;
        const kinetra::xform& x = globalPose[uint32_t(exposed.followNode)];
        // The pose is global, so the world setter is used, and the transform's scale is left
        // alone.
        exposed.transform->SetPositionAndRotation(ToVector3(x.t), ToQuaternion(kinetra::Normalize4(x.q)));
    }
}

bool HasRootTransformValues(const AnimatorTargetBindings& targets) {
    return targets.rootPositionSlot != -1 || targets.rootRotationSlot != -1 || targets.rootScaleSlot != -1;
}

void WriteRootTransformValues(const AnimatorTargetBindings& targets, const kinetra::ValueArray& values,
                              Transform& animatorTransform) {
    const bool compare = targets.hasRectTransform;
    // -1 means the root has no such value, so it has to be tested before the cast to unsigned.
    if (targets.rootPositionSlot != -1)
        WriteComponent(animatorTransform, 1, uint32_t(targets.rootPositionSlot), values, compare);
    if (targets.rootRotationSlot != -1)
        WriteComponent(animatorTransform, 2, uint32_t(targets.rootRotationSlot), values, compare);
    if (targets.rootScaleSlot != -1)
        WriteComponent(animatorTransform, 3, uint32_t(targets.rootScaleSlot), values, compare);
    animatorTransform.SendPendingChanges();
}

void WriteFloatValues(const AnimatorTargetBindings& targets, const kinetra::ValueArray& values) {
    // Value i belongs to target i. WriteProperties stops at the shorter of the two lists, which
    // keeps the index valid.
    const float* floats = values.m_FloatValues.Get();
    WriteProperties(targets.floatTargets, targets.floatCount, values.m_FloatCount,
                    [floats](const BoundTarget& target, uint32_t i) { return SetBoundFloat(target, floats[i]); });
}

void WriteObjectReferenceValues(const AnimatorTargetBindings& targets, const kinetra::ValueArray& values) {
    const int32_t* ids = values.m_IntValues.Get();
    WriteProperties(targets.objectTargets, targets.objectCount, values.m_IntCount,
                    [ids](const BoundTarget& target, uint32_t i) { return SetBoundObjectReference(target, ids[i]); });
}
