/*
 * Converts pixel alpha into closed outline polygons and, on request, into triangles. Opaque pixels
 * become a bitmap of pixel corners; contours are traced from a working copy that each trace
 * erases, reduced to corners, offset toward the empty side, then simplified and rounded. The
 * tracer object carries this state between calls, so the paths must be generated before they are
 * copied, triangulated or measured. Solid and hole contours are wound in opposite senses, and the
 * normal, convexity and cost formulas depend on that to tell the empty side from the solid one.
 */
#include "engine/sprites/SpriteOutline.h"
#include "engine/sprites/Tess2.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <queue>

namespace {

// Neighbour steps in rotational order, numbered three ahead of StepDirectionCode: a move to the
// right has code 1 but is step 4. A scan that starts at the step numbered by the code therefore
// begins beside the cell just left and probes that cell last. Changing either numbering alone
// breaks the tracing.
const int kStepX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
const int kStepY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

float Cross(const Vector2f& u, const Vector2f& v) {
    return u.x * v.y - u.y * v.x;
}

Vector2f Pos(const OutlineVertex& v) {
    return Vector2f(v.x, v.y);
}

// Whether two floats lie within `ulps` representable steps of each other (same sign only).
bool WithinUlps(float a, float b, int32_t ulps) {
    int32_t ia, ib;
    // For floats of one sign, the bits read as integers are ordered like the values, so their
    // difference counts representable steps. Differing signs fall back to equality, which lets +0
    // and -0 match.
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    if ((ia < 0) != (ib < 0))
        return a == b;
    const int64_t d = int64_t(ia) - int64_t(ib);
    return d <= ulps && d >= -ulps;
}

// Two sweeps find each cell's city-block distance to the nearest set cell, the first carrying
// distances from lower x and y, the second from higher. Cells within the dilation are then set, so
// 1 adds the four side neighbours but not the diagonal ones, which are at distance 2. The bitmap
// keeps its size, so growth stops at its edges.
void DilateOutlineBitmap(OutlineBitmap& mask, int dilation) {
    const int w = mask.width, h = mask.height;
    if (w <= 0 || h <= 0)
        return;
    // Exceeds the largest distance between two cells, (w - 1) + (h - 1), so it can mark a cell
    // that no set cell has reached yet.
    const uint32_t far = uint32_t(w) + uint32_t(h);
    std::vector<uint32_t> d(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = mask.Get(x, y) ? 0 : far;
            if (y > 0)
                v = std::min(v, d[size_t(y - 1) * w + x] + 1);
            if (x > 0)
                v = std::min(v, d[size_t(y) * w + x - 1] + 1);
            d[size_t(y) * w + x] = v;
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            uint32_t v = d[size_t(y) * w + x];
            if (y + 1 < h)
                v = std::min(v, d[size_t(y + 1) * w + x] + 1);
            if (x + 1 < w)
                v = std::min(v, d[size_t(y) * w + x + 1] + 1);
            d[size_t(y) * w + x] = v;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (d[size_t(y) * w + x] <= uint32_t(dilation))
                mask.Set(x, y);
}

// Erases a traced shape by even-odd filling: each row crossing toggles the cells between itself
// and the vertical line at x0, so cells inside the contour end up flipped. Set cells turn clear,
// while clear cells enclosed by the shape turn set, which is how holes appear as the next shapes
// to trace.
void ClearTracedRegion(OutlineBitmap& remaining, const std::vector<Vector2f>& points) {
    if (points.empty())
        return;
    const int x0 = int(points[0].x);
    int previousRow = int(points.back().y);
    const size_t n = points.size();
    size_t k = 0;
    while (k < n) {
        const int row = int(points[k].y);
        Vector2f crossing = points[k];
        size_t j = k + 1;
        for (; j < n && int(points[j].y) == row; ++j) {
            // Along a run in one row, the crossing moves to the far end only when rows increase
            // while stepping right (code 1) or decrease while stepping left (code 5); otherwise
            // the run's first point counts.
            const int code = StepDirectionCode(crossing, points[j]);
            if ((previousRow < row && code == 1) || (previousRow > row && code == 5))
                crossing = points[j];
        }
        const int lo = std::min(int(crossing.x), x0), hi = std::max(int(crossing.x), x0);
        for (int x = lo; x < hi; ++x)
            remaining.Toggle(x, row);
        // A run that returns to the row it came from merely touches this row. Toggling the span
        // again cancels the first pass, since counting it as a crossing would flip cells outside
        // the shape.
        if (j < n && previousRow != row && int(points[j].y) == previousRow)
            for (int x = lo; x < hi; ++x)
                remaining.Toggle(x, row);
        previousRow = row;
        k = j;
    }
    for (const Vector2f& p : points)
        remaining.Clear(int(p.x), int(p.y));
}

void ComputePathBounds(OutlinePath& path) {
    const float w = float(path.sourceWidth), h = float(path.sourceHeight);
    // An empty path gets an inverted box, min at the image size and max at 0, so it does not widen
    // a union with the other, clamped boxes.
    if (path.points.empty()) {
        path.minX = w;
        path.minY = h;
        path.maxX = path.maxY = 0.0f;
        return;
    }
    float minX = path.points[0].x, minY = path.points[0].y, maxX = minX, maxY = minY;
    for (const OutlineVertex& v : path.points) {
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    path.minX = std::clamp(minX, 0.0f, w);
    path.minY = std::clamp(minY, 0.0f, h);
    path.maxX = std::clamp(maxX, 0.0f, w);
    path.maxY = std::clamp(maxY, 0.0f, h);
}

OutlinePath MakeOutlinePath(const std::vector<Vector2f>& contour, int width, int height, int kind, float area,
                            float offset) {
    OutlinePath path;
    for (const Vector2f& p : contour) {
        OutlineVertex v;
        v.x = p.x;
        v.y = p.y;
        path.points.push_back(v);
    }
    path.sourceWidth = width;
    path.sourceHeight = height;
    path.kind = kind;
    path.area = area;
    // The bounds must see the corners after the offset has moved them. The reference copy is taken
    // last and stays unsimplified, so SimplifyOutlinePath can start again from it at another
    // strength.
    ReduceContourToCorners(path.points, offset);
    ComputePathBounds(path);
    path.reference = path.points;
    return path;
}

// Largest deviation of the points from s to t (forward, modulo n) from the chord s-t; appends kept indices.
void SplitChain(const std::vector<OutlineVertex>& p, int s0, int t0, std::vector<int>& kept) {
    const int n = int(p.size());
    std::vector<std::pair<int, int>> stack{{s0, t0}};
    while (!stack.empty()) {
        auto [s, t] = stack.back();
        stack.pop_back();
        // Only the chain's end is appended; its start was already the end of the chain before it,
        // so a closed contour gets each corner once.
        if (t == s || t == (s + 1) % n) {
            kept.push_back(t);
            continue;
        }
        const float xs = p[size_t(s)].x, ys = p[size_t(s)].y, xt = p[size_t(t)].x, yt = p[size_t(t)].y;
        float best = -1.0f;
        int g = -1;
        for (int k = s;; k = (k + 1) % n) {
            const float d = std::fabs((ys - yt) * (p[size_t(k)].x - xs) + (xt - xs) * (p[size_t(k)].y - ys));
            if (d > best) {
                best = d;
                g = k;
            }
            if (k == t)
                break;
        }
        // The score is the distance from the chord times the chord's length, so this limit means
        // half a pixel measured along the shorter axis. On a level chord 10 long, a point 1 pixel
        // off scores 10 against a limit of 5 and splits the chain.
        if (g < 0 || best <= 0.5f * std::max(std::fabs(ys - yt), std::fabs(xt - xs)) || g == s || g == t) {
            kept.push_back(t);
            continue;
        }
        // The second half is pushed first so that the first half is popped and finished first,
        // which keeps the indices in contour order.
        stack.push_back({g, t});
        stack.push_back({s, g});
    }
}

float SegmentDistance(const Vector2f& p, const Vector2f& a, const Vector2f& b) {
    const Vector2f ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // A segment of zero length has no direction, so the distance to its single point is used.
    float t = len2 > 0.0f ? (ap.x * ab.x + ap.y * ab.y) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const Vector2f q(a.x + ab.x * t - p.x, a.y + ab.y * t - p.y);
    return std::sqrt(q.x * q.x + q.y * q.y);
}

// Edges that share an end point with the tested segment are skipped, because adjoining edges touch
// there and would count as crossings. Nearly parallel pairs are skipped too, so an overlap along
// one line is not reported.
bool SegmentCrossesOutline(const std::vector<OutlineVertex>& points, const Vector2f& s0, const Vector2f& s1) {
    const size_t n = points.size();
    for (size_t k = 0; k < n; ++k) {
        const Vector2f e0 = Pos(points[k]), e1 = Pos(points[(k + 1) % n]);
        auto same = [](const Vector2f& a, const Vector2f& b) { return a.x == b.x && a.y == b.y; };
        if (same(s0, e0) || same(s0, e1) || same(s1, e0) || same(s1, e1))
            continue;
        const float den = (s1.x - s0.x) * (e1.y - e0.y) - (s1.y - s0.y) * (e1.x - e0.x);
        if (std::fabs(den) < 0.00001f)
            continue;
        const double ua = (double(s0.y - e0.y) * (e1.x - e0.x) - double(s0.x - e0.x) * (e1.y - e0.y)) / den;
        const double ub = (double(s1.x - s0.x) * (s0.y - e0.y) - double(s1.y - s0.y) * (s0.x - e0.x)) / den;
        if (ua >= 0.0 && ua <= 1.0 && ub >= 0.0 && ub <= 1.0)
            return true;
    }
    return false;
}

// Twice the area of the triangle that removing the vertex fills in: neighbours (0,0) and (4,0)
// around (1,2) give 8. A negative result would mean cutting into the solid side, so the cost
// becomes -1, which CollapseCheapestVertex skips.
void ComputeRemovalCost(std::vector<OutlineVertex>& p, int i) {
    const int n = int(p.size());
    const OutlineVertex &prev = p[size_t((i + n - 1) % n)], &v = p[size_t(i)], &next = p[size_t((i + 1) % n)];
    const float c = (v.y - prev.y) * (next.x - prev.x) + (v.x - prev.x) * (prev.y - next.y);
    p[size_t(i)].cost = c >= 0.0f ? c : -1.0f;
    p[size_t(i)].offset = 0.0f;
}

// Prices the removal of an outward corner without cutting into the shape: both neighbours slide by
// the same distance t along their normals until the line between them passes through the vertex.
// That condition is the quadratic A*t*t - B*t + C = 0. The cost stays at -1 when the normals are
// parallel or at least a right angle apart, or when no usable t exists. Both neighbours' normals
// must be current.
void ComputeOffsetCollapseCost(std::vector<OutlineVertex>& p, int i) {
    const int n = int(p.size());
    if (n < 5)
        return;
    OutlineVertex& vertex = p[size_t(i)];
    const OutlineVertex& P = p[size_t((i + n - 1) % n)];
    const OutlineVertex& N = p[size_t((i + 1) % n)];
    const Vector2f a(P.nx, P.ny), b(N.nx, N.ny);
    const float ab = a.x * b.x + a.y * b.y;
    vertex.cost = -1.0f;
    vertex.offset = 0.0f;
    if (ab < 0.0f || WithinUlps(ab, 0.0f, 10) || WithinUlps(ab, 1.0f, 10))
        return;
    const float A = a.y * b.x - a.x * b.y;
    const float B = (b.x - a.x) * (vertex.y - P.y) - (b.y - a.y) * (vertex.x - P.x) + a.y * (P.x - N.x) -
                    a.x * (P.y - N.y);
    const float C = (vertex.y - P.y) * (P.x - N.x) - (vertex.x - P.x) * (P.y - N.y);
    float t;
    if (std::fabs(A) < 0.00001f) {
        if (std::fabs(B) <= 0.00001f)
            return;
        t = C / B;
    } else {
        const float D = B * B - 4.0f * A * C;
        if (D < 0.0f)
            return;
        const float r1 = (B + std::sqrt(D)) * 0.5f / A, r2 = (B - std::sqrt(D)) * 0.5f / A;
        // Of two positive solutions the smaller one moves the neighbours least. If at most one is
        // positive, the larger is taken and the test below rejects it when negative or NaN.
        t = (r1 > 0.0f && r2 > 0.0f) ? std::min(r1, r2) : std::max(r1, r2);
    }
    if (!(t >= 0.0f))
        return;
    const Vector2f Pp(P.x + t * a.x, P.y + t * a.y), Np(N.x + t * b.x, N.y + t * b.y);
    const Vector2f P2 = Pos(p[size_t((i + n - 2) % n)]), N2 = Pos(p[size_t((i + 2) % n)]);
    const Vector2f Pv = Pos(P), Nv = Pos(N), V = Pos(vertex);
    // Sums twice the area of the four triangles the outline gains, the same unit as
    // ComputeRemovalCost, so both kinds of removal compete in one ranking.
    vertex.cost = Cross(Pp - P2, Pv - P2) + Cross(V - Pp, Pv - Pp) + Cross(Np - V, Nv - V) + Cross(N2 - Np, Nv - Np);
    vertex.offset = t;
}

// One collapse: false when nothing could be removed.
bool CollapseCheapestVertex(OutlinePath& path) {
    std::vector<OutlineVertex>& p = path.points;
    const int n = int(p.size());
    if (n < 5)
        return false;
    // A candidate whose new edges would cross the outline is marked -1 and the search repeats, so
    // n + 1 rounds are enough even if every vertex fails. The mark holds until a nearby collapse
    // makes the vertex dirty and its cost is computed anew.
    for (int tries = 0; tries <= n; ++tries) {
        int best = -1;
        float bestCost = 0.0f;
        for (int k = 0; k < n; ++k) {
            if (p[size_t(k)].cost < 0.0f)
                continue;
            // Earlier collapses charge their cost to the neighbours, so repeated small removals in
            // one place grow expensive and the simplification spreads around the outline.
            const float c = p[size_t(k)].cost + p[size_t(k)].accumulatedCost;
            if (best < 0 || c < bestCost) {
                best = k;
                bestCost = c;
            }
        }
        if (best < 0)
            return false;
        const int i = best;
        OutlineVertex& V = p[size_t(i)];
        const int ip = (i + n - 1) % n, in = (i + 1) % n;
        std::vector<int> newDirty;
        if (V.convexity == -1) {
            const Vector2f Pp(p[size_t(ip)].x + V.offset * p[size_t(ip)].nx, p[size_t(ip)].y + V.offset * p[size_t(ip)].ny);
            const Vector2f Np(p[size_t(in)].x + V.offset * p[size_t(in)].nx, p[size_t(in)].y + V.offset * p[size_t(in)].ny);
            const Vector2f P2 = Pos(p[size_t((i + n - 2) % n)]), N2 = Pos(p[size_t((i + 2) % n)]);
            if (SegmentCrossesOutline(p, P2, Pp) || SegmentCrossesOutline(p, Pp, Np) ||
                SegmentCrossesOutline(p, Np, N2)) {
                V.cost = -1.0f;
                continue;
            }
            p[size_t(ip)].x = Pp.x;
            p[size_t(ip)].y = Pp.y;
            p[size_t(in)].x = Np.x;
            p[size_t(in)].y = Np.y;
            p[size_t(ip)].accumulatedCost += V.cost;
            p[size_t(in)].accumulatedCost += V.cost;
            // Here the neighbours themselves move, which changes the normals and costs of the
            // vertices beyond them, so four need refreshing. A plain removal moves nothing and
            // needs two.
            newDirty = {(i + n - 2) % n, ip, in, (i + 2) % n};
        } else {
            if (SegmentCrossesOutline(p, Pos(p[size_t(ip)]), Pos(p[size_t(in)]))) {
                V.cost = -1.0f;
                continue;
            }
            p[size_t(ip)].accumulatedCost += V.cost;
            p[size_t(in)].accumulatedCost += V.cost;
            newDirty = {ip, in};
        }
        p.erase(p.begin() + i);
        // These indices were taken before the erase, so those above i shift down by one: removing
        // 2 of 6 turns 0, 1, 3, 4 into 0, 1, 2, 3.
        for (int d : newDirty)
            path.dirty.push_back(d > i ? d - 1 : d);
        return true;
    }
    return false;
}

// Walks the edges of the closed contour, emitting the crossing point when an edge changes side and
// the edge's end when that lies inside. Points on the bound count as inside, and a contour wholly
// outside becomes empty.
void ClipOutlinePathToEdge(std::vector<OutlineVertex>& points, int side, float bound) {
    auto inside = [&](const OutlineVertex& v) {
        switch (side) {
        case 0:
            return v.x >= bound;
        case 1:
            return v.x <= bound;
        case 2:
            return v.y >= bound;
        default:
            return v.y <= bound;
        }
    };
    auto intersect = [&](const OutlineVertex& inV, const OutlineVertex& outV) {
        const double x1 = inV.x, y1 = inV.y, x2 = outV.x, y2 = outV.y;
        // For the x bounds the two ends lie on opposite sides, so x2 - x1 is not zero. For the y
        // bounds a vertical edge gives an infinite slope, and its own x is used instead.
        const double m = (y2 - y1) / (x2 - x1);
        const double c = y1 - m * x1;
        OutlineVertex r;
        if (side <= 1) {
            r.x = bound;
            r.y = float(c + m * bound);
        } else if (std::isfinite(m) && m != 0.0) {
            r.x = float((bound - c) / m);
            r.y = bound;
        } else {
            r.x = float(x1);
            r.y = bound;
        }
        return r;
    };
    std::vector<OutlineVertex> out;
    const size_t n = points.size();
    for (size_t k = 0; k < n; ++k) {
        const OutlineVertex& cur = points[k];
        const OutlineVertex& next = points[(k + 1) % n];
        if (inside(next)) {
            if (!inside(cur))
                out.push_back(intersect(next, cur));
            out.push_back(next);
        } else if (inside(cur)) {
            out.push_back(intersect(cur, next));
        }
    }
    points = std::move(out);
}

void ClipOutlinePathToBounds(OutlinePath& path) {
    ClipOutlinePathToEdge(path.points, 0, path.minX);
    ClipOutlinePathToEdge(path.points, 1, path.maxX);
    ClipOutlinePathToEdge(path.points, 2, path.minY);
    ClipOutlinePathToEdge(path.points, 3, path.maxY);
}

int FarthestPointFrom(const std::vector<OutlineVertex>& p, int from) {
    int best = 0;
    float bestD = -1.0f;
    for (int k = 0; k < int(p.size()); ++k) {
        const float dx = p[size_t(k)].x - p[size_t(from)].x, dy = p[size_t(k)].y - p[size_t(from)].y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d >= bestD) {
            bestD = d;
            best = k;
        }
    }
    return best;
}

// Ordered by count, so the priority queue hands out the chain with the most steps, not the one
// with the largest deviation.
struct OutlineChain {
    int first, last, farthest, count;
    bool operator<(const OutlineChain& o) const { return count < o.count; }
};

OutlineChain MakeOutlineChain(const std::vector<OutlineVertex>& p, int s, int t) {
    const int n = int(p.size());
    OutlineChain chain{s, t, s, (t - s + n) % n};
    float best = -1.0f;
    // The scan includes s itself at distance 0, so a chain with no inner points reports its own
    // start as the farthest point.
    for (int k = s; k != t; k = (k + 1) % n) {
        const float d = SegmentDistance(Pos(p[size_t(k)]), Pos(p[size_t(s)]), Pos(p[size_t(t)]));
        if (d >= best) {
            best = d;
            chain.farthest = k;
        }
    }
    return chain;
}


} // namespace

void OutlineBitmap::Resize(int w, int h) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    // Bits are packed without row padding and rounded up to whole words: 10 by 10 cells need 100
    // bits, so 4 words. Resizing also clears every cell.
    words.assign((size_t(width) * size_t(height) + 31) / 32, 0u);
}

