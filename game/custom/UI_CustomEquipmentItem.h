#pragma once

// One entry of the newly usable equipment window ("Prefabs/UI/UI_CustomEquipmentItem"): a weapon or bike the
// player can now create or strengthen, with its icon, marks, level against its cap, key value, composition badges
// and the create or strengthen text, greyed when the player lacks the Kor. Each record is a row of the window's
// PlaceholderList whose data is read from the local database (an unlock row for a creation, the player's row
// otherwise, `Source`); the list makes the full entry from its row's second frame once the data is there and its
// world y is strictly inside the view's middle band. A tap sends the window the entry itself with the message of its
// kind ("onClick_UnlockWeapon", "onClick_UnlockBike", "onClick_Weapon", "onClick_Bike"); the window reads the row
// from it. Main thread only; the reads answer on the main thread.

#include "game/data/model/BikeRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/SessionRecords.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/menu/grids/ListGrids.h"

#include <memory>

class UILabel;
class UISprite;

class UI_CustomEquipmentItem : public ListItemBase, public CustomEquipmentGrid::ICustomEquipment {
    TAVRO_SCRIPT_CLASS(UI_CustomEquipmentItem, ListItemBase)
public:
    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> newObject, equipObject, favoriteObject, isAntiEnemy;
    Obj<UISprite> rarity;
    Obj<UILabel> name, level, parameterLabel, parameterValue;
    Obj<TavroEngine::GameObject> overLimitObject;
    Obj<UILabel> overLimitLabel;
    Obj<TavroEngine::GameObject> veylCompositionObject;
    Obj<UILabel> veylCompositionLabel, customTypeLabel;
    Obj<TavroEngine::GameObject> Target, Parent;

    std::shared_ptr<::CustomEquipment> Record;
    std::shared_ptr<Tovrin1::Model::Weapon> WeaponData;
    std::shared_ptr<Tovrin1::Model::Bike> BikeData;
    std::shared_ptr<Tovrin1::Model::UnlockWeapon> UnlockWeaponData;
    std::shared_ptr<Tovrin1::Model::UnlockBike> UnlockBikeData;

    const ::CustomEquipment* CustomEquipmentData() const override { return Record.get(); }

    // A record and what its read brought: the unlock row (and the row made from it) for a creation, the player's
    // weapon or bike otherwise.
    struct Source {
        ::CustomEquipment record;
        std::shared_ptr<Tovrin1::Model::Weapon> weapon;
        std::shared_ptr<Tovrin1::Model::Bike> bike;
        std::shared_ptr<Tovrin1::Model::UnlockWeapon> unlockWeapon;
        std::shared_ptr<Tovrin1::Model::UnlockBike> unlockBike;
        bool ready() const { return weapon != nullptr || bike != nullptr; }
    };
    // Starts the local read the record names; its answer fills `source` later. A read that cannot start (no
    // database) leaves it waiting.
    static void read(const std::shared_ptr<Source>& source);
    // The full entry of a source whose row has arrived (the unlock row's form when it has one); null before.
    static Obj<UI_CustomEquipmentItem> create(const Obj<TavroEngine::GameObject>& parent,
                                              const Obj<TavroEngine::GameObject>& target, const Source& source);
    // The full entry of a row (the unlock overloads show the row made from the creatable item).
    static Obj<UI_CustomEquipmentItem> create(const Obj<TavroEngine::GameObject>& parent,
                                              const Obj<TavroEngine::GameObject>& target,
                                              const ::CustomEquipment& record, const Tovrin1::Model::Weapon& weapon);
    static Obj<UI_CustomEquipmentItem> create(const Obj<TavroEngine::GameObject>& parent,
                                              const Obj<TavroEngine::GameObject>& target,
                                              const ::CustomEquipment& record, const Tovrin1::Model::Bike& bike);
    static Obj<UI_CustomEquipmentItem> create(const Obj<TavroEngine::GameObject>& parent,
                                              const Obj<TavroEngine::GameObject>& target,
                                              const ::CustomEquipment& record,
                                              const Tovrin1::Model::UnlockWeapon& unlockWeapon);
    static Obj<UI_CustomEquipmentItem> create(const Obj<TavroEngine::GameObject>& parent,
                                              const Obj<TavroEngine::GameObject>& target,
                                              const ::CustomEquipment& record,
                                              const Tovrin1::Model::UnlockBike& unlockBike);

    void setWeaponData(const ::CustomEquipment& record, const Tovrin1::Model::Weapon& weapon,
                       const Tovrin1::Model::UnlockWeapon* unlockWeapon);
    void setBikeData(const ::CustomEquipment& record, const Tovrin1::Model::Bike& bike,
                     const Tovrin1::Model::UnlockBike* unlockBike);
    void onClick_Item();

    // The message the entry's tap sends for what it holds; null when it holds nothing yet.
    static const char16_t* ClickMessageOf(bool unlockWeapon, bool unlockBike, bool weapon, bool bike);
};
