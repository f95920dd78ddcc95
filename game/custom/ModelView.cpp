#include "game/custom/ModelView.h"

#include "engine/script/api/GameObject.h"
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
    Obj<GameObject> go = GameObject::Find(String(u"CommonModel2"));
    Obj<mbCommonModel2> display = go != nullptr ? go->GetComponent<mbCommonModel2>() : Obj<mbCommonModel2>();
    if (display == nullptr)
        Logger::warning("[ModelView] the scene carries no model display CommonModel2");
    return display;
}

bool IsBikeLightName(std::string_view name) {
    return name.starts_with("eff_frontlight") || name.starts_with("eff_taillight");
}

EquipLook EquipLookOf(bool equipped, bool inPreset) {
    return {equipped || inPreset, !equipped && inPreset};
}

void FillViewCard(const ViewCard& card, const ViewCardData& data) {
    SetSprite(card.iconBg,
              MenuHelper::getIconBgSpriteName(data.kind, data.rarity, GameEnum::IconBackground::KorAndGem));
    LoadIcon(card.icon, data.assetName);
    const EquipLook equip = EquipLookOf(data.equipped, data.inPreset);
    Show(card.isEquip, equip.shown);
    MenuHelper::setPresetEquip(card.isEquip, equip.presetLook);
    Show(card.isProtect, data.isProtected);
    Show(card.isNew, data.isNew);
    Show(card.isAntiEnemy, data.antiEnemy);
    SetSprite(card.rarity, MenuHelper::getRaritySpriteName(data.rarity));
    SetText(card.name, Localization::Get(Text(data.name)));
}

} // namespace Tovrin1::Custom
