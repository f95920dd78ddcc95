// The 2D physics script API against a real world: ray queries hand back script hits whose colliders are the
// components' own script objects, and the body and collider setters reach the Box2D body.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/2d/Rigidbody2D.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

// Inside the script API's namespace, so its class names win over the engine's.
namespace TavroEngine {
namespace {

// Builds small scenes through the script API and checks the answers on two layers: the script
// handles, and the engine objects that GetCachedPtr gives, from which the body test reaches its
// b2Body. The fixture produces its own script runtime manager, and the game objects come from
// Make, which lists them so that TearDown can destroy them before the manager goes. The ray and
// overlap queries run right after the components are added or changed. No test here advances the
// simulation, so a setter has to take effect at once to pass.
constexpr float kInf2D = std::numeric_limits<float>::infinity();

class Physics2DScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureScriptHostStarted();
        EnsurePhysics2DModuleStarted();
        scripts = static_cast<ScriptRuntimeManager*>(
            ::Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        scripts->SetAssemblyNames({"TavroEngine.dll"});
        // The capture lives until SetUp returns, so it covers the awake below and is gone before
        // the test body logs anything.
        LogCapture quiet; // script API classes of modules not built yet are reported missing
        scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    void TearDown() override {
        // A null cached pointer means the engine object is already gone, so there is nothing left
        // to destroy. The cast names ::GameObject because the plain name means the script class
        // inside this namespace.
        for (Obj<GameObject>& gameObject : objects) {
            if (gameObject->GetCachedPtr() != nullptr)
                DestroyObjectImmediate(static_cast<::GameObject*>(gameObject->GetCachedPtr()), true);
        }
        objects.clear();
        DestroySingleObject(scripts);
        // Runs last, so that it also covers releases deferred while the game objects and the
        // manager were being destroyed.
        FlushDeferredScriptReleases();
    }
    // A game object created without Make is not in the list, and TearDown would leave it in the
    // world for the next test. The z of the position matters too: the queries treat it as the
    // collider's depth.
    Obj<GameObject> Make(const Vector3& position) {
        Obj<GameObject> gameObject = GameObject::Create(System::String(u"body2D"));
        gameObject->transform()->set_position(position);
        objects.push_back(gameObject);
        return gameObject;
    }
    // Unit boxes on the x axis at x 2, 4 and 6; the middle one carries a kinematic body.
    void MakeRow() {
        // Depth grows along with x: the boxes stand at (2, 0, 1), (4, 0, 2) and (6, 0, 3), so a
        // depth range can pick out boxes that all lie on one ray.
        for (int i = 0; i < 3; ++i) {
            Obj<GameObject> gameObject = Make(Vector3(2.0f * float(i + 1), 0, float(i + 1)));
            row.push_back(gameObject->AddComponent<BoxCollider2D>());
        }
        // Only this box has a body, which lets the tests tell a hit with a rigidbody from one
        // without. Being kinematic, the body is not pulled down by gravity.
        middleBody = row[1]->gameObject()->AddComponent<Rigidbody2D>();
        middleBody->set_isKinematic(true);
    }

    ScriptRuntimeManager* scripts = nullptr;
    std::vector<Obj<GameObject>> objects;
    // Empty until MakeRow runs, as is middleBody; index 0 is the box nearest the origin.
    std::vector<Obj<BoxCollider2D>> row;
    Obj<Rigidbody2D> middleBody;
};

// The module binds the script side's 2D members and nothing more: the body's getters other than the mass and its
// velocity have no script member.
TEST_F(Physics2DScriptTest, TheModuleBindsTheScriptSidesMembersOnly) {
    for (const char* name :
         {"Physics2D::IgnoreLayerCollision", "Physics2D::INTERNAL_CALL_Internal_Raycast",
          "Physics2D::INTERNAL_CALL_RaycastAll", "Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc",
          "Physics2D::INTERNAL_CALL_OverlapPoint", "Physics2D::INTERNAL_CALL_OverlapPointAll", "Rigidbody2D::get_mass",
          "Rigidbody2D::set_mass", "Rigidbody2D::set_drag", "Rigidbody2D::set_angularDrag",
          "Rigidbody2D::set_gravityScale", "Rigidbody2D::set_isKinematic", "Rigidbody2D::set_fixedAngle",
          "Rigidbody2D::set_interpolation", "Rigidbody2D::set_sleepMode", "Rigidbody2D::set_collisionDetectionMode",
          "Collider2D::set_isTrigger", "Collider2D::get_attachedRigidbody", "CircleCollider2D::INTERNAL_set_center",
          "CircleCollider2D::get_radius", "CircleCollider2D::set_radius", "BoxCollider2D::INTERNAL_set_center",
          "BoxCollider2D::INTERNAL_get_size", "BoxCollider2D::INTERNAL_set_size"})
        EXPECT_NE(ResolveInternalCall((std::string("TavroEngine.") + name).c_str()), nullptr) << name;
    for (const char* name : {"Rigidbody2D::get_gravityScale", "Rigidbody2D::get_isKinematic",
                             "Rigidbody2D::INTERNAL_get_velocity", "Rigidbody2D::INTERNAL_set_velocity"})
        EXPECT_EQ(ResolveInternalCall((std::string("TavroEngine.") + name).c_str()), nullptr) << name;
}

TEST_F(Physics2DScriptTest, RaycastGivesTheNearestHitOrAnAllZeroRecord) {
    MakeRow();
    // The mask -1 has every bit set, so no layer is left out.
    const RaycastHit2D hit = Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0), 10, -1);
    EXPECT_EQ(hit.collider(), Obj<Collider2D>(row[0]));
    EXPECT_EQ(hit.collider(), row[0]->gameObject()->GetComponent<BoxCollider2D>());
    // The first box spans x 1.5 to 2.5, so the ray enters at 1.5. The normal points back at the
    // origin, and the fraction is 1.5 / 10 = 0.15 of the cast distance.
    EXPECT_NEAR(hit.point().x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal().x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.fraction(), 0.15f, 1e-4f);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    // With no rigidbody on the hit, the transform is that of the collider itself.
    EXPECT_EQ(hit.transform(), row[0]->transform());

