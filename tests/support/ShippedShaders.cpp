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

struct ShippedVolume {
    const char* name;
    LightVolume volume;
    Mesh* mesh;
};
ShippedVolume g_Volumes[] = {{"icosahedron.fbx", LightVolume::kIcosahedron, nullptr},
                             {"icosphere.fbx", LightVolume::kIcosphere, nullptr},
                             {"pyramid.fbx", LightVolume::kPyramid, nullptr}};
BuiltinResourceLookup g_PreviousLookup = nullptr;
bool g_VolumesInstalled = false;

Object* LookUpWithVolumes(int32_t classID, const std::string& name) {
    if (classID == Mesh::kClassID)
        for (const ShippedVolume& v : g_Volumes)
            if (v.mesh != nullptr && name == v.name)
                return v.mesh;
    return g_PreviousLookup != nullptr ? g_PreviousLookup(classID, name) : nullptr;
}
} // namespace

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
    }
    g_PreviousLookup = GetBuiltinResourceLookup();
    SetBuiltinResourceLookup(&LookUpWithVolumes);
    g_VolumesInstalled = true;
}

void RemoveShippedLightVolumes() {
    if (!g_VolumesInstalled)
        return;
    SetBuiltinResourceLookup(g_PreviousLookup);
    g_PreviousLookup = nullptr;
    for (ShippedVolume& v : g_Volumes) {
        if (v.mesh != nullptr)
            DestroySingleObject(v.mesh);
        v.mesh = nullptr;
    }
    g_VolumesInstalled = false;
}

std::vector<Shader*> AddShippedHiddenShaders() {
    std::vector<Shader*> shaders;
    for (const char* file : kHiddenShaderFiles) {
        const std::filesystem::path path = std::filesystem::path(TAVRO_SOURCE_DIR) / "content" / "shaders" / file;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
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
        shaders.push_back(shader);
    }
    return shaders;
}

void RemoveShippedShaders(std::vector<Shader*>& shaders) {
    for (Shader* shader : shaders) {
        GetScriptMapper().RemoveShader(shader);
        DestroySingleObject(shader);
    }
    shaders.clear();
}
