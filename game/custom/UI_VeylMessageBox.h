#pragma once

// The veyl boxes of the over-limit material choice: a Yes/No box in the screen's layout that shows, under the
// caller's message, what a bike or weapon carries in veyl: its used against available composition frames, its
// over-limit count and one row per composition frame (UI_VeylStatusItem, none marked new). setData fills and shows
// it, open gives the message and the callback; a button or the owner's close() empties and hides it and reports the
// answer (close() answers No). The callback stays set, so a later close calls it again. Main thread only.

#include "game/data/model/BikeRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/GameObjectUtils.h"

#include <functional>
#include <memory>
#include <vector>

class UILabel;

class UI_VeylMessageBox : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_VeylMessageBox, MyScriptBehaviour)
public:
    enum class Selected : int32_t { Yes = 0, No = 1, Ok = 2 };
    using ClickEventHandler = std::function<void(Selected)>;
    Obj<UILabel> messageLabel, veylCount, overLimitCount;
    Obj<TavroEngine::GameObject> veylScrollView, veylParent;
    int32_t initializeListCount = 5;
    ClickEventHandler Handler;
    // The rows of the last fill; none after a close.
    std::shared_ptr<std::vector<Obj<TavroEngine::GameObject>>> createList;

    void open(const System::String& message, ClickEventHandler handler);
    void close(Selected selected);
    void close() { close(Selected::No); }
    void onClick_Yes() { close(Selected::Yes); }
    void onClick_No() { close(Selected::No); }
    bool isOpen();

protected:
    void fill(int64_t frameCount, int64_t limitFrameCount, int64_t compositionCount,
              std::vector<Tovrin1::Model::EquipmentVeylCompositionParam>& params, bool bike);
};

class UI_BikeVeylMessageBox : public UI_VeylMessageBox {
    TAVRO_SCRIPT_CLASS(UI_BikeVeylMessageBox, UI_VeylMessageBox)
public:
    std::shared_ptr<Tovrin1::Model::Bike> BikeData;
    void setData(const Tovrin1::Model::Bike& bikeData);
};

class UI_WeaponVeylMessageBox : public UI_VeylMessageBox {
    TAVRO_SCRIPT_CLASS(UI_WeaponVeylMessageBox, UI_VeylMessageBox)
public:
    std::shared_ptr<Tovrin1::Model::Weapon> WeaponData;
    void setData(const Tovrin1::Model::Weapon& weaponData);
};
