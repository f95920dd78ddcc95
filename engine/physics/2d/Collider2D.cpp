#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/Collider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/hooks/SpriteOutlineSlot.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/transform/TransformChangeMask.h"
#include "engine/physics/2d/ContactTracker2D.h"
#include "engine/physics/2d/ConvexPieces2D.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/2d/Rigidbody2D.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/Renderer.h"

namespace {

float ColliderTwistOf(const Quaternionf& q) {
    return 2 * std::atan2(q.z, q.w);
}

void OnCollider2DTransformChanged(Object* receiver, int32_t, MessageArgument& argument) {
    static_cast<Collider2D*>(receiver)->TransformChanged(argument.GetInt());
}

void OnCollider2DLayersChanged(Object* receiver, int32_t, MessageArgument&) {
    static_cast<Collider2D*>(receiver)->LayersChanged();
}

// Points of a path closer than this (squared) to the previous kept one are welded.
constexpr float kPathWeldSquared2D = 2.5e-5f;
// Edge points closer than this (squared) to the previous kept one are dropped.
constexpr float kEdgeWeldSquared2D = 5.0249997e-5f;

} // namespace

Vector3f ShapeSpace2D::Map3(const Vector2f& local) const {
    return matrix.MultiplyPoint3(Vector3f(local.x, local.y, 0));
}

Vector2f ShapeSpace2D::Map(const Vector2f& local) const {
    const Vector3f p = Map3(local);
    return Vector2f(p.x, p.y);
}

Collider2D::Collider2D(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Collider2D::~Collider2D() {
    // Destruction deactivates the collider first, which takes its fixtures and contact records down, so this does
    // nothing then. Fixtures still here belong to a collider freed without that: they are taken down so that no
    // fixture or record is left pointing at freed memory.
    if (!m_Fixtures.empty())
        DestroyFixtures(false);
    RemoveColliderContacts2D(*this);
}

void Collider2D::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnCollider2DTransformChanged, kIntParameter);
    RegisterMessageHandler(kClassID, kOnLayersChanged, &OnCollider2DLayersChanged, kNoParameter);
}

void Collider2D::Reset() {
    Behaviour::Reset();
    m_Material = nullptr;
    m_IsTrigger = false;
}

void Collider2D::AwakeFromLoad(AwakeFromLoadMode mode) {
    Behaviour::AwakeFromLoad(mode);
    // Created or instantiated (0, 4): built afresh, contacts dropped; changed in place (16): contacts kept. A load
    // from a scene has its fixtures from AddToManager.
    const GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive() && (mode == 0 || mode == 4 || mode == 16))
        Recreate(mode == 16);
}

void Collider2D::AddToManager() {
    CreateFixtures();
}

void Collider2D::RemoveFromManager() {
    DestroyFixtures(false);
}

void Collider2D::Deactivate(DeactivateOperation operation) {
    Behaviour::Deactivate(operation);
    DestroyFixtures(false);
    GetContactTracker2D().RemoveCollider(this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == m_IsTrigger)
        return;
    m_IsTrigger = trigger;
    // Also a collider whose shape could not be built last time is tried again.
    const GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive() && GetEnabled())
        Recreate(true);
}

// The collider's local-to-world matrix seen from the carrying body's frame. A body sits at its transform's position
// turned by the twist about z, so a body's pose is read from its transform, which the body follows, and the result
// does not depend on which of the two heard of a move first. The body on the collider's own game object takes the
// matrix without translation turned back by the collider's twist; an ancestor's body its inverse position and twist
// (its scale does not enter); the ground body (no body) the world matrix itself.
Matrix4x4f Collider2D::ShapeMatrixFor(Transform& transform, const Rigidbody2D* body) const {
    const Matrix4x4f localToWorld = transform.GetLocalToWorldMatrix();
    const auto twist = [](float angle) { return Quaternionf(0, 0, std::sin(angle * 0.5f), std::cos(angle * 0.5f)); };
    if (body == nullptr || body->GetGameObject() == nullptr || body->GetGameObject()->GetTransform() == nullptr)
        return localToWorld;
    if (body->GetGameObject() == GetGameObject()) {
        Matrix4x4f unplaced = localToWorld;
        unplaced.SetPosition(Vector3f(0, 0, 0));
        Matrix4x4f back;
        back.SetTR(Vector3f(0, 0, 0), twist(-ColliderTwistOf(transform.GetRotation())));
        return back * unplaced;
    }
    const Transform& bodyTransform = *body->GetGameObject()->GetTransform();
    Matrix4x4f toBody;
    toBody.SetInverseTR(bodyTransform.GetPosition(), twist(ColliderTwistOf(bodyTransform.GetRotation())));
    return toBody * localToWorld;
}

