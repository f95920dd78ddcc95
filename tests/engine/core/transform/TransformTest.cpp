/*
 * Drives Transform through small hierarchies and compares its answers with values worked out by
 * hand or with those of a second hierarchy. Recorder components keep the messages they get, so a
 * case can check who was told as well as the resulting pose. Plain setters mark the subtree and
 * send messages at once, while the IfChanged setters only store pending bits until
 * SendPendingChanges or a walk from above picks them up. The later cases deal with scope roots,
 * whose walks may be put off until somebody reads, and with the stamp and the count by which
 * callers tell that nothing moved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math/Matrix3x3.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/core/object/hooks/ScriptCalls.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/RectTransformHooks.h"
#include "engine/core/transform/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"

namespace {

// The fixture remembers roots by instance ID and not by pointer, because a test may destroy them
// itself. Children are not recorded, since they go with their root. A test that detaches a child
// for good has to add its ID to m_Roots, or teardown will not find it.
class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestComponentClassesRegistered();
        TestEventLog().clear();
    }
    void TearDown() override {
        // Roots may have been re-parented into other roots meanwhile: destroy what is still alive, roots first.
        for (int32_t id : m_Roots) {
            // The lookup gives null for an object that is already gone. An object that has a
            // parent by now is skipped, because it is destroyed along with the root above it.
            GameObject* root = static_cast<GameObject*>(Object::IDToPointer(id));
            if (root != nullptr && root->GetTransform() != nullptr && root->GetTransform()->GetParent() == nullptr)
                DestroyTestHierarchy(root);
        }
        // Anything still alive here was passed over above, for having a parent or no transform.
        for (int32_t id : m_Roots)
            DestroyTestHierarchy(static_cast<GameObject*>(Object::IDToPointer(id)));
    }
    // A root game object with a recorder, so that every change message is heard.
    Transform* Root(const char* name, bool active = true) {
        GameObject* go = MakeTestGameObject(name, active);
        m_Roots.push_back(go->GetInstanceID());
        // The tag is the name the recorder writes into the event log, as in "parentChanged a1".
        AddTestComponent<TestRecorder>(*go)->tag = name;
        return go->GetTransform();
    }
    Transform* Child(Transform* parent, const char* name) {
        GameObject* go = MakeTestChild(parent->GetGameObject(), name);
        AddTestComponent<TestRecorder>(*go)->tag = name;
        return go->GetTransform();
    }
    // The component is dereferenced unchecked, so this works only for transforms that carry a
    // recorder, such as those made by Root and Child.
    static TestRecorder& Rec(Transform* t) { return *t->GetGameObject()->QueryComponent<TestRecorder>(); }
    // Empties only what the recorders have heard. The transforms keep their own state, such as
    // pending bits, change flags and cached matrices.
    static void ClearRecords(std::initializer_list<Transform*> transforms) {
        for (Transform* t : transforms) {
            TestRecorder& r = Rec(t);
            r.transformChangedMasks.clear();
            r.parentChanged = r.beforeParentChanged = r.childrenChanged = 0;
        }
    }

    std::vector<int32_t> m_Roots;
};

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectSameRotation(const Quaternionf& actual, const Quaternionf& expected) {
    EXPECT_TRUE(CompareApproximately(actual, expected, 1e-4f))
        << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
}

void ExpectNear(const Matrix4x4f& actual, const Matrix4x4f& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

} // namespace

// --- Scale classification --------------------------------------------------------------------------------------

TEST(TransformType, LocalScalesAreClassifiedStrictlyWithinTheTolerance) {
    // The expected numbers are the raw flags: 0 for no scale, 1 for uniform, 2 for non-uniform,
    // and 6 for non-uniform with the mirrored flag. An odd number of negative axes mirrors, so
    // (-1, -1, 1) is plain 2. A negative uniform scale counts as 6, and a zero axis does not
    // mirror. An error of 0.00005 is still within the tolerance, while 0.0002 is not.
    struct Case {
        Vector3f scale;
        int type;
    } cases[] = {
        {{1, 1, 1}, 0},  {{1, 1, 1.00005f}, 0}, {{1, 1, 1.0002f}, 2}, {{3, 3, 3}, 1}, {{-2, -2, -2}, 6},
        {{2, -1, 3}, 6}, {{2, 0, 3}, 2},        {{-1, -1, 1}, 2},     {{0, 0, 0}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(ClassifyLocalScale(c.scale)), c.type) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
}

TEST_F(TransformTest, TheCachedWorldTypeCombinesTheChainWithMirrorParity) {
    Transform* parent = Root("P");
    Transform* child = Child(parent, "C");
    Matrix4x4f m;

    parent->SetLocalScale(Vector3f(2, 2, 2));
    child->SetLocalScale(Vector3f(-1, 1, 1));
    // One mirror in the chain, the child's, makes the whole chain mirrored: non-uniform plus the
    // mirrored flag is 6.
    EXPECT_EQ(int(child->CalculateTransformMatrix(m)), 6);

    parent->SetLocalScale(Vector3f(-1, 1, 1));
    // Two mirrors cancel out, so only the non-uniform flag is left. Combining the flags of the two
    // levels alone would wrongly keep the mirrored one.
    EXPECT_EQ(int(child->CalculateTransformMatrix(m)), 2);
    // The type passed in carries the mirrored flag, and the call drops it again because the
    // child's chain has an even number of mirrors.
    EXPECT_EQ(int(Transform::FinalizeTransformType(TransformType(kNonUniformScale | kMirroredScale), *child)), 2);

    Vector3f p;
    Quaternionf r;
    EXPECT_EQ(int(child->GetPositionAndRotationWithType(p, r)), 2);
    parent->SetLocalScale(Vector3f(2, 2, 2));
    // The parent changed after the type was cached, so the answer has to go from 2 back to 6 and
    // not come from the old cache.
    EXPECT_EQ(int(child->GetPositionAndRotationWithType(p, r)), 6);
}

// --- Hierarchy ---------------------------------------------------------------------------------------------------

TEST_F(TransformTest, SetParentToTheCurrentParentMovesToTheEndAndNotifies) {
    Transform* parent = Root("P");
    Transform* a = Child(parent, "a");
    Transform* b = Child(parent, "b");
    ClearRecords({parent, a, b});

    // Naming the current parent again is not a no-op: the child is taken out and appended, so the
    // order a, b becomes b, a, and the usual notices go out.
    ASSERT_TRUE(a->SetParent(parent, true));
    EXPECT_EQ(parent->GetChild(0), b);
    EXPECT_EQ(parent->GetChild(1), a);
    EXPECT_EQ(Rec(a).beforeParentChanged, 1);
    EXPECT_EQ(Rec(a).parentChanged, 1);
    EXPECT_EQ(Rec(a).transformChangedMasks, std::vector<int32_t>{kChangedParent});
    EXPECT_EQ(Rec(parent).childrenChanged, 2); // as the old parent and as the new one
    EXPECT_TRUE(Rec(b).transformChangedMasks.empty());
}

TEST_F(TransformTest, SetParentRefusesCyclesSilentlyAndChangesNothing) {
    Transform* root = Root("R");
    Transform* child = Child(root, "C");
    Transform* grandChild = Child(child, "G");
    ClearRecords({root, child, grandChild});

    LogCapture log;
    EXPECT_FALSE(root->SetParent(root, true));
    // The grandchild lies below the root, so the link would close a loop. The refusal comes before
    // any notice is sent, which is why the recorders below must still be empty.
    EXPECT_FALSE(root->SetParent(grandChild, false));
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(grandChild->GetChildrenCount(), 0);
    for (Transform* t : {root, child, grandChild}) {
        EXPECT_TRUE(Rec(t).transformChangedMasks.empty());
        EXPECT_EQ(Rec(t).beforeParentChanged, 0);
    }
    EXPECT_TRUE(root->IsChildOrSameTransform(root));
    EXPECT_TRUE(grandChild->IsChildOrSameTransform(root));
    EXPECT_FALSE(root->IsChildOrSameTransform(grandChild));
    EXPECT_EQ(grandChild->GetDepth(), 2);
}

TEST_F(TransformTest, SetParentIsRefusedDuringActivationAndDestruction) {
    Transform* parent = Root("P");
    Transform* child = Child(parent, "C");
    Transform* other = Root("O");

    LogCapture log;
    // Starts as true, so that the check for false also fails if the callback never ran.
    bool result = true;
    // The callback runs inside SetActive, while the parent is still being deactivated. That is the
    // moment at which the hierarchy must not change.
    Rec(parent).onDeactivate = [&](TestRecorder&) { result = child->SetParent(other, true); };
    parent->GetGameObject()->SetActive(false);
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.Contains("Cannot change GameObject hierarchy while activating or deactivating the parent."));
    EXPECT_EQ(child->GetParent(), parent);
    // The callback holds references to locals of this test. It is removed so that a later
    // deactivation, for example at teardown, cannot call it after they are gone.
    Rec(parent).onDeactivate = nullptr;

    // The new parent's activation counts as well.
    log.Clear();
    result = true;
    Rec(other).onDeactivate = [&](TestRecorder&) { result = child->SetParent(other, true); };
    other->GetGameObject()->SetActive(false);
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.Contains("Cannot change GameObject hierarchy while activating or deactivating the parent."));
    Rec(other).onDeactivate = nullptr;

    log.Clear();
    // Only marks the object as about to be destroyed. It stays in memory, so the refusal and the
    // child count can still be checked.
    other->GetGameObject()->WillDestroyGameObject();
    EXPECT_FALSE(child->SetParent(other, true));
    EXPECT_EQ(log.Text(), ""); // refused silently
    EXPECT_EQ(other->GetChildrenCount(), 0);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    Transform* parent = Root("P");
    parent->SetLocalPosition(Vector3f(1, 2, 3));
    parent->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.7f));
    parent->SetLocalScale(Vector3f(2, 2, 2));
    Transform* child = Child(parent, "C");
    child->SetLocalPosition(Vector3f(1, 0, 0));
    child->SetLocalRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 0.3f));

    const Vector3f worldPosition = child->GetPosition();
    const Quaternionf worldRotation = child->GetRotation();
    ClearRecords({child});
    ASSERT_TRUE(child->SetParent(nullptr, true));
    ExpectNear(child->GetPosition(), worldPosition);
    ExpectSameRotation(child->GetRotation(), worldRotation);
    // The parent's scale of 2 times the child's own 1 gives a world scale of 2, which becomes the
    // local scale once there is no parent.
    ExpectNear(child->GetLocalScale(), Vector3f(2, 2, 2));
    EXPECT_EQ(Rec(child).transformChangedMasks, std::vector<int32_t>{kChangedParent});

    // Going back with false keeps the local values, which at this point equal the old world
    // values. Detaching with false keeps them once more, so the local position below must still be
    // worldPosition.
    ASSERT_TRUE(child->SetParent(parent, false));
    ClearRecords({child});
    ASSERT_TRUE(child->SetParent(nullptr, false));
    ExpectNear(child->GetLocalPosition(), worldPosition);
    // Keeping the local values may move the transform in the world, so the message carries 0x0B,
    // the bits a scale change sends, on top of 0x20. The move that kept the world pose sent
    // kChangedParent alone.
    EXPECT_EQ(Rec(child).transformChangedMasks, std::vector<int32_t>{0x2B});
    // The child has no parent any more, so teardown would not reach it through P.
    m_Roots.push_back(child->GetGameObject()->GetInstanceID());
}

TEST_F(TransformTest, WorldPoseSurvivesReparentingUnderARotatedNonUniformParent) {
    Transform* parent = Root("P");
    parent->SetLocalPosition(Vector3f(4, 0, -1));
    parent->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.78539816f));
    parent->SetLocalScale(Vector3f(1, 2, 1));
    Transform* mover = Root("M");
    mover->SetLocalPosition(Vector3f(1, 1, 1));
    mover->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.4f));
    mover->SetLocalScale(Vector3f(1, 3, 1));
    // The world values are read before the move, because re-parenting rewrites the local values
    // they are computed from.
    const Vector3f worldPosition = mover->GetPosition();
    const Quaternionf worldRotation = mover->GetRotation();
    const Matrix3x3f before = mover->GetWorldRotationAndScale();

    ASSERT_TRUE(mover->SetParent(parent, true));
    ExpectNear(mover->GetPosition(), worldPosition);
    ExpectSameRotation(mover->GetRotation(), worldRotation);

    // The local scale is the diagonal of inverse(world rotation-and-scale at unit local scale) x the old one.
    const Vector3f scale = mover->GetLocalScale();
    // At unit local scale the world matrix holds just the parent's part and the local rotation.
    // Its inverse times the old matrix is what the local scale has to make up for.
    mover->SetLocalScale(Vector3f(1, 1, 1));
    Matrix3x3f unit = mover->GetWorldRotationAndScale();
    unit.Invert();
    const Matrix3x3f expected = unit * before;
    // Under a rotated, non-uniform parent that product also has off-diagonal terms. Three scale
    // factors cannot express them, so position and rotation are kept exactly and the scale only
    // along the diagonal.
    ExpectNear(scale, Vector3f(expected.Get(0, 0), expected.Get(1, 1), expected.Get(2, 2)));
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivatesTheChild) {
    Transform* sleeping = Root("S", false);
    Transform* awake = Root("A");
    ASSERT_TRUE(awake->GetGameObject()->IsActive());
    TestEventLog().clear();
    ASSERT_TRUE(awake->SetParent(sleeping, true));
    EXPECT_FALSE(awake->GetGameObject()->IsActive());
    // Deactivation comes first and the parent notice last, so a listener that hears of the new
    // parent already finds itself inactive.
    EXPECT_EQ(TestEventLog().front(), "deactivate A 0");
    EXPECT_EQ(TestEventLog().back(), "parentChanged A");
}

TEST_F(TransformTest, RemoveFromParentNotifiesButKeepsTheParentLink) {
    Transform* parent = Root("P");
    Transform* a = Child(parent, "a");
    Transform* b = Child(parent, "b");
    ClearRecords({parent, a});

    // Takes the child out of the parent's list only. The child's own reference to its parent
    // stays, so the two sides disagree until the caller sets a new parent or clears it.
    a->RemoveFromParent(true);
    EXPECT_EQ(parent->GetChildrenCount(), 1);
    EXPECT_EQ(parent->GetChild(0), b);
    EXPECT_EQ(a->GetParent(), parent);
    EXPECT_EQ(Rec(a).beforeParentChanged, 1);
    EXPECT_EQ(Rec(a).transformChangedMasks, std::vector<int32_t>{kChangedParent});
    EXPECT_EQ(Rec(parent).childrenChanged, 1);

    b->RemoveFromParent(false);
    EXPECT_EQ(parent->GetChildrenCount(), 0);
    // Put them back so the hierarchy is whole again for clean-up.
    a->GetParentInternal().SetObject(nullptr);
    b->GetParentInternal().SetObject(nullptr);
    // With their references cleared both are roots that P no longer lists, so teardown needs their
    // IDs.
    m_Roots.push_back(a->GetGameObject()->GetInstanceID());
    m_Roots.push_back(b->GetGameObject()->GetInstanceID());
}

TEST_F(TransformTest, SetAsFirstSiblingOnlyActsWhenTheOrderChanges) {
    Transform* parent = Root("P");
    Transform* only = Child(parent, "only");
    ClearRecords({only});
    only->SetAsFirstSibling();
    EXPECT_TRUE(Rec(only).transformChangedMasks.empty());

    Transform* second = Child(parent, "second");
    Transform* third = Child(parent, "third");
    ClearRecords({only, second, third});
    // The only child is still at index 0 after two siblings were appended, so the order does not
    // change and no message goes out.
    only->SetAsFirstSibling();
    EXPECT_TRUE(Rec(only).transformChangedMasks.empty());

    // Moving the last child to the front shifts the others back by one and keeps their order:
    // only, second, third becomes third, only, second.
    third->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), third);
    EXPECT_EQ(parent->GetChild(1), only);
    EXPECT_EQ(parent->GetChild(2), second);
    EXPECT_EQ(Rec(third).transformChangedMasks, std::vector<int32_t>{kChangedSiblingOrder});
    // A new sibling order is also reported through the parent-changed notice, though the parent is
    // the same.
    EXPECT_EQ(Rec(third).parentChanged, 1);
}

// --- Notifications -------------------------------------------------------------------------------------------------

TEST_F(TransformTest, SettersSendTheirMasksAndChildrenHearTheirAncestor) {
    Transform* parent = Root("P");
    Transform* child = Child(parent, "C");
    struct Case {
        const char* name;
        void (*change)(Transform*);
        int32_t mask;
    } cases[] = {
        {"position", [](Transform* t) { t->SetLocalPosition(Vector3f(1, 0, 0)); }, 0x01},
        {"world position", [](Transform* t) { t->SetPosition(Vector3f(0, 1, 0)); }, 0x01},
        {"rotation", [](Transform* t) { t->SetLocalRotation(Quaternionf(0, 1, 0, 0)); }, 0x02},
        {"euler", [](Transform* t) { t->SetLocalEulerAngles(Vector3f(0, 90, 0)); }, 0x02},
        {"world rotation", [](Transform* t) { t->SetRotationSafe(Quaternionf(1, 0, 0, 0)); }, 0x02},
        {"pose", [](Transform* t) { t->SetPositionAndRotation(Vector3f(), Quaternionf()); }, 0x03},
        {"scale", [](Transform* t) { t->SetLocalScale(Vector3f(2, 1, 1)); }, 0x0B},
        {"reset", [](Transform* t) { t->Reset(); }, 0x0B},
    };
    // Comparing whole vectors checks that each setter sends exactly one message with exactly these
    // bits. All cases run on the same parent one after another, so each starts from the pose the
    // last one left.
    for (const Case& c : cases) {
        ClearRecords({parent, child});
        c.change(parent);
        EXPECT_EQ(Rec(parent).transformChangedMasks, std::vector<int32_t>{c.mask}) << c.name;
        // A child hears the parent's bits plus 0x101: bit 0x01 because any change above may move
        // it, and 0x100 for a change that came from an ancestor. A turn of the parent, 0x02,
        // therefore reaches the child as 0x103.
        EXPECT_EQ(Rec(child).transformChangedMasks, std::vector<int32_t>{c.mask | 0x101}) << c.name;
        EXPECT_TRUE(child->GetHasChanged());
        EXPECT_FALSE(child->IsWorldMatrixCacheValid());
    }
}

TEST_F(TransformTest, DeferredSettersRecordChangesAndNotifyOnce) {
    Transform* root = Root("R");
    Transform* a = Child(root, "a");
    Transform* b = Child(a, "b");
    Matrix4x4f m;
    // Fills b's matrix cache first, so that the checks can tell a cache left standing from one
    // that was dropped.
    b->CalculateTransformMatrix(m);
    ClearRecords({root, a, b});

    a->SetLocalPositionIfChanged(Vector3f(0, 0, 0.000001f)); // below the threshold
    a->SetLocalRotationIfChanged(Quaternionf(0, 0, 0, -1));  // the same rotation
    EXPECT_EQ(a->GetPendingChanges(), 0);

    // The setter stores the value and a pending bit but tells nobody. Until the bits are sent, the
    // messages and cached matrices below still reflect the old state.
    a->SetLocalPositionIfChanged(Vector3f(1, 0, 0));
    b->SetLocalScaleIfChanged(Vector3f(2, 2, 2));
    EXPECT_EQ(a->GetPendingChanges(), kChangedPosition);
    // The local scale type is updated at once, even though the notification is still to come.
    EXPECT_EQ(b->GetLocalTransformType(), kUniformScale);
    EXPECT_TRUE(b->IsWorldMatrixCacheValid()); // stale until the notification
    EXPECT_TRUE(Rec(a).transformChangedMasks.empty());

    // The walk starts at the root but sends only where something is pending, at the node or above
    // it. The root has nothing and stays silent, a sends its position bit, and b adds the position
    // bit from above to its own scale bit.
    root->SendPendingChanges();
    EXPECT_TRUE(Rec(root).transformChangedMasks.empty());
    EXPECT_EQ(Rec(a).transformChangedMasks, std::vector<int32_t>{kChangedPosition});
    // b had changes of its own pending: "changed by ancestor" is dropped from its message.
    EXPECT_EQ(Rec(b).transformChangedMasks, std::vector<int32_t>{kChangedPosition | kChangedScale});
    EXPECT_EQ(b->GetPendingChanges(), 0);
    EXPECT_FALSE(b->IsWorldMatrixCacheValid());
}

// Where a change started, against the nearest scope root: A above root P; C and W between P and root Q; X below Q.
TEST_F(TransformTest, ChangesAreToldApartByTheirStartAgainstTheNearestScopeRoot) {
    Transform* a = Root("A");
    Transform* p = Child(a, "P");
    Transform* c = Child(p, "C");
    Transform* w = Child(c, "W");
    Transform* q = Child(c, "Q");
    Transform* x = Child(q, "X");
    const std::vector<Transform*> all = {a, p, c, w, q, x};
    // TakeChange answers 0 for no change, 1 when the change began at the nearest scope root or
    // above it, and 2 when it began below that root or there is no such root. Taking the answer
    // clears it. A caller that works relative to the scope root can thus ignore a 1.
    EXPECT_EQ(w->TakeChange(), 2) << "a new transform has not been seen yet";
    p->SetChangeScopeRoot(true);
    q->SetChangeScopeRoot(true);
    EXPECT_TRUE(w->IsInScopeOf(p));
    EXPECT_TRUE(p->IsInScopeOf(p));
    EXPECT_FALSE(x->IsInScopeOf(p)) << "Q lies between";
    EXPECT_TRUE(x->IsInScopeOf(q));
    EXPECT_FALSE(w->IsInScopeOf(a)) << "not a scope root";
    EXPECT_FALSE(w->IsInScopeOf(x)) << "not above";

    struct Case {
        const char* name;
        void (*change)(Transform* a, Transform* p, Transform* c, Transform* w, Transform* q);
        std::vector<int> taken; // A, P, C, W, Q, X
    } cases[] = {
        {"above the root",
         [](Transform* a, Transform*, Transform*, Transform*, Transform*) { a->SetLocalPosition(Vector3f(1, 0, 0)); },
         {2, 1, 1, 1, 1, 1}},
        {"the root itself",
         [](Transform*, Transform* p, Transform*, Transform*, Transform*) { p->SetLocalPosition(Vector3f(0, 4, 0)); },
         {0, 1, 1, 1, 1, 1}},
        {"between the roots",
         [](Transform*, Transform*, Transform* c, Transform*, Transform*) {
             c->SetLocalRotation(Quaternionf(0, 0, 1, 0));
         },
         {0, 0, 2, 2, 1, 1}},
        {"the leaf",
         [](Transform*, Transform*, Transform*, Transform* w, Transform*) { w->SetLocalScale(Vector3f(2, 2, 2)); },
         {0, 0, 0, 2, 0, 0}},
        {"a change of its own pending under a moved root",
         [](Transform*, Transform* p, Transform* c, Transform*, Transform*) {
             // The first call only stores C's change, and the move of P then picks it up on its
             // way down. C and W report 2, because C moved against P. P reports 1, and so do Q and
             // X, since for them everything happened above their own root.
             c->SetLocalPositionIfChanged(Vector3f(5, 0, 0));
             p->SetLocalPosition(Vector3f(0, 8, 0));
         },
         {0, 1, 2, 2, 1, 1}},
        {"re-parented below the other root",
         [](Transform*, Transform*, Transform*, Transform* w, Transform* q) { w->SetParent(q, true); },
         {0, 0, 0, 2, 0, 0}},
        {"a script asking for a fresh look",
         [](Transform*, Transform*, Transform*, Transform* w, Transform*) { w->SetHasChanged(true); },
         {0, 0, 0, 2, 0, 0}},
        {"the lower root set aside",
         [](Transform*, Transform*, Transform*, Transform*, Transform* q) { q->SetChangeScopeRoot(false); },
         {0, 0, 0, 2, 2, 2}},
        {"everything marked",
         [](Transform* a, Transform*, Transform*, Transform*, Transform*) { a->MarkChangedRecursive(); },
         {2, 2, 2, 2, 2, 2}},
    };
    // The cases build on each other. After the re-parenting case W lies below Q, so when Q stops
    // being a scope root, W, Q and X all move into P's scope and report 2. A case that is moved or
    // removed changes what the later ones expect.
    for (const Case& k : cases) {
        for (Transform* t : all)
            t->TakeChange();
        k.change(a, p, c, w, q);
        std::vector<int> taken;
        for (Transform* t : all) {
            // Both flags have to be read before TakeChange, which clears them. Together they must
            // agree with whether it answers anything but 0.
            const bool had = t->GetHasChanged() || t->GetChangedInScope();
            taken.push_back(t->TakeChange());
            EXPECT_FALSE(t->GetHasChanged());
            EXPECT_EQ(had, taken.back() != 0);
        }
        EXPECT_EQ(taken, k.taken) << k.name;
    }
    EXPECT_FALSE(x->IsInScopeOf(q)) << "no longer a root";
    EXPECT_TRUE(x->IsInScopeOf(p));
    EXPECT_TRUE(w->IsInScopeOf(p)) << "W now lies below Q, which is no root any more";
}

TEST_F(TransformTest, DeferredRotationUnderAMirroredCacheAlsoRecordsScale) {
    Transform* root = Root("R");
    root->SetLocalScale(Vector3f(-1, 1, 1));
    Matrix4x4f m;
    // The deferred setter looks at the cached world type, so the matrix must have been computed
    // after the mirrored scale was set.
    root->CalculateTransformMatrix(m);
    root->SetLocalRotationIfChanged(Quaternionf(0, 1, 0, 0));
    EXPECT_EQ(root->GetPendingChanges(), kChangedRotation | kChangedScale);
    EXPECT_EQ(root->GetLocalRotation(), Quaternionf(0, 1, 0, 0));
}

// The mirroring that makes a turn a change of the scale's frame is the chain's (the cached world type), not the
// transform's own scale: a plain child under a mirrored parent records it.
TEST_F(TransformTest, DeferredRotationRecordsScaleByTheChainsMirroring) {
    const struct {
        Vector3f parentScale, childScale;
        uint32_t expected;
    } cases[] = {
        {Vector3f(-1, 1, 1), Vector3f(1, 1, 1), kChangedRotation | kChangedScale},
        {Vector3f(1, 1, 1), Vector3f(1, 1, 1), kChangedRotation},
    };
    for (const auto& c : cases) {
        Transform* root = Root("R");
        root->SetLocalScale(c.parentScale);
        Transform* child = Child(root, "c");
        child->SetLocalScale(c.childScale);
        Matrix4x4f m;
        child->CalculateTransformMatrix(m);
        // Sends whatever setting up left pending, so the bits checked below come from the turn
        // alone.
        child->SendPendingChanges();
        child->SetLocalRotationIfChanged(Quaternionf(0, 1, 0, 0));
        // The child's own scale is (1, 1, 1) in both cases, so only the parent's mirroring can
        // make the difference.
        EXPECT_EQ(child->GetPendingChanges() & (kChangedRotation | kChangedScale), c.expected)
            << c.parentScale.x << " " << c.childScale.x;
    }
}

TEST_F(TransformTest, SiblingOrderMessagesNeedAListener) {
    // These objects are made without the fixture's Root and Child, because those attach a recorder
    // and here nobody may listen.
    GameObject* parent = MakeTestGameObject("P");
    m_Roots.push_back(parent->GetInstanceID());
    GameObject* a = MakeTestChild(parent, "a");
    GameObject* b = MakeTestChild(parent, "b");
    TestSilent* silent = AddTestComponent<TestSilent>(*b);
    EXPECT_FALSE(b->GetTransform()->WantsChangeMessage());
    b->GetTransform()->SetAsFirstSibling(); // nobody listens: no message, no crash
    EXPECT_EQ(parent->GetTransform()->GetChild(0), b->GetTransform());
    EXPECT_EQ(silent->GetGameObject(), b);
    (void)a;
}

TEST_F(TransformTest, BroadcastVisitsTheSubtreeDepthFirst) {
    Transform* root = Root("R");
    Transform* a = Child(root, "a");
    Child(a, "a1");
    Child(root, "b");
    // Drops what building the hierarchy has logged, so that only the broadcast remains.
    TestEventLog().clear();
    MessageArgument none;
    root->BroadcastMessageAny(kOnTransformParentChanged, none);
    EXPECT_EQ(TestEventLog(),
              (std::vector<std::string>{"parentChanged R", "parentChanged a", "parentChanged a1", "parentChanged b"}));
}

// --- Matrices ----------------------------------------------------------------------------------------------------

TEST_F(TransformTest, TheMatrixCacheCoversAtMostThirtyOneLevelsPerQuery) {
    Transform* root = Root("L0");
    std::vector<Transform*> chain{root};
    Matrix4x4f expected, local;
    for (int i = 1; i < 40; ++i) {
        Transform* t = Child(chain.back(), ("L" + std::to_string(i)).c_str());
        t->SetLocalPosition(Vector3f(0.1f * float(i), 1.0f, 0.0f));
        t->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.05f));
        chain.push_back(t);
    }
    // The non-uniform scale sits at the very top, so the leaf's type can be right only if the
    // query takes in all 40 levels, those beyond the cached ones included.
    root->SetLocalScale(Vector3f(1, 2, 1));
    for (Transform* t : chain) {
        t->CalculateLocalMatrix(local);
        // The local matrices are multiplied from the root down, which gives the leaf's world
        // matrix without touching any cache.
        expected = expected * local;
    }

    Matrix4x4f actual;
    EXPECT_EQ(int(chain.back()->CalculateTransformMatrix(actual)), int(kNonUniformScale));
    ExpectNear(actual, expected, 1e-3f);
    for (int i = 0; i < 40; ++i) {
        // 40 - 32 is 8, so L8 to L39 end up cached: L9 to L39 are the 31 levels, and L8 holds the
        // product of everything from the root down to it. L0 to L7 stay uncached, although the
        // query went through them.
        const bool cached = i >= 40 - 32; // the deepest 31, and the 32nd from the bottom as the collapsed base
        EXPECT_EQ(chain[size_t(i)]->IsWorldMatrixCacheValid(), cached) << i;
    }
    // This second query can start from the filled caches and must give the same result. The
    // tolerance is wider than elsewhere because rounding adds up over 40 products.
    ExpectNear(chain.back()->GetLocalToWorldMatrix(), expected, 1e-3f);
    ExpectNear(chain.back()->GetPosition(), actual.GetPosition(), 1e-3f);
}

TEST_F(TransformTest, SplitScaleSeparatesNonUniformScale) {
    Transform* parent = Root("P");
    parent->SetLocalScale(Vector3f(3, 3, 3));
    parent->SetLocalPosition(Vector3f(1, 0, 0));
    Transform* child = Child(parent, "C");
    child->SetLocalScale(Vector3f(1, 2, 1));

    Matrix4x4f matrix, scaleMatrix;
    float uniform = 0;
    // The world scale is (3 * 1, 3 * 2, 3 * 1) = (3, 6, 3). Being non-uniform, it is moved into
    // the scale matrix, the main matrix keeps only rotation and position, and the uniform factor
    // is 1.
    EXPECT_EQ(int(child->CalculateTransformMatrixSplitScale(matrix, scaleMatrix, uniform)), 2);
    EXPECT_EQ(uniform, 1.0f);
    ExpectNear(matrix.GetAxisX(), Vector3f(1, 0, 0));
    ExpectNear(matrix.GetAxisY(), Vector3f(0, 1, 0));
    ExpectNear(matrix.GetPosition(), Vector3f(1, 0, 0));
    ExpectNear(Vector3f(scaleMatrix[0], scaleMatrix[5], scaleMatrix[10]), Vector3f(3, 6, 3));
    ExpectNear(scaleMatrix.GetPosition(), Vector3f(0, 0, 0));

    child->SetLocalScale(Vector3f(2, 2, 2));
    // A uniform scale stays in the main matrix: 3 * 2 = 6 shows up in its axes and in the uniform
    // factor, and the scale matrix is the identity. Callers must look at the returned type to know
    // which of the two forms they got.
    EXPECT_EQ(int(child->CalculateTransformMatrixSplitScale(matrix, scaleMatrix, uniform)), 1);
    EXPECT_EQ(uniform, 6.0f);
    ExpectNear(matrix.GetAxisX(), Vector3f(6, 0, 0));
    EXPECT_TRUE(scaleMatrix.IsNearIdentity());

    Matrix4x4f worldScale;
    child->SetLocalScale(Vector3f(1, 2, 1));
    EXPECT_EQ(int(child->GetWorldScaleMatrix(worldScale)), 2);
    // Elements 0, 5 and 10 are the diagonal of the 4x4 matrix, where a pure scale sits.
    ExpectNear(Vector3f(worldScale[0], worldScale[5], worldScale[10]), Vector3f(3, 6, 3));
    parent->SetLocalScale(Vector3f(1, 1, 1));
    child->SetLocalScale(Vector3f(1, 1, 1));
    EXPECT_EQ(int(child->GetWorldScaleMatrix(worldScale)), 0);
    EXPECT_TRUE(worldScale.IsNearIdentity());
}

// --- World space -------------------------------------------------------------------------------------------------

TEST_F(TransformTest, PointsConvertBetweenLocalAndWorldSpace) {
    Transform* parent = Root("P");
    parent->SetLocalPosition(Vector3f(1, 2, 3));
    parent->SetLocalScale(Vector3f(2, 2, 2));
    Transform* child = Child(parent, "C");
    child->SetLocalPosition(Vector3f(1, 0, 0));

    // The parent scales the child's offset and then adds its own position: (1, 2, 3) + 2 * (1, 0,
    // 0) = (3, 2, 3).
    ExpectNear(child->GetPosition(), Vector3f(3, 2, 3));
    ExpectNear(parent->InverseTransformPoint(Vector3f(3, 2, 3)), Vector3f(1, 0, 0));
    ExpectNear(parent->TransformPoint(Vector3f(1, 0, 0)), Vector3f(3, 2, 3));
    ExpectNear(child->GetWorldScaleLossy(), Vector3f(2, 2, 2));

    child->SetPosition(Vector3f(5, 2, 3));
    // The world position is taken back through the parent: (5 - 1) / 2 = 2 along x, and 0 along
    // the other axes.
    ExpectNear(child->GetLocalPosition(), Vector3f(2, 0, 0));

    parent->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 1.5707964f));
    // A quarter turn about z sends x to y. The result has length 1 in spite of the parent's scale
    // of 2, since directions are only rotated.
    ExpectNear(child->TransformDirection(Vector3f(1, 0, 0)), Vector3f(0, 1, 0));
    ExpectNear(child->InverseTransformDirection(Vector3f(0, 1, 0)), Vector3f(1, 0, 0));
    const Matrix4x4f worldToLocal = child->GetWorldToLocalMatrix();
    // Going to the world and back must return the starting point, which checks the inverse matrix
    // against TransformPoint with position, turn and scale all in play.
    ExpectNear(worldToLocal.MultiplyPoint3(child->TransformPoint(Vector3f(0.5f, -1, 2))), Vector3f(0.5f, -1, 2));
    ExpectNear(child->GetWorldToLocalMatrixNoScale().MultiplyPoint3(child->GetPosition()), Vector3f(0, 0, 0));
    ExpectNear(child->GetLocalToWorldMatrixNoScale().GetPosition(), child->GetPosition());

    // Moves the child so that its local point (1, 0, 0) lands on the origin.
    child->SetPositionWithLocalOffset(Vector3f(0, 0, 0), Vector3f(1, 0, 0));
    ExpectNear(child->TransformPoint(Vector3f(1, 0, 0)), Vector3f(0, 0, 0));
}

// The one-pass form a collider uses gives bit for bit what the two calls give: three levels with turns about
// different axes, non-uniform and mirrored scales, so that any change in the order of the products shows.
TEST_F(TransformTest, RotationAndPointInOnePassEqualTheTwoCallsExactly) {
    Transform* a = Root("A");
    a->SetLocalPosition(Vector3f(0.3f, -7.1f, 2.9f));
    a->SetLocalRotation(AxisAngleToQuaternion(Normalize(Vector3f(1, 2, 3)), 0.7f));
    a->SetLocalScale(Vector3f(0.003125f, 0.003125f, 0.003125f));
    Transform* b = Child(a, "B");
    b->SetLocalPosition(Vector3f(210, -480, 0.5f));
    b->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), -1.1f));
    b->SetLocalScale(Vector3f(1.5f, -0.75f, 2));
    Transform* c = Child(b, "C");
    c->SetLocalPosition(Vector3f(-3.25f, 11, 0));
    c->SetLocalRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 2.3f));
    c->SetLocalScale(Vector3f(0.9f, 1.1f, 1));
    for (Transform* t : {a, b, c}) {
        // The origin takes on only positions, while the second point also goes through the
        // transform's own rotation and scale.
        for (const Vector3f& point : {Vector3f(0, 0, 0), Vector3f(12.5f, -3, 0.25f)}) {
            Quaternionf rotation;
            Vector3f worldPoint;
            t->GetRotationAndTransformPoint(point, rotation, worldPoint);
            const Quaternionf expectedRotation = t->GetRotation();
            const Vector3f expectedPoint = t->TransformPoint(point);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(rotation[i], expectedRotation[i]) << t->GetName() << " rotation " << i;
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(worldPoint[i], expectedPoint[i]) << t->GetName() << " point " << i;
        }
    }
}

TEST_F(TransformTest, ZeroScaleNeverDividesByZero) {
    Transform* t = Root("Z");
    t->SetLocalScale(Vector3f(0, 1, 1));
    t->SetLocalPosition(Vector3f(1, 0, 0));
    // Along x the offset is 7 - 1 = 6, and dividing by the scale of 0 would give infinity. The
    // inverse of a zero scale is taken as 0, so the result is 0.
    EXPECT_EQ(t->InverseTransformPoint(Vector3f(7, 3, 2)).x, 0.0f);
    const Matrix4x4f m = t->GetWorldToLocalMatrix();
    // The whole x row of the inverse is zero, its translation included, so every point lands on x
    // = 0 and no element becomes NaN or infinite.
    EXPECT_EQ(m.Get(0, 0), 0.0f);
    EXPECT_EQ(m.Get(0, 1), 0.0f);
    EXPECT_EQ(m.Get(0, 2), 0.0f);
    EXPECT_EQ(m.Get(0, 3), 0.0f);
}

TEST_F(TransformTest, RotationSettersNormalizeOnlyWhereTheyShould) {
    Transform* root = Root("R");
    // A zero quaternion has no direction to normalize, so the identity takes its place.
    root->SetRotationSafe(Quaternionf(0, 0, 0, 0));
    EXPECT_EQ(root->GetLocalRotation(), Quaternionf(0, 0, 0, 1));
    root->SetRotation(Quaternionf(0, 0, 0, 2));
    // SetRotation stores what it gets, length 2 included, so its callers must pass unit
    // quaternions. The other two setters checked here turn bad input into a usable rotation.
    EXPECT_EQ(root->GetLocalRotation(), Quaternionf(0, 0, 0, 2));
    root->SetLocalRotation(Quaternionf(0, 0, 0, 0));
    EXPECT_EQ(root->GetLocalRotation(), Quaternionf(0, 0, 0, 1));

    root->SetLocalEulerAngles(Vector3f(0, 90, 0));
    ExpectNear(root->GetLocalEulerAngles(), Vector3f(0, 90, 0), 1e-3f);

    Transform* child = Child(root, "C");
    // The child hangs under a parent turned by 90 degrees, so the world rotation has to be
    // converted into a local one and back.
    child->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 0.5f));
    ExpectSameRotation(child->GetRotation(), AxisAngleToQuaternion(Vector3f(1, 0, 0), 0.5f));
}

// --- Find ----------------------------------------------------------------------------------------------------------

TEST_F(TransformTest, FindFollowsPathsBelowATransform) {
    Transform* root = Root("Root");
    Transform* a1 = Child(root, "a");
    Transform* a2 = Child(root, "a");
    Transform* b = Child(a2, "b");
    Transform* dots = Child(root, "..x");
    (void)a1;

    EXPECT_EQ(root->Find(""), root);
    EXPECT_EQ(root->Find(".."), nullptr);
    // Two children are called "a" and only the second has a "b". The search must therefore go on
    // to the next sibling of the same name when the rest of the path fails below the first.
    EXPECT_EQ(root->Find("a/b"), b);
    // A trailing slash leaves nothing more to find, so the first "a" already matches.
    EXPECT_EQ(root->Find("a/"), a1);
    // Two dots mean the parent only as a whole path part. A name that merely begins with them is
    // looked up like any other.
    EXPECT_EQ(root->Find("..x"), dots);
    EXPECT_EQ(b->Find(".."), a2);
    // Climbs from b to the second "a" and on to the root, then comes down again by name.
    EXPECT_EQ(b->Find("../../a/b"), b);
    EXPECT_EQ(root->Find("A"), nullptr);
    EXPECT_EQ(root->Find("a/c"), nullptr);
    EXPECT_EQ(root->Find(nullptr), nullptr);
    // A leading slash starts at the top of the hierarchy, whichever transform the search is called
    // on, and the root's own name is the first part.
    EXPECT_EQ(b->Find("/Root/a/b"), b);
}

TEST_F(TransformTest, FindActiveTransformWithPathSearchesActiveObjects) {
    Transform* holder = Root("FindHolder");
    Transform* nested = Child(holder, "FindTarget");
    Transform* leaf = Child(nested, "Leaf");
    Transform* sleeping = Root("FindSleeping", false);

    // Without a leading slash the path may begin at any active object, here one below a root. With
    // the slash its first part must be a root.
    EXPECT_EQ(FindActiveTransformWithPath("FindTarget"), nested);
    EXPECT_EQ(FindActiveTransformWithPath("/FindTarget"), nullptr); // not a root
    EXPECT_EQ(FindActiveTransformWithPath("/FindHolder/FindTarget/Leaf"), leaf);
    // Names have to match in full, so neither a shorter nor a longer one counts.
    EXPECT_EQ(FindActiveTransformWithPath("FindTarg"), nullptr);
    EXPECT_EQ(FindActiveTransformWithPath("FindTargetX"), nullptr);
    EXPECT_EQ(FindActiveTransformWithPath("FindSleeping"), nullptr);
    EXPECT_EQ(FindActiveTransformWithPath("/"), nullptr);
    EXPECT_EQ(FindActiveTransformWithPath(""), nullptr);

    // The objects above the leaf are still active, so it is the leaf's own state that hides it
    // from the search.
    leaf->GetGameObject()->SetActive(false);
    EXPECT_EQ(FindActiveTransformWithPath("FindHolder/FindTarget/Leaf"), nullptr);
    (void)sleeping;
}

// --- Repair after loading -------------------------------------------------------------------------------------------

TEST_F(TransformTest, CheckConsistencyRepairsChildListsAndBadValues) {
    Transform* parent = Root("P");
    Transform* child = Child(parent, "C");
    Transform* stranger = Root("S");
    Transform::TransformComList& children = parent->GetChildrenInternal();
    // Three kinds of bad entries are added behind the good one: the same child again, a transform
    // whose parent reference does not name P, and a reference to an ID with no object. Each has
    // its own message, and only the first entry may survive.
    children.push_back(ImmediateRef<Transform>(child));
    children.push_back(ImmediateRef<Transform>(stranger));
    ImmediateRef<Transform> missing;
    missing.SetInstanceID(-999992);
    children.push_back(missing);

    LogCapture log;
    parent->CheckConsistency();
    EXPECT_TRUE(log.Contains("CheckConsistency: Transform child is linked multiple times to parent; removed "
                             "extraneous links from parent"));
    EXPECT_TRUE(log.Contains("CheckConsistency: Transform child has another parent"));
    EXPECT_TRUE(log.Contains("CheckConsistency: Transform child can't be loaded"));
    ASSERT_EQ(parent->GetChildrenCount(), 1);
    EXPECT_EQ(parent->GetChild(0), child);

    // A child its parent does not list is added back.
    children.clear();
    log.Clear();
    // The repair also works from the child's side: its parent reference is taken as right, and the
    // parent's emptied list gets it back.
    child->CheckConsistency();
    EXPECT_EQ(parent->GetChildrenCount(), 1);

    child->SetLocalPosition(Vector3f(NAN, 1, INFINITY));
    // SetRotation is used because it stores the zero quaternion unchanged; SetLocalRotation would
    // already have replaced it with the identity.
    child->SetRotation(Quaternionf(0, 0, 0, 0));
    child->CheckConsistency();
    // Each component is repaired on its own: NaN and infinity become 0, and the 1 stays.
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(0, 1, 0));
    EXPECT_EQ(child->GetLocalRotation(), Quaternionf(0, 0, 0, 1));
}

// --- Rectangle transforms --------------------------------------------------------------------------------------------

namespace {
std::vector<std::string> gRectCalls;
}

TEST_F(TransformTest, RectangleTransformsGoThroughTheCanvasHooks) {
    RectTransformHooks hooks;
    // The hook fills in values that appear nowhere else in the test, so "restore 9 100" shows that
    // the captured position and rectangle are the ones handed to the restore hook.
    hooks.captureRectForReparent = [](Transform&, Vector3f& position, float rect[4]) {
        gRectCalls.push_back("capture");
        position = Vector3f(9, 9, 9);
        rect[2] = 100.0f;
    };
    hooks.restoreRectAfterReparent = [](Transform&, const Vector3f& position, const float rect[4]) {
        gRectCalls.push_back("restore " + std::to_string(int(position.x)) + " " + std::to_string(int(rect[2])));
    };
    // The hooks object is a local registered by its address, so it has to be taken out again
    // before this function returns.
    SetRectTransformHooks(&hooks);

    GameObject* go = MakeTestGameObject("Rect");
    m_Roots.push_back(go->GetInstanceID());
    TestRectTransform* rect = static_cast<TestRectTransform*>(
        Object::Produce(kRectTransformClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    rect->Reset();
    go->AttachComponent(*rect);
    // Leaves the object with a single transform, which must be the rectangle one attached above.
    // The next check makes sure of it.
    go->EnsureSingleTransform(false, true);
    ASSERT_EQ(go->GetTransform(), rect);

    Transform* parent = Root("P");
    // Attaching and setting up may already have called the hooks, so the list starts afresh for
    // the move.
    gRectCalls.clear();
    ASSERT_TRUE(rect->SetParent(parent, true));
    EXPECT_EQ(gRectCalls, (std::vector<std::string>{"capture", "restore 9 100"}));
    gRectCalls.clear();
    ASSERT_TRUE(rect->SetParent(nullptr, false)); // captured, but the local values stay
    EXPECT_EQ(gRectCalls, std::vector<std::string>{"capture"});

    SetRectTransformHooks(nullptr);
    // With no hooks registered a rectangle transform must still re-parent like a plain one.
    EXPECT_TRUE(rect->SetParent(parent, true));
    rect->SetParent(nullptr, true);
}

// Loaded data may nest transforms far deeper than a thread's stack lets a recursive walk go, so every walk over a
// hierarchy is a loop: change marks and messages, parent-change notices, broadcasts, searches, activation and
// destruction. The chain is made as a loader leaves it: linked directly (re-parenting checks for cycles level by
// level), nothing awakened, no activity cached.
TEST_F(TransformTest, WalksOverAVeryDeepHierarchyDoNotRecurse) {
    constexpr int kDepth = 200000;
    auto make = [](const char* name) {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        auto* transform = static_cast<Transform*>(
            Object::Produce(Transform::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        gameObject->Reset();
        gameObject->SetName(name);
        transform->Reset();
        gameObject->AttachComponentQuietly(*transform);
        gameObject->SetSelfActiveInternal(true);
        return transform;
    };
    Transform* root = make("Deep Root");
    root->SetLocalPosition(Vector3f(1, 2, 3));
    Transform* leaf = root;
    for (int i = 1; i < kDepth; ++i) {
        Transform* child = make("Deep");
        // The link has two halves, the child's reference upward and the entry in the parent's
        // list. Upward walks such as GetDepth need the first and downward walks the second.
        child->GetParentInternal().SetObject(leaf);
        leaf->GetChildrenInternal().push_back(ImmediateRef<Transform>(child));
        leaf = child;
    }
    GameObject& rootObject = *root->GetGameObject();
    GameObject& leafObject = *leaf->GetGameObject();
    // No activity is cached yet, so the answer comes from looking up through all 200000 levels.
    EXPECT_TRUE(leafObject.IsActive());
    EXPECT_EQ(leaf->GetDepth(), kDepth - 1);
    // The recorder sits on the deepest object only, so each message it hears shows that a walk got
    // all the way down.
    TestRecorder* heard = AddTestComponent<TestRecorder>(leafObject);

    root->SendTransformChanged(kChangedRotation);
    ASSERT_EQ(heard->transformChangedMasks.size(), 1u);
    EXPECT_NE(heard->transformChangedMasks[0] & kChangedRotation, 0);
    root->SendBeforeParentChanged();
    EXPECT_EQ(heard->beforeParentChanged, 1);
    MessageArgument none{};
    root->BroadcastMessageAny(kOnTransformChildrenChanged, none);
    EXPECT_EQ(heard->childrenChanged, 1);
    root->MarkChangedRecursive();
    root->SendPendingChanges();
    // No object has the method, so the search cannot stop early and has to visit the whole chain
    // before it answers false.
    EXPECT_FALSE(CallScriptMethodOnHierarchy(rootObject, "Missing", nullptr));
    DynamicArray<Component*> found(kMemTempAlloc);
    GetComponentsInChildren(rootObject, false, Transform::kClassID, found);
    // The count includes the root's own transform, so it equals the full depth.
    EXPECT_EQ(found.size(), size_t(kDepth));

    // Only the root is moved, and the levels below have no offset, turn or scale. The leaf's world
    // position is therefore the root's, and no rounding builds up on the way.
    ExpectNear(leaf->GetPosition(), Vector3f(1, 2, 3));
    ExpectNear(leaf->InverseTransformPoint(Vector3f(1, 2, 3)), Vector3f(0, 0, 0));
    ExpectNear(leaf->GetWorldToLocalMatrix().MultiplyPoint3(Vector3f(1, 2, 3)), Vector3f(0, 0, 0));
    ExpectNear(leaf->GetWorldScaleLossy(), Vector3f(1, 1, 1));

    rootObject.Deactivate(kNormalDeactivate);
    EXPECT_FALSE(leafObject.IsActive());
    // The ID is kept because the pointer dangles once the hierarchy is destroyed. The root was
    // never added to m_Roots, so the test destroys it itself.
    const int32_t leafID = leafObject.GetInstanceID();
    DestroyObjectImmediate(&rootObject);
    EXPECT_EQ(Object::IDToPointer(leafID), nullptr);
}

// --- Deferred change walks -----------------------------------------------------------------------------------------

namespace {

// The same hierarchy twice, above a scope root R: one whose scope walks may be deferred (its listeners are of a class
// allowed to be reached so), and one kept walking in full by a listener of another class in each scope. Every
// reader must see the same in both after any sequence of changes.
//   top - R (scope root) - a - a1 (listener)
//                        |   - a2 (the full twin's extra listener)
//                        - b (scope root) - b1 (listener)
//                        |                - b2 (the full twin's extra listener)
//                        - c (inactive) - c1
//       - o (outside the scope)
struct Twin {
    // The accessors below are fixed indices into this list, so a case that removes a node has to
    // fill its place and new nodes go at the end.
    std::vector<Transform*> nodes; // in the order named above, then anything a case adds
    Transform* top() const { return nodes[0]; }
    Transform* R() const { return nodes[1]; }
    Transform* a() const { return nodes[2]; }
    Transform* a1() const { return nodes[3]; }
    Transform* a2() const { return nodes[4]; }
    Transform* b() const { return nodes[5]; }
    Transform* b1() const { return nodes[6]; }
    Transform* b2() const { return nodes[7]; }
    Transform* c() const { return nodes[8]; }
    Transform* c1() const { return nodes[9]; }
    Transform* o() const { return nodes[10]; }
};

// Unlike the fixture's Child this adds no recorder, since a listener of that class would keep the
// scope from being deferred.
Transform* TwinChild(Transform* parent, const char* name) {
    return MakeTestChild(parent->GetGameObject(), name)->GetTransform();
}

// A listener that only records: a deferred walk may reach it.
using DeferredListener = TestDerivedRecorder;

// Builds both twins by the same steps in the same order, so their nodes can be compared index by
// index. The full twin differs only in the two extra recorders. The scope roots are set last, over
// the finished hierarchy.
Twin MakeTwin(bool full, std::vector<int32_t>& roots) {
    GameObject* top = MakeTestGameObject("top");
    roots.push_back(top->GetInstanceID());
    Twin t;
    t.nodes.push_back(top->GetTransform());
    Transform* r = TwinChild(t.top(), "R");
    r->SetLocalPosition(Vector3f(1, 2, 0));
    t.nodes.push_back(r);
    Transform* a = TwinChild(r, "a");
    a->SetLocalScale(Vector3f(2, 1, 1));
    t.nodes.push_back(a);
    Transform* a1 = TwinChild(a, "a1");
    a1->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.5f));
    AddTestComponent<DeferredListener>(*a1->GetGameObject())->tag = "a1";
    t.nodes.push_back(a1);
    t.nodes.push_back(TwinChild(a, "a2"));
    Transform* b = TwinChild(r, "b");
    t.nodes.push_back(b);
    t.nodes.push_back(TwinChild(b, "b1"));
    AddTestComponent<DeferredListener>(*t.b1()->GetGameObject())->tag = "b1";
    t.nodes.push_back(TwinChild(b, "b2"));
    t.nodes.push_back(TwinChild(r, "c"));
    t.nodes.push_back(TwinChild(t.c(), "c1"));
    t.c()->GetGameObject()->SetActive(false);
    t.nodes.push_back(TwinChild(t.top(), "o"));
    if (full) {
        // One recorder of a class that was not allowed goes into each scope, R's and the nested
        // one under b, so neither walk may be put off.
        AddTestComponent<TestRecorder>(*t.a2()->GetGameObject());
        AddTestComponent<TestRecorder>(*t.b2()->GetGameObject());
    }
    r->SetChangeScopeRoot(true);
    b->SetChangeScopeRoot(true);
    return t;
}

// Reads only the listeners that both twins have. The extra recorders also hear messages, but the
// deferred twin has none to compare them with.
std::vector<int32_t> Masks(Transform* t) {
    GameObject* go = t->GetGameObject();
    DeferredListener* listener = go != nullptr ? go->QueryComponent<DeferredListener>() : nullptr;
    return listener != nullptr ? listener->transformChangedMasks : std::vector<int32_t>{};
}

// What every reader sees, node by node; reading takes the change and fills the matrix cache, in both twins alike.
// Each reader is the first to look at some point: the change first or the cache first, children before their
// parents or after. The order the listeners heard their messages in comes last (the full twin's extra listeners
// left out).
std::vector<std::string> Observe(const Twin& t, bool changeFirst = false, bool childrenFirst = false) {
    std::vector<std::string> seen;
    std::vector<Transform*> nodes = t.nodes;
    if (childrenFirst)
        std::reverse(nodes.begin(), nodes.end());
    for (Transform* n : nodes) {
        std::string s = n->GetGameObject()->GetName();
        if (changeFirst)
            s += " change " + std::to_string(n->TakeChange());
        s += " cache " + std::to_string(n->IsWorldMatrixCacheValid());
        s += " pending " + std::to_string(n->GetPendingChanges());
        if (!changeFirst)
            s += " has " + std::to_string(n->GetHasChanged()) + " change " + std::to_string(n->TakeChange());
        Matrix4x4f m;
        n->CalculateTransformMatrix(m);
        // The text form has six decimals, so the twins' matrices are compared to that precision.
        for (int i = 0; i < 16; ++i)
            s += " " + std::to_string(m[i]);
        s += " messages";
        for (int32_t mask : Masks(n))
            s += " " + std::to_string(mask);
        seen.push_back(s);
    }
    std::string heard = "heard";
    // The full twin's extra recorders have no tag, and leaving out empty names makes the two lists
    // comparable.
    for (const std::string& tag : TestTransformChangedOrder())
        if (!tag.empty())
            heard += " " + tag;
    // The list is shared by both twins, so each one must be changed and observed before the other
    // is touched.
    TestTransformChangedOrder().clear();
    seen.push_back(heard);
    return seen;
}

// The step is relative, so a move by 4 and one by -4 bring R back to where it was while still
// counting as two changes.
void MoveR(Twin& t, float dy = 4) {
    t.R()->SetLocalPosition(t.R()->GetLocalPosition() + Vector3f(0, dy, 0));
}

} // namespace

TEST_F(TransformTest, ADeferredScopeWalkLeavesWhatAFullWalkLeaves) {
    Transform::AllowDeferredChangeMessages(DeferredListener::kClassID);
    struct Case {
        const char* name;
        std::function<void(Twin&)> change;
        // False marks the changes after which R's walk has to run in full: a listener of a class
        // that was not allowed, or R no longer being a scope root.
        bool deferredAfter = true; // whether the root's scope walks may still be deferred afterwards
    } cases[] = {
        {"the root moved", [](Twin& t) { MoveR(t); }},
        {"the root moved twice unread",
         [](Twin& t) {
             // R ends where it began, but the marks and messages of both moves must still be there
             // when somebody reads.
             MoveR(t);
             MoveR(t, -4);
         }},
        {"moved above the root", [](Twin& t) { t.top()->SetLocalPosition(Vector3f(0, 0, 3)); }},
        {"the root turned and scaled",
         [](Twin& t) {
             t.R()->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.25f));
             t.R()->SetLocalScale(Vector3f(-1, 2, 1));
         }},
        {"a member moved, then the root",
         [](Twin& t) {
             t.a()->SetLocalPosition(Vector3f(0, 1, 0));
             MoveR(t);
         }},
        {"a flag cleared by hand, then the root moved",
         [](Twin& t) {
             MoveR(t);
             // Clearing a flag between two moves must not hide the second one. The deferred twin
             // has to take in the first move here and then mark the node again.
             t.a1()->SetHasChanged(false);
             t.c1()->SetHasChanged(false);
             MoveR(t);
         }},
        {"a transform re-parented into the scope",
         [](Twin& t) {
             t.o()->SetParent(t.a(), false);
             MoveR(t);
             MoveR(t);
         }},
        {"a member re-parented out of the scope",
         [](Twin& t) {
             t.a1()->SetParent(t.top());
             MoveR(t);
         }},
        {"a member re-parented into the nested scope",
         [](Twin& t) {
             t.a()->SetParent(t.b());
             MoveR(t);
         }},
        {"a child made under a member",
         [](Twin& t) {
             // A child made after the scope was recorded is missing from that record, so the next
             // move must notice the change in structure. Its first report is taken right away, so
             // that a later one can only come from the move.
             t.nodes.push_back(TwinChild(t.c1(), "new"));
             t.nodes.back()->TakeChange();
             MoveR(t);
         }},
        {"the siblings reordered",
         [](Twin& t) {
             t.b()->SetAsFirstSibling();
             MoveR(t);
         }},
        {"a change left pending on a member",
         [](Twin& t) {
             t.a()->SetLocalPositionIfChanged(Vector3f(3, 0, 0));
             MoveR(t);
         }},
        {"a change left pending on a listener",
         [](Twin& t) {
             t.a1()->SetLocalRotationIfChanged(Quaternionf(0, 1, 0, 0));
             MoveR(t);
         }},
        {"pending changes sent, then the root moved",
         [](Twin& t) {
             // The pending change is sent from above the scope, and the first move after it may
             // still walk in full. The second gives a deferred walk its chance.
             t.a()->SetLocalScaleIfChanged(Vector3f(1, 3, 1));
             t.top()->SendPendingChanges();
             MoveR(t);
             MoveR(t);
         }},
        {"a member deactivated and activated",
         [](Twin& t) {
             t.a()->GetGameObject()->SetActive(false);
             // R moves while a is inactive, and c has been inactive since it was made. Both must
             // show the same marks in the two twins once they are active again.
             MoveR(t);
             t.a()->GetGameObject()->SetActive(true);
             t.c()->GetGameObject()->SetActive(true);
             MoveR(t);
         }},
        {"a listener added to a member",
         [](Twin& t) {
             AddTestComponent<DeferredListener>(*t.c1()->GetGameObject());
             MoveR(t);
             MoveR(t);
         }},
        {"a component added beside a listener",
         [](Twin& t) {
             AddTestComponent<TestSilent>(*t.a1()->GetGameObject());
             MoveR(t);
         }},
        {"a listener of another class added beside one",
         [](Twin& t) {
             // The added recorder is not of the allowed class and wants its messages at once, so
             // R's scope cannot be deferred after this.
             AddTestComponent<TestRecorder>(*t.a1()->GetGameObject());
             MoveR(t);
         },
         false},
        {"a member with a listener destroyed",
         [](Twin& t) {
             DestroyObjectImmediate(t.a1()->GetGameObject());
             t.nodes.erase(t.nodes.begin() + 3);
             t.nodes.insert(t.nodes.begin() + 3, t.a2()); // keep the indices: a2 twice
             MoveR(t);
         }},
        {"the nested root cleared",
         [](Twin& t) {
             t.b()->SetChangeScopeRoot(false);
             MoveR(t);
             MoveR(t);
         }},
        {"a member made a root",
         [](Twin& t) {
             t.a()->SetChangeScopeRoot(true);
             MoveR(t);
             MoveR(t);
         }},
        {"the root cleared",
         [](Twin& t) {
             // Without its scope root flag R has no walk left to put off, so its moves reach the
             // subtree directly.
             t.R()->SetChangeScopeRoot(false);
             MoveR(t);
         },
         false},
        {"the nested root moved, then the root",
         [](Twin& t) {
             t.b()->SetLocalPosition(Vector3f(0, 0, 1));
             MoveR(t);
         }},
        {"the root re-parented",
         [](Twin& t) {
             t.R()->SetParent(t.o(), true);
             MoveR(t);
             MoveR(t);
         }},
        {"marked by hand",
         [](Twin& t) {
             t.R()->MarkChangedRecursive();
             MoveR(t);
         }},
    };
    for (const Case& k : cases) {
        Twin deferred = MakeTwin(false, m_Roots);
        Twin full = MakeTwin(true, m_Roots);
        // The first move records the scopes; the later ones may defer.
        TestTransformChangedOrder().clear();
        std::vector<std::string> first[2];
        for (int i = 0; i < 2; ++i) {
            Twin& t = i == 0 ? deferred : full;
            // The first move goes through in full and records the scope, and the second may be
            // deferred. Observing after each leaves every change taken and every cache filled, so
            // both twins enter the case in the same state.
            MoveR(t);
            Observe(t);
            MoveR(t, -4);
            first[i] = Observe(t);
        }
        ASSERT_EQ(first[0], first[1]) << k.name << ": after the first moves";
        ASSERT_NE(deferred.R()->GetOwnScopeRecord(), nullptr);
        // The generation goes up only when a walk is put off. Above 0 here and 0 in the full twin
        // shows that the two really took different paths, without which equal results would prove
        // nothing.
        EXPECT_GT(deferred.R()->GetOwnScopeRecord()->generation, 0u) << k.name << ": never deferred";
        EXPECT_EQ(full.R()->GetOwnScopeRecord()->generation, 0u) << k.name << ": deferred past a listener";
        k.change(deferred);
        // Reads the change before the cache and children before parents, the reverse of the first
        // rounds, so a deferred mark has to come through whichever reader is first to look.
        const std::vector<std::string> seen = Observe(deferred, true, true);
        k.change(full);
        EXPECT_EQ(seen, Observe(full, true, true)) << k.name;
        // One more move after the reading shows whether the case left behind a record or mark that
        // would go wrong only later.
        MoveR(deferred);
        const std::vector<std::string> again = Observe(deferred);
        MoveR(full);
        EXPECT_EQ(again, Observe(full)) << k.name << ": moved once more";
        const TransformScopeRecord* record = deferred.R()->GetOwnScopeRecord();
        const bool deferrable =
            record != nullptr && record->state == TransformScopeRecord::kReady && record->deferrable;
        EXPECT_EQ(deferrable, k.deferredAfter) << k.name;
    }
}

// A caller keeps what it made from a transform's matrix while the world stamp stands: after any change, every
// transform whose stamp stood must answer the matrix it answered before, to the bit (the root's deferred walks
// included, whose marks are taken on the read), and the transforms the change moved must show a moved stamp.
TEST_F(TransformTest, AWorldStampThatStandsMeansTheSameMatrix) {
    Transform::AllowDeferredChangeMessages(DeferredListener::kClassID);
    struct Case {
        const char* name;
        std::function<void(Twin&)> change;
        // Nodes 1 to 9 are R and everything below it, 0 is the top and 10 the one outside the
        // scope. A node not listed must keep its stamp, so needless changes fail as well.
        std::vector<int> moved; // indices into the twin's nodes whose stamp must move
    } cases[] = {
        {"nothing: read again", [](Twin&) {}, {}},
        {"hasChanged cleared and taken by other readers",
         [](Twin& t) {
             // Clearing or taking a report changes what a reader is told and not where the
             // transform is, so the stamps must stand.
             t.a1()->SetHasChanged(false);
             t.b1()->TakeChange();
         },
         {}},
        {"the root moved (a deferred walk)", [](Twin& t) { MoveR(t); }, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"moved above the root",
         [](Twin& t) { t.top()->SetLocalPosition(Vector3f(0, 0, 3)); },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"a member turned",
         [](Twin& t) { t.a()->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.3f)); },
         {2, 3, 4}},
        {"a member re-parented", [](Twin& t) { t.a()->SetParent(t.o(), false); }, {2, 3, 4}},
        {"a change left pending, then sent",
         [](Twin& t) {
             // The setter touches only a1, which has no children, so sending from the top must
             // move that one stamp and leave the ancestors it passes alone.
             t.a1()->SetLocalPositionIfChanged(Vector3f(0, 5, 0));
             t.top()->SendPendingChanges();
         },
         {3}},
        {"a silent write (the cache, and so the answer, kept)",
         [](Twin& t) { t.b()->SetPositionWithoutNotification(Vector3f(9, 9, 9)); },
         {}},
        {"marked by hand", [](Twin& t) { t.b()->MarkChangedRecursive(); }, {5, 6, 7}},
        {"reset", [](Twin& t) { t.b1()->Reset(); }, {6}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Twin t = MakeTwin(false, m_Roots);
        // The first move records the root's scope, so that the next one defers.
        MoveR(t);
        std::vector<Matrix4x4f> before;
        std::vector<uint32_t> stamps;
        for (Transform* n : t.nodes) {
            // The matrix is read before the stamp, so the first move is fully taken in and the
            // stamp belongs to the matrix kept beside it.
            before.push_back(n->GetLocalToWorldMatrix());
            stamps.push_back(n->GetWorldMatrixStamp());
        }
        k.change(t);
        for (size_t i = 0; i < t.nodes.size(); ++i) {
            SCOPED_TRACE(t.nodes[i]->GetGameObject()->GetName());
            // The stamp is read before the matrix here. It must show a deferred walk by itself,
            // because callers look at it to decide whether they need the matrix at all.
            const bool stood = t.nodes[i]->GetWorldMatrixStamp() == stamps[i];
            const Matrix4x4f now = t.nodes[i]->GetLocalToWorldMatrix();
            if (stood) {
                // Comparing bytes is stricter than a tolerance: a standing stamp promises the very
                // same floats.
                EXPECT_EQ(std::memcmp(now.m_Data, before[i].m_Data, sizeof(now.m_Data)), 0);
            }
            const bool mustMove = std::find(k.moved.begin(), k.moved.end(), int(i)) != k.moved.end();
            EXPECT_EQ(stood, !mustMove);
        }
    }
}

// The transform mark count: while it stands, every transform whose report was taken answers TakeChange with 0 and
// keeps its world stamp; each change that any of them would show moves it. A transform whose report nobody took
// (a panel's draw call, set again every frame) moves it by nothing it does alone.
TEST_F(TransformTest, TheMarkCountStandsOnlyWhileNoWatchedTransformWouldAnswerAChange) {
    Transform::AllowDeferredChangeMessages(DeferredListener::kClassID);
    struct Case {
        const char* name;
        std::function<void(Twin&)> change;
        bool moves;
    } cases[] = {
        {"nothing: read again", [](Twin&) {}, false},
        {"hasChanged cleared and taken by other readers",
         [](Twin& t) {
             t.a1()->SetHasChanged(false);
             t.b1()->TakeChange();
         },
         false},
        {"a silent write", [](Twin& t) { t.b()->SetPositionWithoutNotification(Vector3f(9, 9, 9)); }, false},
        {"an unwatched root moved alone",
         [](Twin& t) { t.nodes.back()->SetLocalPosition(Vector3f(3, 0, 0)); },
         false},
        {"the scope root moved (a deferred walk)", [](Twin& t) { MoveR(t); }, true},
        {"moved above the root", [](Twin& t) { t.top()->SetLocalPosition(Vector3f(0, 0, 3)); }, true},
        {"a member turned",
         [](Twin& t) { t.a()->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.3f)); },
         true},
        {"a member re-parented", [](Twin& t) { t.a()->SetParent(t.o(), false); }, true},
        {"a change left pending, then sent",
         [](Twin& t) {
             // The new value reaches other readers only once it is sent, and by then a1 has a
             // change to report, so the count must have moved.
             t.a1()->SetLocalPositionIfChanged(Vector3f(0, 5, 0));
             t.top()->SendPendingChanges();
         },
         true},
        {"hasChanged set by hand", [](Twin& t) { t.c1()->SetHasChanged(true); }, true},
        {"marked by hand", [](Twin& t) { t.b()->MarkChangedRecursive(); }, true},
        {"reset", [](Twin& t) { t.b1()->Reset(); }, true},
        {"a scope root set between", [](Twin& t) { t.a()->SetChangeScopeRoot(true); }, true},
        {"a scope root cleared", [](Twin& t) { t.b()->SetChangeScopeRoot(false); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Twin t = MakeTwin(false, m_Roots);
        GameObject* loose = MakeTestGameObject("loose");
        m_Roots.push_back(loose->GetInstanceID());
        // The first move records the root's scope, so that the next one defers; then every report is taken once.
        MoveR(t);
        std::vector<uint32_t> stamps;
        for (Transform* n : t.nodes) {
            // Taking a report is what makes a transform watched. The count must move when one of
            // these would answer again.
            n->TakeChange();
            stamps.push_back(n->GetWorldMatrixStamp());
        }
        // The loose root joins the list after the loop above, so its report is never taken and
        // moving it alone leaves the count standing.
        t.nodes.push_back(loose->GetTransform());
        const uint32_t count = GetTransformMarkCount();
        k.change(t);
        const bool stood = GetTransformMarkCount() == count;
        EXPECT_EQ(stood, !k.moves);
        // A moved count promises nothing about single transforms, so the checks below apply only
        // where it stood.
        if (!stood)
            continue;
        // The last entry is the loose root, which is left out because nobody watches it and it may
        // well have a change to report.
        for (size_t i = 0; i + 1 < t.nodes.size(); ++i) {
            SCOPED_TRACE(t.nodes[i]->GetGameObject()->GetName());
            EXPECT_EQ(t.nodes[i]->GetWorldMatrixStamp(), stamps[i]);
            EXPECT_EQ(t.nodes[i]->TakeChange(), 0);
        }
    }
}

// A deferred walk over a scope whose members take no messages reaches none of them, and still moves the count.
TEST_F(TransformTest, TheMarkCountMovesWithADeferredWalkThatReachesNoMember) {
    GameObject* top = MakeTestGameObject("panel");
    m_Roots.push_back(top->GetInstanceID());
    Transform* root = top->GetTransform();
    root->SetChangeScopeRoot(true);
    Transform* w1 = TwinChild(TwinChild(root, "w"), "w1");
    root->SetLocalPosition(Vector3f(1, 0, 0));
    ASSERT_NE(root->GetOwnScopeRecord(), nullptr) << "the first move records the scope";
    // Taking the report makes w1 a watched transform. Had it not been taken, the second move would
    // not have to change the count.
    EXPECT_NE(w1->TakeChange(), 0);
    const uint32_t count = GetTransformMarkCount();
    root->SetLocalPosition(Vector3f(2, 0, 0));
    // No member takes messages, so the walk has nobody to visit. The count must move all the same,
    // or a caller relying on it would miss that w1 is somewhere else now.
    EXPECT_NE(GetTransformMarkCount(), count);
    // The change began at the scope root itself, so w1 reports 1: it moved with its root and not
    // against it.
    EXPECT_EQ(w1->TakeChange(), 1);
}
