/*
 * Exercises animation clips end to end: their range and length, event firing, links to users,
 * serialization, compression, and the refusal of damaged input. A typical test builds a clip
 * through the fixture or FillClip, writes it to a byte buffer, reads it into a second clip and
 * compares the two. Others patch single integers in such a buffer at offsets worked out by hand,
 * so a change to the stored layout means redoing those sums as well as the expected sizes. The
 * event and clip-change callbacks are process-wide function pointers that record into globals, so
 * the tests using them save the installed callback and put it back.
 */
#include <gtest/gtest.h>

#include <limits>

#include <cstring>
#include <vector>

#include <unistd.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/CompressedAnimationCurve.h"
#include "engine/animation/MuscleClip.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/ResourceImage.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace animfixtures;

// Owns the clips that tests make through Clip() and destroys them after the test body, also when
// an ASSERT has ended it early. A clip that a test destroys itself must come straight from
// NewClip, or TearDown would destroy it a second time.
class AnimationClipTest : public ::testing::Test {
protected:
    AnimationClip* Clip(const char* name = "clip") {
        AnimationClip* clip = NewClip(name);
        created.push_back(clip);
        return clip;
    }
    void TearDown() override {
        for (AnimationClip* clip : created)
            DestroySingleObject(clip);
    }
    std::vector<AnimationClip*> created;
};

// The lists and fields are filled directly here, so ClipWasModified is called before the range is
// read. Without keys or events the range falls back to 0 to 1.
TEST_F(AnimationClipTest, RangeAndLengthComeFromKeysEventsOrTheMuscleClip) {
    AnimationClip* fresh = Clip();
    EXPECT_EQ(fresh->m_AnimationType, AnimationClip::kLegacy);
    EXPECT_EQ(fresh->m_SampleRate, 60.0f);
    EXPECT_TRUE(fresh->m_UseHighQualityCurve);
    EXPECT_FALSE(fresh->IsAnimatorMotion());
    EXPECT_EQ(fresh->GetRuntimeAsset(), nullptr);
    fresh->ClipWasModified(false);
    EXPECT_EQ(fresh->GetRange(), std::make_pair(0.0f, 1.0f));
    EXPECT_EQ(fresh->GetLength(), 1.0f);

    AnimationClip* keyed = Clip();
    AddFloatCurve(*keyed, "", "m_Value", 114, MakeCurve({{0.5f, 0, 0, 0}, {2, 1, 0, 0}}));
    keyed->ClipWasModified(false);
    EXPECT_EQ(keyed->GetRange(), std::make_pair(0.5f, 2.0f));
    EXPECT_EQ(keyed->GetLength(), 2.0f); // the stop time; the start is not subtracted

    AnimationClip* references = Clip();
    references->m_SampleRate = 30.0f;
    PPtrCurve pptr;
    pptr.curve = {{0.0f, {}}, {1.0f, {}}};
    references->m_PPtrCurves.push_back(pptr);
    references->ClipWasModified(false);
    // A reference key holds its value for one more sample, so the range ends a frame after the
    // last key: at 30 samples per second, 1 + 1/30, about 1.033.
    EXPECT_FLOAT_EQ(references->GetRange().second, 1.0f + 1.0f / 30.0f);

    AnimationClip* events = Clip();
    events->m_Events = {MakeEvent(0.2f, "A"), MakeEvent(0.8f, "B")};
    events->ClipWasModified(false);
    EXPECT_EQ(events->GetRange(), std::make_pair(0.2f, 0.8f));
    // The curve reaches from 0 to 3, wider than the events. Getting 0.2 to 0.8 back after
    // ClearCurves shows that the range is worked out again from the events, with no further
    // ClipWasModified call here.
    AddFloatCurve(*events, "", "m_Value", 114, MakeCurve({{0, 0, 0, 0}, {3, 1, 0, 0}}));
    events->ClearCurves(); // events stay
    EXPECT_EQ(events->GetRange(), std::make_pair(0.2f, 0.8f));

    // Switching the type alone does not change the length; the key range still counts until a
    // muscle clip exists. From then on the length is stop minus start, 1.75 - 0.25 = 1.5, unlike
    // the key-based length above, which ignores the start.
    keyed->m_AnimationType = AnimationClip::kGeneric;
    EXPECT_EQ(keyed->GetLength(), 2.0f); // no muscle clip yet
    kinetra::ClipMuscleConstant* muscle = keyed->GetOrCreateMuscleClip();
    muscle->m_StartTime = 0.25f;
    muscle->m_StopTime = 1.75f;
    EXPECT_EQ(keyed->GetLength(), 1.5f);
    // The runtime asset depends on m_MuscleClipSize as well as on the muscle clip: with a size of
    // 0 the result is null even though the muscle clip is there.
    EXPECT_EQ(keyed->GetRuntimeAsset(), nullptr); // no stored size
    keyed->m_MuscleClipSize = 16;
    EXPECT_EQ(keyed->GetRuntimeAsset(), muscle);

    // 0 and 4 lie just outside the accepted types. CheckConsistency turns them into the legacy
    // type, and a clip reset that way keeps no muscle clip.
    for (int invalidType : {0, 4}) {
        keyed->m_AnimationType = invalidType;
        keyed->CheckConsistency();
        EXPECT_EQ(keyed->m_AnimationType, AnimationClip::kLegacy);
        EXPECT_EQ(keyed->GetMuscleClip(), nullptr);
    }
}

