#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

// Outline generation for sprites: turns the pixels of a sprite's rectangle into closed paths around its opaque
// regions (and, when asked, around the holes inside them), simplifies each path, and offers the paths as polygons
// for 2D colliders, as a triangle mesh (GLU tessellator) and as a covering rectangle.
//
// Coordinates are pixel corners of the block: x in 0..width, y in 0..height, row 0 the first row given. Paths go
// counter-clockwise by the shoelace sign for opaque regions ('+') and the other way for holes ('-'). Stateless
// between calls; runs on the calling thread.

// A grid of bits; reads outside it are clear, writes outside it do nothing.
struct OutlineBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> words;

    void Resize(int w, int h);
    bool Get(int x, int y) const;
    void Set(int x, int y);
    void Clear(int x, int y);
    void Toggle(int x, int y);
};

struct OutlineVertex {
    float x = 0.0f, y = 0.0f;
    float nx = 0.0f, ny = 0.0f;
    int convexity = 0;
    float accumulatedCost = 0.0f;
    float cost = 0.0f;
    float offset = 0.0f;
};

struct OutlinePath {
    std::vector<OutlineVertex> points;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int kind = '+'; // '+' outer boundary, '-' hole
    float area = 0.0f;
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    std::vector<OutlineVertex> reference; // the corner points as made; every simplification starts from them
    std::vector<int> dirty;
};

struct OutlineTracer {
    std::vector<OutlinePath> paths;
    OutlineBitmap pixelGrid;
    OutlineBitmap remaining;
    int cellCount = 0;
};

// The whole generation: mask (alpha strictly above the threshold), dilation by `dilation` pixels, tracing, corner
// reduction with points moved by `offset` along their normals, per-path simplification (`strength` 0..1, negative:
// automatic; mode 1 keeps area and clips outer paths to their bounds), snapping to whole coordinates.
void GenerateOutlinePaths(OutlineTracer& tracer, const ColorRGBA32* pixels, int width, int height, float strength,
                          unsigned alphaThreshold, bool holes, int dilation, float offset, int mode);

// The steps, usable on their own.
OutlineBitmap BuildOutlineBitmap(const ColorRGBA32* pixels, int width, int height, unsigned alphaThreshold,
                                 int dilation);
int StepDirectionCode(const Vector2f& a, const Vector2f& b);
bool TraceNextContour(OutlineTracer& tracer, std::vector<Vector2f>& points, int& kind, float& area);
bool ReduceContourToCorners(std::vector<OutlineVertex>& points, float offset);
void ComputeVertexNormal(std::vector<OutlineVertex>& points, int i);
void ComputeVertexConvexity(std::vector<OutlineVertex>& points, int i);
void SimplifyOutlinePath(OutlinePath& path, float strength, int mode);
float ComputeAutomaticStrength(const OutlineTracer& tracer, float factor, float totalArea);
void RemoveCollinearPoints(std::vector<OutlineVertex>& points);

// Results.
OutlinePath CopyOutlinePath(const OutlineTracer& tracer, int index);
void TriangulateOutlinePaths(const OutlineTracer& tracer, std::vector<Vector2f>& vertices, std::vector<int>& indices);
bool GetOutlinesBounds(const OutlineTracer& tracer, Rectf& bounds);
