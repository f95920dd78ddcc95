#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/SerializeTraits.h"

// The records a terrain data asset is made of, with their stored forms. Every record has one transfer body for the
// four transfer kinds; the type-tree marks (versions, meta flags, the flow-style mark of vector nodes) are part of
// the stored layout, so the bodies spell them out.

// The bits of "OnTerrainChanged", shared with the script side.
enum TerrainChangedFlags : int32_t {
    kTerrainNoChange = 0,
    kTerrainHeightmap = 1,
    kTerrainTreeInstances = 2,
    kTerrainDelayedHeightmapUpdate = 4,
    kTerrainFlushEverythingImmediately = 8,
    kTerrainRemoveDirtyDetailsImmediately = 16,
    kTerrainWillBeDestroyed = 256,
};

// Which parts of a terrain are drawn.
enum TerrainRenderFlags : int32_t {
    kTerrainRenderHeightmap = 1,
    kTerrainRenderTrees = 2,
    kTerrainRenderDetails = 4,
    kTerrainRenderAll = 7,
};

enum DetailMode : int32_t {
    kDetailModeBillboard = 0,
    kDetailModeVertexLit = 1,
    kDetailModeWaving = 2,
};

namespace terrain_stored {

// Type-tree mark of "Vector2f", "Vector3f" and float colour nodes.
inline constexpr int32_t kVectorNodeFlag = 0x200000;
inline constexpr int32_t kHidden = 1;

// A float colour stored as "ColorRGBA" with r, g, b, a (each hidden).
struct ColorF {
    ColorRGBAf* color;
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(color->r, "r", kHidden);
        transfer.Transfer(color->g, "g", kHidden);
        transfer.Transfer(color->b, "b", kHidden);
        transfer.Transfer(color->a, "a", kHidden);
    }
};

// A packed colour stored as "ColorRGBA" version 2 with one hidden "rgba".
struct Color32 {
    ColorRGBA32* color;
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        uint32_t rgba = color->GetUInt32();
        transfer.Transfer(rgba, "rgba", kHidden);
        if constexpr (TransferFunction::IsReading())
            color->SetUInt32(rgba);
    }
};

struct Bounds {
    AABB* box;
    static const char* GetTypeString() { return "AABB"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(box->m_Center, "m_Center", kVectorNodeFlag);
        transfer.Transfer(box->m_Extent, "m_Extent", kVectorNodeFlag);
    }
};

// A byte list stored as "vector" and aligned right after its elements, inside its own node: the align mark sits on
// its "Array" node, as a string's does.
struct AlignedBytes {
    std::vector<uint8_t>* bytes;
    static const char* GetTypeString() { return "vector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.TransferSTLStyleArray(*bytes);
        transfer.Align();
    }
};

// A list of vectors stored as "vector" whose element node carries the vector mark (the generic list's element node
// carries none); read and written as the plain list.
struct MarkedVector3List {
    std::vector<Vector3f>* vectors;
    static const char* GetTypeString() { return "vector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        if constexpr (TransferFunction::IsTypeTreeTransfer()) {
            const int32_t size = 0;
            Vector3f element;
            transfer.BeginArrayTransfer("Array", "Array", size, 0);
            transfer.Transfer(element, "data", kVectorNodeFlag);
            transfer.EndArrayTransfer();
        } else {
            transfer.TransferSTLStyleArray(*vectors);
        }
    }
};

template <class TransferFunction> void TransferColorF(TransferFunction& transfer, ColorRGBAf& color, const char* name) {
    ColorF node{&color};
    transfer.Transfer(node, name, kVectorNodeFlag);
}
template <class TransferFunction> void TransferColor32(TransferFunction& transfer, ColorRGBA32& color, const char* name) {
    Color32 node{&color};
    transfer.Transfer(node, name);
}

} // namespace terrain_stored

// One splat layer: a texture tiled over the terrain.
struct SplatPrototype {
    PPtr<Texture2D> texture;
    PPtr<Texture2D> normalMap;
    Vector2f tileSize{15, 15};
    Vector2f tileOffset{0, 0};

    static const char* GetTypeString() { return "SplatPrototype"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(texture, "texture");
        transfer.Transfer(normalMap, "normalMap");
        transfer.Transfer(tileSize, "tileSize", terrain_stored::kVectorNodeFlag);
        transfer.Transfer(tileOffset, "tileOffset", terrain_stored::kVectorNodeFlag);
    }
};

