#include <gtest/gtest.h>

#include <vector>

#include <unistd.h>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorOverrideController.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/CachedStreamReader.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/ResourceImage.h"
#include "engine/serialize/TransferUtility.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/AnimatorFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"
#include "tests/support/UserListRecorder.h"

namespace {

using namespace kinetra;
using namespace animatorfixtures;

// A clip holding "arm" at local x.
AnimationClip* ArmAt(const char* name, float x) {
    AnimationClip* clip = animfixtures::NewClip(name);
    ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
    ClipMuscleConstant* source = MakeClip(clip->GetClipAllocator(), {}, 0, {x, 0, 0}, 1, true);
    muscle->m_Clip.Set(source->m_Clip.Get());
    clip->m_MuscleClipSize = MuscleClipByteSize(*muscle);
    muscle->m_StopTime = 1;
    muscle->m_LoopTime = true;
    GenericBinding arm;
    arm.path = AnimationNameHash("arm");
    arm.attribute = 1;
    arm.classID = 4;
    clip->m_ClipBindingConstant.genericBindings.push_back(arm);
    return clip;
}

template <class T> T* ProduceAsset(const char* name) {
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    object->SetName(name);
    return object;
}

int32_t IdOf(const Object* object) { return object->GetInstanceID(); }

std::vector<int32_t> Ids(const std::vector<PPtr<AnimationClip>>& clips) {
    std::vector<int32_t> ids;
    for (const PPtr<AnimationClip>& clip : clips) ids.push_back(clip.GetInstanceID());
    return ids;
}

// A base controller whose one state plays clip A ("A"); B and C are listed but unused by states.
class OverrideControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = ArmAt("A", 1.0f);
        b = ArmAt("B", 2.0f);
        c = ArmAt("C", 3.0f);
        x = ArmAt("X", 7.0f);
        base = ProduceAsset<AnimatorController>("base");
        memory::Allocator& arena = base->GetAllocator();
        auto* params = Parameters(arena, {});
        const BlendTreeConstant* tree = CreateSingleClipBlendTree(AnimationNameHash("A"), arena);
        const StateConstant* state = CreateStateConstant(nullptr, 0, 1, false, false, 0, &tree, 1, 1, 2, 0, true, arena);
        auto* constant = New<ControllerConstant>(arena);
        auto* layer = New<LayerConstant>(arena);
        layer->m_StateMachineIndex = 0;
        FillRefs(arena, constant->m_LayerArray, std::vector<LayerConstant*>{layer});
        FillRefs(arena, constant->m_StateMachineArray,
                 std::vector<StateMachineConstant*>{CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, arena)});
        constant->m_Values.Set(params);
        constant->m_DefaultValues.Set(CreateValueArray(*params, arena));
        AssignLeafIndexOffsets(*constant);
        ASSERT_TRUE(base->SetAsset(constant, 0));
        base->SetAnimationClips({PPtr<AnimationClip>(a), PPtr<AnimationClip>(b), PPtr<AnimationClip>(c)});
        over = ProduceAsset<AnimatorOverrideController>("over");
    }
    void TearDown() override {
        for (Object* object : std::vector<Object*>{over, base, a, b, c, x})
            if (object != nullptr) DestroySingleObject(object);
    }
    static AnimationClipOverride Row(int32_t original, int32_t replacement) {
        return AnimationClipOverride{PPtr<AnimationClip>::FromInstanceID(original),
                                     PPtr<AnimationClip>::FromInstanceID(replacement)};
    }

    AnimationClip *a = nullptr, *b = nullptr, *c = nullptr, *x = nullptr;
    AnimatorController* base = nullptr;
    AnimatorOverrideController* over = nullptr;
    static constexpr int32_t kMissingClip = 987654;
};

