#pragma once

#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/physics/2d/PhysicsMaterial2D.h"
#include "engine/serialize/TypeTree.h"

class b2Body;
class b2Fixture;
class b2Shape;
class Rigidbody2D;
class Transform;

// Maps a point of a collider's local space (x, y, z = 0) into the space of the body that carries its fixtures:
// the collider's whole local-to-world matrix seen from the body's frame, so turns about x or y and mirrors carry
// into the shape. `scale` is the transform's lossy scale (a circle's radius).
struct ShapeSpace2D {
    Matrix4x4f matrix;
    Vector2f scale{1, 1};
    Vector2f Map(const Vector2f& local) const;
    Vector3f Map3(const Vector2f& local) const;
};

// Every Vector2f node of the 2D colliders' stored form carries this meta flag (with its "x" and "y", which take
// their node's flags).
inline constexpr int32_t kVector2fMetaFlag2D = 0x200000;

// The point nodes of a list of points (or of a list of such lists) just described: the list makes them itself, so
// they are marked afterwards, down to their "x" and "y".
template <class TransferFunction> void MarkListedPoints2D(TransferFunction& transfer) {
    if constexpr (TransferFunction::IsTypeTreeTransfer()) {
        TypeTree* node = transfer.GetActiveNode();
        node = node != nullptr && !node->m_Children.empty() ? node->m_Children.back() : nullptr;
        while (node != nullptr && !(node->m_TypeName == "Vector2f"))
            node = node->m_Children.empty() ? nullptr : node->m_Children.back();
        if (node == nullptr)
            return;
        node->m_MetaFlags |= kVector2fMetaFlag2D;
        for (TypeTree* child : node->m_Children)
            child->m_MetaFlags |= kVector2fMetaFlag2D;
    }
}

// A 2D collision shape: fixtures on the body of the nearest 2D rigid body on its game object or above, or on the
// world's static ground body. Derived classes give the shapes in the body's space. Fixtures exist while the collider
// is enabled on an active game object.
class Collider2D : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(Collider2D, Behaviour, 53, true)

    Collider2D(MemLabelId label, ObjectCreationMode mode);
    ~Collider2D() override;

    static void InitializeClass();
    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void AddToManager() override;
    void RemoveFromManager() override;
    // Deactivated or about to be destroyed: the fixtures go, then every contact record of the collider.
    void Deactivate(DeactivateOperation operation) override;

    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    // The body holding the fixtures (null on the ground body or without fixtures).
    Rigidbody2D* GetAttachedRigidbody() const { return m_AttachedBody; }
    const std::vector<b2Fixture*>& GetFixtures() const { return m_Fixtures; }

    // `ignoredRigidbody` is passed over when the carrying body is chosen (one whose body is being destroyed).
    void CreateFixtures(const Rigidbody2D* ignoredRigidbody = nullptr);
    // `rebuild`: fixtures come back at once, so contacts continue as staying.
    void DestroyFixtures(bool rebuild = false);
    // The fixtures built again. With `keepContacts` (and the collider enabled) its contacts go on across the
    // rebuild; without, they are dropped silently and touching pairs start afresh. On an inactive game object the
    // fixtures are only destroyed.
    void Recreate(bool keepContacts, const Rigidbody2D* ignoredRigidbody = nullptr);

    PhysicsMaterial2D* GetMaterial() const { return m_Material; }
    // The stored field only: friction and bounciness are read when the fixtures are next built.
    void SetMaterial(PhysicsMaterial2D* material) { m_Material = material; }
    // Whether a fixture's shape contains the world point (edges never do).
    bool OverlapPoint(const Vector2f& point) const;

    // A move, turn or rescale rebuilds the fixtures, as does a re-parenting that puts the collider under another body.
    // Ignored while the 2D step writes transforms, so a body's own colliders are not rebuilt by the body's motion.
    void TransformChanged(int mask);
    void LayersChanged();

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Material, "m_Material");
        transfer.Transfer(m_IsTrigger, "m_IsTrigger");
        transfer.Align();
    }

protected:
    // The shapes in the body's space (`space` maps the collider's local points there; `worldScale` is the
    // transform's lossy scale). A shape that fails its validity test is left out.
    virtual void BuildShapes(const ShapeSpace2D& space, const Vector2f& worldScale,
                             std::vector<b2Shape*>& out) const = 0;

private:
    Matrix4x4f ShapeMatrixFor(Transform& transform, const Rigidbody2D* body) const;

    std::vector<b2Fixture*> m_Fixtures;
    Rigidbody2D* m_AttachedBody = nullptr;
    PPtr<PhysicsMaterial2D> m_Material;
    bool m_IsTrigger = false;
};

class BoxCollider2D : public Collider2D {
    TAVRO_DECLARE_OBJECT_CLASS(BoxCollider2D, Collider2D, 61, false)
    BoxCollider2D(MemLabelId label, ObjectCreationMode mode) : Collider2D(label, mode) {}
    ~BoxCollider2D() override;
    void Reset() override;
    // Fits the renderer's (else the mesh's) local bounds; size (1, 1) at the origin without them.
    void ResetToFit() override;
    void CheckConsistency() override;

    Vector2f GetSize() const { return m_Size; }
    void SetSize(const Vector2f& size);
    Vector2f GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center);

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Size, "m_Size", kVector2fMetaFlag2D);
        transfer.Transfer(m_Center, "m_Center", kVector2fMetaFlag2D);
    }

