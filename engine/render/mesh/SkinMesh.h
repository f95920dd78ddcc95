#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/gfx/SkinMeshInfo.h"

// CPU skinning and blend shapes: the job body and its loops (the record is the device interface's, SkinMeshInfo.h).

int DeformSkinnedMeshJob(SkinMeshInfo* info);
void DeformSkinnedMesh(SkinMeshInfo& info);
void ApplyBlendShapes(const SkinMeshInfo& info, uint8_t* buffer);
// The fixed-layout kernels; false when they cannot take the job (tangents without normals).
bool SkinVerticesVectorised(const SkinMeshInfo& info);
void SkinVerticesGeneric(const SkinMeshInfo& info);

// Makes the device's skinning path run DeformSkinnedMesh (GfxDevice::SkinMesh); idempotent.
void InstallMeshDeviceHooks();
