// The 2D world over Box2D: collision messages reach both sides with their own normal, touches that start and end
// between two reports give nothing, point queries list colliders by depth.
#include <gtest/gtest.h>

#include <box2d/box2d.h>
#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/hooks/RootMotionData.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/ContactTracker2D.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/2d/Rigidbody2D.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/core/utility/DynamicArray.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TestClassIDs.h"

namespace {

// Records the 2D collision messages its game object receives, as the receiver sees them.
class Collision2DRecorder : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(Collision2DRecorder, Component, TestClassIDs::kCollision2DRecorder, false)
    Collision2DRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~Collision2DRecorder() override = default;

    struct Received {
        std::string message;
        Collider2D* other = nullptr;
        Vector2f normal;
        Vector2f relativeVelocity; // the receiver's body minus the other's
    };
    std::vector<Received> received;
};

void Record2DCollision(Object* receiver, int32_t messageID, MessageArgument& argument) {
    const auto* record = argument.GetPointer<const ContactRecord2D>();
    Collision2DRecorder::Received entry;
    entry.message = GetMessageHandler()->GetMessageName(messageID);
    // Flipped: A's side receives; the other side is B and the normal (A to B) is turned to point at A.
    entry.other = record->flipped ? record->colliderB : record->colliderA;
    entry.normal = record->flipped ? Vector2f(-record->normal.x, -record->normal.y) : record->normal;
    entry.relativeVelocity = record->flipped ? Vector2f(-record->relativeVelocity.x, -record->relativeVelocity.y)
                                             : record->relativeVelocity;
    static_cast<Collision2DRecorder*>(receiver)->received.push_back(entry);
}

void EnsureRecorder2DRegistered() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterClassCallbacksFor<Collision2DRecorder>();
    Object::RegisterClassesFromCallbacks();
    for (const MessageDefinition* message : {&kOnCollisionEnter2D, &kOnCollisionStay2D, &kOnCollisionExit2D})
        RegisterMessageHandler(Collision2DRecorder::kClassID, *message, &Record2DCollision, kCollision2DParameter);
    CloseMessageHandlers();
}

class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsurePhysics2DModuleStarted();
        EnsureRecorder2DRegistered();
    }
    void TearDown() override {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyObjectImmediate(*it);
        objects.clear();
        EXPECT_EQ(GetContactTracker2D().RecordCount(), 0u);
    }
    GameObject* Make(const char* name, const Vector3f& position) {
        GameObject* gameObject = MakeTestGameObject(name);
        gameObject->GetTransform()->SetPosition(position);
        objects.push_back(gameObject);
        return gameObject;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            Physics2DFixedUpdate();
    }
    std::vector<GameObject*> objects;
};

TEST_F(Physics2DTest, ABodyHittingAnotherGetsCollisionEnterWithTheNormalOfItsSide) {
    GameObject* ground = Make("ground", Vector3f(0, -0.5f, 0));
    auto* groundBox = AddTestComponent<BoxCollider2D>(*ground);
    groundBox->SetSize(Vector2f(20, 1));
    auto* groundRecorder = AddTestComponent<Collision2DRecorder>(*ground);
    GameObject* ball = Make("ball", Vector3f(0, 2, 0));
    auto* circle = AddTestComponent<CircleCollider2D>(*ball);
    auto* body = AddTestComponent<Rigidbody2D>(*ball);
    auto* ballRecorder = AddTestComponent<Collision2DRecorder>(*ball);
    ASSERT_EQ(circle->GetAttachedRigidbody(), body);

    Steps(60);
    ASSERT_FALSE(ballRecorder->received.empty());
    ASSERT_FALSE(groundRecorder->received.empty());
    EXPECT_EQ(ballRecorder->received[0].message, "OnCollisionEnter2D");
    EXPECT_EQ(groundRecorder->received[0].message, "OnCollisionEnter2D");
    EXPECT_EQ(ballRecorder->received[0].other, groundBox);
    EXPECT_EQ(groundRecorder->received[0].other, circle);
    // The normal points from the other collider towards the receiver.
    EXPECT_GT(ballRecorder->received[0].normal.y, 0.9f);
    EXPECT_LT(groundRecorder->received[0].normal.y, -0.9f);
    EXPECT_EQ(ballRecorder->received.back().message, "OnCollisionStay2D");
    // The ball rests on the ground, and its mass is the stored one whatever the circle's area.
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 0.5f, 0.05f);
    body->SetMass(3);
    circle->SetRadius(0.25f);
    EXPECT_FLOAT_EQ(body->GetSimulatedMass(), 3.0f);
}

