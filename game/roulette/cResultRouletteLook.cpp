// The reward roulette's drawn pieces: the pockets' numbers, the won pocket's mark, the reserved pockets' price tags
// and the caption bands of the bonus and rare-drop fly-ins. Sprites come from the roulette's atlas (RouletteAtlas.h); a
// piece whose sprite is missing is left out and the run goes on.
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/duel/cHorizontalBar.h"
#include "game/duel/mb2dMotion.h"
#include "game/roulette/RouletteAtlas.h"
#include "game/roulette/cResultRoulette.h"
#include "game/roulette/mbRouletteStage.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Sys::eOriginIs;

namespace {
void hang(const Obj<GameObject>& obj, const Obj<GameObject>& parent, Vector3 pos, Vector3 scale) {
    obj->transform()->SetParent(parent->transform(), false);
    obj->transform()->set_localPosition(pos);
    obj->transform()->set_localScale(scale);
    Sys::cMisc::SetLayerRecursively(obj, Sys::eLayer::Default);
}
} // namespace

void cResultRoulette::createIndexLabel(int32_t pocket) {
    if (pocket < 0 || pocket >= ITEM_NUM || m_ItemUnions[pocket] == nullptr)
        return;
    char name[8];
    std::snprintf(name, sizeof name, "no%02d", int(pocket + 1));
    m_IndexLabels[pocket] = cAssist::createChaseDuelSprite(name, eOriginIs::CENTER);
    if (m_IndexLabels[pocket] != nullptr)
        hang(m_IndexLabels[pocket], m_ItemUnions[pocket], Vector3(0, -40, -740), Vector3(1, 1, 1));
}

void cResultRoulette::updateMarkers() {
    for (int32_t i = 0; i < ITEM_NUM; ++i) {
        Custom::Utility::destroy(m_SelectMarkers[i]);
        Custom::Utility::destroy(m_PriceMarkers[i]);
        if (m_ItemUnions[i] == nullptr)
            continue;
        if (m_Statuses[i] == eThumbnailStatus::Fix) {
            m_SelectMarkers[i] = RouletteSprites::sprite("roulette_hit", eOriginIs::CENTER);
            if (m_SelectMarkers[i] != nullptr)
                hang(m_SelectMarkers[i], m_ItemUnions[i], Vector3(0, -70, -740), Vector3(0.4375f, 0.4375f, 1));
        } else if (m_Statuses[i] == eThumbnailStatus::Reserved) {
            m_PriceMarkers[i] = createPriceMaker(m_ItemUnions[i]->transform()->position(), getPrice(m_PriceNums[i]),
                                                 ((i - m_RouletteData->LotteryIndex + 15) % 10 + 10) % 10);
        }
    }
}

namespace {
// Half the drawn width of a pocket's number ("no01" to "no10" at the pockets' scale), in 2D units.
constexpr float POCKET_NUMBER_HALF = 24.0f;
} // namespace

Obj<GameObject> cResultRoulette::createPriceMaker(Vector3 target_pos, int32_t num, int32_t roulette_index) {
    const Ref<Sys::cAtlasManager> atlas = RouletteSprites::atlasOf("roulette_price_center");
    // A pocket without a price (past the ninth) shows no tag.
    if (atlas == nullptr || num < 0)
        return nullptr;
    const System::String text = System::String::FromUTF8(std::to_string(num));
    const float w = RouletteSprites::digitsWidth(text);
    // The gem, the sign and the digits, and room for the right cap after them.
    const float total = w + 184;
    const Obj<GameObject> bar = cHorizontalBar::createHorizontalBar(atlas, "roulette_price_left", "roulette_price_center",
                                                          "roulette_price_right", total, 80, eOriginIs::CENTER, 0);
    if (bar == nullptr)
        return nullptr;
    bar->transform()->set_parent(m_Parent->transform());
    bar->transform()->set_localScale(Vector3(1, 1, 1));
    const auto put = [&](const Obj<GameObject>& part, Vector3 pos, Vector3 scale) {
        if (part == nullptr)
            return;
        part->transform()->set_parent(bar->transform());
        part->transform()->set_localPosition(pos);
        part->transform()->set_localScale(scale);
    };
    const float left = -total / 2;
    put(RouletteSprites::sprite("roulette_jem", eOriginIs::CENTER), Vector3(left + 28, 0, -2), Vector3(0.5f, 0.5f, 1));
    put(RouletteSprites::digits(text, eOriginIs::LEFT_MIDDLE), Vector3(left + 136, 0, -3), Vector3(1, 1, 1));
    put(RouletteSprites::digits(System::String(u"\u00d7"), eOriginIs::LEFT_MIDDLE), Vector3(left + 94, -14, -1),
        Vector3(0.65f, 0.65f, 1));
    if (const Obj<TavroEngine::Camera> camera = stageCamera(); camera != nullptr) {
        const Vector3 screen = camera->WorldToScreenPoint(target_pos + Vector3(0, -0.1f, 0));
        Vector3 at = Sys::cCoordinate::ScreenToObject(TavroEngine::Vector2(screen.x, screen.y));
        const Ref<Sys::cLayout> layout = Sys::cLayout::instance();
        const float gui = layout != nullptr ? layout->guiScale() : 1.0f;
        // The tag stands beside its pocket's number, its right edge clear of the number's left: centred on the
        // pocket (the bar is drawn about its centre) it lay over the number, "02" and "10" half hidden.
        at.x += -(0.3f * (total / 2 + 8) + POCKET_NUMBER_HALF) * gui;
        if (roulette_index == 7)
            at.x += -9.6f * gui;
        at.z = -100;
        bar->transform()->set_position(at);
    }
    bar->transform()->set_localScale(Vector3(0.3f, 0.3f, 1));
    Sys::cMisc::SetLayerRecursively(bar, Sys::eLayer::GUI3D);
    return bar;
}

Obj<GameObject> cResultRoulette::createCaptionBand(const std::string& sprite, float open_time) {
    const Obj<GameObject> caption = RouletteSprites::sprite(sprite, eOriginIs::CENTER);
    if (caption == nullptr)
        return nullptr;
    const Obj<GameObject> band = GameObject::Create(System::String(u"band"));
    Custom::Utility::set2D(band, Sys::eLayout::CENTER, Vector3(426.5f, 320, -900), Vector3(1, 0, 1), m_Parent);
    caption->transform()->set_parent(band->transform());
    caption->transform()->set_localPosition(Vector3(0, 0, -10));
    caption->transform()->set_localScale(Vector3(1, 1, 1));
    Sys::cMisc::SetLayerRecursively(band, Sys::eLayer::GUI3D);
    band->AddComponent<mb2dBand>()->open(open_time);
    return band;
}

} // namespace Tovrin1::Duel
