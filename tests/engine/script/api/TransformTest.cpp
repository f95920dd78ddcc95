/*
 * Exercises the script-side transform on real game objects: local and world values, aiming, the
 * hierarchy, movement, child enumeration and the change and matrix stamps. Most tests build a
 * small parent and child tree, alter it through one property and read the effect through another,
 * so the two spaces check each other. Steps within a test depend on the state left by earlier
 * ones. Several cases destroy an object while a handle to it is still held, to fix which calls
 * answer quietly and which throw.
 */
#include "engine/script/api/Transform.h"

#include <cmath>
#include <cstring>

#include <vector>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/RectTransform.h"
#include "engine/script/api/TavroException.h"
#include "tests/engine/script/ScriptApiTestFixture.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace TransformTestCases {

namespace {

using TavroEngine::GameObject;
using TavroEngine::Quaternion;
using TavroEngine::Transform;
using TavroEngine::Vector3;

class TransformApiTest : public ScriptApiTest {
protected:
    // Compares component by component, because rotations and matrix products leave small rounding
    // errors that an exact comparison would reject.
    static void ExpectNear(const Vector3& actual, const Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
    // Where the rotation sends the forward axis.
    static Vector3 Forward(const Obj<Transform>& transform) { return transform->TransformDirection(0, 0, 1); }
    // The same rotation (q and -q included).
    static void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
        // For unit quaternions the dot product is 1 for equal rotations and -1 when one is
        // negated; the absolute value accepts both.
        EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f);
    }

    Obj<Transform> NewTransform(const char16_t* name) { return GameObject::Create(name)->transform(); }
};

TEST_F(TransformApiTest, PositionsRotationsAndScalesInLocalAndWorldSpace) {
    Obj<Transform> parent = NewTransform(u"Parent");
    Obj<Transform> child = NewTransform(u"Child");
    parent->set_position(Vector3(10, 0, 0));
    parent->set_localScale(Vector3(2, 2, 2));
    // With false the child keeps its local values and so moves with its new parent, instead of
    // holding its place in the world.
    child->SetParent(parent, false);
    child->set_localPosition(Vector3(1, 0, 0));
    // The parent's scale applies to the child's offset: 10 + 2 * 1 = 12.
    ExpectNear(child->position(), Vector3(12, 0, 0));
    ExpectNear(child->lossyScale(), Vector3(2, 2, 2));
    // The point is in the child's space, which inherits scale 2, so it lands at 12 + 2 * 1 = 14.
    ExpectNear(child->TransformPoint(Vector3(1, 0, 0)), Vector3(14, 0, 0));
    ExpectNear(child->InverseTransformPoint(12, 0, 0), Vector3(0, 0, 0));

    child->set_localEulerAngles(Vector3(0, 90, 0));
    ExpectNear(child->localEulerAngles(), Vector3(0, 90, 0));
    // A turn of 90 degrees about y carries the forward axis (0, 0, 1) to (1, 0, 0), and the
    // inverse call below brings it back.
    ExpectNear(Forward(child), Vector3(1, 0, 0));
    ExpectNear(child->InverseTransformDirection(1, 0, 0), Vector3(0, 0, 1));
    // The quaternion has length 2; it reads back with length 1, so the setter or getter normalises
    // it.
    child->set_localRotation(Quaternion(0, 0, 0, 2));
    const Quaternion normalised = child->localRotation();
    EXPECT_FLOAT_EQ(normalised.w, 1.0f);
    // Leaves the child unrotated, which the matrix figures below rely on.
    child->set_rotation(Quaternion(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(child->rotation().w, 1.0f);

    const TavroEngine::Matrix4x4 toWorld = child->localToWorldMatrix();
    EXPECT_FLOAT_EQ(toWorld.m03, 12.0f) << "column-major, translation in the last column";
    const TavroEngine::Matrix4x4 toLocal = child->worldToLocalMatrix();
    // The inverse undoes the scale as well as the move, so the translation is -12 / 2 = -6.
    EXPECT_NEAR(toLocal.m03, -6.0f, 1e-4f);
}

TEST_F(TransformApiTest, LookAtTurnsTowardsTheTargetAndFallsBackForStraightUp) {
    Obj<Transform> viewer = NewTransform(u"Viewer");
    Obj<Transform> target = NewTransform(u"Target");
    target->set_position(Vector3(5, 0, 0));
    viewer->LookAt(target);
    ExpectNear(Forward(viewer), Vector3(1, 0, 0));

    // The viewer stands at the origin, so the direction is parallel to the default up vector and
    // the two cannot span a sideways axis.
    viewer->LookAt(Vector3(0, 3, 0));
    // Straight along the up vector still turns.
    ExpectNear(Forward(viewer), Vector3(0, 1, 0));

    const Quaternion before = viewer->rotation();
    // The direction has zero length here. The rotation must stay exactly as it was, so the
    // comparison below has no tolerance.
    viewer->LookAt(viewer->position());
    const Quaternion after = viewer->rotation();
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.w, after.w) << "looking at its own position changes nothing";
    // A null or destroyed target changes nothing.
    viewer->LookAt(Obj<Transform>());
    Obj<Transform> gone = NewTransform(u"Gone");
    // Placed behind the viewer, which now faces straight up: if the destroyed target were still
    // used, the rotation would visibly change.
    gone->set_position(Vector3(0, 0, -4));
    TavroEngine::Object::DestroyImmediate(gone->gameObject());
    viewer->LookAt(gone, Vector3::up());
    EXPECT_EQ(viewer->rotation().w, after.w);
    EXPECT_EQ(viewer->rotation().x, after.x);
}

TEST_F(TransformApiTest, HierarchyEditsAndChildAccess) {
    Obj<Transform> root = NewTransform(u"Root");
    Obj<Transform> a = NewTransform(u"A");
    Obj<Transform> b = NewTransform(u"B");
    root->set_position(Vector3(0, 5, 0));
    // Assigning the parent keeps the world position, so although the root is at height 5 this
    // transform stays where it was.
    a->set_parent(root);
    b->SetParent(root);
    EXPECT_EQ(a->parent(), root);
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->GetChild(1), b);
    // The order becomes B, A; the indexes of both children change, while lookups by name do not
    // depend on it.
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->Find(u"A"), a);
    EXPECT_EQ(root->Find(u"Missing"), nullptr);
    Obj<Transform> grandchild = NewTransform(u"Leaf");
    grandchild->SetParent(a);
    // A slash steps down one level per name, and ".." below steps up to the parent.
    EXPECT_EQ(root->Find(u"A/Leaf"), grandchild);
    EXPECT_EQ(root->FindChild(u"A/Leaf"), grandchild);
    EXPECT_EQ(a->Find(u".."), root);
    grandchild->SetParent(nullptr);
    // The root has two children, so -1 and 2 are the nearest indexes outside the valid range 0 to
    // 1.
    for (int32_t bad : {-1, 2}) {
        try {
            root->GetChild(bad);
            FAIL() << bad;
        } catch (const TavroEngine::TavroException& exception) {
            EXPECT_STREQ(exception.what(), "Transform child out of bounds");
        }
    }

    // A is a child of the root, so this would close a loop. The assignment is dropped without an
    // exception and the root keeps having no parent.
    root->set_parent(a);
    EXPECT_EQ(root->parent(), nullptr) << "a transform cannot move under its own descendant";

    // With the root at height 5 this is (1, 1, 1) in local terms. Detaching must keep the world
    // position, so a result of (1, 1, 1) would mean the local one was kept instead.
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