// A box sliding over a floor of four pieces touches it through several fixture contacts, some with the floor's
// fixture first and some with the box's; the pair's relative velocity must keep the record's sign in all of them.
TEST_F(Physics2DTest, RelativeVelocityKeepsItsSignWhateverTheFixtureOrderOfTheContact) {
    GameObject* floor = Make("floor", Vector3f(0, -0.5f, 0));
    auto* pieces = AddTestComponent<PolygonCollider2D>(*floor);
    pieces->SetPathCount(4);
    for (int i = 0; i < 4; ++i) {
        const float x = -4.0f + 2.0f * float(i);
        pieces->SetPath(i, {Vector2f(x, -0.5f), Vector2f(x + 2, -0.5f), Vector2f(x + 2, 0.5f), Vector2f(x, 0.5f)});
    }
    GameObject* box = Make("box", Vector3f(-3, 0.5f, 0));
    auto* boxCollider = AddTestComponent<BoxCollider2D>(*box);
    auto* boxRecorder = AddTestComponent<Collision2DRecorder>(*box);
    auto* body = AddTestComponent<Rigidbody2D>(*box);
    body->SetGravityScale(0);
    body->SetFixedAngle(true);
    ASSERT_EQ(boxCollider->GetAttachedRigidbody(), body);
    // The floor's fixtures go and come back around a far collider that takes some of their freed broad-phase IDs:
    // the floor's pieces then sit both below and above the box's ID, so its contacts come in both fixture orders.
    pieces->SetEnabled(false);
    AddTestComponent<BoxCollider2D>(*Make("far", Vector3f(0, 50, 0)));
    pieces->SetEnabled(true);

    bool floorFirst = false, boxFirst = false;
    int checked = 0;
    for (int step = 0; step < 90; ++step) {
        body->GetBody()->SetLinearVelocity(b2Vec2(4, -1));
        boxRecorder->received.clear();
        Steps(1);
        for (b2Contact* contact = GetPhysics2DWorld()->GetContactList(); contact; contact = contact->GetNext()) {
            if (!contact->IsTouching())
                continue;
            (contact->GetFixtureA()->GetBody() == body->GetBody() ? boxFirst : floorFirst) = true;
        }
        for (const auto& entry : boxRecorder->received) {
            if (entry.message == "OnCollisionExit2D")
                continue;
            ++checked;
            // The box moves right over a floor that stays put.
            EXPECT_GT(entry.relativeVelocity.x, 1.0f) << "step " << step << " " << entry.message;
        }
    }
    ASSERT_TRUE(floorFirst && boxFirst) << "the floor's contacts never came in both fixture orders";
    EXPECT_GT(checked, 30);
}

