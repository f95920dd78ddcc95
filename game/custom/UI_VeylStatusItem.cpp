/*
 * Builds rows that show veyl composition frames, either from the row prefab or as blank
 * placeholders. The static create names the object after its index, makes it under the parent and
 * hands the composition to setVeylParam, which switches between the filled and the empty look. The
 * form matters only for the text key the effect value is formatted with.
 */
#include "game/custom/UI_VeylStatusItem.h"

#include "game/custom/CustomKit.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::EquipmentVeylCompositionParam;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_VeylStatusItem, "", "Tovrin1.dll") {
    using S = UI_VeylStatusItem;
    klass.Fields<&S::compositionPanel, &S::noCompositionLabel, &S::titleLabel, &S::valueLabel, &S::newIcon,
                 &S::rankIcon, &S::elementIcon, &S::elementTextIcon>();
}

// The sign is taken off before formatting and put back in front, so -7 becomes "-007_", while 1234
// keeps all its digits as "1234_".
std::string UI_VeylStatusItem::RowName(int32_t index) {
    // Three digits at least, the sign before them as a number format puts it.
    char digits[16];
    // The index is widened before it is negated, because the lowest int32_t has no positive
    // counterpart in 32 bits.
    std::snprintf(digits, sizeof digits, "%03lld", index < 0 ? -static_cast<long long>(index) : (long long)index);
    return (index < 0 ? "-" : "") + std::string(digits) + "_";
}

const char16_t* UI_VeylStatusItem::EffectKey(Form form) {
    return form == Form::Bike ? u"Label_UI_VeylDecomposeItem_Bike_EffectValue"
                              : u"Label_UI_VeylDecomposeItem_WeaponEffectValue";
}

Obj<GameObject> UI_VeylStatusItem::create(const Obj<GameObject>& parent, const EquipmentVeylCompositionParam& veylParam,
                                          int32_t index, int64_t addVeylParamId, bool isDummy, Form form) {
    const String name = String::FromUTF8(RowName(index));
    if (isDummy) {
        Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_DummyItem"), name, parent, true);
        // The component is added to the dummy here and setVeylParam is not called, so veylParam,
        // addVeylParamId and form have no effect on a placeholder.
        if (go != nullptr)
            go->AddComponent<UI_VeylStatusItem>()->IsDummy = true;
        return go;
    }
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_VeylStatusItem"), name, parent, true);
    Obj<UI_VeylStatusItem> row = go != nullptr ? go->GetComponent<UI_VeylStatusItem>() : Obj<UI_VeylStatusItem>();
    // Without the component the caller still gets the created object, unfilled, or null when the
    // prefab itself could not be made.
    if (row == nullptr) {
        Logger::warning("[UI_VeylStatusItem] the prefab carries no row");
        return go;
    }
    row->setVeylParam(veylParam, addVeylParamId, form);
    row->IsDummy = false;
    return go;
}

void UI_VeylStatusItem::setVeylParam(const EquipmentVeylCompositionParam& p, int64_t addVeylParamId, Form form) {
    if (p.Id == 0) {
        // An empty frame: the composition's widgets keep their prefab state.
        Show(compositionPanel, false);
        Show(noCompositionLabel, true);
        return;
    }
    Show(compositionPanel, true);
    Show(noCompositionLabel, false);
    SetText(titleLabel, Localization::Get(Text(p.CompositionName)));
    SetText(valueLabel, String::Format(Localization::Get(EffectKey(form)), Decimal(p.EffectValue)));
    // An addVeylParamId of 0 marks no row as new, since a composition with id 0 has already
    // returned above.
    Show(newIcon, p.Id == addVeylParamId);
    SetSprite(rankIcon, MenuHelper::getVeylCompositionResultSpriteName(p.CompositionRank));
    SetSprite(elementIcon, MenuHelper::getElementTypeSpriteName(p.Element));
    SetSprite(elementTextIcon, MenuHelper::getElementTypeTextSpriteName(p.Element));
}
