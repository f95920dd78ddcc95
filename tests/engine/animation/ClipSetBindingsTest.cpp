#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipSetBindings.h"
#include "engine/animation/kinetra/KinetraAllocator.h"
#include "engine/animation/kinetra/MuscleClipCurves.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/AnimatorFixtures.h"

namespace {

using namespace kinetra;
using namespace animatorfixtures;

constexpr uint32_t kSpeed = 0x5EED;

std::vector<uint32_t> Words(const ValueArrayConstant& c, uint32_t ValueConstant::*member) {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < c.m_ValueArray.m_Count; ++i)
        out.push_back(c.m_ValueArray[i].*member);
    return out;
}

std::vector<int16_t> Map(const int16_t* map, uint32_t count) {
    return map != nullptr ? std::vector<int16_t>(map, map + count) : std::vector<int16_t>();
}

// Two clips over one controller of three layers (clip 1 on layer 0, clip 2 on layers 1 and 2).
// Clip 1: a dense rotation of path 50, then constants: a placeholder, position 30 (1, 2, 3), position 9 (0, 1, 0),
// scale 30 (1, 1, 1), a float of path 30 and the animator's speed curve.
// Clip 2: constants only: position 9 with the same bits, position 30 with another z, an object reference.
struct TwoClips {
    memory::ChainedAllocator arena{32768};
    const GenericBinding first[7] = {Channel(50, 2), Placeholder(),    Channel(30, 1),       Channel(9, 1),
                                     Channel(30, 3), Property(30, 77), AnimatorCurve(kSpeed)};
    const GenericBinding second[3] = {Channel(9, 1), Channel(30, 1), ObjectCurve(30, 88)};
    ObjectRef objects[1];
    ClipMuscleConstant* clips[2];
    ControllerConstant* controller;

    TwoClips() {
        objects[0].instanceID = 4242;
        clips[0] = MakeClip(arena, {{0, 0, 0, 1}, {0, 0, 0, 1}}, 1, {9, 1, 2, 3, 0, 1, 0, 1, 1, 1, 0.5f, 0.25f}, 1);
        clips[1] = MakeClip(arena, {}, 0, {0, 1, 0, 1, 2, 3.5f, 0}, 1);
        controller =
            LayeredController(arena, {{1, 0, 1}, {2, 0, 1}, {2, 0, 0}}, Parameters(arena, {{kSpeed, kFloatType}}));
    }
    std::vector<LeafClip> Leaves() const { return {{1, clips[0], first, 7}, {2, clips[1], second, 3, objects, 1}}; }
};

