/*
 * Drives the preset screen as a chain that starts in onEnter with the user's committed preset and
 * runs again whenever a preset press is confirmed. setPresetData restyles the buttons, blanks both
 * panels and starts three reads in a row: weapon, its orbiums, then bike. The panels are filled
 * after the last answer. m_ReadSerial ties those answers to the selection that asked for them, and
 * SelectPresetNum holds the choice until onLeave compares it with the user's SetPresetNum. If they
 * differ, the leave handler is kept and the base leave runs only from the accepting answer.
 */
#include "game/custom/UI_ChangeEquip.h"

#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/gui3d/model/mbCommonModel2.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/TweenColor.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Bike;
using Tovrin1::Model::Orbium;
using Tovrin1::Model::Weapon;
using Tovrin1::Network::RequestHelper;

// Ties the screen's fields and press handlers to the script class, where the handlers are
// registered one by one. weaponState, bikeState and SelectPresetNum are not in the field list;
// onEnter gives them their values on each entry.
TAVRO_REGISTER_SCRIPT_CLASS(UI_ChangeEquip, "", "Tovrin1.dll") {
    klass.Fields<
        &UI_ChangeEquip::weaponName, &UI_ChangeEquip::weaponLevel, &UI_ChangeEquip::weaponIconBg,
        &UI_ChangeEquip::weaponIcon, &UI_ChangeEquip::weaponRarity, &UI_ChangeEquip::weaponIconAntiEnemy,
        &UI_ChangeEquip::weaponOrbium, &UI_ChangeEquip::weaponOrbiumLockIcon, &UI_ChangeEquip::weaponOrbiumBackGround,
        &UI_ChangeEquip::orbiumConnection, &UI_ChangeEquip::bikeName, &UI_ChangeEquip::bikeClass,
        &UI_ChangeEquip::bikeIconBg, &UI_ChangeEquip::bikeRarity, &UI_ChangeEquip::bikeIcon,
        &UI_ChangeEquip::bikeIconAntiEnemy, &UI_ChangeEquip::CostumeName, &UI_ChangeEquip::CostumeClass,
        &UI_ChangeEquip::weaponStrengthenButton, &UI_ChangeEquip::weaponStrengthenLabel,
        &UI_ChangeEquip::bikeStrengthenButton, &UI_ChangeEquip::bikeStrengthenLabel, &UI_ChangeEquip::presetButtons,
        &UI_ChangeEquip::presetButtonsSprite, &UI_ChangeEquip::presetButtonsEffect, &UI_ChangeEquip::presetButtonsTween,
        &UI_ChangeEquip::selectOnButtonSprite, &UI_ChangeEquip::selectOffButtonSprite>();
    klass.Method<&UI_ChangeEquip::onClick_Preset1>();
    klass.Method<&UI_ChangeEquip::onClick_Preset2>();
    klass.Method<&UI_ChangeEquip::onClick_Preset3>();
    klass.Method<&UI_ChangeEquip::onClick_Preset4>();
    klass.Method<&UI_ChangeEquip::onClick_Preset5>();
    klass.Method<&UI_ChangeEquip::onClick_ChangeEquipWeapon>();
    klass.Method<&UI_ChangeEquip::onClick_EquipWeaponStrengthen>();
    klass.Method<&UI_ChangeEquip::onClick_ChangeEquipWeaponOrbium>();
    klass.Method<&UI_ChangeEquip::onClick_WeaponInfo>();
    klass.Method<&UI_ChangeEquip::onClick_ChangeEquipBike>();
    klass.Method<&UI_ChangeEquip::onClick_EquipBikeStrengthen>();
    klass.Method<&UI_ChangeEquip::onClick_BikeInfo>();
    klass.Method<&UI_ChangeEquip::onClick_Back>();
}

// Passes the answer of the preset change to the screen. The screen handle is tested when the
// answer arrives, not when the request is sent, because the screen may have changed in between.
// One instance is made on the first send and reused for later ones.
class UI_ChangeEquip::Listener : public Tovrin1::Network::ChangeEquipPresetListener::IEventListener {
public:
    explicit Listener(Obj<UI_ChangeEquip> screen) : m_Screen(std::move(screen)) {}
    void onChangeEquipPreset(Tovrin1::Network::ChangeEquipPresetResponse*) override {
        if (m_Screen != nullptr)
            m_Screen->onChangeEquipPreset();
    }
    void onChangeEquipPresetFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onChangeEquipPresetFailed(code);
    }