// Global because the event callback is a plain function with no context argument of its own. It
// has to be cleared before each window, or times from the previous one would be compared too.
std::vector<float> g_FiredTimes;
bool RecordEvent(AnimationEvent& event, AnimationState*, Component*) {
    g_FiredTimes.push_back(event.time);
    return true;
}

TEST_F(AnimationClipTest, EventWindowsFireForwardAndAcrossTheWrap) {
    AnimationClip* clip = Clip();
    clip->m_Events = {MakeEvent(0, "A"), MakeEvent(0.5f, "B"), MakeEvent(1, "C")};
    // The callback is shared by the whole process, so the installed one is kept and restored on
    // the last line. The checks in between are EXPECTs, which do not return, so a failed one
    // cannot skip the restore.
    const FireAnimationEventFunction installed = GetFireAnimationEventFunction();
    SetFireAnimationEventFunction(&RecordEvent);
    struct Case {
        float from, to;
        std::vector<float> fired;
    };
    // The window leaves out its start and includes its end: 0.5 to 1 fires C but not B. The first
    // row is the exception, where the list's first event at 0 fires for a window starting at 0. A
    // start after the end means the clip wrapped, so 0.9 to 0.1 fires C at 1 and then A at 0. A
    // window of no width fires nothing, even with an event exactly on it.
    const Case cases[] = {
        {0.0f, 0.5f, {0.0f, 0.5f}}, {0.5f, 1.0f, {1.0f}}, {0.9f, 0.1f, {1.0f, 0.0f}},
        {0.5f, 0.5f, {}},           {0.1f, 0.4f, {}},
    };
    for (const Case& c : cases) {
        g_FiredTimes.clear();
        clip->FireAnimationEvents(c.from, c.to, nullptr);
        EXPECT_EQ(g_FiredTimes, c.fired) << c.from << " to " << c.to;
    }
    // An event at 0 that is not the first of the list does not fire at the window's start.
    clip->m_Events = {MakeEvent(-0.5f, "A"), MakeEvent(0.0f, "B")};
    g_FiredTimes.clear();
    clip->FireAnimationEvents(0.0f, 0.5f, nullptr);
    EXPECT_TRUE(g_FiredTimes.empty());
    SetFireAnimationEventFunction(installed);
}

std::vector<AnimationClip*> g_CallbackClips;
// Gets the clip when it was modified and null when it is being destroyed. In the null case it must
// empty the list it is given; Unlink takes the node out, so head.next moves on to the next one
// until the list is empty.
void RecordClipChange(AnimationClip* clip, ClipUserList& users) {
    g_CallbackClips.push_back(clip);
    if (clip == nullptr)
        while (!users.empty())
            users.head.next->Unlink();
}

TEST_F(AnimationClipTest, UsersHearOfChangesAndDestruction) {
    // Made with NewClip and not Clip(), since the test destroys it itself further down.
    AnimationClip* clip = NewClip();
    // A controller playing the clip links its clip links with the clip's users; told, it drops the link.
    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    controller->SetAnimationClips({PPtr<AnimationClip>(clip)});
    controller->RefreshClipLinks();
    // This ASSERT comes before the callback is swapped, so an early return here cannot leave the
    // recording callback installed for later tests.
    ASSERT_EQ(clip->GetUserList().GetEntryCount(), 1u);
    ClipUserNode first, second;
    // These nodes stand for playing states and go into the state list, which is separate from the
    // user list that the controller links to.
    clip->GetAnimationStateList().push_back(first);
    clip->GetAnimationStateList().push_back(second);
    const DidModifyClipCallback installed = GetDidModifyClipCallback();
    SetDidModifyClipCallback(&RecordClipChange);
    g_CallbackClips.clear();
    // Loading counts as a change: the callback is told with the clip itself, and the controller
    // lets go of its link, so both ends of the link read 0 afterwards.
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(clip->GetUserList().GetEntryCount(), 0u);
    EXPECT_EQ(controller->GetClipLinks().GetEntryCount(), 0u);
    // Links the controller again, so that the destruction below also meets a live user and not the
    // list emptied by the load.
    controller->RefreshClipLinks();
    DestroySingleObject(clip);
    SetDidModifyClipCallback(installed);
    // One entry for the load and one null for the destruction; a further notification from either
    // step would show up as an extra entry.
    EXPECT_EQ(g_CallbackClips, (std::vector<AnimationClip*>{clip, nullptr}));
    EXPECT_EQ(controller->GetClipLinks().GetEntryCount(), 0u);
    DestroySingleObject(controller);
    EXPECT_FALSE(first.IsLinked());
    EXPECT_FALSE(second.IsLinked());
}

// The clip's state list lets its still-linked states go when it is destroyed itself (the clip's last member but the
// allocator), whatever the clip's own destructor did before.
TEST_F(AnimationClipTest, AStateListLetsItsStatesGoWhenDestroyed) {
    // Declared outside the inner scope so that the nodes outlive the list and can be inspected
    // once it is gone.
    ClipUserNode first, second;
    {
        ClipUserList list;
        list.push_back(first);
        list.push_back(second);
        ASSERT_TRUE(first.IsLinked());
    }
    EXPECT_FALSE(first.IsLinked());
    EXPECT_FALSE(second.IsLinked());
    EXPECT_EQ(first.next, nullptr);
    EXPECT_EQ(second.next, nullptr);
}