// The set has one entry per clip of the controller's list, named by the clip's position (what clip records and
// events read); the state's leaf plays the entry of its clip, for the base and for an override that replaces the
// clip in place.
TEST_F(OverrideControllerTest, ClipSlotsNameTheirClipByItsPlaceInTheClipList) {
    base->SetAnimationClips({PPtr<AnimationClip>(c), PPtr<AnimationClip>(a)});
    const ClipSetBindings* own = base->GetClipSetBindings();
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->clipSet->m_ClipCount, 2u);
    EXPECT_EQ(own->clipSet->m_ClipSlots[0].m_Clip, c->GetMuscleClip());
    EXPECT_EQ(own->clipSet->m_ClipSlots[1].m_Clip, a->GetMuscleClip());
    EXPECT_EQ(own->clipSet->m_ClipSlots[1].m_ClipIndex, 1);
    ASSERT_EQ(own->clipSet->m_LeafCount, 1u);
    EXPECT_EQ(LeafEntry(*own->clipSet, 0), 1);
    over->SetController(base);
    over->SetClips({Row(IdOf(a), IdOf(x))});
    const ClipSetBindings* replaced = over->GetClipSetBindings();
    ASSERT_NE(replaced, nullptr);
    ASSERT_EQ(replaced->clipSet->m_ClipCount, 2u);
    EXPECT_EQ(LeafEntry(*replaced->clipSet, 0), 1);
    EXPECT_EQ(replaced->clipSet->m_ClipSlots[1].m_Clip, x->GetMuscleClip());
    EXPECT_EQ(replaced->clipSet->m_ClipSlots[1].m_ClipIndex, 1);
}

// Every clip of the list adds its bindings, one that no leaf plays too; a clip listed twice has two entries, and the
// leaf plays the first of its name.
TEST_F(OverrideControllerTest, ClipsNoLeafPlaysStillBindTheirProperties) {
    AnimationClip* leg = ArmAt("Leg", 5.0f);
    leg->m_ClipBindingConstant.genericBindings[0].path = AnimationNameHash("leg");
    base->SetAnimationClips({PPtr<AnimationClip>(leg), PPtr<AnimationClip>(a), PPtr<AnimationClip>(a)});
    const ClipSetBindings* set = base->GetClipSetBindings();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->transformBindingCount, 2u) << "arm and the unplayed clip's leg";
    EXPECT_EQ(set->clipSet->m_ClipCount, 3u);
    EXPECT_EQ(LeafEntry(*set->clipSet, 0), 1);
    base->SetAnimationClips({});
    DestroySingleObject(leg);
}

TEST_F(OverrideControllerTest, TheTableReplacesClipsInTheBaseOrder) {
    over->SetController(base);
    // The first row naming an original wins; a row whose override does not resolve keeps the original.
    over->SetClips({Row(IdOf(b), IdOf(x)), Row(IdOf(c), kMissingClip), Row(IdOf(b), IdOf(c))});
    EXPECT_EQ(Ids(over->GetAnimationClips()), (std::vector<int32_t>{IdOf(a), IdOf(x), IdOf(c)}));
    EXPECT_EQ(Ids(over->GetDependencyClips()), (std::vector<int32_t>{IdOf(a), IdOf(x), kMissingClip}));
    ASSERT_NE(over->GetClipSetBindings(), nullptr);
    // Its clip links reach the clips it plays (an override that does not resolve links nothing).
    EXPECT_TRUE(a->GetUserList().HasListOwnedBy(over));
    EXPECT_TRUE(x->GetUserList().HasListOwnedBy(over));
    EXPECT_FALSE(b->GetUserList().HasListOwnedBy(over));
    EXPECT_FALSE(c->GetUserList().HasListOwnedBy(over));

    // An override of an override: the base's table first, then this one's.
    auto* outer = ProduceAsset<AnimatorOverrideController>("outer");
    outer->SetController(over);
    outer->SetClips({Row(IdOf(a), IdOf(b)), Row(IdOf(x), IdOf(c))});
    EXPECT_EQ(Ids(outer->GetAnimationClips()), (std::vector<int32_t>{IdOf(b), IdOf(c), IdOf(c)}));
    EXPECT_EQ(outer->GetAsset(), base->GetAsset());
    EXPECT_EQ(outer->GetStringFromID(12345), "");
    DestroySingleObject(outer);
}

