/*
 * Moves engine objects through their serialized form: into and out of byte buffers, from one
 * object to another, into a type tree, and through a pass that rewrites references. Four of the
 * small object classes are registered with the transfer registry; the fifth relies on its virtual
 * overrides. The fixture registers the classes once, creates objects through Make and destroys
 * them in TearDown. Several tests start from the same filled asset, so its values and field order
 * decide the expected sizes, child positions and IDs.
 */
#include "engine/serialize/TransferUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/base/EditorExtension.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/TypeTree.h"
#include "tests/engine/serialize/SerializeTestTypes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestClassIDs.h"

namespace {

// Engine-style classes whose bodies are member templates, registered with the transfer registry (IDs from
// tests/support/TestClassIDs.h).
class SerializeTestAsset : public EditorExtension {
    TAVRO_DECLARE_OBJECT_CLASS(SerializeTestAsset, EditorExtension, TestClassIDs::kSerializeTestAsset, false)
    SerializeTestAsset(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    // The order here fixes both the byte layout and the child order of the type tree.
    // TypeTreeOfAnObject expects version 2, m_Name as child 0 and m_Indices as child 2, so moving
    // or adding a field means updating that test and the 54-byte total.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        TRANSFER(m_Name);
        TRANSFER(m_Vertices);
        TRANSFER(m_Indices);
        TRANSFER(m_Other);
    }
    void AwakeFromLoad(AwakeFromLoadMode mode) override {
        ++m_AwakeCount;
        m_LastAwakeMode = mode;
    }

    std::string m_Name;
    std::vector<Vector3Value> m_Vertices;
    DynamicArray<uint16_t> m_Indices;
    PPtr<SerializeTestAsset> m_Other;
    // The two awake fields stay out of Transfer, so a copy can't overwrite them and they record
    // only AwakeFromLoad calls made on this very object.
    int m_AwakeCount = 0;
    int m_LastAwakeMode = 0;
};

class SerializeTestTexture : public EditorExtension {
    TAVRO_DECLARE_OBJECT_CLASS(SerializeTestTexture, EditorExtension, TestClassIDs::kSerializeTestTexture, false)
    SerializeTestTexture(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { TRANSFER(m_Width); }
    void AwakeFromLoad(AwakeFromLoadMode) override { ++m_AwakeCount; }
    int32_t m_Width = 0;
    int m_AwakeCount = 0;
};

// Leaves its owner out of in-memory copies, as components do.
class SerializeTestComponent : public EditorExtension {
    TAVRO_DECLARE_OBJECT_CLASS(SerializeTestComponent, EditorExtension, TestClassIDs::kSerializeTestComponent, false)
    SerializeTestComponent(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    // The owner is skipped both when writing and when reading a clone. If only one side skipped
    // it, m_Value would be taken from the wrong bytes.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        if (!transfer.IsCloningObject())
            transfer.Transfer(m_GameObject, "m_GameObject", 0x10041);
        TRANSFER(m_Value);
    }
    PPtr<SerializeTestAsset> m_GameObject;
    float m_Value = 0;
};

// One class ID for every "script": the fields depend on the instance.
class SerializeTestScript : public EditorExtension {
    TAVRO_DECLARE_OBJECT_CLASS(SerializeTestScript, EditorExtension, TestClassIDs::kSerializeTestScript, false)
    SerializeTestScript(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    bool IsScriptBehaviour() const override { return true; }
    // m_HasLabel picks the layout but isn't transferred itself, so it must be set on an instance
    // before that instance is read, written or compared. Unset gives one float; set adds a string
    // after it.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TRANSFER(m_Speed);
        if (m_HasLabel)
            TRANSFER(m_Label);
    }
    bool m_HasLabel = false;
    float m_Speed = 0;
    std::string m_Label;
};

// Not registered: runs its own overrides.
class SerializeTestOverriding : public EditorExtension {
    TAVRO_DECLARE_OBJECT_CLASS(SerializeTestOverriding, EditorExtension, TestClassIDs::kSerializeTestOverriding, false)
    SerializeTestOverriding(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    void VirtualTransfer(BinaryWriteTransfer& transfer) override { transfer.Transfer(m_Value, "m_Value"); }
    void VirtualTransfer(BinaryReadTransfer& transfer) override { transfer.Transfer(m_Value, "m_Value"); }
    // The root node has to be opened and closed by hand here. The binary overrides have no such
    // step, since they carry only m_Value.
    void VirtualTransfer(TypeTreeTransfer& transfer) override {
        transfer.BeginTransfer("Base", "SerializeTestOverriding", this, 0);
        transfer.Transfer(m_Value, "m_Value");
        transfer.EndTransfer();
    }
    int32_t m_Value = 0;
};

class TransferUtilityTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The flag outlives the suite, so a repeated run in the same process doesn't register the
        // classes twice.
        static bool registered = false;
        if (registered)
            return;
        registered = true;
        RegisterClassCallbacksFor<SerializeTestAsset>();
        RegisterClassCallbacksFor<SerializeTestTexture>();
        RegisterClassCallbacksFor<SerializeTestComponent>();
        RegisterClassCallbacksFor<SerializeTestScript>();
        RegisterClassCallbacksFor<SerializeTestOverriding>();
        Object::RegisterClassesFromCallbacks();
        // SerializeTestOverriding has no entry in this group; adding one would take away the case
        // that UnregisteredClassRunsItsOwnOverrides covers.
        RegisterObjectTransfer<SerializeTestAsset>();
        RegisterObjectTransfer<SerializeTestTexture>();
        RegisterObjectTransfer<SerializeTestComponent>();
        RegisterObjectTransfer<SerializeTestScript>();
    }

