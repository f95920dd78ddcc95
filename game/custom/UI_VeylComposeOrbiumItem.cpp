/*
 * Makes the cells for choosing a catalyst orbium, either as light placeholders or fully drawn, and
 * reports taps on those that qualify. SetOrbiumData stores the row and works out IsSelect through
 * Selectable; the button, the cover and the tap handler all follow that flag. A placeholder skips
 * this fill, so its flag keeps its false default.
 */
#include "game/custom/UI_VeylComposeOrbiumItem.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomRules.h"
#include "game/custom/OrbiumCells.h"
#include "game/custom/UI_OrbiumMaterialItems.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_VeylComposeOrbiumItem, "", "Tovrin1.dll") {
    using S = UI_VeylComposeOrbiumItem;
    klass.Fields<&S::iconBg, &S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::protectFilter, &S::rarity, &S::name,
                 &S::level, &S::veylEffect, &S::button, &S::selectNumberSprite>();
    klass.Method<&S::onClick_SelectOrbiumItem>();
}

Obj<GameObject> UI_VeylComposeOrbiumItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                 const Orbium& orbium, int32_t index, bool isDummy) {
    const Obj<GameObject> go = Tovrin1::Custom::OrbiumCellObject(
        isDummy ? u"Prefabs/UI/UI_DummyItem" : u"Prefabs/UI/UI_VeylComposeOrbiumItem", parent, orbium, index);
    if (go == nullptr)
        return go;
    // The dummy prefab gets the component added here, while the full prefab must already carry it.
    const Obj<UI_VeylComposeOrbiumItem> cell =
        isDummy ? go->AddComponent<UI_VeylComposeOrbiumItem>() : go->GetComponent<UI_VeylComposeOrbiumItem>();
    if (cell == nullptr)
        return Obj<GameObject>();
    // A placeholder's widget fields are unset, so it stores just the row, which OrbiumData needs
    // to answer the grid.
    if (isDummy)
        cell->m_Orbium = std::make_shared<Orbium>(orbium);
    else
        cell->SetOrbiumData(orbium);
    // These are set after the fill, so SetOrbiumData must not rely on Target, Parent, Index or
    // IsDummy.
    cell->Target = target;
    cell->Parent = parent;
    cell->Index = index;
    cell->IsDummy = isDummy;
    return go;
}

// Both conditions must hold: an unprotected orbium of another catalyst type is refused just like a
// protected one of type Orbium.
bool UI_VeylComposeOrbiumItem::Selectable(const Orbium& o) {
    return !o.Protected && o.VeylCatalystType == GameEnum::VeylCatalystType::Orbium;
}

void UI_VeylComposeOrbiumItem::SetOrbiumData(const Orbium& o) {
    m_Orbium = std::make_shared<Orbium>(o);
    // IsSelect means that the cell may be picked, not that it has been; SelectNumber is there for
    // the pick.
    IsSelect = Selectable(o);
    // The behaviour alone goes off: a candidate that cannot be chosen hears no tap but keeps its colour, the
    // protect filter being its mark.
    if (button != nullptr)
        button->set_enabled(IsSelect);
    // Despite its name, this cover also appears on an unprotected orbium whose catalyst type is
    // wrong.
    Show(protectFilter, !IsSelect);
    Tovrin1::Custom::FillOrbiumHead(o, iconBg, icon, isEquip, isProtect, isNew, rarity);
    SetText(name, Localization::Get(Text(o.Name)));
    // The localized format receives the level first and the cap second, such as "5" and "20"; a
    // translation must keep that order of arguments.
    SetText(level, String::Format(Localization::Get(u"Label_Menu_Coustom_Orbium_SellList_Level"), Decimal(o.Level),
                                  Decimal(o.MaxLevel)));
    SetText(veylEffect, Localization::Get(Text(o.VeylComposeEffect)));
    SelectNumber = 0;
}

void UI_VeylComposeOrbiumItem::onClick_SelectOrbiumItem() {
    Logger::info("Click => VeylComposeOrbiumItem");
    // The cell itself is sent, so the receiver can reach its row and its SelectNumber.
    if (IsSelect && m_Orbium != nullptr && Target != nullptr)
        Target->SendMessage(String(u"selectOrbiumItem"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}