// With a one-shot resource image active, a curve's key array is its count and offset into the image, and the keys
// are the image's; a list of curve records takes the count and offset and stays as it is. Either way the mode ends
// with the list, and what follows is read from the stream.
TEST_F(AnimationClipTest, KeyArraysComeFromAResourceImageAndRecordListsStay) {
    // mkstemp writes the generated name over the X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char path[] = "/tmp/tavro_curve_image_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const Keyframe keys[2] = {Keyframe(0.5f, 2, 0, 1), Keyframe(1.5f, 4, 1, 0)};
    // Sixteen zero bytes come before the keys, so the offset matters: a read from the start of the
    // image would give zeros and not the key at 0.5.
    std::vector<uint8_t> image(16 + sizeof(keys), 0);
    std::memcpy(image.data() + 16, keys, sizeof(keys));
    ASSERT_EQ(write(fd, image.data(), image.size()), ssize_t(image.size()));
    close(fd);
    ResourceImage resource(path, false);
    // The name is removed as soon as the image has been constructed, so a later failing ASSERT
    // leaves no file behind. Nothing after this point can open the file by its path.
    unlink(path);
    ResourceImage* images[kResourceImageCount] = {nullptr, &resource, nullptr};
    // Fills the buffer with the words as consecutive 4-byte integers in the machine's byte order,
    // which makes every stream position below a multiple of four.
    const auto reader = [&](std::vector<int32_t> words, DynamicArray<uint8_t>& buffer) {
        buffer.resize(words.size() * 4);
        std::memcpy(buffer.data(), words.data(), buffer.size());
    };

    DynamicArray<uint8_t> buffer;
    reader({2, 16, 1, 2}, buffer); // count, offset, pre- and post-infinity
    MemoryCacheReader cache(buffer);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(cache, 0, buffer.size());
    transfer.GetCachedReader().SetResourceImages(images);
    // Has to be set right before the transfer it is meant for, because the first list that is read
    // uses it up.
    transfer.GetCachedReader().SetActiveResourceImage(kResourceImage);
    AnimationCurve curve;
    transfer.Transfer(curve, "curve");
    EXPECT_EQ(transfer.GetCachedReader().GetActiveResourceImage(), nullptr);
    // Four words of 4 bytes were consumed. Had the keys been taken from the stream, the position
    // would be further on and the infinities would have come from the wrong place.
    EXPECT_EQ(transfer.GetCachedReader().End(), 16u);
    ASSERT_EQ(curve.GetKeyCount(), 2);
    EXPECT_EQ(curve.GetKey(1).time, 1.5f);
    EXPECT_EQ(curve.GetKey(1).value, 4.0f);
    EXPECT_EQ(curve.GetKey(0).outSlope, 1.0f);

    DynamicArray<uint8_t> listBuffer;
    // The first two words are a count of 3 and an offset of 16. The 7 is an ordinary value behind
    // them, there to show where reading goes on.
    reader({3, 16, 7}, listBuffer);
    MemoryCacheReader listCache(listBuffer);
    BinaryReadTransfer listTransfer;
    listTransfer.GetCachedReader().InitRead(listCache, 0, listBuffer.size());
    listTransfer.GetCachedReader().SetResourceImages(images);
    listTransfer.GetCachedReader().SetActiveResourceImage(kResourceImage);
    // One existing record, set against the stored count of 3, makes it visible whether the list
    // was resized, cleared or left alone.
    std::vector<FloatCurve> records(1);
    records[0].attribute = "kept";
    int32_t after = 0;
    listTransfer.Transfer(records, "records");
    EXPECT_EQ(listTransfer.GetCachedReader().GetActiveResourceImage(), nullptr);
    listTransfer.Transfer(after, "after");
    // Count, offset and the trailing value make 3 * 4 = 12 bytes, so no record data was looked for
    // in the stream.
    EXPECT_EQ(listTransfer.GetCachedReader().End(), 12u);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].attribute, "kept");
    EXPECT_EQ(after, 7);
}

// Only the records that can hold a reference are walked by the remap pass: the float and object-reference curves
// (their script, the reference keys); rotation, position and scale curves and the curves' keys are skipped.
TEST_F(AnimationClipTest, OnlyRecordsThatCanHoldAReferenceAreRemapped) {
    EXPECT_FALSE(SerializeTraits<QuaternionCurve>::kMightContainPPtr);
    EXPECT_FALSE(SerializeTraits<Vector3Curve>::kMightContainPPtr);
    EXPECT_FALSE(SerializeTraits<AnimationCurve>::kMightContainPPtr);
    EXPECT_FALSE(SerializeTraits<AnimationCurveQuat>::kMightContainPPtr);
    EXPECT_FALSE(SerializeTraits<Keyframe>::kMightContainPPtr);
    EXPECT_TRUE(SerializeTraits<FloatCurve>::kMightContainPPtr);
    EXPECT_TRUE(SerializeTraits<PPtrCurve>::kMightContainPPtr);
    EXPECT_TRUE(SerializeTraits<PPtrKeyframe>::kMightContainPPtr);
}

// Serializes a value into a new buffer so that tests can check its size and bytes. It uses EXPECT
// because a fatal ASSERT cannot be used in a function that returns a value; on failure the caller
// still gets the buffer, whatever it holds.
template <class T> DynamicArray<uint8_t> Written(T& value) {
    DynamicArray<uint8_t> buffer;
    EXPECT_TRUE(WriteValueToBuffer(value, buffer));
    return buffer;
}