    // The fixture owns the result and destroys it in TearDown, which gtest also runs after a
    // failed ASSERT, so a test must not destroy it itself. The cast holds because the class ID
    // passed to Produce is T's own.
    template <class T> T* Make() {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Objects.push_back(object);
        return object;
    }
    void TearDown() override {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }

    SerializeTestAsset* MakeFilledAsset() {
        SerializeTestAsset* asset = Make<SerializeTestAsset>();
        asset->m_Name = "rock";
        asset->m_Vertices = {{1, 2, 3}, {4, 5, 6}};
        asset->m_Indices.push_back(0);
        asset->m_Indices.push_back(1);
        asset->m_Indices.push_back(7);
        asset->m_Other = PPtr<SerializeTestAsset>::FromInstanceID(-400);
        return asset;
    }

    std::vector<Object*> m_Objects;
};

} // namespace

TEST_F(TransferUtilityTest, ObjectRoundTripsThroughABuffer) {
    SerializeTestAsset* source = MakeFilledAsset();
    DynamicArray<uint8_t> buffer;
    buffer.resize(1000, 0xAB); // older contents must go
    ASSERT_TRUE(WriteObjectToBuffer(*source, buffer, 0));
    // name 4+4, vertices 4+24, indices 4+6, reference 8
    EXPECT_EQ(buffer.size(), 54u);
    // The 1000 bytes allocated earlier must not linger as spare capacity.
    EXPECT_EQ(buffer.capacity(), buffer.size());

    SerializeTestAsset* destination = Make<SerializeTestAsset>();
    ASSERT_TRUE(ReadObjectFromBuffer(*destination, buffer, 0));
    EXPECT_EQ(destination->m_Name, "rock");
    ASSERT_EQ(destination->m_Vertices.size(), 2u);
    EXPECT_TRUE(destination->m_Vertices[1] == (Vector3Value{4, 5, 6}));
    ASSERT_EQ(destination->m_Indices.size(), 3u);
    EXPECT_EQ(destination->m_Indices[2], 7);
    EXPECT_EQ(destination->m_Other.GetInstanceID(), -400);
    EXPECT_EQ(destination->m_AwakeCount, 0) << "reading does not awaken";
}