// Built-in root motion reaches a 2D body through "OnAnimatorMoveBuiltin", which it marks applied.
TEST_F(Physics2DTest, RootMotionMovesAKinematicBodyAndKeepsADynamicOnesShareOfItsOwnVerticalSpeed) {
    auto send = [](GameObject* gameObject, RootMotionData& data) {
        MessageArgument argument = MessageArgument::FromPointer(&data, kRootMotionParameter);
        gameObject->SendMessageAny(kOnAnimatorMoveBuiltin, argument);
    };
    const Quaternionf quarter(0, 0, std::sin(0.25f * 3.14159265f), std::cos(0.25f * 3.14159265f));
    GameObject* carried = Make("carried", Vector3f(1, 2, 0));
    auto* kinematic = AddTestComponent<Rigidbody2D>(*carried);
    kinematic->SetIsKinematic(true);
    RootMotionData step{Vector3f(0.5f, -0.25f, 3), quarter, 0, false};
    send(carried, step);
    EXPECT_TRUE(step.didApply);
    EXPECT_NEAR(kinematic->GetBody()->GetPosition().x, 1.5f, 1e-5f);
    EXPECT_NEAR(kinematic->GetBody()->GetPosition().y, 1.75f, 1e-5f);
    EXPECT_NEAR(kinematic->GetBody()->GetAngle(), 0.5f * 3.14159265f, 1e-5f);
    RootMotionData done{Vector3f(9, 9, 0), quarter, 0, true};
    send(carried, done);
    EXPECT_NEAR(kinematic->GetBody()->GetPosition().x, 1.5f, 1e-5f);

    // No frame time here: the animation adds no velocity, and the body keeps a quarter of its vertical speed.
    GameObject* thrown = Make("thrown", Vector3f(0, 0, 0));
    auto* dynamic = AddTestComponent<Rigidbody2D>(*thrown);
    dynamic->GetBody()->SetLinearVelocity(b2Vec2(5, 4));
    RootMotionData jump{Vector3f(0.2f, 0.1f, 0), Quaternionf(), 0.25f, false};
    send(thrown, jump);
    EXPECT_TRUE(jump.didApply);
    EXPECT_NEAR(dynamic->GetVelocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(dynamic->GetVelocity().y, 1.0f, 1e-5f);
}

TEST_F(Physics2DTest, OverlapPointAllListsCollidersByDepth) {
    struct Placed {
        const char* name;
        float z;
        int layer;
    } placed[] = {{"far", 5, 0}, {"near", -2, 0}, {"middle", 1, 0}, {"other layer", 0, 8}, {"beyond", 50, 0}};
    std::vector<Collider2D*> colliders;
    for (const Placed& entry : placed) {
        GameObject* gameObject = Make(entry.name, Vector3f(1, 1, entry.z));
        gameObject->SetLayer(entry.layer);
        colliders.push_back(AddTestComponent<BoxCollider2D>(*gameObject));
    }
    GameObject* away = Make("away", Vector3f(10, 10, 0));
    AddTestComponent<CircleCollider2D>(*away);

    const std::vector<Collider2D*> found = OverlapPointAll2D(Vector2f(1.2f, 0.9f), ~(1u << 8), -10, 10);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], colliders[1]);
    EXPECT_EQ(found[1], colliders[2]);
    EXPECT_EQ(found[2], colliders[0]);
    EXPECT_EQ(OverlapPointAll2D(Vector2f(1.2f, 0.9f), 0xFFFFFFFFu, -1e9f, 1e9f).size(), 5u);
    EXPECT_TRUE(OverlapPointAll2D(Vector2f(5, 5), 0xFFFFFFFFu, -1e9f, 1e9f).empty());
    // Ends are inside the range; a range with a bound that is not a number holds nothing.
    EXPECT_EQ(OverlapPointAll2D(Vector2f(1.2f, 0.9f), ~(1u << 8), 1, 5).size(), 2u);
    EXPECT_TRUE(OverlapPointAll2D(Vector2f(1.2f, 0.9f), 0xFFFFFFFFu, std::nanf(""), 10).empty());
}