void Collider2D::CreateFixtures(const Rigidbody2D* ignoredRigidbody) {
    b2World* world = GetPhysics2DWorld();
    GameObject* gameObject = GetGameObject();
    if (!m_Fixtures.empty() || world == nullptr || gameObject == nullptr || !gameObject->IsActive() ||
        !GetEnabled() || gameObject->GetTransform() == nullptr)
        return;
    Transform& transform = *gameObject->GetTransform();
    Rigidbody2D* body = FindAttachedRigidbody2D(gameObject, ignoredRigidbody, true);
    b2Body* target = body != nullptr ? body->GetBody() : GetPhysics2DGroundBody();
    if (target == nullptr)
        return;
    ShapeSpace2D space;
    space.matrix = ShapeMatrixFor(transform, body);
    const Vector3f scale3 = transform.GetWorldScaleLossy();
    space.scale = Vector2f(scale3.x, scale3.y);

    // Surface: the own material, else the project's default, else built-in values.
    float friction = 0.4f, restitution = 0;
    const PhysicsMaterial2D* material = m_Material;
    if (material == nullptr && GetPhysics2DSettings() != nullptr)
        material = GetPhysics2DSettings()->GetDefaultMaterial();
    if (material != nullptr) {
        friction = material->GetFriction();
        restitution = material->GetBounciness();
    }

    std::vector<b2Shape*> shapes;
    BuildShapes(space, space.scale, shapes);
    for (b2Shape* raw : shapes) {
        std::unique_ptr<b2Shape> shape(raw);
        b2FixtureDef def;
        def.shape = shape.get();
        def.density = 1;
        def.friction = friction;
        def.restitution = restitution;
        def.isSensor = m_IsTrigger;
        def.restitutionThreshold = GetPhysics2DSolverValues().velocityThreshold;
        // Polygons and edges carry the solver's skin; a circle's radius is its size.
        if (shape->GetType() != b2Shape::e_circle)
            shape->m_radius = GetPhysics2DSolverValues().polygonRadius;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        m_Fixtures.push_back(target->CreateFixture(&def));
    }
    m_AttachedBody = m_Fixtures.empty() ? nullptr : body;
    if (body != nullptr)
        body->UpdateMass();
    // A rebuild leaves a hole in the broad phase's pending moves, which only a step clears.
    TrimPendingMoves2D();
}

void Collider2D::DestroyFixtures(bool rebuild) {
    if (m_Fixtures.empty()) {
        m_AttachedBody = nullptr;
        return;
    }
    MarkColliderContacts2D(*this, rebuild ? ContactRecord2D::kRebuilt : ContactRecord2D::kDropped);
    if (GetPhysics2DWorld() != nullptr) {
        for (b2Fixture* fixture : m_Fixtures)
            fixture->GetBody()->DestroyFixture(fixture);
    }
    m_Fixtures.clear();
    Rigidbody2D* body = m_AttachedBody;
    m_AttachedBody = nullptr;
    if (body != nullptr)
        body->UpdateMass();
}

void Collider2D::Recreate(bool keepContacts, const Rigidbody2D* ignoredRigidbody) {
    const GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive()) {
        DestroyFixtures(false);
        return;
    }
    DestroyFixtures(GetEnabled() && keepContacts);
    if (GetEnabled())
        CreateFixtures(ignoredRigidbody);
}

bool Collider2D::OverlapPoint(const Vector2f& point) const {
    for (const b2Fixture* fixture : m_Fixtures) {
        if (fixture->TestPoint(b2Vec2(point.x, point.y)))
            return true;
    }
    return false;
}

void Collider2D::TransformChanged(int mask) {
    const GameObject* gameObject = GetGameObject();
    if (!Physics2DTransformMessagesEnabled() || !GetEnabled() || gameObject == nullptr || !gameObject->IsActive())
        return;
    if ((mask & kChangedParent) != 0 &&
        FindAttachedRigidbody2D(GetGameObject(), nullptr) != GetAttachedRigidbody()) {
        Recreate(true);
        return;
    }
    // Every move, turn or rescale from script rebuilds the fixtures, also those of a collider on its body's own game
    // object whose shape in the body's space stays the same: the rebuild reads the material again.
    if ((mask & (kChangedPosition | kChangedRotation | kChangedScale)) != 0)
        Recreate(true);
}

