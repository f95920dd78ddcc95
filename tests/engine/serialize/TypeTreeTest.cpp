/*
 * Builds type trees from sample values with GenerateTypeTree and checks their layout, then
 * exercises comparing, assigning, copying and searching trees. Layout tests write the expected
 * tree as a list of rows; ExpectRows flattens the real tree into the same order and compares node
 * by node. Offsets and data addresses aren't part of a row, so separate checks cover them. Trees
 * hold addresses inside the sample values, so a value has to outlive any use of those addresses.
 */
#include "engine/serialize/TypeTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialize/TypeTreeTransfer.h"
#include "tests/engine/serialize/SerializeTestTypes.h"

namespace {

// One expected node. Rows stand in pre-order, parent before children, and depth alone conveys the
// nesting. A size of -1 marks a node whose length depends on its contents, and it spreads to the
// ancestors: a single string makes the root -1.
struct Row {
    int depth;
    const char* field;
    const char* type;
    int32_t size;
    int32_t metaFlags;
    int32_t isArray;
};

// Keeps pointers to the nodes rather than copies, so the tree must not change while the list is in
// use.
void Flatten(const TypeTree& node, int depth, std::vector<std::pair<int, const TypeTree*>>& out) {
    out.push_back({depth, &node});
    for (size_t i = 0; i < node.ChildCount(); ++i)
        Flatten(node.Child(i), depth + 1, out);
}

void ExpectRows(const TypeTree& tree, const std::vector<Row>& rows) {
    std::vector<std::pair<int, const TypeTree*>> nodes;
    Flatten(tree, 0, nodes);
    // Stops here on a mismatch, since the loop indexes nodes by the row count. The ASSERT returns
    // only from this helper; the calling test carries on.
    ASSERT_EQ(nodes.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const TypeTree& node = *nodes[i].second;
        SCOPED_TRACE("row " + std::to_string(i) + " " + rows[i].field);
        EXPECT_EQ(nodes[i].first, rows[i].depth);
        EXPECT_STREQ(node.m_FieldName.c_str(), rows[i].field);
        EXPECT_STREQ(node.m_TypeName.c_str(), rows[i].type);
        EXPECT_EQ(node.m_ByteSize, rows[i].size);
        EXPECT_EQ(node.m_MetaFlags, rows[i].metaFlags);
        EXPECT_EQ(node.m_IsArray, rows[i].isArray);
        EXPECT_EQ(node.m_Index, static_cast<int32_t>(i)) << "indices are given in pre-order";
        if (nodes[i].first == 0) {
            EXPECT_EQ(node.m_Parent, nullptr);
        }
    }
}

struct BasicsOnly {
    int32_t a = 0;
    float b = 0;
    uint8_t c = 0;
    double d = 0;
    static const char* GetTypeString() { return "BasicsOnly"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TRANSFER(a);
        TRANSFER(b);
        TRANSFER(c);
        // Marks the field just transferred, c, with 0x4000. Padding isn't counted in the sizes, so
        // the root stays at 4 + 4 + 1 + 8 = 17.
        transfer.Align();
        TRANSFER(d);
    }
};

struct Containers {
    std::map<int32_t, std::string> m_Map;
    std::set<int16_t> m_Set;
    std::vector<uint8_t> m_Data;
    static const char* GetTypeString() { return "Containers"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Align(); // nothing to flag yet
        TRANSFER(m_Map);
        TRANSFER(m_Set);
        // A length of 0 is enough, because the tree describes the shape of the data: the size and
        // data nodes appear although m_Data is empty.
        uint32_t size = 0;
        transfer.TransferTypeless(&size, "m_Data");
        transfer.TransferTypelessData(size, m_Data.data());
    }
};

} // namespace

TEST(TypeTreeTransfer, GameObjectLayoutMatchesItsSerializedForm) {
    GameObjectLike gameObject;
    TypeTree tree;
    GenerateTypeTree(gameObject, tree);
    EXPECT_EQ(tree.m_Version, 4);
    // Flags on a field pass down: the nodes under m_Component all carry 0x10041. The align flag
    // doesn't; in m_Name the Array has 0x4001, but its children only 0x1. Instead, the ancestors
    // of an aligned node get 0x8000, here the string and the root. The pair has a fixed size of 4
    // + 8 = 12, while the array around it is -1.
    ExpectRows(tree, {
                         {0, "Base", "GameObject", -1, 0x8000, 0},
                         {1, "m_Component", "vector", -1, 0x10041, 0},
                         {2, "Array", "Array", -1, 0x10041, 1},
                         {3, "size", "int", 4, 0x10041, 0},
                         {3, "data", "pair", 12, 0x10041, 0},
                         {4, "first", "int", 4, 0x10041, 0},
                         {4, "second", "PPtr<Component>", 8, 0x10041, 0},
                         {5, "m_FileID", "int", 4, 0x10041, 0},
                         {5, "m_PathID", "int", 4, 0x10041, 0},
                         {1, "m_Layer", "unsigned int", 4, 0, 0},
                         {1, "m_Name", "string", -1, 0x8000, 0},
                         {2, "Array", "Array", -1, 0x4001, 1},
                         {3, "size", "int", 4, 0x1, 0},
                         {3, "data", "char", 1, 0x1, 0},
                         {1, "m_Tag", "UInt16", 2, 0, 0},
                         {1, "m_IsActive", "bool", 1, 0, 0},
                     });
    // The in-memory copy leaves the component list out.
    TypeTree copyTree;
    GenerateTypeTree(gameObject, copyTree, kIsCloningObject);
    // Five children less m_Component, which moves m_Layer up to first place.
    ASSERT_EQ(copyTree.ChildCount(), 4u);
    EXPECT_STREQ(copyTree.Child(0).m_FieldName.c_str(), "m_Layer");
}

