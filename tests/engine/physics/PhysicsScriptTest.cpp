// The physics script API against real scenes: script components get a Collision that shows the contact from their
// own side, rays and forces reach the native bodies, and a character controller's move reports what it touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/hooks/IPhysics.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Collision.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace PhysicsScriptTest {

// Keeps what the physics messages handed it.
class Probe : public TavroEngine::ScriptBehaviour {
    // Names the base class for the script type; the physics messages below are then received by
    // name and parameter type, one method per kind of contact.
    TAVRO_SCRIPT_CLASS(Probe, TavroEngine::ScriptBehaviour)

    void OnCollisionEnter(Ref<TavroEngine::Collision> collision) {
        // Holding the reference keeps the collision alive after the message returns, so a test can
        // inspect it once the steps are done.
        enters.push_back(collision);
        // A probe on an object without a Rigidbody, such as the static ground, gets null here and
        // leaves velocityAtEnter untouched. Where there is a body, its velocity must be read
        // inside the message, because later steps change it.
        Obj<TavroEngine::Rigidbody> body = GetComponent<TavroEngine::Rigidbody>();
        if (body != nullptr)
            velocityAtEnter = body->velocity();
    }
    void OnControllerColliderHit(Ref<TavroEngine::ControllerColliderHit> hit) { hits.push_back(hit); }
    void OnCollisionEnter2D(Ref<TavroEngine::Collision2D> collision) { enters2D.push_back(collision); }

    std::vector<Ref<TavroEngine::Collision>> enters;
    std::vector<Ref<TavroEngine::ControllerColliderHit>> hits;
    std::vector<Ref<TavroEngine::Collision2D>> enters2D;
    TavroEngine::Vector3 velocityAtEnter;
};

// The assembly name given here also has to be in the list that SetUp hands to the script manager.
TAVRO_REGISTER_SCRIPT_CLASS(Probe, "PhysicsScriptTest", "PhysicsTest.dll") {}

} // namespace PhysicsScriptTest

// Inside the script API's namespace, so its class names win over the engine's.
namespace TavroEngine {
namespace {

using PhysicsScriptTest::Probe;

// Initialised at namespace scope, so the host is started before main runs any test. SetUp checks
// the stored result instead of starting it again.
const bool s_ScriptHostStarts = StartScriptHostForTestProgram();

// Gives each test a fresh script manager and a list of the game objects it made. The physics
// modules and the script host are shared by the whole program, so a test has to put back any
// global state it changes.
class PhysicsScriptApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s_ScriptHostStarts);
        EnsurePhysicsModuleStarted();
        EnsurePhysics2DModuleStarted();
        // The leading :: selects the engine's own Object, since inside this namespace a plain name
        // can mean the script API's class.
        scripts = static_cast<ScriptRuntimeManager*>(
            ::Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        // The assembly names must be set before AwakeFromLoad, which works from them.
        scripts->SetAssemblyNames({"TavroEngine.dll", "PhysicsTest.dll"});
        // Lives to the end of SetUp, so it covers the AwakeFromLoad call below.
        LogCapture quiet; // script API classes of modules not built yet are reported missing
        scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    void TearDown() override {
        // Game objects go first, while the script manager that serves their script components
        // still exists. The handles are dropped next, then the manager is destroyed, and the
        // releases that were put off are flushed last.
        for (Obj<GameObject>& gameObject : objects)
            DestroyObjectImmediate(static_cast<::GameObject*>(gameObject->GetCachedPtr()), true);
        objects.clear();
        DestroySingleObject(scripts);
        FlushDeferredScriptReleases();
    }
    // Objects made here are recorded for TearDown; one created any other way would stay in the
    // scene and could be hit by a later test's rays. The position is set before the caller adds
    // colliders.
    Obj<GameObject> Make(const char16_t* name, const Vector3& position) {
        Obj<GameObject> gameObject = GameObject::Create(System::String(name));
        gameObject->transform()->set_position(position);
        objects.push_back(gameObject);
        return gameObject;
    }
    // Advances only the 3D scene. The 2D test calls its own update function instead.
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            GetPhysicsManagerPtr()->FixedUpdateStep();
    }

