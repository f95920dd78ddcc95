#pragma once

// Model import for the content builder: reads a glTF 2.0 or OBJ file the project generated (tools/modelgen) through
// assimp and makes the engine's objects for a prefab:
//
//   root GameObject (named after the asset)            Transform; Animation holding the clips when the file has any
//                                                     (the first clip its default, played automatically)
//     one GameObject per file node, same hierarchy      Transform with the node's local position, rotation, scale
//       nodes with meshes                               MeshFilter + MeshRenderer, or SkinnedMeshRenderer when the
//                                                       meshes carry bones (bones and root bone found by node name)
//   Mesh per mesh node: the node's meshes are its sub-meshes (vertices, normals, UVs, colours, bounds; bone weights,
//   at most four per vertex, and bind poses for skinned meshes); Material per file material the meshes use, with the
//   material's diffuse colour as "_Color" on the given shader, or on the reflective one for a name ending "_ref"
//   (a base-colour texture is not imported: a warning says
//   so); a glTF COLOR_0 of three components has alpha 1; morph targets (blend shapes) are refused by name; points
//   and lines are left out with a warning beside triangles and refused in a model of nothing else; a glTF's
//   required extensions are refused (the core format only is read);
//   AnimationClip per file animation (legacy clips: position, rotation and scale curves on the node paths below the
//   root, linear keys).
//
// Coordinates are turned into the engine's left-handed frame (Z mirrored, winding flipped). The file must lie inside
// the content folder, as must any file it names (an OBJ's material library, a glTF's outside buffer): those are
// opened only from the model's own folder, by plain names. File size and every count are bounded before objects are
// made, as are a glTF's buffers, views, accessors and indices (a vertex array cut short or an index past the vertices
// would otherwise lose triangles in silence); anything malformed is an error naming the file, and nothing made is
// left behind.
//
// Main thread, engine started with the animation module (the builder program and the tests do that).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class AnimationClip;
class GameObject;
class Material;
class Mesh;
class Object;
class Shader;

struct ModelImportLimits {
    uint64_t maxFileBytes = 32u << 20;
    uint32_t maxNodes = 4096;
    uint32_t maxMeshes = 1024;
    uint32_t maxVerticesPerMesh = 65535; // meshes keep 16-bit indices
    uint64_t maxTotalVertices = 1u << 22;
    uint32_t maxBones = 256;
    uint32_t maxMaterials = 256;
    uint32_t maxAnimations = 256;
    uint32_t maxChannels = 1024;
    uint32_t maxKeysPerChannel = 100000;
    int maxJsonDepth = 64; // a glTF's arrays and objects (the importer's reader recurses per level)
};

struct ModelImportSettings {
    // The shader every material is made with; null leaves the materials without one (the engine then draws the
    // default material's white pass).
    Shader* shader = nullptr;
    // The shader of the reflective materials, those whose name ends with "_ref" (the game gives them a map's
    // reflection cube map as "_Cube"): asked for once, when the first of them is made; unset or null, they take
    // `shader` as the others do.
    std::function<Shader*()> reflectiveShader;
    // The root's Animation component holding the clips (legacy clips); off when the clips go to an animator.
    bool legacyAnimation = true;
    // Off: the file's animations are not read (a program without the animation module).
    bool importClips = true;
    ModelImportLimits limits;
};

struct ImportedModel {
    GameObject* root = nullptr;
    std::vector<Object*> objects; // every object made but the root, components after their game objects
    std::vector<Mesh*> meshes;
    std::vector<Material*> materials;
    std::vector<AnimationClip*> clips; // in file order, named after the file's animations
    // What the import left out and says so (a material's base-colour texture), each starting with the path.
    std::vector<std::string> warnings;
};

// Imports `relativePath` (relative to `contentRoot`, ".gltf", ".glb" or ".obj"); the root takes `rootName`. False
// with the reason (starting with the path) when the file is outside the content folder, too large, malformed, or
// holds more than the limits allow, or a class it needs is not registered in this program; then nothing is left
// made.
bool ImportModel(const std::string& contentRoot, const std::string& relativePath, const std::string& rootName,
                 const ModelImportSettings& settings, ImportedModel& out, std::string& error);

// The transform path of `object` below `root` ("Hips/Spine"), as clips name their curves.
std::string TransformPathBelow(const GameObject& root, const GameObject& object);