TEST_F(OverrideControllerTest, TheSetIsBuiltOnceAndUsersHearBeforeItIsFreed) {
    over->SetController(base);
    over->SetClips({Row(IdOf(a), IdOf(x))});
    const ClipSetBindings* first = over->GetClipSetBindings();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(over->GetClipSetBindings(), first);

    // A user: an animator playing the override, which drops its binding when told.
    GameObject* root = MakeTestGameObject("body");
    auto* animator = AddTestComponent<Animator>(*root);
    animator->SetController(over);
    ASSERT_TRUE(animator->IsBound());
    struct Listener {
        AnimatorOverrideController* controller;
        int calls = 0;
        bool setStillThere = false;
    } listener{over};
    auto heard = [](void* user, Object*, int eventType) {
        if (eventType != kAnimatorClearEvent) return;
        auto* l = static_cast<Listener*>(user);
        ++l->calls;
        l->setStillThere = l->controller->HasClipSetBindings();
    };
    animator->AddEvent(heard, &listener);
    x->NotifyUsers(kOnDidModifyMotion); // the override clip changed
    EXPECT_TRUE(x->GetUserList().HasListOwnedBy(over)); // only the set goes; the links stay
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(listener.setStillThere); // told while the set still existed
    EXPECT_FALSE(over->HasClipSetBindings());
    EXPECT_NE(over->GetClipSetBindings(), nullptr);

    // The base changing drops it too.
    base->SetAnimationClips({PPtr<AnimationClip>(a), PPtr<AnimationClip>(b)});
    EXPECT_FALSE(over->HasClipSetBindings());
    animator->RemoveEvent(heard, &listener);
    DestroyObjectImmediate(root);
}

// Going away, the override drops its set (its users hear), leaves its base's users, and only then, as every
// controller does, tells its users once more and unlinks from the clips it plays.
TEST_F(OverrideControllerTest, DestructionDropsTheSetLeavesTheBaseThenUnlinksTheClips) {
    over->SetController(base);
    over->SetClips({Row(IdOf(a), IdOf(x))});
    ASSERT_NE(over->GetClipSetBindings(), nullptr);
    std::vector<std::pair<uint32_t, bool>> heard; // at each notice: the base's user count, whether x is linked
    userlistfixtures::UserListRecorder* user = userlistfixtures::NewRecorder('u', nullptr);
    const Object* dying = over;
    user->onHeard = [&] {
        heard.push_back({uint32_t(base->GetUsers().GetEntryCount()), x->GetUserList().HasListOwnedBy(dying)});
    };
    over->GetUsers().AddUser(user->link);
    DestroySingleObject(over);
    over = nullptr;
    EXPECT_EQ(heard, (std::vector<std::pair<uint32_t, bool>>{{1, true}, {0, true}}));
    EXPECT_FALSE(x->GetUserList().HasListOwnedBy(dying));
    EXPECT_EQ(base->GetUsers().GetEntryCount(), 0u);
    DestroySingleObject(user);
}

TEST_F(OverrideControllerTest, WithoutABaseThereIsNoSetAndTheTableIsEmptied) {
    over->SetClips({Row(IdOf(a), IdOf(x))});
    EXPECT_EQ(over->GetAsset(), nullptr);
    EXPECT_TRUE(over->GetAnimationClips().empty());
    EXPECT_EQ(over->GetClips().size(), 1u); // asking for the clips builds nothing
    EXPECT_EQ(over->GetClipSetBindings(), nullptr);
    EXPECT_TRUE(over->GetClips().empty());
    EXPECT_EQ(over->GetClips().capacity(), 0u);
    over->SetController(base);
    EXPECT_NE(over->GetClipSetBindings(), nullptr);
}

TEST_F(OverrideControllerTest, OverridesNamingEachOtherInACircleHaveNoBase) {
    auto* other = ProduceAsset<AnimatorOverrideController>("other");
    over->SetController(other);
    other->SetController(over);
    LogCapture log;
    EXPECT_TRUE(over->GetAnimationClips().empty());
    EXPECT_EQ(over->GetAsset(), nullptr);
    EXPECT_EQ(over->GetClipSetBindings(), nullptr);
    EXPECT_TRUE(log.Contains("form a circle"));
    over->SetController(base); // and it recovers once the data is sound
    EXPECT_EQ(over->GetAsset(), base->GetAsset());
    DestroySingleObject(other);
}