TEST_F(AnimationClipTest, RecordsHaveTheirStoredSizes) {
    Vector3Curve position;
    position.path = "abc";
    position.curve = MakeVec3Curve({{0, Vector3f(1, 2, 3)}, {1, Vector3f(4, 5, 6)}});
    // The path takes a 4-byte length, 3 characters and 1 byte of padding, 8 in all. The curve
    // takes a 4-byte count, two keys of 40 bytes and 8 bytes for the two infinities, 92 in all.
    EXPECT_EQ(Written(position).size(), 100u);
    FloatCurve empty;
    // With no keys, the count (4) and the two infinities (8) remain.
    EXPECT_EQ(Written(empty.curve).size(), 12u);
    GenericBinding binding;
    EXPECT_EQ(Written(binding).size(), 20u);
    CompressedAnimationCurve compressed;
    EXPECT_EQ(Written(compressed).size(), 4u + 12 + 8 + 20 + 8);

    // Keys are stored as their memory image (16, 40 and 52 bytes), so key arrays are read as one block.
    EXPECT_TRUE(StoredAsBlock<Keyframe>);
    EXPECT_TRUE(StoredAsBlock<KeyframeTpl<Vector3f>>);
    EXPECT_TRUE(StoredAsBlock<KeyframeTpl<Quaternionf>>);
    // A key is a time followed by value, in-slope and out-slope: 4 + 3 * 4, 4 + 3 * 12 and 4 + 3 *
    // 16 bytes. An added member or padding would change the stored format too, because keys are
    // copied as they lie in memory.
    EXPECT_EQ(sizeof(Keyframe), 16u);
    EXPECT_EQ(sizeof(KeyframeTpl<Vector3f>), 40u);
    EXPECT_EQ(sizeof(KeyframeTpl<Quaternionf>), 52u);
    const DynamicArray<uint8_t> keys = Written(position.curve);
    ASSERT_EQ(keys.size(), 4u + 2 * 40 + 8);
    // Skips the 4-byte count and compares both keys byte for byte, which a member-by-member
    // comparison would not do.
    EXPECT_EQ(std::memcmp(keys.data() + 4, &position.curve.GetKey(0), 2 * 40), 0);

    // A default muscle clip without an allocator writes stand-in clip and binding records.
    kinetra::ClipMuscleConstant muscle;
    const DynamicArray<uint8_t> bytes = Written(muscle);
    ASSERT_EQ(bytes.size(), 1688u);
    int32_t firstIndex = 0;
    // The first three terms step over the pose, the five transforms of 48 bytes and the average
    // speed; the whole sum is 1136. memcpy is used because a byte buffer should not be read
    // through an int32_t pointer.
    std::memcpy(&firstIndex, bytes.data() + 816 + 240 + 16 + 36 + 24 + 4, 4);
    EXPECT_EQ(firstIndex, -1);
}

TEST_F(AnimationClipTest, CurvesDeclareTheirVersionFlagsAndVectorKeyMembers) {
    Vector3Curve position;
    TypeTree tree;
    GenerateTypeTree(position, tree);
    const TypeTree* curve = tree.FindChildByPath("curve");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->m_Version, 2);
    for (const char* field : {"curve.m_Curve", "curve.m_PreInfinity", "curve.m_PostInfinity"}) {
        const TypeTree* node = tree.FindChildByPath(field);
        ASSERT_NE(node, nullptr) << field;
        EXPECT_EQ(node->m_MetaFlags & 1, 1) << field;
    }
    // A list appears in the tree as an Array node whose data child describes one element, so this
    // path leads to the members of a single key.
    const TypeTree* key = tree.FindChildByPath("curve.m_Curve.Array.data");
    ASSERT_NE(key, nullptr);
    for (const char* member : {"value", "inSlope", "outSlope"}) {
        const TypeTree* node = key->FindChildByPath(member);
        ASSERT_NE(node, nullptr) << member;
        EXPECT_NE(node->m_MetaFlags & 0x200000, 0) << member;
    }
    // The flag marks the three vector members; the key's time, a plain float, must stay without
    // it.
    EXPECT_EQ(key->FindChildByPath("time")->m_MetaFlags & 0x200000, 0);
}

