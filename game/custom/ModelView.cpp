/*
 * Puts a weapon or bike on the menus' shared model display and fills the card beside it.
 * StartResultModel sets mode and model through ShowResultModel, then starts PlaceResultModel on
 * the screen, which keeps the display's camera off until the model can be framed. HideResultModel
 * turns that camera on again and clears the mode, so a screen has to call it on leaving, even in
 * the middle of a load. The camera's enabled flag is the state these steps share.
 */
#include "game/custom/ModelView.h"

#include "engine/core/log/Log.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/custom/CustomKit.h"
#include "game/data/util/Logger.h"
#include "game/gui3d/model/mbCommonModel2.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

namespace Tovrin1::Custom {

Obj<mbCommonModel2> FindCommonModel2() {
    return MenuHelper::getCommonModel2();
}

// Both viewports run past the right edge of the screen: 0.62 + 0.4 = 1.02 for a bike and 0.64 +
// 0.53 = 1.17 for a weapon.
ResultModelPlacement ResultModelPlacementOf(ResultModelKind kind) {
    if (kind == ResultModelKind::Bike)
        return {0.62f, 0.2f, 0.4f, 0.525f, TavroEngine::Vector3(0, -50, 0)};
    return {0.64f, 0.27f, 0.53f, 0.6f, TavroEngine::Vector3(0, 180, 0)};
}

Obj<mbCommonModel2> ShowResultModel(ResultModelKind kind, const std::string& modelId) {
    Obj<mbCommonModel2> model = MenuHelper::getCommonModel2();
    if (model == nullptr)
        return model;
    if (kind == ResultModelKind::Bike) {
        model->setMode(eCommonModel2::BIKE);
        model->setBike(modelId, true);
    } else {
        model->setMode(eCommonModel2::WEAPON);
        model->setWeapon(modelId, true);
    }
    return model;
}

IEnumerator PlaceResultModel(Obj<mbCommonModel2> model, ResultModelKind kind) {
    if (model == nullptr)
        co_return;
    if (Obj<TavroEngine::Camera> camera = model->getLocalCamera())
        camera->set_enabled(false);
    co_yield nullptr;
    // The display may go away between frames, so the null test comes before isLoading on each
    // pass; the check after the loop then ends the coroutine.
    while (model != nullptr && model->isLoading())
        co_yield nullptr;
    if (model == nullptr)
        co_return;
    const ResultModelPlacement at = ResultModelPlacementOf(kind);
    // The camera is fetched again after the wait instead of being held across it.
    if (Obj<TavroEngine::Camera> camera = model->getLocalCamera()) {
        camera->set_enabled(true);
        camera->set_rect(TavroEngine::Rect(at.x, at.y, at.width, at.height));
    }
    // The angles are set, not added, so a turn left by an earlier model does not build up.
    if (Obj<GameObject> rot = model->getLocalRotObj())
        rot->transform()->set_eulerAngles(at.euler);
    const Tovrin1::GM::eWeapon weapon = model->m_nowWeapon;
    const Tovrin1::GM::eBike bike = model->m_nowBike;
    PrintfConsole("ResultModel: %s %d placed\n", kind == ResultModelKind::Bike ? "bike" : "weapon",
                  kind == ResultModelKind::Bike ? int(bike) : int(weapon));
}

Obj<mbCommonModel2> StartResultModel(TavroEngine::ScriptBehaviour& screen, ResultModelKind kind,
                                     const std::string& modelId) {
    Obj<mbCommonModel2> model = ShowResultModel(kind, modelId);
    // Without a display no coroutine starts and the caller gets null, which HideResultModel
    // accepts.
    if (model != nullptr)
        screen.StartCoroutine(PlaceResultModel(model, kind));
    return model;
}

void HideResultModel(const Obj<mbCommonModel2>& model) {
    if (model == nullptr)
        return;
    // A screen left while its model loaded stops the placement with the camera off: the next screen's model would
    // never show. The viewport goes back to the whole screen when the display next fits a model.
    if (Obj<TavroEngine::Camera> camera = model->getLocalCamera())
        camera->set_enabled(true);
    model->setMode(eCommonModel2::NONE);
}

bool IsBikeLightName(std::string_view name) {
    return name.starts_with("eff_frontlight") || name.starts_with("eff_taillight");
}

// An equipped row that a preset also holds gives {true, false}, a row only in a preset {true,
// true}, and a row in neither {false, false}.
EquipLook EquipLookOf(bool equipped, bool inPreset) {
    return {equipped || inPreset, !equipped && inPreset};
}

void FillViewCard(const ViewCard& card, const ViewCardData& data) {
    SetSprite(card.iconBg,
              MenuHelper::getIconBgSpriteName(data.kind, data.rarity, GameEnum::IconBackground::KorAndGem));
    LoadIcon(card.icon, data.assetName);
    const EquipLook equip = EquipLookOf(data.equipped, data.inPreset);
    Show(card.isEquip, equip.shown);
    // The look is passed on even when it is false, so a card filled again for another row is told
    // to drop the preset look.
    MenuHelper::setPresetEquip(card.isEquip, equip.presetLook);
    Show(card.isProtect, data.isProtected);
    Show(card.isNew, data.isNew);
    Show(card.isAntiEnemy, data.antiEnemy);
    SetSprite(card.rarity, MenuHelper::getRaritySpriteName(data.rarity));
    // The row's name is a localisation key, not the text to show.
    SetText(card.name, Localization::Get(Text(data.name)));
}

} // namespace Tovrin1::Custom
