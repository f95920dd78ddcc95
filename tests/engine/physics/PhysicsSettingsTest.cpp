// The stored forms of the physics settings and of physic materials, and what loading them does to the kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/utility/DynamicArray.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/messages/GlobalCallbacks.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/serialize/TransferUtility.h"
#include "platform/physics/PhysicsKit.h"
#include "tests/support/TestComponents.h"

namespace {

// The manager's stored form written by hand, so that values no setter allows can be stored.
struct StoredPhysicsSettings {
    // The defaults form a complete set of settings, so a test changes just the values it is about
    // and the rest load as ordinary ones.
    Vector3f gravity{0, -9.81f, 0};
    PPtr<PhysicMaterial> defaultMaterial;
    float bounceThreshold = 2, sleepVelocity = 0.15f, sleepAngularVelocity = 0.14f, maxAngularVelocity = 7;
    float minPenetrationForPenalty = 0.01f;
    int32_t solverIterationCount = 6;
    bool raycastsHitTriggers = true;
    // Row i is the mask of layer i, and bit j set means that layers i and j collide. A vector, not
    // a fixed array, so that a test can store fewer than 32 rows.
    std::vector<uint32_t> layerCollisionMatrix = std::vector<uint32_t>(32, 0xFFFFFFFFu);

    // PhysicsManager reads these bytes with its own transfer, so the order and width of the fields
    // here have to match what it expects. A field added or moved there must be added or moved here
    // too.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(gravity, "m_Gravity");
        transfer.Transfer(defaultMaterial, "m_DefaultMaterial");
        transfer.Transfer(bounceThreshold, "m_BounceThreshold");
        transfer.Transfer(sleepVelocity, "m_SleepVelocity");
        transfer.Transfer(sleepAngularVelocity, "m_SleepAngularVelocity");
        transfer.Transfer(maxAngularVelocity, "m_MaxAngularVelocity");
        transfer.Transfer(minPenetrationForPenalty, "m_MinPenetrationForPenalty");
        transfer.Transfer(solverIterationCount, "m_SolverIterationCount");
        transfer.Transfer(raycastsHitTriggers, "m_RaycastsHitTriggers");
        // The bool before this leaves the stream at an uneven offset. The padding must stand where
        // the manager expects it, or the length of the matrix would be read from shifted bytes.
        transfer.Align();
        transfer.Transfer(layerCollisionMatrix, "m_LayerCollisionMatrix");
    }
};

