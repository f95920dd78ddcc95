/*
 * Gives new particles a start offset and a direction drawn from an emission shape.
 * InitializeParticles picks a point and a direction in the shape's own space, and
 * ApplyShapeToParticle applies them to arrays that must already hold a base position and a start
 * speed. Mesh emission reads a cache of vertices and area-sorted triangles, which RebuildMeshCache
 * fills. The draws come from one generator seeded by ResetSeed, so their number and order decide
 * the result for a given seed. AddProceduralBounds derives a box from the same shape settings
 * without drawing.
 */
#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleModules.h"

namespace {

const float kShapePi = 3.14159274f;
const float kShapeTwoPi = 6.28318548f;

// Degrees to radians, with the doubled quotient standing for 2 / 360: 90 gives (0.25 + 0.25) × pi,
// about 1.571.
float ShapeAngle(float degrees) {
    return (degrees / 360.0f + degrees / 360.0f) * kShapePi;
}

// (c, s) of phi normalised when longer than 1e-5, else zero.
void UnitCircle(float phi, float& c, float& s) {
    c = std::cos(phi);
    s = std::sin(phi);
    const float len = std::sqrt(c * c + s * s);
    if (len > 1e-5f) {
        c /= len;
        s /= len;
    } else {
        c = s = 0.0f;
    }
}

// r scales only the sideways part, so 0 points along z and 1 leans by the full angle. The result
// is in general not of unit length and has to be normalised later: 30 degrees with r = 0.5 gives
// 0.25 sideways, 0.866 along z and a length of about 0.90.
Vector3f ConeDirection(float sinA, float cosA, float r, float phi) {
    return Vector3f(sinA * r * std::cos(phi), sinA * r * std::sin(phi), cosA);
}

float BoxRange(float u, float full) {
    const float h = full * 0.5f;
    return (1.0f - u) * h - u * h;
}

ColorRGBA32 ColorFromFloats(float r, float g, float b, float a) {
    auto conv = [](float v) -> uint8_t {
        // The negated test also sends NaN to 0; it would otherwise reach the cast to uint8_t,
        // which is undefined for NaN.
        if (!(v > 0.0f))
            return 0;
        if (v > 1.0f)
            return 255;
        return uint8_t(v * 255.0f + 0.5f);
    };
    return ColorRGBA32(conv(r), conv(g), conv(b), conv(a));
}

} // namespace

void ShapeModule::ResetSeed(const PlaybackSettings& settings) {
    // A zero seed means that no fixed seed was asked for, so the value comes from
    // NextParticleSeed; a non-zero seed repeats the same sequence of draws after each reset.
    random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : NextParticleSeed());
}

void ShapeModule::ClampValues() {
    type = std::clamp(type, 0, 9);
    placementMode = std::clamp(placementMode, 0, 2);
    // NaN fails these comparisons and so takes the fallback value, here and in the lines below. A
    // plain std::max or std::clamp could let it through.
    angle = angle > 0.0f ? std::min(angle, 90.0f) : 0.0f;
    radius = radius > 0.01f ? radius : 0.01f;
    length = length > 0.0f ? length : 0.0f;
    boxX = boxX > 0.0f ? boxX : 0.0f;
    boxY = boxY > 0.0f ? boxY : 0.0f;
    boxZ = boxZ > 0.0f ? boxZ : 0.0f;
}

// Empty vectors tell InitializeParticles that there is nothing to emit from, and it then skips its
// mesh particles.
void ShapeModule::ClearMeshCache() {
    vertices.clear();
    triangles.clear();
    totalArea = 0.0f;
    meshBoundsCenter = meshBoundsExtents = Vector3f(0, 0, 0);
}