// One placed tree. The position is terrain-normalised (0..1 on every axis); `index` names its prototype.
struct TreeInstance {
    Vector3f position;
    float widthScale = 0;
    float heightScale = 0;
    ColorRGBA32 color;
    ColorRGBA32 lightmapColor;
    int32_t index = 0;
    // Run-time only: scratch of the tree renderer.
    float temporaryDistance = 0;

    static const char* GetTypeString() { return "TreeInstance"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(position, "position", terrain_stored::kVectorNodeFlag);
        transfer.Transfer(widthScale, "widthScale");
        transfer.Transfer(heightScale, "heightScale");
        terrain_stored::TransferColor32(transfer, color, "color");
        terrain_stored::TransferColor32(transfer, lightmapColor, "lightmapColor");
        transfer.Transfer(index, "index");
    }
};

struct TreePrototype {
    PPtr<GameObject> prefab;
    float bendFactor = 1;

    static const char* GetTypeString() { return "TreePrototype"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(prefab, "prefab");
        transfer.Transfer(bendFactor, "bendFactor");
    }
};

struct DetailPrototype {
    PPtr<GameObject> prototype;
    PPtr<Texture2D> prototypeTexture;
    float minWidth = 1;
    float maxWidth = 2;
    float minHeight = 1;
    float maxHeight = 2;
    float noiseSpread = 10;
    float bendFactor = 1;
    ColorRGBAf healthyColor{67 / 255.0f, 249 / 255.0f, 42 / 255.0f, 1};
    ColorRGBAf dryColor{205 / 255.0f, 188 / 255.0f, 26 / 255.0f, 1};
    float lightmapFactor = 1;
    int32_t renderMode = kDetailModeWaving;
    int32_t usePrototypeMesh = 0;
    // Run-time geometry of one instance at unit scale (uvs already in the atlas).
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBA32> colors;
    std::vector<uint16_t> triangles;

    static const char* GetTypeString() { return "DetailPrototype"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(prototype, "prototype");
        transfer.Transfer(prototypeTexture, "prototypeTexture");
        transfer.Transfer(minWidth, "minWidth");
        transfer.Transfer(maxWidth, "maxWidth");
        transfer.Transfer(minHeight, "minHeight");
        transfer.Transfer(maxHeight, "maxHeight");
        transfer.Transfer(noiseSpread, "noiseSpread");
        transfer.Transfer(bendFactor, "bendFactor");
        terrain_stored::TransferColorF(transfer, healthyColor, "healthyColor");
        terrain_stored::TransferColorF(transfer, dryColor, "dryColor");
        transfer.Transfer(lightmapFactor, "lightmapFactor");
        transfer.Transfer(renderMode, "renderMode");
        transfer.Transfer(usePrototypeMesh, "usePrototypeMesh");
    }
};

struct DetailPatch {
    AABB bounds;
    // Run-time only: the renderer drops the patch's cached meshes.
    bool dirty = false;
    std::vector<uint8_t> layerIndices;
    std::vector<uint8_t> numberOfObjects;

    static const char* GetTypeString() { return "DetailPatch"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        terrain_stored::Bounds node{&bounds};
        transfer.Transfer(node, "bounds");
        terrain_stored::AlignedBytes layers{&layerIndices};
        transfer.Transfer(layers, "layerIndices");
        terrain_stored::AlignedBytes counts{&numberOfObjects};
        transfer.Transfer(counts, "numberOfObjects");
    }
};

// Stored sizes of the fixed records, so that element counts read from a stream are checked against the bytes that
// remain at their real width before anything is allocated.
#define TAVRO_TERRAIN_RECORD_TRAITS(Type, minimumSize, mightHoldReference)                                            \
    template <> struct SerializeTraits<Type> {                                                                         \
        static const char* GetTypeString() { return Type::GetTypeString(); }                                          \
        template <class TransferFunction> static void Transfer(Type& data, TransferFunction& transfer) {               \
            data.Transfer(transfer);                                                                                   \
        }                                                                                                              \
        static constexpr bool kIsBasicType = false;                                                                    \
        static constexpr bool kMightContainPPtr = mightHoldReference;                                                  \
        static constexpr uint64_t kMinimumBinarySize = minimumSize;                                                    \
    };
TAVRO_TERRAIN_RECORD_TRAITS(SplatPrototype, 32, true)
TAVRO_TERRAIN_RECORD_TRAITS(TreeInstance, 32, false)
TAVRO_TERRAIN_RECORD_TRAITS(TreePrototype, 12, true)
TAVRO_TERRAIN_RECORD_TRAITS(DetailPrototype, 84, true)
TAVRO_TERRAIN_RECORD_TRAITS(DetailPatch, 32, false)
#undef TAVRO_TERRAIN_RECORD_TRAITS
