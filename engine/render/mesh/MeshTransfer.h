/*
 * Maps meshes and their parts to named fields, with one sequence of calls for reading and writing,
 * so the order of the calls is part of the stored layout. Mesh::Transfer wraps TransferFields,
 * which walks the sub-meshes, bones and settings and then stores the geometry either as it is in
 * memory or as a CompressedMesh. Vertex data passes through TransferVertexData in both cases.
 * Where reading and writing must differ, IsReading and IsWriting select the code at compile time.
 */
#pragma once

// The stored form of vertex data and meshes: one transfer body per type, run by every transfer kind. Included only
// by the sources that instantiate it (MeshTransfer.cpp and tests), so the mesh header stays light.

#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/render/mesh/CompressedMesh.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/serialize/SerializeFlags.h"
#include "engine/serialize/SerializeTraits.h"

// A matrix is stored as sixteen floats e00, e01, ... e33 (row, column); in memory it is column-major.
template <> struct SerializeTraits<Matrix4x4f> {
    static const char* GetTypeString() { return "Matrix4x4f"; }
    template <class TransferFunction> static void Transfer(Matrix4x4f& m, TransferFunction& transfer) {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        // Names run along rows while memory runs down columns, so the indices are swapped: e01
        // (row 0, column 1) is name 1 but m_Data[4], and e10 is name 4 but m_Data[1].
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(m.m_Data[column * 4 + row], kNames[row * 4 + column]);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    // Sixteen floats of 4 bytes each.
    static constexpr uint64_t kMinimumBinarySize = 64;
};

template <> struct SerializeTraits<AABB> {
    static const char* GetTypeString() { return "AABB"; }
    template <class TransferFunction> static void Transfer(AABB& box, TransferFunction& transfer) {
        // Both vectors carry the vector meta flag on their nodes.
        transfer.Transfer(box.m_Center, "m_Center", 0x200000);
        transfer.Transfer(box.m_Extent, "m_Extent", 0x200000);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr uint64_t kMinimumBinarySize = 24;
};

// Adds a type name and a transfer to ChannelInfo but no data members, so copying only the
// ChannelInfo part, as TransferVertexData does in both directions, loses nothing.
struct StoredChannelInfo : ChannelInfo {
    static const char* GetTypeString() { return "ChannelInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(stream, "stream");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(format, "format");
        transfer.Transfer(dimension, "dimension");
    }
};

struct StoredStreamInfo : StreamInfo {
    static const char* GetTypeString() { return "StreamInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(channelMask, "channelMask");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(stride, "stride");
        transfer.Transfer(dividerOp, "dividerOp");
        transfer.Transfer(frequency, "frequency");
    }
};

// VertexData's stored form. Reading recomputes the layout from the stored channel and stream records and refuses
// (logs, leaves it empty) data smaller than that layout.
template <class TransferFunction> void TransferVertexData(VertexData& data, TransferFunction& transfer) {
    // These locals stand between the stored fields and `data`: writing fills them from it first,
    // while reading lets the transfer overwrite them and hands the whole set to SetFromStored at
    // the end.
    uint32_t currentChannels = data.GetChannelMask();
    uint32_t vertexCount = data.GetVertexCount();
    std::vector<StoredChannelInfo> channels(6);
    std::vector<StoredStreamInfo> streams(4);
    if constexpr (TransferFunction::IsWriting()) {
        for (int c = 0; c < 6; ++c)
            static_cast<ChannelInfo&>(channels[size_t(c)]) = data.GetChannel(c);
        for (int s = 0; s < 4; ++s)
            static_cast<StreamInfo&>(streams[size_t(s)]) = data.GetStream(s);
    }
    transfer.Transfer(currentChannels, "m_CurrentChannels");
    transfer.Transfer(vertexCount, "m_VertexCount");
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");
    // When reading, this value is only a placeholder: the transfer replaces it with the stored
    // size, which must be known before the byte buffer is allocated.
    uint32_t dataSize = data.GetDataSize();
    transfer.TransferTypeless(&dataSize, "m_DataSize");
    if constexpr (TransferFunction::IsReading()) {
        std::vector<uint8_t> bytes(dataSize);
        transfer.TransferTypelessData(dataSize, bytes.data());
        // Slices each record back to its plain base type for SetFromStored. The counts are taken
        // from the vectors after the transfer rather than assumed to be 6 and 4.
        std::vector<ChannelInfo> plainChannels(channels.begin(), channels.end());
        std::vector<StreamInfo> plainStreams(streams.begin(), streams.end());
        data.SetFromStored(currentChannels, vertexCount, plainChannels.data(), plainChannels.size(),
                           plainStreams.data(), plainStreams.size(), bytes.data(), dataSize);
    } else {
        transfer.TransferTypelessData(dataSize, data.GetDataPtr());
    }
}

// Lets vertex data held elsewhere be transferred as a field with its own type name. It only
// borrows the pointer, which must be non-null and stay valid while the transfer runs.
struct StoredVertexData {
    VertexData* data;
    static const char* GetTypeString() { return "VertexData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { TransferVertexData(*data, transfer); }
};

template <class TransferFunction> void SubMesh::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    visitOrder = VisitOrder::Unknown; // indices read anew are learnt again
    transfer.Transfer(firstByte, "firstByte");
    transfer.Transfer(indexCount, "indexCount");
    transfer.Transfer(topology, "topology");
    transfer.Transfer(firstVertex, "firstVertex");
    transfer.Transfer(vertexCount, "vertexCount");
    transfer.Transfer(localAABB, "localAABB");
}

template <class TransferFunction> void BoneInfluence::Transfer(TransferFunction& transfer) {
    transfer.Transfer(weight[0], "weight[0]");
    transfer.Transfer(weight[1], "weight[1]");
    transfer.Transfer(weight[2], "weight[2]");
    transfer.Transfer(weight[3], "weight[3]");
    transfer.Transfer(boneIndex[0], "boneIndex[0]");
    transfer.Transfer(boneIndex[1], "boneIndex[1]");
    transfer.Transfer(boneIndex[2], "boneIndex[2]");
    transfer.Transfer(boneIndex[3], "boneIndex[3]");
}

template <class TransferFunction> void Mesh::Transfer(TransferFunction& transfer) {
    // Stored colours are always in stored order: a mesh in device order goes back for the transfer (reading
    // included) and returns to device order after it.
    const bool colorsWereInDeviceOrder = m_ColorsInDeviceOrder;
    if (colorsWereInDeviceOrder)
        m_ColorsInDeviceOrder = false;
    TransferFields(transfer);
    if (colorsWereInDeviceOrder)
        m_ColorsInDeviceOrder = true;
}

template <class TransferFunction> void Mesh::TransferFields(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(8);
    TRANSFER(m_SubMeshes);
    TRANSFER(m_Shapes);
    TRANSFER(m_BindPose);
    TRANSFER(m_BoneNameHashes);
    TRANSFER(m_RootBoneNameHash);
    TRANSFER(m_MeshCompression);
    TRANSFER(m_StreamCompression);
    TRANSFER(m_IsReadable);
    TRANSFER(m_KeepVertices);
    TRANSFER(m_KeepIndices);
    transfer.Align();
    // m_MeshCompression was transferred above, so a reader already has the stored value and picks
    // the writer's branch, provided both agree on the cloning flag. Cloning goes raw whatever the
    // setting, which spares the copy a compress and decompress round trip.
    const bool raw = m_MeshCompression == 0 || (transfer.GetFlags() & kIsCloningObject) != 0;
    if (raw) {
        TRANSFER(m_IndexBuffer);
        transfer.Align();
        TRANSFER(m_Skin);
        StoredVertexData vertexData{&m_VertexData};
        transfer.Transfer(vertexData, "m_VertexData");
        transfer.Align();
        // An empty compressed mesh is still transferred, just as the other branch transfers empty
        // index, skin and vertex data when writing. Both forms thus have the same four fields in
        // the same order, aligned at the same points.
        CompressedMesh empty;
        transfer.Transfer(empty, "m_CompressedMesh");
    } else {
        std::vector<uint8_t> indices;
        std::vector<BoneInfluence> skin;
        VertexData emptyData;
        transfer.Transfer(indices, "m_IndexBuffer");
        transfer.Align();
        transfer.Transfer(skin, "m_Skin");
        StoredVertexData vertexData{&emptyData};
        transfer.Transfer(vertexData, "m_VertexData");
        transfer.Align();
        CompressedMesh compressed;
        // Compress has to run before the transfer and Decompress after it, since `compressed`
        // holds nothing until one of them, packing or reading, has filled it.
        if constexpr (TransferFunction::IsWriting())
            compressed.Compress(*this, m_MeshCompression);
        transfer.Transfer(compressed, "m_CompressedMesh");
        if constexpr (TransferFunction::IsReading())
            compressed.Decompress(*this);
    }
    // Comes after the geometry, so on reading the stored bounds replace any that were set during
    // decompression.
    transfer.Transfer(m_LocalAABB, "m_LocalAABB");
    TRANSFER(m_MeshUsageFlags);
}
