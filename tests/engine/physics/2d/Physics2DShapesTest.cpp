// 2D shapes beyond boxes and circles (polygons through the tessellator, edges), materials, joints, ray casts,
// interpolation, static colliders that follow their transform, triggers and the world rebuild after an unload.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/GlobalCallbacks.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/ContactTracker2D.h"
#include "engine/physics/2d/ConvexPieces2D.h"
#include "engine/physics/2d/Joint2D.h"
#include "engine/physics/2d/Physics2DQueries.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/2d/PhysicsMaterial2D.h"
#include "engine/physics/2d/Rigidbody2D.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/TimeManager.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteModule.h"
#include "engine/sprites/SpriteRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TestClassIDs.h"

namespace {

const bool s_Shapes2DSpritesInstalled = (InitializeSpriteModule(), true);

float PieceArea(const std::vector<Vector2f>& piece) {
    float area = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
        const Vector2f& a = piece[i];
        const Vector2f& b = piece[(i + 1) % piece.size()];
        area += 0.5f * (a.x * b.y - a.y * b.x);
    }
    return area;
}

float TotalArea(const std::vector<std::vector<Vector2f>>& pieces) {
    float total = 0;
    for (const auto& piece : pieces)
        total += PieceArea(piece);
    return total;
}

std::vector<Vector2f> Square(float x0, float y0, float x1, float y1) {
    return {Vector2f(x0, y0), Vector2f(x1, y0), Vector2f(x1, y1), Vector2f(x0, y1)};
}

TEST(ConvexPolygon2DTest, AcceptsOnlyUsableConvexPolygons) {
    const std::vector<Vector2f> unit = Square(0, 0, 1, 1);
    const std::vector<Vector2f> clockwise(unit.rbegin(), unit.rend());
    const std::vector<Vector2f> nine(9, Vector2f(0, 0));
    const std::vector<Vector2f> collinear{Vector2f(0, 0), Vector2f(1, 0), Vector2f(2, 0)};
    const std::vector<Vector2f> tiny = Square(0, 0, 0.01f, 0.01f);
    const std::vector<Vector2f> concave{Vector2f(0, 0), Vector2f(2, 0), Vector2f(1, 0.2f), Vector2f(1, 2)};
    struct Case {
        const char* name;
        const std::vector<Vector2f>* points;
        bool valid;
    } cases[] = {{"unit square", &unit, true},     {"clockwise", &clockwise, true}, {"nine points", &nine, false},
                 {"collinear", &collinear, false}, {"welded", &tiny, false},        {"concave", &concave, true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsValidConvexPolygon(c.points->data(), int(c.points->size())), c.valid) << c.name;
}

TEST(ConvexPolygon2DTest, TessellationGivesConvexPiecesUnderOddWinding) {
    // An L shape of area 3.
    const std::vector<Vector2f> l{Vector2f(0, 0), Vector2f(2, 0), Vector2f(2, 1),
                                  Vector2f(1, 1), Vector2f(1, 2), Vector2f(0, 2)};
    auto pieces = TessellateConvexPieces({l});
    ASSERT_GE(pieces.size(), 2u);
    for (const auto& piece : pieces) {
        EXPECT_LE(piece.size(), 8u);
        EXPECT_TRUE(IsValidConvexPolygon(piece.data(), int(piece.size())));
        EXPECT_GT(PieceArea(piece), 0); // counter-clockwise
    }
    EXPECT_NEAR(TotalArea(pieces), 3.0f, 1e-4f);

    // Two overlapping 2x2 squares: the 1x1 overlap is a hole.
    pieces = TessellateConvexPieces({Square(0, 0, 2, 2), Square(1, 1, 3, 3)});
    EXPECT_NEAR(TotalArea(pieces), 6.0f, 1e-4f);

    // A figure eight: both lobes (each a triangle of area 1) are covered.
    const std::vector<Vector2f> eight{Vector2f(0, 0), Vector2f(2, 2), Vector2f(2, 0), Vector2f(0, 2)};
    pieces = TessellateConvexPieces({eight});
    EXPECT_NEAR(TotalArea(pieces), 2.0f, 1e-4f);

    // A 16-gon becomes pieces of at most 8 vertices covering all of it.
    std::vector<Vector2f> round;
    for (int i = 0; i < 16; ++i)
        round.emplace_back(std::cos(float(i) * 0.39269908f), std::sin(float(i) * 0.39269908f));
    pieces = TessellateConvexPieces({round});
    EXPECT_GE(pieces.size(), 2u);
    EXPECT_NEAR(TotalArea(pieces), PieceArea(round), 1e-4f);
    EXPECT_TRUE(TessellateConvexPieces({{Vector2f(0, 0), Vector2f(1, 1), Vector2f(2, 2)}}).empty());

    // A coordinate the tessellator reports as too large stops nothing: a square apart from it keeps its pieces.
    const float inf = std::numeric_limits<float>::infinity();
    pieces = TessellateConvexPieces({Square(0, 0, 1, 1), {Vector2f(5, 5), Vector2f(6, 5), Vector2f(5, inf)}});
    float finiteArea = 0;
    for (const auto& piece : pieces) {
        bool finite = true;
        for (const Vector2f& p : piece)
            finite = finite && std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.y) < 100;
        if (finite)
            finiteArea += PieceArea(piece);
    }
    EXPECT_NEAR(finiteArea, 1.0f, 1e-4f);
}

// Records 2D trigger messages with the other collider.
class Trigger2DRecorder : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(Trigger2DRecorder, Component, TestClassIDs::kTrigger2DRecorder, false)
    Trigger2DRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~Trigger2DRecorder() override = default;
    std::vector<std::pair<std::string, Collider2D*>> received;
};

void Record2DTrigger(Object* receiver, int32_t messageID, MessageArgument& argument) {
    static_cast<Trigger2DRecorder*>(receiver)->received.emplace_back(GetMessageHandler()->GetMessageName(messageID),
                                                                     argument.GetPointer<Collider2D>());
}

double gShapes2DNow = 0;
double Shapes2DClock() {
    return gShapes2DNow;
}

class Physics2DWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsurePhysics2DModuleStarted();
        static bool registered = false;
        if (!registered) {
            registered = true;
            RegisterClassCallbacksFor<Trigger2DRecorder>();
            Object::RegisterClassesFromCallbacks();
            for (const MessageDefinition* message : {&kOnTriggerEnter2D, &kOnTriggerStay2D, &kOnTriggerExit2D})
                RegisterMessageHandler(Trigger2DRecorder::kClassID, *message, &Record2DTrigger, Collider2D::kClassID);
            CloseMessageHandlers();
        }
        settings = GetPhysics2DSettings();
        ASSERT_NE(settings, nullptr);
    }
    void TearDown() override {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyObjectImmediate(*it);
        objects.clear();
        for (Object* object : assets)
            DestroySingleObject(object);
        assets.clear();
        settings->SetDefaultMaterial(nullptr);
        settings->SetRaycastsHitTriggers(true);
        settings->SetRaycastsStartInColliders(true);
        EXPECT_EQ(GetContactTracker2D().RecordCount(), 0u);
    }
    GameObject* Make(const char* name, const Vector3f& position) {
        GameObject* gameObject = MakeTestGameObject(name);
        gameObject->GetTransform()->SetPosition(position);
        objects.push_back(gameObject);
        return gameObject;
    }
    PhysicsMaterial2D* Material(float friction, float bounciness) {
        auto* material = static_cast<PhysicsMaterial2D*>(
            Object::Produce(PhysicsMaterial2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        material->Reset();
        material->SetFriction(friction);
        material->SetBounciness(bounciness);
        assets.push_back(material);
        return material;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            Physics2DFixedUpdate();
    }
    // A gravity-free body moving at 4 units a second along x, interpolated.
    Rigidbody2D* InterpolatedMover(GameObject*& mover) {
        mover = Make("mover", Vector3f(0, 0, 0));
        auto* body = AddTestComponent<Rigidbody2D>(*mover);
        body->SetGravityScale(0);
        body->GetBody()->SetLinearVelocity(b2Vec2(4, 0));
        body->SetInterpolate(1);
        return body;
    }
    Physics2DSettings* settings = nullptr;
    std::vector<GameObject*> objects;
    std::vector<Object*> assets;
};

TEST_F(Physics2DWorldTest, PolygonCollidersBuildConvexFixturesAndRejectBadPaths) {
    GameObject* holder = Make("polygon", Vector3f(0, 0, 0));
    AddTestComponent<Rigidbody2D>(*holder);
    auto* polygon = AddTestComponent<PolygonCollider2D>(*holder);
    // The default is a pentagon of radius 1, starting at (0, 1) and running clockwise: one piece.
    ASSERT_EQ(polygon->GetPoly().m_Paths.size(), 1u);
    EXPECT_NEAR(polygon->GetPoly().m_Paths[0][0].y, 1.0f, 1e-6f);
    EXPECT_EQ(polygon->GetFixtures().size(), 1u);

    polygon->SetPaths(
        {{Vector2f(0, 0), Vector2f(2, 0), Vector2f(2, 1), Vector2f(1, 1), Vector2f(1, 2), Vector2f(0, 2)}});
    EXPECT_GE(polygon->GetFixtures().size(), 2u);
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(0.5f, 1.5f)));
    EXPECT_FALSE(polygon->OverlapPoint(Vector2f(1.5f, 1.5f)));

    // A path with a point farther than 1e6 from the body contributes nothing; the other path still does.
    polygon->SetPaths({Square(0, 0, 1, 1), {Vector2f(5, 5), Vector2f(6, 5), Vector2f(2e6f, 6)}});
    EXPECT_EQ(polygon->GetFixtures().size(), 1u);
    // A first path of fewer than 3 points gives nothing, even with valid paths after it.
    polygon->SetPaths({{Vector2f(0, 0), Vector2f(1, 0)}, Square(0, 0, 1, 1)});
    EXPECT_TRUE(polygon->GetFixtures().empty());
    // A sliver narrower than 0.05 welds away.
    polygon->SetPaths({Square(0, 0, 3, 0.02f)});
    EXPECT_TRUE(polygon->GetFixtures().empty());
    // Turned 60 degrees about x, a point 1.5e6 up lies 0.75e6 up and 1.3e6 deep in the body's space: beyond 1e6 of
    // its origin, so its path is left out as well.
    polygon->SetPaths({Square(0, 0, 1, 1), {Vector2f(5, 5), Vector2f(6, 5), Vector2f(5, 1.5e6f)}});
    holder->GetTransform()->SetRotation(Quaternionf(0.5f, 0, 0, 0.8660254f));
    EXPECT_EQ(polygon->GetFixtures().size(), 1u);
}

