#pragma once

#include <vector>

#include "engine/core/math/Vector2.h"

// Box2D's polygon shapes must be convex with at most 8 vertices and a usable area; every candidate polygon of the
// 2D colliders passes this test before it becomes a shape. Points closer than 0.05 weld into one; the hull decides
// the winding, so either order is accepted.
bool IsValidConvexPolygon(const Vector2f* points, int count);

// Splits a set of paths (odd winding: overlaps are holes, self-intersecting paths give every lobe) into convex
// pieces of at most `maxVertices` vertices: the paths are triangulated by the GLU tessellator and neighbouring
// triangles merged while the merged piece stays convex and small enough. Pieces are counter-clockwise.
std::vector<std::vector<Vector2f>> TessellateConvexPieces(const std::vector<std::vector<Vector2f>>& paths,
                                                          int maxVertices = 8);