// Returns false before touching a member when no triangle list can be made, so a failure leaves
// the old cache as it was. On success the vertices, triangles, area and bounds are all replaced.
bool ShapeModule::BuildMeshCache(const ParticleMeshData& data) {
    std::vector<uint16_t> list;
    if (!BuildTriangleList(data, list))
        return false;
    const size_t vertexCount = data.positions.size();
    vertices.resize(vertexCount);
    for (size_t v = 0; v < vertexCount; ++v) {
        vertices[v].position = data.positions[v];
        // Attribute arrays may be shorter than the positions. A missing normal becomes zero, which
        // leaves the particle without velocity unless its direction is random, and a missing
        // colour becomes white.
        vertices[v].normal = v < data.normals.size() ? data.normals[v] : Vector3f(0, 0, 0);
        vertices[v].color = v < data.colors.size() ? data.colors[v] : ColorRGBA32(0xFFFFFFFFu);
    }
    triangles.resize(list.size() / 3);
    totalArea = 0.0f;
    for (size_t k = 0; k < triangles.size(); ++k) {
        ShapeTriangle& tri = triangles[k];
        tri.i0 = list[3 * k];
        tri.i1 = list[3 * k + 1];
        tri.i2 = list[3 * k + 2];
        const Vector3f& a = vertices[tri.i0].position;
        // Half the length of the cross product: corners (0,0,0), (2,0,0) and (0,1,0) give 0.5 × 2
        // = 1. SampleMeshPoint uses these areas as weights.
        tri.area = 0.5f * Magnitude(Cross(vertices[tri.i1].position - a, vertices[tri.i2].position - a));
        totalArea += tri.area;
    }
    // totalArea was summed in the order before this sort, so the walk in SampleMeshPoint can
    // differ from it by rounding and end short of its target. It then keeps triangle 0, which this
    // order makes the largest.
    std::sort(triangles.begin(), triangles.end(),
              [](const ShapeTriangle& x, const ShapeTriangle& y) { return x.area > y.area; });
    meshBoundsCenter = data.boundsCenter;
    meshBoundsExtents = data.boundsExtents;
    return true;
}

// The two failures end differently: without extracted data the cache is emptied and mesh stays
// set, while without triangles mesh becomes null and the vectors keep their old content. Readers
// must therefore test mesh as well as the vectors.
void ShapeModule::RebuildMeshCache() {
    ParticleMeshData data;
    if (mesh == nullptr || !ExtractParticleMeshData(mesh, data)) {
        // A mesh without vertex data stays the emission mesh: it emits again once it is filled and says so.
        ClearMeshCache();
        return;
    }
    // Lines and points cannot be emitted from: the mesh is dropped and the old cache is no longer read.
    if (!BuildMeshCache(data))
        mesh = nullptr;
}

// Picks a triangle with a chance proportional to its area, then a point inside it or, in edge
// mode, on an edge. With areas 3 and 1, a target of 3.5 passes the first (sum 3) and stops at the
// second (sum 4), which so gets a quarter of the picks. The blended normal is not of unit length;
// ApplyShapeToParticle normalises it.
void SampleMeshPoint(Vector3f& position, Vector3f& normal, ColorRGBA32& color, const ShapeVertex* vertices,
                     const ShapeTriangle* triangles, size_t triangleCount, float totalArea, Rand& random,
                     bool edgeMode) {
    // Largest triangles first, so the walk usually ends early; a zero-area mesh falls back to triangle 0.
    const float target = (1.0f - random.GetFloat()) * totalArea;
    size_t chosen = 0;
    float sum = 0.0f;
    for (size_t k = 0; k < triangleCount; ++k) {
        sum += triangles[k].area;
        if (sum >= target) {
            chosen = k;
            break;
        }
    }
    const float u2 = random.GetFloat();
    const float u3 = random.GetFloat();
    float a = u3, b = u2;
    // Points beyond the diagonal of the unit square are mirrored back into the triangle, which
    // keeps the spread even and w2 from going negative. u2 = 0.9 and u3 = 0.6 give a = 0.4, b =
    // 0.1 and weights 0.1, 0.4, 0.5.
    if (u2 + u3 > 1.0f) {
        a = 1.0f - u3;
        b = 1.0f - u2;
    }
    float w0 = b, w1 = a, w2 = 1.0f - a - b;
    // The weight of one corner is split equally between the other two, so the sum stays 1: a = 0.4
    // and b = 0.1 give 0.3, 0, 0.7 on one edge or 0, 0.45, 0.55 on the other.
    if (edgeMode) {
        // One draw picks the edge: bit 0 set i0-i2, clear i1-i2; the i0-i1 fold is not reachable.
        if (random.Get() & 1u) {
            w0 = b + a / 2.0f;
            w1 = 0.0f;
            w2 = 1.0f - b - a / 2.0f;
        } else {
            w0 = 0.0f;
            w1 = a + b / 2.0f;
            w2 = 1.0f - a - b / 2.0f;
        }
    }
    const ShapeTriangle& tri = triangles[chosen];
    const ShapeVertex& v0 = vertices[tri.i0];
    const ShapeVertex& v1 = vertices[tri.i1];
    const ShapeVertex& v2 = vertices[tri.i2];
    position = v0.position * w0 + v1.position * w1 + v2.position * w2;
    normal = v0.normal * w0 + v1.normal * w1 + v2.normal * w2;
    auto channel = [&](uint8_t c0, uint8_t c1, uint8_t c2) {
        return (c0 / 255.0f) * w0 + (c1 / 255.0f) * w1 + (c2 / 255.0f) * w2;
    };
    color = ColorFromFloats(channel(v0.color.r, v1.color.r, v2.color.r), channel(v0.color.g, v1.color.g, v2.color.g),
                            channel(v0.color.b, v1.color.b, v2.color.b), channel(v0.color.a, v1.color.a, v2.color.a));
}

