#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/gfx/SkinMeshInfo.h"

// CPU skinning and blend shapes: the job body and its loops (the record is the device interface's, SkinMeshInfo.h).

int DeformSkinnedMeshJob(SkinMeshInfo* info);
void DeformSkinnedMesh(SkinMeshInfo& info);
void ApplyBlendShapes(const SkinMeshInfo& info, uint8_t* buffer);
// The fixed-layout kernels; false when they cannot take the job (tangents without normals, or a record whose
// vertices are not in the packed layout below).
bool SkinVerticesVectorised(const SkinMeshInfo& info);

// The nine skinning kernels, by bones per vertex (1, 2, 4) and channels: P (position, 12 bytes per vertex), PN
// (position and normal, 24) or PNT (position, normal and tangent, 40), source and destination alike. Arguments:
// bone matrices, first source vertex, end of the source (first + count x stride), influence records (a 32-bit bone
// index for one bone, BoneInfluence2 for two, BoneInfluence for four), destination. They check nothing.
class Matrix4x4f;
void SkinKernel1BoneP(const Matrix4x4f* bones, const void* source, const void* end, const void* influences,
                      void* destination);
void SkinKernel1BonePN(const Matrix4x4f* bones, const void* source, const void* end, const void* influences,
                       void* destination);
void SkinKernel1BonePNT(const Matrix4x4f* bones, const void* source, const void* end, const void* influences,
                        void* destination);
void SkinKernel2BonesP(const Matrix4x4f* bones, const void* source, const void* end, const void* influences,
                       void* destination);
void SkinKernel2BonesPN(const Matrix4x4f* bones, const void* source, const void* end, const void* influences,
                        void* destination);
void SkinKernel2BonesPNT(const Matrix4x4f* bones, const void* source, const void* end, const void* influences,
                         void* destination);
void SkinKernel4BonesP(const Matrix4x4f* bones, const void* source, const void* end, const void* influences,
                       void* destination);
void SkinKernel4BonesPN(const Matrix4x4f* bones, const void* source, const void* end, const void* influences,
                        void* destination);
void SkinKernel4BonesPNT(const Matrix4x4f* bones, const void* source, const void* end, const void* influences,
                         void* destination);
void SkinVerticesGeneric(const SkinMeshInfo& info);

// Makes the device's skinning path run DeformSkinnedMesh (GfxDevice::SkinMesh); idempotent.
void InstallMeshDeviceHooks();
