// The joints' records in the type tree: which of their values carry the inspector flag (0x800), the motor's free
// spin its toggle flag, the drives their version; a mesh's bounds carry the vector flag on both vectors; and the
// sphere's and the probe's sizes carry the inspector flag.
#include <gtest/gtest.h>

#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"

namespace {

struct NodeCase {
    const char* path;
    int32_t metaFlags; // the node's flags without the derived alignment bits
    int32_t version;
};

template <class T> void ExpectNodes(const std::vector<NodeCase>& cases) {
    Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    ASSERT_NE(object, nullptr);
    TypeTree tree;
    BuildTypeTreeOfObject(*object, tree, 0);
    for (const NodeCase& c : cases) {
        const TypeTree* node = tree.FindChildByPath(c.path);
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(node->m_MetaFlags & ~0xC000, c.metaFlags) << c.path;
        EXPECT_EQ(node->m_Version, c.version) << c.path;
    }
    DestroySingleObject(object);
}

class JointStoredFormTest : public ::testing::Test {
protected:
    void SetUp() override { EnsurePhysicsModuleStarted(); }
};

TEST_F(JointStoredFormTest, RecordValuesCarryTheirFlags) {
    ExpectNodes<HingeJoint>({
        {"m_ConnectedBody", 0x800, 1},
        {"m_Anchor", 0x200800, 1},
        {"m_Spring.targetPosition", 0x800, 1},
        {"m_Motor.targetVelocity", 0x800, 1},
        {"m_Motor.force", 0, 1},
        {"m_Motor.freeSpin", 0x100, 1},
        {"m_Limits.maxBounce", 0x800, 1},
    });
    ExpectNodes<CharacterJoint>({{"m_SwingAxis", 0x200000, 1}, {"m_Swing2Limit.damper", 0x800, 1}});
    ExpectNodes<ConfigurableJoint>({{"m_SlerpDrive", 0, 2}, {"m_SlerpDrive.maximumForce", 0x800, 1},
                                    {"m_TargetRotation", 0x200000, 1}});
    ExpectNodes<Mesh>({{"m_LocalAABB.m_Center", 0x200000, 1}, {"m_LocalAABB.m_Extent", 0x200000, 1}});
    ExpectNodes<SphereCollider>({{"m_Radius", 0x800, 1}, {"m_Center", 0x200000, 1}});
    ExpectNodes<RaycastCollider>({{"m_Center", 0x200800, 1}, {"m_Length", 0x800, 1}});
}

} // namespace