private:
    Obj<UI_ChangeEquip> m_Screen;
};

using namespace Tovrin1::Custom::Kit;

namespace {
using Tovrin1::Custom::StrengthenState;

// The texts of a strengthen button by its state: (weapon key, bike key).
const char16_t* StateKey(StrengthenState s, bool weapon) {
    // Strengthen leaves the switch and takes the final return, so a value outside the three cases
    // also gets the plain strengthen text and the function never returns null. For example,
    // OverLimit with weapon false gives the bike's OverLimit key.
    switch (s) {
    case StrengthenState::StrengthenLimit:
        return weapon ? u"Label_Menu_Custom_Equip_StrengthenLimitWeapon"
                      : u"Label_Menu_Custom_Equip_StrengthenLimitBike";
    case StrengthenState::OverLimit:
        return weapon ? u"Label_Menu_Custom_Equip_OverLimitWeapon" : u"Label_Menu_Custom_Equip_OverLimitBike";
    case StrengthenState::Strengthen:
        break;
    }
    return weapon ? u"Label_Menu_Custom_Equip_StrengthenWeapon" : u"Label_Menu_Custom_Equip_StrengthenBike";
}

// Shared by the weapon and bike strengthen presses when the item's level equals its
// StrengthenLimit. It passes no callback, so closing the box leads to nothing further.
void MaxLevelBox() {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(String::Empty(), Localization::Get(u"Message_Menu_Custom_ChangeEquip_MaxLevel"), MessageBox::Kind::Ok,
                  nullptr, MessageBox::Selected::No, String(MessageBox::Default_Ok_Text),
                  String(MessageBox::Default_Yes_Text), String(MessageBox::Default_No_Text));
}
} // namespace

// Prepares an empty screen first and starts the reads last. The flag IsChangeEquip, which the
// strengthen presses set to true, is cleared here, so it does not stay set once the user is back
// on this screen.
void UI_ChangeEquip::onEnter(CompleteEventHandler h) {
    MenuContents::onEnter(std::move(h));
    if (gv* g = gv::Instance())
        g->IsChangeEquip = false;
    Obj<UI_ChangeEquip> self(this);
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setCommonBackActive();
        // The header's back button is bound to this screen's own handler, so a press there is
        // logged and moves the tutorial on before the menu goes back.
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(self, [](UI_ChangeEquip& s) { s.onClick_Back(); }));
    }
    initWeaponData(false);
    initBikeData(false);
    if (weaponStrengthenLabel != nullptr)
        weaponStrengthenLabel->set_text(Localization::Get(u"Label_Menu_Custom_Equip_StrengthenWeapon"));
    if (bikeStrengthenLabel != nullptr)
        bikeStrengthenLabel->set_text(Localization::Get(u"Label_Menu_Custom_Equip_StrengthenBike"));
    // Both states must be reset before the preset is selected below, because the reads started
    // there end in setWeaponData and setBikeData, which write the real states. Resetting them
    // afterwards could overwrite an answer that had already come.
    weaponState = bikeState = StrengthenState::StrengthenLimit;
    m_Leaving = false;
    const User* my = My();
    // Without a user the index falls back to 0. setPresetData then finds no user either and fades
    // the screen in empty.
    const int32_t committed = my != nullptr ? my->SetPresetNum : 0;
    SelectPresetNum = committed;
    // Passing false skips the question: entering the screen only restores the committed choice, it
    // does not change it.
    selectPresetButton(committed, false);
    // The menus' diorama with the equipped items; the preset's weapon and bike replace them once read.
    MenuHelper::visibleCharacter(true);
}

