/*
 * Shows one weapon or bike that can be created or strengthened, as an entry that reports taps to
 * its window. read looks up the row behind a record and fills a shared Source when the answer
 * comes; create then turns a filled Source into an entry, picking the overload by which rows are
 * present. For a creation, the unlock row is kept next to a weapon or bike built from it, so one
 * drawing path serves owned and not yet created equipment. A tap chooses its message from the rows
 * the entry holds.
 */
#include "game/custom/UI_CustomEquipmentItem.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomRules.h"
#include "game/custom/ModelView.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Bike;
using Tovrin1::Model::UnlockBike;
using Tovrin1::Model::UnlockWeapon;
using Tovrin1::Model::Weapon;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_CustomEquipmentItem, "", "Tovrin1.dll") {
    using S = UI_CustomEquipmentItem;
    // The listed members are the widgets and Target. The rows the entry stands for are set in code
    // by setWeaponData and setBikeData.
    klass.Fields<&S::icon, &S::iconBg, &S::newObject, &S::equipObject, &S::favoriteObject, &S::isAntiEnemy, &S::rarity,
                 &S::name, &S::level, &S::parameterLabel, &S::parameterValue, &S::overLimitObject, &S::overLimitLabel,
                 &S::veylCompositionObject, &S::veylCompositionLabel, &S::customTypeLabel, &S::Target>();
    klass.Method<&S::onClick_Item>();
}

namespace {

// This one test picks the table read for a record and the caption drawn on its entry, so the two
// agree.
bool IsCreateRecord(const ::CustomEquipment& record) {
    return record.CustomType == GameEnum::CustomExecuteType::Create;
}

// A read whose answer fills its source. The reads report no failure of their own; one that cannot start (no
// database) leaves the row waiting.
template <class Row, class Store>
void ReadEquipmentRow(void (*read)(Tovrin1::Network::RowCallback<Row>, const NString&), const NString& id,
                      Store store) {
    // Only a failure to start the read is caught here. If the read answers without a row, store is
    // not called and the source stays as empty as before.
    try {
        read({[store](std::optional<Row> row) {
                  if (row)
                      store(*row);
              },
              [] {}},
             id);
    } catch (const System::Exception&) {
        Logger::warning("[UI_CustomEquipmentItem] no local database to read from");
    }
}

Obj<UI_CustomEquipmentItem> MakeEquipmentEntry(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                               const char16_t* kind, const NString& id) {
    // The object's name is the kind followed by the id, so id "abc" under the weapon prefix
    // becomes "UI_CustomEquipmentItem_Weapon_abc".
    Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_CustomEquipmentItem"), String(kind) + Text(id), parent, true);
    Obj<UI_CustomEquipmentItem> entry =
        go != nullptr ? go->GetComponent<UI_CustomEquipmentItem>() : Obj<UI_CustomEquipmentItem>();
    // A null result covers both a prefab that could not be made and one without this component;
    // the create overloads test for it before filling anything.
    if (entry == nullptr)
        return entry;
    entry->Target = target;
    entry->Parent = parent;
    return entry;
}

} // namespace

const char16_t* UI_CustomEquipmentItem::ClickMessageOf(bool unlockWeapon, bool unlockBike, bool weapon, bool bike) {
    // The unlock rows are tested first because a creation entry holds two rows, the unlock row and
    // the equipment built from it. With unlockWeapon and weapon both true the answer is
    // "onClick_UnlockWeapon"; testing weapon first would report it as an owned one.
    if (unlockWeapon)
        return u"onClick_UnlockWeapon";
    if (unlockBike)
        return u"onClick_UnlockBike";
    if (weapon)
        return u"onClick_Weapon";
    if (bike)
        return u"onClick_Bike";
    // No row means no message, and onClick_Item then sends nothing.
    return nullptr;
}

void UI_CustomEquipmentItem::read(const std::shared_ptr<Source>& source) {
    if (source == nullptr)
        return;
    // The reference stays valid for the whole call because source holds the record. The callbacks
    // below capture the shared pointer itself, which keeps the source alive until a late answer
    // arrives, even if the caller has let go of it.
    const ::CustomEquipment& record = source->record;
    // Whatever is not a weapon is read as a bike, so a new item type would need its own branch
    // here.
    const bool weapon = record.ItemType == GameEnum::Item::Weapon;
    if (weapon && IsCreateRecord(record))
        ReadEquipmentRow<UnlockWeapon>(&RequestHelper::getUnlockWeapon, record.Id, [source](const UnlockWeapon& row) {
            // Both rows are set in the same callback, the unlock row first. create takes a weapon
            // without an unlock row for an owned one, so a weapon must not appear here on its own.
            source->unlockWeapon = std::make_shared<UnlockWeapon>(row);
            source->weapon = std::make_shared<Weapon>(Weapon::createWeapon(row));
        });
    else if (weapon)
        ReadEquipmentRow<Weapon>(&RequestHelper::getWeapon, record.Id,
                                 [source](const Weapon& row) { source->weapon = std::make_shared<Weapon>(row); });
    else if (IsCreateRecord(record))
        ReadEquipmentRow<UnlockBike>(&RequestHelper::getUnlockBike, record.Id, [source](const UnlockBike& row) {
            // Same pairing as for weapons: the bike is built from the unlock row and stands beside
            // it.
            source->unlockBike = std::make_shared<UnlockBike>(row);
            source->bike = std::make_shared<Bike>(Bike::createBike(row));
        });
    else
        ReadEquipmentRow<Bike>(&RequestHelper::getBike, record.Id,
                               [source](const Bike& row) { source->bike = std::make_shared<Bike>(row); });
}