protected:
    void BuildShapes(const ShapeSpace2D& space, const Vector2f& worldScale,
                     std::vector<b2Shape*>& out) const override;

private:
    // (0, 0) until Reset or a load gives the working size.
    Vector2f m_Size;
    Vector2f m_Center;
};

class CircleCollider2D : public Collider2D {
    TAVRO_DECLARE_OBJECT_CLASS(CircleCollider2D, Collider2D, 58, false)
    CircleCollider2D(MemLabelId label, ObjectCreationMode mode) : Collider2D(label, mode) {}
    ~CircleCollider2D() override;
    void Reset() override;
    void ResetToFit() override;
    void CheckConsistency() override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    Vector2f GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center);

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Radius, "m_Radius");
        transfer.Transfer(m_Center, "m_Center", kVector2fMetaFlag2D);
    }

protected:
    void BuildShapes(const ShapeSpace2D& space, const Vector2f& worldScale,
                     std::vector<b2Shape*>& out) const override;

private:
    float m_Radius = 0.5f;
    Vector2f m_Center;
};

// An open polyline of two-sided edges (one fixture per segment), so bodies collide with it from either side.
class EdgeCollider2D : public Collider2D {
    TAVRO_DECLARE_OBJECT_CLASS(EdgeCollider2D, Collider2D, 68, false)
    EdgeCollider2D(MemLabelId label, ObjectCreationMode mode) : Collider2D(label, mode) {}
    ~EdgeCollider2D() override;
    void Reset() override;
    // A horizontal segment across the bounds at their centre height; without bounds the points stay.
    void ResetToFit() override;

    const std::vector<Vector2f>& GetPoints() const { return m_Points; }
    // False (and no change) for fewer than 2 points.
    bool SetPoints(const std::vector<Vector2f>& points);

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Points, "m_Points");
        MarkListedPoints2D(transfer);
    }

protected:
    void BuildShapes(const ShapeSpace2D& space, const Vector2f& worldScale,
                     std::vector<b2Shape*>& out) const override;

private:
    // Empty until Reset or a load gives the working points.
    std::vector<Vector2f> m_Points;
};

// A set of closed paths in the collider's local space; overlaps of paths are holes (odd winding).
struct Polygon2D {
    // One path, the square (-1, -1), (-1, 1), (1, 1), (1, -1).
    Polygon2D() { Reset(); }
    void Reset();
    // New paths are empty; surplus ones go.
    void SetPathCount(int count);
    // Replaces the points of path `index` with a copy of `points` (on an empty list index 0 first adds a path). A
    // negative or too large index logs "Failed setting path. Index is out of bounds." and changes nothing.
    void SetPath(int index, const std::vector<Vector2f>& points);
    // Replaces the paths by the outline of the sprite `spriteOwner`'s sprite renderer draws (no extrusion), each
    // point moved by `offset`. False, with no paths left, when there is no such sprite (or sprites are absent).
    bool GenerateFromSprite(GameObject& spriteOwner, const Vector2f& offset, float detail, int alphaTolerance,
                            bool holeDetection);

    std::vector<std::vector<Vector2f>> m_Paths;

    static const char* GetTypeString() { return "Polygon2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Paths, "m_Paths");
        MarkListedPoints2D(transfer);
    }
};

// Paths brought into the body's space, triangulated and merged into convex pieces of at most 8 vertices; each
// piece that passes the convex polygon test is one fixture.
class PolygonColliderBase2D : public Collider2D {
    TAVRO_DECLARE_OBJECT_CLASS(PolygonColliderBase2D, Collider2D, 69, true)
    PolygonColliderBase2D(MemLabelId label, ObjectCreationMode mode) : Collider2D(label, mode) {}
    ~PolygonColliderBase2D() override;

    virtual const Polygon2D& GetPoly() const = 0;

protected:
    void BuildShapes(const ShapeSpace2D& space, const Vector2f& worldScale,
                     std::vector<b2Shape*>& out) const override;
};

class PolygonCollider2D : public PolygonColliderBase2D {
    TAVRO_DECLARE_OBJECT_CLASS(PolygonCollider2D, PolygonColliderBase2D, 60, false)
    PolygonCollider2D(MemLabelId label, ObjectCreationMode mode);
    ~PolygonCollider2D() override;
    void Reset() override;
    // The outline of the sprite renderer's sprite; else a pentagon around the local bounds; else the unit one.
    void ResetToFit() override;

    const Polygon2D& GetPoly() const override { return m_Poly; }
    void SetPaths(const std::vector<std::vector<Vector2f>>& paths);
    // Polygon2D's path operations, followed by a rebuild of the fixtures.
    void SetPathCount(int count);
    void SetPath(int index, const std::vector<Vector2f>& points);
    // Replaces the paths by the outline of the sprite `spriteOwner`'s sprite renderer draws (no extrusion), each
    // point moved by `offset`. False, with no paths left, when there is no such sprite (or sprites are absent).
    bool GenerateFromSprite(GameObject& spriteOwner, const Vector2f& offset, float detail, int alphaTolerance,
                            bool holeDetection);
    // One path of `sides` points on an ellipse, starting at (cx, cy + ry) and running clockwise, in place of the
    // paths (the fixtures keep their shape until the next rebuild).
    void CreatePrimitive(int sides, float radiusX, float radiusY, float centerX, float centerY);

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Poly, "m_Poly");
    }

private:
    Polygon2D m_Poly;
};
