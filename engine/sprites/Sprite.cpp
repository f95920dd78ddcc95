/*
 * Turns a loaded sprite record into data that can be drawn and measured. Loading drops a bad
 * triangle list and derives the vertex UVs, which wait behind a dirty flag until the texture
 * resolves. The rectangle, offset, border and pixels-per-unit feed the bounds, padding and UV
 * queries, while outline tracing crops the texture's pixels, hands them to the tracer and converts
 * its paths back to local units. Destruction waits for the device, releases the borrowers and only
 * then frees the arrays.
 */
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/sprites/SpriteOutline.h"

namespace {

// A power of two has one bit, which v & (v - 1) removes: 64 & 63 is 0, but 96 & 95 leaves 64. Zero
// passes, and the sign test runs first so that v - 1 cannot overflow.
bool IsPowerOfTwoOrZero(int v) {
    return v >= 0 && (v & (v - 1)) == 0;
}

} // namespace

bool SpriteRenderData::ValidateIndices() {
    const size_t count = vertices.size();
    bool valid = indices.size() % 3 == 0;
    for (size_t k = 0; valid && k < indices.size(); ++k)
        valid = indices[k] < count;
    if (!valid) {
        ErrorString("Sprite mesh refused: its triangle list names vertices the sprite does not have.");
        indices.clear();
    }
    return valid;
}

void SpriteRenderData::UpdateUVsIfNeeded() {
    if (!uvDirty)
        return;
    if (!(settingsRaw & (1u << 7))) {
        uvDirty = false;
        return;
    }
    Texture2D* tex = texture.Get();
    // Returning with the flag still set makes a later call try again once the texture resolves.
    if (tex == nullptr)
        return;
    int w = tex->GetDataWidth(), h = tex->GetDataHeight();
    if (tex->GetDimension() == 2 && (!IsPowerOfTwoOrZero(w) || !IsPowerOfTwoOrZero(h)) && !tex->AllowsNPOTSize()) {
        w = tex->GetGLWidth();
        h = tex->GetGLHeight();
    }
    // Scale and offset turn a position into a texture pixel, which the size then normalizes: x
    // 0.32 with scale 100 and offset 32 is pixel 64, or u 0.5 in a texture 128 wide.
    for (SpriteVertex& v : vertices) {
        v.uv.x = (v.pos.x * uvTransform.x + uvTransform.y) / float(w);
        v.uv.y = (v.pos.y * uvTransform.z + uvTransform.w) / float(h);
    }
    uvDirty = false;
}

Sprite::Sprite(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Sprite::~Sprite() {
    if (m_FencePending) {
        if (GfxDevice* device = GetGfxDevicePtr())
            device->WaitOnCPUFence(m_RenderFence);
        m_FencePending = false;
    }
    NotifyIntermediateUsers(m_IntermediateUsers, kMeshUsersDeleted);
    m_IntermediateUsers.clear();
    // The arrays go with the render data, after the users have let go of them.
}

void Sprite::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    m_RD.ValidateIndices();
    m_RD.UpdateUVsIfNeeded();
}

AABB Sprite::CalculateBounds() const {
    const float p = m_PixelsToUnits, w = m_Rect.width, h = m_Rect.height, ox = m_Offset.x, oy = m_Offset.y;
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f mn(inf, inf, inf), mx(-inf, -inf, -inf);
    auto take = [&](float x, float y, float z) {
        mn = Vector3f(std::min(mn.x, x), std::min(mn.y, y), std::min(mn.z, z));
        mx = Vector3f(std::max(mx.x, x), std::max(mx.y, y), std::max(mx.z, z));
    };
    // A 64 by 32 rectangle with no offset at 100 pixels per unit spans x -0.32 to 0.32 and y -0.16
    // to 0.16; the fixed z range gives the flat mesh some depth.
    take((-w / 2 - ox) / p, (-h / 2 - oy) / p, -0.1f);
    take((w / 2 - ox) / p, (h / 2 - oy) / p, 0.1f);
    AABB box;
    box.FromMinMax(mn, mx);
    return box;
}

// Margins trimmed from the full rectangle, in the order left, bottom, right, top: 64 pixels
// trimmed to 50 at offset 6 leave 6 on the left and 8 on the right.
Vector4f Sprite::GetPadding() const {
    const Rectf& t = m_RD.textureRect;
    const Vector2f& f = m_RD.textureRectOffset;
    return Vector4f(f.x, f.y, m_Rect.width - (f.x + t.width), m_Rect.height - (f.y + t.height));
}

Vector4f Sprite::GetOuterUVs() const {
    const Texture2D* tex = m_RD.texture.Get();
    if (tex == nullptr)
        return Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    const float W = float(tex->GetGLWidth()), H = float(tex->GetGLHeight());
    const Rectf& t = m_RD.textureRect;
    return Vector4f(t.x / W, t.y / H, (t.x + t.width) / W, (t.y + t.height) / H);
}