// Cells outside read as clear, which lets the tracer probe neighbours beyond the border without
// checks of its own.
bool OutlineBitmap::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    const size_t i = size_t(x) + size_t(y) * size_t(width);
    return (words[i / 32] >> (i % 32)) & 1u;
}

void OutlineBitmap::Set(int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const size_t i = size_t(x) + size_t(y) * size_t(width);
    words[i / 32] |= 1u << (i % 32);
}

void OutlineBitmap::Clear(int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const size_t i = size_t(x) + size_t(y) * size_t(width);
    words[i / 32] &= ~(1u << (i % 32));
}

void OutlineBitmap::Toggle(int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const size_t i = size_t(x) + size_t(y) * size_t(width);
    words[i / 32] ^= 1u << (i % 32);
}

// Gives the direction from a to b: toward larger x is 1, larger y 3, smaller x 5 and smaller y 7,
// with the diagonals between them and 0 for larger x with smaller y. Coinciding points give -1.
int StepDirectionCode(const Vector2f& a, const Vector2f& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    const int column = dx < 0 ? 0 : dx == 0 ? 1 : 2;
    static const int kTable[3][3] = {{0, 7, 6}, {1, -1, 5}, {2, 3, 4}};
    const int row = dy > 0 ? 0 : dy == 0 ? 1 : 2;
    return kTable[row][column];
}

