#pragma once

// The orbium evolution's result ("Menu_Custom_Orbium_ResultEvolve") on the orbium's result mechanism: the achievement
// bar, then the equipped weapon read again into gv.CurrentEquipWeapon (a failed read is the data-read error 218), then
// the card; its cool time is shown in seconds. Main thread only.

#include "game/custom/UI_Custom_Orbium_ResultScreen.h"
#include "game/data/model/WeaponRows.h"

#include <optional>

class UI_Custom_Orbium_ResultEvolve : public UI_Custom_Orbium_ResultScreen {
    TAVRO_SCRIPT_CLASS(UI_Custom_Orbium_ResultEvolve, UI_Custom_Orbium_ResultScreen)
public:
    void onGetWeapon(std::optional<Tovrin1::Model::Weapon> weapon);

protected:
    void show() override;
    System::String coolTimeText(int64_t recoveryTime) const override;

private:
    uint32_t m_ReadSerial = 0;
};