TEST(TypeTreeTransfer, BasicsOnlySumToTheRootAndAlignFlagsTheLastField) {
    BasicsOnly value;
    TypeTree tree;
    GenerateTypeTree(value, tree);
    ExpectRows(tree, {
                         {0, "Base", "BasicsOnly", 17, 0x8000, 0},
                         {1, "a", "int", 4, 0, 0},
                         {1, "b", "float", 4, 0, 0},
                         {1, "c", "UInt8", 1, 0x4000, 0},
                         {1, "d", "double", 8, 0, 0},
                     });
    // Storage inside the value gets its offset; the root is the value itself.
    EXPECT_EQ(tree.m_ByteOffset, 0);
    EXPECT_EQ(tree.Child(1).m_ByteOffset, static_cast<int32_t>(offsetof(BasicsOnly, b)));
    EXPECT_EQ(tree.Child(3).m_DataAddress, &value.d);
}

TEST(TypeTreeTransfer, NestedStructsStringsAndTemporaries) {
    NamedPoint point;
    TypeTree tree;
    GenerateTypeTree(point, tree);
    // The reference's children combine two sources of flags: 0x800 comes down from m_Mesh and 0x1
    // is added on the parts themselves, giving 0x801.
    ExpectRows(tree, {
                         {0, "Base", "NamedPoint", -1, 0x8000, 0},
                         {1, "m_Name", "string", -1, 0x8000, 0},
                         {2, "Array", "Array", -1, 0x4001, 1},
                         {3, "size", "int", 4, 0x1, 0},
                         {3, "data", "char", 1, 0x1, 0},
                         {1, "m_Position", "Vector3f", 12, 0, 0},
                         {2, "x", "float", 4, 0, 0},
                         {2, "y", "float", 4, 0, 0},
                         {2, "z", "float", 4, 0, 0},
                         {1, "m_Mesh", "PPtr<Mesh>", 8, 0x800, 0},
                         {2, "m_FileID", "int", 4, 0x801, 0},
                         {2, "m_PathID", "int", 4, 0x801, 0},
                     });
    const TypeTree* y = tree.FindChildByPath("m_Position.y");
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->m_ByteOffset, static_cast<int32_t>(offsetof(NamedPoint, m_Position) + 4));
    // The file ID is a temporary of the reference's body: no offset.
    EXPECT_EQ(tree.FindChildByPath("m_Mesh.m_FileID")->m_ByteOffset, -1);
    EXPECT_EQ(tree.FindChildByPath("m_Name.Array.size")->m_ByteOffset, -1);
}

TEST(TypeTreeTransfer, ContainersTypelessAndAlignWithoutChildren) {
    Containers value;
    TypeTree tree;
    GenerateTypeTree(value, tree);
    // Typeless data is its own array: m_Data has the array mark and holds size and data directly,
    // with no Array node between. The string in the map's pair makes that pair variable in size
    // and passes 0x8000 up through the map to the root; the set has no aligned node and stays at
    // 0.
    ExpectRows(tree, {
                         {0, "Base", "Containers", -1, 0x8000, 0},
                         {1, "m_Map", "map", -1, 0x8000, 0},
                         {2, "Array", "Array", -1, 0x8000, 1},
                         {3, "size", "int", 4, 0, 0},
                         {3, "data", "pair", -1, 0x8000, 0},
                         {4, "first", "int", 4, 0, 0},
                         {4, "second", "string", -1, 0x8000, 0},
                         {5, "Array", "Array", -1, 0x4001, 1},
                         {6, "size", "int", 4, 0x1, 0},
                         {6, "data", "char", 1, 0x1, 0},
                         {1, "m_Set", "set", -1, 0, 0},
                         {2, "Array", "Array", -1, 0, 1},
                         {3, "size", "int", 4, 0, 0},
                         {3, "data", "SInt16", 2, 0, 0},
                         {1, "m_Data", "TypelessData", -1, 0x4000, 1},
                         {2, "size", "int", 4, 0, 0},
                         {2, "data", "UInt8", 1, 0, 0},
                     });
}

