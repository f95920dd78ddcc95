/*
 * Tests how a NamedObject stores its name and how that name passes through the type tree and the
 * binary form. The fixture registers a minimal concrete subclass, produces one instance per test
 * and destroys what it made afterwards. Names take one of two routes, shared common text or a copy
 * owned under the object's memory label, and both setting and reading a name are checked for the
 * route taken.
 */
#include "engine/core/object/base/NamedObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TypeTreeRows.h"
#include "tests/support/TestClassIDs.h"

// A concrete named object with no fields of its own, so the rows and bytes below are NamedObject's alone.
class TestNamedThing : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(TestNamedThing, NamedObject, TestClassIDs::kTestNamedThing, false)
    TestNamedThing(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~TestNamedThing() override = default;
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
};

namespace {

class NamedObjectTest : public ::testing::Test {
protected:
    // Class registration belongs to the process while a fixture object lives for one test, hence
    // the static flag. Registration has to come before Make, because Object::Produce looks the
    // class up by its ID.
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            registered = true;
            RegisterClassCallbacksFor<TestNamedThing>();
            Object::RegisterClassesFromCallbacks();
            RegisterObjectTransfer<TestNamedThing>();
        }
        // This label differs from the kMemBaseObject used for the second object in the read test,
        // so a copy allocated under the wrong object's label shows up.
        thing = Make(kMemTextAsset);
    }
    void TearDown() override {
        for (Object* object : made)
            DestroySingleObject(object);
    }
    // The fixture owns the result and TearDown destroys it, so a test must not destroy it as well.
    TestNamedThing* Make(MemLabelId label) {
        auto* object = static_cast<TestNamedThing*>(
            Object::Produce(TestNamedThing::kClassID, 0, label, ObjectCreationMode::CreateDefault));
        made.push_back(object);
        return object;
    }

    std::vector<Object*> made;
    TestNamedThing* thing = nullptr;
};

TEST_F(NamedObjectTest, RegisteredAbstractWithTheEditorExtensionBase) {
    // 130 is the class ID of NamedObject and 18 that of its direct base. An abstract class has a
    // record but cannot be produced, so Produce returns null for it.
    const ClassRecord* record = Object::ClassIDToRTTI(130);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->className, "NamedObject");
    EXPECT_TRUE(record->isAbstract);
    EXPECT_EQ(Object::GetSuperClassID(130), 18);
    LogCapture log;
    EXPECT_EQ(Object::Produce(130, 0, kMemBaseObject, ObjectCreationMode::CreateDefault), nullptr);
}

TEST_F(NamedObjectTest, NamesAreEmptyThenInternedUnderTheObjectsLabel) {
    ASSERT_NE(thing, nullptr);
    EXPECT_STREQ(thing->GetName(), "");
    EXPECT_FALSE(thing->GetNameString().IsOwned());

    thing->SetName("Crate");
    EXPECT_STREQ(thing->GetName(), "Crate");
    ASSERT_TRUE(thing->GetNameString().IsOwned());
    EXPECT_EQ(thing->GetNameString().GetOwnedLabel(), kMemTextAsset);

    // The same text again keeps the stored copy.
    const char* stored = thing->GetName();
    // The temporary string puts the same text at another address. An unchanged GetName pointer
    // therefore shows that the text was compared and the stored copy kept.
    thing->SetName(std::string("Crate").c_str());
    EXPECT_EQ(thing->GetName(), stored);

    // A common string is shared, not copied.
    thing->SetName("TextMesh");
    EXPECT_STREQ(thing->GetName(), "TextMesh");
    EXPECT_FALSE(thing->GetNameString().IsOwned());

    // A name may be set from its own characters.
    thing->SetName("Barrel");
    // The argument points into the buffer being replaced, one character past its start, so
    // "Barrel" becomes "arrel". Freeing or overwriting the old text before copying from it would
    // break this.
    thing->SetName(thing->GetName() + 1);
    EXPECT_STREQ(thing->GetName(), "arrel");

    LogCapture log;
    // A null name is stored as the empty string and logged, so GetName still returns a readable
    // string.
    thing->SetName(nullptr);
    EXPECT_STREQ(thing->GetName(), "");
    EXPECT_TRUE(log.Contains("null"));
}

TEST_F(NamedObjectTest, TypeTreeHoldsTheNameAsAnAlignedString) {
    TypeTree tree;
    BuildTypeTreeOfObject(*thing, tree, 0);
    // The first column is the nesting depth and the fourth the byte size, with -1 where the size
    // varies with the content. The length is a four-byte int and a character takes one byte.
    ExpectTypeTreeRows(tree, {
                                 {0, "Base", "TestNamedThing", -1, 0x8000},
                                 {1, "m_Name", "string", -1, 0xc001},
                                 {2, "Array", "Array", -1, 0x4001},
                                 {3, "size", "int", 4, 0x1},
                                 {3, "data", "char", 1, 0x1},
                             });
}

TEST_F(NamedObjectTest, WrittenFormIsLengthCharactersAndPadding) {
    thing->SetName("abc");
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*thing, buffer, 0));
    const std::vector<uint8_t> bytes(buffer.data(), buffer.data() + buffer.size());
    // The length 3 takes four bytes, low byte first, and the three characters bring the total to
    // 7. One zero byte then pads it to 8, a multiple of four.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{3, 0, 0, 0, 'a', 'b', 'c', 0}));
}

TEST_F(NamedObjectTest, ReadNamesAreSharedWhenCommonAndOwnedOtherwise) {
    // The reader has its own label, so the owned copy made below can be told apart from the
    // writer's.
    TestNamedThing* other = Make(kMemBaseObject);
    DynamicArray<uint8_t> buffer;

    thing->SetName("TextMesh");
    ASSERT_TRUE(WriteObjectToBuffer(*thing, buffer, 0));
    ASSERT_TRUE(ReadObjectFromBuffer(*other, buffer, 0));
    EXPECT_STREQ(other->GetName(), "TextMesh");
    EXPECT_FALSE(other->GetNameString().IsOwned());

    thing->SetName("Lantern");
    ASSERT_TRUE(WriteObjectToBuffer(*thing, buffer, 0));
    ASSERT_TRUE(ReadObjectFromBuffer(*other, buffer, 0));
    EXPECT_STREQ(other->GetName(), "Lantern");
    ASSERT_TRUE(other->GetNameString().IsOwned());
    EXPECT_EQ(other->GetNameString().GetOwnedLabel(), kMemBaseObject);
    EXPECT_NE(other->GetName(), thing->GetName()) << "the reader's copy is its own";

    // A stream cut inside the name fails the read and leaves an empty name, never a partial one.
    buffer.resize(6);
    LogCapture log;
    // Six bytes hold the four-byte length, which says 7 for "Lantern", and just the first two
    // characters.
    EXPECT_FALSE(ReadObjectFromBuffer(*other, buffer, 0));
    EXPECT_STREQ(other->GetName(), "");
}

} // namespace