class PhysicsSettingsTest : public ::testing::Test {
protected:
    // The snapshot is taken before any test makes a manager, because making one already changes
    // the kit: its Reset sets the minimum penetration to 0.01.
    void SetUp() override {
        EnsurePhysicsModuleStarted();
        kitSettings = PhysicsManager::ReadKitSettings();
    }
    void TearDown() override {
        // Newest first, so that what was made from or points at an earlier object goes before it.
        // Game objects are inserted at the front of the list and therefore go last.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            DestroyObjectImmediate(*it);
        // Loading a manager pushes its settings into the shared scene; the project's manager takes it back, and the
        // settings only the kit keeps are put back as they were.
        GetPhysicsManagerPtr()->AwakeFromLoad(kDefaultAwakeFromLoad);
        // Comes after the destruction and the awake, so that whatever either of them did to these
        // values is overwritten.
        PhysicsManager::ApplyKitSettings(kitSettings);
    }
    // Makes an object with its Reset defaults and hands it to the fixture, which destroys it in
    // TearDown; callers must not destroy it themselves. It is not woken, so a material made here
    // still needs an AwakeFromLoad before it has a kit material.
    template <class T> T* Make() {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        object->Reset();
        made.push_back(object);
        return object;
    }
    // Takes the hand-written form the whole way a stored manager goes: bytes, read, awake. The
    // manager returned is not the project's, yet it writes into the one shared scene, so the last
    // one loaded decides what the kit holds.
    PhysicsManager* Load(StoredPhysicsSettings& stored) {
        DynamicArray<uint8_t> buffer(kMemTempAlloc);
        // The callback has no captures, so the settings reach it through the untyped pointer
        // passed last; the cast inside must name the same type as that argument.
        EXPECT_TRUE(WriteToBufferWith(
            buffer, 0, [](BinaryWriteTransfer& transfer, void* data) {
                static_cast<StoredPhysicsSettings*>(data)->Transfer(transfer);
            }, &stored));
        // Made before the read, since making a manager resets the kit's minimum penetration to
        // 0.01 and would otherwise wipe out the value just read.
        PhysicsManager* manager = Make<PhysicsManager>();
        EXPECT_TRUE(ReadObjectFromBuffer(*manager, buffer, 0));
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        return manager;
    }
    // Writes the source and reads the bytes into a new object of the same class. The copy is not
    // woken: a caller that wants its values in the kit wakes it, except for the manager settings
    // that a read hands over at once.
    template <class T> T* RoundTrip(T& source) {
        DynamicArray<uint8_t> buffer(kMemTempAlloc);
        EXPECT_TRUE(WriteObjectToBuffer(source, buffer, 0));
        T* target = Make<T>();
        EXPECT_TRUE(ReadObjectFromBuffer(*target, buffer, 0));
        // A component's stored form names its game object, which does not list the copy: the copy is detached
        // again, or it would point at that game object once it is destroyed.
        if constexpr (std::is_base_of_v<Component, T>)
            target->SetGameObjectInternal(nullptr);
        return target;
    }
    // Asks for the current scene on each call, so it still works after a rebuild. An index the
    // scene does not know fails the expectation but lets the test go on with a default
    // description.
    static physkit::MaterialDesc KitMaterial(int index) {
        physkit::MaterialDesc desc;
        EXPECT_TRUE(GetPhysicsScene()->getMaterial(index, desc));
        return desc;
    }

    // Destroyed from back to front, so a position in this list is a lifetime: the front outlives
    // the rest.
    std::vector<Object*> made;
    // The kit's own values from before the test, put back in TearDown.
    PhysicsManager::KitSettings kitSettings{};
};

// The bounce and sleep thresholds, the largest turn rate and the minimum penetration live in the kit only: a read
// hands them over at once, a write takes them from the kit, a Reset or a new manager gives the kit a minimum
// penetration of 0.01, and a rebuilt scene keeps them.
TEST_F(PhysicsSettingsTest, TheSettingsTheKitKeepsAreReadFromItAndWrittenToIt) {
    // This pointer is good until the scene is rebuilt further down; from there on the scene is
    // fetched anew.
    physkit::Scene* scene = GetPhysicsScene();
    StoredPhysicsSettings stored;
    stored.bounceThreshold = 3;
    stored.minPenetrationForPenalty = 0.05f;
    DynamicArray<uint8_t> buffer(kMemTempAlloc);
    // Written and read by hand instead of through Load, because Load also wakes the manager and
    // the values have to be in the kit before that.
    ASSERT_TRUE(WriteToBufferWith(
        buffer, 0, [](BinaryWriteTransfer& transfer, void* data) {
            static_cast<StoredPhysicsSettings*>(data)->Transfer(transfer);
        }, &stored));
    PhysicsManager* manager = Make<PhysicsManager>();
    ASSERT_TRUE(ReadObjectFromBuffer(*manager, buffer, 0));
    // The kit takes the bounce threshold as a negative approach speed, so a stored 3 arrives as
    // -3.
    EXPECT_FLOAT_EQ(scene->getParameter(physkit::Parameter::kBounceThreshold), -3.0f) << "before any awake";
    EXPECT_FLOAT_EQ(scene->getParameter(physkit::Parameter::kSkinWidth), 0.05f);

    // Changed behind the managers' backs: a manager that kept its own copy would still answer 3
    // and 7 below.
    scene->setParameter(physkit::Parameter::kBounceThreshold, -4.0f);
    scene->setParameter(physkit::Parameter::kMaxAngularVelocity, 9.0f);
    // The project's manager was not the one that read the settings, but both ask the same scene,
    // and -4 there reads as 4.
    EXPECT_EQ(GetPhysicsManagerPtr()->GetBounceThreshold(), 4.0f);
    PhysicsManager* written = RoundTrip(*manager);
    EXPECT_EQ(written->GetBounceThreshold(), 4.0f);
    EXPECT_EQ(written->GetMaxAngularVelocity(), 9.0f);
    // The write takes 0.05 from the kit, making the copy sets the kit to 0.01, and the read then
    // puts 0.05 back.
    EXPECT_FLOAT_EQ(written->GetMinPenetrationForPenalty(), 0.05f);

    written->Reset();
    EXPECT_FLOAT_EQ(scene->getParameter(physkit::Parameter::kSkinWidth), 0.01f);
    // Moved away from 0.01 first, so that the value found next can only come from the new manager.
    scene->setParameter(physkit::Parameter::kSkinWidth, 0.2f);
    Make<PhysicsManager>();
    EXPECT_FLOAT_EQ(scene->getParameter(physkit::Parameter::kSkinWidth), 0.01f) << "a new manager";

    // The scene is replaced only when it holds no actors, so one left over here would make the
    // rest of the test meaningless.
    ASSERT_EQ(scene->getActorCount(), 0);
    // Gives the old scene a step to its count, so that a count of zero afterwards shows a new
    // scene.
    scene->simulate(0);
    GlobalCallbacks::Get()[GlobalCallbacks::kDidUnloadUnusedAssets].Invoke();
    ASSERT_EQ(GetPhysicsScene()->getStepCount(), 0u) << "rebuilt";
    // The -4 and 9 were set on the old scene directly, so the rebuild has to carry over the kit's
    // values, not those the manager was loaded with.
    EXPECT_FLOAT_EQ(GetPhysicsScene()->getParameter(physkit::Parameter::kBounceThreshold), -4.0f);
    EXPECT_FLOAT_EQ(GetPhysicsScene()->getParameter(physkit::Parameter::kMaxAngularVelocity), 9.0f);
    EXPECT_FLOAT_EQ(GetPhysicsScene()->getParameter(physkit::Parameter::kSkinWidth), 0.01f);
}