    ScriptRuntimeManager* scripts = nullptr;
    std::vector<Obj<GameObject>> objects;
};

// A ball dropped on a static box must give one Enter message to each side, with the two collisions
// mirroring each other. The ground's top face lies at y 0: centre -0.5 plus half of height 1.
TEST_F(PhysicsScriptApiTest, EachSideGetsACollisionFromItsOwnPointOfView) {
    Obj<GameObject> ground = Make(u"ground", Vector3(0, -0.5f, 0));
    Obj<BoxCollider> groundBox = ground->AddComponent<BoxCollider>();
    groundBox->set_size(Vector3(20, 1, 20));
    Obj<Probe> groundProbe = ground->AddComponent<Probe>();

    Obj<GameObject> ball = Make(u"ball", Vector3(0, 1, 0));
    Obj<SphereCollider> sphere = ball->AddComponent<SphereCollider>();
    Obj<Rigidbody> body = ball->AddComponent<Rigidbody>();
    Obj<Probe> ballProbe = ball->AddComponent<Probe>();
    // The sphere was added before the body, so this also shows that a later Rigidbody takes over a
    // collider already on its object.
    EXPECT_EQ(sphere->attachedRigidbody(), body);
    EXPECT_EQ(groundBox->attachedRigidbody(), nullptr);

    // Enough steps for the ball to fall and touch. Enter comes once per contact, not once per
    // step, so the count stays at 1 while the ball goes on resting.
    Steps(40);
    ASSERT_EQ(ballProbe->enters.size(), 1u);
    ASSERT_EQ(groundProbe->enters.size(), 1u);
    const Ref<Collision>& ballView = ballProbe->enters[0];
    const Ref<Collision>& groundView = groundProbe->enters[0];
    // The ball sees the static ground: no body, the ground's box, the ground's game object.
    EXPECT_EQ(ballView->rigidbody(), nullptr);
    // Wrapped as Obj<Collider> so that both sides of the comparison have the base type that
    // collider() returns.
    EXPECT_EQ(ballView->collider(), Obj<Collider>(groundBox));
    EXPECT_EQ(ballView->gameObject(), ground);
    EXPECT_EQ(groundView->rigidbody(), body);
    EXPECT_EQ(groundView->gameObject(), ball);
    ASSERT_GT(ballView->contacts()->Length(), 0);
    ASSERT_EQ(groundView->contacts()->Length(), ballView->contacts()->Length());
    const ContactPoint& ballPoint = (*ballView->contacts())[0];
    const ContactPoint& groundPoint = (*groundView->contacts())[0];
    // The normal points towards the object that receives the message: up for the ball on top, down
    // for the ground beneath it.
    EXPECT_GT(ballPoint.normal().y, 0.9f);
    EXPECT_LT(groundPoint.normal().y, -0.9f);
    EXPECT_EQ(ballPoint.thisCollider(), Obj<Collider>(sphere));
    EXPECT_EQ(ballPoint.otherCollider(), Obj<Collider>(groundBox));
    EXPECT_EQ(groundPoint.thisCollider(), Obj<Collider>(groundBox));
    // The ground relative to the ball as the ball moves after the step that reported the touch.
    EXPECT_FLOAT_EQ(ballView->relativeVelocity().y, -ballProbe->velocityAtEnter.y);
    // Opposite signs on the two sides: a ball falling at -4 would see the ground at +4, and the
    // ground would see the ball at -4.
    EXPECT_FLOAT_EQ(groundView->relativeVelocity().y, -ballView->relativeVelocity().y);
}

