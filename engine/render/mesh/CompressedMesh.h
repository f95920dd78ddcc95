#pragma once

#include "engine/render/mesh/PackedBitVector.h"

class Mesh;

// A mesh's geometry quantised into packed bit vectors (compression levels 1-3). Compress runs when a compressed
// mesh is written, Decompress when it is read (the mesh transfer decides). Decompress checks every vector against
// the vertex count it implies before the mesh is touched; a record that does not fit leaves the mesh empty.
struct CompressedMesh {
    PackedFloatVector m_Vertices, m_UV, m_BindPoses, m_Normals, m_Tangents;
    PackedIntVector m_Weights, m_NormalSigns, m_TangentSigns, m_BoneIndices, m_Triangles, m_Colors;

    void Compress(Mesh& mesh, int level);
    bool Decompress(Mesh& mesh) const;

    static const char* GetTypeString() { return "CompressedMesh"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Vertices, "m_Vertices");
        transfer.Transfer(m_UV, "m_UV");
        transfer.Transfer(m_BindPoses, "m_BindPoses");
        transfer.Transfer(m_Normals, "m_Normals");
        transfer.Transfer(m_Tangents, "m_Tangents");
        transfer.Transfer(m_Weights, "m_Weights");
        transfer.Transfer(m_NormalSigns, "m_NormalSigns");
        transfer.Transfer(m_TangentSigns, "m_TangentSigns");
        transfer.Transfer(m_BoneIndices, "m_BoneIndices");
        transfer.Transfer(m_Triangles, "m_Triangles");
        transfer.Transfer(m_Colors, "m_Colors");
    }
};