Vector4f Sprite::GetInnerUVs() const {
    const Texture2D* tex = m_RD.texture.Get();
    if (tex == nullptr)
        return Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    const float W = float(tex->GetGLWidth()), H = float(tex->GetGLHeight());
    const Rectf& t = m_RD.textureRect;
    const Vector4f pad = GetPadding();
    // Borders are measured from the full rectangle but t is the trimmed one, so the padding comes
    // off first: t.x 100, border 10 and padding 6 give 104, or 0.40625 of a 256-wide texture.
    return Vector4f((t.x + m_Border.x - pad.x) / W, (t.y + m_Border.y - pad.y) / H,
                    (t.x + t.width - (m_Border.z - pad.z)) / W, (t.y + t.height - (m_Border.w - pad.w)) / H);
}

void Sprite::GenerateOutline(float detail, int alphaTolerance, bool holeDetection,
                             std::vector<std::vector<Vector2f>>& paths, int extrude) {
    if (extrude < 0)
        extrude = int(std::min<uint32_t>(m_Extrude, 0x7FFFFFFF));
    Texture2D* tex = m_RD.texture.Get();
    if (tex == nullptr)
        return;
    const int dataW = tex->GetDataWidth(), dataH = tex->GetDataHeight();
    // The pixel rectangle is clamped to the texture on every side, so a rectangle from data can never make the
    // crop read outside the pixels (or form a negative size).
    auto clampCoord = [](double v, int hi) {
        // NaN is unequal to itself. It would pass through std::clamp, and converting it to int is
        // undefined.
        if (!(v == v))
            return 0;
        return int(std::clamp(v, 0.0, double(hi)));
    };
    const int x0 = clampCoord(std::floor(double(m_Rect.x)), dataW);
    const int y0 = clampCoord(std::floor(double(m_Rect.y)), dataH);
    const int x1 = clampCoord(std::ceil(double(m_Rect.x) + m_Rect.width), dataW);
    const int y1 = clampCoord(std::ceil(double(m_Rect.y) + m_Rect.height), dataH);
    const int cw = x1 - x0, ch = y1 - y0;
    std::vector<ColorRGBA32> full;
    // A failure here leaves paths as the caller passed them, whereas an empty crop clears them.
    if (!tex->GetPixels32(0, full) || full.size() < size_t(dataW) * size_t(dataH)) {
        ErrorString("Sprite outline generation failed - could not read texture pixel data. Did you forget to make "
                    "the texture readable?");
        return;
    }
    if (cw <= 0 || ch <= 0) {
        paths.clear();
        return;
    }
    std::vector<ColorRGBA32> crop(size_t(cw) * size_t(ch));
    for (int row = 0; row < ch; ++row)
        std::copy_n(&full[size_t(y0 + row) * size_t(dataW) + size_t(x0)], cw, &crop[size_t(row) * size_t(cw)]);
    full.clear();
    // Detail and strength run in opposite directions, so detail 0.25 becomes strength 0.75. A
    // negative value passes through and selects the automatic strength.
    const float strength = detail >= 0.0f ? 1.0f - std::min(detail, 1.0f) : detail;
    const int dilation = extrude == 0 ? 1 : int(std::min<uint32_t>(uint32_t(extrude), 32u));
    OutlineTracer tracer;
    GenerateOutlinePaths(tracer, crop.data(), cw, ch, strength, unsigned(std::clamp(alphaTolerance, 0, 255)),
                         holeDetection, dilation, 1.0f, 1);
    paths.assign(tracer.paths.size(), {});
    const float p = m_PixelsToUnits;
    // Paths come back in crop pixels and are recentred here: in a 64-wide crop with no offset, x
    // 48 becomes 16 pixels, or 0.16 at 100 per unit. The last term is zero when the rectangle
    // starts on a whole pixel inside the texture.
    const float ex = float(cw) / 2.0f + m_Offset.x - (m_Rect.x - float(x0));
    const float ey = float(ch) / 2.0f + m_Offset.y - (m_Rect.y - float(y0));
    for (size_t i = 0; i < tracer.paths.size(); ++i) {
        const OutlinePath path = CopyOutlinePath(tracer, int(i));
        for (const OutlineVertex& v : path.points)
            paths[i].push_back(Vector2f((v.x - ex) / p, (v.y - ey) / p));
    }
}

// Only raises the flags; the vertices keep their old UVs until UpdateUVsIfNeeded next runs on each
// sprite.
void Sprite::MarkAllUVsDirty() {
    std::vector<Object*> sprites;
    Object::FindObjectsOfType(kClassID, &sprites, false);
    for (Object* object : sprites)
        static_cast<Sprite*>(object)->m_RD.uvDirty = true;
}

void RegisterSpriteClasses() {
    RegisterClassCallbacksFor<Sprite>();
    // A global re-upload (a new texture limit, the device asking for every texture again) may change the sizes the
    // UVs were computed from.
    Texture::SetAllReloadedCallback(&Sprite::MarkAllUVsDirty);
    RegisterObjectTransfer<Sprite>();
}