OutlineBitmap BuildOutlineBitmap(const ColorRGBA32* pixels, int width, int height, unsigned alphaThreshold,
                                 int dilation) {
    OutlineBitmap mask;
    mask.Resize(width, height);
    if (pixels != nullptr)
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x)
                if (pixels[size_t(y) * size_t(width) + size_t(x)].a > alphaThreshold)
                    mask.Set(x, y);
    if (dilation != 0)
        DilateOutlineBitmap(mask, dilation);
    // Each set pixel marks its four corners, so the grid is one larger on each axis and a line one
    // pixel wide still encloses an area. A gap one pixel wide closes, since its corners belong to
    // the pixels on either side.
    OutlineBitmap grid;
    grid.Resize(mask.width + 1, mask.height + 1);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (mask.Get(x, y)) {
                grid.Set(x, y);
                grid.Set(x + 1, y);
                grid.Set(x, y + 1);
                grid.Set(x + 1, y + 1);
            }
    return grid;
}

bool TraceNextContour(OutlineTracer& tracer, std::vector<Vector2f>& points, int& kind, float& area) {
    OutlineBitmap& remaining = tracer.remaining;
    const size_t cells = size_t(remaining.width) * size_t(remaining.height);
    for (;;) {
        points.clear();
        size_t startIndex = cells;
        for (size_t w = 0; w < remaining.words.size(); ++w) {
            if (remaining.words[w] != 0) {
                startIndex = w * 32 + size_t(__builtin_ctz(remaining.words[w]));
                break;
            }
        }
        if (startIndex >= cells)
            return false;
        const int sx = int(startIndex % size_t(remaining.width)), sy = int(startIndex / size_t(remaining.width));
        // The pixel grid is left untouched by tracing, so a cell that is clear there but set in
        // the working copy was flipped by ClearTracedRegion and belongs to a hole.
        kind = tracer.pixelGrid.Get(sx, sy) ? '+' : '-';
        Vector2f current{float(sx), float(sy)};
        // No cell earlier in index order is set, so pretending to arrive from the left makes the
        // neighbour scan begin outside the shape.
        Vector2f previous{float(sx - 1), float(sy)};
        const Vector2f start = current;
        double twiceArea = 0.0;
        // A closed boundary has at most one point per cell; the bound keeps odd grids from tracing forever.
        const size_t maxSteps = 2 * cells + 8;
        for (size_t step = 0; step < maxSteps; ++step) {
            points.push_back(current);
            const int code = StepDirectionCode(previous, current);
            if (code < 0)
                break;
            bool found = false;
            Vector2f next;
            for (int d = 0; d < 8; ++d) {
                const int dir = (code + d) % 8;
                const int nx = int(current.x) + kStepX[dir], ny = int(current.y) + kStepY[dir];
                if (remaining.Get(nx, ny)) {
                    next = Vector2f(float(nx), float(ny));
                    found = true;
                    break;
                }
            }
            if (!found)
                break;
            twiceArea += double(current.x) * next.y - double(next.x) * current.y;
            if (next.x == start.x && next.y == start.y)
                break;
            previous = current;
            current = next;
        }
        ClearTracedRegion(remaining, points);
        remaining.Clear(sx, sy);
        area = float(twiceArea / 2.0);
        // Tiny shapes are already erased at this point and are simply passed over. A lone mask
        // pixel has area 1 and is dropped; a block of 2 by 2 spans 3 by 3 corners, has area 4 and
        // is kept.
        if (std::fabs(area) < 4.0f)
            continue;
        // Solid contours leave with a positive signed area and holes with a negative one, so the
        // same normal formula points to the empty side of both.
        if ((kind == '+' && area < 0.0f) || (kind == '-' && area > 0.0f))
            std::reverse(points.begin(), points.end());
        area = std::fabs(area);
        return true;
    }
}