// The script host makes the script collision through the physics module's interface: with no module registered the
// method that takes the collision is not called, with it the next contact reaches it.
TEST_F(PhysicsScriptApiTest, CollisionsReachScriptsThroughThePhysicsInterface) {
    Obj<GameObject> ground = Make(u"ground", Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->set_size(Vector3(20, 1, 20));
    Obj<GameObject> ball = Make(u"ball", Vector3(0, 1, 0));
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    Obj<Probe> probe = ball->AddComponent<Probe>();
    IPhysics* module = GetIPhysics();
    ASSERT_NE(module, nullptr);
    // The interface pointer is global, so it is saved first and put back straight after the steps,
    // before any check.
    SetIPhysics(nullptr);
    Steps(40);
    SetIPhysics(module);
    EXPECT_TRUE(probe->enters.empty());
    // Lifting the ball ends the old contact. Without this the ball would still be touching, and no
    // new Enter would be sent once the interface is back.
    ball->transform()->set_position(Vector3(0, 1, 0));
    Steps(40);
    ASSERT_EQ(probe->enters.size(), 1u);
    EXPECT_GT(probe->enters[0]->contacts()->Length(), 0);
}

TEST_F(PhysicsScriptApiTest, RaysAndForcesReachTheScene) {
    Obj<GameObject> target = Make(u"target", Vector3(0, 0, 5));
    Obj<BoxCollider> box = target->AddComponent<BoxCollider>();
    Obj<Rigidbody> body = target->AddComponent<Rigidbody>();
    body->set_isKinematic(true);

    RaycastHit hit;
    // The direction has length 2, yet the distance comes back in world units: the box centred at z
    // 5 has its near face at 4.5. An unnormalised direction would give 2.25.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 2), hit, 100, -1));
    EXPECT_EQ(hit.collider(), Obj<Collider>(box));
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_NEAR(hit.distance(), 4.5f, 1e-3f);
    // A miss clears only the collider: the rest of the record keeps the last hit.
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)), hit, 4, -1));
    EXPECT_EQ(hit.collider(), nullptr);
    EXPECT_NEAR(hit.distance(), 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point().z, 4.5f, 1e-3f);
    // A direction too short to have one hits nothing.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 0.000001f), hit, 100, -1));
    // With no usable direction the result is an empty array, not null, so callers can read its
    // length.
    EXPECT_EQ(Physics::RaycastAll(Vector3(0, 0, 0), Vector3(0, 0, 0), 100, -1)->Length(), 0);
    EXPECT_EQ(Physics::RaycastAll(Vector3(0, 0, 0), Vector3(0, 0, 1), 100, -1)->Length(), 1);
    // A layer mask of 0 selects no layer, while -1 has every bit set and selects them all.
    EXPECT_EQ(Physics::RaycastAll(Vector3(0, 0, 0), Vector3(0, 0, 1), 100, 0)->Length(), 0);
    EXPECT_TRUE(box->Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)), hit, 100));
    EXPECT_EQ(hit.collider(), Obj<Collider>(box));
    // This ray runs at y 3, above the box's top at 0.5. As with the scene query, the miss clears
    // the collider and leaves the earlier point in place.
    EXPECT_FALSE(box->Raycast(Ray(Vector3(0, 3, 0), Vector3(0, 0, 1)), hit, 100));
    EXPECT_EQ(hit.collider(), nullptr);
    EXPECT_NEAR(hit.point().z, 4.5f, 1e-3f);
    // The query point is straight above the box, so only y is clamped, from 3 down to the top face
    // at 0.5.
    const Vector3 closest = box->ClosestPointOnBounds(Vector3(0, 3, 5));
    EXPECT_NEAR(closest.y, 0.5f, 1e-3f);

    body->set_isKinematic(false);
    body->set_useGravity(false);
    body->set_mass(2);
    // An impulse changes velocity by impulse / mass, whatever the step length: 2 / 2 = 1 along x.
    // It shows in the velocity after the step.
    body->AddForce(2, 0, 0, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-3f); // impulse over mass
    body->set_constraints(RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeAll);
}

