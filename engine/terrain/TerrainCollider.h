#pragma once

#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/base/ListNode.h"
#include "engine/physics/Collider.h"
#include "engine/terrain/TerrainData.h"

namespace physkit {
class Shape;
}

// A terrain's physical presence (class 154): a height-field shape over its terrain data's height map, placed at the
// game object's position without rotation or scale, and, while the world plays, one static capsule per tree whose
// prototype prefab carries a capsule collider. It joins the height map's collider list while it has a shape, so a
// refresh of the height map's physics data (after a load) recreates it, and it drops its shapes when the data
// announces "WillBeDestroyed" or the height map goes away. No terrain data, no physics scene or an unusable grid:
// no shape, nothing logged. Main thread only.
class TerrainCollider : public Collider {
    TAVRO_DECLARE_OBJECT_CLASS(TerrainCollider, Collider, 154, false)

    TerrainCollider(MemLabelId label, ObjectCreationMode mode);
    ~TerrainCollider() override;

    static void InitializeClass();

    PPtr<TerrainData> GetTerrainData() const { return m_TerrainData; }
    // Another reference than the current one makes the shapes again at once.
    void SetTerrainData(PPtr<TerrainData> data);
    bool GetCreateTreeColliders() const { return m_CreateTreeColliders; }
    void SetCreateTreeColliders(bool create) { m_CreateTreeColliders = create; }
    const std::vector<physkit::Shape*>& GetTreeShapes() const { return m_TreeShapes; }
    const Vector3f& GetInverseSize() const { return m_InverseSize; }

    // The ground's surface comes from its height map's default physic material (the samples and the shape's high
    // bits), so the collider has no material of its own: setting one is reported and changes nothing.
    bool SupportsMaterial() const override { return false; }
    void Cleanup() override;
    void TransformChanged(int mask) override;
    // Sets the shape's pose to the game object's position with no rotation.
    void UpdateShapePose();
    // The height map's refresh: makes the shapes anew.
    void RecreateShape() { Create(nullptr); }

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Collider::Super::Transfer(transfer);
        transfer.Transfer(m_IsTrigger, "m_IsTrigger");
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Align();
        transfer.Align();
        transfer.Transfer(m_TerrainData, "m_TerrainData");
        transfer.Transfer(m_CreateTreeColliders, "m_CreateTreeColliders");
    }

protected:
    bool FillShape(physkit::ShapeDesc& desc) const override;
    void Create(const Rigidbody* skip) override;

private:
    void CreateTreeColliders(TerrainData& data);
    void ReleaseTreeShapes();

    PPtr<TerrainData> m_TerrainData;
    bool m_CreateTreeColliders = true;
    ListNode<TerrainCollider> m_Node;
    std::vector<physkit::Shape*> m_TreeShapes;
    Vector3f m_InverseSize{1, 1, 1};
};
