/*
 * Gives allocations a small integer that selects their allocator and names them in reports. The
 * enumerators fix the numbers, and the typed constants below repeat them for call sites and
 * template arguments. MemoryManager uses a built-in label as an index into its table of
 * allocators, which starts out filled with the fallback allocator and is repointed when the
 * default allocators are built. Labels above the built-in range are looked up in a separate table
 * of custom labels.
 */
#pragma once

#include <cstdint>

// Every engine allocation names one of these labels; the label decides which
// allocator serves it and where the memory is charged.
using MemLabelId = int32_t;

// The values run from 0 without gaps because they serve as array indexes. A new label goes
// directly before kMemLabelCount, with the count raised by one and a matching constant added
// below; inserting it in the middle would shift the labels after it away from tables kept in label
// order.
enum MemLabelIdentifier : int32_t {
    // Also the label whose allocator stands in when another label turns out to have none (see
    // GetAllocatorOrDefault).
    kMemDefaultId = 0,
    kMemPermanentId = 1,
    // The label of the replaced global operators. InitializeDefaultAllocators gives it an
    // IphoneNewLabelAllocator of its own.
    kMemNewDeleteId = 2,
    // Not tied to the allocator of kMemNewDelete: it stays with ALLOC_DEFAULT like the labels that
    // get no entry of their own.
    kMemMallocFreeId = 3,
    kMemThreadId = 4,
    kMemPVSId = 5,
    // Charged for the manager's own helpers, such as the StackAllocator object that
    // ThreadInitialize creates for a thread.
    kMemManagerId = 6,
    // This label and the next four geometry and vertex labels, 7 to 11, share ALLOC_GFX with
    // kMemTextureId. The particle, shader and texture cache labels do not; they stay with
    // ALLOC_DEFAULT.
    kMemDynamicGeometryId = 7,
    kMemVertexDataId = 8,
    kMemImmediateGeometryId = 9,
    kMemGeometryId = 10,
    kMemBatchedGeometryId = 11,
    kMemParticlesId = 12,
    kMemTextureId = 13,
    kMemShaderId = 14,
    kMemTextureCacheId = 15,
    kMemGfxDeviceId = 16,
    kMemGfxThreadId = 17,
    kMemAnimationId = 18,
    kMemAudioId = 19,
    kMemAudioDataId = 20,
    kMemAudioProcessingId = 21,
    kMemFMODId = 22,
    kMemFMODStreamId = 23,
    kMemFMODSampleId = 24,
    kMemFMODExtraDSPId = 25,
    kMemFontId = 26,
    kMemPhysicsId = 27,
    kMemSerializationId = 28,
    kMemInputId = 29,
    kMemIOId = 30,
    kMemIO2Id = 31,
    kMemThreadStackId = 32,
    kMemTextAssetId = 33,
    kMemGarbageCollectorId = 34,
    kMemGLibId = 35,
    kMemGLibImageId = 36,
    kMemScriptId = 37,
    kMemScriptCodeId = 38,
    // Has ALLOC_GAMEOBJECT to itself among the built-in labels.
    kMemBaseObjectId = 39,
    kMemResourceId = 40,
    kMemRendererId = 41,
    kMemTransformId = 42,
    kMemFileId = 43,
    kMemTempOverflowId = 44,
    kMemNetworkId = 45,
    kMemWebCamId = 46,
    // Shares ALLOC_PROFILER with the two memory profiler labels that follow.
    kMemProfilerId = 47,
    kMemMemoryProfilerId = 48,
    kMemMemoryProfilerStringId = 49,
    kMemCullingId = 50,
    kMemSkinningId = 51,
    kMemTerrainId = 52,
    kMemShadowId = 53,
    kMemSTLId = 54,
    kMemStringId = 55,
    // Goes to the fallback allocator even while the manager is active. Shutdown does not destroy
    // that allocator, so these blocks keep their owner after it.
    kMemStaticStringId = 56,
    kMemDynamicArrayId = 57,
    kMemUTF16StringId = 58,
    kMemUtilityId = 59,
    kMemCurlId = 60,
    kMemPoolAllocId = 61,
    kMemNavigationId = 62,
    kMemAssetServerCacheId = 63,
    kMemTypeTreeId = 64,
    kMemScriptManagerId = 65,
    kMemSubstanceId = 66,
    kMemSpritesId = 67,
    kMemClusterRendererId = 68,
    kMemEditorGuiId = 69,
    kMemEditorUtilityId = 70,
    kMemVersionControlId = 71,
    kMemUndoBufferId = 72,
    kMemUndoId = 73,
    kMemAssetDatabaseId = 74,
    kMemPreviewImageId = 75,
    kMemAssetImporterId = 76,
    kMemFBXImporterId = 77,
    // Temporary memory, served from per-thread stack buffers. When such a buffer cannot satisfy a
    // reallocation, MemoryManager::Reallocate carries on under kMemDefault.
    kMemTempAllocId = 78,
    kMemPS3VideoMemoryId = 79,
    kMemPS3RingBuffersId = 80,
    kMemPS3RSXBuffersId = 81,
    kMemPS3DelayedReleaseId = 82,
    kMemPSP2GXMBuffersId = 83,
    kMemPSP2GXMVertexDataId = 84,
    kMemWinRTTLSId = 85,
    // The number of built-in labels, so valid indexes are 0 to 85. SetCustomLabelAllocator refuses
    // values up to and including this one, which makes 87 the lowest custom label it accepts.
    kMemLabelCount = 86,
};