// The record rules alone, without a world: the colliders are only names here.
TEST(ContactTracker2DTest, ATouchBetweenTwoReportsGivesNothingAndARebuildContinuesAsStaying) {
    alignas(8) char storage[2];
    auto* a = reinterpret_cast<Collider2D*>(&storage[0]);
    auto* b = reinterpret_cast<Collider2D*>(&storage[1]);
    const ContactTracker2D::Key key(1, 2);
    auto noSleep = [](const ContactRecord2D&) { return false; };
    auto states = [](const std::vector<ContactRecord2D>& messages) {
        std::vector<int32_t> out;
        for (const ContactRecord2D& message : messages)
            out.push_back(message.state);
        return out;
    };
    ContactTracker2D tracker;

    tracker.Begin(key, a, b, nullptr, nullptr, false);
    tracker.End(key, true);
    EXPECT_TRUE(tracker.CollectMessages(noSleep).empty());
    EXPECT_EQ(tracker.RecordCount(), 0u);

    // Two fixtures touching: the pair ends only with the last one.
    tracker.Begin(key, a, b, nullptr, nullptr, false);
    tracker.Begin(key, a, b, nullptr, nullptr, false);
    EXPECT_EQ(states(tracker.CollectMessages(noSleep)), std::vector<int32_t>{ContactRecord2D::kEntering});
    tracker.End(key, true);
    EXPECT_EQ(states(tracker.CollectMessages(noSleep)), std::vector<int32_t>{ContactRecord2D::kStaying});
    tracker.End(key, true);
    EXPECT_EQ(states(tracker.CollectMessages(noSleep)), std::vector<int32_t>{ContactRecord2D::kExiting});
    EXPECT_EQ(tracker.RecordCount(), 0u);

    // A rebuild of one collider's fixtures keeps the pair going; without a new touch it exits.
    tracker.Begin(key, a, b, nullptr, nullptr, false);
    tracker.CollectMessages(noSleep);
    tracker.MarkCollider(a, ContactRecord2D::kRebuilt);
    tracker.End(key, true);
    tracker.Begin(key, a, b, nullptr, nullptr, false);
    EXPECT_EQ(states(tracker.CollectMessages(noSleep)), std::vector<int32_t>{ContactRecord2D::kStaying});
    tracker.MarkCollider(b, ContactRecord2D::kRebuilt);
    tracker.End(key, true);
    EXPECT_EQ(states(tracker.CollectMessages(noSleep)), std::vector<int32_t>{ContactRecord2D::kExiting});

    // A pair ended while a collider is disabled goes without a message.
    tracker.Begin(key, a, b, nullptr, nullptr, false);
    tracker.CollectMessages(noSleep);
    tracker.End(key, false);
    EXPECT_TRUE(tracker.CollectMessages(noSleep).empty());
    EXPECT_EQ(tracker.RecordCount(), 0u);
}

// The records sit in a hash table keyed by the pair's instance IDs; a report walks its buckets in order. Pairs
// (1, 2) and (1, 3) hash to buckets 16 and 15 of the 32: (1, 3) is reported first, though its key is the larger.
TEST(ContactTracker2DTest, AReportFollowsThePairsHashBuckets) {
    struct Case {
        ContactTracker2D::Key key;
        uint32_t hash;
    };
    for (const Case& c : {Case{{1, 2}, 0xE40F8370u}, Case{{1, 3}, 0xE40C4D4Fu}, Case{{-8, 6}, 0x816344CBu}})
        EXPECT_EQ(ContactPairHash2D{}(c.key), c.hash) << c.key.idA << ", " << c.key.idB;

    alignas(8) char storage[3];
    auto* a = reinterpret_cast<Collider2D*>(&storage[0]);
    auto* b = reinterpret_cast<Collider2D*>(&storage[1]);
    auto* c = reinterpret_cast<Collider2D*>(&storage[2]);
    ContactTracker2D tracker;
    tracker.Begin(ContactTracker2D::Key(1, 2), a, b, nullptr, nullptr, false);
    tracker.Begin(ContactTracker2D::Key(1, 3), a, c, nullptr, nullptr, false);
    const std::vector<ContactRecord2D>& messages = tracker.CollectMessages([](const ContactRecord2D&) { return false; });
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].colliderB, c);
    EXPECT_EQ(messages[1].colliderB, b);
    tracker.Clear();
    EXPECT_EQ(tracker.RecordCount(), 0u);
}