// The path list: a new one holds the unit square; SetPath fills path 0 of an empty list, replaces an existing path
// and refuses an index outside the list with the message, changing nothing; SetPathCount adds empty paths or drops
// the surplus.
TEST(Polygon2DPaths, SetPathAndSetPathCount) {
    Polygon2D poly;
    const std::vector<std::vector<Vector2f>> square = {
        {Vector2f(-1, -1), Vector2f(-1, 1), Vector2f(1, 1), Vector2f(1, -1)}};
    EXPECT_EQ(poly.m_Paths, square);
    const std::vector<Vector2f> triangle = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1)};
    poly.SetPathCount(0);
    poly.SetPath(0, triangle);
    EXPECT_EQ(poly.m_Paths, std::vector<std::vector<Vector2f>>{triangle});
    poly.SetPathCount(2);
    ASSERT_EQ(poly.m_Paths.size(), 2u);
    EXPECT_TRUE(poly.m_Paths[1].empty());
    poly.SetPath(1, triangle);
    EXPECT_EQ(poly.m_Paths[1], triangle);
    for (int index : {2, -1}) {
        LogCapture log;
        const auto before = poly.m_Paths;
        poly.SetPath(index, square[0]);
        EXPECT_TRUE(log.Contains("Failed setting path. Index is out of bounds.")) << index;
        EXPECT_EQ(poly.m_Paths, before) << index;
    }
    poly.SetPathCount(1);
    EXPECT_EQ(poly.m_Paths, std::vector<std::vector<Vector2f>>{triangle});
}

// A polygon collider fits the outline of its sprite renderer's sprite (a generated texture with an opaque block), or
// a pentagon around the bounds without one.
TEST_F(Physics2DWorldTest, PolygonCollidersFitTheirSpritesOutline) {
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    texture->Reset();
    assets.push_back(texture);
    ASSERT_TRUE(texture->InitTexture(16, 16, kTexFormatRGBA32));
    auto* pixels = reinterpret_cast<ColorRGBA32*>(texture->GetRawImageData());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[y * 16 + x] =
                x >= 4 && x < 12 && y >= 4 && y < 12 ? ColorRGBA32(255, 255, 255, 255) : ColorRGBA32(0, 0, 0, 0);
    auto* sprite =
        static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    sprite->Reset();
    assets.push_back(sprite);
    sprite->GetRenderData().texture = texture;
    sprite->m_Rect = Rectf(0, 0, 16, 16);
    sprite->m_PixelsToUnits = 4; // pivot in the middle: the opaque block spans -1..1
    sprite->m_Extrude = 3;         // the sprite's own mesh margin: the collider's outline ignores it

    GameObject* holder = Make("sprite", Vector3f(0, 0, 0));
    AddTestComponent<SpriteRenderer>(*holder)->SetSprite(sprite);
    auto* polygon = AddTestComponent<PolygonCollider2D>(*holder);
    polygon->ResetToFit();
    std::vector<std::vector<Vector2f>> outline;
    sprite->GenerateOutline(0.25f, 200, true, outline, 0);
    ASSERT_FALSE(outline.empty());
    EXPECT_EQ(polygon->GetPoly().m_Paths, outline);
    std::vector<std::vector<Vector2f>> extruded;
    sprite->GenerateOutline(0.25f, 200, true, extruded, -1);
    EXPECT_NE(extruded, outline) << "the sprite's extrusion would make the collider fatter";
    polygon->Recreate(true); // a fit changes the paths; the fixtures take them at their next build
    ASSERT_FALSE(polygon->GetFixtures().empty());
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(0, 0)));
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(0.9f, -0.9f)));
    EXPECT_FALSE(polygon->OverlapPoint(Vector2f(1.8f, 1.8f)));
    // The path list's own generation moves every point by its offset, and leaves no path where there is no sprite.
    Polygon2D shifted;
    ASSERT_TRUE(shifted.GenerateFromSprite(*holder, Vector2f(2, -1), 0.25f, 200, true));
    std::vector<std::vector<Vector2f>> moved = outline;
    for (auto& path : moved)
        for (Vector2f& point : path)
            point = point + Vector2f(2, -1);
    EXPECT_EQ(shifted.m_Paths, moved);

    // Without a sprite the renderer's bounds (none: a point) give the unit pentagon; without any renderer too.
    GameObject* bare = Make("bare", Vector3f(10, 0, 0));
    auto* fallback = AddTestComponent<PolygonCollider2D>(*bare);
    fallback->SetPaths({Square(0, 0, 3, 3)});
    EXPECT_FALSE(shifted.GenerateFromSprite(*bare, Vector2f(2, -1), 0.25f, 200, true));
    EXPECT_TRUE(shifted.m_Paths.empty());
    fallback->ResetToFit();
    ASSERT_EQ(fallback->GetPoly().m_Paths.size(), 1u);
    ASSERT_EQ(fallback->GetPoly().m_Paths[0].size(), 5u);
    EXPECT_NEAR(fallback->GetPoly().m_Paths[0][0].y, 1.0f, 1e-6f);
    EXPECT_EQ(fallback->GetFixtures().size(), 1u);
}

// A joint is built on its bodies' transforms: a rescaled body has its anchors scaled, a moved or turned one has its
// joints built on the new pose. Outside play the hinge takes the bodies' angle difference afresh; while playing it
// keeps the reference angle it had.
TEST_F(Physics2DWorldTest, JointsAreRebuiltWhenTheirBodyMovesTurnsOrScales) {
    GameObject* holder = Make("hinged", Vector3f(0, 0, 0));
    auto* body = AddTestComponent<Rigidbody2D>(*holder);
    body->SetGravityScale(0);
    auto* hinge = AddTestComponent<HingeJoint2D>(*holder);
    hinge->SetAnchor(Vector2f(1, 0));
    hinge->SetConnectedAnchor(Vector2f(1, 0));
    hinge->RecreateJoint(false);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_NEAR(hinge->GetJoint()->GetAnchorA().x, 1.0f, 1e-5f);
    holder->GetTransform()->SetLocalScale(Vector3f(2, 3, 1));
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_NEAR(hinge->GetJoint()->GetAnchorA().x, 2.0f, 1e-5f);

    const auto reference = [&] { return static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(); };
    ASSERT_NEAR(reference(), 0.0f, 1e-5f);
    const bool wasPlaying = GameObject::IsWorldPlaying();
    const float quarter = 1.5707964f;
    const Quaternionf turned(0, 0, std::sin(quarter * 0.5f), std::cos(quarter * 0.5f));
    GameObject::SetWorldPlaying(true);
    holder->GetTransform()->SetRotation(turned);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_NEAR(reference(), 0.0f, 1e-5f) << "kept while playing";
    GameObject::SetWorldPlaying(false);
    holder->GetTransform()->SetPosition(Vector3f(0.5f, 0, 0));
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_NEAR(reference(), -quarter, 1e-4f) << "taken afresh from the moved body outside play";
    GameObject::SetWorldPlaying(wasPlaying);
}

// A later awake (after fields were written straight into the component) gives the live body every setting again.
TEST_F(Physics2DWorldTest, ALaterAwakeAppliesTheStoredSettingsToTheLiveBody) {
    GameObject* target = Make("target", Vector3f(2, 0, 0));
    auto* body = AddTestComponent<Rigidbody2D>(*target);
    body->GetBody()->SetLinearVelocity(b2Vec2(1, 0));
    // The stored form ends in the four floats (mass, drags, gravity scale) and the five bytes (fixed angle,
    // kinematic, interpolation, sleep mode, collision detection) padded to four: rewritten in place and read back.
    DynamicArray<uint8_t> fields(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectToBuffer(*body, fields, 0));
    ASSERT_GE(fields.size(), 24u);
    uint8_t* tail = fields.data() + fields.size() - 24;
    const float floats[4] = {2.0f, 3.0f, 4.0f, 0.5f};
    std::memcpy(tail, floats, sizeof(floats));
    const uint8_t bytes[5] = {1, 1, 0, 0, 1};
    std::memcpy(tail + 16, bytes, sizeof(bytes));
    ASSERT_TRUE(ReadObjectFromBuffer(*body, fields, 0));
    ASSERT_FLOAT_EQ(body->GetDrag(), 3.0f);
    body->AwakeFromLoad(kDefaultAwakeFromLoad);
    b2Body* live = body->GetBody();
    ASSERT_NE(live, nullptr);
    EXPECT_FLOAT_EQ(live->GetLinearDamping(), 3.0f);
    EXPECT_FLOAT_EQ(live->GetAngularDamping(), 4.0f);
    EXPECT_FLOAT_EQ(live->GetGravityScale(), 0.5f);
    EXPECT_EQ(live->GetType(), b2_kinematicBody);
    EXPECT_EQ(live->GetLinearVelocity().x, 0.0f) << "turned kinematic, it stops";
    EXPECT_TRUE(live->IsFixedRotation());
    EXPECT_TRUE(live->IsBullet());
    EXPECT_FALSE(live->IsSleepingAllowed());
}