// These constants have the type MemLabelId rather than the enum type, so built-in and custom
// labels pass through the same parameters. Being inline, each is one object however many sources
// include the header. Each must equal its enumerator, since both spellings index the same tables.
inline constexpr MemLabelId kMemDefault = kMemDefaultId;
inline constexpr MemLabelId kMemPermanent = kMemPermanentId;
inline constexpr MemLabelId kMemNewDelete = kMemNewDeleteId;
inline constexpr MemLabelId kMemMallocFree = kMemMallocFreeId;
inline constexpr MemLabelId kMemThread = kMemThreadId;
inline constexpr MemLabelId kMemPVS = kMemPVSId;
inline constexpr MemLabelId kMemManager = kMemManagerId;
inline constexpr MemLabelId kMemDynamicGeometry = kMemDynamicGeometryId;
inline constexpr MemLabelId kMemVertexData = kMemVertexDataId;
inline constexpr MemLabelId kMemImmediateGeometry = kMemImmediateGeometryId;
inline constexpr MemLabelId kMemGeometry = kMemGeometryId;
inline constexpr MemLabelId kMemBatchedGeometry = kMemBatchedGeometryId;
inline constexpr MemLabelId kMemParticles = kMemParticlesId;
inline constexpr MemLabelId kMemTexture = kMemTextureId;
inline constexpr MemLabelId kMemShader = kMemShaderId;
inline constexpr MemLabelId kMemTextureCache = kMemTextureCacheId;
inline constexpr MemLabelId kMemGfxDevice = kMemGfxDeviceId;
inline constexpr MemLabelId kMemGfxThread = kMemGfxThreadId;
inline constexpr MemLabelId kMemAnimation = kMemAnimationId;
inline constexpr MemLabelId kMemAudio = kMemAudioId;
inline constexpr MemLabelId kMemAudioData = kMemAudioDataId;
inline constexpr MemLabelId kMemAudioProcessing = kMemAudioProcessingId;
inline constexpr MemLabelId kMemFMOD = kMemFMODId;
inline constexpr MemLabelId kMemFMODStream = kMemFMODStreamId;
inline constexpr MemLabelId kMemFMODSample = kMemFMODSampleId;
inline constexpr MemLabelId kMemFMODExtraDSP = kMemFMODExtraDSPId;
inline constexpr MemLabelId kMemFont = kMemFontId;
inline constexpr MemLabelId kMemPhysics = kMemPhysicsId;
inline constexpr MemLabelId kMemSerialization = kMemSerializationId;
inline constexpr MemLabelId kMemInput = kMemInputId;
inline constexpr MemLabelId kMemIO = kMemIOId;
inline constexpr MemLabelId kMemIO2 = kMemIO2Id;
inline constexpr MemLabelId kMemThreadStack = kMemThreadStackId;
inline constexpr MemLabelId kMemTextAsset = kMemTextAssetId;
inline constexpr MemLabelId kMemGarbageCollector = kMemGarbageCollectorId;
inline constexpr MemLabelId kMemGLib = kMemGLibId;
inline constexpr MemLabelId kMemGLibImage = kMemGLibImageId;
inline constexpr MemLabelId kMemScript = kMemScriptId;
inline constexpr MemLabelId kMemScriptCode = kMemScriptCodeId;
inline constexpr MemLabelId kMemBaseObject = kMemBaseObjectId;
inline constexpr MemLabelId kMemResource = kMemResourceId;
inline constexpr MemLabelId kMemRenderer = kMemRendererId;
inline constexpr MemLabelId kMemTransform = kMemTransformId;
inline constexpr MemLabelId kMemFile = kMemFileId;
inline constexpr MemLabelId kMemTempOverflow = kMemTempOverflowId;
inline constexpr MemLabelId kMemNetwork = kMemNetworkId;
inline constexpr MemLabelId kMemWebCam = kMemWebCamId;
inline constexpr MemLabelId kMemProfiler = kMemProfilerId;
// Used as a template argument too: the map of outside allocations takes its nodes from a
// StlAllocator with this label.
inline constexpr MemLabelId kMemMemoryProfiler = kMemMemoryProfilerId;
inline constexpr MemLabelId kMemMemoryProfilerString = kMemMemoryProfilerStringId;
inline constexpr MemLabelId kMemCulling = kMemCullingId;
inline constexpr MemLabelId kMemSkinning = kMemSkinningId;
inline constexpr MemLabelId kMemTerrain = kMemTerrainId;
inline constexpr MemLabelId kMemShadow = kMemShadowId;
inline constexpr MemLabelId kMemSTL = kMemSTLId;
inline constexpr MemLabelId kMemString = kMemStringId;
inline constexpr MemLabelId kMemStaticString = kMemStaticStringId;
inline constexpr MemLabelId kMemDynamicArray = kMemDynamicArrayId;
inline constexpr MemLabelId kMemUTF16String = kMemUTF16StringId;
inline constexpr MemLabelId kMemUtility = kMemUtilityId;
inline constexpr MemLabelId kMemCurl = kMemCurlId;
inline constexpr MemLabelId kMemPoolAlloc = kMemPoolAllocId;
inline constexpr MemLabelId kMemNavigation = kMemNavigationId;
inline constexpr MemLabelId kMemAssetServerCache = kMemAssetServerCacheId;
inline constexpr MemLabelId kMemTypeTree = kMemTypeTreeId;
inline constexpr MemLabelId kMemScriptManager = kMemScriptManagerId;
inline constexpr MemLabelId kMemSubstance = kMemSubstanceId;
inline constexpr MemLabelId kMemSprites = kMemSpritesId;
inline constexpr MemLabelId kMemClusterRenderer = kMemClusterRendererId;
inline constexpr MemLabelId kMemEditorGui = kMemEditorGuiId;
inline constexpr MemLabelId kMemEditorUtility = kMemEditorUtilityId;
inline constexpr MemLabelId kMemVersionControl = kMemVersionControlId;
inline constexpr MemLabelId kMemUndoBuffer = kMemUndoBufferId;
inline constexpr MemLabelId kMemUndo = kMemUndoId;
inline constexpr MemLabelId kMemAssetDatabase = kMemAssetDatabaseId;
inline constexpr MemLabelId kMemPreviewImage = kMemPreviewImageId;
inline constexpr MemLabelId kMemAssetImporter = kMemAssetImporterId;
inline constexpr MemLabelId kMemFBXImporter = kMemFBXImporterId;
// A block taken under this label should be released under it as well, as OutOfMemoryError does
// with its report text.
inline constexpr MemLabelId kMemTempAlloc = kMemTempAllocId;
inline constexpr MemLabelId kMemPS3VideoMemory = kMemPS3VideoMemoryId;
inline constexpr MemLabelId kMemPS3RingBuffers = kMemPS3RingBuffersId;
inline constexpr MemLabelId kMemPS3RSXBuffers = kMemPS3RSXBuffersId;
inline constexpr MemLabelId kMemPS3DelayedRelease = kMemPS3DelayedReleaseId;
inline constexpr MemLabelId kMemPSP2GXMBuffers = kMemPSP2GXMBuffersId;
inline constexpr MemLabelId kMemPSP2GXMVertexData = kMemPSP2GXMVertexDataId;
inline constexpr MemLabelId kMemWinRTTLS = kMemWinRTTLSId;

// One 32-bit global per built-in label, in label order, holding the label's own identifier once
// InitializeMemoryLabels has run (GetMemoryManager runs it once, before it builds the manager); 0 before. Call
// sites name labels by the constants above, which give the same values and can also be template arguments.
extern int32_t g_MemoryLabelGlobals[kMemLabelCount];
// Fills the globals above. CreateInstance calls it from the one thread that builds the manager,
// ahead of the manager's constructor.
void InitializeMemoryLabels();

// The label's table name ("Default", "TempAlloc", ...); "Custom" above the built-in range.
const char* GetMemLabelName(MemLabelId label);
