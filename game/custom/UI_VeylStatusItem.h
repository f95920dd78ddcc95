#pragma once

// One veyl composition frame as a read-only row ("Prefabs/UI/UI_VeylStatusItem"), in the status panels' veyl tab
// and the veyl boxes: a filled frame shows its name, effect value, rank and element; an empty frame (id 0) only its
// "empty" text; the composition just added carries the new mark. The weapon and bike forms differ only in the
// effect value's key. A placeholder row ("Prefabs/UI/UI_DummyItem" with this component) stays blank. Main thread
// only.

#include "game/data/model/EquipmentRecords.h"
#include "game/data/util/GameObjectUtils.h"

#include <string>

class UILabel;
class UISprite;

class UI_VeylStatusItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_VeylStatusItem, MyScriptBehaviour)
public:
    enum class Form : int32_t { Weapon = 0, Bike = 1 };
    Obj<TavroEngine::GameObject> compositionPanel, noCompositionLabel, newIcon;
    Obj<UILabel> titleLabel, valueLabel;
    Obj<UISprite> rankIcon, elementIcon, elementTextIcon;
    bool IsDummy = false;

    // The row named by its index ("007_" for 7) under `parent`; with `isDummy` a blank placeholder.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::EquipmentVeylCompositionParam& veylParam,
                                               int32_t index, int64_t addVeylParamId, bool isDummy, Form form);
    void setVeylParam(const Tovrin1::Model::EquipmentVeylCompositionParam& veylParam, int64_t addVeylParamId,
                      Form form);

    // The object name of row `index` ("{0:D3}_").
    static std::string RowName(int32_t index);
    // The effect value's text key of each form.
    static const char16_t* EffectKey(Form form);
};
