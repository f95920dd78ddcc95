#pragma once

// The duel's horizontal bar, as far as the story chat uses it: a bar of a given length and height from three atlas
// pieces (left end, centre, right end), the ends at their own pixel width and the centre stretched between them,
// anchored by the origin code, in one object "cHorizontalBar" that owns its mesh. Flag bit 2 closes a bar without a
// right piece with the left piece mirrored; without it such a bar simply ends with the centre. Header-only, so the
// 2D layer can use it without linking the duel. The duel's own issue completes it in place. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/duel/cSpriteData.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cMisc.h"

#include <algorithm>
#include <string>

namespace Tovrin1::Duel {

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
    static constexpr int32_t MIRROR_LEFT_AS_RIGHT = 2;

    // A bar of one of the kinds from the chase/duel atlas, as high as its centre sprite (the height given is not
    // used); the buttons mirror their left cap on the right. Null without the atlas.
    static Obj<TavroEngine::GameObject> createHorizontalBar(eHorizontalBar kind, float width, float /*height*/,
                                                            Sys::eOriginIs origin, int32_t flags);

    static Obj<TavroEngine::GameObject> createHorizontalBar(const Ref<Sys::cAtlasManager>& atlas_manager,
                                                            const std::string& left_name,
                                                            const std::string& center_name,
                                                            const std::string& right_name, float length, float height,
                                                            Sys::eOriginIs origin, int32_t flag) {
        if (atlas_manager == nullptr || atlas_manager->script() == nullptr)
            return nullptr;
        const Obj<mbAtlas> atlas = atlas_manager->script();
        Ref<Sys::cAtlasInfo> left = cSpriteData(atlas_manager, left_name).m_AtlasInfo;
        Ref<Sys::cAtlasInfo> center = cSpriteData(atlas_manager, center_name).m_AtlasInfo;
        Ref<Sys::cAtlasInfo> right = right_name.empty() ? nullptr : cSpriteData(atlas_manager, right_name).m_AtlasInfo;
        if (right == nullptr && left != nullptr && (flag & MIRROR_LEFT_AS_RIGHT) != 0) {
            right = MakeRef<Sys::cAtlasInfo>(*left);
            right->x = left->x + left->width;
            right->width = -left->width;
        }
        const float lw = left != nullptr ? float(left->texWid) : 0;
        const float rw = right != nullptr ? float(right->texWid) : 0;
        const float cw = std::max(0.0f, length - lw - rw);
        const float x0 = Sys::cMisc::GetLeft(length, origin);
        const float y0 = Sys::cMisc::GetTop(height, origin);
        const TavroEngine::Color white(1, 1, 1, 1);
        atlas->initMakeMesh();
        if (left != nullptr)
            atlas->makeMesh(left, lw, height, TavroEngine::Vector3(x0, y0, 0), Sys::eOriginIs::LEFT_TOP, white);
        if (center != nullptr && cw > 0)
            atlas->makeMesh(center, cw, height, TavroEngine::Vector3(x0 + lw, y0, 0), Sys::eOriginIs::LEFT_TOP, white);
        if (right != nullptr)
            atlas->makeMesh(right, rw, height, TavroEngine::Vector3(x0 + lw + cw, y0, 0), Sys::eOriginIs::LEFT_TOP,
                            white);
        return atlas->GenerateObj("cHorizontalBar", atlas->updateMakeMesh(nullptr));
    }
};

} // namespace Tovrin1::Duel

#include "game/gui3d/common/cCommonAtlas.h"

namespace Tovrin1::Duel {

inline Obj<TavroEngine::GameObject> cHorizontalBar::createHorizontalBar(eHorizontalBar kind, float width, float,
                                                                        Sys::eOriginIs origin, int32_t flags) {
    const char *left = nullptr, *center = nullptr, *right = "";
    switch (kind) {
    case eHorizontalBar::GreenButton:
        left = "button_green_left", center = "button_green_center";
        break;
    case eHorizontalBar::BlueButton:
        left = "button_blue_left", center = "button_blue_center";
        break;
    case eHorizontalBar::RedButton:
        left = "button_red_left", center = "button_red_center";
        break;
    case eHorizontalBar::GrayPlate:
        left = "enemyinfo_s00", center = "enemyinfo_s01", right = "enemyinfo_s02";
        break;
    default:
        return nullptr;
    }
    const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
    if (atlas == nullptr)
        return nullptr;
    const Ref<Sys::cAtlasInfo> c = atlas->GetInfo(center);
    const float height = c != nullptr ? float(c->texHei) : 0;
    const int32_t mirror = kind == eHorizontalBar::GrayPlate ? 0 : MIRROR_LEFT_AS_RIGHT;
    return createHorizontalBar(atlas, left, center, right, width, height, origin, flags | mirror);
}

} // namespace Tovrin1::Duel