// The velocity already stored supplies only its length; its direction is replaced by d. The start
// speed must therefore be set before this call, and a d that is nearly zero ends in zero velocity.
void ShapeModule::ApplyShapeToParticle(const Matrix4x4f& m, const Vector3f& scale, ParticleArrays& ps, size_t i,
                                       Vector3f p, Vector3f d, bool useRandomDirection) {
    if (useRandomDirection) {
        // Spreads directions evenly over the sphere: z is uniform and rho is the circle's radius
        // at that height, so a draw of 0.25 gives z = 0.5 and rho = 0.866. The max keeps rounding
        // from handing sqrt a negative number.
        const float z = 1.0f - 2.0f * random.GetFloat();
        const float phi = (1.0f - random.GetFloat()) * kShapeTwoPi;
        const float rho = std::sqrt(std::max(0.0f, 1.0f - z * z));
        d = Vector3f(rho * std::cos(phi), rho * std::sin(phi), z);
    }
    const float len = Magnitude(d);
    d = len > 1e-5f ? d / len : Vector3f(0, 0, 0);
    p = Scale(p, scale);
    const Vector3f t = m.GetPosition();
    // t cancels out apart from rounding, so offset is p transformed by the 3×3 part of m. The
    // translation of m is not added to the particle here.
    const Vector3f offset(t.x + (m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z) - t.x,
                          t.y + (m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z) - t.y,
                          t.z + (m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z) - t.z);
    ps.position[i] += offset;
    const float speed = Magnitude(ps.velocity[i]);
    ps.velocity[i] = m.MultiplyVector3(d * speed);
    if (ps.usesAxisOfRotation) {
        // This is the z axis crossed with d, perpendicular to both. It shrinks to nothing as d
        // nears z, so at a length of 0.1 or less the offset takes the place of d, and after that a
        // fixed y axis. The division below thus never sees a length near zero.
        Vector3f a(-d.y, d.x, 0.0f);
        if (SqrMagnitude(a) <= 0.01f)
            a = Cross(Vector3f(0, 0, 1), offset);
        if (SqrMagnitude(a) <= 0.01f)
            a = Vector3f(0, 1, 0);
        ps.axisOfRotation[i] = a / Magnitude(a);
    }
}