TEST_F(TransformApiTest, EulerAnglesAndDirectionsAreWorldSpace) {
    Obj<Transform> parent = NewTransform(u"Parent");
    Obj<Transform> child = NewTransform(u"Child");
    child->SetParent(parent);
    // The parent turns after the child was attached, so the child's world angles change although
    // nothing was set on the child.
    parent->set_eulerAngles(Vector3(0, 90, 0));
    ExpectNear(child->eulerAngles(), Vector3(0, 90, 0));
    ExpectNear(child->forward(), Vector3(1, 0, 0));
    // The same quarter turn about y carries the right axis (1, 0, 0) to (0, 0, -1), while the up
    // axis is the turning axis and stays put.
    ExpectNear(child->right(), Vector3(0, 0, -1));
    ExpectNear(child->up(), Vector3(0, 1, 0));

    // The given direction has length 2; the axis reads back with length 1.
    child->set_forward(Vector3(0, 0, -2));
    ExpectNear(child->forward(), Vector3(0, 0, -1));
    // World 180 under a parent turned by 90.
    ExpectNear(child->localEulerAngles(), Vector3(0, 90, 0));
    child->set_eulerAngles(Vector3(0, 0, 0));
    // World 0 under a parent at 90 is -90 locally, which is reported as 270.
    ExpectNear(child->localEulerAngles(), Vector3(0, 270, 0));
}