// A layer number outside 0..31 changes nothing and is reported, naming the operation that failed.
TEST_F(Physics2DTest, LayerNumbersOutsideTheMatrixAreRefused) {
    auto* settings = static_cast<Physics2DSettings*>(
        Object::Produce(Physics2DSettings::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
    settings->Reset();
    LogCapture log;
    settings->IgnoreLayerCollision(32, 0, true);
    settings->IgnoreLayerCollision(0, -1, true);
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(-1, 3));
    const std::vector<LogCapture::Entry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text.rfind("Failed IgnoreLayerCollision : layer numbers must be between 0 and 31\n", 0), 0u);
    EXPECT_EQ(entries[2].text.rfind("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31\n", 0), 0u);
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_FALSE(settings->GetIgnoreLayerCollision(0, layer)) << layer;
    settings->IgnoreLayerCollision(3, 5, true);
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(5, 3)) << "both bits";
    settings->Reset();
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(5, 3)) << "a reset keeps the rows the matrix has";
    DestroySingleObject(settings);
}

// The settings' stored form written by hand, so that out-of-range values can be stored.
struct StoredSettings2D {
    Vector2f gravity{0, -9.81f};
    PPtr<PhysicsMaterial2D> material;
    int32_t velocityIterations = 0, positionIterations = -4;
    float tuning[11] = {1, 0.2f, 8, 100, 360, 5 /* penetration */, 0.2f, 0.75f, -1 /* time to sleep */, 0.01f, 2e7f};
    bool hitTriggers = true, startInColliders = true, changeStops = false;
    std::vector<uint32_t> matrix = std::vector<uint32_t>(3, 0u);
    template <class T> void Transfer(T& transfer) {
        transfer.Transfer(gravity, "m_Gravity");
        transfer.Transfer(material, "m_DefaultMaterial");
        transfer.Transfer(velocityIterations, "m_VelocityIterations");
        transfer.Transfer(positionIterations, "m_PositionIterations");
        const char* names[] = {"m_VelocityThreshold", "m_MaxLinearCorrection", "m_MaxAngularCorrection",
                               "m_MaxTranslationSpeed", "m_MaxRotationSpeed", "m_MinPenetrationForPenalty",
                               "m_BaumgarteScale", "m_BaumgarteTimeOfImpactScale", "m_TimeToSleep",
                               "m_LinearSleepTolerance", "m_AngularSleepTolerance"};
        for (int i = 0; i < 11; ++i)
            transfer.Transfer(tuning[i], names[i]);
        transfer.Transfer(hitTriggers, "m_RaycastsHitTriggers");
        transfer.Transfer(startInColliders, "m_RaycastsStartInColliders");
        transfer.Transfer(changeStops, "m_ChangeStopsCallbacks");
        transfer.Align();
        transfer.Transfer(matrix, "m_LayerCollisionMatrix");
    }
};