TEST(ClipSetBindingsTest, MergesAnimatedBindingsFirstInKeyOrderAndMapsEveryClipsCurves) {
    TwoClips fixture;
    memory::KinetraAllocator heap;
    ClipSetBindings* b = BuildLeafClipSet(*fixture.controller, fixture.Leaves(), heap);
    ASSERT_NE(b, nullptr);
    // Position 30 differs between the clips and rotation 50 is dense: animated. Position 9 agrees bit for bit and
    // scale 30 is in one clip only: constant, after the animated ones.
    ASSERT_EQ(b->transformBindingCount, 4u);
    EXPECT_EQ(b->animatedTransformCount, 2u);
    const uint32_t paths[4] = {30, 50, 9, 30}, attributes[4] = {1, 2, 1, 3};
    for (uint32_t t = 0; t < 4; ++t) {
        EXPECT_EQ(b->transformBindings[t].path, paths[t]) << t;
        EXPECT_EQ(b->transformBindings[t].attribute, attributes[t]) << t;
    }
    ASSERT_EQ(b->constantValueCount, 6u);
    EXPECT_EQ(std::vector<float>(b->constantValues, b->constantValues + 6), (std::vector<float>{0, 1, 0, 1, 1, 1}));
    // Floats by class (the animator's 95 before 114), the placeholder nowhere; a float is never constant.
    ASSERT_EQ(b->floatBindingCount, 2u);
    EXPECT_EQ(b->floatBindings[0].attribute, kSpeed);
    EXPECT_EQ(b->floatBindings[1].attribute, 77u);
    ASSERT_EQ(b->objectBindingCount, 1u);
    EXPECT_EQ(b->objectBindings[0].attribute, 88u);

    const AnimationSet& set = *b->clipSet;
    const ValueArrayConstant& values = *set.m_ValueConstant;
    EXPECT_EQ(Words(values, &ValueConstant::m_ID), (std::vector<uint32_t>{kSpeed, 77, 88, 30, 50, 9, 30}));
    EXPECT_EQ(Words(values, &ValueConstant::m_Type),
              (std::vector<uint32_t>{kFloatType, kFloatType, kIntType, kPositionType, kQuaternionType, kPositionType,
                                     kScaleType}));
    EXPECT_EQ(Words(values, &ValueConstant::m_Index), (std::vector<uint32_t>{0, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(set.m_ObjectStride, 4);
    EXPECT_EQ(set.m_ParameterMap[0], 0); // the speed curve's entry in the set's values

    // The placeholder takes curve 4 of clip 1 and feeds nothing.
    const ClipSlot& one = set.m_ClipSlots[0];
    EXPECT_EQ(Map(one.m_PositionMap, 2), (std::vector<int16_t>{5, 8}));
    EXPECT_EQ(Map(one.m_QuaternionMap, 1), (std::vector<int16_t>{0}));
    EXPECT_EQ(Map(one.m_ScaleMap, 1), (std::vector<int16_t>{11}));
    EXPECT_EQ(Map(one.m_FloatMap, 2), (std::vector<int16_t>{15, 14}));
    EXPECT_EQ(Map(one.m_IntMap, 1), (std::vector<int16_t>{-1}));
    EXPECT_EQ(one.m_CurveCount, 16u);
    const ClipSlot& two = set.m_ClipSlots[1];
    EXPECT_EQ(Map(two.m_PositionMap, 2), (std::vector<int16_t>{3, 0}));
    EXPECT_EQ(Map(two.m_FloatMap, 2), (std::vector<int16_t>{-1, -1}));
    EXPECT_EQ(Map(two.m_IntMap, 1), (std::vector<int16_t>{6}));
    EXPECT_EQ(two.m_CurveCount, 7u);
    EXPECT_EQ(two.m_ClipIndex, 1);
    DestroyClipSetBindings(b, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

TEST(ClipSetBindingsTest, TheMergedValuesPlay) {
    TwoClips fixture;
    memory::KinetraAllocator heap;
    {
        ControllerRun run(heap, *fixture.controller, fixture.Leaves());
        run.Step(0.1f);
        // The object curve's value 0 picks the first entry of clip 2's mapping; the speed curve drives its
        // parameter; layer 1 overrides position 30 with clip 2's.
        EXPECT_EQ(run.output->m_Values->m_IntValues.Get()[0], 4242);
        EXPECT_FLOAT_EQ(run.memory->m_Values.Get()->m_FloatValues.Get()[0], 0.25f);
        EXPECT_FLOAT_EQ(run.output->m_Values->m_PositionValues.Get()[0].z, 3.5f);
        EXPECT_FLOAT_EQ(run.output->m_Values->m_FloatValues.Get()[1], 0.5f);
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// A clip evaluates up to its last animated curve: a constant transform after it is not counted, and plays the value
// its clip stores when the values hold it (the evaluation then samples every curve; the animator's side of this is
// in its own tests).
TEST(ClipSetBindingsTest, AConstantTransformAfterTheLastAnimatedCurveIsNotCountedAndPlaysItsStoredConstant) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const GenericBinding held[2] = {Property(30, 77), Channel(9, 1)};
    const GenericBinding wide[4] = {Property(40, 78), Property(40, 79), Property(40, 80), Property(40, 81)};
    ClipMuscleConstant* first = MakeClip(arena, {{0.5f}, {0.5f}}, 1, {5, 6, 7}, 1, true);
    ClipMuscleConstant* second = MakeClip(arena, {}, 0, {100, 100, 100, 100}, 1, true);
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}, {2, 0, 1}}, Parameters(arena, {}));
    {
        ControllerRun run(heap, *controller, {{1, first, held, 2}, {2, second, wide, 4}});
        ASSERT_EQ(run.bindings->animatedTransformCount, 0u); // position 9 is constant
        EXPECT_EQ(run.set->m_ClipSlots[0].m_CurveCount, 1u);
        EXPECT_EQ(Map(run.set->m_ClipSlots[0].m_PositionMap, 1), (std::vector<int16_t>{1}));
        EXPECT_EQ(run.set->m_ClipSlots[1].m_CurveCount, 4u);
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame);
            run.Step(0.1f);
            const float4 p = run.output->m_Values->m_PositionValues.Get()[0];
            EXPECT_EQ((std::vector<float>{p.x, p.y, p.z}), (std::vector<float>{5, 6, 7}));
        }
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

TEST(ClipSetBindingsTest, APositionStaysConstantOnlyWhileEveryClipHoldsTheSameBits) {
    struct Case {
        const char* what;
        std::vector<std::vector<float>> secondFrames; // dense: the second clip animates it
        std::vector<float> secondConstants;
        uint32_t animated;
    };
    const float nudged = std::nextafter(2.0f, 3.0f);
    const Case cases[] = {
        {"equal bits", {}, {1, 2, 3}, 0},
        {"one bit apart", {}, {1, nudged, 3}, 1},
        {"animated by the other clip", {{1, 2, 3}, {1, 2, 4}}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        memory::ChainedAllocator arena(16384);
        memory::KinetraAllocator heap;
        const GenericBinding position = Channel(9, 1);
        ClipMuscleConstant* a = MakeClip(arena, {}, 0, {1, 2, 3}, 1);
        ClipMuscleConstant* b = MakeClip(arena, c.secondFrames, 1, c.secondConstants, 1);
        ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}, {2, 0, 1}}, Parameters(arena, {}));
        ClipSetBindings* bindings = BuildLeafClipSet(*controller, {{1, a, &position, 1}, {2, b, &position, 1}}, heap);
        EXPECT_EQ(bindings->animatedTransformCount, c.animated);
        EXPECT_EQ(bindings->transformBindingCount, 1u);
        EXPECT_EQ(bindings->constantValueCount, c.animated ? 0u : 3u);
        DestroyClipSetBindings(bindings, heap);
    }
}

// A mask element names a value's ID: a transform's path, an object reference's attribute.
TEST(ClipSetBindingsTest, SkeletonMasksSelectTransformsByPathObjectsByAttributeAndLeaveFloats) {
    TwoClips fixture;
    fixture.controller->m_LayerArray[1].Get()->m_SkeletonMask.Set([&] {
        auto* mask = New<SkeletonMask>(fixture.arena);
        FillArray(fixture.arena, mask->m_Data, {SkeletonMaskElement{30, 0.0f}});
        return mask;
    }());
    fixture.controller->m_LayerArray[2].Get()->m_SkeletonMask.Set([&] {
        auto* mask = New<SkeletonMask>(fixture.arena);
        FillArray(fixture.arena, mask->m_Data, {SkeletonMaskElement{30, 1.0f}});
        return mask;
    }());
    memory::KinetraAllocator heap;
    ClipSetBindings* b = BuildLeafClipSet(*fixture.controller, fixture.Leaves(), heap);
    struct Expected {
        std::vector<uint8_t> floats, ints, positions, rotations, scales;
    };
    // Values: floats speed and 77, object 88 (path 30), positions 30 and 9, rotation 50, scale 30.
    const Expected layers[3] = {{{1, 1}, {1}, {1, 1}, {1}, {1}},  // no mask: everything
                                {{1, 1}, {0}, {0, 0}, {0}, {0}},  // path 30 at weight 0: floats only
                                {{1, 1}, {0}, {1, 0}, {0}, {1}}}; // path 30 at weight 1: not object 88 (its ID)
    for (uint32_t l = 0; l < 3; ++l) {
        SCOPED_TRACE(l);
        const ValueArrayMask& m = *b->clipSet->m_LayerMasks[l];
        auto bytes = [](const OffsetPtr<uint8_t>& p, uint32_t n) { return std::vector<uint8_t>(p.Get(), p.Get() + n); };
        EXPECT_EQ(bytes(m.m_FloatValues, 2), layers[l].floats);
        EXPECT_EQ(bytes(m.m_IntValues, 1), layers[l].ints);
        EXPECT_EQ(bytes(m.m_PositionValues, 2), layers[l].positions);
        EXPECT_EQ(bytes(m.m_QuaternionValues, 1), layers[l].rotations);
        EXPECT_EQ(bytes(m.m_ScaleValues, 1), layers[l].scales);
    }
    DestroyClipSetBindings(b, heap);
}

TEST(ClipSetBindingsTest, EdgeShapes) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const uint32_t gravity = GetNamedValueID(43);

    // No clips: every count 0, an empty value constant, one empty mask per layer.
    ControllerConstant* two = LayeredController(arena, {{1, 0, 1}, {2, 0, 1}}, Parameters(arena, {}));
    ClipSetBindings* empty = BuildLeafClipSet(*two, {}, heap);
    EXPECT_EQ(empty->floatBindingCount + empty->objectBindingCount + empty->transformBindingCount +
                  empty->constantValueCount + empty->animatedTransformCount,
              0u);
    EXPECT_EQ(empty->clipSet->m_ValueConstant->m_ValueArray.m_Count, 0u);
    ASSERT_NE(empty->clipSet->m_LayerMasks[1], nullptr);
    EXPECT_EQ(empty->clipSet->m_LayerMasks[1]->m_FloatCount, 0u);
    EXPECT_EQ(empty->clipSet->m_GravityWeightIndex, -1);
    DestroyClipSetBindings(empty, heap);

    // The same attribute on two paths: two slots with one ID; the first in value order carries the gravity weight.
    // A clip whose index array names curve 40 evaluates 41 curves though its bindings end at curve 2.
    ControllerConstant* one = LayeredController(arena, {{1, 0, 1}}, Parameters(arena, {}));
    const GenericBinding floats[2] = {Property(20, gravity), Property(10, gravity)};
    ClipMuscleConstant* clip = MakeClip(arena, {}, 0, std::vector<float>(45, 0.5f), 1);
    clip->m_IndexArray[3] = 40;
    ClipSetBindings* b = BuildLeafClipSet(*one, {{1, clip, floats, 2}}, heap);
    const ValueArrayConstant& values = *b->clipSet->m_ValueConstant;
    EXPECT_EQ(Words(values, &ValueConstant::m_ID), (std::vector<uint32_t>{gravity, gravity}));
    EXPECT_EQ(b->floatBindings[0].path, 10u);
    EXPECT_EQ(Map(b->clipSet->m_ClipSlots[0].m_FloatMap, 2), (std::vector<int16_t>{1, 0}));
    EXPECT_EQ(b->clipSet->m_GravityWeightIndex, 0);
    EXPECT_EQ(b->clipSet->m_ClipSlots[0].m_CurveCount, 41u);
    DestroyClipSetBindings(b, heap);

    // Class IDs order by their value, those past 32767 included.
    const GenericBinding classes[2] = {Property(1, 5, 40000), Property(1, 6, 114)};
    ClipSetBindings* ordered = BuildLeafClipSet(*one, {{1, MakeClip(arena, {}, 0, {0, 0}, 1), classes, 2}}, heap);
    ASSERT_EQ(ordered->floatBindingCount, 2u);
    EXPECT_EQ(ordered->floatBindings[0].classID, 114);
    EXPECT_EQ(ordered->floatBindings[1].classID, 40000);
    DestroyClipSetBindings(ordered, heap);

    EXPECT_EQ(BuildClipSetBindings(nullptr, static_cast<const ClipBindingSource*>(nullptr), 0, heap), nullptr);
    DestroyClipSetBindings(nullptr, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// Built from clip references: one that does not resolve, one without muscle data and one whose muscle clip holds
// data but that stores no muscle-clip size (a legacy clip) keep empty entries (with their clip index) and do not
// disturb the clip that plays. Entries padded to the controller's leaves name no clip.
TEST(ClipSetBindingsTest, UnresolvedClipsAndClipsWithoutMuscleDataKeepEmptyEntries) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    AnimationClip* plays = animfixtures::NewClip("plays");
    ClipMuscleConstant* muscle = plays->GetOrCreateMuscleClip();
    muscle->m_Clip.Set(MakeClip(plays->GetClipAllocator(), {}, 0, {1, 2, 3}, 1)->m_Clip.Get());
    plays->m_MuscleClipSize = MuscleClipByteSize(*muscle);
    plays->m_ClipBindingConstant.genericBindings.push_back(Channel(9, 1));
    AnimationClip* bare = animfixtures::NewClip("bare");
    bare->m_ClipBindingConstant.genericBindings.push_back(Channel(7, 1));
    AnimationClip* legacy = animfixtures::NewClip("legacy");
    ClipMuscleConstant* unsized = legacy->GetOrCreateMuscleClip();
    unsized->m_Clip.Set(MakeClip(legacy->GetClipAllocator(), {}, 0, {4, 5, 6}, 1)->m_Clip.Get());
    legacy->m_ClipBindingConstant.genericBindings.push_back(Channel(8, 1));
    ControllerConstant* controller =
        LayeredController(arena, {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}}, Parameters(arena, {}));
    const PPtr<AnimationClip> clips[4] = {PPtr<AnimationClip>::FromInstanceID(987654), PPtr<AnimationClip>(bare),
                                          PPtr<AnimationClip>(plays), PPtr<AnimationClip>(legacy)};
    ClipSetBindings* b = BuildClipSetBindings(controller, clips, 4, heap);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->transformBindingCount, 1u);
    EXPECT_EQ(b->transformBindings[0].path, 9u);
    for (uint32_t i = 0; i < 4; ++i) {
        const ClipSlot& entry = b->clipSet->m_ClipSlots[i];
        EXPECT_EQ(entry.m_ClipIndex, int32_t(i)) << i; // an empty entry still names its place in the list
        EXPECT_EQ(entry.m_Clip != nullptr, i == 2) << i;
        EXPECT_EQ(entry.m_PositionMap != nullptr, i == 2) << i;
    }
    EXPECT_EQ(b->clipSet->m_ClipSlots[2].m_PositionMap[0], 0);
    EXPECT_EQ(BuildClipSetBindings(nullptr, clips, 4, heap), nullptr);
    DestroyClipSetBindings(b, heap);
    // Two clips over the four leaves: two entries, and the leaves past the list play none.
    b = BuildClipSetBindings(controller, clips, 2, heap);
    ASSERT_EQ(b->clipSet->m_ClipCount, 2u);
    EXPECT_EQ((std::vector<int32_t>{LeafEntry(*b->clipSet, 0), LeafEntry(*b->clipSet, 1), LeafEntry(*b->clipSet, 2),
                                    LeafEntry(*b->clipSet, 3)}),
              (std::vector<int32_t>{0, 1, -1, -1}));
    DestroyClipSetBindings(b, heap);
    // Past 496 clips the per-clip sources come from the heap; the entries are the same.
    std::vector<PPtr<AnimationClip>> many(600, PPtr<AnimationClip>(bare));
    many.back() = PPtr<AnimationClip>(plays);
    b = BuildClipSetBindings(controller, many.data(), uint32_t(many.size()), heap);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->clipSet->m_ClipSlots[0].m_Clip, nullptr);
    EXPECT_NE(b->clipSet->m_ClipSlots[599].m_Clip, nullptr);
    EXPECT_EQ(b->transformBindingCount, 1u);
    DestroyClipSetBindings(b, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
    DestroySingleObject(plays);
    DestroySingleObject(bare);
    DestroySingleObject(legacy);
}

} // namespace
