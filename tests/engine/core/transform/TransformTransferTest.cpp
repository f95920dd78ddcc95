/*
 * Puts Transform objects through the engine's transfer functions and checks the type tree, the
 * written bytes, the values read back and the order of link visits. The fixture creates and
 * destroys the objects, while the helpers decode raw buffers or record remapped IDs. Links are
 * stored as instance IDs, so a copy can be read without its relatives being found. With
 * kIsCloningObject the links drop out and 40 bytes of local values remain.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/ResourceImage.h"
#include "engine/serialize/SerializeFlags.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TypeTreeRows.h"

namespace {

Transform* ProduceTransform() {
    return static_cast<Transform*>(
        Object::Produce(Transform::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

// The offset counts bytes while count counts elements of four bytes. Nothing is bounds-checked, so
// the caller must first assert the buffer's size. Copying with memcpy avoids reading floats
// through a misaligned or wrongly typed pointer.
std::vector<float> Floats(const DynamicArray<uint8_t>& buffer, size_t offset, size_t count) {
    std::vector<float> out(count);
    std::memcpy(out.data(), buffer.data() + offset, count * 4);
    return out;
}

std::vector<int32_t> Ints(const DynamicArray<uint8_t>& buffer, size_t offset, size_t count) {
    std::vector<int32_t> out(count);
    std::memcpy(out.data(), buffer.data() + offset, count * 4);
    return out;
}

class RecordingFunctor : public GenerateIDFunctor {
public:
    int32_t GenerateInstanceID(int32_t id, int32_t metaFlags) override {
        seen.push_back({id, metaFlags});
        // Zero stays zero, so a null link stays null; another ID moves by 1000, as -6 becomes
        // -1006, which shows that the result was stored back.
        return id == 0 ? 0 : id - 1000;
    }
    std::vector<std::pair<int32_t, int32_t>> seen;
};

// Keeps two lists because the objects are destroyed in different ways: single transforms with
// DestroySingleObject, roots with DestroyTestHierarchy. Listing them at creation means that
// TearDown also reaches them when a failed ASSERT ends a test early.
class TransformTransferTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureTestComponentClassesRegistered(); }
    // Loose transforms go first. A copy read from a root's buffer carries IDs of live transforms
    // in that hierarchy, so its links are dropped before either side is destroyed.
    void TearDown() override {
        for (Transform* transform : m_Loose) {
            // Loose transforms hold only unresolved links; they must not act on the real hierarchy.
            transform->GetChildrenInternal().clear();
            transform->GetParentInternal().SetObject(nullptr);
            DestroySingleObject(transform);
        }
        for (GameObject* root : m_Roots)
            DestroyTestHierarchy(root);
    }
    Transform* Loose() {
        Transform* transform = ProduceTransform();
        m_Loose.push_back(transform);
        return transform;
    }
    GameObject* Root(const char* name) {
        GameObject* go = MakeTestGameObject(name);
        m_Roots.push_back(go);
        return go;
    }

    std::vector<Transform*> m_Loose;
    std::vector<GameObject*> m_Roots;
};

} // namespace

TEST_F(TransformTransferTest, TypeTreeOfATransform) {
    Transform* transform = Loose();
    TypeTree tree;
    BuildTypeTreeOfObject(*transform, tree, 0);
    const int32_t local = 0x200800;
    // Columns are depth, field name, type, byte size and meta flags. A size of -1 marks a row
    // whose contents include an array and so have no fixed length, and a PPtr takes 8 bytes for
    // its two ints. m_Father carries 0x10001 where the other links carry 0x10041.
    ExpectTypeTreeRows(tree, {
                                 {0, "Base", "Transform", -1, 0},
                                 {1, "m_GameObject", "PPtr<GameObject>", 8, 0x10041},
                                 {2, "m_FileID", "int", 4, 0x10041},
                                 {2, "m_PathID", "int", 4, 0x10041},
                                 {1, "m_LocalRotation", "Quaternionf", 16, local},
                                 {2, "x", "float", 4, local},
                                 {2, "y", "float", 4, local},
                                 {2, "z", "float", 4, local},
                                 {2, "w", "float", 4, local},
                                 {1, "m_LocalPosition", "Vector3f", 12, local},
                                 {2, "x", "float", 4, local},
                                 {2, "y", "float", 4, local},
                                 {2, "z", "float", 4, local},
                                 {1, "m_LocalScale", "Vector3f", 12, local},
                                 {2, "x", "float", 4, local},
                                 {2, "y", "float", 4, local},
                                 {2, "z", "float", 4, local},
                                 {1, "m_Children", "vector", -1, 0x10041},
                                 {2, "Array", "Array", -1, 0x10041},
                                 {3, "size", "int", 4, 0x10041},
                                 {3, "data", "PPtr<Transform>", 8, 0x10041},
                                 {4, "m_FileID", "int", 4, 0x10041},
                                 {4, "m_PathID", "int", 4, 0x10041},
                                 {1, "m_Father", "PPtr<Transform>", 8, 0x10001},
                                 {2, "m_FileID", "int", 4, 0x10001},
                                 {2, "m_PathID", "int", 4, 0x10001},
                             });

    BuildTypeTreeOfObject(*transform, tree, kIsCloningObject);
    ASSERT_EQ(tree.ChildCount(), 3u);
    EXPECT_STREQ(tree.Child(0).m_FieldName.c_str(), "m_LocalRotation");
    EXPECT_STREQ(tree.Child(2).m_FieldName.c_str(), "m_LocalScale");
    // 16 bytes of rotation plus 12 of position and 12 of scale; without the children array the
    // size is fixed rather than -1.
    EXPECT_EQ(tree.m_ByteSize, 40);
}

TEST_F(TransformTransferTest, AnInMemoryCopyIsTheTenFloatsOnly) {
    GameObject* go = Root("Moved");
    Transform* transform = go->GetTransform();
    // The setters run in a different order from the stored one, which is rotation, position, then
    // scale.
    transform->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    transform->SetLocalRotation(Quaternionf(0.0f, 0.6f, 0.0f, 0.8f));
    transform->SetLocalScale(Vector3f(4.0f, 5.0f, 6.0f));
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*transform, buffer, kIsCloningObject));
    ASSERT_EQ(buffer.size(), 40u);
    EXPECT_EQ(Floats(buffer, 0, 10), (std::vector<float>{0.0f, 0.6f, 0.0f, 0.8f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}));
}

TEST_F(TransformTransferTest, LinksAndValuesRoundTrip) {
    GameObject* root = Root("Root");
    GameObject* a = MakeTestChild(root, "A");
    GameObject* b = MakeTestChild(root, "B");
    Transform* transform = root->GetTransform();
    transform->SetLocalPosition(Vector3f(7.0f, 8.0f, 9.0f));

    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*transform, buffer, 0));
    ASSERT_EQ(buffer.size(), 8u + 40u + 4u + 16u + 8u);
    EXPECT_EQ(Ints(buffer, 0, 2), (std::vector<int32_t>{root->GetInstanceID(), 0}));
    // Byte 48 lies just past the game object link and the floats, 8 + 40. The seven ints are the
    // count, an ID and a 0 for each child, and the parent pair, ending at byte 76.
    EXPECT_EQ(Ints(buffer, 48, 7), (std::vector<int32_t>{2, a->GetTransform()->GetInstanceID(), 0,
                                                         b->GetTransform()->GetInstanceID(), 0, 0, 0}))
        << "a root writes 0, 0 as its parent";

    Transform* copy = Loose();
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));
    EXPECT_EQ(copy->GetLocalPosition().x, 7.0f);
    EXPECT_EQ(copy->GetLocalScale().z, 1.0f);
    ASSERT_EQ(copy->GetChildrenCount(), 2);
    EXPECT_TRUE(copy->GetChildrenInternal()[0].HoldsInstanceID());
    EXPECT_EQ(copy->GetChildrenInternal()[1].GetInstanceID(), b->GetTransform()->GetInstanceID());
    EXPECT_TRUE(copy->GetParentInternal().IsNull());
    EXPECT_EQ(copy->GetGameObjectImmediateRef().GetInstanceID(), root->GetInstanceID());

    // A child's parent link is written as its parent's instance ID and comes back unresolved.
    ASSERT_TRUE(WriteObjectToBuffer(*a->GetTransform(), buffer, 0));
    Transform* childCopy = Loose();
    ASSERT_TRUE(ReadObjectFromBuffer(*childCopy, buffer, 0));
    EXPECT_EQ(childCopy->GetChildrenCount(), 0);
    EXPECT_TRUE(childCopy->GetParentInternal().HoldsInstanceID());
    EXPECT_EQ(childCopy->GetParentInternal().GetInstanceID(), transform->GetInstanceID());
}

TEST_F(TransformTransferTest, ReadingKeepsValuesAsStoredAndClassifiesTheScale) {
    Transform* source = Loose();
    source->Reset();
    source->SetLocalRotation(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*source, buffer, kIsCloningObject));
    // Patched into the bytes directly, so the length of 2 does not pass through SetLocalRotation
    // first.
    const float rotation[4] = {0.0f, 0.0f, 0.0f, 2.0f};
    const float scale[3] = {2.0f, 2.0f, 2.0f};
    std::memcpy(buffer.data(), rotation, sizeof(rotation));
    // Scale starts at byte 28, after 16 bytes of rotation and 12 of position.
    std::memcpy(buffer.data() + 28, scale, sizeof(scale));

    Transform* copy = Loose();
    copy->Reset();
    // Starting from unit scale proves that the later kUniformScale comes from the read: 2, 2, 2 is
    // equal on all axes but not 1.
    ASSERT_EQ(copy->GetLocalTransformType(), kUnitScale);
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, kIsCloningObject));
    EXPECT_EQ(copy->GetLocalRotation().w, 2.0f) << "not normalized while reading";
    EXPECT_EQ(copy->GetLocalTransformType(), kUniformScale) << "classified during the read itself";
}

TEST_F(TransformTransferTest, RemappingVisitsGameObjectChildrenThenParent) {
    Transform* transform = Loose();
    transform->GetGameObjectImmediateRef().SetInstanceID(-2);
    Transform::TransformComList& children = transform->GetChildrenInternal();
    children.resize(2);
    children[0].SetInstanceID(-4);
    children[1].SetInstanceID(-6);
    transform->GetParentInternal().SetInstanceID(-8);

    RecordingFunctor functor;
    PPtrRemapTransfer transfer(0, true, &functor);
    TransferObject(*transform, transfer);
    // The flags match the type tree rows: 0x10041 for the game object and children, 0x10001 for
    // m_Father.
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {-2, 0x10041}, {-4, 0x10041}, {-6, 0x10041}, {-8, 0x10001}};
    EXPECT_EQ(functor.seen, expected);
    EXPECT_EQ(transfer.GetMetaFlagDepth(), 1u);
    EXPECT_EQ(children[1].GetInstanceID(), -1006);
    EXPECT_EQ(transform->GetParentInternal().GetInstanceID(), -1008);

    // When cloning, the transfer skips the links, so the functor is not called even though all
    // four IDs are set.
    RecordingFunctor cloning;
    PPtrRemapTransfer cloneTransfer(kIsCloningObject, true, &cloning);
    TransferObject(*transform, cloneTransfer);
    EXPECT_TRUE(cloning.seen.empty());
}

TEST_F(TransformTransferTest, ChildrenFromAResourceImage) {
    TempDirectory directory;
    const std::string path = directory.Path() + "/children.res";
    // The 77 lies before the offset the first case uses. -20 | 1 is -19, yet -20 is expected back,
    // so the lowest bit of a stored word is not part of the ID.
    const int32_t words[4] = {77, -20 | 1, -22, 0};
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(words, 4, 4, file), 4u);
    std::fclose(file);
    ResourceImage image(path, false);
    ResourceImage* images[kResourceImageCount] = {nullptr, &image, nullptr};

    // The image holds 16 bytes. Count 3 at offset 4 needs 12 bytes and ends exactly at 16; count 5
    // at offset 0 would need 20, and offset -4 lies before the start, so both give an empty list,
    // as a count of 0 does.
    struct Case {
        int32_t count, offset;
        std::vector<int32_t> ids;
    } cases[] = {{3, 4, {-20, -22, 0}}, {5, 0, {}}, {2, -4, {}}, {0, 0, {}}};
    for (const Case& c : cases) {
        // Game object, ten floats, then the children as a count and an offset, then the parent. Plain values
        // ignore the mode, so it may be set from the start.
        DynamicArray<uint8_t> buffer;
        // Sixteen values, written low byte first, make 64 bytes; 0x3f800000 is the bit pattern of
        // 1.0f, used for the rotation's w and the three scales.
        for (int32_t value :
             {-2, 0, 0, 0, 0, 0x3f800000, 0, 0, 0, 0x3f800000, 0x3f800000, 0x3f800000, c.count, c.offset, -8, 0})
            for (int i = 0; i < 4; ++i)
                buffer.push_back(uint8_t(uint32_t(value) >> (8 * i)));
        MemoryCacheReader cache(buffer);
        BinaryReadTransfer transfer(0);
        transfer.GetCachedReader().InitRead(cache, 0, buffer.size());
        transfer.GetCachedReader().SetResourceImages(images);
        transfer.GetCachedReader().SetActiveResourceImage(kResourceImage);

        Transform* transform = Loose();
        // An old child is planted so that the empty cases show the list being replaced and not
        // just left alone.
        transform->GetChildrenInternal().resize(1);
        transform->GetChildrenInternal()[0].SetInstanceID(-100);
        TransferObject(*transform, transfer);
        EXPECT_EQ(transfer.GetCachedReader().GetActiveResourceImage(), nullptr);
        // Refused ranges must still consume the count and offset; otherwise the parent would be
        // read from the wrong place instead of giving -8.
        EXPECT_EQ(transfer.GetCachedReader().End(), buffer.size());
        EXPECT_EQ(transform->GetParentInternal().GetInstanceID(), -8);
        std::vector<int32_t> ids;
        for (const ImmediateRef<Transform>& child : transform->GetChildrenInternal())
            ids.push_back(child.GetInstanceID());
        EXPECT_EQ(ids, c.ids) << c.count << "@" << c.offset;
        // The transform outlives the local image, as it is destroyed in TearDown, so the list must
        // not point into the image's memory.
        EXPECT_TRUE(transform->GetChildrenInternal().owns_data());
    }
}