// Adds the unit perpendiculars of the two adjoining edges and normalizes the sum. At (4,0) in the
// square (0,0), (4,0), (4,4), (0,4) they are (0,-1) and (1,0), giving about (0.71,-0.71), away
// from the solid. Edges that fold back on themselves cancel out and leave a zero normal.
void ComputeVertexNormal(std::vector<OutlineVertex>& points, int i) {
    const int n = int(points.size());
    if (n < 3)
        return;
    const OutlineVertex &v = points[size_t(i)], &prev = points[size_t((i + n - 1) % n)],
                        &next = points[size_t((i + 1) % n)];
    auto perpUnit = [](float x, float y) {
        const float len = std::sqrt(x * x + y * y);
        if (len <= 0.00001f)
            return Vector2f();
        return Vector2f(-y / len, x / len);
    };
    const Vector2f e1 = perpUnit(prev.x - v.x, prev.y - v.y);
    const Vector2f e2 = perpUnit(v.x - next.x, v.y - next.y);
    const Vector2f s = e1 + e2;
    const float len = std::sqrt(s.x * s.x + s.y * s.y);
    points[size_t(i)].nx = len > 0.00001f ? s.x / len : 0.0f;
    points[size_t(i)].ny = len > 0.00001f ? s.y / len : 0.0f;
}