TEST_F(TransformApiTest, TranslateAndRotateInOwnAndWorldSpace) {
    Obj<Transform> parent = NewTransform(u"Parent");
    Obj<Transform> mover = NewTransform(u"Mover");
    mover->SetParent(parent);
    parent->set_eulerAngles(Vector3(0, 90, 0));
    mover->set_position(Vector3(1, 2, 3));
    // Without a space argument the move follows the mover's own axes. Its forward axis points
    // along world x, so x grows from 1 to 3.
    mover->Translate(Vector3(0, 0, 2));
    ExpectNear(mover->position(), Vector3(3, 2, 3)); // along its own forward axis
    mover->Translate(Vector3(0, 0, 2), TavroEngine::Space::World);
    ExpectNear(mover->position(), Vector3(3, 2, 5));
    // Own space again: one unit along the forward axis raises x from 3 to 4.
    mover->Translate(Vector3(0, 0, 1), static_cast<TavroEngine::Space>(7));
    ExpectNear(mover->position(), Vector3(4, 2, 5)); // any value but World is own space

    const Quaternion before = mover->rotation();
    mover->Rotate(Vector3(90, 0, 0), TavroEngine::Space::World);
    // A turn in world space multiplies from the left of the old world rotation, a turn in own
    // space from the right of the old local one. Swapping the factors gives a different rotation.
    ExpectSameRotation(mover->rotation(), Quaternion::Euler(90, 0, 0) * before);

    const Quaternion local = mover->localRotation();
    mover->Rotate(0, 0, 30);
    ExpectSameRotation(mover->localRotation(), local * Quaternion::Euler(0, 0, 30));
    const Quaternion world = mover->rotation();
    // Rotate treats an unknown space value as world, the opposite of Translate above, so the two
    // cannot share one test for the space.
    mover->Rotate(0, 45, 0, static_cast<TavroEngine::Space>(7));
    ExpectSameRotation(mover->rotation(), Quaternion::Euler(0, 45, 0) * world); // only Self (1) is own space
}

TEST_F(TransformApiTest, ChildEnumerationReadsTheCountAtEveryStep) {
    Obj<Transform> root = NewTransform(u"Root");
    std::vector<Obj<Transform>> children;
    for (const char16_t* name : {u"C0", u"C1", u"C2"}) {
        children.push_back(NewTransform(name));
        children.back()->SetParent(root);
    }
    std::vector<int32_t> seen;
    // The range loop yields the children in sibling order, and instance IDs serve to compare them
    // with the order of creation.
    for (Obj<Transform> child : *root)
        seen.push_back(child.GetInstanceID());
    EXPECT_EQ(seen, (std::vector<int32_t>{children[0].GetInstanceID(), children[1].GetInstanceID(),
                                           children[2].GetInstanceID()}));

    Ref<Transform::Enumerator> walk = root->GetEnumerator();
    // The walk starts before the first child, so MoveNext must succeed once before Current can be
    // read.
    EXPECT_EQ(walk->currentIndex, -1);
    EXPECT_THROW(walk->Current(), TavroEngine::TavroException) << "Current before the first step";
    ASSERT_TRUE(walk->MoveNext());
    // Current hands back a general object handle, so the child is cast to the same base type
    // before the pointers are compared.
    EXPECT_EQ(walk->Current().Get(), static_cast<System::Object*>(children[0].Get()));
    // Removes the third child while the walk stands on the first. The next step still finds the
    // second, and the one after sees a count of two and ends.
    TavroEngine::Object::DestroyImmediate(children[2]->gameObject());
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_FALSE(walk->MoveNext()) << "the destroyed child shortened the walk";
    EXPECT_THROW(walk->Current(), TavroEngine::TavroException) << "Current after the end";
    // A walk cannot be rewound; starting over takes a new enumerator.
    EXPECT_THROW(walk->Reset(), System::NotSupportedException);

    // Building an enumerator over a null handle succeeds, and the exception comes with the first
    // step.
    Transform::Enumerator orphan{Obj<Transform>()};
    EXPECT_THROW(orphan.MoveNext(), System::NullReferenceException);
}

TEST_F(TransformApiTest, AssigningTheParentOfARectTransformWarnsAndStillReparents) {
    // The rectangle transform class of the test components joins the class table.
    manager->RebuildClassIDToScriptingClass();
    ::GameObject* native = CreateGameObject("Panel", {"RectTransform"});
    ASSERT_NE(native, nullptr);
    // Goes from the native transform to its script wrapper. The cast gives null if the wrapper is
    // not a script Transform, and the check below confirms that it is the derived rectangle class.
    Obj<Transform> panel(dynamic_cast<Transform*>(GetScriptingWrapper(static_cast<::Object*>(native->GetTransform()))));
    ASSERT_NE(dynamic_cast<TavroEngine::RectTransform*>(panel.Get()), nullptr);
    Obj<Transform> canvas = NewTransform(u"Canvas");

    // Opened after the setup, so the entry counts below cover just the parent assignments.
    LogCapture log;
    panel->set_parent(canvas);
    EXPECT_EQ(panel->parent(), canvas);
    const std::string warning = "Parent of RectTransform is being set with parent property. Consider using the "
                                "SetParent method instead, with the worldPositionStays argument set to false.";
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(warning));
    // Clearing the parent through the property warns as well, which raises the count to two.
    panel->set_parent(nullptr);
    EXPECT_EQ(log.Entries().size(), 2u) << "once per assignment";
    EXPECT_EQ(panel->parent(), nullptr);

    log.Clear();
    // The warning depends on the transform being moved, not on its new parent: a plain transform
    // placed under a rectangle stays silent.
    canvas->set_parent(panel);
    panel->SetParent(nullptr);
    EXPECT_EQ(log.Text(), "") << "plain transforms and SetParent stay silent";
}

