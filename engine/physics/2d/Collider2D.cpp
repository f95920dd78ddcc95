#include "engine/physics/2d/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/object/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/2d/ContactTracker2D.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/2d/Rigidbody2D.h"

namespace {

// Where a collider's own space sits in its body's space (or in the world for the ground body).
struct Placement2D {
    b2Vec2 offset;
    float angle;
    b2Vec2 Apply(const b2Vec2& p) const {
        const float c = std::cos(angle), s = std::sin(angle);
        return b2Vec2(offset.x + c * p.x - s * p.y, offset.y + s * p.x + c * p.y);
    }
};

float TwistOf(const Quaternionf& q) {
    return 2 * std::atan2(q.z, q.w);
}

void PlaceShape(b2Shape& shape, const Placement2D& placement) {
    if (shape.GetType() == b2Shape::e_circle) {
        auto& circle = static_cast<b2CircleShape&>(shape);
        circle.m_p = placement.Apply(circle.m_p);
    } else if (shape.GetType() == b2Shape::e_polygon) {
        auto& polygon = static_cast<b2PolygonShape&>(shape);
        b2Vec2 points[b2_maxPolygonVertices];
        const int count = polygon.m_count;
        for (int i = 0; i < count; ++i)
            points[i] = placement.Apply(polygon.m_vertices[i]);
        polygon.Set(points, count);
    }
}

} // namespace

Collider2D::Collider2D(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Collider2D::~Collider2D() {
    DestroyFixtures(false);
    GetContactTracker2D().RemoveCollider(this);
}

void Collider2D::AddToManager() {
    CreateFixtures();
}

void Collider2D::RemoveFromManager() {
    DestroyFixtures(false);
}

void Collider2D::SetIsTrigger(bool trigger) {
    m_IsTrigger = trigger;
    for (b2Fixture* fixture : m_Fixtures)
        fixture->SetSensor(trigger);
}

Rigidbody2D* Collider2D::FindRigidbody() const {
    for (const Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr;
         transform != nullptr; transform = transform->GetParent()) {
        const GameObject* gameObject = transform->GetGameObject();
        Rigidbody2D* body = gameObject != nullptr ? gameObject->QueryComponent<Rigidbody2D>() : nullptr;
        if (body != nullptr && body->GetBody() != nullptr)
            return body;
    }
    return nullptr;
}

void Collider2D::CreateFixtures() {
    b2World* world = GetPhysics2DWorld();
    GameObject* gameObject = GetGameObject();
    if (!m_Fixtures.empty() || world == nullptr || gameObject == nullptr || !gameObject->IsActive() ||
        !GetEnabled() || gameObject->GetTransform() == nullptr)
        return;
    Transform& transform = *gameObject->GetTransform();
    Rigidbody2D* body = FindRigidbody();
    b2Body* target = body != nullptr ? body->GetBody() : GetPhysics2DGroundBody();
    if (target == nullptr)
        return;
    const Vector3f position = transform.GetPosition();
    const float angle = TwistOf(transform.GetRotation());
    // The collider's pose in the target body's space.
    const b2Vec2 bodyPosition = target->GetPosition();
    const float bodyAngle = target->GetAngle();
    const b2Vec2 delta(position.x - bodyPosition.x, position.y - bodyPosition.y);
    const float c = std::cos(-bodyAngle), s = std::sin(-bodyAngle);
    const Placement2D placement{b2Vec2(c * delta.x - s * delta.y, s * delta.x + c * delta.y), angle - bodyAngle};

    const Vector3f scale3 = transform.GetWorldScaleLossy();
    std::vector<b2Shape*> shapes;
    BuildShapes(Vector2f(scale3.x, scale3.y), shapes);
    for (b2Shape* raw : shapes) {
        std::unique_ptr<b2Shape> shape(raw);
        PlaceShape(*shape, placement);
        b2FixtureDef def;
        def.shape = shape.get();
        def.density = 1;
        def.friction = 0.4f;
        def.isSensor = m_IsTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        m_Fixtures.push_back(target->CreateFixture(&def));
    }
    m_AttachedBody = body;
    if (body != nullptr)
        body->UpdateMass();
}

void Collider2D::DestroyFixtures(bool rebuild) {
    if (m_Fixtures.empty()) {
        m_AttachedBody = nullptr;
        return;
    }
    GetContactTracker2D().MarkCollider(this, rebuild ? ContactRecord2D::kRebuilt : ContactRecord2D::kDropped);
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

void Collider2D::Recreate() {
    DestroyFixtures(true);
    CreateFixtures();
}

BoxCollider2D::~BoxCollider2D() = default;

void BoxCollider2D::SetSize(const Vector2f& size) {
    m_Size = size;
    if (!GetFixtures().empty())
        Recreate();
}

void BoxCollider2D::SetCenter(const Vector2f& center) {
    m_Center = center;
    if (!GetFixtures().empty())
        Recreate();
}

void BoxCollider2D::BuildShapes(const Vector2f& scale, std::vector<b2Shape*>& out) const {
    auto* box = new b2PolygonShape();
    // Box2D needs an area: a flat box keeps the smallest extent the library works with.
    const float hx = std::max(std::fabs(m_Size.x * scale.x) * 0.5f, b2_linearSlop);
    const float hy = std::max(std::fabs(m_Size.y * scale.y) * 0.5f, b2_linearSlop);
    box->SetAsBox(hx, hy, b2Vec2(m_Center.x * scale.x, m_Center.y * scale.y), 0);
    out.push_back(box);
}

CircleCollider2D::~CircleCollider2D() = default;

void CircleCollider2D::SetRadius(float radius) {
    m_Radius = radius;
    if (!GetFixtures().empty())
        Recreate();
}

void CircleCollider2D::SetCenter(const Vector2f& center) {
    m_Center = center;
    if (!GetFixtures().empty())
        Recreate();
}

void CircleCollider2D::BuildShapes(const Vector2f& scale, std::vector<b2Shape*>& out) const {
    auto* circle = new b2CircleShape();
    circle->m_radius = std::max(std::fabs(m_Radius) * std::max(std::fabs(scale.x), std::fabs(scale.y)), b2_linearSlop);
    circle->m_p.Set(m_Center.x * scale.x, m_Center.y * scale.y);
    out.push_back(circle);
}