// The manager lists the collider classes that can be made, the base itself not among them.
TEST_F(PhysicsSettingsTest, TheManagerListsEveryColliderClassThatCanBeMade) {
    const std::vector<int32_t>& ids = GetPhysicsManagerPtr()->GetColliderClassIDs();
    for (int32_t id : {BoxCollider::kClassID, SphereCollider::kClassID, CapsuleCollider::kClassID,
                       MeshCollider::kClassID, RaycastCollider::kClassID, CharacterController::kClassID,
                       WheelCollider::kClassID})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    EXPECT_EQ(std::find(ids.begin(), ids.end(), Collider::kClassID), ids.end());
    // The list may hold more classes than the seven named above; whatever else is in it must still
    // derive from Collider.
    for (int32_t id : ids)
        EXPECT_TRUE(Object::IsDerivedFrom(id, Collider::kClassID)) << id;
}

// Loads values no setter would let through and checks both the manager's fields and what the kit
// received.
TEST_F(PhysicsSettingsTest, LoadedSettingsReachTheKitWithinTheirLimits) {
    // The iteration count is held within 1 to 100: 0 is raised to 1, 500 is cut to 100, and 6
    // passes unchanged.
    const struct {
        int32_t stored;
        int expected;
    } iterations[] = {{0, 1}, {6, 6}, {500, 100}};
    for (const auto& row : iterations) {
        StoredPhysicsSettings stored;
        stored.solverIterationCount = row.stored;
        EXPECT_EQ(Load(stored)->GetSolverIterationCount(), row.expected) << row.stored;
    }

    StoredPhysicsSettings stored;
    stored.gravity = Vector3f(0, -20, 0);
    stored.bounceThreshold = 3;
    stored.sleepVelocity = 0.2f;
    stored.raycastsHitTriggers = false;
    // Three rows: layer 0 ignores itself, layer 1 ignores layer 5; the missing rows collide with everything.
    stored.layerCollisionMatrix = {0xFFFFFFFEu, ~(1u << 5), 0xFFFFFFFFu};
    PhysicsManager* manager = Load(stored);
    EXPECT_EQ(manager->GetGravity().y, -20.0f);
    EXPECT_FALSE(manager->GetRaycastsHitTriggers());
    // The three stored rows are filled up to 32 with full masks, so row 31 collides with
    // everything although it was never stored.
    ASSERT_EQ(manager->GetLayerCollisionMatrix().size(), 32u);
    EXPECT_EQ(manager->GetLayerCollisionMatrix()[31], 0xFFFFFFFFu);
    physkit::Scene* scene = GetPhysicsScene();
    // Row 0 is 0xFFFFFFFE: bit 0 is clear, so layer 0 misses itself, while bit 1 is set and it
    // still meets layer 1.
    EXPECT_FALSE(scene->getGroupCollisionFlag(0, 0));
    EXPECT_TRUE(scene->getGroupCollisionFlag(0, 1));
    EXPECT_FALSE(scene->getGroupCollisionFlag(1, 5));
    EXPECT_TRUE(scene->getGroupCollisionFlag(20, 30));
    EXPECT_FLOAT_EQ(scene->getParameter(physkit::Parameter::kBounceThreshold), -3.0f);
    // The kit holds the square of the sleep velocity: 0.2 becomes 0.04.
    EXPECT_FLOAT_EQ(scene->getParameter(physkit::Parameter::kDefaultSleepLinVelSquared), 0.04f);

    // Written back as loaded.
    PhysicsManager* again = RoundTrip(*manager);
    EXPECT_EQ(again->GetBounceThreshold(), 3.0f);
    // The kit holds 0.04, so this is the root of that square, which comes back as exactly the 0.2
    // that was stored.
    EXPECT_EQ(again->GetSleepVelocity(), 0.2f);
    EXPECT_EQ(again->GetGravity().y, -20.0f);
    EXPECT_EQ(again->GetLayerCollisionMatrix()[1], ~(1u << 5));
}