    // The depth range leaves out the first box (z 1); the four-argument form is the infinite range.
    const RaycastHit2D deeper = Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0), 10, -1, 1.5f, 5);
    // The range 1.5 to 5 admits depths 2 and 3, and the box at x 4 is the nearer of those two.
    EXPECT_EQ(deeper.collider(), Obj<Collider2D>(row[1]));
    EXPECT_EQ(deeper.rigidbody(), middleBody);
    EXPECT_EQ(deeper.transform(), middleBody->transform());
    const RaycastHit2D unlimited = Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0), 10, -1, -kInf2D, kInf2D);
    EXPECT_EQ(unlimited.collider(), hit.collider());
    EXPECT_EQ(unlimited.fraction(), hit.fraction());

    // Every box lies at positive x, so a ray towards negative x meets none.
    const RaycastHit2D miss = Physics2D::Raycast(Vector2(0, 0), Vector2(-1, 0), 10, -1);
    EXPECT_EQ(miss.collider(), nullptr);
    EXPECT_EQ(miss.rigidbody(), nullptr);
    EXPECT_EQ(miss.transform(), nullptr);
    EXPECT_EQ(miss.fraction(), 0.0f);
    EXPECT_EQ(miss.point().x, 0.0f);
    EXPECT_EQ(miss.point().y, 0.0f);
}

