// The 2D pieces the roulette's windows are made of: the gotten list's cells, the tap announce, the result and
// tutorial windows' frames (three strips of the roulette or duel atlas) and their caption boards. A piece whose
// sprite neither atlas has is left out; the roots are always made, so the sequences run without the art.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/roulette/RouletteAtlas.h"
#include "game/roulette/RouletteListeners.h"
#include "game/roulette/cResultRoulette.h"
#include "game/roulette/cRewardThumbnail.h"
#include "game/sys/Layers.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"

#include <algorithm>
#include <cstdio>

namespace Tovrin1::Duel {

using Sys::eOriginIs;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// The atlas height of a sprite, 0 when no atlas has it.
float SpriteHeight(const std::string& name) {
    const Ref<Sys::cAtlasManager> atlas = RouletteSprites::atlasOf(name);
    const Ref<Sys::cAtlasInfo> info = atlas != nullptr ? atlas->GetInfo(name) : nullptr;
    return info != nullptr ? float(info->texHei) : 0.0f;
}

float SpriteWidth(const std::string& name) {
    const Ref<Sys::cAtlasManager> atlas = RouletteSprites::atlasOf(name);
    const Ref<Sys::cAtlasInfo> info = atlas != nullptr ? atlas->GetInfo(name) : nullptr;
    return info != nullptr ? float(info->texWid) : 0.0f;
}

// Its own height (the atlas reads a height of 0 as that).
constexpr float OWN = -1.0f;

// A sprite named `objName` under `parent` at (x, -y, z); null without the sprite. A height of 0 stays 0 (the atlas
// would read it as the sprite's own): the strip is made at its own height and folded flat.
Obj<GameObject> Piece(const std::string& sprite, const std::string& objName, eOriginIs origin, float width,
                      float height, float x, float y, float z, const Obj<GameObject>& parent) {
    const bool flat = height == 0.0f;
    const Obj<GameObject> obj = RouletteSprites::sprite(sprite, origin, width, height > 0.0f ? height : 0.0f);
    if (obj == nullptr)
        return nullptr;
    obj->set_name(System::String::FromUTF8(objName));
    Sys::cMisc::SetChild(obj, x, y, z, parent);
    if (flat)
        obj->transform()->set_localScale(Vector3(1, 0, 1));
    return obj;
}

} // namespace

Obj<GameObject> cResultRoulette::createResultItem2d(const Tovrin1::GM::cRewardItemPtr& item) {
    if (item == nullptr)
        return nullptr;
    const Obj<GameObject> root =
        GameObject::Create(System::String::FromUTF8("ResultItemIcon" + std::to_string(item->ID)));
    const Ref<cRewardThumbnail> thumbnail = MakeRef<cRewardThumbnail>();
    thumbnail->set_ResultMode(true);
    auto single = std::make_shared<Tovrin1::GM::cRewardItem>(*item);
    single->Number = 1;
    thumbnail->setData(single);
    if (const Obj<GameObject> card = thumbnail->getGameObject(); card != nullptr) {
        card->transform()->SetParent(root->transform(), false);
        card->transform()->set_localPosition(Vector3(28.5f, 0, 0));
        card->transform()->set_localScale(Vector3(0.35f, 0.35f, 1));
    }
    char count[16];
    std::snprintf(count, sizeof count, "%02d", int(item->Number));
    if (const Obj<GameObject> text = Sys::cTextObj::Generate(
            System::String::FromUTF8(RewardName(*item) + " \u00d7" + count), eOriginIs::LEFT_MIDDLE);
        text != nullptr) {
        text->transform()->SetParent(root->transform(), false);
        text->transform()->set_localPosition(Vector3(64, 0, 0));
    }
    Sys::cMisc::SetLayerRecursively(root, Sys::eLayer::GUI3D);
    return root;
}