TEST_F(PhysicsSettingsTest, PhysicMaterialsKeepTheirFieldsAndGiveShapesTheirKitMaterial) {
    auto* material = Make<PhysicMaterial>();
    material->SetName("Ice");
    material->SetDynamicFriction(0.05f);
    material->SetStaticFriction(0.1f);
    material->SetBounciness(1.5f); // beyond the kit's range: clamped there, kept here
    material->SetFrictionCombine(1);
    material->SetBounceCombine(3);
    // The copy is not woken yet, so the checks that follow are about the stored fields alone, and
    // the bounciness of 1.5 is still unclamped.
    PhysicMaterial* loaded = RoundTrip(*material);
    EXPECT_EQ(loaded->GetDynamicFriction(), 0.05f);
    EXPECT_EQ(loaded->GetStaticFriction(), 0.1f);
    EXPECT_EQ(loaded->GetBounciness(), 1.5f);
    EXPECT_EQ(loaded->GetFrictionCombine(), 1);
    EXPECT_EQ(loaded->GetBounceCombine(), 3);
    EXPECT_STREQ(loaded->GetName(), "Ice");

    // Waking is what gives the material its place in the kit; the index below would not be its own
    // without it.
    loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Later awakes update the same kit material, so this index stays valid for the rest of the
    // test.
    const int index = loaded->GetMaterialIndex();
    ASSERT_GT(index, 2); // 0 is the default, 1 and 2 the frictionless pair every scene has
    const physkit::MaterialDesc kit = KitMaterial(index);
    EXPECT_EQ(kit.dynamicFriction, 0.05f);
    EXPECT_EQ(kit.restitution, 1.0f);
    EXPECT_EQ(kit.frictionCombine, 1);
    EXPECT_EQ(kit.restitutionCombine, 3);
    // A code the kit does not know reaches it as it is (the kit averages for it).
    loaded->SetBounceCombine(7);
    loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(KitMaterial(index).restitutionCombine, 7);
    // The earlier code is put back and handed on before the material is used on a collider.
    loaded->SetBounceCombine(3);
    loaded->AwakeFromLoad(kDefaultAwakeFromLoad);

    GameObject* gameObject = MakeTestGameObject("iced");
    // At the front, so the game object is destroyed after the materials in the list, even though
    // it was made later.
    made.insert(made.begin(), gameObject);
    auto* box = AddTestComponent<BoxCollider>(*gameObject);
    ASSERT_NE(box->GetShape(), nullptr);
    EXPECT_EQ(box->GetShape()->getMaterial(), 0);
    box->SetMaterial(loaded);
    // A shape refers to its material by index, so taking the collider's material away sends it
    // back to index 0, the default.
    EXPECT_EQ(box->GetShape()->getMaterial(), index);
    box->SetMaterial(nullptr);
    EXPECT_EQ(box->GetShape()->getMaterial(), 0);

    // As the project's default material it fills kit material 0; without it the fixed values return.
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // The setter copies the material into the kit at once; no awake is needed in between.
    manager->SetDefaultMaterial(loaded);
    EXPECT_EQ(KitMaterial(0).dynamicFriction, 0.05f);
    // The project's manager outlives this test while the material is destroyed in TearDown, so the
    // reference must not stay.
    manager->SetDefaultMaterial(nullptr);
    EXPECT_FLOAT_EQ(KitMaterial(0).dynamicFriction, 0.6f);
}