// Loaded settings are brought into range: at least one iteration, tuning values within their bounds; a short matrix
// stays as stored, its missing rows colliding until a change fills it; the stored form keeps the penetration value
// between the rotation speed and the Baumgarte scale.
TEST_F(Physics2DTest, LoadedSettingsAreKeptInRangeAndLoadingWakesSleepingBodies) {
    StoredSettings2D stored;
    DynamicArray<uint8_t> buffer(kMemTempAlloc);
    ASSERT_TRUE(WriteToBufferWith(
        buffer, 0, [](BinaryWriteTransfer& t, void* data) { static_cast<StoredSettings2D*>(data)->Transfer(t); }, &stored));

    GameObject* ball = Make("sleeper", Vector3f(0, 5, 0));
    AddTestComponent<CircleCollider2D>(*ball);
    b2Body* body = AddTestComponent<Rigidbody2D>(*ball)->GetBody();
    ASSERT_NE(body, nullptr);
    body->SetAwake(false);

    auto* settings = static_cast<Physics2DSettings*>(
        Object::Produce(Physics2DSettings::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
    settings->Reset();
    ASSERT_TRUE(ReadObjectFromBuffer(*settings, buffer, 0));
    settings->CheckConsistency(); // as the loader does before the awake
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(body->IsAwake()) << "the loaded gravity wakes it";
    EXPECT_EQ(settings->GetVelocityIterations(), 1);
    EXPECT_EQ(settings->GetPositionIterations(), 1);
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(2, 2)) << "a stored row";
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(20, 2)) << "a missing row collides";

    StoredSettings2D back;
    DynamicArray<uint8_t> written(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectToBuffer(*settings, written, 0));
    ASSERT_TRUE(ReadFromBufferWith(
        written, 0, [](BinaryReadTransfer& t, void* data) { static_cast<StoredSettings2D*>(data)->Transfer(t); }, &back));
    EXPECT_FLOAT_EQ(back.tuning[5], 1.0f) << "the penetration's bound is 1";
    EXPECT_FLOAT_EQ(back.tuning[8], 0.0001f);
    EXPECT_FLOAT_EQ(back.tuning[10], 1000000.0f);
    EXPECT_EQ(back.matrix.size(), 3u) << "the matrix is kept as stored";

    settings->IgnoreLayerCollision(20, 1, true);
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(1, 20));
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(20, 1));
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(20, 3)) << "the added row collides with the rest";
    DestroySingleObject(settings);
    GetPhysics2DSettings()->ApplySolverSettings(); // the loaded tuning values were applied process-wide
}

// Ignoring a pair of layers filters the pairs the world meets from then on: a ball already resting on the ground
// stays on it (and gets no exit), a ball dropped afterwards falls through.
TEST_F(Physics2DTest, IgnoringLayersLeavesExistingContactsAlone) {
    GameObject* ground = Make("ground", Vector3f(0, -0.5f, 0));
    ground->SetLayer(9);
    AddTestComponent<BoxCollider2D>(*ground)->SetSize(Vector2f(20, 1));
    GameObject* resting = Make("resting", Vector3f(0, 1, 0));
    resting->SetLayer(8);
    AddTestComponent<CircleCollider2D>(*resting);
    AddTestComponent<Rigidbody2D>(*resting);
    auto* recorder = AddTestComponent<Collision2DRecorder>(*resting);
    Steps(60);
    ASSERT_FALSE(recorder->received.empty());
    recorder->received.clear();

    GetPhysics2DSettings()->IgnoreLayerCollision(8, 9, true);
    GameObject* dropped = Make("dropped", Vector3f(4, 1, 0));
    dropped->SetLayer(8);
    AddTestComponent<CircleCollider2D>(*dropped);
    AddTestComponent<Rigidbody2D>(*dropped);
    Steps(60);
    GetPhysics2DSettings()->IgnoreLayerCollision(8, 9, false);
    for (const auto& entry : recorder->received)
        EXPECT_NE(entry.message, "OnCollisionExit2D");
    EXPECT_NEAR(resting->GetTransform()->GetPosition().y, 0.5f, 0.05f);
    EXPECT_LT(dropped->GetTransform()->GetPosition().y, -1.0f);
}

