#pragma once

#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h" // Component's inline accessors need it
#include "engine/core/object/base/PPtr.h"

class Mesh;

// Says which mesh a game object shows and hands it to the MeshRenderer of exactly that class on the same game
// object (a skinned or other renderer keeps its own). Whichever of filter and renderer comes first, the renderer
// gets the mesh: the filter assigns it when it awakes and when a component is added. Main thread only.
class MeshFilter : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(MeshFilter, Component, 33, false)

    MeshFilter(MemLabelId label, ObjectCreationMode mode);
    ~MeshFilter() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    void SetSharedMesh(PPtr<Mesh> mesh);
    // The mesh this filter owns (Mesh::InstantiateMesh of the shared one), made on first request and then kept as
    // the filter's mesh, so that editing it never changes a mesh others show.
    Mesh* GetInstantiatedMesh();
    void SetInstantiatedMesh(Mesh* mesh);
    void AssignMeshToRenderer();

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Mesh, "m_Mesh", 0x800);
    }

private:
    PPtr<Mesh> m_Mesh;
};
