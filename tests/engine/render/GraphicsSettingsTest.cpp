// The graphics settings' stored form: the always-included shaders are shader references.
#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/support/TypeTreeRows.h"

namespace {

TEST(GraphicsSettingsTest, TheAlwaysIncludedShadersAreShaderReferences) {
    auto* settings = static_cast<GraphicsSettings*>(
        Object::Produce(GraphicsSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    TypeTree tree;
    BuildTypeTreeOfObject(*settings, tree, 0);
    // The first number of a row is its depth in the tree. The size is -1 from the root down to the
    // array because the element count varies, while one element is fixed at 8 bytes: 4 for
    // m_FileID and 4 for m_PathID.
    ExpectTypeTreeRows(tree, {
                                 {0, "Base", "GraphicsSettings", -1, 0},
                                 {1, "m_AlwaysIncludedShaders", "vector", -1, 0},
                                 {2, "Array", "Array", -1, 0},
                                 {3, "size", "int", 4, 0},
                                 {3, "data", "PPtr<Shader>", 8, 0},
                                 {4, "m_FileID", "int", 4, 1},
                                 {4, "m_PathID", "int", 4, 1},
                             });
    // The test produced this object itself, so it also has to destroy it.
    DestroySingleObject(settings);
}

} // namespace