TEST_F(PhysicsScriptApiTest, AMeshColliderTakesItsMeshFromScripts) {
    auto* native =
        static_cast<::Mesh*>(::Object::Produce(::Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    const Vector3f square[] = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
    // Both triangles wind so that their face normal points to +y, towards the ray that comes down
    // from above.
    const uint32_t triangles[] = {0, 2, 1, 1, 2, 3};
    native->SetVertices(square, 4);
    ASSERT_TRUE(native->SetTriangles(triangles, 6, 0, kMeshTriangles));
    Obj<Mesh> mesh(static_cast<Mesh*>(GetScriptingWrapper(native)));
    ASSERT_NE(mesh, nullptr);

    // The flat mesh lies at y 0 around z 20, so a ray from y 5 meets it after 5 units.
    Obj<GameObject> ground = Make(u"ground", Vector3(0, 0, 20));
    Obj<MeshCollider> collider = ground->AddComponent<MeshCollider>();
    collider->set_sharedMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 20), Vector3(0, -1, 0), hit, 100, -1));
    EXPECT_EQ(hit.collider(), Obj<Collider>(collider));
    EXPECT_NEAR(hit.distance(), 5.0f, 1e-3f);
    // Null takes the shape away.
    collider->set_sharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 20), Vector3(0, -1, 0), hit, 100, -1));
    // The binding stores the instance ID of the wrapper it is given: a mesh whose native side is gone (its wrapper
    // detached, not yet freed) is kept as that reference, and gives no shape.
    const int32_t meshID = native->GetInstanceID();
    // The raw pointer is taken while the wrapper is still attached; mesh keeps holding the wrapper
    // during the direct call below.
    Mesh* wrapper = mesh.Get();
    DestroySingleObject(native);
    using SetSharedMesh = void (*)(MeshCollider*, Mesh*);
    const std::type_info* type = nullptr;
    // Calls the binding directly to pass it the detached wrapper. The cast checks nothing, so
    // SetSharedMesh has to match the binding's real signature.
    auto call = reinterpret_cast<SetSharedMesh>(ResolveInternalCall("TavroEngine.MeshCollider::set_sharedMesh", &type));
    ASSERT_NE(call, nullptr);
    call(collider.Get(), wrapper);
    auto* nativeCollider = static_cast<::MeshCollider*>(collider->GetCachedPtr());
    EXPECT_EQ(nativeCollider->GetSharedMeshID(), meshID);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 20), Vector3(0, -1, 0), hit, 100, -1));
}

// The wheel is a component scripts find, with no internal calls of its own: the engine neither drives it nor reads
// its contact for scripts.
TEST_F(PhysicsScriptApiTest, AWheelIsAComponentWithoutBindings) {
    Obj<GameObject> cart = Make(u"cart", Vector3(0, 1, 0));
    cart->AddComponent<Rigidbody>();
    Obj<WheelCollider> wheel = cart->AddComponent<WheelCollider>();
    EXPECT_EQ(Obj<Collider>(cart->GetComponent<WheelCollider>()), Obj<Collider>(wheel));
    // A null result means that no internal call is registered under that name.
    for (const char* name : {"TavroEngine.WheelCollider::get_radius", "TavroEngine.WheelCollider::set_motorTorque",
                             "TavroEngine.WheelCollider::get_isGrounded", "TavroEngine.WheelCollider::GetGroundHit"})
        EXPECT_EQ(ResolveInternalCall(name), nullptr) << name;
}

TEST_F(PhysicsScriptApiTest, AControllerMoveReportsWhatItTouched) {
    Obj<GameObject> wall = Make(u"wall", Vector3(2, 1, 0));
    Obj<BoxCollider> wallBox = wall->AddComponent<BoxCollider>();
    wallBox->set_size(Vector3(1, 4, 4));
    Obj<GameObject> walker = Make(u"walker", Vector3(0, 1.1f, 0));
    Obj<CharacterController> controller = walker->AddComponent<CharacterController>();
    Obj<Probe> probe = walker->AddComponent<Probe>();

    // The hits arrive during Move itself: no physics step runs before they are checked.
    const CollisionFlags flags = controller->Move(Vector3(3, 0, 0));
    // Other flag bits may be set as well, so only the Sides bits are compared.
    EXPECT_EQ(int(flags) & int(CollisionFlags::Sides), int(CollisionFlags::Sides));
    ASSERT_FALSE(probe->hits.empty());
    const Ref<ControllerColliderHit>& hit = probe->hits[0];
    EXPECT_EQ(hit->collider(), Obj<Collider>(wallBox));
    EXPECT_EQ(hit->controller(), controller);
    EXPECT_EQ(hit->gameObject(), wall);
    EXPECT_LT(hit->normal().x, -0.9f);
    // The wall's near face is at 2 - 0.5 = 1.5. The walker asked to reach x 3, but its centre must
    // stop short of 1.21, held off by its own radius.
    EXPECT_LT(walker->transform()->position().x, 1.5f - 0.29f);
}

