/*
 * Gives tests the light-volume meshes and hidden shaders that normally come with shipped content.
 * The meshes are generated and served through a lookup chained in front of the current one, with
 * file-level state remembering both the meshes and the earlier lookup. The shaders are read from
 * the source tree, registered with the script mapper and tracked by the caller through instance
 * IDs. Each install or add step has a matching remove step that copes with objects a test has
 * already destroyed.
 */
#include "tests/support/ShippedShaders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/render/loop/PrePassRenderLoop.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/shaders/ScriptMapper.h"
#include "engine/shaders/ShaderAsset.h"

namespace {
// Those whose absence switches a feature off: the depth textures, the camera target copy, the pre-pass lights.
const char* const kHiddenShaderFiles[] = {
    "Hidden_Camera-DepthTexture.shader",
    "Hidden_Camera-DepthNormalTexture.shader",
    "Hidden_BlitCopy.shader",
    "Hidden_Internal-PrePassLighting.shader",
};

// Kept with the instance ID: a test's own clean-up may destroy every mesh first.
struct ShippedVolume {
    const char* name;
    LightVolume volume;
    Mesh* mesh;
    int32_t id;
};
ShippedVolume g_Volumes[] = {{"icosahedron.fbx", LightVolume::kIcosahedron, nullptr, 0},
                             {"icosphere.fbx", LightVolume::kIcosphere, nullptr, 0},
                             {"pyramid.fbx", LightVolume::kPyramid, nullptr, 0}};

// The ID is looked up first and the stored pointer is only compared, never followed, so this works
// after the mesh is gone. An ID that now belongs to another object fails the comparison too.
bool Alive(const ShippedVolume& v) {
    return v.mesh != nullptr && Object::IDToPointer(v.id) == v.mesh;
}
BuiltinResourceLookup g_PreviousLookup = nullptr;
bool g_VolumesInstalled = false;

// A volume whose mesh has been destroyed is passed over, and the request goes to the previous
// lookup like any other name. With no previous lookup the answer is null.
Object* LookUpWithVolumes(int32_t classID, const std::string& name) {
    if (classID == Mesh::kClassID)
        for (const ShippedVolume& v : g_Volumes)
            if (Alive(v) && name == v.name)
                return v.mesh;
    return g_PreviousLookup != nullptr ? g_PreviousLookup(classID, name) : nullptr;
}
} // namespace

// A second call returns early. Without that, LookUpWithVolumes would be saved as its own
// predecessor and an unknown name would recurse without end. Meshes destroyed by a test are
// rebuilt only after a remove and a new install.
void InstallShippedLightVolumes() {
    if (g_VolumesInstalled)
        return;
    for (ShippedVolume& v : g_Volumes) {
        std::vector<Vector3f> vertices;
        std::vector<uint32_t> indices;
        BuildLightVolume(v.volume, vertices, indices);
        v.mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        v.mesh->Reset();
        v.mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        v.mesh->SetName(v.name);
        v.mesh->SetVertices(vertices.data(), vertices.size());
        v.mesh->SetTriangles(indices.data(), indices.size(), 0);
        v.id = v.mesh->GetInstanceID();
    }
    g_PreviousLookup = GetBuiltinResourceLookup();
    SetBuiltinResourceLookup(&LookUpWithVolumes);
    g_VolumesInstalled = true;
}

void RemoveShippedLightVolumes() {
    if (!g_VolumesInstalled)
        return;
    // The lookup is put back before the meshes are destroyed, so no request can reach a volume
    // halfway through removal. This replaces whatever lookup is current, so one installed later
    // must be taken off first.
    SetBuiltinResourceLookup(g_PreviousLookup);
    g_PreviousLookup = nullptr;
    for (ShippedVolume& v : g_Volumes) {
        if (Alive(v))
            DestroySingleObject(v.mesh);
        v.mesh = nullptr;
        v.id = 0;
    }
    g_VolumesInstalled = false;
}

std::vector<int32_t> AddShippedHiddenShaders() {
    std::vector<int32_t> shaders;
    for (const char* file : kHiddenShaderFiles) {
        const std::filesystem::path path = std::filesystem::path(TAVRO_SOURCE_DIR) / "content" / "shaders" / file;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // An unreadable or empty file is recorded as a test failure, but the loop goes on, so the
        // result can hold fewer IDs than there are files.
        if (!in || text.str().empty()) {
            ADD_FAILURE() << "cannot read " << path;
            continue;
        }
        Shader* shader = Shader::CreateShaderFromText(text.str());
        if (shader == nullptr) {
            ADD_FAILURE() << path << " does not build";
            continue;
        }
        GetScriptMapper().AddShader(shader);
        shaders.push_back(shader->GetInstanceID());
    }
    return shaders;
}

void RemoveShippedShaders(std::vector<int32_t>& shaders) {
    // IDs that no longer lead to a shader are skipped. The mapper lets go of a shader while its
    // pointer is still valid, and only then is it destroyed.
    for (int32_t id : shaders)
        if (auto* shader = dynamic_object_cast<Shader>(Object::IDToPointer(id))) {
            GetScriptMapper().RemoveShader(shader);
            DestroySingleObject(shader);
        }
    shaders.clear();
}