// Two ways to the same switch: without confirmation it happens at once, with confirmation only on
// Yes. In the second case SelectPresetNum stays as it was while the box is open, so No leaves the
// buttons and panels untouched. Neither way contacts the server about the change; that waits for
// onLeave.
void UI_ChangeEquip::selectPresetButton(int32_t index, bool isConfirm) {
    if (!isConfirm) {
        SelectPresetNum = index;
        setPresetData();
        return;
    }
    Logger::info("Click => Custom_ChangeEquip_Preset" + std::to_string(index + 1));
    Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr)
        return;
    Obj<UI_ChangeEquip> self(this);
    // The indexes are 0-based and the text 1-based: with preset 0 selected and index 2 pressed,
    // the message gets 1 and 3.
    box->open(
        String::Empty(),
        String::Format(Localization::Get(u"Message_Menu_Custom_ChangeEquip_PresetSelect"), Decimal(SelectPresetNum + 1),
                       Decimal(index + 1)),
        MessageBox::Kind::YesNo,
        [self, index](MessageBox::Selected selected) {
            // The index is captured by value, so the answer applies to the button that was
            // pressed. Any result but Yes is treated as a refusal.
            if (self == nullptr || selected != MessageBox::Selected::Yes)
                return;
            self->SelectPresetNum = index;
            self->setPresetData();
        },
        MessageBox::Selected::No, String(MessageBox::Default_Ok_Text), String(u"Label_Common_Yes"),
        String(MessageBox::Default_Cancel_Text));
}

// Redraws the whole screen for SelectPresetNum, which must already be set. Its callers are the two
// switch paths of selectPresetButton. Every run ends an older read chain by taking a new serial,
// even if the new preset turns out to have nothing to read.
void UI_ChangeEquip::setPresetData() {
    // All five buttons are restyled on each run, so the previously selected one returns to its off
    // look without being remembered.
    for (int32_t i = 0; i < PresetCount; ++i) {
        const bool selected = i == SelectPresetNum;
        const String name = selected ? selectOnButtonSprite : selectOffButtonSprite;
        if (Obj<UISprite> s = At(presetButtonsSprite, i))
            s->set_spriteName(name);
        Obj<UIButton> button = At(presetButtons, i);
        // The button's normal sprite is changed together with the visible sprite. With only the
        // visible one changed, the button would still hold the other look as its normal state and
        // could bring it back.
        if (button != nullptr)
            button->set_normalSprite(name);
        Obj<TweenColor> tween = At(presetButtonsTween, i);
        if (selected) {
            if (button != nullptr)
                button->ResetDefaultColor();
            if (tween != nullptr)
                tween->PlayForward();
        } else {
            if (tween != nullptr) {
                // For a deselected button the tween is rewound and switched off first and the
                // button's colour reset after it, so the reset has the last word. The selected
                // branch goes the other way round: colour reset first, then the tween starts from
                // it.
                tween->ResetToBeginning();
                tween->set_enabled(false);
            }
            if (button != nullptr)
                button->ResetDefaultColor();
        }
        Show(At(presetButtonsEffect, i), selected);
    }
    // The panels are blanked before anything is read, so the former preset's items do not stand
    // under the new selection while the answers are pending. The strengthen buttons are disabled
    // by the same calls, and their handlers also return while myWeapon or myBike is null.
    initWeaponData(false);
    initBikeData(false);
    myWeapon.reset();
    myBike.reset();
    orbiumList.clear();
    // Taken before the early return below, so choosing an empty preset also invalidates reads
    // still running. Example: preset 1 starts with serial 4 and preset 2 with serial 5; the weapon
    // answer for preset 1 still carries 4, differs from m_ReadSerial and is ignored.
    const uint64_t serial = ++m_ReadSerial;
    const User* my = My();
    // The index comes from stored user data and is checked on both sides before use; a preset
    // entry may also be null. The later indexing in the request relies on this test.
    if (my == nullptr || SelectPresetNum < 0 || size_t(SelectPresetNum) >= my->PresetList.size() ||
        my->PresetList[size_t(SelectPresetNum)] == nullptr) {
        startFadeIn(); // the preset is shown empty
        return;
    }
    Obj<UI_ChangeEquip> self(this);
    // The orbium ids are only known from the weapon and the bike is asked for last, so the reads
    // are nested, not sent together. A missing weapon does not break the chain: myWeapon becomes
    // null, the id list stays empty and the bike is still read.
    RequestHelper::getWeapon(
        [self, serial](std::optional<Weapon> weapon) {
            if (self == nullptr || serial != self->m_ReadSerial)
                return; // an earlier selection's answer
            self->myWeapon = weapon ? std::make_shared<Weapon>(std::move(*weapon)) : nullptr;
            std::vector<NString> ids;
            // Unset and empty ids are skipped, so the request list is not aligned with the slots.
            // With orbiums in slots 1 and 3 only, ids holds two entries, at positions 0 and 1.
            if (self->myWeapon != nullptr)
                for (const NString* id : {&self->myWeapon->EquippedOrbiumId1, &self->myWeapon->EquippedOrbiumId2,
                                          &self->myWeapon->EquippedOrbiumId3, &self->myWeapon->EquippedOrbiumId4})
                    if (id->has_value() && !id->value().empty())
                        ids.push_back(*id);
            // The inner request carries the serial of the outer one instead of reading
            // m_ReadSerial again. Otherwise a selection made between the two answers would make
            // the old chain look current.
            RequestHelper::getOrbiumList(
                [self, serial](std::vector<Orbium> list) {
                    if (self == nullptr || serial != self->m_ReadSerial)
                        return;
                    self->orbiumList = std::move(list);
                    self->readBike(serial);
                },
                ids);
        },
        my->PresetList[size_t(SelectPresetNum)]->EquipWeaponId);
}

