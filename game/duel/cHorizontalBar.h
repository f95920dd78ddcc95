#pragma once

// The duel's horizontal bar, which the chase HUD, the roulettes, the story chat and the duel's own captions and
// buttons draw their plates with: one mesh object "cHorizontalBar" from three pieces of an atlas, the left and
// right caps at their own pixel size and the centre either repeated as whole tiles (so the bar grows to a whole
// number of them) or, with FLAG_CENTER_SCALING, one quad stretched to the width asked for. The pieces take the
// heights of their sprites; the height a caller passes is not used. With FLAG_RIGHT_IS_REVERSE_OF_LEFT the right
// cap is the left sprite mirrored. The inner texture edges are inset by OFFSET_U texels so that neighbouring atlas
// entries do not bleed into the seams. Header-only, so the 2D layer can use it without linking the duel. Main
// thread only.

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Vector2.h"
#include "game/data/util/Logger.h"
#include "game/duel/cSpriteData.h"
#include "game/sys/Layers.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/Array.h"

#include <algorithm>
#include <optional>
#include <string>

namespace Tovrin1::Duel {

// The bar kinds of the short overload; any value other than 2, 3 and 4 is the green button.
enum class eHorizontalBar : int32_t {
    None = 0,
    GreenButton = 1,
    BlueButton = 2,
    RedButton = 3,
    GrayPlate = 4,
    Max = 5
};

class cHorizontalBar {
public:
    static constexpr int32_t FLAG_CENTER_SCALING = 1;
    static constexpr int32_t FLAG_RIGHT_IS_REVERSE_OF_LEFT = 2;
    static constexpr float OFFSET_U = 1;

    // The geometry of a bar: centre tiles, real width and the top-left corner relative to the object.
    struct Layout {
        int32_t tiles = 1;
        float width = 0;
        float x0 = 0, y0 = 0;
    };
    // Lw, Cw, Rw: the pixel widths of the caps and the centre; M the tallest piece's height. A tiled bar with no
    // room for a centre tile (width - Lw - Rw below 1) has none.
    static std::optional<Layout> layout(float lw, float cw, float rw, float m, float width, int32_t anchor,
                                        int32_t flags) {
        Layout l;
        if ((flags & FLAG_CENTER_SCALING) != 0) {
            l.tiles = 1;
            l.width = width;
        } else {
            const int32_t g = int32_t(width - lw - rw);
            const int32_t c = int32_t(cw);
            if (g < 1 || c < 1)
                return std::nullopt;
            l.tiles = g / c + (g % c >= 1 ? 1 : 0);
            l.width = lw + float(l.tiles) * cw + rw;
        }
        const int32_t h = anchor & 3, v = anchor & 12;
        l.x0 = anchor > 15 ? -l.width / 2 : h == 1 ? 0 : h == 3 ? -l.width : -l.width / 2;
        l.y0 = anchor > 15 ? m / 2 : v == 4 ? 0 : v == 12 ? m : m / 2;
        return l;
    }