// Handles the indices from `from` up to Count(), so earlier particles keep their state. Cases that
// break share the ApplyShapeToParticle call at the end of the loop; the mesh case calls it itself
// and continues, because its tint follows.
void ShapeModule::InitializeParticles(const PlaybackSettings&, SimulationState& state, ParticleArrays& ps,
                                      const Matrix4x4f& m, size_t from, float) {
    const float alpha = ShapeAngle(angle);
    const float sinA = std::sin(alpha), cosA = std::cos(alpha);
    const Vector3f& scale = state.emitterScale;
    const size_t count = ps.Count();
    for (size_t i = from; i < count; ++i) {
        Vector3f p, d;
        bool applyRandom = randomDirection;
        switch (type) {
        case kShapeSphere:
        case kShapeSphereSurface:
        case kShapeHemisphere:
        case kShapeHemisphereSurface: {
            const float z = 1.0f - 2.0f * random.GetFloat();
            const float phi = (1.0f - random.GetFloat()) * kShapeTwoPi;
            const float rho = std::sqrt(std::max(0.0f, 1.0f - z * z));
            // The cube root evens out the density in the volume: half the radius encloses an
            // eighth of it, and a draw of 0.125 gives exactly k = 0.5. Surface types keep k = 1
            // and use one draw fewer.
            float k = 1.0f;
            if (type == kShapeSphere || type == kShapeHemisphere)
                k = std::pow(random.GetFloat(), 0.333333343f);
            p = radius * k * Vector3f(rho * std::cos(phi), rho * std::sin(phi), z);
            // Folding the lower half upwards keeps the spread even without rejecting points or
            // drawing again.
            if (type == kShapeHemisphere || type == kShapeHemisphereSurface)
                p.z = std::fabs(p.z);
            d = p;
            break;
        }
        case kShapeConeBase: {
            const float phi = (1.0f - random.GetFloat()) * kShapeTwoPi;
            // The square root evens out the density on the disc, as 0.25 gives r = 0.5. The same r
            // feeds the direction, so particles at the centre go straight and those at the rim
            // lean by the full angle.
            const float r = std::pow(1.0f - random.GetFloat(), 0.5f);
            p = radius * r * Vector3f(std::cos(phi), std::sin(phi), 0.0f);
            d = ConeDirection(sinA, cosA, r, phi);
            if (randomDirection) {
                const float phi2 = (1.0f - random.GetFloat()) * kShapeTwoPi;
                const float r2 = std::pow(1.0f - random.GetFloat(), 0.5f);
                d = ConeDirection(sinA, cosA, r2, phi2);
            }
            // A random direction for this shape is a second draw inside the cone, made above.
            // Leaving the flag set would let ApplyShapeToParticle overwrite it with one from the
            // whole sphere.
            applyRandom = false;
            break;
        }
        case kShapeBox: {
            const float u1 = random.GetFloat(), u2 = random.GetFloat(), u3 = random.GetFloat();
            p = Vector3f(BoxRange(u1, boxX), BoxRange(u2, boxY), BoxRange(u3, boxZ));
            d = Vector3f(0, 0, 1);
            break;
        }
        case kShapeMesh: {
            // The particle keeps its position, velocity and colour, and no draw is used up.
            if (mesh == nullptr || vertices.empty() || triangles.empty())
                continue;
            ColorRGBA32 tint;
            if (placementMode == kMeshPlacementVertex) {
                const ShapeVertex& v = vertices[random.Get() % vertices.size()];
                p = v.position;
                d = v.normal;
                tint = v.color;
            } else {
                SampleMeshPoint(p, d, tint, vertices.data(), triangles.data(), triangles.size(), totalArea, random,
                                placementMode == kMeshPlacementEdge);
            }
            ApplyShapeToParticle(m, scale, ps, i, p, d, randomDirection);
            ps.color[i] = MultiplyColor(ps.color[i], tint);
            continue;
        }
        case kShapeConeBaseRim: {
            const float phi = (1.0f - random.GetFloat()) * kShapeTwoPi;
            float c, s;
            UnitCircle(phi, c, s);
            p = radius * Vector3f(c, s, 0.0f);
            d = Vector3f(sinA * c, sinA * s, cosA);
            if (randomDirection) {
                const float phi2 = (1.0f - random.GetFloat()) * kShapeTwoPi;
                const float r2 = std::pow(1.0f - random.GetFloat(), 0.5f);
                d = ConeDirection(sinA, cosA, r2, phi2);
            }
            applyRandom = false;
            break;
        }
        case kShapeConeVolume: {
            const float phi = (1.0f - random.GetFloat()) * kShapeTwoPi;
            const float r = std::pow(1.0f - random.GetFloat(), 0.5f);
            d = ConeDirection(sinA, cosA, r, phi);
            const float u3 = random.GetFloat();
            const float len = Magnitude(d);
            const Vector3f n = len > 1e-5f ? d / len : Vector3f(0, 0, 0);
            // The distance runs along the normalised slanted direction, not along z: length 5 and
            // u3 = 0.4 move the point 2 units from the base. It is fixed before a random direction
            // can replace d, so the start point stays within the cone's shape.
            p = radius * r * Vector3f(std::cos(phi), std::sin(phi), 0.0f) + length * u3 * n;
            break;
        }
        // Also takes any type value without a case of its own. Points start on the rim and slide
        // along the side.
        default: { // kShapeConeSurface
            const float phi = (1.0f - random.GetFloat()) * kShapeTwoPi;
            float c, s;
            UnitCircle(phi, c, s);
            d = Vector3f(sinA * c, sinA * s, cosA);
            const float u2 = random.GetFloat();
            const float len = Magnitude(d);
            p = radius * Vector3f(c, s, 0.0f) + (len > 1e-5f ? length * u2 * d / len : Vector3f(0, 0, 0));
            break;
        }
        }
        ApplyShapeToParticle(m, scale, ps, i, p, d, applyRandom);
    }
}