Obj<UI_CustomEquipmentItem> UI_CustomEquipmentItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                           const Source& source) {
    // The weapon or bike decides whether there is anything to show, and the unlock row only
    // decides which overload draws it. A creation therefore goes to the unlock overload although
    // its weapon is set as well.
    if (source.weapon != nullptr)
        return source.unlockWeapon != nullptr ? create(parent, target, source.record, *source.unlockWeapon)
                                              : create(parent, target, source.record, *source.weapon);
    if (source.bike != nullptr)
        return source.unlockBike != nullptr ? create(parent, target, source.record, *source.unlockBike)
                                            : create(parent, target, source.record, *source.bike);
    // Reached while the read has not answered, or when it found no row; the caller gets null and
    // no object is made.
    return Obj<UI_CustomEquipmentItem>();
}

Obj<UI_CustomEquipmentItem> UI_CustomEquipmentItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                           const ::CustomEquipment& record, const Weapon& weapon) {
    Obj<UI_CustomEquipmentItem> entry =
        MakeEquipmentEntry(parent, target, u"UI_CustomEquipmentItem_Weapon_", weapon.Id);
    // The null unlock row marks the entry as owned equipment, which makes a tap send
    // "onClick_Weapon".
    if (entry != nullptr)
        entry->setWeaponData(record, weapon, nullptr);
    return entry;
}

Obj<UI_CustomEquipmentItem> UI_CustomEquipmentItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                           const ::CustomEquipment& record, const Bike& bike) {
    Obj<UI_CustomEquipmentItem> entry = MakeEquipmentEntry(parent, target, u"UI_CustomEquipmentItem_Bike_", bike.Id);
    if (entry != nullptr)
        entry->setBikeData(record, bike, nullptr);
    return entry;
}

Obj<UI_CustomEquipmentItem> UI_CustomEquipmentItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                           const ::CustomEquipment& record,
                                                           const UnlockWeapon& unlockWeapon) {
    Obj<UI_CustomEquipmentItem> entry =
        MakeEquipmentEntry(parent, target, u"UI_CustomEquipmentItem_Weapon_", unlockWeapon.Id);
    // The weapon built here is a temporary that lasts only for this call, which is enough because
    // setWeaponData stores its own copy.
    if (entry != nullptr)
        entry->setWeaponData(record, Weapon::createWeapon(unlockWeapon), &unlockWeapon);
    return entry;
}

Obj<UI_CustomEquipmentItem> UI_CustomEquipmentItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                           const ::CustomEquipment& record,
                                                           const UnlockBike& unlockBike) {
    Obj<UI_CustomEquipmentItem> entry =
        MakeEquipmentEntry(parent, target, u"UI_CustomEquipmentItem_Bike_", unlockBike.Id);
    // As with weapons, the temporary bike is copied inside, and the unlock row passed beside it
    // makes a tap send "onClick_UnlockBike".
    if (entry != nullptr)
        entry->setBikeData(record, Bike::createBike(unlockBike), &unlockBike);
    return entry;
}

namespace {

// The marks, level, badges, create or strengthen text and filter both kinds share.
struct CustomEquipmentEntryLook {
    // setWeaponData and setBikeData fill this struct by position, so the order of the fields is
    // part of the contract. Swapping two neighbours of the same type, such as level and cap or
    // equipped and inPreset, would still compile and show the wrong values.
    GameEnum::Item kind;
    GameEnum::Rarity rarity;
    NString name, assetName;
    int64_t level, cap, compositionCount, veylFrameCount;
    bool equipped, inPreset, isNew, isProtected, antiEnemy;
    const char16_t* parameterKey;
    int64_t parameter;
};

void FillCustomEquipmentEntry(UI_CustomEquipmentItem& e, const ::CustomEquipment& record,
                              const CustomEquipmentEntryLook& look) {
    // Only widgets are written from here on; the rows a tap depends on are stored by the callers
    // beforehand.
    LoadIcon(e.icon, look.assetName);
    SetSprite(e.iconBg, MenuHelper::getIconBgSpriteName(look.kind, look.rarity, GameEnum::IconBackground::KorAndGem));
    SetText(e.name, Localization::Get(Text(look.name)));
    // Level 12 with a cap of 60 reads "12/60".
    SetText(e.level, String::Format(String(u"{0}/{1}"), Decimal(look.level), Decimal(look.cap)));
    // Being equipped and being in a preset share one mark: the rule decides whether it shows at
    // all and whether it takes the preset look.
    const Tovrin1::Custom::EquipLook equip = Tovrin1::Custom::EquipLookOf(look.equipped, look.inPreset);
    Show(e.equipObject, equip.shown);
    MenuHelper::setPresetEquip(e.equipObject, equip.presetLook);
    Show(e.newObject, look.isNew);
    Show(e.favoriteObject, look.isProtected);
    Show(e.isAntiEnemy, look.antiEnemy);
    SetSprite(e.rarity, MenuHelper::getRaritySpriteName(look.rarity));
    // A count of 0 hides the badge. Its text is written regardless, which has no visible effect
    // while the badge is hidden.
    Show(e.overLimitObject, look.compositionCount > 0);
    SetText(e.overLimitLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_OverLimit"),
                                             Decimal(look.compositionCount)));
    // Follows the same rule as the badge above but with its own count, so an entry can show either
    // badge, both or neither.
    Show(e.veylCompositionObject, look.veylFrameCount > 0);
    SetText(e.veylCompositionLabel,
            String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_VeylCompose"),
                           Decimal(look.veylFrameCount)));
    SetText(e.parameterLabel, Localization::Get(look.parameterKey));
    SetText(e.parameterValue, Decimal(look.parameter));
    SetText(e.customTypeLabel, Localization::Get(IsCreateRecord(record) ? u"Label_UI_CustomEquipmentItem_Create"
                                                                        : u"Label_UI_CustomEquipmentItem_Strengthen"));
    // The shortage comes from the record, not from the weapon or bike row, so the filter is only
    // as current as the record passed in.
    e.enableFilter(record.KorShortage);
}

} // namespace