void Collider2D::LayersChanged() {
    for (b2Fixture* fixture : m_Fixtures)
        fixture->Refilter();
}

namespace {

// The bounds a 2D collider fits itself to: the 3D colliders' (an active, enabled renderer's bounds in the object's
// space, else its mesh filter's mesh bounds).
bool CalculateLocalAABB2D(GameObject* gameObject, AABB& out) {
    return gameObject != nullptr && CalculateLocalAABB(*gameObject, out);
}

} // namespace

// Box ---------------------------------------------------------------------------------------------------------------

BoxCollider2D::~BoxCollider2D() = default;

void BoxCollider2D::Reset() {
    Collider2D::Reset();
    m_Size = Vector2f(1, 1);
    m_Center = Vector2f(0, 0);
}

void BoxCollider2D::ResetToFit() {
    AABB bounds;
    if (CalculateLocalAABB2D(GetGameObject(), bounds)) {
        const Vector3f extent = bounds.GetExtent();
        const Vector3f centre = bounds.GetCenter();
        m_Size = Vector2f(extent.x * 2, extent.y * 2);
        m_Center = Vector2f(centre.x, centre.y);
    } else {
        m_Size = Vector2f(1, 1);
        m_Center = Vector2f(0, 0);
    }
}

void BoxCollider2D::CheckConsistency() {
    Collider2D::CheckConsistency();
    if (!std::isfinite(m_Size.x) || !std::isfinite(m_Size.y))
        m_Size = Vector2f(1, 1);
    m_Size.x = m_Size.x > 0.0001f ? m_Size.x : 0.0001f;
    m_Size.y = m_Size.y > 0.0001f ? m_Size.y : 0.0001f;
    if (!std::isfinite(m_Center.x) || !std::isfinite(m_Center.y))
        m_Center = Vector2f(0, 0);
}

void BoxCollider2D::SetSize(const Vector2f& size) {
    if (size.x == m_Size.x && size.y == m_Size.y)
        return;
    // A non-positive (or not-a-number) side is kept as the smallest one; the shape test then refuses it.
    m_Size = Vector2f(size.x > 0.0001f ? size.x : 0.0001f, size.y > 0.0001f ? size.y : 0.0001f);
    if (!GetFixtures().empty() || GetEnabled())
        Recreate(true);
}

void BoxCollider2D::SetCenter(const Vector2f& center) {
    if (center.x == m_Center.x && center.y == m_Center.y)
        return;
    m_Center = center;
    if (!GetFixtures().empty() || GetEnabled())
        Recreate(true);
}

void BoxCollider2D::BuildShapes(const ShapeSpace2D& space, const Vector2f&, std::vector<b2Shape*>& out) const {
    const float hx = m_Size.x * 0.5f, hy = m_Size.y * 0.5f;
    const Vector2f corners[4] = {
        space.Map(Vector2f(m_Center.x - hx, m_Center.y - hy)), space.Map(Vector2f(m_Center.x + hx, m_Center.y - hy)),
        space.Map(Vector2f(m_Center.x + hx, m_Center.y + hy)), space.Map(Vector2f(m_Center.x - hx, m_Center.y + hy))};
    if (!IsValidConvexPolygon(corners, 4))
        return;
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i)
        points[i].Set(corners[i].x, corners[i].y);
    auto* box = new b2PolygonShape();
    box->Set(points, 4);
    out.push_back(box);
}

// Circle ------------------------------------------------------------------------------------------------------------

CircleCollider2D::~CircleCollider2D() = default;

namespace {
float ClampCircleRadius2D(float radius) {
    return radius > 0.0001f ? std::min(radius, 1000000.0f) : 0.0001f;
}
} // namespace

void CircleCollider2D::Reset() {
    Collider2D::Reset();
    m_Radius = 0.5f;
    m_Center = Vector2f(0, 0);
}

void CircleCollider2D::ResetToFit() {
    AABB bounds;
    if (CalculateLocalAABB2D(GetGameObject(), bounds)) {
        const Vector3f extent = bounds.GetExtent();
        const Vector3f centre = bounds.GetCenter();
        m_Radius = ClampCircleRadius2D(std::max(extent.x, extent.y));
        m_Center = Vector2f(centre.x, centre.y);
    } else {
        m_Radius = 0.5f;
        m_Center = Vector2f(0, 0);
    }
}