// The tuning values reach the solver values in Box2D's units, and the library's run-time settings: every fixture's
// restitution threshold, the skin of polygon shapes built afterwards (a circle's radius stays its size).
TEST_F(Physics2DTest, SolverSettingsReachTheFixtures) {
    Physics2DSettings* settings = GetPhysics2DSettings();
    GameObject* before = Make("before", Vector3f(0, 0, 0));
    auto* early = AddTestComponent<BoxCollider2D>(*before);
    settings->SetVelocityThreshold(3);
    settings->SetMinPenetrationForPenalty(0.05f);
    settings->SetMaxRotationSpeed(180);
    settings->ApplySolverSettings();
    const Physics2DSolverValues values = GetPhysics2DSolverValues();
    ASSERT_EQ(early->GetFixtures().size(), 1u);
    const float earlyThreshold = early->GetFixtures()[0]->GetRestitutionThreshold();
    GameObject* after = Make("after", Vector3f(5, 0, 0));
    auto* late = AddTestComponent<BoxCollider2D>(*after);
    auto* round = AddTestComponent<CircleCollider2D>(*Make("round", Vector3f(9, 0, 0)));
    settings->Reset();
    EXPECT_FLOAT_EQ(GetPhysics2DSolverValues().maxRotation, 6.2831855f) << "a reset applies the defaults";

    EXPECT_FLOAT_EQ(values.maxRotation, 3.1415926f);
    EXPECT_FLOAT_EQ(values.maxRotationSquared, 9.869604f);
    EXPECT_FLOAT_EQ(values.maxAngularCorrection, 0.13962635f);
    EXPECT_FLOAT_EQ(earlyThreshold, 3.0f);
    EXPECT_FLOAT_EQ(early->GetFixtures()[0]->GetShape()->m_radius, 0.01f);
    ASSERT_EQ(late->GetFixtures().size(), 1u);
    EXPECT_FLOAT_EQ(late->GetFixtures()[0]->GetShape()->m_radius, 0.05f);
    EXPECT_FLOAT_EQ(round->GetFixtures()[0]->GetShape()->m_radius, 0.5f);

    // A settings object hands its values on from its construction.
    settings->SetMaxRotationSpeed(180);
    settings->ApplySolverSettings();
    Object* fresh = Object::Produce(Physics2DSettings::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault);
    EXPECT_FLOAT_EQ(GetPhysics2DSolverValues().maxRotation, 6.2831855f);
    DestroySingleObject(fresh);
    settings->Reset();
}

} // namespace

// A collider moved by script is rebuilt each time, and a world that does not step (a paused chase) never clears the
// broad phase's pending moves: they stay bounded by the proxies, and the step that comes finds the moved collider's
// new contact, which only its own pending move can give.
TEST_F(Physics2DTest, ScriptMovesWithoutAStepKeepThePendingMovesBoundedAndTheStepFindsTheirContacts) {
    GameObject* ball = Make("ball", Vector3f(0, 2, 0));
    AddTestComponent<CircleCollider2D>(*ball);
    auto* body = AddTestComponent<Rigidbody2D>(*ball);
    body->SetGravityScale(0);
    auto* recorder = AddTestComponent<Collision2DRecorder>(*ball);
    GameObject* mover = Make("mover", Vector3f(50, 0, 0));
    AddTestComponent<BoxCollider2D>(*mover)->SetSize(Vector2f(2, 2));
    GameObject* carried = Make("carried", Vector3f(-50, 0, 0));
    AddTestComponent<BoxCollider2D>(*carried);
    AddTestComponent<Rigidbody2D>(*carried)->SetIsKinematic(true);
    Steps(2);
    ASSERT_TRUE(recorder->received.empty());

    for (int i = 0; i < 5000; ++i) {
        mover->GetTransform()->SetPosition(Vector3f(50 + 0.5f * float(i % 7), 0, 0));
        carried->GetTransform()->SetPosition(Vector3f(-50 - 0.5f * float(i % 7), 0, 0));
    }
    EXPECT_LE(PendingMoveCount2D(), 2 * GetPhysics2DWorld()->GetProxyCount() + 32);
    mover->GetTransform()->SetPosition(ball->GetTransform()->GetPosition());
    Steps(1);
    ASSERT_FALSE(recorder->received.empty());
    EXPECT_EQ(recorder->received[0].message, "OnCollisionEnter2D");
}