// The second friction pair and its direction reach the kit material; a direction shorter than 0.1 switches the
// anisotropy off. The project's default material follows the asset whenever the asset is woken again.
TEST_F(PhysicsSettingsTest, PhysicMaterialAnisotropyAndTheDefaultMaterialReachTheKit) {
    auto* material = Make<PhysicMaterial>();
    material->SetName("Grooved");
    // Length 2 on purpose: the asset keeps the vector as given, and the kit receives it scaled to
    // length 1, here (0, 1, 0).
    material->SetFrictionDirection2(Vector3f(0, 2, 0));
    material->SetDynamicFriction2(0.3f);
    material->SetStaticFriction2(0.35f);
    PhysicMaterial* loaded = RoundTrip(*material);
    EXPECT_EQ(loaded->GetFrictionDirection2().y, 2.0f);
    EXPECT_EQ(loaded->GetDynamicFriction2(), 0.3f);
    EXPECT_EQ(loaded->GetStaticFriction2(), 0.35f);
    loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
    physkit::MaterialDesc kit = KitMaterial(loaded->GetMaterialIndex());
    EXPECT_EQ(kit.dynamicFrictionV, 0.3f);
    EXPECT_EQ(kit.staticFrictionV, 0.35f);
    EXPECT_EQ(kit.dirOfAnisotropy.x, 0.0f);
    EXPECT_EQ(kit.dirOfAnisotropy.y, 1.0f);
    EXPECT_EQ(kit.dirOfAnisotropy.z, 0.0f);
    EXPECT_NE(kit.flags & physkit::kMaterialAnisotropic, 0u);

    // At 0.05 this is below the 0.1 limit, so the kit gets a zero direction and the flag is
    // cleared, rather than 0.05 being scaled up to 1.
    loaded->SetFrictionDirection2(Vector3f(0, 0.05f, 0));
    loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
    kit = KitMaterial(loaded->GetMaterialIndex());
    EXPECT_EQ(kit.dirOfAnisotropy.y, 0.0f);
    EXPECT_EQ(kit.flags & physkit::kMaterialAnisotropic, 0u);

    PhysicsManager* manager = GetPhysicsManagerPtr();
    manager->SetDefaultMaterial(loaded);
    EXPECT_EQ(KitMaterial(0).dynamicFrictionV, 0.3f);
    // Changed and woken again, the default material copies itself into kit material 0.
    loaded->SetFrictionDirection2(Vector3f(3, 0, 0));
    loaded->SetBounciness(0.25f);
    // One awake updates two kit materials: the asset's own, and number 0 because it is the
    // default. The direction (3, 0, 0) arrives there as (1, 0, 0).
    loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(KitMaterial(0).restitution, 0.25f);
    EXPECT_EQ(KitMaterial(0).dirOfAnisotropy.x, 1.0f);
    EXPECT_NE(KitMaterial(0).flags & physkit::kMaterialAnisotropic, 0u);
    manager->SetDefaultMaterial(nullptr);
    kit = KitMaterial(0);
    EXPECT_FLOAT_EQ(kit.dynamicFriction, 0.6f);
    EXPECT_EQ(kit.dynamicFrictionV, 0.0f);
    EXPECT_EQ(kit.dirOfAnisotropy.x, 1.0f);
    // Kit material 0 still has a unit direction, but with the flag clear the anisotropy is off.
    EXPECT_EQ(kit.flags, 0u);
}

