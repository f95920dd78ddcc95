#pragma once

// One weapon design's creation ("Menu_Custom_Weapon_Create", on gv.UnlockSelectWeapon): the preview
// ("/pre_composition" with category Weapon and execute type Create) is asked first and its arrival builds the screen:
// the weapon it gives in the status panel, its Kor cost (red when the player's Kor is short), every material with
// the count needed and the count held (read one a frame), the fever gauge (whose rate fills the great-success line),
// then the fade-in. Execute asks in the icon box and sends "/create_weapon" with no check of its own. The presentation
// (`direction`) runs until `directionSecond`, a touch or the back key; one voice of `voiceClips` plays once, at
// `voiceStartSec` or when the presentation ends before it; then "Menu_Custom_Weapon_ResultCreate" opens on
// gv.CreateWeaponResult. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/custom/CompositionFrame.h"
#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class UILabel;
class UI_WeaponStatus;
class UI_CreateMaterialItem;
namespace TavroEngine {
class AudioClip;
} // namespace TavroEngine

class UI_Custom_Weapon_Create : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_Create, MenuContents)
public:
    Obj<UILabel> successValue, costValue;
    Obj<TavroEngine::GameObject> materialParent, feverParent, direction, weaponStatusParent;
    TavroEngine::Vector3 feverPosition;
    float directionSecond = 10.0f;
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> voiceClips;
    float voiceStartSec = 0.5f;
    Obj<UI_WeaponStatus> weaponStatus;

    std::shared_ptr<Tovrin1::Model::UnlockWeapon> SelectedWeaponData;
    std::vector<Obj<UI_CreateMaterialItem>> MaterialObjectList;
    size_t GetMaterialIndex = 0;
    bool IsMaterialDataGetting = false;
    bool IsPlayVoice = false;
    Tovrin1::Custom::CompositionFrame Frame; // the presentation's clock and veil

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void Update();

    void preComposition();
    void onPreComposition();
    void onPreCompositionFailed(int errorCode);
    void onClick_Execute();
    void onClick_Back();
    void onClick_MaterialIcon(Obj<UI_CreateMaterialItem> item);
    void onChargeFeverGauge(int32_t greatSuccessProb);
    void createWeapoon();
    void onCreateWeapon(std::shared_ptr<Tovrin1::Model::Weapon> newWeapon);
    void onCreateWeaponFailed(int errorCode);
    void endDirection();
    void playVoice();

    class Listener;

private:
    std::shared_ptr<Listener> m_Listener;
    uint32_t m_ReadSerial = 0; // of the material list; a row read for an earlier list is dropped
};