// Last link of the read chain. The caller has just checked the serial, so SelectPresetNum is still
// the selection the chain began with.
void UI_ChangeEquip::readBike(uint64_t serial) {
    const User* my = My();
    if (my == nullptr)
        return;
    // The user data is looked up afresh, since time has passed since the chain began. If the
    // preset entry is no longer there, the user's own EquipBikeId is read in its place.
    const NString bikeId = size_t(SelectPresetNum) < my->PresetList.size() && my->PresetList[size_t(SelectPresetNum)]
                               ? my->PresetList[size_t(SelectPresetNum)]->EquipBikeId
                               : my->EquipBikeId;
    Obj<UI_ChangeEquip> self(this);
    RequestHelper::getBike(
        [self, serial](std::optional<Bike> bike) {
            if (self == nullptr || serial != self->m_ReadSerial)
                return;
            // Weapon and bike are drawn together here, once all three answers are in, and the fade
            // follows so that the screen appears filled. A missing weapon or bike leaves its half
            // blank without holding back the other.
            self->myBike = bike ? std::make_shared<Bike>(std::move(*bike)) : nullptr;
            self->setWeaponData();
            self->setBikeData();
            self->startFadeIn();
        },
        bikeId);
}

// Shows or hides the weapon half and clears its name and level in both cases. setWeaponData
// therefore calls it before writing the labels; called afterwards, it would wipe them.
void UI_ChangeEquip::initWeaponData(bool enable) {
    Show(weaponIcon, enable);
    Show(weaponIconBg, enable);
    Show(weaponIconAntiEnemy, enable);
    // The loop uses each array's own length, since the four arrays need not match: setWeaponData
    // uses two connection marks but up to four orbium slots.
    for (auto* list : {&orbiumConnection, &weaponOrbium, &weaponOrbiumLockIcon, &weaponOrbiumBackGround})
        for (int32_t i = 0; i < Count(*list); ++i)
            Show(At(*list, i), enable);
    SetLabel(weaponName, String::Empty());
    SetLabel(weaponLevel, String::Empty());
    if (weaponStrengthenButton != nullptr)
        weaponStrengthenButton->set_isEnabled(enable);
}

// Bike counterpart of initWeaponData with the same rule: the texts are cleared whatever the flag,
// so it must run before the labels are filled.
void UI_ChangeEquip::initBikeData(bool enable) {
    Show(bikeIcon, enable);
    Show(bikeIconBg, enable);
    Show(bikeIconAntiEnemy, enable);
    SetLabel(bikeName, String::Empty());
    SetLabel(bikeClass, String::Empty());
    if (bikeStrengthenButton != nullptr)
        bikeStrengthenButton->set_isEnabled(enable);
}

