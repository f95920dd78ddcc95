#include "engine/script/api/Transform.h"

#include <cmath>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/TavroException.h"
#include "tests/engine/script/ScriptApiTestFixture.h"

namespace {

using TavroEngine::GameObject;
using TavroEngine::Quaternion;
using TavroEngine::Transform;
using TavroEngine::Vector3;

class TransformApiTest : public ScriptApiTest {
protected:
    static void ExpectNear(const Vector3& actual, const Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
    // Where the rotation sends the forward axis.
    static Vector3 Forward(const Obj<Transform>& transform) { return transform->TransformDirection(0, 0, 1); }

    Obj<Transform> NewTransform(const char16_t* name) { return GameObject::Create(name)->transform(); }
};

TEST_F(TransformApiTest, PositionsRotationsAndScalesInLocalAndWorldSpace) {
    Obj<Transform> parent = NewTransform(u"Parent");
    Obj<Transform> child = NewTransform(u"Child");
    parent->set_position(Vector3(10, 0, 0));
    parent->set_localScale(Vector3(2, 2, 2));
    child->SetParent(parent, false);
    child->set_localPosition(Vector3(1, 0, 0));
    ExpectNear(child->position(), Vector3(12, 0, 0));
    ExpectNear(child->lossyScale(), Vector3(2, 2, 2));
    ExpectNear(child->TransformPoint(Vector3(1, 0, 0)), Vector3(14, 0, 0));
    ExpectNear(child->InverseTransformPoint(12, 0, 0), Vector3(0, 0, 0));

    child->set_localEulerAngles(Vector3(0, 90, 0));
    ExpectNear(child->localEulerAngles(), Vector3(0, 90, 0));
    ExpectNear(Forward(child), Vector3(1, 0, 0));
    ExpectNear(child->InverseTransformDirection(1, 0, 0), Vector3(0, 0, 1));
    child->set_localRotation(Quaternion(0, 0, 0, 2));
    const Quaternion normalised = child->localRotation();
    EXPECT_FLOAT_EQ(normalised.w, 1.0f);
    child->set_rotation(Quaternion(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(child->rotation().w, 1.0f);

    const TavroEngine::Matrix4x4 toWorld = child->localToWorldMatrix();
    EXPECT_FLOAT_EQ(toWorld.m03, 12.0f) << "column-major, translation in the last column";
    const TavroEngine::Matrix4x4 toLocal = child->worldToLocalMatrix();
    EXPECT_NEAR(toLocal.m03, -6.0f, 1e-4f);
}

TEST_F(TransformApiTest, LookAtTurnsTowardsTheTargetAndFallsBackForStraightUp) {
    Obj<Transform> viewer = NewTransform(u"Viewer");
    Obj<Transform> target = NewTransform(u"Target");
    target->set_position(Vector3(5, 0, 0));
    viewer->LookAt(target);
    ExpectNear(Forward(viewer), Vector3(1, 0, 0));

    viewer->LookAt(Vector3(0, 3, 0));
    // Straight along the up vector still turns.
    ExpectNear(Forward(viewer), Vector3(0, 1, 0));

    const Quaternion before = viewer->rotation();
    viewer->LookAt(viewer->position());
    const Quaternion after = viewer->rotation();
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.w, after.w) << "looking at its own position changes nothing";
    EXPECT_THROW(viewer->LookAt(Obj<Transform>()), System::NullReferenceException);
}

TEST_F(TransformApiTest, HierarchyEditsAndChildAccess) {
    Obj<Transform> root = NewTransform(u"Root");
    Obj<Transform> a = NewTransform(u"A");
    Obj<Transform> b = NewTransform(u"B");
    root->set_position(Vector3(0, 5, 0));
    a->set_parent(root);
    b->SetParent(root);
    EXPECT_EQ(a->parent(), root);
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->GetChild(1), b);
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->Find(u"A"), a);
    EXPECT_EQ(root->Find(u"Missing"), nullptr);
    for (int32_t bad : {-1, 2}) {
        try {
            root->GetChild(bad);
            FAIL() << bad;
        } catch (const TavroEngine::TavroException& exception) {
            EXPECT_STREQ(exception.what(), "Transform child out of bounds");
        }
    }

    root->set_parent(a);
    EXPECT_EQ(root->parent(), nullptr) << "a transform cannot move under its own descendant";

    a->set_position(Vector3(1, 6, 1));
    root->DetachChildren();
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(a->parent(), nullptr);
    ExpectNear(a->position(), Vector3(1, 6, 1));

    a->set_hasChanged(false);
    EXPECT_FALSE(a->hasChanged());
    a->set_hasChanged(true);
    EXPECT_TRUE(a->hasChanged());
}

} // namespace