TEST(TypeTree, LayoutComparisonIgnoresBookkeepingButNotAlignment) {
    NamedPoint a, b;
    TypeTree treeA, treeB;
    GenerateTypeTree(a, treeA);
    GenerateTypeTree(b, treeB);
    EXPECT_TRUE(IsSameLayout(treeA, treeB));

    TypeTree changed(treeB);
    // These edits to one tree add up, and none may affect the result: index, offset, two flag bits
    // and the array mark.
    changed.Child(1).m_Index = 99;
    changed.Child(1).m_ByteOffset = 3;
    changed.Child(1).m_MetaFlags |= 0x10 | 0x8000;
    changed.Child(0).Child(0).m_IsArray = 0;
    EXPECT_TRUE(IsSameLayout(treeA, changed));

    // Now the alignment of m_Position.z is the only difference that counts. It changes where the
    // following bytes lie, so data in one layout can't be read as the other.
    changed.Child(1).Child(2).m_MetaFlags |= kAlignBytesFlag;
    EXPECT_FALSE(IsSameLayout(treeA, changed));

    // Each remaining case starts from a fresh copy, so a single change is responsible for each
    // mismatch.
    TypeTree renamed(treeB);
    renamed.Child(1).Child(0).m_FieldName = "w";
    EXPECT_FALSE(IsSameLayout(treeA, renamed));
    TypeTree shorter(treeB);
    shorter.Child(1).ClearChildren();
    EXPECT_FALSE(IsSameLayout(treeA, shorter));
    TypeTree versioned(treeB);
    versioned.m_Version = 2;
    EXPECT_FALSE(IsSameLayout(treeA, versioned));
}

TEST(TypeTree, AssignmentReusesNodesSharesNamesAndKeepsOwnPlace) {
    NamedPoint point;
    GameObjectLike gameObject;
    TypeTree longer, shorter;
    GenerateTypeTree(gameObject, longer);
    GenerateTypeTree(point, shorter);

    TypeTree parent;
    // A child rather than a root, so that it has a parent and an offset of its own to lose.
    TypeTree& target = parent.AddChild();
    target.m_ByteOffset = 12;
    target = shorter;
    EXPECT_TRUE(IsSameLayout(target, shorter));
    // Going from 3 children to 5 and later back to 3 makes the assignment both add and drop nodes.
    target = longer;
    EXPECT_TRUE(IsSameLayout(target, longer));
    EXPECT_EQ(target.m_Parent, &parent);
    EXPECT_EQ(target.m_ByteOffset, 12) << "the target keeps its own offset";
    EXPECT_TRUE(target.Child(0).m_FieldName.SharesStorageWith(longer.Child(0).m_FieldName));
    for (size_t i = 0; i < target.ChildCount(); ++i)
        EXPECT_EQ(target.Child(i).m_Parent, &target);
    target = shorter;
    EXPECT_EQ(target.ChildCount(), shorter.ChildCount());
    EXPECT_TRUE(IsSameLayout(target, shorter));

    // A node's own descendant can be assigned to it.
    TypeTree self(longer);
    // The source lies inside the tree being overwritten, so it has to survive until its contents
    // are taken over. The untouched longer supplies the expected result.
    self = self.Child(0);
    EXPECT_TRUE(IsSameLayout(self, longer.Child(0)));

    // A copy keeps offsets and addresses; its children point at the copy.
    TypeTree copy(shorter);
    // The address still points into point, not into anything the copy owns.
    EXPECT_EQ(copy.Child(1).Child(1).m_DataAddress, &point.m_Position.y);
    EXPECT_EQ(copy.Child(1).m_Parent, &copy);
}

TEST(TypeTree, FindChildByPath) {
    GameObjectLike gameObject;
    TypeTree tree;
    GenerateTypeTree(gameObject, tree);
    // A null type means that the path must not be found. Names have to match whole, so m_Lay
    // doesn't find m_Layer, and a trailing dot asks for a child that isn't there.
    struct Case {
        const char* path;
        const char* type;
    } cases[] = {
        {"m_Layer", "unsigned int"},
        {"m_Component.Array.data.second.m_PathID", "int"},
        {"m_Name.Array", "Array"},
        {"m_Nothing", nullptr},
        {"m_Name.x", nullptr},
        {"m_Layer.", nullptr},
        {"", nullptr},
        {"m_Lay", nullptr},
    };
    for (const Case& c : cases) {
        const TypeTree* node = tree.FindChildByPath(c.path);
        if (c.type == nullptr) {
            EXPECT_EQ(node, nullptr) << c.path;
        } else {
            ASSERT_NE(node, nullptr) << c.path;
            EXPECT_STREQ(node->m_TypeName.c_str(), c.type) << c.path;
        }
    }
}

TEST(TypeTreeTransfer, ReusedRootIsRebuiltNotAppendedTo) {
    BasicsOnly value;
    TypeTree tree;
    GenerateTypeTree(value, tree);
    // This transfer runs on a root that already holds a full tree. Appending would give 8 children
    // and 34 bytes instead of 4 and 17.
    TypeTreeTransfer transfer(tree, 0, &value, sizeof(value));
    transfer.Transfer(value, "Base");
    EXPECT_EQ(tree.ChildCount(), 4u);
    EXPECT_EQ(tree.m_ByteSize, 17);
}