// Gives a clip one or more entries in nearly every stored list, scale curves excepted, with values
// that differ enough to be told apart after a round trip. Several tests depend on the exact
// numbers, above all the instance IDs 7 and 11 and the number of keys and bindings. Returns the
// clip's address so that it can wrap a call to Clip().
AnimationClip* FillClip(AnimationClip& clip) {
    clip.m_SampleRate = 30.0f;
    clip.m_WrapMode = 2;
    // The rotations are of unit length (0.6 and 0.8 square to 0.36 and 0.64). The last one has a
    // negative w, so the sign of that component has to survive compression too.
    AddRotationCurve(clip, "root/arm",
                     MakeQuatCurve({{0, Quaternionf(0, 0, 0, 1)},
                                    {0.5f, Quaternionf(0, 0.6f, 0, 0.8f)},
                                    {1.25f, Quaternionf(0.6f, 0, 0, -0.8f)}}));
    AddPositionCurve(clip, "root", MakeVec3Curve({{0, Vector3f(1, 2, 3)}, {1, Vector3f(-1, 0, 4)}}));
    FloatCurve& value = AddFloatCurve(clip, "root", "m_Intensity", 108, MakeCurve({{0, 1, 0, 2}, {2, 5, -1, 0}}));
    value.script.instanceID = 7;
    PPtrCurve pptr;
    pptr.path = "root";
    pptr.attribute = "m_Sprite";
    // Of the three keys just the middle one refers to an object, so a walk over the references
    // must report 0, 11, 0 in that order.
    pptr.curve = {{0.0f, {}}, {0.5f, {}}, {1.0f, {}}};
    pptr.curve[1].value.instanceID = 11;
    clip.m_PPtrCurves.push_back(pptr);
    clip.m_Events = {MakeEvent(0.25f, "Step")};
    clip.m_Events[0].data = "left";
    clip.m_Events[0].intParameter = 3;
    GenericBinding binding;
    binding.path = 0x1234;
    binding.attribute = 2;
    binding.classID = 4;
    clip.m_ClipBindingConstant.genericBindings.push_back(binding);
    // The same binding is added twice on purpose: both copies must come back, which shows that
    // equal entries are not merged.
    clip.m_ClipBindingConstant.genericBindings.push_back(binding);
    clip.m_ClipBindingConstant.pptrCurveMapping.push_back(ObjectRef{});
    kinetra::ClipMuscleConstant* muscle = clip.GetOrCreateMuscleClip();
    muscle->m_StopTime = 1.25f;
    // Samples and clip record come from the clip's own allocator, and nothing here frees them one
    // by one.
    auto* samples = static_cast<float*>(clip.GetClipAllocator().Allocate(3 * sizeof(float), 4));
    samples[0] = 0.5f;
    samples[1] = 2.6f;
    samples[2] = -1.0f;
    // Allocate returns raw storage, so the record is constructed in place; this gives the fields
    // not set below their default values before the write reads them.
    auto* record = static_cast<kinetra::Clip*>(clip.GetClipAllocator().Allocate(sizeof(kinetra::Clip), 8));
    ::new (record) kinetra::Clip();
    // Pointer and count are set separately and have to agree: the count of 3 matches the three
    // floats allocated above.
    record->m_DenseClip.m_SampleArray.m_Data.Set(samples);
    record->m_DenseClip.m_SampleArray.m_Count = 3;
    muscle->m_Clip.Set(record);
    // Must not be 0, or GetRuntimeAsset would return null on the loaded clip.
    clip.m_MuscleClipSize = 4096;
    return &clip;
}

TEST_F(AnimationClipTest, AStoredClipReadsBackPlainOrCompressed) {
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed);
        AnimationClip* stored = FillClip(*Clip("walk"));
        // Set after FillClip and before the write, since the flag decides the form in which the
        // rotation curves are stored.
        stored->m_Compressed = compressed;
        DynamicArray<uint8_t> bytes;
        ASSERT_TRUE(WriteObjectToBuffer(*stored, bytes, 0));
        AnimationClip* loaded = Clip();
        ASSERT_TRUE(ReadObjectFromBuffer(*loaded, bytes, 0));

        EXPECT_STREQ(loaded->GetName(), "walk");
        EXPECT_EQ(loaded->m_Compressed, compressed);
        ASSERT_EQ(loaded->m_RotationCurves.size(), 1u);
        const auto& rotation = loaded->m_RotationCurves[0];
        EXPECT_EQ(rotation.path, "root/arm");
        ASSERT_EQ(rotation.curve.GetKeyCount(), 3);
        // The plain form has a tolerance of 0, so its values must come back exactly; the
        // compressed form may be off by about 0.0039.
        const float tolerance = compressed ? 2.0f / 511.0f : 0.0f; // one step of a 9-bit component
        for (int i = 0; i < 3; ++i) {
            const auto& want = stored->m_RotationCurves[0].curve.GetKey(i);
            const auto& got = rotation.curve.GetKey(i);
            EXPECT_NEAR(got.time, want.time, compressed ? 0.0001f : 0.0f);
            EXPECT_NEAR(got.value.x, want.value.x, tolerance);
            EXPECT_NEAR(got.value.y, want.value.y, tolerance);
            EXPECT_NEAR(got.value.w, want.value.w, tolerance);
        }
        ASSERT_EQ(loaded->m_FloatCurves.size(), 1u);
        EXPECT_EQ(loaded->m_FloatCurves[0].attribute, "m_Intensity");
        EXPECT_EQ(loaded->m_FloatCurves[0].classID, 108);
        EXPECT_EQ(loaded->m_FloatCurves[0].script.instanceID, 7);
        // Time 1 is halfway between the keys at 0 and 2, so a single comparison takes in what was
        // stored for both of them.
        EXPECT_EQ(loaded->m_FloatCurves[0].curve.Evaluate(1.0f), stored->m_FloatCurves[0].curve.Evaluate(1.0f));
        ASSERT_EQ(loaded->m_PPtrCurves.size(), 1u);
        EXPECT_EQ(loaded->m_PPtrCurves[0].curve[1].value.instanceID, 11);
        ASSERT_EQ(loaded->m_Events.size(), 1u);
        EXPECT_EQ(loaded->m_Events[0].data, "left");
        EXPECT_EQ(loaded->m_Events[0].intParameter, 3);
        EXPECT_EQ(loaded->m_ClipBindingConstant.genericBindings.size(), 2u);
        EXPECT_EQ(loaded->m_ClipBindingConstant.genericBindings[1].path, 0x1234u);
        EXPECT_EQ(loaded->m_SampleRate, 30.0f);
        EXPECT_EQ(loaded->m_WrapMode, 2);

        kinetra::ClipMuscleConstant* muscle = loaded->GetRuntimeAsset();
        ASSERT_NE(muscle, nullptr);
        EXPECT_EQ(muscle->m_StopTime, 1.25f);
        ASSERT_NE(muscle->m_Clip.Get(), nullptr);
        const auto& samples = muscle->m_Clip.Get()->m_DenseClip.m_SampleArray;
        ASSERT_EQ(samples.size(), 3u);
        // Compared exactly in both passes: the compressed flag affects the rotation curves and
        // leaves the muscle clip's samples alone.
        EXPECT_EQ(samples[1], 2.6f);
        ASSERT_NE(muscle->m_Clip.Get()->m_Binding.Get(), nullptr); // created by the write
    }
}