// Yields -1 for a corner that sticks out and 1 for a notch: the square corner (4,0) between (0,0)
// and (4,4) has c -16, hence -1. Straight runs are settled by their direction, so every vertex
// gets one of the two collapse methods.
void ComputeVertexConvexity(std::vector<OutlineVertex>& points, int i) {
    const int n = int(points.size());
    if (n < 3)
        return;
    const OutlineVertex &v = points[size_t(i)], &prev = points[size_t((i + n - 1) % n)],
                        &next = points[size_t((i + 1) % n)];
    const float c = (v.x - prev.x) * (prev.y - next.y) + (v.y - prev.y) * (next.x - prev.x);
    const float tie = (prev.y - next.y) != 0.0f ? (prev.y - next.y) : (next.x - prev.x);
    points[size_t(i)].convexity = (c > 0.0f || (c == 0.0f && tie < 0.0f)) ? 1 : -1;
}

bool ReduceContourToCorners(std::vector<OutlineVertex>& points, float offset) {
    const int n = int(points.size());
    if (n < 3)
        return false;
    std::vector<int> starts{0};
    bool seen[8] = {};
    int first = -1;
    for (int i = 0; i < n; ++i) {
        const int c = StepDirectionCode(Pos(points[size_t(i)]), Pos(points[size_t((i + 1) % n)]));
        if (c < 0)
            continue;
        seen[c] = true;
        if (first < 0) {
            first = c;
            continue;
        }
        const int flagged = int(std::count(seen, seen + 8, true));
        // A digitized straight line uses at most two adjacent step codes. A code that is not next
        // to the first one, or a third distinct code, therefore ends the chain here, and
        // SplitChain then handles each chain separately.
        if ((c != first && c != (first + 7) % 8 && c != (first + 1) % 8) || flagged > 2) {
            starts.push_back(i);
            std::fill(seen, seen + 8, false);
            first = -1;
        }
    }
    std::vector<int> kept;
    for (size_t k = 0; k < starts.size(); ++k)
        SplitChain(points, starts[k], starts[(k + 1) % starts.size()], kept);
    std::vector<OutlineVertex> reduced;
    reduced.reserve(kept.size());
    for (int index : kept)
        reduced.push_back(points[size_t(index)]);
    points = std::move(reduced);
    // All normals are computed before any point moves; otherwise later normals would be taken from
    // neighbours that had already shifted.
    for (int i = 0; i < int(points.size()); ++i)
        ComputeVertexNormal(points, i);
    for (OutlineVertex& v : points) {
        v.x += offset * v.nx;
        v.y += offset * v.ny;
    }
    return true;
}

