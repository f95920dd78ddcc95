/*
 * Checks that a text asset starts empty, keeps its text by length rather than up to a zero byte,
 * and comes back unchanged from its stored form. Assets are made through the fixture, which
 * destroys them after the test. The stored form is tested from three sides: the described fields,
 * the exact bytes, and a write followed by a read into a second asset.
 */
#include "engine/core/object/base/TextAsset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/support/TypeTreeRows.h"

namespace {

class TextAssetTest : public ::testing::Test {
protected:
    TextAsset* Make() {
        auto* asset = static_cast<TextAsset*>(
            Object::Produce(TextAsset::kClassID, 0, kMemTextAsset, ObjectCreationMode::CreateDefault));
        made.push_back(asset);
        return asset;
    }
    void TearDown() override {
        for (Object* object : made)
            DestroySingleObject(object);
    }
    std::vector<Object*> made;
};

TEST_F(TextAssetTest, RegisteredAndProducedEmpty) {
    const ClassRecord* record = Object::ClassIDToRTTI(49);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->className, "TextAsset");
    EXPECT_FALSE(record->isAbstract);
    EXPECT_EQ(Object::GetSuperClassID(49), 130);

    TextAsset* asset = Make();
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->IsDerivedFromClass(NamedObject::kClassID));
    EXPECT_STREQ(asset->GetName(), "");
    EXPECT_EQ(asset->GetScript(), "");
    EXPECT_EQ(asset->GetPathName(), "");
    EXPECT_EQ(asset->GetDeclaredName(), "");
}

TEST_F(TextAssetTest, TextOperations) {
    TextAsset* asset = Make();
    EXPECT_TRUE(asset->AssignText("first", 0));
    EXPECT_TRUE(asset->AssignText("second", 7)) << "the flag is not looked at";
    EXPECT_EQ(asset->GetScript(), "second");
    asset->SetText("third");
    EXPECT_EQ(asset->GetScript(), "third");
    // The length is passed because a string built from the literal alone would end at the first
    // zero byte.
    asset->SetScript(std::string("a\0b", 3));
    EXPECT_EQ(asset->GetScript().size(), 3u);
    EXPECT_EQ(asset->GetDeclaredName(), "");
}

TEST_F(TextAssetTest, TypeTreeFollowsTheName) {
    TypeTree tree;
    BuildTypeTreeOfObject(*Make(), tree, 0);
    std::vector<TypeTreeRow> rows = {{0, "Base", "TextAsset", -1, 0x8000}};
    // The three strings have identical rows, with the inherited name ahead of the asset's own
    // fields.
    for (const char* field : {"m_Name", "m_Script", "m_PathName"}) {
        rows.push_back({1, field, "string", -1, 0xc001});
        rows.push_back({2, "Array", "Array", -1, 0x4001});
        rows.push_back({3, "size", "int", 4, 0x1});
        rows.push_back({3, "data", "char", 1, 0x1});
    }
    ExpectTypeTreeRows(tree, rows);
}

TEST_F(TextAssetTest, WrittenFormAndRoundTrip) {
    TextAsset* asset = Make();
    asset->SetName("a");
    asset->SetText("bc");
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*asset, buffer, 0));
    const std::vector<uint8_t> bytes(buffer.data(), buffer.data() + buffer.size());
    // A string is a four-byte little-endian length, its bytes, and padding to a multiple of four:
    // "a" takes 4 + 1 + 3 bytes, "bc" takes 4 + 2 + 2, and the empty path name only its length, 20
    // in all.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 0, 0, 'a', 0, 0, 0, 2, 0, 0, 0, 'b', 'c', 0, 0, 0, 0, 0, 0}));

    // Content with zero bytes and every byte value survives.
    std::string binary;
    for (int i = 0; i < 256; ++i)
        binary.push_back(char(i));
    // The text is now 256 + 6 = 262 bytes and begins with a zero, so cutting it at a zero byte
    // would leave nothing.
    binary += std::string("\0\0tail", 6);
    asset->SetText(binary);
    asset->SetPathName("Assets/Data/blob.bytes");
    // The buffer still holds the first form; the read below succeeds only if this write replaces
    // it.
    ASSERT_TRUE(WriteObjectToBuffer(*asset, buffer, 0));

    TextAsset* copy = Make();
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));
    EXPECT_STREQ(copy->GetName(), "a");
    EXPECT_EQ(copy->GetScript(), binary);
    EXPECT_EQ(copy->GetPathName(), "Assets/Data/blob.bytes");
}

} // namespace