// A loaded clip's record lists hold exactly what was stored, whatever room they had before.
TEST_F(AnimationClipTest, LoadedRecordListsHoldNoSpareRoom) {
    AnimationClip* stored = FillClip(*Clip("walk"));
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBuffer(*stored, bytes, 0));
    AnimationClip* loaded = Clip();
    // Starts with more records and more room than the stored clip needs. Reading must bring the
    // size from 4 down to 1 and also give up the capacity of 16, which a plain resize would keep.
    loaded->m_FloatCurves.resize(4);
    loaded->m_FloatCurves.reserve(16);
    loaded->m_Events.reserve(9);
    ASSERT_TRUE(ReadObjectFromBuffer(*loaded, bytes, 0));
    ASSERT_EQ(loaded->m_FloatCurves.size(), 1u);
    EXPECT_EQ(loaded->m_FloatCurves.capacity(), 1u);
    EXPECT_EQ(loaded->m_FloatCurves[0].attribute, "m_Intensity");
    EXPECT_EQ(loaded->m_Events.capacity(), 1u);
    EXPECT_EQ(loaded->m_RotationCurves.capacity(), loaded->m_RotationCurves.size());
    EXPECT_EQ(loaded->m_RotationCurves[0].curve.GetKeyCount(), 3);
}

// The curve lists and events are charged to the animation label.
TEST_F(AnimationClipTest, CurveListsAndEventsUseTheAnimationLabel) {
    AnimationClip* clip = FillClip(*Clip("walk"));
    // Looks at the list's type and not at its contents: the allocator has to be the StlAllocator
    // that carries kMemAnimation. decay_t strips the const reference of the parameter first, as a
    // reference type has no allocator_type.
    const auto label = [](const auto& list) {
        using Allocator = typename std::decay_t<decltype(list)>::allocator_type;
        return std::is_same_v<Allocator, StlAllocator<typename Allocator::value_type, kMemAnimation>>;
    };
    EXPECT_TRUE(label(clip->m_RotationCurves));
    EXPECT_TRUE(label(clip->m_PositionCurves));
    EXPECT_TRUE(label(clip->m_ScaleCurves));
    EXPECT_TRUE(label(clip->m_FloatCurves));
    EXPECT_TRUE(label(clip->m_PPtrCurves));
    EXPECT_TRUE(label(clip->m_Events));
}

// Notes the ID and flags of each reference in the order visited and returns the ID unchanged, so
// the walked clip keeps its references.
class RecordingRemap : public GenerateIDFunctor {
public:
    int32_t GenerateInstanceID(int32_t id, int32_t flags) override {
        visits.push_back({id, flags});
        return id;
    }
    std::vector<std::pair<int32_t, int32_t>> visits;
};

// Every transfer kind reserves the stored muscle-clip size for a clip that has none yet, the remap pass and the type
// tree too (they attach no muscle clip); a size of 0 reserves nothing.
TEST_F(AnimationClipTest, EveryTransferKindReservesTheStoredMuscleClipSize) {
    // A separate clip is used for each transfer kind, so a block reserved by one cannot hide that
    // the other reserved none.
    for (const uint32_t size : {0u, 8192u}) {
        AnimationClip* remapped = Clip();
        remapped->m_MuscleClipSize = size;
        RecordingRemap remap;
        PPtrRemapTransfer remapTransfer(0, false, &remap);
        remapped->Transfer(remapTransfer);
        AnimationClip* described = Clip();
        described->m_MuscleClipSize = size;
        TypeTree tree;
        TypeTreeTransfer treeTransfer(tree, 0, described, static_cast<int32_t>(sizeof(AnimationClip)));
        described->Transfer(treeTransfer);
        for (AnimationClip* clip : {remapped, described}) {
            EXPECT_EQ(clip->GetMuscleClip(), nullptr);
            EXPECT_EQ(clip->GetClipAllocator().GetBlockCount(), size == 0 ? 0 : 1) << size;
            if (size != 0) {
                // At least the stored size, since the allocator is free to make the block larger.
                EXPECT_GE(clip->GetClipAllocator().GetCurrentBlockSize(), size_t(size));
            }
        }
    }
}