// Fills the weapon half from myWeapon. It first switches everything on and then takes back what
// does not apply, so the steps after initWeaponData narrow the display and must stay behind it.
// With no weapon it returns early and the blank state from setPresetData remains.
void UI_ChangeEquip::setWeaponData() {
    if (myWeapon == nullptr) {
        Logger::warning("[UI_ChangeEquip] the preset's weapon is not in the local data");
        return;
    }
    const Weapon& w = *myWeapon;
    Logger::info("[UI_ChangeEquip] weapon " + w.Id.value_or(""));
    initWeaponData(true);
    LoadIcon(weaponIcon, w.AssetName());
    if (weaponIconBg != nullptr)
        TavroLibs::LoomUtils::setSprite(
            weaponIconBg->GetComponent<UISprite>(),
            MenuHelper::getIconBgSpriteName(GameEnum::Item::Weapon, w.Rarity, GameEnum::IconBackground::KorAndGem));
    Show(weaponIconAntiEnemy, w.isAntiEnemyEnable(ServerTime()));
    if (weaponRarity != nullptr)
        weaponRarity->set_spriteName(MenuHelper::getRaritySpriteName(w.Rarity));
    SetLabel(weaponName, Localization::Get(Text(w.Name)));
    // The maximum is the base limit plus the levels won by over-limiting: level 35 with LimitLevel
    // 40 and OverLimitLevel 10 passes 35 and 50 to the format.
    SetLabel(weaponLevel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_Selected_LevelValue"),
                                         Decimal(w.Level), Decimal(w.LimitLevel + w.OverLimitLevel)));
    Show(At(orbiumConnection, 0), w.IsJoin1);
    Show(At(orbiumConnection, 1), w.IsJoin2());
    const NString* assets[4] = {&w.OrbiumAssetBundleName1, &w.OrbiumAssetBundleName2, &w.OrbiumAssetBundleName3,
                                &w.OrbiumAssetBundleName4};
    // Icons are loaded only for slots the weapon has unlocked and that name an asset. Whether an
    // icon is visible is decided afterwards by controlOrbiumDisplay, which goes through all four
    // slots.
    for (int32_t i = 0; i < 4 && i < w.UnlockOrbiumSlotNum(); ++i)
        if (!assets[i]->value_or("").empty()) {
            LoadIcon(At(weaponOrbium, i), *assets[i]); // an orbium row with only its asset name
        }
    controlOrbiumDisplay();
    // The state is kept, not just shown, because the strengthen press later uses it to choose
    // between the over-limit and the strengthen screen.
    weaponState = Tovrin1::Custom::StrengthenStateOf(w.Level, w.LimitLevel, w.OverLimitLevel, w.StrengthenLimit);
    if (weaponStrengthenLabel != nullptr)
        weaponStrengthenLabel->set_text(Localization::Get(StateKey(weaponState, true)));
    // At the limit the button must still take presses, since the press is what opens the
    // maximum-level message. set_isEnabled(false) is the form used for a panel with no item.
    if (weaponState == StrengthenState::StrengthenLimit)
        MenuHelper::setEnableCanPressButton(weaponStrengthenButton, false); // looks off, still takes presses
    else if (weaponStrengthenButton != nullptr)
        weaponStrengthenButton->set_isEnabled(true);
    if (Obj<mbCommonModel2> model = MenuHelper::getCommonModel2())
        model->setWeapon(w.WeaponId.value_or(""), true);
}

// Works like setWeaponData, without the orbium part. The level goes into the bikeClass label and
// uses the weapon's level format text, with the maximum taken from CurrentLimitLevel().
void UI_ChangeEquip::setBikeData() {
    if (myBike == nullptr) {
        Logger::warning("[UI_ChangeEquip] the preset's bike is not in the local data");
        return;
    }
    const Bike& b = *myBike;
    Logger::info("[UI_ChangeEquip] bike " + b.Id.value_or(""));
    initBikeData(true);
    LoadIcon(bikeIcon, b.AssetName());
    if (bikeIconBg != nullptr)
        TavroLibs::LoomUtils::setSprite(
            bikeIconBg->GetComponent<UISprite>(),
            MenuHelper::getIconBgSpriteName(GameEnum::Item::Bike, b.Rarity, GameEnum::IconBackground::KorAndGem));
    Show(bikeIconAntiEnemy, b.isAntiEnemyEnable(ServerTime()));
    if (bikeRarity != nullptr)
        bikeRarity->set_spriteName(MenuHelper::getRaritySpriteName(b.Rarity));
    SetLabel(bikeName, Localization::Get(Text(b.Name)));
    SetLabel(bikeClass, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_Selected_LevelValue"),
                                       Decimal(b.Level), Decimal(b.CurrentLimitLevel())));
    bikeState = Tovrin1::Custom::StrengthenStateOf(b.Level, b.LimitLevel, b.OverLimitLevel, b.StrengthenLimit);
    if (bikeStrengthenLabel != nullptr)
        bikeStrengthenLabel->set_text(Localization::Get(StateKey(bikeState, false)));
    if (bikeState == StrengthenState::StrengthenLimit)
        MenuHelper::setEnableCanPressButton(bikeStrengthenButton, false);
    else if (bikeStrengthenButton != nullptr)
        bikeStrengthenButton->set_isEnabled(true);
    if (Obj<mbCommonModel2> model = MenuHelper::getCommonModel2())
        model->setBike(b.BikeId.value_or(""), true);
}