// The values are set away from a new body's, such as a mass of 1 and gravity switched on, so that
// a field missing from the stored form shows up.
TEST_F(PhysicsSettingsTest, RigidBodyFieldsRoundTrip) {
    GameObject* gameObject = MakeTestGameObject("body");
    made.insert(made.begin(), gameObject);
    auto* body = AddTestComponent<Rigidbody>(*gameObject);
    body->SetMass(3);
    body->SetDrag(0.5f);
    body->SetUseGravity(false);
    // Two separate bits, 66 together, so the mask has to survive as a whole and not as a single
    // choice.
    body->SetConstraints(2 | 64);
    body->SetInterpolation(1);
    body->SetCollisionDetectionMode(2);
    Rigidbody* loaded = RoundTrip(*body);
    EXPECT_EQ(loaded->GetMass(), 3.0f);
    EXPECT_EQ(loaded->GetDrag(), 0.5f);
    EXPECT_FALSE(loaded->GetUseGravity());
    EXPECT_EQ(loaded->GetConstraints(), 2 | 64);
    EXPECT_EQ(loaded->GetInterpolation(), 1);
    EXPECT_EQ(loaded->GetCollisionDetectionMode(), 2);
}

TEST_F(PhysicsSettingsTest, JointsAndConstantForcesRoundTrip) {
    GameObject* gameObject = MakeTestGameObject("jointed");
    made.insert(made.begin(), gameObject);
    // The joints below act on the body of their own game object, so it is added before them.
    auto* own = AddTestComponent<Rigidbody>(*gameObject);
    GameObject* otherObject = MakeTestGameObject("other");
    // The list now starts with this object and then the jointed one, so the joints are destroyed
    // before the body they are connected to.
    made.insert(made.begin(), otherObject);
    auto* other = AddTestComponent<Rigidbody>(*otherObject);
    auto* hinge = AddTestComponent<HingeJoint>(*gameObject);
    hinge->SetConnectedBody(other);
    hinge->SetAnchor(Vector3f(0, 1, 0));
    hinge->SetAxis(Vector3f(0, 0, 1));
    hinge->SetBreakForce(50);
    hinge->SetEnableCollision(true);
    hinge->SetUseSpring(true);
    // The third value is the target position, the 30 checked below; in the motor the third is the
    // free spin flag, and the limits run minimum, maximum, then the bounce of each end.
    hinge->SetSpring(JointSpring{10, 2, 30});
    hinge->SetMotor(JointMotor{90, 5, 1});
    hinge->SetLimits(JointLimits{-20, 40, 0.1f, 0.2f});
    HingeJoint* loaded = RoundTrip(*hinge);
    // The connected body is stored as a reference, so the copy must find the same live object and
    // not a duplicate of it.
    EXPECT_EQ(loaded->GetConnectedBody(), other);
    EXPECT_EQ(loaded->GetAnchor(), Vector3f(0, 1, 0));
    EXPECT_EQ(loaded->GetAxis(), Vector3f(0, 0, 1));
    EXPECT_EQ(loaded->GetBreakForce(), 50.0f);
    EXPECT_TRUE(loaded->GetEnableCollision());
    EXPECT_TRUE(loaded->useSpring);
    EXPECT_EQ(loaded->spring.targetPosition, 30.0f);
    EXPECT_EQ(loaded->motor.freeSpin, 1);
    EXPECT_EQ(loaded->limits.max, 40.0f);
    EXPECT_EQ(loaded->limits.maxBounce, 0.2f);

    // A fixed joint keeps only its connected body of the frame fields.
    auto* fixed = AddTestComponent<FixedJoint>(*gameObject);
    fixed->SetConnectedBody(other);
    // Set so that its absence can be seen: the anchor is not stored, and the copy keeps the zero
    // its Reset gave it.
    fixed->SetAnchor(Vector3f(3, 3, 3));
    fixed->SetBreakTorque(7);
    FixedJoint* loadedFixed = RoundTrip(*fixed);
    EXPECT_EQ(loadedFixed->GetConnectedBody(), other);
    EXPECT_EQ(loadedFixed->GetAnchor(), Vector3f(0, 0, 0));
    EXPECT_EQ(loadedFixed->GetBreakTorque(), 7.0f);

    // A spring joint stores its anchors but no axis, then its spring and distances.
    auto* spring = AddTestComponent<SpringJoint>(*gameObject);
    spring->SetConnectedBody(other);
    spring->SetAnchor(Vector3f(0, 2, 0));
    spring->SetAxis(Vector3f(0, 0, 1));
    spring->m_Spring = 9;
    spring->m_MaxDistance = 3;
    SpringJoint* loadedSpring = RoundTrip(*spring);
    EXPECT_EQ(loadedSpring->GetConnectedBody(), other);
    EXPECT_EQ(loadedSpring->GetAnchor(), Vector3f(0, 2, 0));
    // The z axis set on the source was not stored, so the copy shows the default x axis.
    EXPECT_EQ(loadedSpring->GetAxis(), Vector3f(1, 0, 0));
    EXPECT_EQ(loadedSpring->m_Spring, 9.0f);
    // Never set on the source: 0.2 is the default.
    EXPECT_EQ(loadedSpring->m_Damper, 0.2f);
    EXPECT_EQ(loadedSpring->m_MaxDistance, 3.0f);

    auto* probe = AddTestComponent<RaycastCollider>(*gameObject);
    probe->SetCenter(Vector3f(0, 0.5f, 0));
    probe->SetLength(4);
    RaycastCollider* loadedProbe = RoundTrip(*probe);
    EXPECT_EQ(loadedProbe->GetCenter(), Vector3f(0, 0.5f, 0));
    EXPECT_EQ(loadedProbe->GetLength(), 4.0f);

    auto* force = AddTestComponent<ConstantForce>(*gameObject);
    force->m_Force = Vector3f(1, 2, 3);
    force->m_RelativeTorque = Vector3f(0, 0, 4);
    ConstantForce* loadedForce = RoundTrip(*force);
    EXPECT_EQ(loadedForce->m_Force, Vector3f(1, 2, 3));
    EXPECT_EQ(loadedForce->m_RelativeTorque, Vector3f(0, 0, 4));
    auto* character = AddTestComponent<CharacterJoint>(*gameObject);
    // Written to the field directly. A live kit joint would take it at its next creation, but the
    // stored form comes from the fields, so none is needed here.
    character->m_SwingAxis = Vector3f(0, 0, 1);
    character->m_HighTwistLimit.limit = 33;
    CharacterJoint* loadedCharacter = RoundTrip(*character);
    EXPECT_EQ(loadedCharacter->m_SwingAxis, Vector3f(0, 0, 1));
    EXPECT_EQ(loadedCharacter->m_HighTwistLimit.limit, 33.0f);
    // Not touched on the source, so this is the default of -20, which shows that the change to the
    // high end did not spill into the low one.
    EXPECT_EQ(loadedCharacter->m_LowTwistLimit.limit, -20.0f);
    auto* configurable = AddTestComponent<ConfigurableJoint>(*gameObject);
    configurable->m_YMotion = 1;
    configurable->m_SlerpDrive.positionSpring = 12;
    configurable->m_SwapBodies = true;
    ConfigurableJoint* loadedConfigurable = RoundTrip(*configurable);
    EXPECT_EQ(loadedConfigurable->m_YMotion, 1);
    EXPECT_EQ(loadedConfigurable->m_SlerpDrive.positionSpring, 12.0f);
    EXPECT_TRUE(loadedConfigurable->m_SwapBodies);
    (void)own;
}

} // namespace