TEST_F(Physics2DWorldTest, EdgesAreTwoSidedAndCloseEdgePointsWeld) {
    GameObject* line = Make("line", Vector3f(0, 0, 0));
    auto* edge = AddTestComponent<EdgeCollider2D>(*line);
    ASSERT_TRUE(edge->SetPoints({Vector2f(-5, 0), Vector2f(0, 0), Vector2f(0.001f, 0), Vector2f(5, 0)}));
    EXPECT_EQ(edge->GetFixtures().size(), 2u);
    EXPECT_FALSE(edge->SetPoints({Vector2f(0, 0)}));
    EXPECT_FALSE(edge->OverlapPoint(Vector2f(0, 0)));

    // One ball falls on it from above, one is thrown at it from below: both are stopped.
    GameObject* above = Make("above", Vector3f(0, 2, 0));
    AddTestComponent<CircleCollider2D>(*above);
    AddTestComponent<Rigidbody2D>(*above);
    GameObject* below = Make("below", Vector3f(2, -2, 0));
    AddTestComponent<CircleCollider2D>(*below);
    auto* thrown = AddTestComponent<Rigidbody2D>(*below);
    thrown->SetGravityScale(0);
    thrown->GetBody()->SetLinearVelocity(b2Vec2(0, 5));
    Steps(60);
    EXPECT_NEAR(above->GetTransform()->GetPosition().y, 0.5f, 0.05f);
    EXPECT_LT(below->GetTransform()->GetPosition().y, -0.45f);

    // Points that all weld into the first give no fixture.
    edge->SetPoints({Vector2f(0, 0), Vector2f(0.005f, 0)});
    EXPECT_TRUE(edge->GetFixtures().empty());
}

TEST_F(Physics2DWorldTest, FixturesTakeTheOwnMaterialThenTheDefaultThenBuiltInValues) {
    GameObject* holder = Make("surface", Vector3f(0, 0, 0));
    auto* box = AddTestComponent<BoxCollider2D>(*holder);
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetFriction(), 0.4f);
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetRestitution(), 0.0f);

    settings->SetDefaultMaterial(Material(0.7f, 0.2f));
    box->Recreate(true);
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetFriction(), 0.7f);
    box->SetMaterial(Material(0.1f, 0.9f));
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetFriction(), 0.7f) << "read when the fixtures are next built";
    box->Recreate(true);
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetFriction(), 0.1f);
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetRestitution(), 0.9f);

    PhysicsMaterial2D* stored = Material(-1, 200000);
    stored->CheckConsistency();
    EXPECT_FLOAT_EQ(stored->GetFriction(), 0.0f);
    EXPECT_FLOAT_EQ(stored->GetBounciness(), 100000.0f);
}

// A rotation move turns the body to its target in one step the short way round, then gives back its own angular
// velocity and damping.
TEST_F(Physics2DWorldTest, MoveRotationTurnsTheBodyInOneStepTheShortWayRound) {
    const struct {
        float from, to, expected;
    } cases[] = {
        {0.0f, 1.5707964f, 1.5707964f},
        {3.0f, -3.0f, 3.2831853f}, // across the half turn: forwards by 0.28, not back by 6
        {1.0f, 1.0f, 1.0f},
    };
    float x = 0;
    for (const auto& c : cases) {
        GameObject* holder = Make("turned", Vector3f(x += 10, 0, 0));
        AddTestComponent<BoxCollider2D>(*holder);
        auto* body = AddTestComponent<Rigidbody2D>(*holder);
        body->SetGravityScale(0);
        body->SetAngularDrag(0.3f);
        b2Body* b = body->GetBody();
        ASSERT_NE(b, nullptr);
        b->SetTransform(b->GetPosition(), c.from);
        b->SetAngularVelocity(0.25f);
        body->MoveRotation(c.to);
        EXPECT_TRUE(body->IsRotationMovePending());
        EXPECT_FLOAT_EQ(b->GetAngularDamping(), 0.0f);
        Steps(1);
        EXPECT_NEAR(b->GetAngle(), c.expected, 1e-3f) << c.from << " to " << c.to;
        EXPECT_FALSE(body->IsRotationMovePending());
        EXPECT_FLOAT_EQ(b->GetAngularVelocity(), 0.25f) << "its own angular velocity is back";
        EXPECT_FLOAT_EQ(b->GetAngularDamping(), 0.3f);
    }
}

// During a rotation move the body's own angular velocity is the saved one: it is what the body reports, and what
// making it kinematic stops, so the body does not spin on once the move ends.
TEST_F(Physics2DWorldTest, ABodyMadeKinematicDuringARotationMoveStopsTurningAfterIt) {
    GameObject* holder = Make("turning", Vector3f(0, 0, 0));
    AddTestComponent<BoxCollider2D>(*holder);
    auto* body = AddTestComponent<Rigidbody2D>(*holder);
    body->SetGravityScale(0);
    b2Body* b = body->GetBody();
    ASSERT_NE(b, nullptr);
    b->SetAngularVelocity(0.5f);
    body->MoveRotation(1.0f);
    EXPECT_NEAR(body->GetAngularVelocity(), 0.5f * 57.29578f, 1e-3f) << "the saved one, not the move's";
    const float moving = b->GetAngularVelocity();
    body->SetIsKinematic(true);
    EXPECT_FLOAT_EQ(b->GetAngularVelocity(), moving) << "the move goes on";
    EXPECT_FLOAT_EQ(body->GetAngularVelocity(), 0.0f);
    Steps(1);
    EXPECT_FALSE(body->IsRotationMovePending());
    EXPECT_FLOAT_EQ(b->GetAngularVelocity(), 0.0f);
    const float angle = b->GetAngle();
    Steps(3);
    EXPECT_FLOAT_EQ(b->GetAngle(), angle) << "no spin after the move";
}

// A force works on a dynamic body only; a body is active while Box2D simulates it; changing (or re-setting) the
// interpolation mode always drops the previous pose.
TEST_F(Physics2DWorldTest, ForcesActivityAndTheInterpolationModesPose) {
    GameObject* pushed = Make("pushed", Vector3f(0, 0, 0));
    auto* body = AddTestComponent<Rigidbody2D>(*pushed);
    body->SetGravityScale(0);
    EXPECT_TRUE(body->IsBodyActive());
    body->GetBody()->SetAwake(false);
    body->AddForce(Vector2f(10, 0));
    EXPECT_TRUE(body->GetBody()->IsAwake()) << "the force wakes it";
    Steps(1);
    EXPECT_GT(body->GetVelocity().x, 0.0f);
    body->SetIsKinematic(true);
    body->AddForce(Vector2f(0, 10));
    Steps(1);
    EXPECT_FLOAT_EQ(body->GetVelocity().y, 0.0f);
    body->GetBody()->SetEnabled(false);
    EXPECT_FALSE(body->IsBodyActive());
    body->GetBody()->SetEnabled(true);

    body->SetInterpolate(1);
    body->StorePreviousPose();
    ASSERT_TRUE(body->IsPreviousPoseValid());
    body->SetInterpolate(1);
    EXPECT_FALSE(body->IsPreviousPoseValid()) << "also when the mode stays";
    pushed->SetActive(false);
    EXPECT_FALSE(body->IsBodyActive()) << "no body";
}