// Settles lock, icon and background of each slot from three facts: released, closed and the asset
// name, with an unset name counting as empty. It has to run after initWeaponData(true), which has
// switched all of these objects on.
void UI_ChangeEquip::controlOrbiumDisplay() {
    if (myWeapon == nullptr)
        return;
    const Weapon& w = *myWeapon;
    // The weapon offers these values as separate numbered members; gathering them into arrays lets
    // one loop serve the four slots. The order must be the same in all three arrays.
    const bool released[4] = {w.isReleaseOrbium1(), w.isReleaseOrbium2(), w.isReleaseOrbium3(), w.isReleaseOrbium4()};
    const bool closed[4] = {w.isClosedOrbium1(), w.isClosedOrbium2(), w.isClosedOrbium3(), w.isClosedOrbium4()};
    const NString* assets[4] = {&w.OrbiumAssetBundleName1, &w.OrbiumAssetBundleName2, &w.OrbiumAssetBundleName3,
                                &w.OrbiumAssetBundleName4};
    for (int32_t i = 0; i < 4; ++i) {
        const Tovrin1::Custom::OrbiumSlotLook look =
            Tovrin1::Custom::OrbiumSlotLookOf(released[i], closed[i], assets[i]->value_or(""));
        Show(At(weaponOrbium, i), look.icon);
        Show(At(weaponOrbiumLockIcon, i), look.lock);
        Show(At(weaponOrbiumBackGround, i), look.background);
    }
}

// Leaves at once if the selection equals the committed preset. Otherwise the leave is suspended:
// with SetPresetNum 0 and SelectPresetNum 2 the handler is stored, preset 2 is sent, and
// MenuContents::onLeave is not called until the change is accepted.
void UI_ChangeEquip::onLeave(CompleteEventHandler h) {
    MenuHelper::visibleCharacter(false);
    const User* my = My();
    if (my == nullptr || my->SetPresetNum == SelectPresetNum) {
        MenuContents::onLeave(std::move(h));
        return;
    }
    // Stored before the in-flight test, so a second leave during a running request replaces the
    // handler but sends no second change.
    handler = std::move(h);
    if (m_Leaving)
        return; // the change in flight completes the newest leave
    requestChangeEpuipPreset();
}

// Also the retry path after a failure. It sends SelectPresetNum as it is at that moment and sets
// m_Leaving before the call, so the flag is already up if an answer comes back immediately.
void UI_ChangeEquip::requestChangeEpuipPreset() {
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_ChangeEquip>(this));
    m_Leaving = true;
    RequestHelper::changeEquipPreset(m_Listener, SelectPresetNum);
}

void UI_ChangeEquip::onChangeEquipPreset() {
    m_Leaving = false;
    // The handler is taken out and the member emptied before the base leave runs. Code started by
    // that leave then finds neither a kept handler nor a call in flight.
    CompleteEventHandler h = std::move(handler);
    handler = nullptr;
    MenuContents::onLeave(std::move(h));
}