// Divides the area by a piece count, corners minus two for a solid and two for a hole, so a larger
// area per piece lowers the strength and keeps more points. Area 10000 with one outline of 22
// corners and factor 0.000407 gives d of about 0.2 and strength 0.8. It has to run while the paths
// still hold their unsimplified corners.
float ComputeAutomaticStrength(const OutlineTracer& tracer, float factor, float totalArea) {
    float count = 0.0f;
    for (const OutlinePath& path : tracer.paths)
        count += path.kind == '+' ? float(int(path.points.size()) - 2) : 2.0f;
    if (count <= 0.0f)
        return 0.0f;
    const float d = factor * totalArea / count;
    return std::clamp(1.0f - d, 0.0f, 1.0f);
}

void SimplifyOutlinePath(OutlinePath& path, float strength, int mode) {
    path.points = path.reference;
    const int n = int(path.points.size());
    const float s = std::clamp(strength, 0.0f, 1.0f);
    int target = int(float(n) * (1.0f - s));
    if (n >= 5) {
        if (mode != 1) {
            std::vector<OutlineVertex>& p = path.points;
            const int a = FarthestPointFrom(p, 0), b = FarthestPointFrom(p, a);
            std::priority_queue<OutlineChain> heap;
            heap.push(MakeOutlineChain(p, a, b));
            heap.push(MakeOutlineChain(p, b, a));
            std::vector<bool> keep(size_t(n), false);
            keep[size_t(a)] = keep[size_t(b)] = true;
            // The two anchors are already kept, so a target of 10 needs 8 splits. Splitting a
            // chain without inner points adds no corner but still uses up one split, which
            // guarantees that the loop ends.
            int splits = target < 5 ? 2 : target - 2;
            while (!heap.empty()) {
                const OutlineChain chain = heap.top();
                heap.pop();
                keep[size_t(chain.farthest)] = true;
                if (--splits <= 0)
                    break;
                heap.push(MakeOutlineChain(p, chain.first, chain.farthest));
                heap.push(MakeOutlineChain(p, chain.farthest, chain.last));
            }
            std::vector<OutlineVertex> out;
            for (int k = 0; k < n; ++k)
                if (keep[size_t(k)])
                    out.push_back(path.reference[size_t(k)]);
            path.points = std::move(out);
        } else {
            target = std::max(target, 5);
            path.dirty.clear();
            for (int k = 0; k < n; ++k)
                path.dirty.push_back(k);
            for (;;) {
                std::vector<OutlineVertex>& p = path.points;
                // Normals and convexity are refreshed for all dirty vertices first, because the
                // collapse cost below reads the normals of the neighbours.
                for (int d : path.dirty) {
                    ComputeVertexNormal(p, d);
                    ComputeVertexConvexity(p, d);
                }
                for (int d : path.dirty) {
                    if (p[size_t(d)].convexity == -1)
                        ComputeOffsetCollapseCost(p, d);
                    else
                        ComputeRemovalCost(p, d);
                }
                path.dirty.clear();
                const int before = int(p.size());
                if (!CollapseCheapestVertex(path))
                    break;
                // The comparison uses the count from before the collapse, so a target of 10 ends
                // at 9 points and the minimum target of 5 ends at 4, the fewest
                // CollapseCheapestVertex leaves.
                if (target >= before)
                    break;
            }
        }
    }
    // The offset and the sliding neighbours can push a solid outline past its original box, so it
    // is cut back to the bounds stored before simplification.
    if (path.kind == '+' && mode == 1)
        ClipOutlinePathToBounds(path);
}

