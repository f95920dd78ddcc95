/*
 * Builds two kinds of 2D-layer graphics from atlas sprites: horizontal bars merged into a single
 * mesh, and rows of glyph sprites under a root object. For a bar, the sprite sizes go through the
 * layout step, which fixes the tile count and top-left corner, and the quads are then written from
 * those numbers. For text, characters are mapped to sprite names, placed leftwards from x = 0 and
 * finally shifted as a group to suit the anchor. Y grows upwards in both, so a top edge at 0 has
 * its content at negative y.
 */
#include "game/duel/cDuelBar.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/Layers.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/Array.h"

#include <algorithm>

namespace Tovrin1::Duel {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

std::optional<cBarLayout> cDuelBar::Layout(float lw, float cw, float rw, float m, float width, int32_t anchor,
                                           int32_t flags) {
    cBarLayout l;
    if ((flags & FLAG_CENTER_SCALING) != 0) {
        l.tiles = 1;
        l.width = width;
    } else {
        // Both widths are cut to whole pixels before the test, which also keeps a centre narrower
        // than one pixel from becoming a division by zero below.
        const int32_t g = int32_t(width - lw - rw);
        const int32_t c = int32_t(cw);
        if (g < 1 || c < 1)
            return std::nullopt;
        // Rounds the tile count up, so the bar may come out wider than asked. With caps of 10, a
        // centre of 16 and width 101, g is 81, giving 5 full tiles plus 1 for the remainder: 6
        // tiles and a final width of 116.
        l.tiles = g / c + (g % c >= 1 ? 1 : 0);
        l.width = lw + float(l.tiles) * cw + rw;
    }
    // The low two bits choose the horizontal anchor (1 left, 3 right, otherwise centre), the next
    // two the vertical one (4 top, 12 bottom, otherwise middle); values above 15 centre both.
    // Anchor 7 is 4 + 3, so a bar 116 wide gets x0 = -116 and y0 = 0, putting its top-right corner
    // on the origin.
    const int32_t h = anchor & 3, v = anchor & 12;
    l.x0 = anchor > 15 ? -l.width / 2 : h == 1 ? 0 : h == 3 ? -l.width : -l.width / 2;
    l.y0 = anchor > 15 ? m / 2 : v == 4 ? 0 : v == 12 ? m : m / 2;
    return l;
}

// The unnamed float is the requested height, which has no effect here: heights come from the
// sprites. With the mirror flag the `right` name is not looked up at all.
Obj<GameObject> cDuelBar::createTiledBar(const Ref<Sys::cAtlasManager>& atlas, const std::string& left,
                                         const std::string& centre, const std::string& right, float width, float,
                                         Sys::eOriginIs anchor, int32_t flags) {
    const bool mirror = (flags & FLAG_RIGHT_IS_REVERSE_OF_LEFT) != 0;
    const Ref<Sys::cAtlasInfo> L = atlas->GetInfo(left), C = atlas->GetInfo(centre);
    const Ref<Sys::cAtlasInfo> R = mirror ? L : atlas->GetInfo(right);
    if (L == nullptr || C == nullptr || R == nullptr) {
        Logger::error("cHorizontalBar: no sprite " + (L == nullptr ? left : C == nullptr ? centre : right));
        return nullptr;
    }
    const float lw = float(L->texWid), lh = float(L->texHei), cw = float(C->texWid), rw = float(R->texWid),
                rh = float(R->texHei);
    const auto layout = Layout(lw, cw, rw, std::max({lh, float(C->texHei), rh}), width, int32_t(anchor), flags);
    if (!layout) {
        Logger::error("cHorizontalBar: " + std::to_string(width) + " is too short for the caps of " + left);
        return nullptr;
    }
    const int32_t T = layout->tiles;
    const float W = layout->width, x0 = layout->x0, y0 = layout->y0;
    // One atlas pixel in texture coordinates. It is taken off the sprite edges where pieces meet,
    // so that sampling at a joint stays inside the sprite.
    const float texel = OFFSET_U / float(std::max(1, atlas->texWid()));
    // Four vertices for each cap and each tile: the caps hold 0 to 7, tile k starts at 8 + 4k.
    // With 5 tiles that is 28 vertices and 42 indices.
    const int32_t n = 8 + 4 * T;
    auto vs = MakeRef<System::Array<Vector3>>(n);
    auto uv = MakeRef<System::Array<Vector2>>(n);
    auto cs = MakeRef<System::Array<Color>>(n);
    auto tri = MakeRef<System::Array<int32_t>>(3 * (4 + 2 * T));
    int32_t t = 0;
    // One quad: top-left, bottom-left, top-right, bottom-right; triangles (0, 2, 1) and (1, 2, 3).
    const auto quad = [&](int32_t at, float xl, float yl, float hl, float xr, float hr, float ul, float ur,
                          const Sys::cAtlasInfo& e) {
        (*vs)[at] = Vector3(xl, yl, 0);
        (*vs)[at + 1] = Vector3(xl, yl - hl, 0);
        (*vs)[at + 2] = Vector3(xr, yl, 0);
        (*vs)[at + 3] = Vector3(xr, yl - hr, 0);
        (*uv)[at] = Vector2(ul, e.y + e.height);
        (*uv)[at + 1] = Vector2(ul, e.y);
        (*uv)[at + 2] = Vector2(ur, e.y + e.height);
        (*uv)[at + 3] = Vector2(ur, e.y);
        // The index cursor t runs on from one quad to the next, so the number of quad calls must
        // match the size given to tri.
        for (int32_t k : {0, 2, 1, 1, 2, 3})
            (*tri)[t++] = at + k;
        for (int32_t k = 0; k < 4; ++k)
            (*cs)[at + k] = Color(1, 1, 1, 1);
    };
    quad(0, x0, y0, lh, x0 + lw, lh, L->x, L->x + L->width - texel, *L);
    // The left cap's sprite is reused with its u range swapped, which flips it and keeps the inset
    // on the inner edge.
    if (mirror)
        quad(4, x0 + W - rw, y0, rh, x0 + W, rh, L->x + L->width - texel, L->x, *L);
    else
        quad(4, x0 + W - rw, y0, rh, x0 + W, rh, R->x + texel, R->x + R->width, *R);
    for (int32_t k = 0; k < T; ++k) {
        const float xl = x0 + lw + float(k) * cw;
        const bool last = k == T - 1;
        // The last tile ends exactly at the right cap. In centre scaling this is what stretches
        // the single tile over the whole gap.
        const float xr = last ? x0 + W - rw : xl + cw;
        // Tiles are drawn with the left cap's height, not the centre sprite's own; the last one
        // goes over to the right cap's height so that the lower edges join.
        quad(8 + 4 * k, xl, y0, lh, xr, last ? rh : lh, C->x + texel, C->x + C->width - texel, *C);
    }
    const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::updateMesh(nullptr, vs, uv, tri, cs);
    const Obj<GameObject> obj = atlas->script()->GenerateObj("cHorizontalBar", mesh);
    if (obj != nullptr)
        obj->set_layer(Sys::eLayer::GUI3D);
    return obj;
}

const std::map<char16_t, std::string>& cGlyphText::FontDictionary() {
    static const std::map<char16_t, std::string> table = [] {
        std::map<char16_t, std::string> m;
        for (char16_t d = u'0'; d <= u'9'; ++d)
            m[d] = "dmgf_" + std::string(1, char(d));
        m[u'.'] = "dmgf_dot";
        m[u'\u00d7'] = "dmgf_x";
        m[u'#'] = "dmgf_LV";
        m[u'/'] = "dmgf_slash";
        m[u':'] = "dmgf_colon";
        return m;
    }();
    return table;
}

namespace {
Ref<Sys::cAtlasManager> atlasOr(const Ref<Sys::cAtlasManager>& atlas) {
    if (atlas != nullptr)
        return atlas;
    return Ref<Sys::cAtlasManager>(Tovrin1::Common::cChaseDuelAtlas::instance());
}

// Null has two causes: a character outside the table is skipped silently, while a known one whose
// sprite can't be found is logged.
Ref<Sys::cAtlasInfo> glyphInfo(char16_t ch, const Ref<Sys::cAtlasManager>& atlas) {
    const auto& table = cGlyphText::FontDictionary();
    const auto it = table.find(ch);
    if (it == table.end())
        return nullptr;
    const Ref<Sys::cAtlasInfo> info = atlas != nullptr ? atlas->GetInfo(it->second) : nullptr;
    if (info == nullptr)
        Logger::error("cAssist: no glyph " + it->second);
    return info;
}
} // namespace

float cGlyphText::getTextLength(const System::String& text, const Ref<Sys::cAtlasManager>& given) {
    const Ref<Sys::cAtlasManager> atlas = atlasOr(given);
    float w = 0;
    for (int32_t i = 0; i < text.Length(); ++i)
        if (const Ref<Sys::cAtlasInfo> info = glyphInfo(text[i], atlas))
            w += float(info->texWid);
    return w;
}

// The row comes in with its right end at x = 0, so a left anchor moves it by the full width.
// Anchor 13 with w = 40 and h = 20 gives (40, 20), which puts the bottom-left corner on the
// origin.
void cGlyphText::AnchorShift(int32_t anchor, float w, float h, float& dx, float& dy) {
    dx = dy = 0;
    if (anchor < 0 || anchor > 15)
        return;
    if (anchor == 1 || anchor == 5 || anchor == 9 || anchor == 13)
        dx = w;
    else if (anchor == 2 || anchor == 6 || anchor == 10 || anchor == 14)
        dx = w / 2;
    if (anchor == 2 || anchor == 9 || anchor == 10 || anchor == 11)
        dy = h / 2;
    else if (anchor >= 12)
        dy = h;
}

// Text with no known character still returns a root, just without children.
Obj<GameObject> cGlyphText::createTextSprites(const System::String& text, Sys::eOriginIs anchor,
                                              const Ref<Sys::cAtlasManager>& given) {
    if (text.Length() == 0)
        return nullptr;
    const Obj<GameObject> root = GameObject::Create(System::String(u"Duel_cAssit_Created"));
    const Ref<Sys::cAtlasManager> atlas = atlasOr(given);
    float cursor = 0, h = 0;
    // Starts from the last character, each glyph hanging by its top-right corner. For "12" with
    // glyphs 20 wide, '2' sits at 0, '1' at -20, and cursor ends at 40, the row's width.
    for (int32_t i = text.Length() - 1; i >= 0; --i) {
        const Ref<Sys::cAtlasInfo> info = glyphInfo(text[i], atlas);
        if (info == nullptr || atlas == nullptr)
            continue;
        const Obj<GameObject> glyph =
            atlas->GenerateObj(FontDictionary().at(text[i]), Sys::eOriginIs::RIGHT_TOP, 0.0f, 0.0f, false);
        // Skipping before the cursor moves means that a glyph that wasn't created leaves no gap.
        if (glyph == nullptr)
            continue;
        glyph->transform()->set_parent(root->transform());
        glyph->transform()->set_localPosition(Vector3(-cursor, 0, 0));
        glyph->transform()->set_localScale(Vector3(1, 1, 1));
        cursor += float(info->texWid);
        h = std::max(h, float(info->texHei));
    }
    float dx = 0, dy = 0;
    AnchorShift(int32_t(anchor), cursor, h, dx, dy);
    // The children are shifted rather than the root, so a caller can place the root without losing
    // the anchor offset.
    for (int32_t i = 0; i < root->transform()->childCount(); ++i) {
        const Obj<TavroEngine::Transform> c = root->transform()->GetChild(i);
        c->set_localPosition(c->localPosition() + Vector3(dx, dy, 0));
    }
    return root;
}

Obj<GameObject> cGlyphText::createChaseDuelSprite(const std::string& name, Sys::eOriginIs anchor, float width,
                                                  float height) {
    const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
    if (atlas == nullptr)
        return nullptr;
    return atlas->GenerateObj(name, anchor, width > 0 ? width : 0.0f, height > 0 ? height : 0.0f, false);
}

// Overwrites each found material's colour, alpha included, instead of multiplying into it, so
// repeated calls don't build up.
void cGlyphText::changeColorByMaterial(const Obj<GameObject>& obj, const Color& color) {
    if (obj == nullptr)
        return;
    const auto renderers = obj->GetComponentsInChildren<TavroEngine::Renderer>(false);
    for (int32_t i = 0; renderers != nullptr && i < renderers->Length(); ++i)
        if (const auto material = (*renderers)[i]->material(); material != nullptr)
            material->set_color(color);
}

} // namespace Tovrin1::Duel