    // Null without an atlas, for a sprite the atlas lacks and for a tiled bar too short for its caps (the last
    // two logged): the caller goes on without the plate.
    static Obj<TavroEngine::GameObject> createHorizontalBar(const Ref<Sys::cAtlasManager>& atlas,
                                                            const std::string& left, const std::string& centre,
                                                            const std::string& right, float width, float /*height*/,
                                                            Sys::eOriginIs anchor, int32_t flags) {
        if (atlas == nullptr || atlas->script() == nullptr)
            return nullptr;
        const bool mirror = (flags & FLAG_RIGHT_IS_REVERSE_OF_LEFT) != 0;
        const Ref<Sys::cAtlasInfo> L = cSpriteData(atlas, left).m_AtlasInfo;
        const Ref<Sys::cAtlasInfo> C = cSpriteData(atlas, centre).m_AtlasInfo;
        const Ref<Sys::cAtlasInfo> R = mirror ? L : cSpriteData(atlas, right).m_AtlasInfo;
        if (L == nullptr || C == nullptr || R == nullptr) {
            Logger::error("cHorizontalBar: no sprite " + (L == nullptr ? left : C == nullptr ? centre : right));
            return nullptr;
        }
        const float lw = float(L->texWid), lh = float(L->texHei), cw = float(C->texWid), rw = float(R->texWid),
                    rh = float(R->texHei);
        const auto l = layout(lw, cw, rw, std::max({lh, float(C->texHei), rh}), width, int32_t(anchor), flags);
        if (!l) {
            Logger::error("cHorizontalBar: " + std::to_string(width) + " is too short for the caps of " + left);
            return nullptr;
        }
        const int32_t T = l->tiles;
        const float W = l->width, x0 = l->x0, y0 = l->y0;
        const float texel = OFFSET_U / float(std::max(1, atlas->texWid()));
        const int32_t n = 8 + 4 * T;
        auto vs = MakeRef<System::Array<TavroEngine::Vector3>>(n);
        auto uv = MakeRef<System::Array<TavroEngine::Vector2>>(n);
        auto cs = MakeRef<System::Array<TavroEngine::Color>>(n);
        auto tri = MakeRef<System::Array<int32_t>>(3 * (4 + 2 * T));
        int32_t t = 0;
        // One quad: top-left, bottom-left, top-right, bottom-right; triangles (0, 2, 1) and (1, 2, 3).
        const auto quad = [&](int32_t at, float xl, float yl, float hl, float xr, float hr, float ul, float ur,
                              const Sys::cAtlasInfo& e) {
            (*vs)[at] = TavroEngine::Vector3(xl, yl, 0);
            (*vs)[at + 1] = TavroEngine::Vector3(xl, yl - hl, 0);
            (*vs)[at + 2] = TavroEngine::Vector3(xr, yl, 0);
            (*vs)[at + 3] = TavroEngine::Vector3(xr, yl - hr, 0);
            (*uv)[at] = TavroEngine::Vector2(ul, e.y + e.height);
            (*uv)[at + 1] = TavroEngine::Vector2(ul, e.y);
            (*uv)[at + 2] = TavroEngine::Vector2(ur, e.y + e.height);
            (*uv)[at + 3] = TavroEngine::Vector2(ur, e.y);
            for (int32_t k : {0, 2, 1, 1, 2, 3})
                (*tri)[t++] = at + k;
            for (int32_t k = 0; k < 4; ++k)
                (*cs)[at + k] = TavroEngine::Color(1, 1, 1, 1);
        };
        quad(0, x0, y0, lh, x0 + lw, lh, L->x, L->x + L->width - texel, *L);
        if (mirror)
            quad(4, x0 + W - rw, y0, rh, x0 + W, rh, L->x + L->width - texel, L->x, *L);
        else
            quad(4, x0 + W - rw, y0, rh, x0 + W, rh, R->x + texel, R->x + R->width, *R);
        for (int32_t k = 0; k < T; ++k) {
            const float xl = x0 + lw + float(k) * cw;
            const bool last = k == T - 1;
            const float xr = last ? x0 + W - rw : xl + cw;
            quad(8 + 4 * k, xl, y0, lh, xr, last ? rh : lh, C->x + texel, C->x + C->width - texel, *C);
        }
        const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::updateMesh(nullptr, vs, uv, tri, cs);
        const Obj<TavroEngine::GameObject> obj = atlas->script()->GenerateObj("cHorizontalBar", mesh);
        if (obj != nullptr)
            obj->set_layer(Sys::eLayer::GUI3D);
        return obj;
    }

    // A bar of one of the kinds from the chase/duel atlas; the buttons mirror their left cap on the right.
    static Obj<TavroEngine::GameObject> createHorizontalBar(eHorizontalBar kind, float width, float height,
                                                            Sys::eOriginIs anchor, int32_t flags);
};

} // namespace Tovrin1::Duel

#include "game/gui3d/common/cCommonAtlas.h"

namespace Tovrin1::Duel {

inline Obj<TavroEngine::GameObject> cHorizontalBar::createHorizontalBar(eHorizontalBar kind, float width, float height,
                                                                        Sys::eOriginIs anchor, int32_t flags) {
    const char *left = "button_green_left", *centre = "button_green_center", *right = nullptr;
    switch (kind) {
    case eHorizontalBar::GrayPlate:
        left = "enemyinfo_s00", centre = "enemyinfo_s01", right = "enemyinfo_s02";
        break;
    case eHorizontalBar::RedButton:
        left = "button_red_left", centre = "button_red_center";
        break;
    case eHorizontalBar::BlueButton:
        left = "button_blue_left", centre = "button_blue_center";
        break;
    default:
        break;
    }
    if (right == nullptr)
        flags |= FLAG_RIGHT_IS_REVERSE_OF_LEFT;
    const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
    if (atlas == nullptr)
        return nullptr;
    return createHorizontalBar(atlas, left, centre, right != nullptr ? right : "", width, height, anchor, flags);
}

} // namespace Tovrin1::Duel
