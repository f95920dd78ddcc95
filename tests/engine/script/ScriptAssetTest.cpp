/*
 * Checks how a ScriptAsset is registered, what it reports before a class is resolved for it, and
 * which of its fields reach the serialized form. Each test produces default objects through
 * MakeScript and destroys them by hand. The storage test fills one asset, compares its type tree
 * and its bytes with literal expectations, then reads the same buffer into a second asset, so
 * writer and reader are checked against one set of data.
 */
#include "engine/script/ScriptAsset.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/support/TypeTreeRows.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ScriptAssetTestCases {

namespace {

// The caller owns the result and hands it to DestroySingleObject; the cast relies on the class ID
// passed to Produce.
ScriptAsset* MakeScript() {
    return static_cast<ScriptAsset*>(
        Object::Produce(ScriptAsset::kClassID, 0, kMemTextAsset, ObjectCreationMode::CreateDefault));
}

TEST(ScriptAssetTest, RegisteredAsATextAssetThatSkipsTheCollector) {
    const ClassRecord* record = Object::ClassIDToRTTI(115);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->className, "ScriptAsset");
    EXPECT_EQ(Object::GetSuperClassID(115), 49);
    EXPECT_STREQ(Object::ClassIDToRTTI(116)->className, "ScriptRuntimeManager");
    ScriptAsset* script = MakeScript();
    EXPECT_TRUE(script->SkipInGarbageScan());
    EXPECT_EQ(script->GetScriptType(), -1) << "no cache before it is built";
    EXPECT_EQ(script->GetClass(), nullptr);
    DestroySingleObject(script);
}

TEST(ScriptAssetTest, StoredFormSkipsTheTextAndRoundTrips) {
    ScriptAsset* script = MakeScript();
    script->SetName("n");
    script->Init("text that is not stored", "Player", "Game", "A.dll", true);
    script->SetExecutionOrder(-5);

    TypeTree tree;
    BuildTypeTreeOfObject(*script, tree, 0);
    std::vector<TypeTreeRow> rows = {{0, "Base", "ScriptAsset", -1, 0x8000}};
    rows.push_back({1, "m_Name", "string", -1, 0xc001});
    rows.push_back({2, "Array", "Array", -1, 0x4001});
    rows.push_back({3, "size", "int", 4, 0x1});
    rows.push_back({3, "data", "char", 1, 0x1});
    rows.push_back({1, "m_ExecutionOrder", "int", 4, 0x10});
    rows.push_back({1, "m_PropertiesHash", "unsigned int", 4, 0x10});
    for (const char* field : {"m_ClassName", "m_Namespace", "m_AssemblyName"}) {
        // The field's flag reaches the nodes inside it.
        rows.push_back({1, field, "string", -1, 0xc010});
        rows.push_back({2, "Array", "Array", -1, 0x4011});
        rows.push_back({3, "size", "int", 4, 0x11});
        rows.push_back({3, "data", "char", 1, 0x11});
    }
    rows.push_back({1, "m_IsEditorScript", "bool", 1, 0x1});
    ExpectTypeTreeRows(tree, rows);

    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*script, buffer, 0));
    const std::vector<uint8_t> bytes(buffer.data(), buffer.data() + buffer.size());
    // Strings are a four-byte length, the characters, then zeros up to the next multiple of four:
    // "Player" gives 6, six characters and two zeros, while "Game" needs none. The -5 appears as
    // fb ff ff ff, low byte first, and the closing bool is a single byte without padding.
    EXPECT_EQ(bytes,
              (std::vector<uint8_t>{1,   0,   0, 0,   'n', 0,   0,   0,   0xfb, 0xff, 0xff, 0xff, 0, 0, 0, 0,   6,
                                    0,   0,   0, 'P', 'l', 'a', 'y', 'e', 'r',  0,    0,    4,    0, 0, 0, 'G', 'a',
                                    'm', 'e', 5, 0,   0,   0,   'A', '.', 'd',  'l',  'l',  0,    0, 0, 1}));
    ScriptAsset* copy = MakeScript();
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));
    EXPECT_EQ(copy->GetFullClassName(), "Game.Player");
    EXPECT_EQ(copy->GetAssemblyName(), "A.dll");
    EXPECT_EQ(copy->GetExecutionOrder(), -5);
    EXPECT_TRUE(copy->IsEditorScript());
    // The text given to Init appears in neither the rows nor the bytes above, so the copy keeps
    // its empty default.
    EXPECT_EQ(copy->GetScript(), "");
    DestroySingleObject(script);
    DestroySingleObject(copy);
}

} // namespace

} // namespace ScriptAssetTestCases
