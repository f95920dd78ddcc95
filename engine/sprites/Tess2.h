#pragma once

// The libtess2 entry points the outline triangulation uses. Debian ships the library (libtess2-tulip-5.4) without a
// development header, so its C interface is declared here as the library exports it: reals are floats, indices
// ints, and an element slot the tessellator leaves unused holds -1.
extern "C" {
typedef float TESSreal;
typedef int TESSindex;
typedef struct TESStesselator TESStesselator;
typedef struct TESSalloc TESSalloc;

TESStesselator* tessNewTess(TESSalloc* alloc);
void tessDeleteTess(TESStesselator* tess);
void tessAddContour(TESStesselator* tess, int size, const void* pointer, int stride, int count);
int tessTesselate(TESStesselator* tess, int windingRule, int elementType, int polySize, int vertexSize,
                  const TESSreal* normal);
int tessGetVertexCount(TESStesselator* tess);
const TESSreal* tessGetVertices(TESStesselator* tess);
int tessGetElementCount(TESStesselator* tess);
const TESSindex* tessGetElements(TESStesselator* tess);
}

// The library's TessWindingRule and TessElementType values used here.
constexpr int kTessWindingNonZero = 1;
constexpr int kTessPolygons = 0;