TEST_F(AnimationClipTest, TheRemapPassVisitsEveryReferenceInOrder) {
    AnimationClip* clip = FillClip(*Clip());
    clip->m_Events[0].objectReferenceParameter.instanceID = 99;
    // Changes the first binding alone. The second was copied into the list before this and still
    // has a script ID of 0.
    clip->m_ClipBindingConstant.genericBindings[0].script.instanceID = 5;
    RecordingRemap remap;
    PPtrRemapTransfer transfer(0, false, &remap);
    clip->Transfer(transfer);
    // In order: the float curve's script (7), the three reference keys (0, 11, 0), the reference
    // curve's script (0), the scripts of the two bindings (5, 0), the curve mapping entry (0) and
    // the event's object (99). References with ID 0 are reported as well, and the binding records
    // pass flags of 0 where the others pass 1.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{7, 1}, {0, 1}, {11, 1}, {0, 1}, {0, 1},
                                                               {5, 0}, {0, 0}, {0, 0},  {99, 1}};
    EXPECT_EQ(remap.visits, expected);
}

TEST_F(AnimationClipTest, DamagedCountsAreRefusedBeforeAnythingIsAllocated) {
    AnimationClip* stored = FillClip(*Clip("walk"));
    stored->m_Compressed = true;
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBuffer(*stored, bytes, 0));
    // name (4 + "walk"), type, flags + padding, then the count of m_RotationCurves and of the compressed list.
    const size_t rotationCount = 8 + 4 + 4;
    // Directly behind the previous count, because a clip stored compressed has no plain rotation
    // records in between. This is why m_Compressed is set before the write.
    const size_t compressedCount = rotationCount + 4;
    // Names a 4-byte integer in the stored clip and the value to put in its place.
    struct Patch {
        size_t offset;
        int32_t value;
    };
    // Covers the largest positive count, one that is smaller but still far beyond what the buffer
    // can hold, and a negative one. Each patch is applied to a fresh copy, so the damages do not
    // add up.
    for (const Patch& patch :
         {Patch{rotationCount, 0x7fffffff}, Patch{compressedCount, 50000000}, Patch{compressedCount, -1}}) {
        DynamicArray<uint8_t> damaged = bytes;
        std::memcpy(damaged.data() + patch.offset, &patch.value, 4);
        AnimationClip* loaded = Clip();
        LogCapture quiet;
        EXPECT_FALSE(ReadObjectFromBuffer(*loaded, damaged, 0));
    }

    // Times and values that disagree on the key count (a huge count with zero-bit times would otherwise size the
    // key array from nothing) are refused by the decompression.
    CompressedAnimationCurve curve;
    // Starts from a properly compressed curve and then spoils the times alone, so values and
    // slopes still describe three keys while the times claim 0x40000000.
    curve.CompressQuatCurve(stored->m_RotationCurves[0]);
    curve.m_Times.m_NumItems = 0x40000000;
    curve.m_Times.m_BitSize = 0;
    curve.m_Times.m_Data.clear();
    QuaternionCurve out;
    EXPECT_FALSE(curve.DecompressQuatCurve(out));
    // The output has no keys, so the refusal comes before the key array is sized.
    EXPECT_EQ(out.curve.GetKeyCount(), 0);
}

// Out-slopes are stored only when some in-slope is NaN; otherwise each key comes back with its in-slope on both
// sides, whatever its out-slope was.
TEST_F(AnimationClipTest, CompressedRotationCurvesStoreOutSlopesOnlyBesideANaNInSlope) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The sources have two keys of four components: 8 numbers when in-slopes alone are stored, 16
    // when out-slopes are added. One NaN in one key is enough to store the out-slopes of both.
    const struct {
        const char* name;
        Quaternionf firstIn;
        size_t storedSlopes;
        bool outSlopeKept;
    } cases[] = {
        {"different in and out, no NaN", Quaternionf(0.1f, 0.2f, 0.3f, 0.4f), 8, false},
        {"a NaN in-slope", Quaternionf(nan, 0, 0, 0), 16, true},
    };
    for (const auto& c : cases) {
        QuaternionCurve source;
        source.path = "arm";
        source.curve = MakeQuatCurve({{0, Quaternionf(0, 0, 0, 1)}, {1, Quaternionf(0, 0.6f, 0, 0.8f)}});
        source.curve.m_Curve[0].inSlope = c.firstIn;
        // Differs from the in-slope of the first case (-0.5 against 0.1 in x), so the value that
        // comes back tells which slope was used.
        source.curve.m_Curve[0].outSlope = Quaternionf(-0.5f, 0.5f, -0.5f, 0.5f);
        CompressedAnimationCurve compressed;
        compressed.CompressQuatCurve(source);
        EXPECT_EQ(size_t(compressed.m_Slopes.m_NumItems), c.storedSlopes) << c.name;
        QuaternionCurve back;
        ASSERT_TRUE(compressed.DecompressQuatCurve(back)) << c.name;
        const Quaternionf out = back.curve.m_Curve[0].outSlope;
        // A kept out-slope is compared loosely, as it went through packing. Otherwise both sides
        // come from the same stored number and must agree closely. The NaN case is not compared
        // with its in-slope, because a comparison with NaN cannot succeed.
        if (c.outSlopeKept)
            EXPECT_NEAR(out.x, -0.5f, 0.05f) << c.name;
        else
            EXPECT_NEAR(out.x, back.curve.m_Curve[0].inSlope.x, 1e-6f) << c.name << ": the in-slope on both sides";
    }
}