// After an erase the index stays put, so the new middle point is tested against the same start.
// The loop does not wrap around, hence the separate tests for the first and last point. Repeated
// points have distance 0 and go as well.
void RemoveCollinearPoints(std::vector<OutlineVertex>& p) {
    if (p.size() < 3)
        return;
    size_t i = 0;
    while (i + 2 < p.size()) {
        if (SegmentDistance(Pos(p[i + 1]), Pos(p[i]), Pos(p[i + 2])) <= 0.0001f)
            p.erase(p.begin() + ptrdiff_t(i + 1));
        else
            ++i;
    }
    if (p.size() >= 3 && SegmentDistance(Pos(p[0]), Pos(p.back()), Pos(p[1])) <= 0.0001f)
        p.erase(p.begin());
    if (p.size() >= 3 && SegmentDistance(Pos(p.back()), Pos(p[p.size() - 2]), Pos(p[0])) <= 0.0001f)
        p.pop_back();
}

void GenerateOutlinePaths(OutlineTracer& tracer, const ColorRGBA32* pixels, int width, int height, float strength,
                          unsigned alphaThreshold, bool holes, int dilation, float offset, int mode) {
    tracer.paths.clear();
    if (width <= 0 || height <= 0)
        return;
    tracer.pixelGrid = BuildOutlineBitmap(pixels, width, height, alphaThreshold, dilation);
    tracer.remaining = tracer.pixelGrid;
    tracer.cellCount = (width + 1) * (height + 1);
    float totalArea = 0.0f;
    std::vector<Vector2f> contour;
    int kind = 0;
    float area = 0.0f;
    while (TraceNextContour(tracer, contour, kind, area)) {
        // A skipped hole was already erased from the working copy, so tracing simply goes on. With
        // automatic strength, holes smaller than a quarter of the image are dropped even when
        // holes are wanted.
        if (kind == '-' && (!holes || (strength < 0.0f && area < 0.25f * float(width) * float(height))))
            continue;
        tracer.paths.push_back(MakeOutlinePath(contour, width, height, kind, area, offset));
        totalArea += kind == '+' ? area : -area;
    }
    const float used = strength < 0.0f ? ComputeAutomaticStrength(tracer, 0.00040690103f, totalArea) : strength;
    for (OutlinePath& path : tracer.paths) {
        SimplifyOutlinePath(path, used, mode);
        for (OutlineVertex& v : path.points) {
            // Halves round up, so 2.5 becomes 3 and -0.5 becomes 0. Rounding can make points
            // coincide or line up; CopyOutlinePath removes those from its copy and leaves the
            // tracer's path alone.
            v.x = std::floor(v.x + 0.5f);
            v.y = std::floor(v.y + 0.5f);
        }
    }
}

