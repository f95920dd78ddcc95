#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/object/base/InternedString.h"

// Blend shapes of a mesh: vertex deltas, frames (`shapes`) that take a run of deltas, channels that take a run of
// frames, and each frame's full weight. Applying them is the skinning code's business (SkinMesh.h).

struct BlendShapeVertex {
    Vector3f vertex, normal, tangent;
    uint32_t index = 0;

    static const char* GetTypeString() { return "BlendShapeVertex"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        // Every vector of a mesh carries the vector meta flag on its node.
        transfer.Transfer(vertex, "vertex", 0x200000);
        transfer.Transfer(normal, "normal", 0x200000);
        transfer.Transfer(tangent, "tangent", 0x200000);
        transfer.Transfer(index, "index");
    }
};

struct MeshBlendShape {
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;

    static const char* GetTypeString() { return "MeshBlendShape"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(hasNormals, "hasNormals");
        transfer.Transfer(hasTangents, "hasTangents");
        transfer.Align();
    }
};

struct MeshBlendShapeChannel {
    // The name is interned: a mesh's channels share their names' storage with every other holder of the same text.
    InternedString name;
    uint32_t nameHash = 0;
    int32_t frameIndex = 0;
    int32_t frameCount = 0;

    MeshBlendShapeChannel() = default;
    MeshBlendShapeChannel(const char* channelName, uint32_t hash, int32_t firstFrame, int32_t frames)
        : name(channelName != nullptr ? channelName : "", kMemGeometry), nameHash(hash), frameIndex(firstFrame),
          frameCount(frames) {}
    MeshBlendShapeChannel(const std::string& channelName, uint32_t hash, int32_t firstFrame, int32_t frames)
        : MeshBlendShapeChannel(channelName.c_str(), hash, firstFrame, frames) {}

    static const char* GetTypeString() { return "MeshBlendShapeChannel"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        // Stored as a plain string; read into the interned form.
        std::string text;
        if constexpr (TransferFunction::IsWriting())
            text = name.c_str();
        transfer.Transfer(text, "name");
        if constexpr (TransferFunction::IsReading())
            name.Assign(text.c_str(), kMemGeometry);
        transfer.Transfer(nameHash, "nameHash");
        transfer.Transfer(frameIndex, "frameIndex");
        transfer.Transfer(frameCount, "frameCount");
    }
};

struct BlendShapeData {
    std::vector<BlendShapeVertex> vertices;
    std::vector<MeshBlendShape> shapes;
    std::vector<MeshBlendShapeChannel> channels;
    std::vector<float> fullWeights;

    const char* GetChannelName(int index) const;
    int GetChannelIndexByName(const std::string& name) const;
    int GetChannelIndexByHash(uint32_t hash) const;
    void Clear();
    // Frames within the deltas, channels within the frames, one full weight per frame, every delta's vertex below
    // `vertexCount`. Logs the first problem.
    bool IsConsistent(uint32_t vertexCount) const;

    static const char* GetTypeString() { return "BlendShapeData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(vertices, "vertices");
        transfer.Transfer(shapes, "shapes");
        transfer.Transfer(channels, "channels");
        transfer.Transfer(fullWeights, "fullWeights");
    }
};