// The ball and the ground have different z values, which does not keep them from colliding in 2D;
// z matters only for the order of the point query at the end.
TEST_F(PhysicsScriptApiTest, TwoDimensionalContactsAndPointQueriesReachScripts) {
    Obj<GameObject> ground = Make(u"ground2D", Vector3(0, -0.5f, 3));
    Obj<BoxCollider2D> groundBox = ground->AddComponent<BoxCollider2D>();
    groundBox->set_size(Vector2(20, 1));
    Obj<Probe> groundProbe = ground->AddComponent<Probe>();
    Obj<GameObject> ball = Make(u"ball2D", Vector3(0, 1.5f, 1));
    Obj<CircleCollider2D> circle = ball->AddComponent<CircleCollider2D>();
    Obj<Rigidbody2D> body = ball->AddComponent<Rigidbody2D>();
    body->set_mass(4);
    Obj<Probe> ballProbe = ball->AddComponent<Probe>();
    EXPECT_EQ(circle->attachedRigidbody(), body);
    EXPECT_EQ(body->mass(), 4.0f);

    for (int i = 0; i < 60; ++i)
        Physics2DFixedUpdate();
    ASSERT_EQ(ballProbe->enters2D.size(), 1u);
    ASSERT_EQ(groundProbe->enters2D.size(), 1u);
    const Ref<Collision2D>& ballView = ballProbe->enters2D[0];
    const Ref<Collision2D>& groundView = groundProbe->enters2D[0];
    EXPECT_EQ(ballView->collider(), Obj<Collider2D>(groundBox));
    EXPECT_EQ(ballView->rigidbody(), nullptr);
    EXPECT_EQ(ballView->gameObject(), ground);
    EXPECT_EQ(groundView->rigidbody(), body);
    ASSERT_GT(ballView->contacts()->Length(), 0);
    ASSERT_GT(groundView->contacts()->Length(), 0);
    EXPECT_GT((*ballView->contacts())[0].normal().y, 0.9f);
    EXPECT_LT((*groundView->contacts())[0].normal().y, -0.9f);
    // The sides are named the other way round from the 3D contact: here the receiver's own circle
    // is otherCollider, where the 3D ball found its own sphere in thisCollider.
    EXPECT_EQ((*ballView->contacts())[0].otherCollider(), Obj<Collider2D>(circle));

    // The ball (z 1) lies in front of the ground (z 3) where both contain the point.
    body->set_isKinematic(true);
    // No physics update runs between this move and the query, so the query itself has to take in
    // the new transform.
    ball->transform()->set_position(Vector3(0, 0, 1));
    Ref<System::Array<Obj<Collider2D>>> found = Physics2D::OverlapPointAll(Vector2(0, -0.1f), -1);
    ASSERT_EQ(found->Length(), 2);
    // Results are ordered by z, lowest first: the ball at 1, then the ground at 3.
    EXPECT_EQ((*found)[0], Obj<Collider2D>(circle));
    EXPECT_EQ((*found)[1], Obj<Collider2D>(groundBox));
    // At x 5 the point is clear of the ball but inside the ground, which spans x -10 to 10 and y
    // -1 to 0. The next point, at y 5, is in neither and gives null.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(5, -0.5f), -1), Obj<Collider2D>(groundBox));
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(5, 5), -1), nullptr);
}

} // namespace
} // namespace TavroEngine
