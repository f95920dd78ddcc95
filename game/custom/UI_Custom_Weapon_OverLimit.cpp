/*
 * Supplies the weapon's part of an over-limit: the base screen is handed the item, its texts, its
 * preview and its request through these overrides. readItem must have found a weapon in gv before
 * most of them run, since they dereference SelectedWeaponData unchecked; hasItem() is the test for
 * that. The answer to sendRequest returns through WeaponListener to onOverLimitWeapon, which puts
 * the raised weapon in gv and supplies the presentation. showPreview also leaves the previewed
 * gain in gv.CustomWeaponAddValue, which the result screen reads for its own panel.
 */
#include "game/custom/UI_Custom_Weapon_OverLimit.h"

#include "game/custom/CustomKit.h"
#include "game/custom/DirectionEvolutionBike.h"
#include "game/custom/UI_WeaponStatus.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Weapon;
using Tovrin1::Network::PreCompositionResponse;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_OverLimit, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_OverLimit;
    klass.Fields<&S::weaponMaterialIcon, &S::weaponMaterialIconBackground, &S::weaponMaterialRarity,
                 &S::weaponMaterialLabel>();
}

// Carries the network answer back to the screen. An empty response is passed on as a null weapon,
// so onOverLimitWeapon covers both cases with one check.
class UI_Custom_Weapon_OverLimit::WeaponListener : public Tovrin1::Network::OverLimitWeaponListener::IEventListener {
public:
    explicit WeaponListener(Obj<UI_Custom_Weapon_OverLimit> screen) : m_Screen(std::move(screen)) {}
    void onOverLimitWeapon(Tovrin1::Network::OverLimitWeaponResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onOverLimitWeapon(response != nullptr ? response->OverLimitWeapon : nullptr);
    }
    void onOverLimitWeaponFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onOverLimitFailed(code);
    }

private:
    Obj<UI_Custom_Weapon_OverLimit> m_Screen;
};

void UI_Custom_Weapon_OverLimit::readItem() {
    const gv* g = gv::Instance();
    SelectedWeaponData = g != nullptr ? g->CustomSelectedWeapon : nullptr;
}

String UI_Custom_Weapon_OverLimit::itemName() const {
    return Localization::Get(Text(SelectedWeaponData->Name));
}

const UI_Custom_OverLimitScreen::Texts& UI_Custom_Weapon_OverLimit::texts() const {
    // Built once and returned by reference, so callers may keep the reference. The entries are
    // matched by position to the fields of Texts, so their order matters.
    static const Texts weapon{u"Menu_Custom_Weapon_OverLimitWeaponMaterial", u"Error_Weapon_Material_Not_Exists",
                              u"Message_Menu_Custom_Weapon_OverLimit_Check_WeaponOverLimitTicket",
                              u"Confirm_Menu_Custom_Weapon_OverLimitWeaponMaterial_Yes",
                              u"Menu_Custom_Weapon_ResultOverLimit"};
    return weapon;
}

std::vector<Tovrin1::Custom::KnownError> UI_Custom_Weapon_OverLimit::knownErrors() const {
    // 246 concerns the ticket and is listed only here, because the material screen sends its
    // request without one.
    return {{246, u"Error_OverLimitTicket_Not_Exists"},
            {201, u"Error_Over_Limit_Weapon_Failed", u"Failed"},
            {40, u"Error_Kor_Not_Enough", u"Failed"}};
}

const gv::ItemDescription& UI_Custom_Weapon_OverLimit::itemTicketValues() const {
    const gv* g = gv::Instance();
    // The result is a reference, so both branches must name something that outlives the call: gv's
    // own entry, or the base class's values when gv is absent.
    return g != nullptr ? g->WeaponOverLimitTicket : UI_Custom_OverLimitScreen::itemTicketValues();
}