// A pose made not finite by a step is repaired at the origin at rest, and its joints are made again (outside play
// with a fresh reference angle from the bodies).
TEST_F(Physics2DWorldTest, ARepairedBodyMakesItsJointsAgain) {
    const bool wasPlaying = GameObject::IsWorldPlaying();
    GameObject::SetWorldPlaying(false);
    GameObject* post = Make("post", Vector3f(3, 0, 0));
    auto* postBody = AddTestComponent<Rigidbody2D>(*post);
    postBody->SetIsKinematic(true);
    GameObject* arm = Make("arm", Vector3f(0, 0, 0));
    arm->GetTransform()->SetRotation(Quaternionf(0, 0, std::sin(0.25f), std::cos(0.25f))); // 0.5 radians
    auto* armBody = AddTestComponent<Rigidbody2D>(*arm);
    armBody->SetGravityScale(0);
    auto* hinge = AddTestComponent<HingeJoint2D>(*arm);
    hinge->SetConnectedBody(postBody);
    hinge->RecreateJoint(true);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    const auto reference = [&] { return static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(); };
    ASSERT_NEAR(reference(), -0.5f, 1e-4f);
    armBody->GetBody()->SetTransform(b2Vec2(std::nanf(""), 0), 0.5f);
    Steps(1);
    EXPECT_FLOAT_EQ(armBody->GetBody()->GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(armBody->GetBody()->GetAngle(), 0.0f);
    EXPECT_FLOAT_EQ(armBody->GetBody()->GetLinearVelocity().x, 0.0f);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_NEAR(reference(), 0.0f, 1e-4f) << "made again between the repaired body and the post";
    GameObject::SetWorldPlaying(wasPlaying);
}

// A body's joints are taken down with it; when the body's component is destroyed they forget their saved reference
// angle, so a hinge joined to a new body takes the angle between the bodies afresh.
TEST_F(Physics2DWorldTest, ADestroyedBodysJointsForgetTheirReferenceAngle) {
    const bool wasPlaying = GameObject::IsWorldPlaying();
    GameObject::SetWorldPlaying(true);
    GameObject* post = Make("post", Vector3f(3, 0, 0));
    auto* postBody = AddTestComponent<Rigidbody2D>(*post);
    postBody->SetIsKinematic(true);
    GameObject* arm = Make("arm", Vector3f(0, 0, 0));
    AddTestComponent<Rigidbody2D>(*arm)->SetGravityScale(0);
    auto* hinge = AddTestComponent<HingeJoint2D>(*arm);
    hinge->SetConnectedBody(postBody);
    hinge->RecreateJoint(false);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    const float quarter = 1.5707964f;
    post->GetTransform()->SetRotation(Quaternionf(0, 0, std::sin(quarter * 0.5f), std::cos(quarter * 0.5f)));
    ASSERT_NE(hinge->GetJoint(), nullptr) << "kept, with its reference angle, while playing";
    DestroyObjectImmediate(postBody);
    EXPECT_EQ(hinge->GetJoint(), nullptr);
    auto* newPost = AddTestComponent<Rigidbody2D>(*post);
    newPost->SetIsKinematic(true);
    hinge->SetConnectedBody(newPost);
    hinge->RecreateJoint(false);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_NEAR(static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(), quarter, 1e-4f);
    GameObject::SetWorldPlaying(wasPlaying);
}

// A body's mass is the stored one; its inertia comes from its solid colliders, scaled to that mass: triggers weigh
// nothing, a body with no solid collider turns with inertia 1 about its origin, a fixed angle has none.
TEST_F(Physics2DWorldTest, ABodysInertiaComesFromItsSolidCollidersScaledToItsMass) {
    auto body = [&](const char* name, float x, bool box, bool trigger, float mass) {
        GameObject* holder = Make(name, Vector3f(x, 0, 0));
        if (box) {
            auto* collider = AddTestComponent<BoxCollider2D>(*holder);
            collider->SetSize(Vector2f(2, 1));
            collider->SetCenter(Vector2f(1, 0));
            collider->SetIsTrigger(trigger);
        }
        auto* rigidbody = AddTestComponent<Rigidbody2D>(*holder);
        rigidbody->SetMass(mass);
        return rigidbody;
    };
    Rigidbody2D* bare = body("bare", 0, false, false, 3);
    Rigidbody2D* triggerOnly = body("trigger", 10, true, true, 3);
    for (Rigidbody2D* b : {bare, triggerOnly}) {
        b2Body* b2 = b->GetBody();
        EXPECT_FLOAT_EQ(b2->GetMass(), 3.0f);
        EXPECT_FLOAT_EQ(b2->GetInertia(), 1.0f) << "about the origin, which is the centre";
        EXPECT_FLOAT_EQ(b2->GetLocalCenter().x, 0.0f);
    }
    Rigidbody2D* light = body("light", 20, true, false, 1);
    Rigidbody2D* heavy = body("heavy", 30, true, false, 4);
    EXPECT_FLOAT_EQ(light->GetBody()->GetLocalCenter().x, 1.0f) << "the solid collider's centre";
    // Box2D reports the inertia about the body's origin.
    const auto aboutCentre = [](b2Body* b) {
        return b->GetInertia() - b->GetMass() * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
    };
    EXPECT_NEAR(aboutCentre(heavy->GetBody()) / aboutCentre(light->GetBody()), 4.0f, 1e-4f);
    EXPECT_NEAR(aboutCentre(light->GetBody()), (4.0f + 1.0f) / 12.0f, 1e-4f) << "a 2 x 1 box of mass 1";
    heavy->SetFixedAngle(true);
    EXPECT_NEAR(aboutCentre(heavy->GetBody()), 0.0f, 1e-5f);
}

// A kinematic body under a falling dynamic one follows it: the write-back that moves the parent's transform moves
// the child's transform, and the child's body goes with it instead of writing its old pose back.
TEST_F(Physics2DWorldTest, AKinematicChildFollowsItsFallingParent) {
    GameObject* parent = Make("parent", Vector3f(0, 10, 0));
    AddTestComponent<Rigidbody2D>(*parent);
    GameObject* child = Make("child", Vector3f(2, 10, 0));
    child->GetTransform()->SetParent(parent->GetTransform());
    auto* carried = AddTestComponent<Rigidbody2D>(*child);
    carried->SetIsKinematic(true);
    Steps(10);
    const float parentY = parent->GetTransform()->GetPosition().y;
    ASSERT_LT(parentY, 10.0f) << "the parent falls";
    EXPECT_NEAR(child->GetTransform()->GetPosition().y, parentY, 1e-4f);
    EXPECT_NEAR(carried->GetBody()->GetPosition().y, parentY, 1e-4f);
    EXPECT_NEAR(carried->GetBody()->GetPosition().x, 2.0f, 1e-4f);
}

// Out-of-range settings are kept in range, from a setter or from a load, and the body goes on simulating.
TEST_F(Physics2DWorldTest, ABodysSettingsAreKeptInRange) {
    GameObject* holder = Make("clamped", Vector3f(0, 0, 0));
    AddTestComponent<BoxCollider2D>(*holder);
    auto* body = AddTestComponent<Rigidbody2D>(*holder);
    const struct {
        float given, kept;
    } masses[] = {{0.0f, 0.0001f}, {-3.0f, 0.0001f}, {std::numeric_limits<float>::quiet_NaN(), 0.0001f},
                  {2000000.0f, 1000000.0f}, {2.5f, 2.5f}};
    for (const auto& m : masses) {
        body->SetMass(m.given);
        EXPECT_FLOAT_EQ(body->GetMass(), m.kept) << m.given;
        EXPECT_FLOAT_EQ(body->GetBody()->GetMass(), m.kept) << m.given;
    }
    // Modes past their enumerations (as a file may hold them) fall back to their defaults.
    body->SetSleepMode(5);
    body->SetCollisionDetectionMode(7);
    body->CheckConsistency();
    EXPECT_EQ(body->GetSleepMode(), 1);
    EXPECT_EQ(body->GetCollisionDetectionMode(), 0);
    EXPECT_FLOAT_EQ(body->GetMass(), 2.5f);

    // A drag set during a rotation move waits for the move's end.
    body->SetGravityScale(0);
    body->MoveRotation(1.0f);
    body->SetAngularDrag(0.7f);
    EXPECT_FLOAT_EQ(body->GetBody()->GetAngularDamping(), 0.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(body->GetBody()->GetAngularDamping(), 0.7f);
    EXPECT_TRUE(std::isfinite(body->GetBody()->GetPosition().x));
}

TEST_F(Physics2DWorldTest, AMaterialsStoredFormIsItsNameThenTwoFlaggedFloats) {
    TypeTree tree;
    BuildTypeTreeOfObject(*Material(0.5f, 0.5f), tree, 0);
    ASSERT_GE(tree.ChildCount(), 2u);
    const TypeTree& friction = tree.Child(tree.ChildCount() - 2);
    const TypeTree& bounciness = tree.Child(tree.ChildCount() - 1);
    EXPECT_STREQ(tree.m_TypeName.c_str(), "PhysicsMaterial2D");
    EXPECT_STREQ(tree.Child(0).m_FieldName.c_str(), "m_Name");
    EXPECT_STREQ(friction.m_FieldName.c_str(), "friction");
    EXPECT_STREQ(bounciness.m_FieldName.c_str(), "bounciness");
    for (const TypeTree* node : {&friction, &bounciness}) {
        EXPECT_STREQ(node->m_TypeName.c_str(), "float");
        EXPECT_EQ(node->m_ByteSize, 4);
        EXPECT_EQ(node->m_MetaFlags, 2048) << node->m_FieldName.c_str();
    }
}

// The slider's and the wheel suspension's stored forms are of version 2, the hinge's of version 1.
TEST_F(Physics2DWorldTest, JointTypeTreesCarryTheirVersions) {
    const auto treeOf = [](int32_t classID, TypeTree& tree) {
        Object* joint = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        joint->Reset();
        BuildTypeTreeOfObject(*joint, tree, 0);
        DestroySingleObject(joint);
    };
    TypeTree slider, wheel, hinge;
    treeOf(SliderJoint2D::kClassID, slider);
    treeOf(WheelJoint2D::kClassID, wheel);
    treeOf(HingeJoint2D::kClassID, hinge);
    EXPECT_EQ(slider.m_Version, 2);
    EXPECT_EQ(hinge.m_Version, 1);
    const TypeTree* suspension = nullptr;
    for (size_t i = 0; i < wheel.ChildCount(); ++i)
        if (wheel.Child(i).m_FieldName == "m_Suspension")
            suspension = &wheel.Child(i);
    ASSERT_NE(suspension, nullptr);
    EXPECT_EQ(suspension->m_Version, 2);
    EXPECT_EQ(wheel.m_Version, 1);
}

// Every point node of the colliders' stored forms carries the vector meta flag, down to its "x" and "y": the
// box's size and centre, the circle's centre, the edge's points and the polygon's path points.
TEST_F(Physics2DWorldTest, ColliderPointNodesCarryTheVectorFlag) {
    const auto treeOf = [](int32_t classID, TypeTree& tree) {
        Object* collider = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        collider->Reset();
        BuildTypeTreeOfObject(*collider, tree, 0);
        DestroySingleObject(collider);
    };
    const auto flagged = [](const TypeTree* node) {
        return node != nullptr && node->m_TypeName == "Vector2f" && (node->m_MetaFlags & 0x200000) != 0 &&
               node->ChildCount() == 2 && (node->Child(0).m_MetaFlags & 0x200000) != 0 &&
               (node->Child(1).m_MetaFlags & 0x200000) != 0;
    };
    TypeTree box, circle, edge, polygon;
    treeOf(BoxCollider2D::kClassID, box);
    treeOf(CircleCollider2D::kClassID, circle);
    treeOf(EdgeCollider2D::kClassID, edge);
    treeOf(PolygonCollider2D::kClassID, polygon);
    EXPECT_TRUE(flagged(box.FindChildByPath("m_Size")));
    EXPECT_TRUE(flagged(box.FindChildByPath("m_Center")));
    EXPECT_TRUE(flagged(circle.FindChildByPath("m_Center")));
    EXPECT_TRUE(flagged(edge.FindChildByPath("m_Points.Array.data")));
    EXPECT_TRUE(flagged(polygon.FindChildByPath("m_Poly.m_Paths.Array.data.Array.data")));
    EXPECT_EQ(edge.FindChildByPath("m_Points")->m_MetaFlags & 0x200000, 0) << "the list itself is no vector";
}

// Before Reset a box is (0, 0) at (0, 0), an edge has no points and a polygon holds the square; Reset gives the
// working values.
TEST_F(Physics2DWorldTest, CollidersStartEmptyUntilReset) {
    auto* box = static_cast<BoxCollider2D*>(
        Object::Produce(BoxCollider2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    auto* edge = static_cast<EdgeCollider2D*>(
        Object::Produce(EdgeCollider2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    auto* polygon = static_cast<PolygonCollider2D*>(
        Object::Produce(PolygonCollider2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    EXPECT_EQ(box->GetSize(), Vector2f(0, 0));
    EXPECT_TRUE(edge->GetPoints().empty());
    ASSERT_EQ(polygon->GetPoly().m_Paths.size(), 1u);
    EXPECT_EQ(polygon->GetPoly().m_Paths[0].size(), 4u);
    box->Reset();
    edge->Reset();
    polygon->Reset();
    EXPECT_EQ(box->GetSize(), Vector2f(1, 1));
    EXPECT_EQ(edge->GetPoints().size(), 2u);
    EXPECT_EQ(polygon->GetPoly().m_Paths[0].size(), 5u);
    for (Object* object : {static_cast<Object*>(box), static_cast<Object*>(edge), static_cast<Object*>(polygon)})
        DestroySingleObject(object);
}

// Fitting and a primitive change the stored shape only; the fixtures take it at their next build. A radius set is
// compared as given, so 0 on the smallest radius still rebuilds (and reads the edited material).
TEST_F(Physics2DWorldTest, FittingChangesTheFieldsAndARadiusIsComparedAsGiven) {
    GameObject* holder = Make("fit", Vector3f(0, 0, 0));
    auto* box = AddTestComponent<BoxCollider2D>(*holder);
    box->SetSize(Vector2f(4, 4));
    box->ResetToFit();
    EXPECT_EQ(box->GetSize(), Vector2f(1, 1));
    EXPECT_TRUE(box->OverlapPoint(Vector2f(1.5f, 0))) << "the fixture keeps its 4 x 4 shape";
    box->Recreate(true);
    EXPECT_FALSE(box->OverlapPoint(Vector2f(1.5f, 0)));

    auto* polygon = AddTestComponent<PolygonCollider2D>(*Make("poly", Vector3f(10, 0, 0)));
    polygon->CreatePrimitive(4, 3, 3, 0, 0);
    EXPECT_FALSE(polygon->OverlapPoint(Vector2f(12, 0))) << "the unit pentagon's fixtures stay";
    polygon->Recreate(true);
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(12, 0)));

    PhysicsMaterial2D* surface = Material(0.3f, 0);
    settings->SetDefaultMaterial(surface);
    auto* circle = AddTestComponent<CircleCollider2D>(*Make("round", Vector3f(-10, 0, 0)));
    circle->SetRadius(0);
    ASSERT_FLOAT_EQ(circle->GetRadius(), 0.0001f);
    surface->SetFriction(0.8f);
    circle->SetRadius(0);
    ASSERT_EQ(circle->GetFixtures().size(), 1u);
    EXPECT_FLOAT_EQ(circle->GetFixtures()[0]->GetFriction(), 0.8f);
}

TEST_F(Physics2DWorldTest, AStaticColliderFollowsItsTransform) {
    GameObject* wall = Make("wall", Vector3f(0, 0, 0));
    auto* box = AddTestComponent<BoxCollider2D>(*wall);
    ASSERT_TRUE(box->OverlapPoint(Vector2f(0, 0)));
    wall->GetTransform()->SetPosition(Vector3f(10, 0, 0));
    EXPECT_FALSE(box->OverlapPoint(Vector2f(0, 0)));
    EXPECT_TRUE(box->OverlapPoint(Vector2f(10, 0)));
    wall->GetTransform()->SetLocalScale(Vector3f(4, 1, 1));
    EXPECT_TRUE(box->OverlapPoint(Vector2f(11.5f, 0)));
}

TEST_F(Physics2DWorldTest, TriggersReportEnterAndExitToBothSides) {
    GameObject* zone = Make("zone", Vector3f(0, 0, 0));
    auto* zoneBox = AddTestComponent<BoxCollider2D>(*zone);
    zoneBox->SetIsTrigger(true);
    auto* zoneRecorder = AddTestComponent<Trigger2DRecorder>(*zone);
    GameObject* faller = Make("faller", Vector3f(0, 2, 0));
    auto* circle = AddTestComponent<CircleCollider2D>(*faller);
    circle->SetRadius(0.2f);
    auto* body = AddTestComponent<Rigidbody2D>(*faller);
    body->SetGravityScale(0);
    body->GetBody()->SetLinearVelocity(b2Vec2(0, -5));
    auto* fallerRecorder = AddTestComponent<Trigger2DRecorder>(*faller);
    Steps(60);
    ASSERT_GE(zoneRecorder->received.size(), 2u);
    EXPECT_EQ(zoneRecorder->received.front().first, "OnTriggerEnter2D");
    EXPECT_EQ(zoneRecorder->received.front().second, circle);
    EXPECT_EQ(zoneRecorder->received.back().first, "OnTriggerExit2D");
    ASSERT_GE(fallerRecorder->received.size(), 2u);
    EXPECT_EQ(fallerRecorder->received.front().first, "OnTriggerEnter2D");
    EXPECT_EQ(fallerRecorder->received.front().second, zoneBox);
    EXPECT_EQ(fallerRecorder->received.back().first, "OnTriggerExit2D");
    // The trigger never stopped the body.
    EXPECT_LT(faller->GetTransform()->GetPosition().y, -2.0f);
}

TEST_F(Physics2DWorldTest, RayCastsReportEachColliderOnceInFractionOrder) {
    GameObject* near = Make("near", Vector3f(3, 0, 0));
    auto* nearBox = AddTestComponent<BoxCollider2D>(*near);
    GameObject* far = Make("far", Vector3f(8, 0, 0));
    auto* farPolygon = AddTestComponent<PolygonCollider2D>(*far);
    // Two pieces on the ray's line: still one hit.
    farPolygon->SetPaths(
        {{Vector2f(-0.5f, -0.5f), Vector2f(0.5f, -0.5f), Vector2f(0.5f, 0.5f), Vector2f(0, 0), Vector2f(-0.5f, 0.5f)}});
    ASSERT_GE(farPolygon->GetFixtures().size(), 2u);
    GameObject* sensor = Make("sensor", Vector3f(5, 0, 0));
    auto* sensorBox = AddTestComponent<BoxCollider2D>(*sensor);
    sensorBox->SetIsTrigger(true);

    const float inf = std::numeric_limits<float>::infinity();
    std::vector<RaycastHit2D> hits = RaycastAll2D(Vector2f(0, 0), Vector2f(1, 0), inf, ~0u, -inf, inf);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, nearBox);
    EXPECT_NEAR(hits[0].fraction, 2.5f, 1e-3f); // a distance along the ray when the distance is infinite
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-5f);
    EXPECT_EQ(hits[1].collider, sensorBox);
    EXPECT_EQ(hits[2].collider, farPolygon);

    // The buffer form keeps the nearest hits (fractions scaled as above) and leaves the rest of the buffer alone;
    // a buffer of no length casts nothing.
    RaycastHit2D buffer[3];
    buffer[2].distance = -7;
    ASSERT_EQ(RaycastNonAlloc2D(Vector2f(0, 0), Vector2f(1, 0), inf, ~0u, -inf, inf, buffer, 2), 2);
    EXPECT_EQ(buffer[0].collider, nearBox);
    EXPECT_NEAR(buffer[0].fraction, 2.5f, 1e-3f);
    EXPECT_EQ(buffer[1].collider, sensorBox);
    EXPECT_EQ(buffer[2].distance, -7.0f);
    EXPECT_EQ(RaycastNonAlloc2D(Vector2f(0, 0), Vector2f(1, 0), inf, ~0u, -inf, inf, buffer, 0), 0);
    EXPECT_EQ(OverlapPoint2D(Vector2f(8, 0), ~0u, -inf, inf), farPolygon);
    EXPECT_EQ(OverlapPoint2D(Vector2f(1, 0), ~0u, -inf, inf), nullptr);

    settings->SetRaycastsHitTriggers(false);
    EXPECT_EQ(RaycastAll2D(Vector2f(0, 0), Vector2f(1, 0), 20, ~0u, -inf, inf).size(), 2u);
    // Depth limits in the wrong order are swapped; the limit itself counts.
    far->GetTransform()->SetPosition(Vector3f(8, 0, -5));
    EXPECT_EQ(RaycastAll2D(Vector2f(0, 0), Vector2f(1, 0), 20, ~0u, 5, -5).size(), 2u);
    EXPECT_EQ(RaycastAll2D(Vector2f(0, 0), Vector2f(1, 0), 20, ~0u, 5, -4).size(), 1u);

    // Starting inside a collider: it comes first, at the origin, facing back along the ray.
    hits = Raycast2D(Vector2f(3, 0), Vector2f(3, 5), ~0u, -inf, inf);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, nearBox);
    EXPECT_FLOAT_EQ(hits[0].fraction, 0.0f);
    EXPECT_NEAR(hits[0].normal.y, -1.0f, 1e-5f);
    settings->SetRaycastsStartInColliders(false);
    EXPECT_TRUE(Raycast2D(Vector2f(3, 0), Vector2f(3, 5), ~0u, -inf, inf).empty());

    // A 3D ray meets the colliders at their own depth, nearest first.
    settings->SetRaycastsStartInColliders(true);
    hits = GetRayIntersectionAll2D(Vector3f(3, 0, -10), Vector3f(0, 0, 1), inf, ~0u);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, nearBox);
    EXPECT_NEAR(hits[0].fraction, 10.0f, 1e-4f);
    EXPECT_TRUE(GetRayIntersectionAll2D(Vector3f(3, 0, -10), Vector3f(1, 0, 0), inf, ~0u).empty());
    ASSERT_EQ(GetRayIntersectionNonAlloc2D(Vector3f(3, 0, -10), Vector3f(0, 0, 1), inf, ~0u, buffer, 3), 1);
    EXPECT_NEAR(buffer[0].fraction, 10.0f, 1e-4f);
    EXPECT_EQ(GetRayIntersectionNonAlloc2D(Vector3f(3, 0, -10), Vector3f(0, 0, 1), inf, ~0u, buffer, 0), 0);
}

TEST_F(Physics2DWorldTest, JointsLinkBodiesAndRefuseWhatCannotWork) {
    GameObject* anchor = Make("anchor", Vector3f(0, 0, 0));
    auto* anchorBody = AddTestComponent<Rigidbody2D>(*anchor);
    anchorBody->SetIsKinematic(true);
    GameObject* weight = Make("weight", Vector3f(0, -1, 0));
    AddTestComponent<CircleCollider2D>(*weight)->SetRadius(0.1f);
    AddTestComponent<Rigidbody2D>(*weight);

    // A rope: the weight may come closer but never hangs farther than its length.
    auto* rope = AddTestComponent<DistanceJoint2D>(*weight);
    rope->m_Distance = 2;
    rope->m_MaxDistanceOnly = true;
    rope->SetConnectedBody(anchorBody);
    rope->RecreateJoint(false);
    ASSERT_NE(rope->GetJoint(), nullptr);
    Steps(100);
    EXPECT_NEAR(weight->GetTransform()->GetPosition().y, -2.0f, 0.05f);
    rope->SetEnabled(false);
    EXPECT_EQ(rope->GetJoint(), nullptr);
    rope->SetEnabled(true);
    EXPECT_NE(rope->GetJoint(), nullptr);

    // Hinge limits come in any order; the stored ones stay as they are.
    auto* hinge = AddTestComponent<HingeJoint2D>(*weight);
    hinge->m_UseLimits = true;
    hinge->m_AngleLimits.m_LowerAngle = 90;
    hinge->m_AngleLimits.m_UpperAngle = -90;
    hinge->SetConnectedBody(anchorBody);
    hinge->RecreateJoint(false);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    auto* revolute = static_cast<b2RevoluteJoint*>(hinge->GetJoint());
    EXPECT_NEAR(revolute->GetLowerLimit(), -1.5707964f, 1e-5f);
    EXPECT_NEAR(revolute->GetUpperLimit(), 1.5707964f, 1e-5f);
    EXPECT_FLOAT_EQ(hinge->m_AngleLimits.m_LowerAngle, 90.0f);

    // A spring's frequency and damping ratio become a stiffness and a damping.
    auto* spring = AddTestComponent<SpringJoint2D>(*weight);
    spring->m_Frequency = 2;
    spring->m_DampingRatio = 0.5f;
    spring->SetConnectedBody(anchorBody);
    spring->RecreateJoint(false);
    ASSERT_NE(spring->GetJoint(), nullptr);
    EXPECT_GT(static_cast<b2DistanceJoint*>(spring->GetJoint())->GetStiffness(), 0.0f);
    spring->m_DampingRatio = 2;
    spring->CheckConsistency();
    EXPECT_FLOAT_EQ(spring->m_DampingRatio, 1.0f);

    LogCapture log;
    // Connected to itself: a warning with the game object's name, no joint.
    auto* self = AddTestComponent<SliderJoint2D>(*weight);
    self->SetConnectedBody(weight->QueryComponent<Rigidbody2D>());
    self->RecreateJoint(false);
    EXPECT_EQ(self->GetJoint(), nullptr);
    EXPECT_TRUE(log.Contains("Cannot create 2D joint on 'weight' as it connects to itself."));
    // No Rigidbody2D of its own: no joint (the ground must not be joined to itself), and a warning.
    GameObject* bare = Make("bare", Vector3f(5, 5, 0));
    auto* orphan = AddTestComponent<DistanceJoint2D>(*bare);
    orphan->RecreateJoint(false);
    EXPECT_EQ(orphan->GetJoint(), nullptr);
    EXPECT_TRUE(log.Contains("'bare' as it has no Rigidbody2D"));
    // A wheel needs a connected body; without one it makes nothing and says nothing.
    log.Clear();
    auto* wheel = AddTestComponent<WheelJoint2D>(*weight);
    wheel->RecreateJoint(false);
    EXPECT_EQ(wheel->GetJoint(), nullptr);
    EXPECT_FALSE(log.Contains("Cannot create"));

    // The connected body's destruction takes the Box2D joints with it; the components forget them.
    DestroyObjectImmediate(anchor);
    objects.erase(std::find(objects.begin(), objects.end(), anchor));
    EXPECT_EQ(rope->GetJoint(), nullptr);
    EXPECT_EQ(hinge->GetJoint(), nullptr);
    EXPECT_EQ(spring->GetJoint(), nullptr);
    Steps(2);
}

// A wheel's suspension spring comes from the effective mass along its axis, the chassis' turning included (its
// anchor sits off the chassis' centre), and follows a later mass change at the next step. A unit box of mass m
// turns with inertia m/6; the axis is straight up, the anchor one unit to the right of the chassis' centre.
TEST_F(Physics2DWorldTest, AWheelsSpringFollowsTheEffectiveMassAlongItsAxis) {
    GameObject* chassis = Make("chassis", Vector3f(0, 0, 0));
    auto* chassisBody = AddTestComponent<Rigidbody2D>(*chassis);
    chassisBody->SetGravityScale(0);
    chassisBody->SetMass(2);
    AddTestComponent<BoxCollider2D>(*chassis);
    GameObject* tyre = Make("tyre", Vector3f(1, -1, 0));
    auto* tyreBody = AddTestComponent<Rigidbody2D>(*tyre);
    tyreBody->SetGravityScale(0);
    tyreBody->SetFixedAngle(true);
    auto* wheel = AddTestComponent<WheelJoint2D>(*chassis);
    wheel->SetAnchor(Vector2f(1, -1));
    wheel->m_Suspension.m_Frequency = 2;
    wheel->m_Suspension.m_DampingRatio = 0.7f;
    wheel->SetConnectedBody(tyreBody);
    wheel->RecreateJoint(false);
    ASSERT_NE(wheel->GetJoint(), nullptr);
    auto* joint = static_cast<b2WheelJoint*>(wheel->GetJoint());
    const float omega = 2 * 3.1415927f * 2;
    // 1/m = 1/2 + 1/1 + (6/2) x 1^2 for the chassis' turn about its centre.
    float mass = 1 / 4.5f;
    EXPECT_NEAR(joint->GetStiffness(), mass * omega * omega, 1e-3f);
    EXPECT_NEAR(joint->GetDamping(), 2 * mass * 0.7f * omega, 1e-4f);

    chassisBody->SetMass(4);
    Steps(1);
    mass = 1 / (0.25f + 1 + 1.5f);
    EXPECT_NEAR(joint->GetStiffness(), mass * omega * omega, 1e-3f);
    EXPECT_NEAR(joint->GetDamping(), 2 * mass * 0.7f * omega, 1e-4f);
}

TEST_F(Physics2DWorldTest, AnEmptyWorldIsRebuiltAfterASceneUnload) {
    GameObject* holder = Make("body", Vector3f(0, 0, 0));
    AddTestComponent<Rigidbody2D>(*holder);
    b2World* before = GetPhysics2DWorld();
    GlobalCallbacks::Get()[GlobalCallbacks::kDidUnloadUnusedAssets].Invoke();
    EXPECT_EQ(GetPhysics2DWorld(), before); // a body is left: kept

    DestroyObjectImmediate(holder);
    objects.clear();
    GlobalCallbacks::Get()[GlobalCallbacks::kDidUnloadUnusedAssets].Invoke();
    ASSERT_NE(GetPhysics2DWorld(), nullptr);
    EXPECT_EQ(GetPhysics2DWorld()->GetBodyCount(), 1);
    EXPECT_NE(GetPhysics2DGroundBody(), nullptr);
    // The new world works: a body falls onto a static box.
    GameObject* floor = Make("floor", Vector3f(0, -0.5f, 0));
    AddTestComponent<BoxCollider2D>(*floor)->SetSize(Vector2f(10, 1));
    GameObject* box = Make("box", Vector3f(0, 2, 0));
    AddTestComponent<BoxCollider2D>(*box);
    AddTestComponent<Rigidbody2D>(*box);
    Steps(80);
    EXPECT_NEAR(box->GetTransform()->GetPosition().y, 0.5f, 0.05f);
}

// A player clock of 0.02 s fixed steps for the interpolation tests: each frame runs the fixed steps due and then
// the interpolation pass, as the player loop does.
class Frames2D {
public:
    Frames2D() {
        gShapes2DNow = 50.0;
        SetRealClockFunction(&Shapes2DClock);
        time = static_cast<TimeManager*>(
            Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        time->Reset();
        time->AwakeFromLoad(kDefaultAwakeFromLoad);
        time->SetFixedDeltaTime(0.02f);
        previousTime = GetTimeManagerPtr();
        SetManagerPtrInContext(kTimeManagerSlot, time);
    }
    ~Frames2D() {
        SetManagerPtrInContext(kTimeManagerSlot, previousTime);
        DestroySingleObject(time);
        SetRealClockFunction(nullptr);
    }
    // Returns the number of fixed steps the frame ran.
    int operator()(double seconds) {
        gShapes2DNow += seconds;
        time->AdvanceFrame();
        int steps = 0;
        while (time->NextFixedStep()) {
            GetModuleCallbacks().slots[ModuleCallbacks::kPhysics2DFixedUpdate]();
            ++steps;
        }
        GetModuleCallbacks().slots[ModuleCallbacks::kPhysics2DAfterFixedUpdates]();
        return steps;
    }
    // A frame that runs one step and ends halfway into the next.
    void HalfwayIntoTheNextStep() {
        const double target = time->GetFixedClockTime() + 0.02 * 1.5;
        ASSERT_EQ((*this)(target - time->GetDynamicTime().curTime), 1);
    }
    TimeManager* time = nullptr;

private:
    TimeManager* previousTime = nullptr;
};

TEST_F(Physics2DWorldTest, InterpolationHalfAStepLaterGivesTheHalfwayPose) {
    Frames2D frame;
    TimeManager* time = frame.time;
    GameObject* mover = nullptr;
    Rigidbody2D* body = InterpolatedMover(mover);
    frame(0.02);
    frame(0.02);
    frame(0.02);
    const float before = body->GetCurrentPose().position.x;
    frame.HalfwayIntoTheNextStep();
    const float after = body->GetCurrentPose().position.x;
    EXPECT_NEAR(after - before, 0.08f, 1e-3f);
    EXPECT_NEAR(mover->GetTransform()->GetPosition().x, (before + after) * 0.5f, 1e-4f);

    // Extrapolation runs ahead of the last step by the elapsed time (from the second step after the switch).
    body->SetInterpolate(2);
    frame(0.02);
    frame(0.02);
    const float stepped = body->GetCurrentPose().position.x;
    const double elapsed = time->GetDynamicTime().curTime - time->GetFixedClockTime();
    EXPECT_NEAR(mover->GetTransform()->GetPosition().x, stepped + 4 * float(elapsed), 1e-3f);
}

// The interpolation's elapsed time takes each clock as a float first: late in a session the two clocks round to
// floats apart by whole float steps.
TEST(Physics2DElapsedTest, EachClockIsRoundedToAFloatBeforeTheSubtraction) {
    EXPECT_FLOAT_EQ(Physics2DElapsed(0.25, 0.24), float(0.25) - float(0.24));
    EXPECT_EQ(Physics2DElapsed(100000.01, 100000.0), 0.0078125f);
}

// A body given a new parent moves to another depth list but stays interpolated: a frame without a step still
// draws it between its last two poses.
TEST_F(Physics2DWorldTest, AReparentedBodyIsStillInterpolatedBeforeTheNextStep) {
    Frames2D frame;
    GameObject* mover = nullptr;
    InterpolatedMover(mover);
    frame(0.02);
    frame(0.02);
    frame.HalfwayIntoTheNextStep();
    GameObject* parent = Make("parent", Vector3f(0, 0, 0));
    mover->GetTransform()->SetParent(parent->GetTransform());
    const float drawn = mover->GetTransform()->GetPosition().x;
    ASSERT_EQ(frame(0.005), 0);
    EXPECT_NEAR(mover->GetTransform()->GetPosition().x, drawn + 0.02f, 1e-3f);
}

// A script that sets an interpolating body's transform back to within 0.0001 of the pose last synced (here the
// halfway pose the interpolation drew) only echoes it: the body is not pulled back to the drawn pose, is not woken
// and keeps interpolating. A farther set is a teleport that restarts the interpolation; without interpolation even
// the smallest set is one.
TEST_F(Physics2DWorldTest, AnInterpolatingBodyIgnoresTransformSetsWithinTheSyncTolerance) {
    Frames2D frame;
    GameObject* mover = nullptr;
    Rigidbody2D* body = InterpolatedMover(mover);
    frame(0.02);
    frame(0.02);
    frame(0.02);
    frame.HalfwayIntoTheNextStep();
    ASSERT_TRUE(body->IsPreviousPoseValid());
    const float stepped = body->GetBody()->GetPosition().x;
    const Vector3f drawn = mover->GetTransform()->GetPosition();
    ASSERT_LT(drawn.x, stepped - 0.01f) << "the interpolation draws the body behind its stepped pose";
    EXPECT_EQ(body->GetLastSyncedPose().position.x, drawn.x);

    mover->GetTransform()->SetPosition(drawn);
    mover->GetTransform()->SetPosition(Vector3f(drawn.x + 0.00005f, drawn.y - 0.00005f, 0));
    EXPECT_EQ(body->GetBody()->GetPosition().x, stepped) << "an echo is no teleport";
    EXPECT_TRUE(body->IsPreviousPoseValid());

    // The body asleep: an echo does not wake it either.
    body->GetBody()->SetAwake(false);
    mover->GetTransform()->SetPosition(Vector3f(drawn.x + 0.00009f, drawn.y, 0));
    EXPECT_TRUE(body->IsSleeping());
    body->GetBody()->SetAwake(true);

    mover->GetTransform()->SetPosition(Vector3f(drawn.x + 0.001f, drawn.y, 0));
    EXPECT_NEAR(body->GetBody()->GetPosition().x, drawn.x + 0.001f, 1e-6f);
    EXPECT_FALSE(body->IsPreviousPoseValid());

    body->SetInterpolate(0);
    frame(0.02);
    const float plain = body->GetBody()->GetPosition().x;
    mover->GetTransform()->SetPosition(Vector3f(plain + 0.00005f, 0, 0));
    EXPECT_NEAR(body->GetBody()->GetPosition().x, plain + 0.00005f, 1e-6f);
}

// A set of the transform's position alone moves the body and keeps its own angle (the transform's turn about z may
// lag it); a set of the rotation alone turns it in place.
TEST_F(Physics2DWorldTest, APlainMoveKeepsTheBodysAngleAndAPlainTurnItsPosition) {
    GameObject* mover = Make("mover", Vector3f(1, 2, 0));
    auto* body = AddTestComponent<Rigidbody2D>(*mover);
    body->SetGravityScale(0);
    body->GetBody()->SetTransform(b2Vec2(1, 2), 0.75f);
    mover->GetTransform()->SetPosition(Vector3f(3, 4, 0));
    EXPECT_NEAR(body->GetBody()->GetPosition().x, 3.0f, 1e-6f);
    EXPECT_NEAR(body->GetBody()->GetPosition().y, 4.0f, 1e-6f);
    EXPECT_NEAR(body->GetBody()->GetAngle(), 0.75f, 1e-6f);

    body->GetBody()->SetTransform(b2Vec2(5, 6), 0.75f);
    const float half = 0.25f;
    mover->GetTransform()->SetRotation(Quaternionf(0, 0, std::sin(half), std::cos(half)));
    EXPECT_NEAR(body->GetBody()->GetPosition().x, 5.0f, 1e-6f);
    EXPECT_NEAR(body->GetBody()->GetAngle(), 0.5f, 1e-5f);
}

} // namespace

namespace {

// A mode set on a listed body waits for the interpolation list's next rebuild, which only a body joining or
// leaving brings about: until then the body is drawn at its stepped pose.
TEST_F(Physics2DWorldTest, ABodyStartsInterpolatingOnlyWhenTheBodySetNextChanges) {
    Frames2D frame;
    GameObject* mover = nullptr;
    Rigidbody2D* body = InterpolatedMover(mover);
    body->SetInterpolate(0);
    frame(0.02);
    frame(0.02);
    body->SetInterpolate(1);
    frame(0.02);
    frame.HalfwayIntoTheNextStep();
    EXPECT_EQ(mover->GetTransform()->GetPosition().x, body->GetBody()->GetPosition().x) << "not listed yet";

    AddTestComponent<Rigidbody2D>(*Make("joins", Vector3f(0, 5, 0)))->SetGravityScale(0);
    frame(0.02);
    frame.HalfwayIntoTheNextStep();
    EXPECT_LT(mover->GetTransform()->GetPosition().x, body->GetBody()->GetPosition().x - 0.01f)
        << "drawn between the last two steps";
}

// The interpolation's writes move no body: a kinematic child keeps the pose the step gave it, where it would
// otherwise be pulled back to its parent's drawn pose.
TEST_F(Physics2DWorldTest, TheInterpolationsWritesMoveNoChildBody) {
    Frames2D frame;
    GameObject* mover = nullptr;
    Rigidbody2D* parent = InterpolatedMover(mover);
    GameObject* rider = Make("rider", Vector3f(0, 1, 0));
    rider->GetTransform()->SetParent(mover->GetTransform());
    auto* child = AddTestComponent<Rigidbody2D>(*rider);
    child->SetIsKinematic(true);
    frame(0.02);
    frame(0.02);
    frame.HalfwayIntoTheNextStep();
    const float stepped = parent->GetBody()->GetPosition().x;
    ASSERT_LT(mover->GetTransform()->GetPosition().x, stepped - 0.01f);
    EXPECT_NEAR(child->GetBody()->GetPosition().x, stepped, 1e-5f);
}

// The step and the interpolation pass over a body whose Box2D body is disabled.
TEST_F(Physics2DWorldTest, ADisabledBodyIsNotWrittenBack) {
    GameObject* parked = Make("parked", Vector3f(1, 1, 0));
    auto* body = AddTestComponent<Rigidbody2D>(*parked);
    body->GetBody()->SetEnabled(false);
    body->GetBody()->SetTransform(b2Vec2(5, 5), 0);
    Steps(1);
    EXPECT_EQ(parked->GetTransform()->GetPosition(), Vector3f(1, 1, 0));
    body->GetBody()->SetEnabled(true);
}

} // namespace

namespace {

b2Vec2 FixtureCentre2D(const Collider2D& collider) {
    b2MassData mass;
    collider.GetFixtures().at(0)->GetShape()->ComputeMass(&mass, 1);
    return mass.center;
}

// The shape is the collider's whole matrix seen from the body: a transform turned half round about y mirrors an
// off-centre box in x, on the ground body, on the collider's own body and on an ancestor's body alike.
TEST_F(Physics2DWorldTest, AShapeFollowsATurnAboutYIntoItsBodysSpace) {
    const Quaternionf flipped(0, 1, 0, 0);
    GameObject* still = Make("still", Vector3f(0, 0, 0));
    still->GetTransform()->SetRotation(flipped);
    auto* groundBox = AddTestComponent<BoxCollider2D>(*still);
    groundBox->SetCenter(Vector2f(1, 0));
    EXPECT_NEAR(FixtureCentre2D(*groundBox).x, -1.0f, 1e-5f);

    GameObject* rider = Make("rider", Vector3f(3, 0, 0));
    rider->GetTransform()->SetRotation(flipped);
    AddTestComponent<Rigidbody2D>(*rider)->SetGravityScale(0);
    auto* ownBox = AddTestComponent<BoxCollider2D>(*rider);
    ownBox->SetCenter(Vector2f(1, 0));
    EXPECT_NEAR(FixtureCentre2D(*ownBox).x, -1.0f, 1e-5f);

    GameObject* carrier = Make("carrier", Vector3f(5, 0, 0));
    AddTestComponent<Rigidbody2D>(*carrier)->SetGravityScale(0);
    GameObject* part = MakeTestChild(carrier, "part");
    part->GetTransform()->SetLocalPosition(Vector3f(1, 0, 0));
    part->GetTransform()->SetLocalRotation(flipped);
    auto* partBox = AddTestComponent<BoxCollider2D>(*part);
    partBox->SetCenter(Vector2f(1, 0));
    EXPECT_NEAR(FixtureCentre2D(*partBox).x, 0.0f, 1e-5f);

    // Turning the body's own transform back rebuilds its collider.
    rider->GetTransform()->SetRotation(Quaternionf(0, 0, 0, 1));
    EXPECT_NEAR(FixtureCentre2D(*ownBox).x, 1.0f, 1e-5f);
}

// A move or a turn about z set from script rebuilds the collider on the body's own game object, though its shape in
// the body's space stays the same: the rebuild reads the material again, here the project's default, edited since.
TEST_F(Physics2DWorldTest, AScriptMoveOrTurnRebuildsTheBodysOwnCollider) {
    struct Change {
        const char* what;
        void (*apply)(Transform&);
    };
    const Change changes[] = {
        {"move", [](Transform& t) { t.SetPosition(Vector3f(2, 1, 0)); }},
        {"turn", [](Transform& t) { t.SetRotation(Quaternionf(0, 0, std::sin(0.3f), std::cos(0.3f))); }},
    };
    for (const Change& change : changes) {
        PhysicsMaterial2D* surface = Material(0.3f, 0);
        settings->SetDefaultMaterial(surface);
        GameObject* rider = Make("rider", Vector3f(0, 0, 0));
        AddTestComponent<Rigidbody2D>(*rider)->SetGravityScale(0);
        auto* box = AddTestComponent<BoxCollider2D>(*rider);
        ASSERT_EQ(box->GetFixtures().size(), 1u) << change.what;
        ASSERT_FLOAT_EQ(box->GetFixtures()[0]->GetFriction(), 0.3f) << change.what;
        surface->SetFriction(0.8f);
        Steps(1);
        EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetFriction(), 0.3f) << change.what << ": the step rebuilds nothing";
        change.apply(*rider->GetTransform());
        ASSERT_EQ(box->GetFixtures().size(), 1u) << change.what;
        EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetFriction(), 0.8f) << change.what;
    }
}

// A collider whose game object is deactivated takes its contact records with it at once, and no exit follows.
TEST_F(Physics2DWorldTest, ADeactivatedColliderErasesItsContactsAtOnce) {
    GameObject* sensor = Make("sensor", Vector3f(0, 0, 0));
    AddTestComponent<Rigidbody2D>(*sensor)->SetGravityScale(0);
    AddTestComponent<BoxCollider2D>(*sensor)->SetIsTrigger(true);
    auto* recorder = AddTestComponent<Trigger2DRecorder>(*sensor);
    GameObject* block = Make("block", Vector3f(0.5f, 0, 0));
    AddTestComponent<BoxCollider2D>(*block);
    Steps(2);
    ASSERT_EQ(GetContactTracker2D().RecordCount(), 1u);
    recorder->received.clear();
    block->Deactivate(kNormalDeactivate);
    EXPECT_EQ(GetContactTracker2D().RecordCount(), 0u);
    Steps(1);
    EXPECT_TRUE(recorder->received.empty());
    block->Activate();
}

// The body a collider belongs on: its game object's own rigid body, else the nearest ancestor's, passing over an
// ignored one and one on an inactive game object.
TEST_F(Physics2DWorldTest, TheAttachedBodyIsTheNearestActiveOneNotIgnored) {
    GameObject* root = Make("root", Vector3f(0, 0, 0));
    auto* rootBody = AddTestComponent<Rigidbody2D>(*root);
    GameObject* middle = MakeTestChild(root, "middle");
    auto* middleBody = AddTestComponent<Rigidbody2D>(*middle);
    GameObject* leaf = MakeTestChild(middle, "leaf");
    auto* leafBody = AddTestComponent<Rigidbody2D>(*leaf);
    EXPECT_EQ(FindAttachedRigidbody2D(leaf, nullptr), leafBody);
    EXPECT_EQ(FindAttachedRigidbody2D(leaf, leafBody), middleBody);
    EXPECT_EQ(FindAttachedRigidbody2D(middle, middleBody), rootBody);
    EXPECT_EQ(FindAttachedRigidbody2D(root, rootBody), nullptr);
    EXPECT_EQ(FindAttachedRigidbody2D(nullptr, nullptr), nullptr);

    // A body taken down moves its colliders to the next body up, their contacts dropped.
    auto* box = AddTestComponent<BoxCollider2D>(*leaf);
    ASSERT_EQ(box->GetAttachedRigidbody(), leafBody);
    leafBody->DestroyBody(kNormalDeactivate);
    EXPECT_EQ(box->GetAttachedRigidbody(), middleBody);
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    EXPECT_EQ(box->GetFixtures()[0]->GetBody(), middleBody->GetBody());
}

// A rigid body that gets its body takes the colliders over without keeping their contacts: a touching pair starts
// again with an enter (and no exit).
TEST_F(Physics2DWorldTest, ABodyTakingOverAColliderStartsItsContactsAfresh) {
    GameObject* sensor = Make("sensor", Vector3f(0, 0, 0));
    AddTestComponent<Rigidbody2D>(*sensor)->SetGravityScale(0);
    AddTestComponent<BoxCollider2D>(*sensor)->SetIsTrigger(true);
    auto* recorder = AddTestComponent<Trigger2DRecorder>(*sensor);
    GameObject* block = Make("block", Vector3f(0.5f, 0, 0));
    AddTestComponent<BoxCollider2D>(*block);
    Steps(2);
    ASSERT_FALSE(recorder->received.empty());
    EXPECT_EQ(recorder->received[0].first, "OnTriggerEnter2D");
    recorder->received.clear();

    AddTestComponent<Rigidbody2D>(*block)->SetIsKinematic(true);
    Steps(1);
    ASSERT_EQ(recorder->received.size(), 1u);
    EXPECT_EQ(recorder->received[0].first, "OnTriggerEnter2D");
}

// A collider left without fixtures while enabled and active is built again by a trigger change and by an awake.
TEST_F(Physics2DWorldTest, ATriggerChangeOrAnAwakeBuildsAMissingShape) {
    auto* box = AddTestComponent<BoxCollider2D>(*Make("box", Vector3f(0, 0, 0)));
    box->DestroyFixtures();
    box->SetIsTrigger(true);
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    EXPECT_TRUE(box->GetFixtures()[0]->IsSensor());
    box->DestroyFixtures();
    box->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(box->GetFixtures().size(), 1u);
    box->DestroyFixtures();
    box->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(box->GetFixtures().empty()) << "a load from a scene has its fixtures from being added";
}

} // namespace
