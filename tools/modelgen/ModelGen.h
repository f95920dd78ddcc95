#pragma once

// The model generator: the game's bikes, riders, enemies, bosses, road parts and props as simple shapes in distinct
// flat colours, made in code and written as glTF 2.0 (text with its buffer inline as base64) or OBJ with a material
// library. Nothing here depends on the engine: the program `modelgen <folder>` writes the files committed under
// content/models, and the tests use the same descriptions to know what an imported model must hold.
//
// Coordinates are glTF's: right-handed, Y up, +Z forward out of the model's face, counter-clockwise front faces,
// metres. The same code gives the same bytes on every run (fixed float formatting, no clocks, no hashes).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace modelgen {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};
using Color = std::array<float, 4>;

// One coloured part of a mesh: one material, its own vertices.
struct Primitive {
    int material = 0;
    std::vector<Vec3> positions, normals;
    std::vector<std::array<float, 2>> uvs;
    std::vector<std::array<uint16_t, 4>> joints; // empty unless the mesh is skinned
    std::vector<std::array<float, 4>> weights;
    std::vector<uint32_t> indices;
};

struct MeshDef {
    std::string name;
    std::vector<Primitive> primitives;
};

struct MaterialDef {
    std::string name;
    Color color;
};

struct NodeDef {
    std::string name;
    int parent = -1;
    Vec3 translation;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    int mesh = -1;
    int skin = -1;
};

// Joints in the skin's order; the inverse bind matrices are the inverse of each joint's model-space transform at
// rest (joints carry translations only at rest, so that is a negated translation).
struct SkinDef {
    std::vector<int> joints;
    int skeleton = -1;
};

enum class ChannelPath { kTranslation, kRotation, kScale };

// Linear keys: `values` holds 3 floats per key for translation and scale, 4 (x, y, z, w) for rotation.
struct ChannelDef {
    int node = 0;
    ChannelPath path = ChannelPath::kTranslation;
    std::vector<float> times;
    std::vector<float> values;
};

struct AnimationDef {
    std::string name;
    std::vector<ChannelDef> channels;
};

enum class ModelFormat { kGltf, kObj };

struct ModelDef {
    std::string name;     // also the file name without extension
    std::string category; // "bikes", "riders", "enemies", "bosses", "road", "props"
    ModelFormat format = ModelFormat::kGltf;
    std::vector<NodeDef> nodes; // node 0 is the root; parents come before their children
    std::vector<MeshDef> meshes;
    std::vector<MaterialDef> materials;
    std::vector<SkinDef> skins;
    std::vector<AnimationDef> animations;

    int FindNode(const std::string& nodeName) const;
    // A node's rest transform composed up to the root (column-major 4x4).
    std::array<float, 16> RestModelMatrix(int node) const;
};

// Every model the game uses, in a fixed order (the chase road-part templates, category "roadparts", and their
// middle backgrounds, "roadbg", then the chase banners, "chaseui", then the download screen's parts, "loading").
std::vector<ModelDef> AllModels();

// A file to write: its name (relative to the output folder) and bytes.
struct GeneratedFile {
    std::string path;
    std::string bytes;
};

// The files of one model: "<category>/<name>.gltf", or "<category>/<name>.obj" with "<category>/<name>.mtl".
std::vector<GeneratedFile> WriteModel(const ModelDef& model);
// All files of all models, in a fixed order.
std::vector<GeneratedFile> GenerateAll();

// Linear interpolation of a channel at `time` (clamped to its first and last key); rotations are normalised lerps
// of the stored quaternions, as the keys here are close together.
std::vector<float> SampleChannel(const ChannelDef& channel, float time);

} // namespace modelgen