TEST_F(AnimationClipTest, MuscleArraysAreCheckedAgainstTheStream) {
    kinetra::memory::ChainedAllocator allocator(4096);
    kinetra::ClipMuscleConstant muscle;
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteToBufferWith(
        bytes, 0,
        [](BinaryWriteTransfer& transfer, void* data) {
            transfer.Transfer(*static_cast<kinetra::ClipMuscleConstant*>(data), "Base");
        },
        &muscle));
    // The read callback receives a single pointer, so the target and the allocator for its arrays
    // travel together in this struct.
    struct Context {
        kinetra::ClipMuscleConstant* muscle;
        kinetra::memory::ChainedAllocator* allocator;
    };
    auto read = [](DynamicArray<uint8_t>& data, Context& context) {
        return ReadFromBufferWith(
            data, 0,
            [](BinaryReadTransfer& transfer, void* raw) {
                auto* c = static_cast<Context*>(raw);
                // Has to be set before the transfer starts, as the records and arrays read from
                // the stream are placed in this allocator.
                transfer.SetUserData(static_cast<kinetra::memory::Allocator*>(c->allocator));
                transfer.Transfer(*c->muscle, "Base");
            },
            &context);
    };
    // The streamed clip's word count sits right after the pose, the five transforms and the average speed.
    const size_t streamedCount = 816 + 240 + 16;
    {
        DynamicArray<uint8_t> damaged = bytes;
        // 0x20000000 words of 4 bytes are 0x80000000 bytes, 2 GiB, which the small buffer cannot
        // supply. The count must be refused before that much memory is requested.
        const int32_t huge = 0x20000000;
        std::memcpy(damaged.data() + streamedCount, &huge, 4);
        kinetra::ClipMuscleConstant target;
        Context context{&target, &allocator};
        LogCapture quiet;
        EXPECT_FALSE(read(damaged, context));
        EXPECT_LE(allocator.GetBlockCount(), 1); // at most the first block for the clip record
    }
    {
        // A goal array stored with 5 entries keeps 4 and reads past the fifth.
        kinetra::ClipMuscleConstant source;
        // Marks the last of the four goals, so a read that kept the wrong entries or lost its
        // place would not find 0.75 there.
        source.m_DeltaPose.m_GoalArray[3].m_WeightT = 0.75f;
        DynamicArray<uint8_t> plain;
        ASSERT_TRUE(WriteToBufferWith(
            plain, 0,
            [](BinaryWriteTransfer& transfer, void* data) {
                transfer.Transfer(*static_cast<kinetra::ClipMuscleConstant*>(data), "Base");
            },
            &source));
        // The goal count lies at byte 80. Goals take 56 bytes each, so the extra one goes in at 80
        // + 4 + 4 * 56 = 308, right behind the fourth.
        const size_t goalCount = 48 + 16 + 16;
        // Copied to a std::vector for its insert in the middle, then back to the DynamicArray that
        // the reader takes.
        std::vector<uint8_t> grown(plain.begin(), plain.end());
        const int32_t five = 5;
        std::memcpy(grown.data() + goalCount, &five, 4);
        std::vector<uint8_t> extraGoal(56, 0);
        grown.insert(grown.begin() + goalCount + 4 + 4 * 56, extraGoal.begin(), extraGoal.end());
        DynamicArray<uint8_t> input;
        input.assign(grown.data(), grown.data() + grown.size());
        kinetra::ClipMuscleConstant target;
        Context context{&target, &allocator};
        ASSERT_TRUE(read(input, context));
        EXPECT_EQ(target.m_DeltaPose.m_GoalArray[3].m_WeightT, 0.75f);
        EXPECT_EQ(target.m_StopTime, 1.0f); // the fields after the goals are still in step
        EXPECT_TRUE(target.m_KeepOriginalPositionY);
    }
}

// Two curves of one clip start at -1, yet the message must appear once for the clip and not once
// per curve. The second clip's first key is at -0.00001, close enough to 0 to pass without a
// message.
TEST_F(AnimationClipTest, CompressingNegativeKeyTimesIsReportedOncePerWrite) {
    AnimationClip* clip = Clip("early");
    // The rotations are the same at both keys, so the negative time is the one unusual thing about
    // the curve.
    AddRotationCurve(*clip, "a", MakeQuatCurve({{-1, Quaternionf(0, 0, 0, 1)}, {1, Quaternionf(0, 0, 0, 1)}}));
    AddRotationCurve(*clip, "b", MakeQuatCurve({{-1, Quaternionf(0, 0, 0, 1)}, {1, Quaternionf(0, 0, 0, 1)}}));
    AnimationClip* edge = Clip("edge");
    AddRotationCurve(*edge, "a", MakeQuatCurve({{-0.00001f, Quaternionf(0, 0, 0, 1)}, {1, Quaternionf(0, 0, 0, 1)}}));
    std::vector<CompressedAnimationCurve> out;
    LogCapture log;
    clip->CompressRotationCurves(out);
    edge->CompressRotationCurves(out);
    const std::string text = log.Text();
    const std::string message = "Animation Clip early contains negative time keys.";
    ASSERT_NE(text.find(message), std::string::npos);
    // Searches again from one character past the first match; finding nothing means the message
    // was logged exactly once.
    EXPECT_EQ(text.find(message, text.find(message) + 1), std::string::npos);
    EXPECT_EQ(text.find("edge"), std::string::npos);
}

} // namespace