// lo..hi describes the shape, dmin..dmax its emission directions, and the last loop joins the two
// using the travel distances. bmin and bmax are overwritten, not extended.
void ShapeModule::AddProceduralBounds(Vector3f& bmin, Vector3f& bmax, const Vector3f& scale, float nearDistance,
                                      float farDistance) const {
    const float alpha = ShapeAngle(angle);
    const float sinA = std::sin(alpha), cosA = std::cos(alpha);
    Vector3f lo, hi;
    switch (type) {
    case kShapeSphere:
    case kShapeSphereSurface:
        lo = Vector3f(-radius, -radius, -radius);
        hi = Vector3f(radius, radius, radius);
        break;
    case kShapeHemisphere:
    case kShapeHemisphereSurface:
        lo = Vector3f(-radius, -radius, 0.0f);
        hi = Vector3f(radius, radius, radius);
        break;
    case kShapeConeBase:
    case kShapeConeBaseRim:
        lo = Vector3f(-radius, -radius, 0.0f);
        hi = Vector3f(radius, radius, 0.0f);
        break;
    case kShapeConeVolume:
    case kShapeConeSurface: {
        // The leaning side adds length × sinA to the base radius: radius 1, length 5 and 30
        // degrees give 1 + 5 × 0.5 = 3.5.
        const float e = radius + length * sinA;
        lo = Vector3f(-e, -e, 0.0f);
        hi = Vector3f(e, e, length * cosA);
        break;
    }
    case kShapeBox:
        lo = Vector3f(-boxX * 0.5f, -boxY * 0.5f, -boxZ * 0.5f);
        hi = -lo;
        break;
    default:
        if (mesh != nullptr) {
            lo = meshBoundsCenter - meshBoundsExtents;
            hi = meshBoundsCenter + meshBoundsExtents;
        }
        break;
    }
    lo = Scale(lo, scale);
    hi = Scale(hi, scale);
    Vector3f dmin, dmax;
    const bool cone =
        type == kShapeConeBase || type == kShapeConeBaseRim || type == kShapeConeVolume || type == kShapeConeSurface;
    // The two base shapes redraw inside their cone, so their direction box stays narrow. The other
    // shapes can emit anywhere on the sphere and need the full -1..1 range.
    if (randomDirection) {
        if (type == kShapeConeBase || type == kShapeConeBaseRim) {
            dmin = Vector3f(-sinA, -sinA, 0.0f);
            dmax = Vector3f(sinA, sinA, 1.0f);
        } else {
            dmin = Vector3f(-1, -1, -1);
            dmax = Vector3f(1, 1, 1);
            nearDistance = std::max(nearDistance, 0.0f);
            farDistance = std::max(farDistance, 0.0f);
        }
    } else if (type == kShapeHemisphere || type == kShapeHemisphereSurface) {
        dmin = Vector3f(-1, -1, 0);
        dmax = Vector3f(1, 1, 1);
    } else if (cone) {
        dmin = Vector3f(-sinA, -sinA, 0.0f);
        dmax = Vector3f(sinA, sinA, 1.0f);
    } else if (type == kShapeBox) {
        dmin = Vector3f(0, 0, 0);
        dmax = Vector3f(0, 0, 1);
    } else {
        dmin = Vector3f(-1, -1, -1);
        dmax = Vector3f(1, 1, 1);
    }
    // A sphere of radius 1 with distances 0 and 5 gives min(0, 0, -1 - 5, -1) = -6 and, likewise,
    // +6 on each axis. Including lo and hi on their own keeps the shape itself in the box whatever
    // the distances are.
    for (int k = 0; k < 3; ++k) {
        const float mn =
            std::min({nearDistance * dmin[k], nearDistance * dmax[k], lo[k] + farDistance * dmin[k], lo[k]});
        const float mx =
            std::max({hi[k] + farDistance * dmax[k], hi[k], nearDistance * dmin[k], nearDistance * dmax[k]});
        bmin[k] = mn;
        bmax[k] = mx;
    }
}
