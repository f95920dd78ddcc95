// The customisation's placement helpers against the layout they measure in: a move to another parent keeps the
// local scale, a layout position is reached in world space under any parent, and a design offset becomes the world
// displacement the layout gives it. (The model displays' fixture: the script API's transforms.)

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/sys/cLayout.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"

namespace {

using Tovrin1::Custom::Utility;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

class CustomUtilityTest : public ModelDisplayTests::ModelDisplayTest {
protected:
    void SetUp() override {
        ModelDisplayTest::SetUp();
        cLayout::Setup();
        cLayout::instance()->Update();
    }
    void TearDown() override {
        cLayout::Remove();
        ModelDisplayTest::TearDown();
    }
    // Where the layout puts a design point in world space (an object with no parent).
    static Vector3 LayoutPoint(eLayout layout, Vector3 p) {
        const Obj<GameObject> probe = GameObject::Create();
        cLayout::SetPosition(probe->transform(), layout, p.x, p.y, p.z);
        const Vector3 at = probe->transform()->position();
        TavroEngine::Object::Destroy(probe);
        return at;
    }
    // A parent moved and scaled, so that local and world values differ.
    static Obj<GameObject> MovedParent() {
        const Obj<GameObject> parent = GameObject::Create(System::String(u"Parent"));
        parent->transform()->set_position(Vector3(7, -3, 2));
        parent->transform()->set_localScale(Vector3(2, 4, 1));
        return parent;
    }
};

TEST_F(CustomUtilityTest, ChangeParentKeepsTheLocalScaleAndTheWorldPosition) {
    const Obj<GameObject> child = GameObject::Create(System::String(u"Child"));
    child->transform()->set_position(Vector3(10, 20, 0));
    child->transform()->set_localScale(Vector3(3, 3, 1));
    const Obj<GameObject> parent = MovedParent();
    Utility::changeParent(child, parent);
    EXPECT_EQ(child->transform()->parent(), parent->transform());
    ExpectNear(child->transform()->localScale(), Vector3(3, 3, 1));
    ExpectNear(child->transform()->position(), Vector3(10, 20, 0));
    // Back to the scene root: still the same local scale.
    Utility::changeParent(child, Obj<GameObject>());
    EXPECT_EQ(child->transform()->parent(), nullptr);
    ExpectNear(child->transform()->localScale(), Vector3(3, 3, 1));
    Utility::changeParent(Obj<GameObject>(), parent); // an empty child: nothing
}

TEST_F(CustomUtilityTest, SetPositionReachesTheLayoutPointUnderAnyParent) {
    const Obj<GameObject> parent = MovedParent();
    const Obj<GameObject> target = GameObject::Create(System::String(u"Target"));
    target->transform()->set_parent(parent->transform());
    Utility::setPosition(target, eLayout::RIGHT, Vector3(100, 200, -5));
    EXPECT_EQ(target->transform()->parent(), parent->transform()) << "the parent is kept";
    ExpectNear(target->transform()->position(), LayoutPoint(eLayout::RIGHT, Vector3(100, 200, -5)));
    Utility::setPosition(Obj<GameObject>(), eLayout::LEFT, Vector3(1, 2, 3)); // an empty target: nothing
}

TEST_F(CustomUtilityTest, SubPosIsTheLayoutDisplacementPlusTheTargetsWorldPosition) {
    const Vector3 shift = LayoutPoint(eLayout::CENTER, Vector3(30, 40, 0)) - LayoutPoint(eLayout::CENTER, Vector3());
    ExpectNear(Utility::subPos(Obj<GameObject>(), Vector3(30, 40, 0)), shift);
    const Obj<GameObject> target = GameObject::Create(System::String(u"Target"));
    target->transform()->set_position(Vector3(5, 6, 7));
    ExpectNear(Utility::subPos(target, Vector3()), Vector3(5, 6, 7));
    ExpectNear(Utility::subPos(target, Vector3(30, 40, 0)), shift + Vector3(5, 6, 7));
}

} // namespace