// The answers read in place for the UI kit's passes are the calls' answers, for a plain transform and a derived
// class, and they raise or refuse as the calls do once the transform is gone.
TEST_F(TransformApiTest, TheAnswersReadInPlaceAreTheCallsAnswers) {
    manager->RebuildClassIDToScriptingClass();
    ::GameObject* native = CreateGameObject("Panel", {"RectTransform"});
    ASSERT_NE(native, nullptr);
    Obj<Transform> rect(dynamic_cast<Transform*>(GetScriptingWrapper(static_cast<::Object*>(native->GetTransform()))));
    // Runs the same checks on a plain transform and on the rectangle class, since the answers must
    // not depend on the derived type.
    for (Obj<Transform> t : {NewTransform(u"Plain"), rect}) {
        SCOPED_TRACE(t->name().ToUTF8());
        // A value the call does not report for a change, so the test can tell whether the output
        // was written.
        int32_t change = -1;
        t->set_localPosition(Vector3(1, 2, 3));
        EXPECT_TRUE(TavroEngine::TakeChangeOf(t, change));
        EXPECT_EQ(change, 2) << "a change of its own";
        // Taking the change also clears it, so a second read gives 0.
        EXPECT_EQ(TavroEngine::TakeChangeOf(*t), 0) << "taken";
        t->set_hasChanged(true);
        EXPECT_EQ(TavroEngine::TakeChangeOf(*t), 2);
        // The member call and the free function share one flag: what the line above took is gone
        // here too.
        EXPECT_EQ(t->TakeChange(), 0);

        TavroEngine::WorldMatrixStamp stamp;
        EXPECT_FALSE(TavroEngine::WorldStampStands(t, stamp)) << "an empty stamp";
        // Returns the matrix and fills the stamp in the same call; the stamp then stands until the
        // transform moves.
        const TavroEngine::Matrix4x4 m = TavroEngine::LocalToWorldWithStamp(*t, stamp);
        const TavroEngine::Matrix4x4 fresh = t->localToWorldMatrix();
        // A comparison of raw bytes is stricter than one of floats: even 0 and -0 would count as
        // different.
        EXPECT_EQ(std::memcmp(&m, &fresh, sizeof(m)), 0);
        EXPECT_TRUE(TavroEngine::WorldStampStands(t, stamp));
        EXPECT_TRUE(TavroEngine::WorldStampStands(*t, stamp));
        t->set_localScale(Vector3(2, 2, 2));
        // Clears the change flag after the scaling, to show that the stamp goes stale
        // independently of that flag.
        t->set_hasChanged(false);
        EXPECT_FALSE(TavroEngine::WorldStampStands(t, stamp)) << "moved, whoever cleared the flag";
        EXPECT_FALSE(TavroEngine::WorldStampStands(*t, stamp));
        // Renews the stamp for the new scale, after which it stands again.
        TavroEngine::LocalToWorldWithStamp(*t, stamp);
        EXPECT_TRUE(TavroEngine::WorldStampStands(t, stamp));

        // Fetched before the destruction, so that the forms taking a reference can be called on
        // the wrapper afterwards.
        Transform* wrapper = t.Get();
        TavroEngine::Object::DestroyImmediate(t->gameObject());
        change = -1;
        // On a destroyed transform the handle form answers false and leaves the output untouched,
        // while the reference form below throws. The stamp check answers false in both forms.
        EXPECT_FALSE(TavroEngine::TakeChangeOf(t, change));
        EXPECT_EQ(change, -1) << "left alone";
        EXPECT_FALSE(TavroEngine::WorldStampStands(t, stamp));
        EXPECT_FALSE(TavroEngine::WorldStampStands(*wrapper, stamp));
        EXPECT_THROW(TavroEngine::TakeChangeOf(*wrapper), System::NullReferenceException);
        EXPECT_THROW(TavroEngine::LocalToWorldWithStamp(*wrapper, stamp), System::NullReferenceException);
    }
    int32_t change = -1;
    EXPECT_FALSE(TavroEngine::TakeChangeOf(Obj<Transform>(), change)) << "a handle never set";
}

} // namespace

} // namespace TransformTestCases