void CircleCollider2D::CheckConsistency() {
    Collider2D::CheckConsistency();
    m_Radius = ClampCircleRadius2D(m_Radius);
    if (!std::isfinite(m_Center.x) || !std::isfinite(m_Center.y))
        m_Center = Vector2f(0, 0);
}

void CircleCollider2D::SetRadius(float radius) {
    // The value as given is compared: 0 on a radius of 0.0001 still stores (the same clamped value) and rebuilds.
    if (radius == m_Radius)
        return;
    m_Radius = ClampCircleRadius2D(radius);
    if (!GetFixtures().empty())
        Recreate(true);
}

void CircleCollider2D::SetCenter(const Vector2f& center) {
    if (center.x == m_Center.x && center.y == m_Center.y)
        return;
    m_Center = center;
    if (!GetFixtures().empty())
        Recreate(true);
}

void CircleCollider2D::BuildShapes(const ShapeSpace2D& space, const Vector2f& worldScale,
                                   std::vector<b2Shape*>& out) const {
    auto* circle = new b2CircleShape();
    circle->m_radius = ClampCircleRadius2D(m_Radius * std::max(std::fabs(worldScale.x), std::fabs(worldScale.y)));
    const Vector2f centre = space.Map(m_Center);
    circle->m_p.Set(centre.x, centre.y);
    out.push_back(circle);
}

// Edge --------------------------------------------------------------------------------------------------------------

EdgeCollider2D::~EdgeCollider2D() = default;

void EdgeCollider2D::Reset() {
    Collider2D::Reset();
    m_Points = {Vector2f(-0.5f, 0), Vector2f(0.5f, 0)};
}

void EdgeCollider2D::ResetToFit() {
    AABB bounds;
    if (!CalculateLocalAABB2D(GetGameObject(), bounds))
        return;
    const Vector3f extent = bounds.GetExtent();
    const Vector3f centre = bounds.GetCenter();
    if (extent.x < 5.0249997e-5f) {
        m_Points = {Vector2f(-0.5f, 0), Vector2f(0.5f, 0)};
        return;
    }
    SetPoints({Vector2f(centre.x - extent.x, centre.y), Vector2f(centre.x + extent.x, centre.y)});
}

bool EdgeCollider2D::SetPoints(const std::vector<Vector2f>& points) {
    if (points.size() < 2)
        return false;
    m_Points = points;
    Recreate(true);
    return true;
}

void EdgeCollider2D::BuildShapes(const ShapeSpace2D& space, const Vector2f&, std::vector<b2Shape*>& out) const {
    if (m_Points.size() < 2)
        return;
    std::vector<Vector2f> kept;
    kept.reserve(m_Points.size());
    for (const Vector2f& local : m_Points) {
        const Vector2f p = space.Map(local);
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        if (!kept.empty()) {
            const float dx = p.x - kept.back().x, dy = p.y - kept.back().y;
            if (dx * dx + dy * dy <= kEdgeWeldSquared2D)
                continue;
        }
        kept.push_back(p);
    }
    for (size_t i = 0; i + 1 < kept.size(); ++i) {
        auto* edge = new b2EdgeShape();
        edge->SetTwoSided(b2Vec2(kept[i].x, kept[i].y), b2Vec2(kept[i + 1].x, kept[i + 1].y));
        out.push_back(edge);
    }
}

// Polygon -----------------------------------------------------------------------------------------------------------

PolygonColliderBase2D::~PolygonColliderBase2D() = default;

void PolygonColliderBase2D::BuildShapes(const ShapeSpace2D& space, const Vector2f&,
                                        std::vector<b2Shape*>& out) const {
    const Polygon2D& poly = GetPoly();
    if (poly.m_Paths.empty() || poly.m_Paths.front().size() < 3)
        return;
    std::vector<std::vector<Vector2f>> paths;
    for (const auto& path : poly.m_Paths) {
        if (path.size() < 3)
            continue;
        std::vector<Vector2f> mapped;
        mapped.reserve(path.size());
        bool rejected = false;
        for (const Vector2f& local : path) {
            const Vector3f q = space.Map3(local);
            const Vector2f p(q.x, q.y);
            // Points that are not finite or lie farther than 1e6 from the body's origin drop the whole path.
            if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) ||
                q.x * q.x + q.y * q.y + q.z * q.z > 1e12f) {
                rejected = true;
                break;
            }
            if (!mapped.empty()) {
                const float dx = p.x - mapped.back().x, dy = p.y - mapped.back().y;
                if (dx * dx + dy * dy <= kPathWeldSquared2D)
                    continue;
            }
            mapped.push_back(p);
        }
        if (!rejected && !mapped.empty())
            paths.push_back(std::move(mapped));
    }
    if (paths.empty())
        return;
    for (const auto& piece : TessellateConvexPieces(paths, b2_maxPolygonVertices)) {
        std::vector<Vector2f> kept;
        for (const Vector2f& p : piece) {
            if (!kept.empty()) {
                const float dx = p.x - kept.back().x, dy = p.y - kept.back().y;
                if (dx * dx + dy * dy <= kPathWeldSquared2D)
                    continue;
            }
            kept.push_back(p);
        }
        if (kept.size() < 3 || !IsValidConvexPolygon(kept.data(), int(kept.size())))
            continue;
        b2Vec2 points[b2_maxPolygonVertices];
        for (size_t i = 0; i < kept.size(); ++i)
            points[i].Set(kept[i].x, kept[i].y);
        auto* polygon = new b2PolygonShape();
        polygon->Set(points, int32(kept.size()));
        out.push_back(polygon);
    }
}

