/*
 * Checks how game objects and components are described as type trees, written to and read back
 * from byte buffers, and walked by a remapping transfer. Several cases run twice: with flags 0 the
 * component list and a component's game-object reference take part, with kIsCloningObject both are
 * left out. Single objects come from ProduceRaw and are destroyed one by one, while full
 * hierarchies are kept apart and torn down as a whole. A test that puts entries into the component
 * list of a single object empties that list before it ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/SerializeFlags.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TypeTreeRows.h"

namespace {

// The cast is unchecked: it holds because the class is produced from T's own kClassID.
template <typename T> T* ProduceRaw() {
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

std::vector<uint8_t> Bytes(const DynamicArray<uint8_t>& buffer) {
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

// Copies the value in the byte order of the machine that runs the test, so expected buffers match
// only data written in that same order.
void AppendInt(std::vector<uint8_t>& out, int32_t value) {
    uint8_t bytes[4];
    std::memcpy(bytes, &value, 4);
    out.insert(out.end(), bytes, bytes + 4);
}

DynamicArray<uint8_t> ToBuffer(const std::vector<uint8_t>& bytes) {
    DynamicArray<uint8_t> buffer;
    for (uint8_t b : bytes)
        buffer.push_back(b);
    return buffer;
}

// Stands in for an ID generator and notes each request with the meta flags it came under. Zero
// stays zero, so a null reference stays null; other IDs drop by 1000, for example -100 becomes
// -1100, which makes a remapped reference easy to tell from an untouched one.
class RecordingFunctor : public GenerateIDFunctor {
public:
    int32_t GenerateInstanceID(int32_t id, int32_t metaFlags) override {
        seen.push_back({id, metaFlags});
        return id == 0 ? 0 : id - 1000;
    }
    std::vector<std::pair<int32_t, int32_t>> seen;
};

// Owns what the tests create, through two lists with different ways of destruction. An object
// belongs in one list only, or it would be destroyed twice.
class GameObjectTransferTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureTestComponentClassesRegistered(); }
    void TearDown() override {
        // Single objects go first and one at a time. A component that a test attached to a raw
        // game object is in this list itself, so the game object must not list it any more by now.
        for (Object* object : m_Raw)
            DestroySingleObject(object);
        for (GameObject* root : m_Roots)
            DestroyTestHierarchy(root);
    }
    // The object is recorded before it is returned, so it is destroyed even when a failed ASSERT
    // leaves the test early.
    template <typename T> T* Raw() {
        T* object = ProduceRaw<T>();
        m_Raw.push_back(object);
        return object;
    }
    GameObject* Root(const char* name) {
        GameObject* go = MakeTestGameObject(name);
        m_Roots.push_back(go);
        return go;
    }

    std::vector<Object*> m_Raw;
    std::vector<GameObject*> m_Roots;
};

} // namespace

TEST_F(GameObjectTransferTest, TypeTreeOfAGameObject) {
    GameObject* go = Raw<GameObject>();
    TypeTree tree;
    BuildTypeTreeOfObject(*go, tree, 0);
    // Each row holds depth, field name, type name, byte size and meta flags. A size of -1 marks
    // content of varying length, and it spreads upward: the string and the vector make the whole
    // object -1. Fixed sizes add up instead: a PPtr is 4 + 4 = 8 bytes, and a pair of class ID and
    // PPtr is 4 + 8 = 12. The flags of m_Component reappear on every row beneath it.
    ExpectTypeTreeRows(tree, {
                                 {0, "Base", "GameObject", -1, 0x8000},
                                 {1, "m_Component", "vector", -1, 0x10041},
                                 {2, "Array", "Array", -1, 0x10041},
                                 {3, "size", "int", 4, 0x10041},
                                 {3, "data", "pair", 12, 0x10041},
                                 {4, "first", "int", 4, 0x10041},
                                 {4, "second", "PPtr<Component>", 8, 0x10041},
                                 {5, "m_FileID", "int", 4, 0x10041},
                                 {5, "m_PathID", "int", 4, 0x10041},
                                 {1, "m_Layer", "unsigned int", 4, 0},
                                 {1, "m_Name", "string", -1, 0x8000},
                                 {2, "Array", "Array", -1, 0x4001},
                                 {3, "size", "int", 4, 1},
                                 {3, "data", "char", 1, 1},
                                 {1, "m_Tag", "UInt16", 2, 0},
                                 {1, "m_IsActive", "bool", 1, 0},
                             });
    EXPECT_EQ(tree.m_Version, 4);
    EXPECT_TRUE(tree.Child(0).Child(0).m_IsArray);

    // In-memory copies leave the component list out of the description too.
    BuildTypeTreeOfObject(*go, tree, kIsCloningObject);
    // Four children remain: layer, name, tag and active state. The same tree object is filled
    // again, so this count also shows that building replaces the earlier rows.
    ASSERT_EQ(tree.ChildCount(), 4u);
    EXPECT_STREQ(tree.Child(0).m_FieldName.c_str(), "m_Layer");
}

TEST_F(GameObjectTransferTest, TypeTreeOfAComponent) {
    Component* component = Raw<Component>();
    TypeTree tree;
    BuildTypeTreeOfObject(*component, tree, 0);
    // The reference is the component's only field here, so the 8 bytes of the base row are those
    // of the PPtr.
    ExpectTypeTreeRows(tree, {
                                 {0, "Base", "Component", 8, 0},
                                 {1, "m_GameObject", "PPtr<GameObject>", 8, 0x10041},
                                 {2, "m_FileID", "int", 4, 0x10041},
                                 {2, "m_PathID", "int", 4, 0x10041},
                             });
    EXPECT_EQ(tree.m_Version, 1) << "no version of its own";

    BuildTypeTreeOfObject(*component, tree, kIsCloningObject);
    // Without the reference nothing is left to describe: the base row stays, with size 0 and no
    // children.
    ExpectTypeTreeRows(tree, {{0, "Base", "Component", 0, 0}});
}

TEST_F(GameObjectTransferTest, BinaryFormOfAGameObjectWithoutComponents) {
    GameObject* go = Raw<GameObject>();
    go->SetName("Hello");
    go->SetLayer(3);
    go->SetTag(7);
    go->SetSelfActiveInternal(true);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*go, buffer, 0));

    std::vector<uint8_t> expected;
    // The whole buffer is 23 bytes: 4 for the component count, 4 for the layer, 4 for the name
    // length, 5 for the text, 3 of padding, 2 for the tag and 1 for the active state. Nothing is
    // padded after the last byte.
    AppendInt(expected, 0); // no components, nothing else for the list
    AppendInt(expected, 3);
    AppendInt(expected, 5);
    for (char c : std::string("Hello"))
        expected.push_back(uint8_t(c));
    expected.insert(expected.end(), {0, 0, 0}); // 4 + 5 bytes, padded to 12
    expected.insert(expected.end(), {7, 0});    // m_Tag
    expected.push_back(1);                      // m_IsActive
    EXPECT_EQ(Bytes(buffer), expected);

    DynamicArray<uint8_t> cloned;
    ASSERT_TRUE(WriteObjectToBuffer(*go, cloned, kIsCloningObject));
    // The cloned form lacks just the 4-byte component count at the front. The cut is a multiple of
    // four, so the padding after the name is the same in both forms.
    EXPECT_EQ(Bytes(cloned), std::vector<uint8_t>(expected.begin() + 4, expected.end()));
}

// Reads a game object back while its source is still alive, so the instance IDs in the buffer can
// be resolved to the source's own components.
TEST_F(GameObjectTransferTest, AGameObjectAndItsComponentsRoundTrip) {
    GameObject* source = Root("Source");
    source->SetLayer(9);
    AddTestComponent<TestSilent>(*source);
    AddTestComponent<TestRecorder>(*source);

    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*source, buffer, 0));
    GameObject* copy = Raw<GameObject>();
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));

    EXPECT_STREQ(copy->GetName(), "Source");
    EXPECT_EQ(copy->GetLayer(), 9u);
    EXPECT_EQ(copy->GetTag(), source->GetTag());
    EXPECT_TRUE(copy->IsSelfActive());
    EXPECT_FALSE(copy->GetActiveListLink().IsLinked()) << "reading runs no activation";
    // Two components were added above; the third came with the object from MakeTestGameObject.
    ASSERT_EQ(copy->GetComponentCount(), 3);
    // The raw entries are examined before GetComponentAt is called on the copy, because that call
    // resolves a reference and the check for a plain instance ID would then come too late.
    DynamicArray<ComponentPair>& entries = copy->GetComponentContainerInternal();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[size_t(i)].classID, source->GetComponentClassIDAt(i));
        EXPECT_TRUE(entries[size_t(i)].component.HoldsInstanceID()) << "nothing is resolved while reading";
        EXPECT_EQ(entries[size_t(i)].component.GetInstanceID(), source->GetComponentAt(i)->GetInstanceID());
    }
    EXPECT_EQ(copy->GetComponentAt(1), source->GetComponentAt(1)) << "resolved on first use";
    entries.clear(); // the copy must not look like an owner of the source's components

    // The components' game-object references come back unresolved too.
    Component* silent = source->GetComponentAt(1);
    ASSERT_TRUE(WriteObjectToBuffer(*silent, buffer, 0));
    Component* loose = Raw<Component>();
    ASSERT_TRUE(ReadObjectFromBuffer(*loose, buffer, 0));
    // This check has to precede GetGameObject, which turns the stored ID into a pointer to the
    // source.
    EXPECT_TRUE(loose->GetGameObjectImmediateRef().HoldsInstanceID());
    EXPECT_EQ(loose->GetGameObject(), source);
}

TEST_F(GameObjectTransferTest, InMemoryReferencesAreTheInstanceIDAndZero) {
    Component* component = Raw<Component>();
    // The ID need not belong to a living object: it is only written, read and compared here, never
    // resolved.
    component->GetGameObjectImmediateRef().SetInstanceID(-10);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*component, buffer, 0));
    std::vector<uint8_t> expected;
    // A reference takes two words: the instance ID in the place of m_FileID, then zero in the
    // place of m_PathID.
    AppendInt(expected, -10);
    AppendInt(expected, 0);
    EXPECT_EQ(Bytes(buffer), expected);

    Component* back = Raw<Component>();
    ASSERT_TRUE(ReadObjectFromBuffer(*back, buffer, 0));
    EXPECT_TRUE(back->GetGameObjectImmediateRef().HoldsInstanceID());
    EXPECT_EQ(back->GetGameObjectImmediateRef().GetInstanceID(), -10);

    // An in-memory copy neither writes nor reads the reference.
    ASSERT_TRUE(WriteObjectToBuffer(*component, buffer, kIsCloningObject));
    // The buffer held 8 bytes from the earlier write, so a size of 0 shows both that the reference
    // is left out and that writing starts from an empty buffer.
    EXPECT_EQ(buffer.size(), 0u);
    // A value other than the -10 read before, so that a read which wrongly touched the reference
    // would show.
    back->GetGameObjectImmediateRef().SetInstanceID(-20);
    ASSERT_TRUE(ReadObjectFromBuffer(*back, buffer, kIsCloningObject));
    EXPECT_EQ(back->GetGameObjectImmediateRef().GetInstanceID(), -20);
}

// Layers 0 to 31 have a bit in the 32-bit layer mask. The test first takes 31, the highest of
// them, through unchanged, then patches larger numbers into the stored bytes and expects layer 0
// instead, along with a logged message. The read itself still succeeds.
TEST_F(GameObjectTransferTest, AStoredLayerOutsideTheMaskRangeIsRefused) {
    GameObject* go = Raw<GameObject>();
    go->SetName("Layered");
    go->SetLayer(31);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*go, buffer, 0));
    GameObject* back = Raw<GameObject>();
    ASSERT_TRUE(ReadObjectFromBuffer(*back, buffer, 0));
    EXPECT_EQ(back->GetLayer(), 31u);

    // The first value just past the range, a plainly large one, and the largest, which would be -1
    // if it were taken as signed.
    for (uint32_t layer : {32u, 1000u, 0xffffffffu}) {
        std::vector<uint8_t> bytes = Bytes(buffer);
        // The layer starts at byte 4, right behind the component count, which is 0 because this
        // object has no components.
        std::memcpy(bytes.data() + 4, &layer, 4);
        // A new capture each round, so a message from the round before cannot satisfy the check.
        LogCapture log;
        ASSERT_TRUE(ReadObjectFromBuffer(*back, ToBuffer(bytes), 0));
        EXPECT_EQ(back->GetLayer(), 0u) << layer;
        // Layer 0 gives the mask 1 << 0 = 1, so the mask follows the replaced layer, not the
        // stored one.
        EXPECT_EQ(back->GetLayerMask(), 1u);
        EXPECT_TRUE(log.Contains("Game object Layered was stored in layer " + std::to_string(layer)));
    }
}

TEST_F(GameObjectTransferTest, RemappingVisitsTheComponentListUnderItsMetaFlags) {
    GameObject* go = Raw<GameObject>();
    DynamicArray<ComponentPair>& entries = go->GetComponentContainerInternal();
    // The entries are built by hand with made-up IDs, as remapping works on IDs alone and needs no
    // components behind them.
    entries.push_back(ComponentPair{4, {}});
    entries.push_back(ComponentPair{1100, {}});
    entries.push_back(ComponentPair{1102, {}});
    entries[0].component.SetInstanceID(-100);
    entries[1].component.SetInstanceID(0);
    entries[2].component.SetInstanceID(-200);

    RecordingFunctor functor;
    PPtrRemapTransfer transfer(0, true, &functor);
    TransferObject(*go, transfer);
    // The null reference is handed to the functor like the others, in list order; it is the
    // functor that keeps it at zero.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{-100, 0x10041}, {0, 0x10041}, {-200, 0x10041}};
    EXPECT_EQ(functor.seen, expected);
    // Only one level is left, so the flags used for the list do not stay in force for the next
    // object that goes through this transfer.
    EXPECT_EQ(transfer.GetMetaFlagDepth(), 1u);
    // -100 - 1000 = -1100. The new ID is stored as an ID, and nothing is looked up.
    EXPECT_EQ(entries[0].component.GetInstanceID(), -1100);
    EXPECT_TRUE(entries[0].component.HoldsInstanceID());
    EXPECT_TRUE(entries[1].component.IsNull());
    EXPECT_EQ(entries[2].classID, 1102) << "class IDs are not touched";

    RecordingFunctor cloning;
    PPtrRemapTransfer cloneTransfer(kIsCloningObject, true, &cloning);
    // Under the cloning flag neither the list nor the component's reference is visited, so the
    // functor records nothing and the -40 set below survives for the last part of the test.
    TransferObject(*go, cloneTransfer);
    Component* component = Raw<Component>();
    component->GetGameObjectImmediateRef().SetInstanceID(-40);
    TransferObject(*component, cloneTransfer);
    EXPECT_TRUE(cloning.seen.empty());

    // The first transfer is used again after the cloning one. The reference still reads -40,
    // arrives under the same flags as the list entries, and becomes -1040.
    TransferObject(*component, transfer);
    EXPECT_EQ(functor.seen.back(), std::make_pair(-40, 0x10041));
    EXPECT_EQ(component->GetGameObjectImmediateRef().GetInstanceID(), -1040);
    // The remaining IDs name no real components, so they are dropped before the game object is
    // destroyed.
    entries.clear();
}

// Two entries carry each other's class ID, the silent component first and the transform second.
// CheckConsistency has to go by the real class of each component, correct the IDs, and bring the
// transform to the front.
TEST_F(GameObjectTransferTest, StoredClassIDsThatLieAreRepairedBeforeTheyDecideACast) {
    GameObject* go = Raw<GameObject>();
    Transform* transform = Raw<Transform>();
    TestSilent* silent = Raw<TestSilent>();
    go->AttachComponentQuietly(*silent);
    go->AttachComponentQuietly(*transform);
    // As if read from data: each entry names the other's class.
    go->GetComponentContainerInternal()[0].classID = Transform::kClassID;
    go->GetComponentContainerInternal()[1].classID = TestSilent::kClassID;

    LogCapture log;
    go->CheckConsistency();
    EXPECT_TRUE(log.Contains("Component TestSilent was stored with class ID 4. Fixing!"));
    EXPECT_EQ(go->GetTransform(), transform);
    EXPECT_EQ(go->GetComponentClassIDAt(0), Transform::kClassID);
    // This is the check that proves the reordering. The ID at index 0 was already the transform's
    // while the entries were wrong, so looking at the IDs alone could not tell a repaired list
    // from the broken one.
    EXPECT_EQ(go->GetComponentAt(1), silent);
    EXPECT_EQ(go->GetComponentClassIDAt(1), TestSilent::kClassID);
    // Both components are also in m_Raw and get destroyed from there.
    go->GetComponentContainerInternal().clear();
}
