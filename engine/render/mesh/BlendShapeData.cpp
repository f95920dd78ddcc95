/*
 * Finds blend-shape channels by index, name or hash, drops the data together with its storage, and
 * checks loaded data before other code indexes with it. The lookups walk the channel list in
 * order, so the first of several equal channels wins, and an empty text or -1 stands for no match.
 * IsConsistent follows the references from weights to frames, channels and deltas and stops at the
 * first fault.
 */
#include "engine/render/mesh/BlendShapeData.h"

#include "engine/core/log/Log.h"

const char* BlendShapeData::GetChannelName(int index) const {
    if (index < 0 || size_t(index) >= channels.size())
        return "";
    return channels[size_t(index)].name.c_str();
}

int BlendShapeData::GetChannelIndexByName(const std::string& name) const {
    for (size_t i = 0; i < channels.size(); ++i)
        if (name == channels[i].name.c_str())
            return int(i);
    return -1;
}

int BlendShapeData::GetChannelIndexByHash(uint32_t hash) const {
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].nameHash == hash)
            return int(i);
    return -1;
}

void BlendShapeData::Clear() {
    // Swapping with an empty temporary gives the storage back, where clear() would keep the
    // capacity.
    std::vector<BlendShapeVertex>().swap(vertices);
    std::vector<MeshBlendShape>().swap(shapes);
    std::vector<MeshBlendShapeChannel>().swap(channels);
    std::vector<float>().swap(fullWeights);
}

bool BlendShapeData::IsConsistent(uint32_t vertexCount) const {
    if (fullWeights.size() != shapes.size() && !(shapes.empty() && fullWeights.empty())) {
        ErrorString("Blend shapes: not one full weight per frame");
        return false;
    }
    for (const MeshBlendShape& shape : shapes) {
        // Summed in 64 bits: in 32 a first vertex of 0xFFFFFFFF plus a count of 2 would wrap to 1
        // and pass.
        if (uint64_t(shape.firstVertex) + shape.vertexCount > vertices.size()) {
            ErrorString("Blend shapes: a frame passes the end of the vertex deltas");
            return false;
        }
    }
    for (const MeshBlendShapeChannel& channel : channels) {
        if (channel.frameIndex < 0 || channel.frameCount < 1 ||
            int64_t(channel.frameIndex) + channel.frameCount > int64_t(shapes.size())) {
            ErrorString("Blend shapes: a channel's frames lie outside the frame list");
            return false;
        }
    }
    for (const BlendShapeVertex& delta : vertices) {
        if (delta.index >= vertexCount) {
            ErrorString("Blend shapes: a delta moves a vertex that does not exist");
            return false;
        }
    }
    return true;
}