bool UI_Custom_Weapon_OverLimit::showPreview(const PreCompositionResponse& response) {
    gv* g = gv::Instance();
    // An inactive screen shows nothing of the preview (the gauge and the latch still follow).
    if (g == nullptr || !gameObject()->activeSelf())
        return false;
    const Weapon& w = *SelectedWeaponData;
    // Kept in gv because the result screen opens later and has no preview response of its own.
    g->CustomWeaponAddValue = response.PreWeaponResult;
    // The previous preview's panel goes first, otherwise a second preview would put its panel
    // beside the old one.
    ClearChildren(statusParent);
    Obj<GameObject> panel = UI_WeaponStatus::create(gameObject(), statusParent, w, response.PreWeaponResult.get(),
                                                    false, UI_WeaponStatus::DefaultTab::BaseStatus, 0, 0);
    // A failed creation empties the handle, so it can't go on naming the panel just cleared.
    weaponStatus = panel != nullptr ? panel->GetComponent<UI_WeaponStatus>() : Obj<UI_WeaponStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    // The material an over-limit asks for, shown as the weapon itself at its cap.
    LoadIcon(weaponMaterialIcon, w.AssetName());
    SetSprite(weaponMaterialIconBackground,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Weapon, w.Rarity, GameEnum::IconBackground::KorAndGem));
    SetSprite(weaponMaterialRarity, MenuHelper::getRaritySpriteName(w.Rarity));
    SetText(weaponMaterialLabel,
            String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_OverLimit_WeaponMaterialLevel"),
                           Decimal(w.CurrentLimitLevel())));
    showCost();
    showSuccess(
        String::Format(Localization::Get(u"Label_Common_GreatSuccessProb"), Decimal(response.GreatSuccessProb)));
    return true;
}

void UI_Custom_Weapon_OverLimit::readSameKind() {
    // The callbacks hold their own handle to the screen and test it, as they may run after this
    // method has returned.
    Obj<UI_Custom_Weapon_OverLimit> self(this);
    RequestHelper::getWeaponList({[self](std::vector<Weapon> weapons) {
                                      std::vector<Tovrin1::Custom::SameKindItem> sameKind;
                                      // Only id and level are passed on, and a missing id becomes
                                      // an empty string. The selected weapon's own row stays in
                                      // the list, since the read returns it and nothing here drops
                                      // it.
                                      for (const Weapon& w : weapons)
                                          sameKind.push_back({w.Id.value_or(""), w.Level});
                                      if (self != nullptr)
                                          self->onGetSameKindList(sameKind);
                                  },
                                  [self] {
                                      if (self != nullptr)
                                          self->onGetSameKindListFailed();
                                  }},
                                 SelectedWeaponData->WeaponId);
}

void UI_Custom_Weapon_OverLimit::confirmItem(const String& message, std::function<void()> onYes) {
    const Weapon& w = *SelectedWeaponData;
    const User* my = My();
    // Without a user record the equipped and preset marks are both false. The caption is empty
    // here, while the material screen passes one.
    Tovrin1::Custom::CompositionFrame::confirm(String::Empty(), message, texts().yes, GameEnum::Item::Weapon, w,
                                               w.Rarity, my != nullptr && w.Id == my->EquipWeaponId, w.Protected,
                                               w.IsNew, my != nullptr && my->isPresetWeapon(w.Id), std::move(onYes));
}

std::shared_ptr<Tovrin1::Model::Item> UI_Custom_Weapon_OverLimit::ticketFor(int32_t ticketType) const {
    // The weapon screens send the player's own ticket row of the kind, none when the list had no such row.
    std::shared_ptr<Tovrin1::Model::Item> row;
    // The loop runs to the end, so the last matching row wins: with rows of types 3, 5 and 5 and a
    // ticketType of 5, the third row is returned. It is a copy, which stays valid when TicketRows
    // changes.
    for (const Tovrin1::Model::Item& i : TicketRows)
        if (int32_t(i.TicketType) == ticketType)
            row = std::make_shared<Tovrin1::Model::Item>(i);
    return row;
}

void UI_Custom_Weapon_OverLimit::sendRequest(const Tovrin1::Model::Item* ticket) {
    // Made at the first send and reused for later ones.
    if (!m_WeaponListener)
        m_WeaponListener = std::make_shared<WeaponListener>(Obj<UI_Custom_Weapon_OverLimit>(this));
    // "0" fills the material's place, as no weapon is given up on this way; the material screen
    // sends the same when it has none chosen.
    RequestHelper::overLimitWeapon(m_WeaponListener, SelectedWeaponData->Id, NString("0"), ticket);
}

void UI_Custom_Weapon_OverLimit::onOverLimitWeapon(std::shared_ptr<Weapon> raised) {
    if (raised == nullptr || SelectedWeaponData == nullptr) {
        Logger::warning("[Weapon_OverLimit] the reply holds no weapon");
        return;
    }
    // gv takes the raised weapon while SelectedWeaponData keeps the old one, so the presentation
    // below can be given both states. The lambda captures by reference and is valid only until
    // this method returns.
    if (gv* g = gv::Instance())
        g->CustomSelectedWeapon = raised;
    onOverLimited([&] {
        return DirectionEvolutionWeapon::create(direction, SelectedWeaponData.get(), nullptr, raised.get(),
                                                Ticket.get());
    });
}
