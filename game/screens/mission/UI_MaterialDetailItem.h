#pragma once

// One weapon or bike of the reward material panel: the parameter record the panel fills for each entry
// (cEquipmentParameter, with the equipment's icon and up to five material slots of cEquipMaterialIconParam) and the
// list entry that shows it (UI_MaterialDetailItem: name, level and limit, attack or defence, over-limit and veyl
// counts, the anti-enemy and equipped marks, and per material its icon, the count needed and the count missing).
// The material whose information is open is highlighted in every entry. An entry copies what it shows at once, so
// one record can be refilled for the next entry. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/script/api/GameObject.h"
#include "game/data/model/GameEnum.h"
#include "game/data/util/GameObjectUtils.h"
#include "platform/runtime/Array.h"

class UILabel;

namespace Tovrin1::Roulette::MaterialInfo {

enum class eEquipmentType : int32_t { WEAPON = 0, BIKE = 1 };

class cEquipMaterialIconParam {
public:
    std::string IconAssetName;
    std::string MaterialId; // not set for an equipment's own icon
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    GameEnum::IconBackground Background = GameEnum::IconBackground::KorAndGem;
    int32_t ProsessionCount = 0; // -1: the player has no such item
    int32_t NeedCount = 0;       // -1: an empty slot
};

class cEquipmentParameter {
public:
    static constexpr int32_t MaterialLength = 5;

    cEquipmentParameter();
    // Marks the slots from `materialCount` on as empty.
    void SetEmptyMaterial(int32_t materialCount);

    std::string EquipmentName; // a localisation key
    std::shared_ptr<cEquipMaterialIconParam> EquipIcon;
    int32_t CurrentLevel = 0, MaxLevel = 0;
    eEquipmentType EquipType = eEquipmentType::WEAPON;
    int32_t EquipParameter = 0;
    int32_t OverLimitCount = 0, VeylCount = 0;
    bool IsAntiEnemy = false, IsCurrentEquip = false;
    std::array<std::shared_ptr<cEquipMaterialIconParam>, MaterialLength> MaterialIconParam;
    std::string SelectedMaterialId;
};

class UI_MaterialDetailItem : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_MaterialDetailItem, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_equipIconObj;
    Obj<UILabel> m_equipNameLabel;
    Obj<UILabel> m_levelLabel;
    Obj<UILabel> m_equipParameterLabel;
    Obj<UILabel> m_equipParameterValueLabel;
    Obj<UILabel> m_overLimitLabel;
    Obj<UILabel> m_veylLabel;
    Obj<TavroEngine::GameObject> m_antiEnemyObj;
    Obj<TavroEngine::GameObject> m_equipObj;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_materialInfoObjs;

    // "Prefabs/UI/UI_materialDetailItem" under `parentObj` as the active object "equip", filled; none without the
    // layout or its component (the object is then destroyed).
    static Obj<TavroEngine::GameObject> Create(const Obj<TavroEngine::GameObject>& parentObj,
                                               const cEquipmentParameter* equipParam);
    void setEquipmentParameter(const cEquipmentParameter* equipParam);

    // Each acts only when the object's own name is `objName`.
    static void setLabel(const Obj<TavroEngine::GameObject>& obj, const char* objName, const System::String& text);
    static void setSprite(const Obj<TavroEngine::GameObject>& obj, const char* objName,
                          const System::String& spriteName, bool enable);
    static void setIcon(const Obj<TavroEngine::GameObject>& obj, const char* objName, const std::string& iconAssetName);
    static void setEnable(const Obj<TavroEngine::GameObject>& obj, const char* objName, bool enable);

    static void setIcon(const Obj<TavroEngine::GameObject>& iconObj, const cEquipMaterialIconParam& param,
                        const std::string& selectedMaterialId);
    static void setEquipMaterialParameter(const Obj<TavroEngine::GameObject>& materialObj,
                                          const cEquipMaterialIconParam& material,
                                          const std::string& selectedMaterialId);
    static void setMaterialNeedParameter(const Obj<TavroEngine::GameObject>& obj, int32_t count);
    static void setMaterialProsessionParameter(const Obj<TavroEngine::GameObject>& obj, int32_t remaining);
    // How many are still missing: needed minus owned (an unknown -1 owns none), never below 0.
    static int32_t RemainingCount(int32_t needCount, int32_t prosessionCount);
};

} // namespace Tovrin1::Roulette::MaterialInfo
