/*
 * Holds a game object's mesh reference and passes it to the MeshRenderer on the same object. The
 * push happens on load, when the add-component message arrives and when the mesh is set, so the
 * two agree whichever was there first.
 */
#include "engine/render/renderer/MeshFilter.h"

#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/serialize/FieldRenameRegistry.h"

namespace {

void OnMeshFilterDidAddComponent(Object* receiver, int32_t, MessageArgument&) {
    static_cast<MeshFilter*>(receiver)->AssignMeshToRenderer();
}

} // namespace

MeshFilter::MeshFilter(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

MeshFilter::~MeshFilter() = default;

void MeshFilter::InitializeClass() {
    RegisterFieldRename("MeshFilter", "m_LodMesh", "m_Mesh");
    RegisterMessageHandler(kClassID, kOnDidAddComponent, &OnMeshFilterDidAddComponent, 0);
}

void MeshFilter::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    AssignMeshToRenderer();
}

// The reference is stored even without a game object or renderer; AssignMeshToRenderer can deliver
// it later. The lookup is by exact class, so a renderer of a derived class is not given the mesh.
void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh) {
    m_Mesh = mesh;
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    if (auto* renderer = static_cast<MeshRenderer*>(gameObject->QueryComponentExactClassID(MeshRenderer::kClassID)))
        renderer->SetSharedMesh(m_Mesh);
}

Mesh* MeshFilter::GetInstantiatedMesh() {
    Mesh* shared = m_Mesh.Get();
    Mesh* instance = Mesh::InstantiateMesh(shared, *this);
    // A different mesh coming back means an instance was made, and it replaces the shared one here
    // and in the renderer.
    if (instance != shared)
        SetSharedMesh(instance);
    return instance;
}

void MeshFilter::SetInstantiatedMesh(Mesh* mesh) {
    SetSharedMesh(mesh);
}

void MeshFilter::AssignMeshToRenderer() {
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    auto* renderer = static_cast<MeshRenderer*>(gameObject->QueryComponentExactClassID(MeshRenderer::kClassID));
    // Skips the call when the renderer already has this mesh, since loading and the message can
    // both lead here.
    if (renderer != nullptr && renderer->GetSharedMesh() != m_Mesh)
        renderer->SetSharedMesh(m_Mesh);
}