TEST_F(OverrideControllerTest, LoadingLinksWithTheBaseOnceAndReadsBackTheTable) {
    over->SetController(base);
    over->SetClips({Row(IdOf(a), IdOf(x)), Row(IdOf(c), kMissingClip)});
    over->AwakeFromLoad(kDefaultAwakeFromLoad);
    over->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(base->GetUsers().GetEntryCount(), 1u);

    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBuffer(*over, bytes, 0));
    auto* loaded = ProduceAsset<AnimatorOverrideController>("loaded");
    ASSERT_TRUE(ReadObjectFromBuffer(*loaded, bytes, 0));
    EXPECT_EQ(loaded->GetController(), base);
    ASSERT_EQ(loaded->GetClips().size(), 2u);
    EXPECT_EQ(loaded->GetClips()[0].m_OverrideClip.GetInstanceID(), IdOf(x));
    EXPECT_EQ(loaded->GetClips()[1].m_OverrideClip.GetInstanceID(), kMissingClip);
    DestroySingleObject(loaded);
}

// In resource-image mode the table's rows come from the image at the stream's offset, copied, and the mode ends;
// rows past the image's end read as an empty table.
TEST_F(OverrideControllerTest, TheTableReadsFromAResourceImage) {
    const int32_t rows[6] = {-1, -1, IdOf(a), IdOf(x), IdOf(c), kMissingClip};
    char path[] = "/tmp/tavro_override_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, rows, sizeof(rows)), ssize_t(sizeof(rows)));
    close(fd);
    ResourceImage image(path, false);
    unlink(path);
    ResourceImage* images[kResourceImageCount] = {nullptr, &image, nullptr};
    struct Case {
        int32_t count, offset;
        size_t rows;
    } cases[] = {{2, 8, 2}, {3, 8, 0}, {-1, 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const int32_t words[2] = {c.count, c.offset};
        DynamicArray<uint8_t> buffer;
        buffer.assign(reinterpret_cast<const uint8_t*>(words), reinterpret_cast<const uint8_t*>(words + 2));
        MemoryCacheReader cache(buffer);
        CachedStreamReader reader;
        reader.InitRead(cache, 0, buffer.size());
        reader.SetResourceImages(images);
        reader.SetActiveResourceImage(kResourceImage);
        DynamicArray<AnimationClipOverride> clips;
        LogCapture log;
        AnimatorOverrideController::ReadClipsFromResourceImage(reader, clips);
        EXPECT_EQ(reader.GetActiveResourceImage(), nullptr);
        ASSERT_EQ(clips.size(), c.rows);
        EXPECT_TRUE(clips.owns_data());
        if (c.rows == 2) {
            EXPECT_EQ(clips[0].m_OriginalClip.GetInstanceID(), IdOf(a));
            EXPECT_EQ(clips[0].m_OverrideClip.GetInstanceID(), IdOf(x));
            EXPECT_EQ(clips[1].m_OverrideClip.GetInstanceID(), kMissingClip);
        }
    }
}

TEST_F(OverrideControllerTest, AnAnimatorPlaysTheOverrideAndRebindsWhenItChanges) {
    GameObject* root = MakeTestGameObject("body");
    GameObject* arm = MakeTestGameObject("arm");
    arm->GetTransform()->SetParent(root->GetTransform(), false);
    over->SetController(base);
    over->SetClips({Row(IdOf(a), IdOf(x))});
    auto* animator = AddTestComponent<Animator>(*root);
    animator->SetController(over);
    animator->Update(0.1f);
    EXPECT_NEAR(arm->GetTransform()->GetLocalPosition().x, 7.0f, 1e-5f);

    over->SetClips({Row(IdOf(a), IdOf(c))}); // the animator drops its binding and rebinds on its next pass
    animator->Update(0.1f);
    EXPECT_NEAR(arm->GetTransform()->GetLocalPosition().x, 3.0f, 1e-5f);

    // Destroying the override clip: the animator rebinds and the original plays.
    DestroySingleObject(c);
    c = nullptr;
    animator->Update(0.1f);
    EXPECT_NEAR(arm->GetTransform()->GetLocalPosition().x, 1.0f, 1e-5f);
    DestroyObjectImmediate(root);
}

} // namespace