OutlinePath CopyOutlinePath(const OutlineTracer& tracer, int index) {
    OutlinePath copy = tracer.paths[size_t(index)];
    RemoveCollinearPoints(copy.points);
    return copy;
}

void TriangulateOutlinePaths(const OutlineTracer& tracer, std::vector<Vector2f>& vertices, std::vector<int>& indices) {
    // Without paths the output arrays keep their old contents, while a failed tessellation leaves
    // them empty.
    if (tracer.paths.empty())
        return;
    vertices.clear();
    indices.clear();
    std::unique_ptr<TESStesselator, void (*)(TESStesselator*)> tess(tessNewTess(nullptr), &tessDeleteTess);
    if (!tess)
        return;
    for (size_t k = 0; k < tracer.paths.size(); ++k) {
        const OutlinePath path = CopyOutlinePath(tracer, int(k));
        if (path.points.empty())
            continue;
        // The contour is read straight from the vertex records: x and y lead each one.
        tessAddContour(tess.get(), 2, &path.points[0].x, int(sizeof(OutlineVertex)), int(path.points.size()));
    }
    // Without a normal the tessellator works it out and turns it so the paths' area is positive, so the triangles
    // wind as their outline does.
    if (!tessTesselate(tess.get(), kTessWindingNonZero, kTessPolygons, 3, 2, nullptr))
        return;
    const TESSreal* tessVertices = tessGetVertices(tess.get());
    const TESSindex* elements = tessGetElements(tess.get());
    const int cornerCount = tessGetElementCount(tess.get()) * 3;
    for (int k = 0; k < cornerCount; ++k) {
        if (elements[k] < 0)
            continue;
        const Vector2f v(tessVertices[2 * elements[k]], tessVertices[2 * elements[k] + 1]);
        int found = -1;
        // Corners that agree within the tolerance share one vertex. Merging comes before the
        // rounding below, which moves vertices in place and so keeps the collected indices valid.
        for (size_t e = 0; e < vertices.size(); ++e)
            if (std::fabs(vertices[e].x - v.x) <= 0.00001f && std::fabs(vertices[e].y - v.y) <= 0.00001f) {
                found = int(e);
                break;
            }
        if (found < 0) {
            vertices.push_back(v);
            found = int(vertices.size() - 1);
        }
        indices.push_back(found);
    }
    for (Vector2f& v : vertices)
        v = Vector2f(std::floor(v.x + 0.5f), std::floor(v.y + 0.5f));
}

// Joins the boxes stored when the paths were made, so later simplification does not change the
// result. Without paths the caller's rectangle is left as it was.
bool GetOutlinesBounds(const OutlineTracer& tracer, Rectf& bounds) {
    if (tracer.paths.empty())
        return false;
    float minX = tracer.paths[0].minX, minY = tracer.paths[0].minY;
    float maxX = tracer.paths[0].maxX, maxY = tracer.paths[0].maxY;
    for (const OutlinePath& p : tracer.paths) {
        minX = std::min(minX, p.minX);
        minY = std::min(minY, p.minY);
        maxX = std::max(maxX, p.maxX);
        maxY = std::max(maxY, p.maxY);
    }
    bounds = Rectf(minX, minY, maxX - minX, maxY - minY);
    return true;
}
