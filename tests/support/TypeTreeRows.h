/*
 * Flattens a type tree depth first into pairs of depth and node, then compares those one by one
 * with the expected rows, tracing the row and field of a mismatch.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/serialize/TypeTree.h"

// A type tree written as rows in pre-order, for comparing a body's description with the stored form it must have.
struct TypeTreeRow {
    int depth;
    const char* field;
    const char* type;
    int32_t byteSize;
    int32_t metaFlags;
};

// The pairs point into the tree, so it must outlive `out`. A node goes in before its children:
// depths run 0, 1, 2, 1.
inline void FlattenTypeTree(const TypeTree& node, int depth, std::vector<std::pair<int, const TypeTree*>>& out) {
    out.push_back({depth, &node});
    for (size_t i = 0; i < node.ChildCount(); ++i)
        FlattenTypeTree(node.Child(i), depth + 1, out);
}

inline void ExpectTypeTreeRows(const TypeTree& tree, const std::vector<TypeTreeRow>& rows) {
    std::vector<std::pair<int, const TypeTree*>> nodes;
    FlattenTypeTree(tree, 0, nodes);
    // Returns from this function on unequal counts, so the loop never indexes past `nodes`.
    ASSERT_EQ(nodes.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const TypeTree& node = *nodes[i].second;
        SCOPED_TRACE("row " + std::to_string(i) + " " + rows[i].field);
        EXPECT_EQ(nodes[i].first, rows[i].depth);
        EXPECT_STREQ(node.m_FieldName.c_str(), rows[i].field);
        EXPECT_STREQ(node.m_TypeName.c_str(), rows[i].type);
        EXPECT_EQ(node.m_ByteSize, rows[i].byteSize);
        EXPECT_EQ(node.m_MetaFlags, rows[i].metaFlags);
    }
}