Obj<GameObject> cResultRoulette::createTapAnnounce() {
    Obj<GameObject> window = ::Tovrin1::Common::cCommonWindow3::GenerateObj(282, 41, eOriginIs::CENTER);
    if (window == nullptr)
        window = GameObject::Create(System::String(u"CommonWindow3"));
    Custom::Utility::set2D(window, Sys::eLayout::CENTER, Vector3(426.5f, 608, -600), Vector3(1, 1, 1), m_Parent);
    Sys::cTextObjParam param;
    param.fontSize = 18;
    Sys::cTextObj gen(param);
    if (const Obj<GameObject> text =
            gen.GenerateObj(Localization::Get(System::String(u"UI_tap_to_next")), eOriginIs::CENTER);
        text != nullptr)
        Custom::Utility::set2D(text, Sys::eLayout::CENTER, Vector3(426.5f, 608, -600), Vector3(1, 1, 1), window);
    Sys::cMisc::SetLayerRecursively(window, Sys::eLayer::GUI3D);
    return window;
}

Obj<GameObject> cResultRoulette::genResultWindows(const System::String& name, TavroEngine::Rect val, bool tekito) {
    const Obj<GameObject> root = GameObject::Create(name);
    const float topH = SpriteHeight("result_win1"), midH = SpriteHeight("result_win2"),
                bottomH = SpriteHeight("result_win3");
    Piece("result_win1", "result_win1", eOriginIs::LEFT_TOP, val.width(), OWN, val.x(), val.y(), 0, root);
    float h = topH;
    const float L = val.height() - bottomH;
    // Without the middle strip nothing can fill the height: the frame is its two ends.
    while (midH > 0.0f && h < L) {
        if (!tekito && h + midH > L)
            break;
        Piece("result_win2", "result_win2", eOriginIs::LEFT_TOP, val.width(), OWN, val.x(), val.y() + h, 0, root);
        h += midH;
    }
    if (!tekito && midH > 0.0f)
        Piece("result_win2", "result_win2b", eOriginIs::LEFT_TOP, val.width(), std::max(L - h, 0.0f), val.x(),
              val.y() + h, 0, root);
    Piece("result_win3", "result_win3", eOriginIs::LEFT_TOP, val.width(), OWN, val.x(), val.y() + (tekito ? h : L), 0,
          root);
    Sys::cMisc::SetLayerRecursively(root, Sys::eLayer::GUI3D);
    return root;
}

Obj<GameObject> cResultRoulette::createResultBoard(const System::String& title_text) {
    const Obj<GameObject> root = GameObject::Create(System::String(u"ResultBoard"));
    const float w2 = SpriteWidth("result_itembg2");
    Piece("result_itembg1", "result_itembg1_a", eOriginIs::RIGHT_TOP, 298.55f, OWN, -341.2f, 0, 0, root);
    Piece("result_itembg1", "result_itembg1_b", eOriginIs::RIGHT_TOP, 311.2f, OWN, -30, 0, 0, root);
    Piece("result_itembg2", "result_itembg2", eOriginIs::RIGHT_TOP, 0, OWN, w2 - 30, 0, 0, root);
    Piece("result_itembg3", "result_itembg3", eOriginIs::LEFT_TOP, 639.75f - (w2 - 30), OWN, w2 - 30, 0, 0, root);
    Sys::cTextObjParam param;
    param.fontSize = 28;
    Sys::cTextObj gen(param);
    if (const Obj<GameObject> title = gen.GenerateObj(title_text, eOriginIs::LEFT_TOP); title != nullptr) {
        title->set_name(System::String(u"title"));
        Sys::cMisc::SetChild(title, -233, 8, -1, root);
        title->transform()->set_localScale(Vector3(2.0f / 3, 2.0f / 3, 1));
    }
    root->transform()->set_localScale(Vector3(1.5f, 1.5f, 1));
    Sys::cMisc::SetLayerRecursively(root, Sys::eLayer::GUI3D);
    return root;
}

} // namespace Tovrin1::Duel