TEST_F(TransferUtilityTest, TruncatedOrLongerBuffers) {
    SerializeTestAsset* source = MakeFilledAsset();
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*source, buffer, 0));

    // One byte too many, 55 instead of 54: the read takes what it needs and leaves the rest
    // without logging the error.
    DynamicArray<uint8_t> longer(buffer);
    longer.push_back(9);
    SerializeTestAsset* target = Make<SerializeTestAsset>();
    {
        LogCapture log;
        EXPECT_TRUE(ReadObjectFromBuffer(*target, longer, 0));
        EXPECT_FALSE(log.Contains("Error while reading serialized data."));
    }
    DynamicArray<uint8_t> shorter;
    // 54 - 5 leaves 49 bytes. The reference occupies bytes 46 to 53, so the data runs out in the
    // middle of the last field.
    shorter.assign(buffer.data(), buffer.data() + buffer.size() - 5);
    LogCapture log;
    EXPECT_FALSE(ReadObjectFromBuffer(*target, shorter, 0));
    EXPECT_TRUE(log.Contains("Error while reading serialized data."));
}

TEST_F(TransferUtilityTest, CopySerializedRefusesAnotherClassAndCopiesTheSameOne) {
    SerializeTestAsset* source = MakeFilledAsset();
    SerializeTestTexture* texture = Make<SerializeTestTexture>();
    texture->m_Width = 64;
    {
        LogCapture log;
        EXPECT_FALSE(CopySerialized(*source, *texture));
        EXPECT_TRUE(log.Contains("Source and Destination Types do not match"));
    }
    // A refusal must leave the destination untouched: its field keeps its value and it isn't
    // awakened.
    EXPECT_EQ(texture->m_Width, 64);
    EXPECT_EQ(texture->m_AwakeCount, 0);

    SerializeTestAsset* copy = Make<SerializeTestAsset>();
    const int32_t copyID = copy->GetInstanceID();
    ASSERT_TRUE(CopySerialized(*source, *copy));
    EXPECT_EQ(copy->m_Name, "rock");
    EXPECT_EQ(copy->m_Indices.size(), 3u);
    EXPECT_EQ(copy->GetInstanceID(), copyID);
    // Unlike ReadObjectFromBuffer, CopySerialized awakens the destination, exactly once.
    EXPECT_EQ(copy->m_AwakeCount, 1);
    EXPECT_EQ(copy->m_LastAwakeMode, kInstantiateOrCreateFromCodeAwakeFromLoad);
}

TEST_F(TransferUtilityTest, CopySerializedKeepsEachComponentOnItsOwner) {
    SerializeTestComponent* a = Make<SerializeTestComponent>();
    SerializeTestComponent* b = Make<SerializeTestComponent>();
    a->m_GameObject = PPtr<SerializeTestAsset>::FromInstanceID(-1000);
    b->m_GameObject = PPtr<SerializeTestAsset>::FromInstanceID(-2000);
    a->m_Value = 2.5f;
    // The two owners differ, so the check below can tell an owner kept at -2000 from one copied
    // over as -1000.
    ASSERT_TRUE(CopySerialized(*a, *b));
    EXPECT_EQ(b->m_Value, 2.5f);
    EXPECT_EQ(b->m_GameObject.GetInstanceID(), -2000);
}

TEST_F(TransferUtilityTest, ScriptsCopyOnlyWhenTheirFieldsMatch) {
    SerializeTestScript* plain = Make<SerializeTestScript>();
    SerializeTestScript* labelled = Make<SerializeTestScript>();
    SerializeTestScript* plainToo = Make<SerializeTestScript>();
    labelled->m_HasLabel = true;
    plain->m_Speed = 4;
    {
        LogCapture log;
        // Both objects share a class ID, so comparing IDs isn't enough: one layout is a lone
        // float, the other a float and a string.
        EXPECT_FALSE(CopySerialized(*plain, *labelled));
        EXPECT_TRUE(log.Contains("Source and Destination Types do not match"));
    }
    // Still the default 0 rather than 4: nothing is copied, even though m_Speed comes first in
    // both layouts.
    EXPECT_EQ(labelled->m_Speed, 0);
    ASSERT_TRUE(CopySerialized(*plain, *plainToo));
    EXPECT_EQ(plainToo->m_Speed, 4);
}