void UI_ChangeEquip::onChangeEquipPresetFailed(int errorCode) {
    Logger::warning("[UI_ChangeEquip] the preset change failed with " + std::to_string(errorCode));
    // Cleared whatever the error is. If it stayed true, onLeave would wait for an answer that is
    // no longer coming and would not send again. The kept handler is not touched, so a retry that
    // succeeds can still finish the leave.
    m_Leaving = false;
    Obj<UI_ChangeEquip> self(this);
    // A known refusal keeps the screen, its choice and the kept leave: the next leave sends again.
    Tovrin1::Custom::AnswerFailure(
        errorCode,
        {{45, u"Error_Bike_Not_Exist"}, {48, u"Error_Weapon_Not_Exist"}, {259, u"Error_Prest_Update_Failed"}}, [self] {
            // This callback repeats the request without going through onLeave, so it relies on the
            // handler kept there.
            if (self != nullptr)
                self->requestChangeEpuipPreset();
        });
}

void UI_ChangeEquip::onClick_ChangeEquipWeapon() {
    Logger::info("Click => Custom_ChangeEquipWeapon");
    Select(u"Menu_Custom_ChangeEquip_Weapon");
}

void UI_ChangeEquip::onClick_ChangeEquipBike() {
    Logger::info("Click => Custom_ChangeEquipBike");
    Select(u"Menu_Custom_ChangeEquip_Bike");
}

// The weapon is placed in the global values before the orbium screen is opened, so it is in place
// by the time that screen starts. The other item screens opened from here follow the same order.
void UI_ChangeEquip::onClick_ChangeEquipWeaponOrbium() {
    Logger::info("Click => Custom_ChangeEquipWeaponOrbium");
    if (gv* g = gv::Instance())
        g->CustomSelectedWeapon = myWeapon;
    NextTutorialStep();
    Select(u"Menu_Custom_Weapon_ChangeOrbium");
}

void UI_ChangeEquip::onClick_WeaponInfo() {
    Logger::info("Click => Custom_WeaponInfo");
    if (gv* g = gv::Instance())
        g->CustomSelectedWeapon = myWeapon;
    Select(u"Menu_Custom_Weapon_Selected");
}

void UI_ChangeEquip::onClick_BikeInfo() {
    Logger::info("Click => Custom_BikeInfo");
    if (gv* g = gv::Instance())
        g->CustomSelectedBike = myBike;
    Select(u"Menu_Custom_Bike_Selected");
}

void UI_ChangeEquip::onClick_EquipWeaponStrengthen() {
    Logger::info("Click => Custom_EquipWeaponStrengthen");
    if (myWeapon == nullptr)
        return;
    // Tested before anything is handed over: at the maximum level neither the global values nor
    // the tutorial step change, and only the message appears.
    if (myWeapon->Level == myWeapon->StrengthenLimit) {
        MaxLevelBox();
        return;
    }
    if (gv* g = gv::Instance()) {
        g->CustomSelectedWeapon = myWeapon;
        g->IsChangeEquip = true;
    }
    NextTutorialStep();
    // The state computed in setWeaponData picks the screen. StrengthenLimit matches neither
    // branch, so no screen opens for it.
    if (weaponState == StrengthenState::OverLimit)
        Select(u"Menu_Custom_Weapon_OverLimit");
    else if (weaponState == StrengthenState::Strengthen)
        Select(u"Menu_Custom_Weapon_Strengthen");
}

// Follows the weapon version step by step, with myBike and bikeState. IsChangeEquip is set along
// with the selected bike to mark that the strengthen screen was reached from here, and is cleared
// on the next entry.
void UI_ChangeEquip::onClick_EquipBikeStrengthen() {
    Logger::info("Click => Custom_EquipBikeStrengthen");
    if (myBike == nullptr)
        return;
    if (myBike->Level == myBike->StrengthenLimit) {
        MaxLevelBox();
        return;
    }
    if (gv* g = gv::Instance()) {
        g->CustomSelectedBike = myBike;
        g->IsChangeEquip = true;
    }
    NextTutorialStep();
    if (bikeState == StrengthenState::OverLimit)
        Select(u"Menu_Custom_Bike_OverLimit");
    else if (bikeState == StrengthenState::Strengthen)
        Select(u"Menu_Custom_Bike_Strengthen");
}

// Sends nothing itself. A changed preset is handled in onLeave, so every way out of the screen is
// covered and not just this button.
void UI_ChangeEquip::onClick_Back() {
    Logger::info("Click => Custom_ChangeEquip_Back");
    NextTutorialStep();
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