// The trim drops only what the step's pair update skips or repeats: two worlds churned alike, one trimmed after
// every change, step alike to the bit, contact for contact.
TEST_F(Physics2DTest, ATrimmedMoveBufferGivesTheStepWhatTheFullOneGives) {
    struct World {
        b2World world{b2Vec2(0, -10)};
        std::vector<b2Body*> bodies;
        std::vector<b2Fixture*> fixtures;
        // The body's place in the list (-1 for the ground), which both worlds share.
        ptrdiff_t IndexOf(const b2Fixture* fixture) const {
            const auto it = std::find(bodies.begin(), bodies.end(), fixture->GetBody());
            return it == bodies.end() ? -1 : it - bodies.begin();
        }
    };
    World plain, trimmed;
    for (World* w : {&plain, &trimmed}) {
        b2BodyDef groundDef;
        b2Body* ground = w->world.CreateBody(&groundDef);
        b2PolygonShape floor;
        floor.SetAsBox(40, 0.5f, b2Vec2(0, -0.5f), 0);
        ground->CreateFixture(&floor, 0);
        for (int i = 0; i < 24; ++i) {
            b2BodyDef def;
            def.type = i % 5 == 0 ? b2_kinematicBody : b2_dynamicBody;
            def.position.Set(-12 + float(i % 8) * 1.1f, 0.6f + float(i / 8) * 1.05f);
            w->bodies.push_back(w->world.CreateBody(&def));
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            w->fixtures.push_back(w->bodies.back()->CreateFixture(&box, 1));
        }
    }
    auto churn = [](World& w, uint32_t& seed, bool trim) {
        for (int n = 0; n < 400; ++n) {
            seed = seed * 1664525u + 1013904223u;
            const size_t i = (seed >> 8) % w.bodies.size();
            b2Body* body = w.bodies[i];
            if ((seed >> 4) % 3 == 0) {
                // Moved beyond its margin and back: a second pending entry for a proxy already waiting.
                const b2Vec2 at = body->GetPosition();
                body->SetTransform(at + b2Vec2(0.3f, 0), body->GetAngle());
                body->SetTransform(at, body->GetAngle());
            } else {
                // Rebuilt in place: a hole and a new entry.
                b2PolygonShape box;
                box.SetAsBox(0.5f, 0.5f);
                body->DestroyFixture(w.fixtures[i]);
                w.fixtures[i] = body->CreateFixture(&box, 1);
            }
            if (trim)
                TrimPendingMoves2D(w.world, true);
        }
    };
    uint32_t seedPlain = 7, seedTrimmed = 7;
    for (int round = 0; round < 3; ++round) {
        churn(plain, seedPlain, false);
        churn(trimmed, seedTrimmed, true);
        EXPECT_GT(PendingMoveCount2D(&plain.world), 2 * PendingMoveCount2D(&trimmed.world)) << "nothing was trimmed";
        for (int step = 0; step < 20; ++step) {
            plain.world.Step(1.0f / 60, 8, 3);
            trimmed.world.Step(1.0f / 60, 8, 3);
            for (size_t i = 0; i < plain.bodies.size(); ++i) {
                const b2Transform& a = plain.bodies[i]->GetTransform();
                const b2Transform& b = trimmed.bodies[i]->GetTransform();
                ASSERT_TRUE(a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c)
                    << "round " << round << " step " << step << " body " << i;
            }
            ASSERT_EQ(plain.world.GetContactCount(), trimmed.world.GetContactCount()) << round << " " << step;
            const b2Contact* a = plain.world.GetContactList();
            const b2Contact* b = trimmed.world.GetContactList();
            for (; a != nullptr && b != nullptr; a = a->GetNext(), b = b->GetNext()) {
                ASSERT_EQ(plain.IndexOf(a->GetFixtureA()), trimmed.IndexOf(b->GetFixtureA())) << round << " " << step;
                ASSERT_EQ(plain.IndexOf(a->GetFixtureB()), trimmed.IndexOf(b->GetFixtureB())) << round << " " << step;
                ASSERT_EQ(a->IsTouching(), b->IsTouching());
            }
        }
    }
}
