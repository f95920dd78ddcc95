/*
 * Writes animators, controllers and avatars into byte buffers, reads them back into other objects
 * and compares the constants they then hold, with damaged and incomplete data among the inputs.
 * Most tests build a constant from records in the allocator of the asset that will hold it, hand
 * it over with SetAsset, write the asset and read the bytes into a second object. The constant
 * stays reachable through the test's own pointers, so some tests alter it after the handover to
 * get past the check in SetAsset. A refused constant shows as a null GetAsset and a logged
 * message. The remaining tests look at type trees, at the writer's defaults for null records and
 * at registered field names.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/animator/Avatar.h"
#include "engine/animation/kinetra/AvatarConstant.h"
#include "engine/animation/animator/ConstantTransfer.h"
#include "engine/animation/kinetra/HumanBody.h"
#include "engine/animation/kinetra/KinetraAllocator.h"
#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/FieldRenameRegistry.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "tests/support/AnimatorFixtures.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace kinetra;
using namespace animatorfixtures;

// Makes an object of the class that T::kClassID names and gives it a name. The caller owns it and
// ends it with DestroySingleObject. The name matters to the tests: it is stored with the asset and
// quoted in refusal messages.
template <class T> T* Produce(const char* name) {
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    object->SetName(name);
    return object;
}

// Idle -> Run on Speed > 0.5, Run -> Idle on the trigger Jump, in the controller's own arena.
ControllerConstant* TwoStateController(memory::Allocator& a) {
    // The order fixes the value indices: 101 (the float) is value 0 and 104 (the trigger) is value
    // 1. Blend trees and conditions refer to parameters by these IDs, not by index.
    auto* params = Parameters(a, {{101, kFloatType}, {104, kTriggerType}});
    const BlendTreeConstant* idle = CreateSingleClipBlendTree(1, a);
    // A one-dimensional tree over parameter 101 with clip 2 at threshold 0 and clip 3 at threshold
    // 1. It gives Run two leaves where Idle has one, which makes the leaf offsets below differ.
    const BlendTreeConstant* run = Tree1d(a, 101, {{0.0f, 2}, {1.0f, 3}});
    // The number after the conditions is the target's index in the states array below, so Idle
    // must stay at 0 and Run at 1.
    const TransitionConstant* toRun[] = {Transition(a, {Condition(a, kConditionGreater, 101, 0.5f)}, 1, 0.25f)};
    const TransitionConstant* toIdle[] = {Transition(a, {Condition(a, kConditionBoolTrue, 104, 0)}, 0, 0.1f)};
    // Idle plays at speed 1 with path ID 21, Run at speed 2 with path ID 22. The differing numbers
    // let a test tell which state it got back.
    const StateConstant* states[] = {CreateStateConstant(toRun, 1, 1, false, false, 0, &idle, 1, 11, 21, 0, true, a),
                                     CreateStateConstant(toIdle, 1, 2, false, false, 0, &run, 1, 12, 22, 0, true, a)};
    auto* controller = New<ControllerConstant>(a);
    auto* layer = New<LayerConstant>(a);
    layer->m_StateMachineIndex = 0;
    FillRefs(a, controller->m_LayerArray, std::vector<LayerConstant*>{layer});
    FillRefs(a, controller->m_StateMachineArray,
             std::vector<StateMachineConstant*>{CreateStateMachineConstant(states, 2, 0, nullptr, 0, 1, a)});
    controller->m_Values.Set(params);
    // Made from the parameter list, so the default values match it in number and type; a change to
    // the list above needs no change here.
    controller->m_DefaultValues.Set(CreateValueArray(*params, a));
    // Must come after the state machines are linked in, because it numbers the leaves through the
    // controller. Idle's single leaf takes index 0, so Run's two start at offset 1.
    AssignLeafIndexOffsets(*controller);
    return controller;
}

// Checks the end of the stored bytes directly, then reads them into a second animator. A write and
// a read that shared the same mistake in layout would still agree with each other, but not with
// the fixed offsets.
TEST(AnimatorAssetTest, AnAnimatorStoresItsFieldsWithOneAlignmentStep) {
    auto* animator = Produce<Animator>("animator");
    // This value and the next differ from what a new animator has, so the loaded one can only get
    // them from the bytes.
    animator->SetCullingMode(Animator::kBasedOnRenderers);
    animator->SetApplyRootMotion(false);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBuffer(*animator, bytes, 0));
    // ... culling and update modes, the root-motion flag padded to 4, then the two last flags unpadded.
    ASSERT_GE(bytes.size(), 14u);
    // Counted from the end, so fields stored earlier don't matter: culling mode at 0, update mode
    // at 4, root-motion flag at 8 with padding at 9 to 11, then the two flags at 12 and 13, 14
    // bytes in all.
    const uint8_t* tail = bytes.data() + bytes.size() - 14;
    int32_t culling;
    // Copied rather than read through a cast pointer, since the tail need not be aligned for an
    // int32_t.
    memcpy(&culling, tail, 4);
    EXPECT_EQ(culling, Animator::kBasedOnRenderers);
    EXPECT_EQ(tail[8], 0);  // apply root motion
    EXPECT_EQ(tail[12], 1); // has transform hierarchy
    EXPECT_EQ(tail[13], 1); // constant clip sampling allowed

    auto* loaded = Produce<Animator>("loaded");
    ASSERT_TRUE(ReadObjectFromBuffer(*loaded, bytes, 0));
    EXPECT_EQ(loaded->GetCullingMode(), Animator::kBasedOnRenderers);
    EXPECT_FALSE(loaded->GetApplyRootMotion());
    DestroySingleObject(animator);
    DestroySingleObject(loaded);
}

// Follows one controller through a write and a read, and checks a value at each level of nesting:
// layer, state machine, state, blend tree, transition, condition, values and mask.
TEST(AnimatorAssetTest, AControllerReadsBackWhatItWrote) {
    auto* stored = Produce<AnimatorController>("locomotion");
    ControllerConstant* written = TwoStateController(stored->GetAllocator());
    // The layer's skeleton mask (which also says whether the layer carries a generic avatar's root motion).
    auto* mask = New<SkeletonMask>(stored->GetAllocator());
    // One weight of 1 and one of 0, so that both a kept and a masked-out element are seen to
    // survive in order.
    FillArray<SkeletonMaskElement>(stored->GetAllocator(), mask->m_Data, {{0x4849, 1.0f}, {0x77, 0.0f}});
    written->m_LayerArray[0].Get()->m_SkeletonMask.Set(mask);
    ASSERT_TRUE(stored->SetAsset(written, 2048));
    // 21 is Idle's path ID; the table of strings is stored beside the constant and has to come
    // back with it.
    stored->GetTOS()[21] = "Base Layer.Idle";
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBuffer(*stored, bytes, 0));

    // Named differently from the stored controller, so the name check below proves that the name
    // was read.
    auto* loaded = Produce<AnimatorController>("empty");
    ASSERT_TRUE(ReadObjectFromBuffer(*loaded, bytes, 0));
    const ControllerConstant* c = loaded->GetAsset();
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(loaded->GetName(), "locomotion");
    EXPECT_EQ(loaded->GetStringFromID(21), "Base Layer.Idle");
    ASSERT_EQ(c->m_StateMachineArray.m_Count, 1u);
    // The count is asserted before the element is taken, here and below, because indexing an array
    // that came back short would read past it.
    const StateMachineConstant& machine = *c->m_StateMachineArray[0].Get();
    ASSERT_EQ(machine.m_StateConstantArray.m_Count, 2u);
    const StateConstant& run = *machine.m_StateConstantArray[1].Get();
    EXPECT_EQ(run.m_PathID, 22u);
    EXPECT_EQ(run.m_Speed, 2.0f);
    ASSERT_EQ(run.m_LeafInfoArray.m_Count, 1u);
    EXPECT_EQ(run.m_LeafInfoArray[0].m_IDArray.m_Count, 2u);
    // Run's leaves follow Idle's single one, so the offset is 1, as it was assigned before
    // writing.
    EXPECT_EQ(run.m_LeafInfoArray[0].m_IndexOffset, 1u);
    const BlendTreeNodeConstant& root = *run.m_BlendTreeConstantArray[0].Get()->m_NodeArray[0].Get();
    ASSERT_NE(root.m_Blend1dData.Get(), nullptr);
    EXPECT_EQ(root.m_Blend1dData.Get()->m_ChildThresholdArray[1], 1.0f);
    const TransitionConstant& toIdle = *run.m_TransitionConstantArray[0].Get();
    EXPECT_EQ(toIdle.m_ConditionConstantArray[0].Get()->m_EventID, 104u);
    EXPECT_EQ(c->m_Values.Get()->m_ValueArray[1].m_Type, kTriggerType);
    // There is no bool parameter, only a float and a trigger: the count of 1 shows that a
    // trigger's value is kept among the bools.
    EXPECT_EQ(c->m_DefaultValues.Get()->m_BoolCount, 1u);
    // The validator answers with null when it finds nothing wrong.
    EXPECT_EQ(ValidateControllerConstant(*c), nullptr);
    const SkeletonMask* readMask = c->m_LayerArray[0].Get()->m_SkeletonMask.Get();
    ASSERT_NE(readMask, nullptr);
    ASSERT_EQ(readMask->m_Data.m_Count, 2u);
    EXPECT_EQ(readMask->m_Data[0].m_PathHash, 0x4849u);
    EXPECT_EQ(readMask->m_Data[0].m_Weight, 1.0f);
    EXPECT_EQ(readMask->m_Data[1].m_Weight, 0.0f);
    DestroySingleObject(loaded);
    DestroySingleObject(stored);
}

// Damages a controller and an avatar in ways their checks must catch, on reading and on SetAsset
// alike. After a refusal the object holds no constant, even if it held a good one before.
TEST(AnimatorAssetTest, BadControllerAndAvatarDataIsRefusedWithAnError) {
    // A controller whose layer names a state machine it does not have: written unchecked, refused when read.
    auto* stored = Produce<AnimatorController>("broken");
    ControllerConstant* constant = TwoStateController(stored->GetAllocator());
    // The constant is still valid here. The index is changed only afterwards, in the record the
    // controller now holds, because SetAsset would refuse it otherwise.
    ASSERT_TRUE(stored->SetAsset(constant, 0));
    // The controller has one state machine, so 0 is the only index in range.
    constant->m_LayerArray[0].Get()->m_StateMachineIndex = 7;
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBuffer(*stored, bytes, 0));
    auto* loaded = Produce<AnimatorController>("loaded");
    {
        LogCapture log;
        ReadObjectFromBuffer(*loaded, bytes, 0);
        // The message names 'broken', the stored name, not 'loaded': the name has already been
        // read when the constant is refused.
        EXPECT_TRUE(log.Contains("AnimatorController 'broken' refused: layer state machine out of range"));
    }
    EXPECT_EQ(loaded->GetAsset(), nullptr);
    EXPECT_EQ(loaded->GetClipSetBindings(), nullptr);
    {
        LogCapture log;
        EXPECT_FALSE(stored->SetAsset(constant, 0)); // the builder's check is the same
        EXPECT_TRUE(log.Contains("refused"));
    }

    // A truncated stream is refused too, and reading never runs past it.
    DynamicArray<uint8_t> shortBytes;
    shortBytes.assign(bytes.begin(), bytes.begin() + bytes.size() / 2);
    {
        LogCapture log;
        ReadObjectFromBuffer(*loaded, shortBytes, 0);
        EXPECT_EQ(loaded->GetAsset(), nullptr);
    }

    // An avatar whose skeleton lists a child before its parent.
    auto* avatar = Produce<Avatar>("body");
    memory::Allocator& a = avatar->GetAllocator();
    auto* constantAvatar = New<AvatarConstant>(a);
    Skeleton* skeleton = CreateSkeleton(3, 0, a);
    // A parent must have a lower index than its child. Here node 1 hangs on 0 and node 2 on 1,
    // which keeps that order.
    skeleton->m_Node.Get()[1].m_ParentId = 0;
    skeleton->m_Node.Get()[2].m_ParentId = 1;
    constantAvatar->m_AvatarSkeleton.Set(skeleton);
    constantAvatar->m_AvatarSkeletonPose.Set(CreateSkeletonPose(*skeleton, a));
    // Root motion on node 1 through the chain 0 -> 1.
    constantAvatar->m_RootMotionBoneIndex = 1;
    Skeleton* chain = CreateSkeleton(2, 0, a);
    chain->m_Node.Get()[1].m_ParentId = 0;
    constantAvatar->m_RootMotionSkeleton.Set(chain);
    // Maps each node of the chain to its node in the avatar skeleton; the last entry is node 1,
    // the root-motion bone.
    FillArray<int32_t>(a, constantAvatar->m_RootMotionSkeletonIndexArray, {0, 1});
    avatar->SetAsset(constantAvatar, 0);
    DynamicArray<uint8_t> good;
    ASSERT_TRUE(WriteObjectToBuffer(*avatar, good, 0));
    // Node 1 now names node 2 as its parent, a higher index than its own. The good bytes were
    // written before this change and are not affected.
    skeleton->m_Node.Get()[1].m_ParentId = 2;
    DynamicArray<uint8_t> bad;
    ASSERT_TRUE(WriteObjectToBuffer(*avatar, bad, 0));

    auto* read = Produce<Avatar>("read");
    // The good avatar is read first, so the refused read further down has a constant to drop and a
    // null result means something.
    ASSERT_TRUE(ReadObjectFromBuffer(*read, good, 0));
    ASSERT_NE(read->GetAsset(), nullptr);
    EXPECT_EQ(read->GetAsset()->m_AvatarSkeleton.Get()->m_Count, 3u);
    EXPECT_EQ(read->GetAsset()->m_RootMotionBoneIndex, 1);
    ASSERT_NE(read->GetAsset()->m_RootMotionSkeleton.Get(), nullptr);
    EXPECT_EQ(read->GetAsset()->m_RootMotionSkeleton.Get()->m_Node.Get()[1].m_ParentId, 0);
    ASSERT_EQ(read->GetAsset()->m_RootMotionSkeletonIndexArray.m_Count, 2u);
    EXPECT_EQ(read->GetAsset()->m_RootMotionSkeletonIndexArray[1], 1);
    EXPECT_FALSE(read->IsHuman());
    {
        LogCapture log;
        ReadObjectFromBuffer(*read, bad, 0);
        EXPECT_TRUE(log.Contains("Avatar 'body' refused: avatar skeleton is malformed"));
    }
    EXPECT_EQ(read->GetAsset(), nullptr);
    // The same malformed constant handed over in code is refused as well.
    {
        LogCapture log;
        // The avatar has held this very constant since before it was altered. The refusal takes it
        // away as well, so the avatar ends up without one.
        EXPECT_FALSE(avatar->SetAsset(constantAvatar, 0));
        EXPECT_TRUE(log.Contains("Avatar 'body' refused: avatar skeleton is malformed"));
    }
    EXPECT_EQ(avatar->GetAsset(), nullptr);

    // The list needs one common type, hence the casts. The constants are not freed one by one,
    // since their records came from the allocators of these objects.
    for (Object* object : {static_cast<Object*>(read), static_cast<Object*>(avatar), static_cast<Object*>(loaded),
                           static_cast<Object*>(stored)})
        DestroySingleObject(object);
}

// An avatar stored without a human description still stores a human record, and its hands, made for the missing
// references: they read back with the defaults of a new Human and Hand, so no bone or finger maps node 0.
TEST(AnimatorAssetTest, AHumanRecordMadeForAMissingReferenceHasTheDefaults) {
    auto* avatar = Produce<Avatar>("plain");
    memory::Allocator& a = avatar->GetAllocator();
    // The human reference is left null on purpose; the record examined below is the one the writer
    // made for it.
    auto* constantAvatar = New<AvatarConstant>(a);
    Skeleton* skeleton = CreateSkeleton(1, 0, a);
    constantAvatar->m_AvatarSkeleton.Set(skeleton);
    constantAvatar->m_AvatarSkeletonPose.Set(CreateSkeletonPose(*skeleton, a));
    ASSERT_TRUE(avatar->SetAsset(constantAvatar, 0));
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBuffer(*avatar, bytes, 0));
    auto* read = Produce<Avatar>("read");
    ASSERT_TRUE(ReadObjectFromBuffer(*read, bytes, 0));
    ASSERT_NE(read->GetAsset(), nullptr);
    const Human* human = read->GetAsset()->m_Human.Get();
    ASSERT_NE(human, nullptr);
    float massSum = 0.0f;
    for (int b = 0; b < kHumanBoneCount; ++b) {
        EXPECT_EQ(human->m_HumanBoneIndex[b], -1) << b;
        EXPECT_EQ(human->m_ColliderIndex[b], -1) << b;
        massSum += human->m_HumanBoneMass[b];
    }
    // The masses are fractions of the whole body, so they add up to 1 within float rounding.
    EXPECT_NEAR(massSum, 1.0f, 1e-6f);
    // The chest's share is 24 / 82.5, about 0.291.
    EXPECT_FLOAT_EQ(human->m_HumanBoneMass[kChest], 24.0f / 82.5f);
    EXPECT_EQ(human->m_Scale, 1.0f);
    EXPECT_EQ(human->m_ArmTwist, 0.5f);
    EXPECT_EQ(human->m_LegTwist, 0.5f);
    EXPECT_EQ(human->m_ArmStretch, 0.05f);
    EXPECT_EQ(human->m_LegStretch, 0.05f);
    EXPECT_EQ(human->m_RootX.q.w, 1.0f);
    for (const Hand* hand : {human->m_LeftHand.Get(), human->m_RightHand.Get()}) {
        ASSERT_NE(hand, nullptr);
        for (int32_t index : hand->m_HandBoneIndex) EXPECT_EQ(index, -1);
    }
    // Having a human record is not enough to count as human.
    EXPECT_FALSE(read->IsHuman());
    for (Object* object : {static_cast<Object*>(read), static_cast<Object*>(avatar)}) DestroySingleObject(object);
}

// Every truncation and a sweep of single-byte changes of a stored controller: each read is refused or yields a
// constant the runtime can play without reading out of bounds.
TEST(AnimatorAssetTest, DamagedControllerStreamsAreRefusedOrPlayable) {
    auto* stored = Produce<AnimatorController>("locomotion");
    ASSERT_TRUE(stored->SetAsset(TwoStateController(stored->GetAllocator()), 2048));
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBuffer(*stored, bytes, 0));
    // Plays whatever a read left behind: nothing when it was refused, otherwise three steps of 0.3
    // s. Nothing is asserted about the result, so an out-of-bounds read shows as a crash or in a
    // memory checker. The run is declared after its heap and so is destroyed before it.
    auto play = [](AnimatorController& controller) {
        const ControllerConstant* c = controller.GetAsset();
        const ClipSetBindings* set = controller.GetClipSetBindings();
        if (c == nullptr || set == nullptr) return;
        memory::KinetraAllocator heap;
        ControllerRun run(heap, *c, {});
        for (int frame = 0; frame < 3; ++frame) run.Step(0.3f, true);
    };
    // Lives through both sweeps to take in the many refusal messages; its text is not examined.
    LogCapture quiet;
    // Covers each length from the empty stream up to one byte short of the whole.
    for (size_t length = 0; length < bytes.size(); ++length) {
        DynamicArray<uint8_t> cut;
        cut.assign(bytes.begin(), bytes.begin() + length);
        auto* loaded = Produce<AnimatorController>("cut");
        ReadObjectFromBuffer(*loaded, cut, 0);
        play(*loaded);
        DestroySingleObject(loaded);
    }
    for (size_t at = 0; at < bytes.size(); ++at) {
        // 0xFF sets every bit, 0x7F all but the top one, and 0x01 gives a small number that may
        // well pass as valid. That is three reads for each byte of the stream.
        for (uint8_t value : {uint8_t(0xFF), uint8_t(0x7F), uint8_t(0x01)}) {
            DynamicArray<uint8_t> changed;
            // Copied afresh from the undamaged bytes, so that only one byte differs at a time.
            changed.assign(bytes.begin(), bytes.end());
            changed[at] = value;
            auto* loaded = Produce<AnimatorController>("changed");
            ReadObjectFromBuffer(*loaded, changed, 0);
            play(*loaded);
            DestroySingleObject(loaded);
        }
    }
    DestroySingleObject(stored);
}


// The node flags stored type trees carry: the animator's root-motion and hierarchy flags, and every two-float
// vector of the controller constant (the blend-tree positions).
TEST(AnimatorAssetTest, TypeTreesMarkTheStoredFlagsAndTwoFloatVectors) {
    auto* animator = Produce<Animator>("animator");
    TypeTree tree;
    // This transfer records the type and name of each field it passes into the tree instead of
    // storing values.
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    TransferObject(*animator, transfer);
    EXPECT_EQ(tree.m_Version, 3);
    // The two fields marked false are the counter-check: without them, a flag set on every field
    // would pass too.
    for (const auto& [field, flagged] : std::vector<std::pair<const char*, bool>>{
             {"m_ApplyRootMotion", true}, {"m_HasTransformHierarchy", true},
             {"m_AllowConstantClipSamplingOptimization", false}, {"m_UpdateMode", false}}) {
        const TypeTree* node = tree.FindChildByPath(field);
        ASSERT_NE(node, nullptr) << field;
        EXPECT_EQ((node->m_MetaFlags & 0x800000) != 0, flagged) << field;
    }
    DestroySingleObject(animator);

    auto* controller = Produce<AnimatorController>("controller");
    TypeTree controllerTree;
    TypeTreeTransfer controllerTransfer(controllerTree, 0, nullptr, 0);
    TransferObject(*controller, controllerTransfer);
    int vectors = 0;
    // Walks the whole tree with an explicit stack, because the vectors lie at different depths.
    // The order of visits does not matter.
    std::vector<const TypeTree*> pending = {&controllerTree};
    while (!pending.empty()) {
        const TypeTree* node = pending.back();
        pending.pop_back();
        if (std::string(node->m_TypeName.c_str()) == "Vector2f") {
            ++vectors;
            EXPECT_NE(node->m_MetaFlags & 0x200000, 0) << node->m_FieldName.c_str();
        }
        for (const TypeTree* child : node->m_Children) pending.push_back(child);
    }
    // Without this minimum the loop would pass even if it found no vector at all.
    EXPECT_GE(vectors, 2); // the child positions and the pair vectors
    DestroySingleObject(controller);
}


// A record a writer meets as a null pointer is written as its default and kept: a layer on state machine 0 with the
// IK pass, a state at speed 1 with IK on the feet, an atomic transition, a condition of mode 1, a blend-tree node
// with no blend parameters and no clip.
TEST(AnimatorAssetTest, NullRecordsAreWrittenAsTheirDefaults) {
    // No object owns this constant, so the arena is the test's own. It has to outlive the checks
    // at the end, which read the records built here and those added by the writer.
    memory::ChainedAllocator arena(4096);
    auto* c = New<ControllerConstant>(arena);
    // The array has one element whose reference is null; that differs from an empty array, for
    // which there would be nothing to write.
    FillRefs(arena, c->m_LayerArray, std::vector<LayerConstant*>{nullptr});
    auto* machine = New<StateMachineConstant>(arena);
    auto* state = New<StateConstant>(arena);
    auto* transition = New<TransitionConstant>(arena);
    FillRefs(arena, transition->m_ConditionConstantArray, std::vector<ConditionConstant*>{nullptr});
    // The first transition is real so that the writer reaches the null condition inside it; the
    // second is the null record to be filled in. The states below are paired in the same way, with
    // the null one first.
    FillRefs(arena, machine->m_AnyStateTransitionConstantArray, std::vector<TransitionConstant*>{transition, nullptr});
    auto* tree = New<BlendTreeConstant>(arena);
    FillRefs(arena, tree->m_NodeArray, std::vector<BlendTreeNodeConstant*>{nullptr});
    FillRefs(arena, state->m_BlendTreeConstantArray, std::vector<BlendTreeConstant*>{tree});
    FillRefs(arena, machine->m_StateConstantArray, std::vector<StateConstant*>{nullptr, state});
    FillRefs(arena, c->m_StateMachineArray, std::vector<StateMachineConstant*>{machine});
    // The callback is a plain function with one untyped pointer, so the constant and the allocator
    // travel to it together in this struct.
    struct Context {
        ControllerConstant* constant;
        memory::Allocator* allocator;
    } context{c, &arena};
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteToBufferWith(
        bytes, 0,
        [](BinaryWriteTransfer& transfer, void* raw) {
            auto* context = static_cast<Context*>(raw);
            // Has to be set before the transfer starts, so that the allocator is there when the
            // writer meets a null record.
            transfer.SetUserData(context->allocator);
            TransferControllerConstant(transfer, *context->constant, "m_Controller");
        },
        &context));
    // Looks at the constant that was written, not at a copy read back: the writer has put the
    // default record into the source.
    const LayerConstant* layer = c->m_LayerArray[0].Get();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->m_StateMachineIndex, 0u);
    EXPECT_TRUE(layer->m_IKPass);
    // Index 0 was the null state; index 1 is the real one that carries the blend tree.
    const StateConstant* written = machine->m_StateConstantArray[0].Get();
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->m_Speed, 1.0f);
    EXPECT_TRUE(written->m_IKOnFeet);
    EXPECT_FALSE(written->m_Loop);
    const TransitionConstant* any = machine->m_AnyStateTransitionConstantArray[1].Get();
    ASSERT_NE(any, nullptr);
    EXPECT_TRUE(any->m_Atomic);
    EXPECT_FALSE(any->m_CanTransitionToSelf);
    const ConditionConstant* condition = transition->m_ConditionConstantArray[0].Get();
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->m_ConditionMode, 1u);
    const BlendTreeNodeConstant* node = tree->m_NodeArray[0].Get();
    ASSERT_NE(node, nullptr);
    // All bits set stands for none here. Zero would not do, since it is a usable clip index.
    for (uint32_t id : {node->m_BlendEventID, node->m_BlendEventYID, node->m_ClipID, node->m_ClipIndex})
        EXPECT_EQ(id, 0xFFFFFFFFu);
    // Neither value array was set above, so these two also come from the write.
    EXPECT_NE(c->m_Values.Get(), nullptr);
    EXPECT_NE(c->m_DefaultValues.Get(), nullptr);
}

// An avatar written before it was ever read writes (and keeps) the default human: no bones, unit scale, half
// twists, the body's masses, and hands with no bones. It is not a human avatar.
TEST(AnimatorAssetTest, AnAvatarNeverReadWritesTheDefaultHuman) {
    auto* stored = Produce<Avatar>("new");
    DynamicArray<uint8_t> bytes;
    // No constant was ever given to this avatar; writing it makes one.
    ASSERT_TRUE(WriteObjectToBuffer(*stored, bytes, 0));
    auto* loaded = Produce<Avatar>("loaded");
    ASSERT_TRUE(ReadObjectFromBuffer(*loaded, bytes, 0));
    // The stored avatar shows that the writer keeps what it made, the loaded one that the same
    // defaults are in the bytes.
    for (Avatar* avatar : {stored, loaded}) {
        SCOPED_TRACE(avatar->GetName());
        ASSERT_NE(avatar->GetAsset(), nullptr);
        const Human* human = avatar->GetAsset()->m_Human.Get();
        ASSERT_NE(human, nullptr);
        EXPECT_EQ(human->m_Scale, 1.0f);
        EXPECT_EQ(human->m_ArmTwist, 0.5f);
        EXPECT_EQ(human->m_LegTwist, 0.5f);
        EXPECT_EQ(human->m_HumanBoneIndex[kHips], -1);
        EXPECT_EQ(human->m_ColliderIndex[kHead], -1);
        EXPECT_GT(human->m_HumanBoneMass[kHips], 0.0f);
        for (const OffsetPtr<Hand>* hand : {&human->m_LeftHand, &human->m_RightHand}) {
            ASSERT_NE(hand->Get(), nullptr);
            EXPECT_EQ(hand->Get()->m_HandBoneIndex[0], -1);
            // First and last entry together show that the whole array was filled.
            EXPECT_EQ(hand->Get()->m_HandBoneIndex[kHandBoneCount - 1], -1);
        }
        EXPECT_FALSE(avatar->IsHuman());
    }
    DestroySingleObject(stored);
    DestroySingleObject(loaded);
}

// An avatar whose human-skeleton index array has the wrong length gets it rebuilt by node IDs (-1 where the avatar
// skeleton lacks the node); one with a human skeleton of no nodes, or a right-length array, is left as it is.
TEST(AnimatorAssetTest, ConsistencyRebuildsAHumanIndexArrayOfTheWrongLength) {
    auto* avatar = Produce<Avatar>("human");
    memory::Allocator& a = avatar->GetAllocator();
    auto* constant = New<AvatarConstant>(a);
    Skeleton* body = CreateSkeleton(3, 0, a);
    Skeleton* humanSkeleton = CreateSkeleton(2, 0, a);
    // The avatar skeleton has IDs 500, 501 and 502; the human skeleton below has 502 and 999. So
    // the rebuilt map should be 2 for the first human node and -1 for the second, whose ID is not
    // found.
    for (uint32_t i = 0; i < 3; ++i) body->m_ID.Get()[i] = 500 + i;
    for (uint32_t i = 1; i < 3; ++i) body->m_Node.Get()[i].m_ParentId = 0;
    humanSkeleton->m_ID.Get()[0] = 502;
    humanSkeleton->m_ID.Get()[1] = 999;
    humanSkeleton->m_Node.Get()[1].m_ParentId = 0;
    auto* human = New<Human>(a);
    InitHuman(*human);
    human->m_Skeleton.Set(humanSkeleton);
    constant->m_AvatarSkeleton.Set(body);
    constant->m_Human.Set(human);
    // One entry for two human nodes: this mismatch in length is what sets off the rebuild.
    FillArray<int32_t>(a, constant->m_HumanSkeletonIndexArray, {0});
    ASSERT_TRUE(avatar->SetAsset(constant, 0));
    avatar->CheckConsistency();
    // A reference into the avatar's constant, so the checks further down see later changes through
    // it.
    const BlobArray<int32_t>& map = avatar->GetAsset()->m_HumanSkeletonIndexArray;
    ASSERT_EQ(map.m_Count, 2u);
    EXPECT_EQ(map[0], 2);
    EXPECT_EQ(map[1], -1);
    const int32_t* rebuilt = map.m_Data.Get();
    avatar->CheckConsistency();
    // The same storage address shows that the second call left the array alone instead of building
    // an equal one.
    EXPECT_EQ(map.m_Data.Get(), rebuilt);

    // With no human nodes the length of 1 is a mismatch too, yet the entry must stay as it is.
    humanSkeleton->m_Count = 0;
    FillArray<int32_t>(a, constant->m_HumanSkeletonIndexArray, {1});
    avatar->CheckConsistency();
    EXPECT_EQ(map.m_Count, 1u);
    EXPECT_EQ(map[0], 1);
    DestroySingleObject(avatar);
}


// Older data's names of constant fields, as the Animator's initialisation registers them.
TEST(AnimatorAssetTest, OlderConstantFieldNamesAreRegistered) {
    const struct {
        const char* type;
        const char* former;
        const char* current;
    } renames[] = {{"ControllerConstant", "m_HumanLayerCount", "m_LayerCount"},
                   {"ControllerConstant", "m_HumanLayerArray", "m_LayerArray"},
                   {"AvatarConstant", "m_Skeleton", "m_AvatarSkeleton"},
                   {"AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose"},
                   {"StateConstant", "m_ID", "m_PathID"}};
    for (const auto& r : renames) {
        // The lookup goes from the type and today's name to the former names. Asserting exactly
        // one result guards the access to the first element and would also catch a rename
        // registered twice.
        const std::vector<const char*> former = GetFormerFieldNames(r.type, r.current);
        ASSERT_EQ(former.size(), 1u) << r.type << "." << r.current;
        EXPECT_STREQ(former[0], r.former);
    }
}

} // namespace

// A reference inside a constant is its offset alone: a record copied elsewhere carries no address beside it that
// would point into the old place.
static_assert(sizeof(kinetra::OffsetPtr<kinetra::Skeleton>) == sizeof(intptr_t));
