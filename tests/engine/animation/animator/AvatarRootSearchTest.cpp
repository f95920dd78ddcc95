/*
 * Checks how an avatar's skeleton is matched to a transform hierarchy, alone and as part of an
 * animator's update. The search tests build a skeleton and a tree of game objects and compare the
 * transform chosen; the animator tests add a clip and a controller, run one update and read where
 * the game objects ended up. Both depend on hashed paths or names agreeing between skeleton, clip
 * binding and hierarchy. One further test pins the virtual table order of the skinned mesh
 * interface.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/animator/Avatar.h"
#include "engine/animation/animator/AvatarRootSearch.h"
#include "engine/animation/animator/KinetraAnimation.h"
#include "engine/animation/kinetra/AvatarConstant.h"
#include "engine/animation/kinetra/KinetraAllocator.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/AnimatorFixtures.h"
#include "tests/support/TestComponents.h"

namespace {

using namespace kinetra;
using namespace animatorfixtures;

// A skeleton from (path, parent) rows; row 0 is the root with path "".
Skeleton* SkeletonOf(memory::Allocator& a, std::initializer_list<std::pair<const char*, int32_t>> rows) {
    // A parent is given by row number: in {"hips/leg", 1} the parent is row 1, hips. The ID stored
    // for a node hashes its full path, not its last name.
    Skeleton* skeleton = CreateSkeleton(static_cast<uint32_t>(rows.size()), 0, a);
    uint32_t i = 0;
    for (const auto& [path, parent] : rows) {
        skeleton->m_Node.Get()[i].m_ParentId = parent;
        skeleton->m_ID.Get()[i] = AnimationNameHash(path);
        ++i;
    }
    return skeleton;
}

// The tests destroy only the top object, and its children go with it.
GameObject* Child(GameObject* parent, const char* name) {
    GameObject* child = MakeTestGameObject(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
}

// Skinned meshes reach the animation module through the interface's table: the four operations take slots 0 to 3 in
// their order (the destructors follow), and the one registered instance cannot be copied.
TEST(KinetraAnimationTest, TheInterfaceKeepsItsSlotOrderAndCannotBeCopied) {
    EXPECT_FALSE(std::is_copy_constructible_v<KinetraAnimation>);
    EXPECT_FALSE(std::is_copy_assignable_v<KinetraAnimation>);
    // A pointer to a virtual member holds 1 + the slot's byte offset in the table (the platform's C++ ABI).
    auto slot = [](auto member) {
        // Mirrors the two words of a member pointer. The division below turns the byte offset into
        // a slot number: with 8-byte pointers a stored 17 gives (17 - 1) / 8 = 2.
        struct {
            uintptr_t ptr;
            ptrdiff_t adjust;
        } raw;
        static_assert(sizeof(member) == sizeof(raw));
        std::memcpy(&raw, &member, sizeof(raw));
        return (raw.ptr - 1) / sizeof(void*);
    };
    EXPECT_EQ(slot(&IAnimation::GetGlobalSpaceSkeletonPose), 0u);
    EXPECT_EQ(slot(&IAnimation::CalculateSkinMatrices), 1u);
    EXPECT_EQ(slot(&IAnimation::GetCalculateSkinMatricesTask), 2u);
    EXPECT_EQ(slot(&IAnimation::PathHashesToIndices), 3u);
}

TEST(AvatarRootSearchTest, PathHashesMatchTheBindingHashes) {
    // The running value starts at all ones and is complemented only for comparison. The
    // uncomplemented value is what the next segment continues from, and the append supplies the
    // slash between segments.
    const uint32_t hips = AppendPathHash(0xFFFFFFFFu, "hips");
    EXPECT_EQ(~hips, AnimationNameHash("hips"));
    EXPECT_EQ(~AppendPathHash(hips, "leg"), AnimationNameHash("hips/leg"));
}

TEST(AvatarRootSearchTest, TheBestMatchingTransformWinsAndTheFirstWinsTies) {
    memory::ChainedAllocator arena(4096);
    Skeleton* skeleton = SkeletonOf(arena, {{"", -1}, {"hips", 0}, {"hips/leg", 1}, {"hips/arm", 1}});
    GameObject* body = MakeTestGameObject("body");
    Transform& start = *body->GetTransform();
    EXPECT_EQ(FindAvatarRoot(*skeleton, nullptr, 0, start, true), nullptr); // no children: nothing scores

    // body/a/hips/leg scores 2, body/b/hips/{leg, arm} 3, body/c/hips/{arm, leg} 3 (later, so b keeps it).
    GameObject* a = Child(body, "a");
    Child(Child(a, "hips"), "leg");
    GameObject* b = Child(body, "b");
    GameObject* bHips = Child(b, "hips");
    Child(bHips, "leg");
    Child(bHips, "arm");
    GameObject* c = Child(body, "c");
    GameObject* cHips = Child(c, "hips");
    // The same children as under b in the opposite order: order does not change the score, so b
    // and c tie.
    Child(cHips, "arm");
    Child(cHips, "leg");
    const uint64_t heapBefore = GetThreadHeapAllocationCount();
    EXPECT_EQ(FindAvatarRoot(*skeleton, nullptr, 0, start, true), b->GetTransform());
    EXPECT_EQ(GetThreadHeapAllocationCount() - heapBefore, 0u); // the candidate list is temporary memory

    // Stripped hierarchies match direct children by their own names.
    const uint32_t names[] = {AnimationNameHash(""), AnimationNameHash("hips"), AnimationNameHash("leg"),
                              AnimationNameHash("arm")};
    // Here bHips has two direct children with known names, leg and arm. The hips under a has one,
    // and b itself has only hips; the hips under c also reaches two but comes later.
    EXPECT_EQ(FindAvatarRoot(*skeleton, names, 4, start, false), bHips->GetTransform());
    DestroyObjectImmediate(body);
}

TEST(AvatarRootSearchTest, AnAnimatorBindsItsClipsBelowTheAvatarRoot) {
    GameObject* body = MakeTestGameObject("body");
    // The extra level makes the full path from the body model/hips, while skeleton and clip say
    // hips. The binding resolves only if the avatar root is found to be model.
    GameObject* model = Child(body, "model");
    GameObject* hips = Child(model, "hips");

    auto* avatar = static_cast<Avatar*>(
        Object::Produce(Avatar::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    memory::Allocator& b = avatar->GetAllocator();
    auto* constant = New<AvatarConstant>(b);
    Skeleton* skeleton = SkeletonOf(b, {{"", -1}, {"hips", 0}});
    constant->m_AvatarSkeleton.Set(skeleton);
    constant->m_AvatarSkeletonPose.Set(CreateSkeletonPose(*skeleton, b));
    avatar->SetAsset(constant, 0);

    // A clip placing "hips" (relative to the avatar root) at x 4.
    AnimationClip* clip = animfixtures::NewClip("Pose");
    ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
    muscle->m_Clip.Set(MakeClip(clip->GetClipAllocator(), {}, 0, {4, 0, 0}, 1, true)->m_Clip.Get());
    clip->m_MuscleClipSize = MuscleClipByteSize(*muscle);
    muscle->m_StopTime = 1;
    // Attribute 1 of class ID 4 is a transform's position and takes the clip's three curves.
    GenericBinding binding;
    binding.path = AnimationNameHash("hips");
    binding.attribute = 1;
    binding.classID = 4;
    clip->m_ClipBindingConstant.genericBindings.push_back(binding);

    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    memory::Allocator& a = controller->GetAllocator();
    // The layer's clip ID is the hash of the clip's name, here Pose.
    ControllerConstant* c = LayeredController(a, {{AnimationNameHash("Pose"), 0, 1}}, Parameters(a, {}));
    ASSERT_TRUE(controller->SetAsset(c, 0));
    controller->SetAnimationClips({PPtr<AnimationClip>(clip)});

    auto* animator = AddTestComponent<Animator>(*body);
    animator->SetAvatar(avatar);
    animator->SetController(controller);
    animator->Update(0.1f);
    EXPECT_EQ(animator->GetAvatarRoot(), model->GetTransform());
    EXPECT_NEAR(hips->GetTransform()->GetLocalPosition().x, 4.0f, 1e-5f);

    DestroyObjectImmediate(body);
    for (Object* object : std::initializer_list<Object*>{controller, avatar, clip}) DestroySingleObject(object);
}

TEST(AvatarRootSearchTest, AStrippedHierarchyPlacesTheRootsChildrenAtTheirNodes) {
    // The model keeps only "hand" below the body; the skeleton has hips and hips/hand.
    GameObject* body = MakeTestGameObject("body");
    // The offset along z shows whether the result is placed relative to the body: a hand placed
    // without the body's position would read z 0.
    body->GetTransform()->SetPosition(Vector3f(0, 0, 10));
    GameObject* hand = Child(body, "hand");

    auto* avatar = static_cast<Avatar*>(
        Object::Produce(Avatar::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    memory::Allocator& b = avatar->GetAllocator();
    auto* constant = New<AvatarConstant>(b);
    Skeleton* skeleton = SkeletonOf(b, {{"", -1}, {"hips", 0}, {"hips/hand", 1}});
    constant->m_AvatarSkeleton.Set(skeleton);
    SkeletonPose* pose = CreateSkeletonPose(*skeleton, b);
    (*pose)[2].t = F4(0, 1, 0, 0); // the hand rests 1 above the hips
    constant->m_AvatarSkeletonPose.Set(pose);
    // One entry per skeleton node in the same order, with plain names: the third is hand, where
    // the skeleton's own ID hashes hips/hand. The hand is matched by this name, since hips is
    // missing from its path below the body.
    FillArray(b, constant->m_SkeletonNameIDArray,
              {AnimationNameHash(""), AnimationNameHash("hips"), AnimationNameHash("hand")});
    avatar->SetAsset(constant, 0);

    AnimationClip* clip = animfixtures::NewClip("Pose");
    ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
    // Moves hips, a node with no game object, so the effect can be seen only through hand and the
    // pose output.
    muscle->m_Clip.Set(MakeClip(clip->GetClipAllocator(), {}, 0, {2, 0, 0}, 1, true)->m_Clip.Get());
    clip->m_MuscleClipSize = MuscleClipByteSize(*muscle);
    muscle->m_StopTime = 1;
    GenericBinding hips;
    hips.path = AnimationNameHash("hips");
    hips.attribute = 1;
    hips.classID = 4;
    clip->m_ClipBindingConstant.genericBindings.push_back(hips);
    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    memory::Allocator& a = controller->GetAllocator();
    ASSERT_TRUE(controller->SetAsset(LayeredController(a, {{AnimationNameHash("Pose"), 0, 1}}, Parameters(a, {})), 0));
    controller->SetAnimationClips({PPtr<AnimationClip>(clip)});

    auto* animator = AddTestComponent<Animator>(*body);
    // Set before the update, since it makes the animator match the body's direct children by name.
    animator->SetHasTransformHierarchy(false);
    animator->SetAvatar(avatar);
    animator->SetController(controller);
    animator->Update(0.1f);
    // The world position adds up the body (0, 0, 10), the hips (2, 0, 0) and the resting hand (0,
    // 1, 0) to (2, 1, 10).
    const Vector3f p = hand->GetTransform()->GetPosition();
    EXPECT_NEAR(p.x, 2.0f, 1e-5f); // hips moved to x 2 by the clip
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.z, 10.0f, 1e-5f);
    ASSERT_NE(animator->GetSkeletonPoseOutput(), nullptr);
    EXPECT_NEAR((*animator->GetSkeletonPoseOutput())[1].t.x, 2.0f, 1e-5f);

    DestroyObjectImmediate(body);
    for (Object* object : std::initializer_list<Object*>{controller, avatar, clip}) DestroySingleObject(object);
}

} // namespace
