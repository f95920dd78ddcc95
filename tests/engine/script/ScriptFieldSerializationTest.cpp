/*
 * Checks how the fields of script classes are turned into bytes, type trees and remapped
 * references, and back again. Small helpers wrap TransferScriptFields for each direction: writing
 * to a buffer, reading from one, and building a tree from a class without an instance. The tests
 * fill detached objects, run them through these helpers, and compare values, exact bytes or tree
 * nodes. Others call the lower layers directly, namely the per-class field commands with their
 * cache and the functions that supply nested instances. Further cases cover null values, corrupt
 * counts, throwing constructors and arrays kept in a resource image.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptAssetCache.h"
#include "engine/script/ScriptFieldCommand.h"
#include "engine/script/ScriptFieldSerialization.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/api/Vector4.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/ResourceImage.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "tests/engine/script/ScriptFieldTestClasses.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TypeTreeRows.h"

namespace ScriptFieldTest {

// Fields of the script API's own math types.
class RealMath : public TavroEngine::Object {
    // Used to compare the layout of the real math types with what serialization expects. The
    // registration order below is the order of the names and bytes in the test.
    TAVRO_SCRIPT_CLASS(RealMath, TavroEngine::Object)
    TavroEngine::Vector2 v2;
    TavroEngine::Vector3 v3;
    TavroEngine::Vector4 v4;
    TavroEngine::Quaternion q;
    TavroEngine::Matrix4x4 m;
    TavroEngine::Bounds bounds;
    TavroEngine::Rect rect;
    TavroEngine::Color color;
    TavroEngine::Color32 color32;
};

TAVRO_REGISTER_SCRIPT_CLASS(RealMath, "Game", kAssembly) {
    klass.Field<&RealMath::v2>();
    klass.Field<&RealMath::v3>();
    klass.Field<&RealMath::v4>();
    klass.Field<&RealMath::q>();
    klass.Field<&RealMath::m>();
    klass.Field<&RealMath::bounds>();
    klass.Field<&RealMath::rect>();
    klass.Field<&RealMath::color>();
    klass.Field<&RealMath::color32>();
}

// A nested class whose constructor throws while `s_Refuse` is set, as a script constructor that needs a missing
// native call does, and a class holding one before a plain field.
class Refusing : public System::Object {
    // Construction has two steps, the C++ constructor and the ScriptConstructor body, and this
    // class makes both observable: the first can be made to throw, the second counts its runs. An
    // instance with a count of 0 was allocated but not script-constructed.
    TAVRO_SCRIPT_CLASS(Refusing, System::Object)
    Refusing() {
        if (s_Refuse)
            throw System::InvalidOperationException();
    }
    void ScriptConstructor() { ++bodies; }
    int32_t a = 1;
    int32_t bodies = 0; // constructor bodies run on this instance (not a serialized field)
    // Shared by all instances and therefore by all tests in the process. A test that sets it has
    // to clear it again, or later constructions of this class would throw as well.
    static bool s_Refuse;
};
bool Refusing::s_Refuse = false;

class HoldsRefusing : public TavroEngine::Object {
    TAVRO_SCRIPT_CLASS(HoldsRefusing, TavroEngine::Object)
    Ref<Refusing> part;
    // Comes after the nested object in the data. It reads back correctly only if the bytes of part
    // were consumed even when no instance could be made for them.
    int32_t after = 0;
};

TAVRO_REGISTER_SCRIPT_CLASS(Refusing, "Game", kAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field<&Refusing::a>();
}

TAVRO_REGISTER_SCRIPT_CLASS(HoldsRefusing, "Game", kAssembly) {
    klass.Field<&HoldsRefusing::part>();
    klass.Field<&HoldsRefusing::after>();
}

// An array of matrices: stored row by row, held column by column.
class MatrixArray : public TavroEngine::Object {
    TAVRO_SCRIPT_CLASS(MatrixArray, TavroEngine::Object)
    Ref<Array<Matrix4x4>> matrices;
};

TAVRO_REGISTER_SCRIPT_CLASS(MatrixArray, "Game", kAssembly) {
    klass.Field<&MatrixArray::matrices>();
}

} // namespace ScriptFieldTest

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ScriptFieldSerializationTestCases {

using namespace ScriptFieldTest;
// The test class, not the engine's global List template a batch may have declared before this file.
using ScriptFieldTest::List;

namespace {

// Bundles the arguments of TransferScriptFields, because the buffer functions pass a single void
// pointer on to their callback. A null record means that the transfer runs without a script
// class's cached commands.
struct Context {
    System::Object* instance;
    const ScriptClass* klass;
    ScriptAssetCache* record;
};

// The callback is a lambda without captures, so everything it needs travels through the context.
// That context lives on this function's stack and is used only during the call. A failed write is
// recorded as a test failure and does not stop the caller.
void WriteFieldsInto(DynamicArray<uint8_t>& buffer, System::Object* instance, const ScriptClass& klass,
                     ScriptAssetCache* record = nullptr) {
    Context context{instance, &klass, record};
    EXPECT_TRUE(WriteToBufferWith(
        buffer, 0,
        [](BinaryWriteTransfer& transfer, void* data) {
            auto* c = static_cast<Context*>(data);
            TransferScriptFields(transfer, c->instance, c->klass, c->record);
        },
        &context));
}

std::vector<uint8_t> WriteFields(System::Object* instance, const ScriptClass& klass,
                                 ScriptAssetCache* record = nullptr) {
    DynamicArray<uint8_t> buffer;
    WriteFieldsInto(buffer, instance, klass, record);
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

// Returns false when the transfer rejects the data, which the corrupt-count test relies on. The
// object keeps whatever was read into it up to then.
bool ReadFields(System::Object* instance, const ScriptClass& klass, const std::vector<uint8_t>& bytes,
                ScriptAssetCache* record = nullptr) {
    Context context{instance, &klass, record};
    DynamicArray<uint8_t> buffer;
    buffer.resize(bytes.size());
    // An empty vector may have a null data pointer, which memcpy does not accept even for a length
    // of 0.
    if (!bytes.empty())
        std::memcpy(buffer.data(), bytes.data(), bytes.size());
    return ReadFromBufferWith(
        buffer, 0,
        [](BinaryReadTransfer& transfer, void* data) {
            auto* c = static_cast<Context*>(data);
            TransferScriptFields(transfer, c->instance, c->klass, c->record);
        },
        &context);
}

// The fields are placed under a root node named "Base", so the children of the resulting tree are
// the top-level fields. Begin and end have to be paired around the transfer. The instance may be
// null, in which case the tree is built from the class alone.
void BuildTree(TypeTree& tree, System::Object* instance, const ScriptClass& klass) {
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.BeginTransfer("Base", klass.name.c_str(), nullptr, 0);
    TransferScriptFields(transfer, instance, &klass, nullptr);
    transfer.EndTransfer();
}

std::vector<std::string> TopFieldNames(const ScriptClass& klass) {
    TypeTree tree;
    BuildTree(tree, nullptr, klass);
    std::vector<std::string> names;
    for (size_t i = 0; i < tree.ChildCount(); ++i)
        names.push_back(tree.Child(i).m_FieldName.c_str());
    return names;
}

// Searches direct children only. The pointer refers into the given tree and is valid as long as
// that tree is alive and unchanged; the result is null if no child has the name.
const TypeTree* FindChild(const TypeTree& node, const char* name) {
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (node.Child(i).m_FieldName == name)
            return &node.Child(i);
    return nullptr;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(uint8_t(v));
    return out;
}
// Appends the value in the machine's own byte order. The expected byte lists in these tests put
// the low byte first, so they hold for a little-endian machine.
void AppendInt(std::vector<uint8_t>& out, int32_t value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + 4);
}

// Engine objects for references to name, destroyed with the holder; an ID of no object reads back as null.
struct ReferencedObjects {
    std::vector<Object*> objects;
    // Reading replaces a reference to an unknown ID with null, so tests that expect a reference to
    // survive need a live object behind it. The holder has to outlive the reads that use its IDs.
    int32_t Make() {
        Object* object = Object::Produce(ScriptAsset::kClassID, 0, kMemTextAsset, ObjectCreationMode::CreateDefault);
        objects.push_back(object);
        return object->GetInstanceID();
    }
    ~ReferencedObjects() {
        for (Object* object : objects)
            DestroySingleObject(object);
    }
};
constexpr int32_t kNoObjectID = 424242;

// Shifts each ID by 1000 and keeps 0 as 0, so a null reference stays null. It also records the IDs
// and meta flags in the order of the calls, which lets a test see what was visited.
class GenericRemap : public GenerateIDFunctor {
public:
    int32_t GenerateInstanceID(int32_t oldInstanceID, int32_t metaFlags) override {
        seen.push_back(oldInstanceID);
        flags.push_back(metaFlags);
        return oldInstanceID == 0 ? 0 : oldInstanceID + 1000;
    }
    std::vector<int32_t> seen;
    std::vector<int32_t> flags;
};

} // namespace

TEST(ScriptFieldSerialization, EligibilityFollowsAccessAttributesFlagsAndTypes) {
    LogCapture log;
    const std::vector<std::string> names = TopFieldNames(Eligibility::StaticClass());
    // Public and [SerializeField] fields, a List<short> (through its element converter) and a reference to an
    // engine-object class of the class's own type; the rest are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"visible", "serializedPrivate", "shortList", "self"}));
    EXPECT_TRUE(
        log.Contains("Unsupported enum type 'Game.ShortEnum' used for field 'shortEnum' in class 'Eligibility'"))
        << "the enum's full type name";
    EXPECT_TRUE(log.Contains("The script struct 'TavroEngine.Vector2' has 16 bytes"));
    EXPECT_EQ(TopFieldNames(PrivateByDefault::StaticClass()), (std::vector<std::string>{"secret"}));
    // Fields of the base class come before those of the derived class.
    EXPECT_EQ(TopFieldNames(DerivedScript::StaticClass()), (std::vector<std::string>{"baseValue", "ownValue"}));
}

TEST(ScriptFieldSerialization, SingleValuesWriteTheirNativeBytes) {
    // The first fields of Everything: a bool holding 1, a byte and an sbyte (each padded to 4), then an int.
    auto object = MakeDetached<Everything>();
    const std::vector<uint8_t> bytes = WriteFields(object.Get(), Everything::StaticClass());
    // Three values padded to four bytes each: 1, then 0xAB, then 0xFD, which is -3 as a signed
    // byte. The int follows at offset 12, so 16 bytes are compared in all.
    std::vector<uint8_t> expected = Bytes({1, 0, 0, 0, 0xAB, 0, 0, 0, 0xFD, 0, 0, 0});
    AppendInt(expected, -123456);
    // Keeps the range built on the next line inside the buffer.
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(expected.size())), expected);
}

TEST(ScriptFieldSerialization, WriteReadWriteGivesIdenticalBytesAndValues) {
    ReferencedObjects referenced;
    // Both IDs must belong to live objects, otherwise the read would turn them into null and the
    // first comparison of bytes would fail.
    const int32_t targetID = referenced.Make();
    const int32_t elementID = referenced.Make();
    auto source = MakeDetached<Everything>();
    source->target.SetInstanceID(targetID);
    source->bytes = MakeRef<Array<uint8_t>>();
    for (int i = 1; i <= 5; ++i)
        source->bytes->Add(uint8_t(i));
    source->bools = MakeRef<Array<bool>>();
    source->bools->Add(true);
    source->bools->Add(false);
    source->ints = MakeRef<List<int32_t>>();
    for (int i = 0; i < 3; ++i)
        source->ints->Add(i * 10);
    source->shorts = MakeRef<List<int16_t>>();
    source->shorts->Add(-2);
    source->chars = MakeRef<List<char16_t>>();
    source->chars->Add(u'A');
    source->longs = MakeRef<List<int64_t>>();
    // Needs more than 32 bits, so a truncated element would come back as 0.
    source->longs->Add(int64_t(1) << 40);
    source->strings = MakeRef<Array<System::String>>();
    source->strings->Add(System::String(u"ab"));
    // A null string next to a filled one. It is stored as an empty string, so the copy is expected
    // to hold Empty and not null.
    source->strings->Add(System::String());
    source->points = MakeRef<Array<Vector3>>();
    source->points->Add(Vector3{1, 2, 3});
    source->targets = MakeRef<Array<Obj<TavroEngine::Object>>>();
    source->targets->Add(Obj<TavroEngine::Object>::FromInstanceID(elementID));
    source->targets->Add(nullptr);
    source->inners = MakeRef<Array<Ref<Inner>>>();
    source->inners->Add(MakeRef<Inner>());
    source->inners->Add(nullptr);
    source->innerStructs = MakeRef<List<InnerStruct>>();
    source->innerStructs->Add(InnerStruct{3, 4.5f});
    source->curve = MakeRef<ScriptFieldTest::AnimationCurve>();
    source->curve->value.AddKey(Keyframe(0.5f, 2.0f));
    source->style = MakeRef<ScriptFieldTest::GUIStyle>();
    source->style->value.m_Name = "label";
    source->style->value.m_Font.SetInstanceID(9);
    // Each element equals its index, so a transposed matrix would be noticed: element 13 is column
    // 3, row 1, and after a transposition it would hold 7.
    for (int i = 0; i < 16; ++i)
        source->matrix.m[i] = float(i);

    const std::vector<uint8_t> first = WriteFields(source.Get(), Everything::StaticClass());
    auto copy = MakeDetached<Everything>();
    ASSERT_TRUE(ReadFields(copy.Get(), Everything::StaticClass(), first));
    // Identical bytes cover every serialized field at once, including those without a check of
    // their own below. The single checks are still needed, since a value dropped in both
    // directions could leave the bytes equal.
    const std::vector<uint8_t> second = WriteFields(copy.Get(), Everything::StaticClass());
    EXPECT_EQ(first, second);

    EXPECT_EQ(copy->target.GetInstanceID(), targetID);
    ASSERT_NE(copy->bytes, nullptr);
    EXPECT_EQ(copy->bytes->Count(), 5);
    EXPECT_EQ((*copy->bytes)[4], 5);
    EXPECT_EQ((*copy->bools)[0], true);
    EXPECT_EQ(copy->ints->Count(), 3);
    EXPECT_EQ((*copy->ints)[2], 20);
    EXPECT_EQ((*copy->shorts)[0], -2);
    EXPECT_EQ((*copy->chars)[0], u'A');
    EXPECT_EQ((*copy->longs)[0], int64_t(1) << 40);
    EXPECT_EQ((*copy->strings)[0], System::String(u"ab"));
    EXPECT_EQ((*copy->strings)[1], System::String::Empty());
    EXPECT_EQ((*copy->points)[0].z, 3.0f);
    EXPECT_EQ((*copy->targets)[0].GetInstanceID(), elementID);
    EXPECT_EQ((*copy->targets)[1].GetInstanceID(), 0);
    ASSERT_EQ(copy->inners->Count(), 2);
    EXPECT_NE((*copy->inners)[1], nullptr) << "a null nested-class element is replaced by a default one";
    EXPECT_EQ((*copy->innerStructs)[0].y, 4.5f);
    EXPECT_EQ(copy->text, System::String(u"h\u00e9llo"));
    EXPECT_EQ(copy->byteEnum, ByteEnum::B);
    EXPECT_EQ(copy->intEnum, IntEnum::Y);
    EXPECT_EQ(copy->matrix.m[13], 13.0f);
    EXPECT_EQ(copy->bounds.extents.y, 5.0f);
    EXPECT_EQ(copy->color32.b, 3);
    EXPECT_EQ(copy->mask.value, 0x55);
    ASSERT_NE(copy->curve, nullptr);
    EXPECT_EQ(copy->curve->value.GetKeyCount(), 1);
    ASSERT_NE(copy->style, nullptr);
    EXPECT_EQ(copy->style->value.m_Name, "label");
    EXPECT_EQ(copy->style->value.m_Font.GetInstanceID(), 9);
    // Counts the after-deserialize callback of the style. The copy was read once and then written,
    // so the write must not have added to it.
    EXPECT_EQ(copy->style->afterDeserialize, 1);
    // Fields that were null on the source hold objects after the read.
    EXPECT_NE(copy->gradient, nullptr);
    EXPECT_NE(copy->offset, nullptr);
    EXPECT_NE(copy->uints, nullptr);
    EXPECT_EQ(copy->uints->Count(), 0);

    // A reference to an object that cannot be found reads as null, in a field and in an array.
    source->target.SetInstanceID(kNoObjectID);
    (*source->targets)[0] = Obj<TavroEngine::Object>::FromInstanceID(kNoObjectID);
    // Reads into the copy that already holds live references. Seeing 0 afterwards shows that the
    // old IDs were overwritten, not merely left at a default.
    ASSERT_TRUE(
        ReadFields(copy.Get(), Everything::StaticClass(), WriteFields(source.Get(), Everything::StaticClass())));
    EXPECT_EQ(copy->target.GetInstanceID(), 0);
    EXPECT_EQ((*copy->targets)[0].GetInstanceID(), 0);
}

// An array of matrices comes back as it was written, not transposed.
TEST(ScriptFieldSerialization, MatrixArraysReadBackAsTheyWereWritten) {
    auto source = MakeDetached<MatrixArray>();
    source->matrices = MakeRef<Array<Matrix4x4>>();
    Matrix4x4 m{};
    for (int i = 0; i < 16; ++i)
        m.m[i] = float(i);
    source->matrices->Add(m);
    const std::vector<uint8_t> first = WriteFields(source.Get(), MatrixArray::StaticClass());
    auto copy = MakeDetached<MatrixArray>();
    ASSERT_TRUE(ReadFields(copy.Get(), MatrixArray::StaticClass(), first));
    ASSERT_NE(copy->matrices, nullptr);
    ASSERT_EQ(copy->matrices->Count(), 1);
    // The byte comparison at the end would also pass if both directions moved the elements in the
    // same wrong way and back, so the values held in memory are checked one by one.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ((*copy->matrices)[0].m[i], float(i)) << "element " << i;
    EXPECT_EQ(WriteFields(copy.Get(), MatrixArray::StaticClass()), first);
}

TEST(ScriptFieldSerialization, NullsAreWrittenAsEmptyOrDefaultAndOnlyNestedClassesAreFilledIn) {
    auto object = MakeDetached<Everything>();
    // A new object has a non-empty text by default, so the null case has to be set up explicitly.
    object->text = System::String();
    // The counter is static and may have been raised by earlier tests. It is cleared right before
    // the write, so the 1 expected below is the one instance made while writing.
    Inner::s_Constructed = 0;
    const std::vector<uint8_t> withNulls = WriteFields(object.Get(), Everything::StaticClass());
    EXPECT_NE(object->inner, nullptr) << "a null nested class field gets a default instance";
    EXPECT_EQ(Inner::s_Constructed, 1);
    EXPECT_EQ(object->style, nullptr) << "a null GUIStyle is written as a default style and stays null";
    EXPECT_EQ(object->curve, nullptr);
    EXPECT_EQ(object->bytes, nullptr);
    EXPECT_TRUE(object->text.IsNull());
    object->styles = MakeRef<Array<Ref<ScriptFieldTest::GUIStyle>>>();
    // The array exists but its element is null. This differs from the nested class case above,
    // where writing fills in the null reference.
    object->styles->Add(nullptr);
    WriteFields(object.Get(), Everything::StaticClass());
    EXPECT_EQ((*object->styles)[0], nullptr) << "a null style element is written as a default style and stays null";
    object->styles = nullptr;

    // The same object with empty values written explicitly gives the same bytes.
    auto empty = MakeDetached<Everything>();
    empty->text = System::String::Empty();
    empty->bytes = MakeRef<Array<uint8_t>>();
    empty->ints = MakeRef<List<int32_t>>();
    empty->style = MakeRef<ScriptFieldTest::GUIStyle>();
    empty->curve = MakeRef<ScriptFieldTest::AnimationCurve>();
    empty->gradient = MakeRef<Gradient>();
    empty->offset = MakeRef<ScriptFieldTest::RectOffset>();
    EXPECT_EQ(WriteFields(empty.Get(), Everything::StaticClass()), withNulls);
}

TEST(ScriptFieldSerialization, ReadingTheSameCountKeepsTheArrayAndAnotherCountReplacesIt) {
    auto object = MakeDetached<NumbersOnly>();
    object->c = MakeRef<Array<int32_t>>();
    object->c->Add(1);
    object->c->Add(2);
    const std::vector<uint8_t> two = WriteFields(object.Get(), NumbersOnly::StaticClass());
    // The address is remembered to tell a refill in place from a replacement. Reading two elements
    // into an array of two keeps the array object, so other references to it see the new values.
    Array<int32_t>* before = object->c.Get();
    ASSERT_TRUE(ReadFields(object.Get(), NumbersOnly::StaticClass(), two));
    EXPECT_EQ(object->c.Get(), before);
    object->c->Add(3);
    const std::vector<uint8_t> three = WriteFields(object.Get(), NumbersOnly::StaticClass());
    auto other = MakeDetached<NumbersOnly>();
    other->c = MakeRef<Array<int32_t>>();
    Array<int32_t>* empty = other->c.Get();
    ASSERT_TRUE(ReadFields(other.Get(), NumbersOnly::StaticClass(), three));
    // The array held no elements while the data has three, so the field now refers to a new array.
    EXPECT_NE(other->c.Get(), empty);
    EXPECT_EQ(other->c->Count(), 3);
}

// The converters' temporary strings take their text from temporary memory: a write of long strings, single and in
// an array, asks the heap no more than a write of the same length whose bytes are a byte array (the writer's own
// buffer grows the same in both).
TEST(ScriptFieldSerialization, StringTextsAreTemporaryMemory) {
    auto object = MakeDetached<Everything>();
    object->strings = MakeRef<Array<System::String>>();
    object->bytes = MakeRef<Array<uint8_t>>();
    const System::String longText(std::u16string(200, u'x'));
    struct Write {
        uint64_t heapRequests;
        size_t length;
    };
    // Sets up the values first and reads the heap counter afterwards, so the containers built here
    // are not counted. Each run starts with a new buffer, which makes the buffer's own growth the
    // same for outputs of equal length.
    auto write = [&](const System::String& text, int32_t byteCount) {
        object->text = text;
        object->strings = MakeRef<Array<System::String>>();
        object->strings->Add(text);
        object->strings->Add(text);
        object->bytes = MakeRef<Array<uint8_t>>();
        for (int32_t i = 0; i < byteCount; ++i)
            object->bytes->Add(uint8_t(i));
        DynamicArray<uint8_t> buffer;
        const uint64_t before = GetThreadHeapAllocationCount();
        WriteFieldsInto(buffer, object.Get(), Everything::StaticClass());
        return Write{GetThreadHeapAllocationCount() - before, buffer.size()};
    };
    write(System::String(), 0); // the class's field commands are compiled at its first use
    // The long text is written three times, once as the field and twice in the array: 3 * 200 =
    // 600 bytes. The second run writes empty texts and 600 single bytes instead. Both 200 and 600
    // are multiples of four, so no padding makes the lengths differ.
    const Write strings = write(longText, 0);
    const Write bytes = write(System::String::Empty(), 600);
    // The comparison of heap requests means something only for equal lengths, since a longer
    // output could make the buffer grow more often.
    ASSERT_EQ(strings.length, bytes.length);
    EXPECT_EQ(strings.heapRequests, bytes.heapRequests);

    // And they read back.
    write(longText, 0);
    const std::vector<uint8_t> written = WriteFields(object.Get(), Everything::StaticClass());
    auto copy = MakeDetached<Everything>();
    ASSERT_TRUE(ReadFields(copy.Get(), Everything::StaticClass(), written));
    EXPECT_EQ(copy->text, longText);
    ASSERT_NE(copy->strings.Get(), nullptr);
    ASSERT_EQ(copy->strings->Count(), 2);
    EXPECT_EQ((*copy->strings)[1], longText);
}

TEST(ScriptFieldSerialization, ExactBytesOfArraysStringsAndMatrices) {
    auto object = MakeDetached<Everything>();
    object->bytes = MakeRef<Array<uint8_t>>();
    for (int i = 1; i <= 5; ++i)
        object->bytes->Add(uint8_t(i));
    object->strings = MakeRef<Array<System::String>>();
    object->strings->Add(System::String(u"ab"));
    object->strings->Add(System::String());
    object->chars = MakeRef<List<char16_t>>();
    object->chars->Add(u'A');
    object->ushorts = MakeRef<List<uint16_t>>();
    object->ushorts->Add(65);
    for (int i = 0; i < 16; ++i)
        object->matrix.m[i] = float(i);
    const std::vector<uint8_t> bytes = WriteFields(object.Get(), Everything::StaticClass());
    // Looks for the bytes anywhere in the output, so the checks do not depend on the offset of a
    // field or on the fields before it.
    auto contains = [&](const std::vector<uint8_t>& part) {
        return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
    };
    // A count of 5, the five bytes, and three bytes of padding up to the next multiple of four.
    EXPECT_TRUE(contains(Bytes({5, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0})));
    // A count of 2, then a string of length 2 with two bytes of padding, then the null string as a
    // bare length of 0.
    EXPECT_TRUE(contains(Bytes({2, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 0, 0, 0, 0, 0, 0})));
    // A List<char> holding 'A' and a List<ushort> holding 65 write the same bytes, one after the other.
    EXPECT_TRUE(contains(Bytes({1, 0, 0, 0, 0x41, 0, 0, 0, 1, 0, 0, 0, 0x41, 0, 0, 0})));
    std::vector<uint8_t> matrix;
    // The matrix is held column by column, so the first stored row takes the elements 0, 4, 8 and
    // 12. As each element equals its index, the index can serve as the expected value.
    for (int index : {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15}) {
        float value = float(index);
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        matrix.insert(matrix.end(), p, p + 4);
    }
    EXPECT_TRUE(contains(matrix));
}

TEST(ScriptFieldSerialization, TypeTreeShapes) {
    TypeTree tree;
    BuildTree(tree, nullptr, Everything::StaticClass());
    const TypeTree* flag = FindChild(tree, "flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_STREQ(flag->m_TypeName.c_str(), "UInt8");
    EXPECT_EQ(flag->m_MetaFlags & 0x100, 0x100);
    EXPECT_EQ(flag->m_MetaFlags & kAlignBytesFlag, kAlignBytesFlag);
    // A row gives depth, name, type, byte size and meta flags. Color32 appears as a single
    // unsigned int of 4 bytes, while Color below has four floats and a size of 16.
    ExpectTypeTreeRows(*FindChild(tree, "color32"),
                       {{0, "color32", "ColorRGBA", 4, 0x800}, {1, "rgba", "unsigned int", 4, 0x800}});
    ExpectTypeTreeRows(*FindChild(tree, "color"), {{0, "color", "ColorRGBA", 16, 0x200800},
                                                   {1, "r", "float", 4, 0x200800},
                                                   {1, "g", "float", 4, 0x200800},
                                                   {1, "b", "float", 4, 0x200800},
                                                   {1, "a", "float", 4, 0x200800}});
    // A size of -1 marks a node whose length depends on its content. The element type below it
    // still has its fixed size, here 2 bytes.
    ExpectTypeTreeRows(*FindChild(tree, "shorts"), {{0, "shorts", "vector", -1, 0x4800},
                                                    {1, "Array", "Array", -1, 0x800},
                                                    {2, "size", "int", 4, 0x800},
                                                    {2, "data", "SInt16", 2, 0x800}});
    ExpectTypeTreeRows(
        *FindChild(tree, "target"),
        {{0, "target", "PPtr<$Object>", 8, 0x800}, {1, "m_FileID", "int", 4, 0x801}, {1, "m_PathID", "int", 4, 0x801}});
    const TypeTree* inners = FindChild(tree, "inners");
    ASSERT_NE(inners, nullptr);
    // The node of a nested class array carries the name of the element class, unlike the "vector"
    // of the number list above. Below it, child 0 is the array and that node's child 1 describes
    // one element, with the two fields of Inner.
    EXPECT_STREQ(inners->m_TypeName.c_str(), "Inner");
    EXPECT_STREQ(inners->Child(0).Child(1).m_TypeName.c_str(), "Generic Script");
    EXPECT_EQ(inners->Child(0).Child(1).ChildCount(), 2u);
    const TypeTree* style = FindChild(tree, "style");
    ASSERT_NE(style, nullptr);
    EXPECT_STREQ(style->m_TypeName.c_str(), "GUIStyle");
    EXPECT_STREQ(style->Child(1).m_TypeName.c_str(), "GUIStyleState");
}

TEST(ScriptFieldSerialization, SerializationCallbacksRunPerKind) {
    auto receiver = MakeDetached<Receiver>();
    const std::vector<uint8_t> bytes = WriteFields(receiver.Get(), Receiver::StaticClass());
    // The string collects one letter per callback, B for before and A for after. A write adds B,
    // the read after it adds A.
    EXPECT_EQ(receiver->order, "B");
    ASSERT_TRUE(ReadFields(receiver.Get(), Receiver::StaticClass(), bytes));
    EXPECT_EQ(receiver->order, "BA");
    TypeTree tree;
    // An instance is passed on purpose: even with one at hand, building a tree runs neither
    // callback.
    BuildTree(tree, receiver.Get(), Receiver::StaticClass());
    EXPECT_EQ(receiver->order, "BA");
    GenericRemap functor;
    PPtrRemapTransfer remap(0, false, &functor);
    TransferScriptFields(remap, receiver.Get(), &Receiver::StaticClass(), nullptr);
    EXPECT_EQ(receiver->order, "BAB") << "without write-back only the before-callback runs";
    // The second argument turns write-back on. The instance may now have been changed, so both
    // callbacks run and the string grows by "BA".
    PPtrRemapTransfer writeBack(0, true, &functor);
    TransferScriptFields(writeBack, receiver.Get(), &Receiver::StaticClass(), nullptr);
    EXPECT_EQ(receiver->order, "BABBA");
}

TEST(ScriptFieldSerialization, RemapVisitsOnlyReferences) {
    ScriptFieldCommandList numbers;
    // A class without references yields an empty command list for remapping, so there is nothing
    // to walk.
    BuildScriptFieldCommands(&NumbersOnly::StaticClass(), 0, {kScriptFieldRemap, 1}, numbers);
    EXPECT_EQ(numbers.commands.size(), 0u);

    // The remapped IDs: the target's names an object, the element's none (it becomes null).
    ReferencedObjects referenced;
    const int32_t remappedTarget = referenced.Make();
    auto object = MakeDetached<Everything>();
    // The functor adds 1000, so starting 1000 lower makes the result land on the live object's ID.
    // The array element below is set up the same way but lands on an ID without an object.
    object->target.SetInstanceID(remappedTarget - 1000);
    object->targets = MakeRef<Array<Obj<TavroEngine::Object>>>();
    object->targets->Add(Obj<TavroEngine::Object>::FromInstanceID(kNoObjectID - 1000));
    object->style = MakeRef<ScriptFieldTest::GUIStyle>();
    object->style->value.m_Hover.m_Background.SetInstanceID(30);
    GenericRemap functor;
    PPtrRemapTransfer remap(0, true, &functor);
    TransferScriptFields(remap, object.Get(), &Everything::StaticClass(), nullptr);
    EXPECT_EQ(object->target.GetInstanceID(), remappedTarget);
    EXPECT_EQ((*object->targets)[0].GetInstanceID(), 0);
    // The reference inside the style keeps its new ID, 30 + 1000, and is expected back as it is.
    // The script-side handles above differ: they become null when the new ID names no object.
    EXPECT_EQ(object->style->value.m_Hover.m_Background.GetInstanceID(), 1030);
    EXPECT_EQ(object->style->afterDeserialize, 1);
    EXPECT_EQ(functor.flags.front(), 0x800) << "the field's meta flags reach the functor";
    // Ten references from the style (eight states and a font) and one per reference field and element.
    EXPECT_EQ(functor.seen.size(), 1u + 1u + 9u);
}

TEST(ScriptFieldSerialization, DepthLimitDropsDeepContainersOnceReported) {
    LogCapture log;
    ScriptAssetCache record;
    record.klass = &Chain::StaticClass();
    // Passed by reference and set by the call when the depth limit was reported. The same flag
    // goes into the second request below.
    bool reported = false;
    const ScriptFieldCommandList* list = GetScriptFieldCommands(&record, {kScriptFieldTypeTree, 0}, reported);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(reported);
    std::string text = log.Text();
    const std::string message = "Serialization depth limit exceeded at 'Game::PingB'.";
    ASSERT_NE(text.find(message), std::string::npos) << text;
    EXPECT_EQ(text.find(message, text.find(message) + 1), std::string::npos) << "reported once per script class";
    // The first request asked for the type tree commands. The read commands are now expected to
    // come from the cache stored on the record.
    EXPECT_EQ(GetScriptFieldCommands(&record, {kScriptFieldRead, 0}, reported),
              FindScriptFieldCommands(*record.fieldCommands.load(), {kScriptFieldRead, 0}));

    // Walking the tree: the class at depth 8 keeps its number, string and struct but no class, array or reference.
    TypeTree tree;
    BuildTree(tree, nullptr, Chain::StaticClass());
    // The head is depth 1, and the classes alternate from there: an odd depth continues through
    // "b", an even one through "a". Seven steps lead to depth 8, which is therefore a PingB, the
    // class named in the message.
    const TypeTree* node = FindChild(tree, "head");
    int depth = 1;
    while (node != nullptr && depth < 8) {
        const TypeTree* next = FindChild(*node, depth % 2 == 1 ? "b" : "a");
        if (next == nullptr)
            break;
        node = next;
        ++depth;
    }
    // Fails if the chain ends early, so the checks below are known to look at the node on the
    // limit.
    ASSERT_EQ(depth, 8);
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->m_TypeName.c_str(), "PingB");
    EXPECT_NE(FindChild(*node, "n"), nullptr);
    EXPECT_NE(FindChild(*node, "text"), nullptr);
    EXPECT_NE(FindChild(*node, "where"), nullptr);
    EXPECT_EQ(FindChild(*node, "a"), nullptr);
    EXPECT_EQ(FindChild(*node, "numbers"), nullptr);
    EXPECT_EQ(FindChild(*node, "thing"), nullptr);
}

TEST(ScriptFieldSerialization, SelfTypedPlainFieldsAreDropped) {
    ScriptFieldCommandList list;
    BuildScriptFieldCommands(&Node::StaticClass(), 0, {kScriptFieldWrite, 0}, list);
    // The field of the class's own type gets no command, which leaves the plain value. Embedding a
    // class in itself would not end; a reference to an engine object of the same type is a
    // different case and stays eligible, as the eligibility test shows.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_STREQ(list.commands[0].fieldName, "v");
}

TEST(ScriptFieldSerialization, CorruptCountsAreRejectedBeforeAnythingIsAllocated) {
    auto object = MakeDetached<NumbersOnly>();
    std::vector<uint8_t> bytes;
    AppendInt(bytes, 1);
    float two = 2;
    bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(&two), reinterpret_cast<uint8_t*>(&two) + 4);
    // After the int and the float come the count and one element, so 4 bytes are left when the
    // count is checked. 2 would need 8 bytes, -1 is no valid count, and 0x7FFFFFFF would ask for a
    // huge array. The array field must end up empty but not null.
    for (int32_t count : {0x7FFFFFFF, -1, 2}) {
        std::vector<uint8_t> corrupt = bytes;
        AppendInt(corrupt, count);
        AppendInt(corrupt, 5); // one element where the count promises more
        LogCapture log;
        EXPECT_FALSE(ReadFields(object.Get(), NumbersOnly::StaticClass(), corrupt)) << count;
        EXPECT_TRUE(log.Contains("more than the data that is left")) << count;
        ASSERT_NE(object->c, nullptr);
        EXPECT_EQ(object->c->Count(), 0);
    }
}

// Stored data picks the classes to construct; one whose constructor throws is logged and left null, and neither the
// read nor the fields after it are lost (the script-field fuzz target stopped on such a constructor).
// A reference field's instance: the one it holds, else a new one of the field's class, stored only when asked.
TEST(ScriptFieldSerialization, SerializedFieldInstancesAreMadeAndStoredOnRequest) {
    const ScriptField* part = HoldsRefusing::StaticClass().FindField("part");
    ASSERT_NE(part, nullptr);
    auto holder = MakeDetached<HoldsRefusing>();
    const ScriptClass* klass = &HoldsRefusing::StaticClass();
    // The class variable starts out non-null, so the check after this call shows that it was reset
    // and not merely left alone.
    EXPECT_EQ(GetSerializedFieldInstance(*part, nullptr, true, klass), nullptr);
    EXPECT_EQ(klass, nullptr) << "no owner, no instance";
    // Without create, the caller gets a fully constructed instance that the holder knows nothing
    // about. It lives only as long as the returned reference.
    Ref<System::Object> made = GetSerializedFieldInstance(*part, holder.Get(), false, klass);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(RefAs<Refusing>(made)->bodies, 1) << "allocated, then constructed";
    EXPECT_EQ(klass, &Refusing::StaticClass());
    EXPECT_EQ(holder->part, nullptr) << "not stored without create";
    // With create, the new instance is stored in the field, and from then on the same call returns
    // the stored one.
    made = GetSerializedFieldInstance(*part, holder.Get(), true, klass);
    EXPECT_EQ(holder->part.Get(), made.Get());
    EXPECT_EQ(GetSerializedFieldInstance(*part, holder.Get(), true, klass).Get(), made.Get()) << "the held one";
}

TEST(ScriptFieldSerialization, WithoutAnOwnerANestedClassIsAnUnconstructedUnstoredInstanceAndAStructIsNull) {
    // The command is built by hand with only the field and its class, which is what this lookup is
    // given when there is no owning object.
    ScriptFieldCommand command;
    command.field = HoldsRefusing::StaticClass().FindField("part");
    command.valueClass = &Refusing::StaticClass();
    ScriptFieldArgs noOwner;
    bool isObject = false;
    void* instance = nullptr;
    Ref<System::Object> keepAlive;
    GetNestedFieldInstance(command, noOwner, isObject, instance, keepAlive);
    EXPECT_TRUE(isObject);
    ASSERT_NE(instance, nullptr);
    // For a class, the raw pointer refers to the object that keepAlive owns, so it must not be
    // used after that reference is released.
    EXPECT_EQ(instance, keepAlive.Get());
    EXPECT_EQ(RefAs<Refusing>(keepAlive)->bodies, 0) << "no constructor body";

    command.field = Everything::StaticClass().FindField("innerStruct");
    command.valueClass =
        command.field != nullptr && command.field->type != nullptr ? command.field->type->klass : nullptr;
    ASSERT_NE(command.valueClass, nullptr);
    ASSERT_TRUE(command.valueClass->IsValueType());
    // Releases the instance of the first half, so the final check cannot be met by a leftover. The
    // instance pointer is left as it was and has to be cleared by the call.
    keepAlive = nullptr;
    GetNestedFieldInstance(command, noOwner, isObject, instance, keepAlive);
    EXPECT_FALSE(isObject);
    EXPECT_EQ(instance, nullptr);
    EXPECT_EQ(keepAlive, nullptr);
}

TEST(ScriptFieldSerialization, ANestedClassWhoseConstructorThrowsIsLoggedAndTheRestIsRead) {
    auto source = MakeDetached<HoldsRefusing>();
    // Created before the switch is set, because constructing it afterwards would throw.
    source->part = MakeRef<Refusing>();
    source->part->a = 5;
    source->after = 42;
    const std::vector<uint8_t> bytes = WriteFields(source.Get(), HoldsRefusing::StaticClass());

    auto target = MakeDetached<HoldsRefusing>();
    Refusing::s_Refuse = true;
    LogCapture log;
    // The exception does not leave this function; the caller gets null and has to handle it.
    EXPECT_EQ(ScriptingObjectNew(&Refusing::StaticClass()), nullptr);
    const bool read = ReadFields(target.Get(), HoldsRefusing::StaticClass(), bytes);
    // Cleared before the results are checked. The read result is kept in a variable for that
    // reason, so no check stands between setting and clearing that could return from the test
    // early.
    Refusing::s_Refuse = false;
    EXPECT_TRUE(read);
    EXPECT_TRUE(log.Contains("InvalidOperationException")) << log.Text();
    EXPECT_EQ(target->part, nullptr);
    // The stored bytes of the refused object, its value 5, were passed over, so the next field is
    // read from its proper place.
    EXPECT_EQ(target->after, 42);
}

TEST(ScriptFieldSerialization, CacheIsCompiledOnceAndSharedByKind) {
    ScriptAssetCache record;
    record.klass = &Everything::StaticClass();
    bool reported = false;
    const ScriptFieldCommandList* write = GetScriptFieldCommands(&record, {kScriptFieldWrite, 0}, reported);
    ScriptFieldCommandCache* cache = record.fieldCommands.load();
    ASSERT_NE(cache, nullptr);
    // One request compiled the lists for four kinds together. Later requests therefore return
    // pointers into the same cache, which stay the same from call to call.
    EXPECT_EQ(cache->count, 4);
    EXPECT_EQ(GetScriptFieldCommands(&record, {kScriptFieldWrite, 0}, reported), write);
    EXPECT_EQ(record.fieldCommands.load(), cache);
    EXPECT_EQ(GetScriptFieldCommands(nullptr, {kScriptFieldWrite, 0}, reported), nullptr);
    // A kind and flag combination that is not among the compiled lists gives null, as a null
    // record does.
    EXPECT_EQ(GetScriptFieldCommands(&record, {kScriptFieldWrite, 1}, reported), nullptr);

    auto object = MakeDetached<Everything>();
    // The cache must not influence the output: the same object gives the same bytes with the
    // record's commands and without a record.
    EXPECT_EQ(WriteFields(object.Get(), Everything::StaticClass(), &record),
              WriteFields(object.Get(), Everything::StaticClass(), nullptr));
}

TEST(ScriptFieldSerialization, AnActiveResourceImageMakesTheNextArrayReadTakeEightBytes) {
    char path[] = "/tmp/tavro_script_image_XXXXXX";
    // mkstemp replaces the trailing X characters in path itself, so the array must be writable and
    // holds the real file name afterwards.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::vector<uint8_t> image(32, 0x11);
    ASSERT_EQ(write(fd, image.data(), image.size()), 32);
    close(fd);
    ResourceImage resource(path, false);
    // The image has been created from the file by now, so the name can be removed at once and
    // nothing is left behind if a later check ends the test.
    unlink(path);
    ResourceImage* images[kResourceImageCount] = {nullptr, &resource, nullptr};

    std::vector<uint8_t> bytes;
    AppendInt(bytes, 1);    // a
    AppendInt(bytes, 0);    // b
    // With an active image, the array's elements are not in this stream. The count and the offset
    // take 8 bytes, so the read ends at 4 + 4 + 8 = 16 and the last int stays untouched.
    AppendInt(bytes, 2);    // c: a count ...
    AppendInt(bytes, 0);    // ... and an offset into the image
    AppendInt(bytes, 0x7F); // not read
    DynamicArray<uint8_t> buffer;
    buffer.resize(bytes.size());
    std::memcpy(buffer.data(), bytes.data(), bytes.size());
    MemoryCacheReader cache(buffer);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(cache, 0, buffer.size());
    transfer.GetCachedReader().SetResourceImages(images);
    transfer.GetCachedReader().SetActiveResourceImage(kResourceImage);
    auto object = MakeDetached<NumbersOnly>();
    TransferScriptFields(transfer, object.Get(), &NumbersOnly::StaticClass(), nullptr);
    EXPECT_EQ(transfer.GetCachedReader().End(), 16u);
    // The active image applies to one array read and is cleared by it, so a later array would be
    // read from the stream again.
    EXPECT_EQ(transfer.GetCachedReader().GetActiveResourceImage(), nullptr);
    EXPECT_EQ(object->a, 1);
    ASSERT_NE(object->c, nullptr);
    EXPECT_EQ(object->c->Count(), 0);

    // The span is asked of the image whatever the count, so an image that was never loaded is reported even for
    // an empty array.
    ResourceImage streamOnly(path, true);
    ResourceImage* unloaded[kResourceImageCount] = {nullptr, &streamOnly, nullptr};
    // Bytes 0 to 7 hold the fields a and b, so this clears the count and the offset of the array
    // and leaves the rest as it was.
    std::memset(buffer.data() + 8, 0, 8); // count 0, offset 0
    MemoryCacheReader emptyCache(buffer);
    BinaryReadTransfer emptyTransfer;
    emptyTransfer.GetCachedReader().InitRead(emptyCache, 0, buffer.size());
    emptyTransfer.GetCachedReader().SetResourceImages(unloaded);
    emptyTransfer.GetCachedReader().SetActiveResourceImage(kResourceImage);
    LogCapture log;
    TransferScriptFields(emptyTransfer, object.Get(), &NumbersOnly::StaticClass(), nullptr);
    EXPECT_EQ(emptyTransfer.GetCachedReader().End(), 16u);
    EXPECT_TRUE(log.Contains("Resource image for 'MemoryStream' couldn't be loaded!")) << log.Text();
}

TEST(ScriptFieldSerialization, OnlyConcreteSerializableScriptClassesAreEmbedded) {
    EXPECT_TRUE(IsSerializableNestedClass(&Inner::StaticClass()));
    // A struct can be embedded as well as a class. The cases below are refused: a class without
    // the flag, the callback interface, the root object class and null.
    EXPECT_TRUE(IsSerializableNestedClass(&ScriptClassOf<InnerStruct>()));
    EXPECT_FALSE(IsSerializableNestedClass(&Everything::StaticClass())) << "not flagged Serializable";
    EXPECT_FALSE(IsSerializableNestedClass(&ISerializationCallbackReceiver::StaticClass()));
    EXPECT_FALSE(IsSerializableNestedClass(&System::Object::StaticClass()));
    EXPECT_FALSE(IsSerializableNestedClass(nullptr));
}

TEST(ScriptFieldSerialization, TheScriptAPIsMathTypesHaveTheEngineLayouts) {
    LogCapture log;
    EXPECT_EQ(TopFieldNames(RealMath::StaticClass()),
              (std::vector<std::string>{"v2", "v3", "v4", "q", "m", "bounds", "rect", "color", "color32"}));
    // Collecting the names also compares each type's layout with the expected one; a mismatch
    // would leave a message in the log.
    EXPECT_FALSE(log.Contains("not the engine's layout")) << log.Text();
    auto source = MakeDetached<RealMath>();
    // The values set here lie behind the first member of their type, so a wrong offset or member
    // order would move them. The fields not set are still covered by the byte comparison at the
    // end.
    source->v3.z = 3;
    source->m.m31 = 7; // row 3, column 1: stored as e31
    source->bounds.m_Extents.y = 5;
    source->rect.m_Height = 4;
    source->color32.a = 9;
    const std::vector<uint8_t> bytes = WriteFields(source.Get(), RealMath::StaticClass());
    auto copy = MakeDetached<RealMath>();
    ASSERT_TRUE(ReadFields(copy.Get(), RealMath::StaticClass(), bytes));
    EXPECT_EQ(copy->v3.z, 3.0f);
    EXPECT_EQ(copy->m.m31, 7.0f);
    EXPECT_EQ(copy->bounds.m_Extents.y, 5.0f);
    EXPECT_EQ(copy->rect.m_Height, 4.0f);
    EXPECT_EQ(copy->color32.a, 9);
    EXPECT_EQ(WriteFields(copy.Get(), RealMath::StaticClass()), bytes);
}

} // namespace ScriptFieldSerializationTestCases