// The path list starts as the square; Reset (or a load) gives the working paths.
PolygonCollider2D::PolygonCollider2D(MemLabelId label, ObjectCreationMode mode) : PolygonColliderBase2D(label, mode) {}

PolygonCollider2D::~PolygonCollider2D() = default;

void PolygonCollider2D::Reset() {
    PolygonColliderBase2D::Reset();
    CreatePrimitive(5, 1, 1, 0, 0);
}

void PolygonCollider2D::ResetToFit() {
    GameObject* gameObject = GetGameObject();
    // The paths only: fitting runs before the collider's awake builds its fixtures.
    if (gameObject != nullptr && m_Poly.GenerateFromSprite(*gameObject, Vector2f(0, 0), 0.25f, 200, true) &&
        !m_Poly.m_Paths.empty())
        return;
    AABB bounds;
    if (CalculateLocalAABB2D(gameObject, bounds)) {
        const Vector3f extent = bounds.GetExtent();
        const Vector3f centre = bounds.GetCenter();
        float radius = std::max(extent.x, extent.y);
        if (!(radius > 0))
            radius = 1;
        CreatePrimitive(5, radius, radius, centre.x, centre.y);
    } else {
        CreatePrimitive(5, 1, 1, 0, 0);
    }
}

void Polygon2D::Reset() {
    m_Paths.assign(1, {Vector2f(-1, -1), Vector2f(-1, 1), Vector2f(1, 1), Vector2f(1, -1)});
}

void Polygon2D::SetPathCount(int count) {
    m_Paths.resize(size_t(std::max(count, 0)));
}

void Polygon2D::SetPath(int index, const std::vector<Vector2f>& points) {
    if (index == 0 && m_Paths.empty())
        m_Paths.resize(1);
    if (index < 0 || size_t(index) >= m_Paths.size()) {
        ErrorString("Failed setting path. Index is out of bounds.");
        return;
    }
    m_Paths[size_t(index)] = points;
}

bool Polygon2D::GenerateFromSprite(GameObject& spriteOwner, const Vector2f& offset, float detail, int alphaTolerance,
                                   bool holeDetection) {
    m_Paths.clear();
    const SpriteOutlineFunction outline = GetSpriteOutlineFunction();
    if (outline == nullptr || !outline(spriteOwner, detail, alphaTolerance, holeDetection, m_Paths))
        return false;
    if (offset.x != 0.0f || offset.y != 0.0f)
        for (std::vector<Vector2f>& path : m_Paths)
            for (Vector2f& point : path)
                point = point + offset;
    return true;
}

void PolygonCollider2D::SetPathCount(int count) {
    m_Poly.SetPathCount(count);
    Recreate(true);
}

void PolygonCollider2D::SetPath(int index, const std::vector<Vector2f>& points) {
    m_Poly.SetPath(index, points);
    Recreate(true);
}

void PolygonCollider2D::SetPaths(const std::vector<std::vector<Vector2f>>& paths) {
    m_Poly.m_Paths = paths;
    Recreate(true);
}

void PolygonCollider2D::CreatePrimitive(int sides, float radiusX, float radiusY, float centerX, float centerY) {
    std::vector<Vector2f> path;
    float angle = 0;
    for (int i = 0; i < sides; ++i) {
        path.emplace_back(centerX + radiusX * std::sin(angle), centerY + radiusY * std::cos(angle));
        angle += 6.2831855f / float(sides);
    }
    m_Poly.SetPathCount(1);
    m_Poly.SetPath(0, path);
}
