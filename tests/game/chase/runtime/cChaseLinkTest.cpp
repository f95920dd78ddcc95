// Part linking: the joint names that match, the attachment that puts the start joint on the end joint and makes
// the object a sibling, the retry while a joint is missing, and the detail level by the distance to the camera.

#include <gtest/gtest.h>

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseLink.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

namespace {

using V3 = TavroEngine::Vector3;

Obj<TavroEngine::Transform> Node(const char* name, const Obj<TavroEngine::Transform>& parent, V3 local,
                                 TavroEngine::Quaternion rotation = TavroEngine::Quaternion::identity()) {
    const Obj<TavroEngine::Transform> t = TavroEngine::GameObject::Create(System::String(name))->transform();
    if (parent != nullptr)
        t->set_parent(parent);
    t->set_localPosition(local);
    t->set_localRotation(rotation);
    return t;
}

} // namespace

using cChaseLinkTest = ChaseStageTest;

TEST_F(cChaseLinkTest, JointNamesMatchByPrefixOnly) {
    const auto root = Node("piece", nullptr, V3(0, 0, 0));
    const auto plain = Node("joint", root, V3(0, 0, 0));
    const auto deep = Node("mesh", root, V3(0, 0, 0));
    const auto start = Node("joint_start_01", deep, V3(0, 0, 0));
    const auto end = Node("joint_end_b", root, V3(0, 0, 0));
    EXPECT_EQ(cChaseLink::FindJoint(root, u"joint_start"), start) << "found below a child, suffix allowed";
    EXPECT_EQ(cChaseLink::FindJoint(root, u"joint_end"), end);
    EXPECT_EQ(cChaseLink::FindJoint(plain, u"joint_start"), nullptr) << "\"joint\" alone matches neither";
    EXPECT_EQ(cChaseLink::FindJoint(plain, u"joint_end"), nullptr);
}

TEST_F(cChaseLinkTest, AttachmentPutsTheStartJointOnTheEndJointAsASibling) {
    const auto course = Node("course", nullptr, V3(5, 0, 0));
    const auto prior = Node("prior", course, V3(0, 0, 10), TavroEngine::Quaternion::Euler(0, 30, 0));
    const auto end = Node("joint_end", prior, V3(1, 0, 20), TavroEngine::Quaternion::Euler(0, 15, 0));
    const auto piece = Node("next", nullptr, V3(-40, 3, 7));
    const auto start = Node("joint_start", piece, V3(0, 0, -2));
    Node("mesh", piece, V3(0, 1, 0));
    const Obj<cChaseLink> link = piece->gameObject()->AddComponent<cChaseLink>();
    Step(); // Start clears m_Parent
    link->m_Parent = prior->gameObject();
    Step();
    EXPECT_EQ(link->m_Parent, nullptr) << "done";
    EXPECT_EQ(link->m_Parent2, prior->gameObject());
    EXPECT_EQ(piece->parent(), course) << "a sibling of the object it was attached to";
    EXPECT_EQ(start->parent(), piece) << "its own hierarchy restored";
    const V3 a = start->position(), b = end->position();
    EXPECT_NEAR((a - b).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(TavroEngine::Quaternion::Angle(start->rotation(), end->rotation()), 0, 0.05f);

    // A target without an end joint keeps the attachment pending, retried each frame.
    const auto bare = Node("bare", course, V3(0, 0, 0));
    const V3 before = piece->position();
    link->m_Parent = bare->gameObject();
    Step();
    Step();
    EXPECT_EQ(link->m_Parent, bare->gameObject());
    EXPECT_NEAR((piece->position() - before).magnitude(), 0, 1e-5f);
    Node("joint_end_x", bare, V3(0, 0, 4));
    Step();
    EXPECT_EQ(link->m_Parent, nullptr) << "attached once the joint exists";
}

TEST_F(cChaseLinkTest, DetailLevelSwitchesAtTheCullingLength) {
    BuildStage();
    // The stage's own drawing camera is the main camera the distance is measured from.
    const Obj<TavroEngine::GameObject> eye = TavroEngine::GameObject::Find(u"Main Camera");
    ASSERT_NE(eye, nullptr);
    const auto piece = Node("piece", nullptr, V3(0, 0, 0));
    const Obj<cChaseLink> link = piece->gameObject()->AddComponent<cChaseLink>();
    Step();
    mm->m_CullingLength = 100;
    const struct {
        float distance;
        int lod;
    } cases[] = {{50, 0}, {100, 1}, {250, 1}, {99.5f, 0}};
    for (const auto& c : cases) {
        // The stage's rig places its camera, so the piece is set at the distance from wherever it stands.
        for (int i = 0; i < 40; ++i) { // more than one 0.5 s check
            piece->set_position(eye->transform()->position() + V3(0, 0, c.distance));
            Step(0.02);
        }
        EXPECT_EQ(link->m_Lod, c.lod) << "camera at " << c.distance << ": at the length counts as far";
    }
}

} // namespace ChaseStageTests
