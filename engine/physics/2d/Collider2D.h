#pragma once

#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/object/Behaviour.h"

class b2Body;
class b2Fixture;
class b2Shape;
class Rigidbody2D;

// A 2D collision shape: fixtures on the body of the nearest 2D rigid body on its game object or above, or on the
// world's static ground body. Derived classes give the shapes in the body's space. Fixtures exist while the collider
// is enabled on an active game object.
class Collider2D : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(Collider2D, Behaviour, 53, true)

    Collider2D(MemLabelId label, ObjectCreationMode mode);
    ~Collider2D() override;

    void AddToManager() override;
    void RemoveFromManager() override;

    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    // The body holding the fixtures (null on the ground body or without fixtures).
    Rigidbody2D* GetAttachedRigidbody() const { return m_AttachedBody; }
    const std::vector<b2Fixture*>& GetFixtures() const { return m_Fixtures; }

    void CreateFixtures();
    // `rebuild`: fixtures come back at once, so contacts continue as staying.
    void DestroyFixtures(bool rebuild = false);
    void Recreate();

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_IsTrigger, "m_IsTrigger");
        transfer.Align();
    }

protected:
    // The shapes in the given scale, centred at the transform's origin; the base places them on the body.
    virtual void BuildShapes(const Vector2f& scale, std::vector<b2Shape*>& out) const = 0;

private:
    Rigidbody2D* FindRigidbody() const;

    std::vector<b2Fixture*> m_Fixtures;
    Rigidbody2D* m_AttachedBody = nullptr;
    bool m_IsTrigger = false;
};

class BoxCollider2D : public Collider2D {
    TAVRO_DECLARE_OBJECT_CLASS(BoxCollider2D, Collider2D, 61, false)
    BoxCollider2D(MemLabelId label, ObjectCreationMode mode) : Collider2D(label, mode) {}
    ~BoxCollider2D() override;

    Vector2f GetSize() const { return m_Size; }
    void SetSize(const Vector2f& size);
    Vector2f GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center);

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Size, "m_Size");
        transfer.Transfer(m_Center, "m_Center");
    }

protected:
    void BuildShapes(const Vector2f& scale, std::vector<b2Shape*>& out) const override;

private:
    Vector2f m_Size{1, 1};
    Vector2f m_Center;
};

class CircleCollider2D : public Collider2D {
    TAVRO_DECLARE_OBJECT_CLASS(CircleCollider2D, Collider2D, 58, false)
    CircleCollider2D(MemLabelId label, ObjectCreationMode mode) : Collider2D(label, mode) {}
    ~CircleCollider2D() override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    Vector2f GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center);

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Radius, "m_Radius");
        transfer.Transfer(m_Center, "m_Center");
    }

protected:
    void BuildShapes(const Vector2f& scale, std::vector<b2Shape*>& out) const override;

private:
    float m_Radius = 0.5f;
    Vector2f m_Center;
};
