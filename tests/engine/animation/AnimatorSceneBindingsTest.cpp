#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimatedValueWriters.h"
#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimatorSceneBindings.h"
#include "engine/animation/ClipSetBindings.h"
#include "engine/animation/kinetra/AvatarConstant.h"
#include "engine/animation/kinetra/KinetraAllocator.h"
#include "engine/animation/kinetra/ValueArray.h"
#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "tests/support/AnimatorFixtures.h"
#include "tests/support/TestComponents.h"

namespace {

using namespace kinetra;
using namespace animatorfixtures;

// root / "arm" (twice, siblings) / "arm/hand"; the first arm at x 1, the second at x 2, the hand scaled by 2.
struct Scene {
    GameObject* root = MakeTestGameObject("root");
    GameObject* arm = MakeTestGameObject("arm");
    GameObject* twin = MakeTestGameObject("arm");
    GameObject* hand = MakeTestGameObject("hand");
    Scene() {
        arm->GetTransform()->SetParent(root->GetTransform(), false);
        twin->GetTransform()->SetParent(root->GetTransform(), false);
        hand->GetTransform()->SetParent(arm->GetTransform(), false);
        arm->GetTransform()->SetLocalPosition(Vector3f(1, 0, 0));
        twin->GetTransform()->SetLocalPosition(Vector3f(2, 0, 0));
        hand->GetTransform()->SetLocalScale(Vector3f(2, 2, 2));
    }
    ~Scene() { DestroyObjectImmediate(root); }
    Transform& Root() const { return *root->GetTransform(); }
};

// A clip set's transform list by hand: animated position of the root and of "arm", then constants.
struct Bindings {
    std::vector<TransformBinding> transforms;
    std::vector<float> constants;
    ClipSetBindings record;
    Bindings(std::vector<TransformBinding> t, uint32_t animated, std::vector<float> c)
        : transforms(std::move(t)), constants(std::move(c)) {
        record.animatedTransformCount = animated;
        record.transformBindingCount = uint32_t(transforms.size());
        record.transformBindings = transforms.data();
        record.constantValueCount = uint32_t(constants.size());
        record.constantValues = constants.data();
    }
};

const uint32_t kArm = AnimationNameHash("arm");
const uint32_t kHand = AnimationNameHash("arm/hand");

TEST(AnimatorSceneBindingsTest, TargetsFollowTheFirstPathInDepthFirstOrderAndTheRootIsMarked) {
    Scene scene;
    memory::KinetraAllocator heap;
    Bindings b({{0, 1}, {kArm, 1}, {0, 2}}, 3, {});
    AnimatorTargetBindings* t = BindAnimatorTargets(b.record, scene.Root(), nullptr, nullptr, true, heap);
    ASSERT_EQ(t->transformCount, 3u);
    EXPECT_EQ(t->transformTargets[0].target, &scene.Root());
    EXPECT_EQ(t->transformTargets[1].target, scene.arm->GetTransform()); // not its same-named sibling
    EXPECT_EQ(t->transformTargets[2].bindType, 2);
    EXPECT_EQ(t->rootPositionSlot, 0);
    EXPECT_EQ(t->rootRotationSlot, 0);
    EXPECT_EQ(t->rootScaleSlot, -1);
    EXPECT_EQ(t->changeMask, 3u);
    EXPECT_FALSE(t->hasRectTransform);
    EXPECT_TRUE(t->constantSamplingAllowed);
    DestroyAnimatorTargetBindings(t, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// A transform binding of another attribute than 1, 2 or 3 (the clip set keeps it in its list) gets no target and no
// slot: it neither takes a root slot nor shifts the slots of the others.
TEST(AnimatorSceneBindingsTest, ATransformBindingOfAnotherAttributeIsNotBound) {
    Scene scene;
    memory::KinetraAllocator heap;
    Bindings b({{0, 1}, {0, 7}, {kArm, 1}}, 3, {});
    AnimatorTargetBindings* t = BindAnimatorTargets(b.record, scene.Root(), nullptr, nullptr, true, heap);
    ASSERT_EQ(t->transformCount, 3u);
    EXPECT_EQ(t->transformTargets[1].target, nullptr);
    EXPECT_EQ(t->rootPositionSlot, 0);
    EXPECT_EQ(t->rootScaleSlot, -1);
    EXPECT_EQ(t->rootRotationSlot, -1);
    const uint32_t types[2] = {kPositionType, kPositionType};
    ValueArrayConstant* constant = CreateValueArrayConstant(types, 2, heap);
    ValueArray* values = CreateValueArray(*constant, heap);
    values->m_PositionValues.Get()[1] = F4(4, 0, 0, 0);
    WriteTransformValues(*t, *values, &scene.Root());
    EXPECT_EQ(scene.arm->GetTransform()->GetLocalPosition().x, 4.0f); // "arm" keeps position slot 1
    DestroyAnimatorTargetBindings(t, heap);
    DestroyValueArray(values, heap);
    DestroyValueArrayConstant(constant, heap);
}

TEST(AnimatorSceneBindingsTest, ConstantBindingsEqualToTheSceneAfterTheLastDifferingOneAreNotWritten) {
    struct Case {
        const char* what;
        float handScale; // the constant scale of "arm/hand" (its scene scale is 2)
        bool allowed;
        uint32_t written;
        bool constantSampling;
    };
    // Constants: arm position (1, 0, 0) equal to the scene, then the hand's scale.
    const Case cases[] = {
        {"all equal", 2.0f, true, 1, true},
        {"scale 2e-5 off", 2.00002f, true, 3, false},
        {"not allowed", 2.0f, false, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        memory::KinetraAllocator heap;
        Bindings b({{0, 2}, {kArm, 1}, {kHand, 3}}, 1, {1, 0, 0, c.handScale, 2, 2});
        AnimatorTargetBindings* t = BindAnimatorTargets(b.record, scene.Root(), nullptr, nullptr, c.allowed, heap);
        EXPECT_EQ(t->transformCount, c.written);
        EXPECT_EQ(t->constantSamplingAllowed, c.constantSampling);
        EXPECT_EQ(t->changeMask, c.written == 3 ? 11u : 3u);
        DestroyAnimatorTargetBindings(t, heap);
    }
}

TEST(AnimatorSceneBindingsTest, ADestroyedTargetIsSkippedAndTheOthersKeepTheirSlots) {
    Scene scene;
    memory::KinetraAllocator heap;
    Bindings b({{kArm, 1}, {kHand, 1}, {0, 1}}, 3, {});
    const uint32_t types[3] = {kPositionType, kPositionType, kPositionType};
    ValueArrayConstant* constant = CreateValueArrayConstant(types, 3, heap);
    ValueArray* values = CreateValueArray(*constant, heap);
    for (uint32_t i = 0; i < 3; ++i) values->m_PositionValues.Get()[i] = F4(10.0f + float(i), 0, 0, 0);
    AnimatorTargetBindings* t = BindAnimatorTargets(b.record, scene.Root(), nullptr, nullptr, true, heap);
    DestroyObjectImmediate(scene.arm); // takes the hand along
    EXPECT_EQ(t->transformTargets[0].target, nullptr);
    EXPECT_EQ(t->transformTargets[1].target, nullptr);
    // The root is excluded (it is the animator's own): nothing is written, and no slot shifts onto another.
    WriteTransformValues(*t, *values, &scene.Root());
    EXPECT_EQ(scene.Root().GetLocalPosition().x, 0.0f);
    WriteTransformValues(*t, *values, nullptr);
    EXPECT_EQ(scene.Root().GetLocalPosition().x, 12.0f); // its own slot, 2
    DestroyAnimatorTargetBindings(t, heap);
    DestroyValueArray(values, heap);
    DestroyValueArrayConstant(constant, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// A parameter driven by a curve rests at the parameter's default, not 0, where no layer writes the curve.
TEST(AnimatorSceneBindingsTest, CurveDrivenParametersDefaultToTheParametersDefault) {
    Scene scene;
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    constexpr uint32_t kSpeed = 0x5EED, kFlag = 0xF1A6;
    ControllerConstant* controller =
        LayeredController(arena, {{1, 0, 1}}, Parameters(arena, {{kFlag, kBoolType}, {kSpeed, kFloatType}}));
    controller->m_DefaultValues.Get()->m_FloatValues.Get()[0] = 0.75f;
    const GenericBinding curves[3] = {Property(kArm, 77), AnimatorCurve(kSpeed), AnimatorCurve(kFlag)};
    ClipMuscleConstant* clip = MakeClip(arena, {}, 0, {0.5f, 0.25f, 1}, 1);
    ClipSetBindings* bindings = BuildLeafClipSet(*controller, {{1, clip, curves, 3}}, heap);
    AnimatorTargetBindings* t = BindAnimatorTargets(*bindings, scene.Root(), nullptr, controller, true, heap);
    ValueArray* defaults = t->valueBindings->defaultValues;
    ASSERT_EQ(defaults->m_FloatCount, 3u); // the two animator curves (class 95) first, then the property
    const float* values = defaults->m_FloatValues.Get();
    const int32_t speed = bindings->clipSet->m_ParameterMap[1];
    ASSERT_GE(speed, 0);
    EXPECT_EQ(values[speed], 0.75f);
    EXPECT_EQ(values[bindings->clipSet->m_ParameterMap[0]], 0.0f); // a bool parameter takes no float default
    EXPECT_EQ(values[2], 0.0f);
    DestroyAnimatorTargetBindings(t, heap);
    DestroyClipSetBindings(bindings, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// Direct mode stores every write and records it; compare mode (a RectTransform among the targets) leaves a value
// within 1e-5 of the current one, or the negated rotation, alone.
TEST(AnimatorSceneBindingsTest, DirectWritesAlwaysRecordAndCompareWritesOnlyRealChanges) {
    struct Case {
        const char* what;
        bool compare;
        bool mirrored; // a negative scale on one axis
        kinetra::float4 position, rotation;
        uint32_t pending;
    };
    const Case cases[] = {
        {"direct, same values", false, false, F4(1, 0, 0, 0), F4(0, 0, 0, 1), 0x03},
        {"compare, position within 1e-5", true, false, F4(1.000005f, 0, 0, 0), F4(0, 0, 0, 1), 0x00},
        {"compare, negated rotation", true, false, F4(1, 0, 0, 0), F4(0, 0, 0, -1), 0x00},
        {"compare, moved", true, false, F4(1.5f, 0, 0, 0), F4(0, 0, 0, 1), 0x01},
        {"direct, mirrored", false, true, F4(1, 0, 0, 0), F4(0, 0, 0, 1), 0x0B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        memory::KinetraAllocator heap;
        Transform& arm = *scene.arm->GetTransform();
        if (c.mirrored) arm.SetLocalScale(Vector3f(-1, 1, 1));
        scene.Root().SendPendingChanges();
        ASSERT_EQ(arm.GetPendingChanges(), 0);
        Bindings b({{kArm, 1}, {kArm, 2}}, 2, {});
        AnimatorTargetBindings* t = BindAnimatorTargets(b.record, scene.Root(), nullptr, nullptr, true, heap);
        t->hasRectTransform = c.compare;
        const uint32_t types[2] = {kPositionType, kQuaternionType};
        ValueArrayConstant* constant = CreateValueArrayConstant(types, 2, heap);
        ValueArray* values = CreateValueArray(*constant, heap);
        values->m_PositionValues.Get()[0] = c.position;
        values->m_QuaternionValues.Get()[0] = c.rotation;
        WriteTransformValues(*t, *values, &scene.Root());
        EXPECT_EQ(uint32_t(arm.GetPendingChanges()), c.pending);
        DestroyAnimatorTargetBindings(t, heap);
        DestroyValueArray(values, heap);
        DestroyValueArrayConstant(constant, heap);
    }
}

// Each run of changed properties of one object notifies it once: A A A once, A B A three times; an unchanged
// write notifies nothing.
TEST(AnimatorSceneBindingsTest, PropertyWritesNotifyEachRunOfChangesOnce) {
    GameObject* holder = MakeTestGameObject("holder");
    auto* a = AddTestComponent<TestRecorder>(*holder);
    auto* b = AddTestComponent<TestRecorder>(*holder);
    a->tag = "A";
    b->tag = "B";
    std::string notified;
    for (TestRecorder* r : {a, b})
        r->onAwake = [&notified](TestRecorder& self) { notified += self.tag; };
    float fields[3] = {};
    auto run = [&](std::vector<TestRecorder*> owners, std::vector<float> written) {
        std::vector<BoundTarget> targets(owners.size());
        for (size_t i = 0; i < owners.size(); ++i)
            targets[i] = BoundTarget{reinterpret_cast<uintptr_t>(&fields[i]), BoundTarget::kFloat, nullptr, owners[i]};
        AnimatorTargetBindings bindings;
        bindings.floatCount = uint32_t(targets.size());
        bindings.floatTargets = targets.data();
        ValueArray values;
        values.m_FloatCount = uint32_t(written.size());
        values.m_FloatValues.Set(written.data());
        notified.clear();
        WriteFloatValues(bindings, values);
        return notified;
    };
    EXPECT_EQ(run({a, a, a}, {1, 2, 3}), "A");
    EXPECT_EQ(run({a, b, a}, {4, 5, 6}), "ABA");
    EXPECT_EQ(run({a, b, a}, {4, 5, 6}), ""); // nothing changed
    EXPECT_EQ(run({a, b, a}, {4, 7, 6}), "B");
    DestroyObjectImmediate(holder);
}

TEST(AnimatorSceneBindingsTest, AHumanBindsItsBonesAndTheFirstBonesAncestorsOnly) {
    // Skeleton: root, "rig" (not human), "rig/hips" (human node 0), "rig/hips/leg" (human), "rig/prop" (not human).
    GameObject* root = MakeTestGameObject("root");
    const char* names[4] = {"rig", "hips", "leg", "prop"};
    const int parents[4] = {0, 1, 2, 1};
    std::vector<GameObject*> objects{root};
    for (int i = 0; i < 4; ++i) {
        objects.push_back(MakeTestGameObject(names[i]));
        objects.back()->GetTransform()->SetParent(objects[parents[i]]->GetTransform(), false);
    }
    memory::ChainedAllocator arena(8192);
    memory::KinetraAllocator heap;
    Skeleton* skeleton = CreateSkeleton(5, 0, arena);
    const char* paths[5] = {"", "rig", "rig/hips", "rig/hips/leg", "rig/prop"};
    const int nodeParents[5] = {-1, 0, 1, 2, 1};
    for (uint32_t n = 0; n < 5; ++n) {
        skeleton->m_ID.Get()[n] = AnimationNameHash(paths[n]);
        skeleton->m_Node.Get()[n].m_ParentId = nodeParents[n];
    }
    auto* avatar = New<AvatarConstant>(arena);
    avatar->m_AvatarSkeleton.Set(skeleton);
    const int32_t human[2] = {2, 3};
    avatar->m_HumanSkeletonIndexArray.m_Count = 2;
    avatar->m_HumanSkeletonIndexArray.m_Data.Set(const_cast<int32_t*>(human));
    SkeletonTransformBindings* b = BindSkeletonToHierarchy(*root->GetTransform(), *avatar, heap);
    ASSERT_EQ(b->nodeCount, 5u);
    for (uint32_t n = 0; n < 4; ++n) EXPECT_EQ(b->nodeTransforms[n], objects[n]->GetTransform()) << n;
    EXPECT_EQ(b->nodeTransforms[4], nullptr);
    EXPECT_EQ(b->changeMask, 3u);
    DestroyObjectImmediate(objects[3]); // the leg
    EXPECT_EQ(b->nodeTransforms[3], nullptr);
    DestroySkeletonTransformBindings(b, heap);

    avatar->m_HumanSkeletonIndexArray.m_Count = 0; // a generic avatar binds no node
    b = BindSkeletonToHierarchy(*root->GetTransform(), *avatar, heap);
    EXPECT_EQ(b->changeMask, 0u);
    DestroySkeletonTransformBindings(b, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
    DestroyObjectImmediate(root);
}

// A stripped hierarchy: the root's direct children that name a node follow it; a child whose own name is no node
// follows the root bone of its skinned mesh; any other is left out.
TEST(AnimatorSceneBindingsTest, StrippedChildrenFollowTheirNodeOrTheirMeshsRootBone) {
    GameObject* root = MakeTestGameObject("root");
    std::vector<GameObject*> children;
    for (const char* name : {"stray", "Foot", "body"}) {
        children.push_back(MakeTestGameObject(name));
        children.back()->GetTransform()->SetParent(root->GetTransform(), false);
    }
    GameObject* grandchild = MakeTestGameObject("Foot"); // below a child: never exposed
    grandchild->GetTransform()->SetParent(children[0]->GetTransform(), false);
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    mesh->Reset();
    mesh->m_RootBoneNameHash = AnimationNameHash("Hips/Spine");
    AddTestComponent<SkinnedMeshRenderer>(*children[2])->SetMesh(PPtr<Mesh>(mesh));

    memory::ChainedAllocator arena(8192);
    memory::KinetraAllocator heap;
    Skeleton* skeleton = CreateSkeleton(3, 0, arena);
    const char* paths[3] = {"", "Hips/Foot", "Hips/Spine"};
    const char* names[3] = {"", "Foot", "Spine"};
    auto* nameIDs = static_cast<uint32_t*>(arena.Allocate(sizeof(uint32_t) * 3, 4));
    for (uint32_t n = 0; n < 3; ++n) {
        skeleton->m_ID.Get()[n] = AnimationNameHash(paths[n]);
        skeleton->m_Node.Get()[n].m_ParentId = n == 0 ? -1 : 0;
        nameIDs[n] = AnimationNameHash(names[n]);
    }
    auto* avatar = New<AvatarConstant>(arena);
    avatar->m_AvatarSkeleton.Set(skeleton);
    avatar->m_SkeletonNameIDArray.m_Count = 3;
    avatar->m_SkeletonNameIDArray.m_Data.Set(nameIDs);
    SkeletonTransformBindings* b = BindSkeletonToExposedTransforms(*root->GetTransform(), *avatar, heap);
    ASSERT_EQ(b->exposedCount, 2u);
    EXPECT_EQ(b->exposedTransforms[0].transform, children[1]->GetTransform());
    EXPECT_EQ(b->exposedTransforms[0].ownNode, 1);
    EXPECT_EQ(b->exposedTransforms[0].followNode, 1);
    EXPECT_EQ(b->exposedTransforms[1].transform, children[2]->GetTransform());
    EXPECT_EQ(b->exposedTransforms[1].ownNode, -1);
    EXPECT_EQ(b->exposedTransforms[1].followNode, 2);
    DestroyObjectImmediate(children[1]);
    EXPECT_EQ(b->exposedTransforms[0].transform, nullptr);
    DestroySkeletonTransformBindings(b, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
    DestroyObjectImmediate(root);
    DestroySingleObject(mesh);
}

} // namespace

// The values the animator evaluates: the clip set's constant cut after the written transform bindings, their
// defaults from the scene (or, stripped, from the skeleton pose), the nodes they pose, and the root-motion layers.
TEST(AnimatorSceneBindingsTest, TheValueBindingsHoldTheWrittenValuesTheirDefaultsAndTheirNodes) {
    const uint32_t kOther = AnimationNameHash("other"); // a skeleton node the scene does not have
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    // Animated positions of "arm" and "other", then the hand's scale held at 2, its scene (and pose) scale.
    const GenericBinding curves[3] = {Channel(kArm, 1), Channel(kOther, 1), Channel(kHand, 3)};
    ClipMuscleConstant* clip = MakeClip(arena, {{0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}}, 1, {2, 2, 2}, 1);
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}, {1, 0, 1}}, Parameters(arena, {}));
    auto* mask = New<SkeletonMask>(arena);
    FillArray<SkeletonMaskElement>(arena, mask->m_Data, {{kArm, 1}});
    controller->m_LayerArray[1].Get()->m_SkeletonMask.Set(mask);
    ClipSetBindings* bindings = BuildLeafClipSet(*controller, {{1, clip, curves, 3}}, heap);
    ASSERT_EQ(bindings->transformBindingCount, 3u);
    ASSERT_EQ(bindings->animatedTransformCount, 2u);
    const int32_t armSlot = kArm < kOther ? 0 : 1, otherSlot = 1 - armSlot;

    Skeleton* skeleton = CreateSkeleton(4, 0, arena);
    const uint32_t ids[4] = {0, kArm, kHand, kOther};
    const int32_t parents[4] = {-1, 0, 1, 0};
    for (uint32_t n = 0; n < 4; ++n) {
        skeleton->m_ID.Get()[n] = ids[n];
        skeleton->m_Node.Get()[n].m_ParentId = parents[n];
    }
    SkeletonPose* pose = CreateSkeletonPose(*skeleton, arena);
    (*pose)[1].t = F4(5, 0, 0, 0);
    (*pose)[2].s = F4(2, 2, 2, 1);
    (*pose)[3].t = F4(0, 3, 0, 0);
    auto* avatar = New<AvatarConstant>(arena);
    avatar->m_AvatarSkeleton.Set(skeleton);
    avatar->m_AvatarSkeletonPose.Set(pose);
    avatar->m_RootMotionBoneIndex = 1; // "arm"

    struct Case {
        const char* what;
        bool hierarchy, allowed;
        uint32_t written;
        int32_t armPosition, otherPosition, handScale; // node slots
        float armDefaultX, otherDefaultY;
    };
    const Case cases[] = {
        // With the hierarchy "other" has no transform, so no node slot; the hand's scale is not written.
        {"hierarchy", true, true, 2, armSlot, -1, -1, 1, 0},
        {"hierarchy, every constant written", true, false, 3, armSlot, -1, 0, 1, 0},
        // Stripped: the nodes by their IDs, resting at the skeleton pose.
        {"stripped", false, true, 2, armSlot, otherSlot, -1, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        AnimatorTargetBindings* t =
            c.hierarchy ? BindAnimatorTargets(*bindings, scene.Root(), avatar, controller, c.allowed, heap)
                        : BindAnimatorTargetsWithoutHierarchy(*bindings, scene.Root(), avatar, controller, c.allowed,
                                                              heap);
        ASSERT_NE(t->valueBindings, nullptr);
        const EvaluationConstant& v = *t->valueBindings;
        EXPECT_EQ(v.valueConstant->m_ValueArray.m_Count, c.written);
        EXPECT_EQ(v.defaultValues->m_PositionCount, 2u);
        EXPECT_EQ(v.defaultValues->m_ScaleCount, c.written - 2);
        EXPECT_EQ(v.avatar, avatar);
        EXPECT_EQ(v.controller, controller);
        EXPECT_EQ(v.clipSet, bindings->clipSet);
        ASSERT_EQ(v.nodeCount, 4u);
        EXPECT_EQ(v.nodeSlots[3 * 1 + 0], c.armPosition);
        EXPECT_EQ(v.nodeSlots[3 * 3 + 0], c.otherPosition);
        EXPECT_EQ(v.nodeSlots[3 * 2 + 2], c.handScale);
        EXPECT_EQ(v.nodeSlots[3 * 0 + 0], -1);
        EXPECT_EQ(v.defaultValues->m_PositionValues.Get()[armSlot].x, c.armDefaultX);
        EXPECT_EQ(v.defaultValues->m_PositionValues.Get()[otherSlot].y, c.otherDefaultY);
        if (c.handScale >= 0) {
            EXPECT_EQ(v.defaultValues->m_ScaleValues.Get()[c.handScale].x, 2.0f);
        }
        ASSERT_EQ(v.layerCount, 2u);
        EXPECT_EQ(v.layerRootFlags[0], 0); // no mask
        EXPECT_EQ(v.layerRootFlags[1], 1); // its mask holds the root-motion node
        DestroyAnimatorTargetBindings(t, heap);
    }
    DestroyClipSetBindings(bindings, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// Every bound node but the skeleton root takes the pose's translation and normalised rotation, recorded without a
// notification; the scale stays the transform's own (a mirrored one also records a scale change).
TEST(AnimatorSceneBindingsTest, TheSkeletonPoseIsWrittenToEveryBoundNodeButTheRoot) {
    Scene scene;
    Transform& arm = *scene.arm->GetTransform();
    Transform& hand = *scene.hand->GetTransform();
    arm.SetLocalScale(Vector3f(-1, 1, 1));
    scene.Root().SendPendingChanges();
    memory::ChainedAllocator arena(4096);
    Skeleton* skeleton = CreateSkeleton(4, 0, arena);
    SkeletonPose* pose = CreateSkeletonPose(*skeleton, arena);
    for (uint32_t n = 0; n < 4; ++n) (*pose)[n].t = F4(9, 9, 9, 0);
    (*pose)[1].t = F4(1, 2, 3, 0);
    (*pose)[1].q = F4(0, 0, 2, 0);
    (*pose)[1].s = F4(5, 5, 5, 1);
    (*pose)[2].t = F4(0, 1, 0, 0);
    Transform* nodes[4] = {&scene.Root(), &arm, &hand, nullptr};
    SkeletonTransformBindings bindings;
    bindings.nodeCount = 4;
    bindings.nodeTransforms = nodes;
    bindings.changeMask = 3;
    WriteSkeletonPose(bindings, *pose);
    EXPECT_EQ(scene.Root().GetLocalPosition().x, 0.0f);
    EXPECT_EQ(uint32_t(scene.Root().GetPendingChanges()), 0u);
    EXPECT_EQ(arm.GetLocalPosition().y, 2.0f);
    EXPECT_NEAR(arm.GetLocalRotation().z, 1.0f, 1e-6f);
    EXPECT_EQ(arm.GetLocalScale().x, -1.0f);
    EXPECT_EQ(uint32_t(arm.GetPendingChanges()), 0x0Bu);
    EXPECT_EQ(hand.GetLocalPosition().y, 1.0f);
    EXPECT_EQ(hand.GetLocalScale().x, 2.0f);
    EXPECT_EQ(uint32_t(hand.GetPendingChanges()), 0x03u);
}