void UI_CustomEquipmentItem::setWeaponData(const ::CustomEquipment& record, const Weapon& weapon,
                                           const UnlockWeapon* unlockWeapon) {
    Logger::info("[UI_CustomEquipmentItem] " + weapon.AssetName().value_or(""));
    // Null for an owned weapon. The tap tests this pointer first, so it has to be reset rather
    // than left over from an earlier fill.
    UnlockWeaponData = unlockWeapon != nullptr ? std::make_shared<UnlockWeapon>(*unlockWeapon) : nullptr;
    Record = std::make_shared<::CustomEquipment>(record);
    WeaponData = std::make_shared<Weapon>(weapon);
    // May be null; the entry is then drawn as neither equipped nor in a preset.
    const User* my = My();
    // The cap is the base limit plus the raised part, so a limit of 50 with 10 over shows 60. The
    // anti-enemy mark is judged at the server time of this call and does not change until the
    // entry is filled again.
    FillCustomEquipmentEntry(*this, record,
                             {GameEnum::Item::Weapon, weapon.Rarity, weapon.Name, weapon.AssetName(), weapon.Level,
                              weapon.LimitLevel + weapon.OverLimitLevel, weapon.CompositionCount,
                              weapon.VeylCompositionFrameCount, my != nullptr && weapon.Id == my->EquipWeaponId,
                              my != nullptr && my->isPresetWeapon(weapon.Id), weapon.IsNew, weapon.Protected,
                              weapon.isAntiEnemyEnable(ServerTime()), u"Label_Menu_Common_Weapon_TotalAttackPower",
                              weapon.getTotalAttackPower()});
}

void UI_CustomEquipmentItem::setBikeData(const ::CustomEquipment& record, const Bike& bike,
                                         const UnlockBike* unlockBike) {
    Logger::info("[UI_CustomEquipmentItem] " + bike.AssetName().value_or(""));
    // Keeps the same rule as the weapon side: set for a creation, null for an owned bike.
    UnlockBikeData = unlockBike != nullptr ? std::make_shared<UnlockBike>(*unlockBike) : nullptr;
    Record = std::make_shared<::CustomEquipment>(record);
    BikeData = std::make_shared<Bike>(bike);
    const User* my = My();
    // Unlike a weapon, a bike gives its cap through CurrentLimitLevel, and its parameter is the
    // hit points instead of the total attack power.
    FillCustomEquipmentEntry(*this, record,
                             {GameEnum::Item::Bike, bike.Rarity, bike.Name, bike.AssetName(), bike.Level,
                              bike.CurrentLimitLevel(), bike.CompositionCount, bike.VeylCompositionFrameCount,
                              my != nullptr && bike.Id == my->EquipBikeId, my != nullptr && my->isPresetBike(bike.Id),
                              bike.IsNew, bike.Protected, bike.isAntiEnemyEnable(ServerTime()),
                              u"Label_Menu_Common_Bike_HitPoint", bike.HitPoint});
}

void UI_CustomEquipmentItem::onClick_Item() {
    Logger::info("Click => CustomEquipmentItem");
    // The choice rests on which rows are held at the moment of the tap, not on the record's type.
    const char16_t* message = ClickMessageOf(UnlockWeaponData != nullptr, UnlockBikeData != nullptr,
                                             WeaponData != nullptr, BikeData != nullptr);
    if (message == nullptr || Target == nullptr)
        return;
    // Rows are not script objects: the entry goes with the message and the window reads its row from it.
    Target->SendMessage(String(message), Ref<System::Object>(this),
                        TavroEngine::SendMessageOptions::DontRequireReceiver);
}
