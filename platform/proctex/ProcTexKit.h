#pragma once

#include <cstdint>

// The procedural-texture kit: a small stand-in written for this project. It links graph packages into one binary
// and generates RGBA images from it. The engine's procedural materials (engine/render/material) call it from the
// processing system's worker or from the thread that changes a fixed input; every call returns 0 on success and a
// nonzero code on failure. One kit object is used by one thread at a time.
//
// A package (an "assembly") is text, one declaration per line ('#' starts a comment):
//   proctex 1
//   input <uid> <name> <kind>            kind: float1..float4, int1..int4, image (no spaces in names)
//   output <uid> <channelType> <generator> <input uid>...
// Generators: "solid" (colour from a float4 input), "checker" (cells from an int1 input, colour from a float4
// input), "gradient" (a horizontal ramp, no inputs), "noise" (value noise seeded by an int1 input), "image" (an image
// input's picture scaled to the output). Every output is
// square; its size comes from the package's "$outputsize" input (two log2 sizes) when there is one, else 16x16.
//
// Linking: assemblies are pushed into a linker handle (clashing UIDs are renumbered and reported to the linker's
// callback), outputs are shuffled into new outputs of a pixel format and mip count, outputs are selected, and the
// selection is linked into a binary. A kit handle made from a binary lists its inputs (KitGetInputDesc), takes
// input values, and renders every selected output.

struct ProcTexLinker;
struct ProcTexLinkerHandle;
struct ProcTexHandle;
struct ProcTexContext;

enum {
    kProcTexOK = 0,
    kProcTexBadArgument = 1,
    kProcTexBadPackage = 2,
    kProcTexUnknownUID = 3,
    kProcTexUnsupportedFormat = 4,
    kProcTexNothingSelected = 5,
    kProcTexBadBinary = 6,
    kProcTexNoSuchInput = 7,
};

// The linker's UID change callback (slot 4): kind 0 an output, kind 1 an input of the pushed assembly got a new UID.
using ProcTexUIDCallback = void (*)(ProcTexLinkerHandle* handle, uint32_t kind, uint32_t oldUID, uint32_t newUID);

// One channel source of a shuffled output and the record of four of them (red, green, blue, alpha) plus a mode.
struct ProcTexShuffleEntry {
    uint32_t outputUID;
    uint32_t channel; // 0 red, 1 green, 2 blue, 3 alpha
    // Mode 1 only: the channel is source x scale + constant (0 to 1 of full intensity); mode 0 copies the source.
    float scale;
    float constant;
};
struct ProcTexShuffleRecord {
    ProcTexShuffleEntry entries[4];
    uint32_t mode;
};
static_assert(sizeof(ProcTexShuffleRecord) == 68, "the shuffle record is 68 bytes");

// The description of one input of a kit handle; its first field is the input's UID.
struct ProcTexInputDesc {
    uint32_t uid;
    uint32_t componentCount;
    bool isInteger;
    const char* name; // valid while the handle lives
};

// One rendered output: RGBA8 pixels of the whole mip chain (top level first), owned by the caller after the call
// (free with KitFreeImage).
struct ProcTexImage {
    uint32_t outputUID;
    uint8_t* pixels;
    uint32_t byteCount;
    uint16_t width;
    uint16_t height;
    uint8_t mipCount;
};

int KitCreateContext(ProcTexContext** outContext);
void KitReleaseContext(ProcTexContext* context);

int KitCreateLinker(ProcTexLinker** outLinker, uint32_t version, uint32_t platform);
int KitSetLinkerCallback(ProcTexLinker* linker, int slot, ProcTexUIDCallback callback);
int KitCreateLinkerHandle(ProcTexLinkerHandle** outHandle, ProcTexLinker* linker);
int substanceLinkerHandlePushAssemblyMemory(ProcTexLinkerHandle* handle, const void* bytes, uint32_t byteCount);
// Pixel formats: 0 RGBA8 is the one this kit renders; others answer kProcTexUnsupportedFormat.
int KitShuffleOutput(ProcTexLinkerHandle* handle, uint32_t* outNewUID, uint32_t pixelFormat, int32_t mipCount,
                     uint32_t reserved, const ProcTexShuffleRecord* record);
int KitSetConstantInput(ProcTexLinkerHandle* handle, uint32_t inputUID, const int32_t values[4]);
// Mode 2 with UID 0 empties the selection; mode 1 adds the output with that UID.
int substanceLinkerHandleSelectOutputs(ProcTexLinkerHandle* handle, int mode, uint32_t outputUID);
// Without a selection every plain output is linked. The binary belongs to the handle and lives until the handle is released. It ends with a NUL byte (counted), so a
// binary passed with byte count 0 is read up to that byte.
int substanceLinkerHandleLink(ProcTexLinkerHandle* handle, const uint8_t** outData, uint32_t* outByteCount);
void KitReleaseLinkerHandle(ProcTexLinkerHandle* handle);
void KitReleaseLinker(ProcTexLinker* linker);

int substanceHandleInit(ProcTexHandle** outHandle, ProcTexContext* context, const uint8_t* data, uint32_t byteCount,
                        uint32_t flags);
int KitGetInputDesc(ProcTexHandle* handle, uint32_t index, ProcTexInputDesc* outDesc);
int KitSetInputValue(ProcTexHandle* handle, uint32_t index, const float values[4]);
// An image input's picture, RGBA8 rows from the top (copied); 0 by 0 clears it. Refused for other inputs and for
// sides beyond 2048.
int KitSetInputImage(ProcTexHandle* handle, uint32_t index, const uint8_t* rgba, uint32_t width, uint32_t height);
// Renders every output of the handle into `outImages` (up to `capacity`), in the binary's order.
int KitRenderOutputs(ProcTexHandle* handle, ProcTexImage* outImages, uint32_t capacity, uint32_t* outCount);
// Renders only the outputs with the given UIDs, in that order, into `outImages` (room for `uidCount`); UIDs the
// handle does not have are skipped. Materials linked into one handle render just their own outputs. Each output
// takes the size of its own graph's "$outputsize" input.
int KitRenderOutputsOf(ProcTexHandle* handle, const uint32_t* outputUIDs, uint32_t uidCount, ProcTexImage* outImages,
                       uint32_t* outCount);
void KitFreeImage(ProcTexImage& image);
void KitReleaseHandle(ProcTexHandle* handle);

// Fault points for the callers' failure paths: the next call of the named operation fails with the code (one shot).
// Names are the operation names above; an empty name clears every fault.
void KitFailNext(const char* operation, int code);