TEST_F(TransferUtilityTest, TypeTreeOfAnObject) {
    SerializeTestAsset* asset = MakeFilledAsset();
    TypeTree tree;
    // A leftover child that building has to remove; the last lookup in this test proves it is
    // gone.
    tree.AddChild().m_FieldName = "stale";
    BuildTypeTreeOfObject(*asset, tree, 0);
    EXPECT_STREQ(tree.m_FieldName.c_str(), "Base");
    EXPECT_STREQ(tree.m_TypeName.c_str(), "SerializeTestAsset");
    EXPECT_EQ(tree.m_Version, 2);
    EXPECT_EQ(tree.m_ByteOffset, 0);
    ASSERT_EQ(tree.ChildCount(), 4u);
    EXPECT_STREQ(tree.Child(0).m_FieldName.c_str(), "m_Name");
    EXPECT_STREQ(tree.Child(2).m_TypeName.c_str(), "vector");
    EXPECT_STREQ(tree.FindChildByPath("m_Indices.Array.data")->m_TypeName.c_str(), "UInt16");
    const TypeTree* other = tree.FindChildByPath("m_Other");
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(other->m_TypeName.c_str(), "PPtr<SerializeTestAsset>");
    EXPECT_EQ(other->m_ByteSize, 8);
    // Offsets count from the start of the object in memory, not from the start of the serialized
    // bytes. Pointer arithmetic is used because offsetof isn't guaranteed to work on a class with
    // virtual functions.
    EXPECT_EQ(other->m_ByteOffset,
              static_cast<int32_t>(reinterpret_cast<char*>(&asset->m_Other) - reinterpret_cast<char*>(asset)));
    EXPECT_EQ(tree.FindChildByPath("m_Vertices.Array.data.y")->m_ByteSize, 4);
    EXPECT_EQ(tree.FindChildByPath("stale"), nullptr);
}

TEST_F(TransferUtilityTest, UnregisteredClassRunsItsOwnOverrides) {
    SerializeTestOverriding* source = Make<SerializeTestOverriding>();
    SerializeTestOverriding* destination = Make<SerializeTestOverriding>();
    source->m_Value = 99;
    // The class has no registered transfer functions, so the value gets across through the
    // VirtualTransfer overrides for writing and reading.
    ASSERT_TRUE(CopySerialized(*source, *destination));
    EXPECT_EQ(destination->m_Value, 99);
    TypeTree tree;
    BuildTypeTreeOfObject(*source, tree, 0);
    EXPECT_STREQ(tree.m_TypeName.c_str(), "SerializeTestOverriding");
    EXPECT_EQ(tree.m_ByteSize, 4);
}

TEST(ObjectTransferRegistry, RefusesClassIDsOutsideTheRegistry) {
    LogCapture log;
    static const ObjectTransferFunctions none = {nullptr, nullptr, nullptr, nullptr};
    // The nearest IDs outside the accepted range, one on each side.
    RegisterObjectTransferFunctions(-1, none);
    RegisterObjectTransferFunctions(Object::kMaxClassID + 1, none);
    EXPECT_TRUE(log.Contains("outside the class registry's range"));
    EXPECT_EQ(FindObjectTransferFunctions(-1), nullptr);
    EXPECT_EQ(FindObjectTransferFunctions(70000), nullptr);
}

TEST_F(TransferUtilityTest, RemapTransferRewritesAnObjectsReferences) {
    SerializeTestAsset* asset = MakeFilledAsset();
    const RemapFunctorTempRemapTable::Table table = {{-400, -402}};
    // The transfer gets the functor's address, so functor has to stay alive until TransferObject
    // has returned.
    RemapFunctorTempRemapTable functor(table);
    PPtrRemapTransfer transfer(kIsCloningObject, true, &functor);
    // The asset is changed in place: its one reference, -400, is looked up in the table and
    // becomes -402.
    TransferObject(*asset, transfer);
    EXPECT_EQ(asset->m_Other.GetInstanceID(), -402);
}