TEST_F(Physics2DScriptTest, RaycastAllListsEveryColliderNearestFirst) {
    MakeRow();
    // The ray enters the boxes at x 1.5, 3.5 and 5.5, all within the distance of 10, giving
    // fractions of about 0.15, 0.35 and 0.55.
    Ref<System::Array<RaycastHit2D>> hits = Physics2D::RaycastAll(Vector2(0, 0), Vector2(1, 0), 10, -1);
    ASSERT_EQ(hits->Length(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*hits)[i].collider(), Obj<Collider2D>(row[size_t(i)])) << i;
    EXPECT_LT((*hits)[0].fraction(), (*hits)[1].fraction());

    // A layer mask without the boxes' layer, and a ray that misses, give empty arrays, not null.
    Ref<System::Array<RaycastHit2D>> masked = Physics2D::RaycastAll(Vector2(0, 0), Vector2(1, 0), 10, 0);
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(masked->Length(), 0);
    // At y 5 the ray passes well above the boxes, which reach only to y 0.5.
    Ref<System::Array<RaycastHit2D>> none = Physics2D::RaycastAll(Vector2(0, 5), Vector2(1, 0), 10, -1);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Length(), 0);
}

TEST_F(Physics2DScriptTest, RayIntersectionFillsOnlyWhatTheArrayHolds) {
    // Three circles stacked at one place, at depths 1, 2 and 3, met by a ray along +z.
    std::vector<Obj<CircleCollider2D>> stack;
    for (int i = 0; i < 3; ++i)
        stack.push_back(Make(Vector3(0, 0, float(i + 1)))->AddComponent<CircleCollider2D>());
    // The ray stands about 0.14 from the shared centre, inside each circle, and meets them 6, 7
    // and 8 units from its start at z -5.
    const Ray ray(Vector3(0.1f, 0.1f, -5), Vector3(0, 0, 1));

    auto one = MakeRef<System::Array<RaycastHit2D>>(1);
    // Three circles are hit but one element is available: the nearest is kept and the count is
    // what was written, not what was met.
    EXPECT_EQ(Physics2D::GetRayIntersectionNonAlloc(ray, one, kInf2D, -1), 1);
    EXPECT_EQ((*one)[0].collider(), Obj<Collider2D>(stack[0]));

    // Elements past the count keep what they held.
    auto five = MakeRef<System::Array<RaycastHit2D>>(5);
    (*five)[3].m_Fraction = 42;
    EXPECT_EQ(Physics2D::GetRayIntersectionNonAlloc(ray, five, kInf2D, -1), 3);
    EXPECT_EQ((*five)[2].collider(), Obj<Collider2D>(stack[2]));
    EXPECT_EQ((*five)[3].fraction(), 42.0f);
    EXPECT_EQ((*five)[3].collider(), nullptr);

    // A null array is accepted like an empty one: both give 0 and neither raises.
    EXPECT_EQ(Physics2D::GetRayIntersectionNonAlloc(ray, nullptr, kInf2D, -1), 0);
    EXPECT_EQ(Physics2D::GetRayIntersectionNonAlloc(ray, MakeRef<System::Array<RaycastHit2D>>(0), kInf2D, -1), 0);
}

