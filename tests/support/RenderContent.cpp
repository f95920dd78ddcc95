/*
 * Builds cube meshes, a flat-coloured material and ready-made game objects entirely in code. Both
 * mesh makers take an empty, awoken mesh from one helper, then fill it with eight corners and 36
 * indices per cube. The object makers create a game object from a list of component names, then
 * look those components up to place the object and to connect the mesh and material. The shader
 * texts are plain strings, and the material maker builds its shader from one of them on each call.
 */
#include "tests/support/RenderContent.h"

#include <vector>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"

namespace RenderContent {

// The fixed-function Color command reads the property by name, so "_Color" here must match the
// name MakeUnlitColorMaterial sets.
const char kUnlitColorShader[] = "Shader \"Content/Unlit Color\" {\n"
                                 "  Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
                                 "  SubShader { Pass { Color [_Color] } }\n"
                                 "}\n";

// One GLSL text holds both stages, told apart by the VERTEX and FRAGMENT blocks. The line breaks
// inside the string matter, because a preprocessor directive must stand on a line of its own. The
// uniform must be spelled like the "_Color" property to receive its value.
const char kUnlitColorProgramShader[] = "Shader \"Test/ColorGlsl\" {\n"
                                        "  Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
                                        "  SubShader { Pass { Cull Off\n"
                                        "    Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
                                        "#ifdef VERTEX\n"
                                        "attribute vec4 _glesVertex;\n"
                                        "uniform mat4 glstate_matrix_mvp;\n"
                                        "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                        "#endif\n"
                                        "#ifdef FRAGMENT\n"
                                        "uniform lowp vec4 _Color;\n"
                                        "void main() { gl_FragColor = _Color; }\n"
                                        "#endif\n"
                                        "\" } }\n"
                                        "  } }\n"
                                        "}\n";

namespace {

Mesh* ProduceMesh() {
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    mesh->Reset();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return mesh;
}

// Twelve triangles over the corner numbering of AppendCube, two per face. All are wound alike: for
// a triangle a, b, c the cross product (b - a) x (c - a) points out of the cube. The first, 0, 3,
// 1, lies on the -z face and gives a vector along -z. Swapping two indices would turn that
// triangle inside out.
const uint32_t kCubeFaces[36] = {0, 3, 1, 0, 2, 3, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                 2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};

// The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101) is
// therefore (+half, -half, +half) from the centre. kCubeFaces depends on this order.
void AppendCube(std::vector<Vector3f>& corners, const Vector3f& center, float half) {
    for (int i = 0; i < 8; ++i)
        corners.push_back(center + Vector3f(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half));
}

} // namespace

Mesh* MakeCubeMesh(float half) {
    Mesh* mesh = ProduceMesh();
    std::vector<Vector3f> corners;
    AppendCube(corners, Vector3f(0, 0, 0), half);
    mesh->SetVertices(corners.data(), corners.size());
    mesh->SetTriangles(kCubeFaces, 36, 0);
    return mesh;
}

Mesh* MakeSplitCubesMesh(int subMeshCount) {
    Mesh* mesh = ProduceMesh();
    std::vector<Vector3f> corners;
    for (int i = 0; i < subMeshCount; ++i)
        AppendCube(corners, Vector3f(2.0f * float(i), 0, 0), 0.5f);
    mesh->SetVertices(corners.data(), corners.size());
    mesh->SetSubMeshCount(size_t(subMeshCount), false);
    for (int i = 0; i < subMeshCount; ++i) {
        // Each cube owns eight consecutive corners, so its indices shift by 8 * i. In sub-mesh 1,
        // index 3 becomes 11, a corner of the cube that spans x from 1.5 to 2.5.
        uint32_t faces[36];
        for (int k = 0; k < 36; ++k)
            faces[k] = kCubeFaces[k] + uint32_t(8 * i);
        mesh->SetTriangles(faces, 36, size_t(i));
    }
    return mesh;
}

Material* MakeUnlitColorMaterial(const ColorValue& color) {
    Material* material = Material::CreateMaterialFromShaderText(kUnlitColorShader, 0);
    material->SetColor(Tincture::PropertyNameRegistry::Init("_Color"), color);
    return material;
}

GameObject* MakeMeshObject(const char* name, Mesh* mesh, Material* material, const Vector3f& position) {
    GameObject* gameObject = CreateGameObject(name, {"Transform", "MeshFilter", "MeshRenderer"});
    gameObject->GetTransform()->SetPosition(position);
    gameObject->QueryComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = gameObject->QueryComponent<MeshRenderer>();
    // The renderer gets its single material slot before slot 0 is filled.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material, 0);
    return gameObject;
}

Camera* MakeCameraObject(const char* name, const Vector3f& position) {
    GameObject* gameObject = CreateGameObject(name, {"Transform", "Camera"});
    gameObject->GetTransform()->SetPosition(position);
    return gameObject->QueryComponent<Camera>();
}

} // namespace RenderContent
