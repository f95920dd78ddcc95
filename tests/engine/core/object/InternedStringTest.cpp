/*
 * Tests a string handle that either points into the shared table of common texts or holds a
 * reference-counted copy of its own. Copying shares the owned text and raises its count; releasing
 * lowers it and leaves the handle cleared.
 */
#include <gtest/gtest.h>

#include "engine/core/object/base/InternedString.h"
#include "engine/core/utility/CommonStrings.h"

TEST(InternedString, CommonTextsPointAtTheCommonTable) {
    const CommonStrings* common = GetCommonStrings();
    ASSERT_NE(common, nullptr);
    InternedString textMesh("TextMesh", kMemBaseObject);
    InternedString empty("", kMemBaseObject);
    EXPECT_FALSE(textMesh.IsOwned());
    // The addresses are compared, not the texts: a private copy with equal characters would fail.
    EXPECT_EQ(textMesh.c_str(), common->Find("TextMesh"));
    EXPECT_EQ(empty.c_str(), common->GetEmptyString());
    // Releasing a handle to a common text must leave the table's entry intact.
    textMesh.Release();
    EXPECT_STREQ(common->Find("TextMesh"), "TextMesh");
}

TEST(InternedString, CopiesShareOneOwnedCopyUntilTheLastRelease) {
    InternedString first("Player", kMemBaseObject);
    ASSERT_TRUE(first.IsOwned());
    EXPECT_EQ(first.GetOwnedLabel(), kMemBaseObject);
    InternedString second;
    second.Copy(first);
    EXPECT_EQ(second.c_str(), first.c_str());
    EXPECT_EQ(first.GetOwnedRefCount(), 2u);
    first.Release();
    EXPECT_TRUE(first.IsCleared());
    EXPECT_STREQ(second.c_str(), "Player");
    EXPECT_EQ(second.GetOwnedRefCount(), 1u);
}

TEST(InternedString, ReassigningFromItsOwnTextKeepsTheText) {
    InternedString name("Enemy", kMemBaseObject);
    // The argument points into the handle's own storage. If the old text were released before the
    // new one was taken, the source would be gone.
    name.Assign(name.c_str(), kMemBaseObject);
    EXPECT_STREQ(name.c_str(), "Enemy");
    name.Copy(name);
    EXPECT_STREQ(name.c_str(), "Enemy");
    EXPECT_EQ(name.GetOwnedRefCount(), 1u);
}

TEST(InternedString, ClearedResetAndNullTextsReadEmpty) {
    InternedString cleared;
    EXPECT_STREQ(cleared.c_str(), "");
    InternedString reset("Something", kMemBaseObject);
    // Reset differs from the cleared state: the handle points at the common empty string, though
    // both read as empty.
    reset.Reset();
    EXPECT_FALSE(reset.IsCleared());
    EXPECT_EQ(reset.c_str(), GetCommonStrings()->GetEmptyString());
    InternedString fromNull(nullptr, kMemBaseObject);
    EXPECT_STREQ(fromNull.c_str(), "");
}

// The count has a word of its own: many sharers never carry into the label.
TEST(InternedString, ManySharersKeepCountAndLabel) {
    InternedString original("Bullet", kMemBaseObject);
    // 70000 is more than 16 bits can count. The copies and the original make 70001.
    std::vector<InternedString> copies(70000, original);
    EXPECT_EQ(original.GetOwnedRefCount(), 70001u);
    EXPECT_EQ(original.GetOwnedLabel(), kMemBaseObject);
    copies.clear();
    EXPECT_EQ(original.GetOwnedRefCount(), 1u);
}