TEST_F(Physics2DScriptTest, BodySettersReachTheBox2DBody) {
    Obj<GameObject> gameObject = Make(Vector3(0, 0, 0));
    gameObject->AddComponent<BoxCollider2D>();
    Obj<Rigidbody2D> body = gameObject->AddComponent<Rigidbody2D>();
    auto* native = static_cast<::Rigidbody2D*>(body->GetCachedPtr());
    ASSERT_NE(native, nullptr);
    // The Box2D body exists as soon as the component is added. The pointer is kept for the whole
    // test, so the checks also rely on no setter replacing the body.
    b2Body* b2 = native->GetBody();
    ASSERT_NE(b2, nullptr);

    body->set_drag(2.5f);
    body->set_angularDrag(-3); // kept at 0
    EXPECT_EQ(b2->GetLinearDamping(), 2.5f);
    EXPECT_EQ(b2->GetAngularDamping(), 0.0f);
    EXPECT_EQ(native->GetAngularDrag(), 0.0f);
    // 5e6 lies above the upper limit, so 1e6 is stored.
    body->set_drag(5e6f);
    EXPECT_EQ(native->GetDrag(), 1000000.0f);
    // NaN would spread through Box2D's island: it is stored as the lower bound.
    body->set_drag(std::numeric_limits<float>::quiet_NaN());
    body->set_gravityScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(b2->GetLinearDamping(), 0.0f);
    EXPECT_EQ(b2->GetGravityScale(), 0.0f);

    body->set_mass(3);
    body->set_fixedAngle(true);
    EXPECT_TRUE(b2->IsFixedRotation());
    EXPECT_EQ(b2->GetMass(), 3.0f); // the stored mass survives Box2D's own mass reset
    EXPECT_EQ(b2->GetInertia(), 0.0f);
    // A fixed angle holds the inertia at 0, so releasing it has to bring back a positive value, or
    // torques could not turn the body.
    body->set_fixedAngle(false);
    EXPECT_GT(b2->GetInertia(), 0.0f);

    body->set_collisionDetectionMode(CollisionDetectionMode2D::Continuous);
    EXPECT_TRUE(b2->IsBullet());
    body->set_collisionDetectionMode(CollisionDetectionMode2D::None);
    EXPECT_FALSE(b2->IsBullet());

    // Put to sleep first, so that the awake check below shows the mode change woke the body.
    b2->SetAwake(false);
    body->set_sleepMode(RigidbodySleepMode2D::NeverSleep);
    EXPECT_FALSE(b2->IsSleepingAllowed());
    EXPECT_TRUE(b2->IsAwake());
    body->set_sleepMode(RigidbodySleepMode2D::StartAsleep);
    EXPECT_TRUE(b2->IsSleepingAllowed());
    EXPECT_TRUE(b2->IsAwake()); // a live body is not put to sleep

    body->set_interpolation(RigidbodyInterpolation2D::Extrapolate);
    // The engine component holds the mode as a number, and Extrapolate arrives as 2.
    EXPECT_EQ(native->GetInterpolate(), 2);

    // Turning kinematic stops the body.
    b2->SetLinearVelocity(b2Vec2(3, 4));
    b2->SetAngularVelocity(2);
    // Box2D clears the velocities on a type change only when the new type is static, so the
    // component has to zero them itself; otherwise a kinematic body would keep drifting at (3, 4).
    body->set_isKinematic(true);
    EXPECT_EQ(b2->GetType(), b2_kinematicBody);
    EXPECT_EQ(b2->GetLinearVelocity().x, 0.0f);
    EXPECT_EQ(b2->GetAngularVelocity(), 0.0f);
}

TEST_F(Physics2DScriptTest, ColliderCentresMoveTheShapes) {
    Obj<BoxCollider2D> box = Make(Vector3(0, 0, 0))->AddComponent<BoxCollider2D>();
    Obj<CircleCollider2D> circle = Make(Vector3(0, 10, 0))->AddComponent<CircleCollider2D>();
    // Centres are offsets from the game object: the box moves to (5, 0), and the circle to (0, 10
    // - 3) = (0, 7).
    box->set_center(Vector2(5, 0));
    circle->set_center(Vector2(0, -3));
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(5, 0), -1), Obj<Collider2D>(box));
    // The box's old place must be empty, which fails if the new shape were added without removing
    // the old one.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0, 0), -1), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0, 7), -1), Obj<Collider2D>(circle));
}

TEST_F(Physics2DScriptTest, DestroyedComponentsRaiseAndChangeNothing) {
    Obj<GameObject> gameObject = Make(Vector3(0, 0, 0));
    Obj<Rigidbody2D> body = gameObject->AddComponent<Rigidbody2D>();
    Obj<CircleCollider2D> circle = gameObject->AddComponent<CircleCollider2D>();
    // The script handles outlive the engine components, so each setter below has to notice the
    // missing object and raise. The game object itself remains and is left to TearDown.
    Object::DestroyImmediate(body);
    Object::DestroyImmediate(circle);
    EXPECT_THROW(body->set_mass(2), System::NullReferenceException);
    EXPECT_THROW(body->set_drag(1), System::NullReferenceException);
    EXPECT_THROW(circle->set_center(Vector2(1, 1)), System::NullReferenceException);
    EXPECT_THROW(circle->set_radius(2), System::NullReferenceException);
}

} // namespace
} // namespace TavroEngine
