/*
 * Supplies the weapon's part of the material choice: it lists the candidates, follows the player's
 * tap and sends the over-limit with the chosen weapon. A tap passes through three stores: m_Listed
 * holds every candidate on show, m_Tapped the last one tapped, and WeaponData the one finally
 * accepted, which is what sendRequest uses. readItem must have found a weapon in gv first, because
 * most overrides dereference SelectedWeaponData unchecked. The answer comes back through Listener
 * to onOverLimitWeapon, which updates gv and supplies the presentation.
 */
#include "game/custom/UI_Custom_Weapon_OverLimitWeaponMaterial.h"

#include "game/custom/UI_VeylMessageBox.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/DirectionEvolutionBike.h"
#include "game/custom/UI_WeaponItem.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/RowMessage.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Weapon;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_OverLimitWeaponMaterial, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_OverLimitWeaponMaterial;
    klass.Fields<&S::veylMessageBox>();
    // The two methods are registered because onGetWeaponList hands them to the cells by name, as
    // strings. Renaming either one means changing the string there too.
    klass.Method<&S::onCreate_Item>();
    klass.Method<&S::onClick_WeaponMaterialItem>();
}

// Carries the network answer back to the screen, with an empty response turned into a null weapon
// for onOverLimitWeapon to reject.
class UI_Custom_Weapon_OverLimitWeaponMaterial::Listener
    : public Tovrin1::Network::OverLimitWeaponListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Weapon_OverLimitWeaponMaterial> screen) : m_Screen(std::move(screen)) {}
    void onOverLimitWeapon(Tovrin1::Network::OverLimitWeaponResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onOverLimitWeapon(response != nullptr ? response->OverLimitWeapon : nullptr);
    }
    void onOverLimitWeaponFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onOverLimitFailed(code);
    }

private:
    Obj<UI_Custom_Weapon_OverLimitWeaponMaterial> m_Screen;
};

void UI_Custom_Weapon_OverLimitWeaponMaterial::readItem() {
    const gv* g = gv::Instance();
    SelectedWeaponData = g != nullptr ? g->CustomSelectedWeapon : nullptr;
    // A material accepted on an earlier visit must not be carried into this one, where sendRequest
    // would send its id.
    WeaponData.reset();
}

String UI_Custom_Weapon_OverLimitWeaponMaterial::itemName() const {
    return Localization::Get(Text(SelectedWeaponData->Name));
}

const UI_Custom_OverLimitMaterialScreen::Texts& UI_Custom_Weapon_OverLimitWeaponMaterial::texts() const {
    // Matched by position to the fields of Texts, so the order matters.
    static const Texts weapon{u"Message_UI_OverLimitWeaponMaterialItem_MoreOverLimit",
                              u"Confirm_UI_OverLimitWeaponMaterialItem_Worning_Yes",
                              u"Message_UI_OverLimitWeaponMaterialItem_VeylComposition",
                              u"Message_UI_OverLimitWeaponMaterialItem_MoreOverLimit_VeylComposition",
                              u"Caption_Menu_Custom_Weapon_OverLimitWeaponMaterial_Check",
                              u"Message_Menu_Custom_Weapon_OverLimitWeaponMaterial_Check",
                              u"Message_Menu_Custom_SelectWeaponMaterialPreseted",
                              u"Confirm_Menu_Custom_Weapon_OverLimitWeaponMaterial_Yes",
                              u"Menu_Custom_Weapon_ResultOverLimit"};
    return weapon;
}

std::vector<Tovrin1::Custom::KnownError> UI_Custom_Weapon_OverLimitWeaponMaterial::knownErrors() const {
    return {{201, u"Error_Over_Limit_Weapon_Failed", u"Failed"}, {40, u"Error_Kor_Not_Enough", u"Failed"}};
}

void UI_Custom_Weapon_OverLimitWeaponMaterial::readList() {
    Obj<UI_Custom_Weapon_OverLimitWeaponMaterial> self(this);
    // The callbacks hold their own handle and test it, as they may run after this method has
    // returned. The read is by WeaponId, the kind, and not by Id, which names the single weapon.
    RequestHelper::getWeaponList({[self](std::vector<Weapon> list) {
                                      if (self != nullptr)
                                          self->onGetWeaponList(list);
                                  },
                                  [self] {
                                      if (self != nullptr)
                                          Tovrin1::Custom::AnswerReadFailure();
                                  }},
                                 SelectedWeaponData->WeaponId);
}

void UI_Custom_Weapon_OverLimitWeaponMaterial::onGetWeaponList(const std::vector<Weapon>& list) {
    if (!gameObject()->activeSelf() || SelectedWeaponData == nullptr)
        return; // the player has left
    // m_Listed and rows are filled side by side from the same weapons. rows is moved into the cell
    // builder, so m_Listed keeps separate copies from which materialChosen can find a weapon by
    // id. For a reply of A, B and C with A selected, both hold B and C.
    m_Listed.clear();
    std::vector<Weapon> rows;
    for (const Weapon& w : list) {
        if (w.Id == SelectedWeaponData->Id)
            continue; // the read returns the weapon itself
        m_Listed.push_back(std::make_shared<Weapon>(w));
        rows.push_back(w);
    }
    // Captured by value, so the cell maker doesn't depend on this method's locals still existing
    // when it is called.
    const Obj<TavroEngine::GameObject> target = gameObject(), parent = materialParent;
    Tovrin1::Custom::BuildCellList(
        materialParent, scrollView, std::move(rows), target, [target, parent](const Weapon& w, size_t) {
            return Tovrin1::Custom::MadeOf(UI_WeaponItem::create(parent, target, w, String(u"onCreate_Item"),
                                                                 String(u"onClick_WeaponMaterialItem")));
        });
    onListBuilt();
}

// Called by name for a cell, to set its dimming. The level is measured against
// CurrentLimitLevel(): with a current cap of 50, a weapon at level 40 is dimmed. Without a user
// record no weapon counts as equipped.
void UI_Custom_Weapon_OverLimitWeaponMaterial::onCreate_Item(Obj<UI_WeaponItem> item) {
    if (item == nullptr || item->WeaponData() == nullptr || SelectedWeaponData == nullptr)
        return;
    const Weapon& w = *item->WeaponData();
    const User* my = My();
    item->setDisplayTouchFilter(Tovrin1::Custom::OverLimitMaterialFiltered(
        w.Level, SelectedWeaponData->CurrentLimitLevel(), my != nullptr && w.Id == my->EquipWeaponId, w.Protected));
}

void UI_Custom_Weapon_OverLimitWeaponMaterial::onClick_WeaponMaterialItem(Ref<RowMessage> row) {
    const std::shared_ptr<Tovrin1::Model::Weapon> weapon =
        row != nullptr ? row->Row<Tovrin1::Model::Weapon>() : nullptr;
    // Taps are ignored while the frame has IsRunDirection set, so the material can't change under
    // a running presentation.
    if (weapon == nullptr || SelectedWeaponData == nullptr || Frame->IsRunDirection)
        return;
    Logger::info("Click => Custom_Weapon_OverLimitWeaponMaterial_Item");
    // Nothing is kept at the tap: the weapon becomes the material only when the final question is answered Yes.
    const Weapon& m = *weapon;
    // Set before chooseMaterial, because fillVeylBox reads m_Tapped when the box is to be filled.
    // It is a copy, independent of the row.
    m_Tapped = std::make_shared<Tovrin1::Model::Weapon>(m);
    chooseMaterial({m.Id, m.CompositionCount, m.VeylCompositionFrameCount});
}

void UI_Custom_Weapon_OverLimitWeaponMaterial::materialChosen(const Candidate& material) {
    // The candidate carries an id and counts but no weapon, so the weapon is looked up among the
    // listed ones. If no id matches, WeaponData stays as it was.
    for (const auto& w : m_Listed)
        if (w->Id == material.id)
            WeaponData = w;
}

int32_t UI_Custom_Weapon_OverLimitWeaponMaterial::materialPreset(const NString& id) const {
    const User* my = My();
    // -1 is the answer when there is no user record to ask.
    return my != nullptr ? my->getPresetNumWeapon(id) : -1;
}

void UI_Custom_Weapon_OverLimitWeaponMaterial::confirmItem(const String& caption, const String& message,
                                                           std::function<void()> onYes) {
    // The box shows the weapon being raised, not the material; the material is described only by
    // what the caller puts in the message.
    const Weapon& s = *SelectedWeaponData;
    const User* my = My();
    Tovrin1::Custom::CompositionFrame::confirm(caption, message, texts().yes, GameEnum::Item::Weapon, s, s.Rarity,
                                               my != nullptr && s.Id == my->EquipWeaponId, s.Protected, s.IsNew,
                                               my != nullptr && my->isPresetWeapon(s.Id), std::move(onYes));
}

void UI_Custom_Weapon_OverLimitWeaponMaterial::sendRequest() {
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Weapon_OverLimitWeaponMaterial>(this));
    // The last argument is the ticket, and it is null because this way pays with a weapon. With no
    // material chosen, "0" goes in place of its id.
    RequestHelper::overLimitWeapon(m_Listener, SelectedWeaponData->Id,
                                   WeaponData != nullptr ? WeaponData->Id : NString("0"), nullptr);
}

void UI_Custom_Weapon_OverLimitWeaponMaterial::onOverLimitWeapon(std::shared_ptr<Weapon> raised) {
    if (raised == nullptr || SelectedWeaponData == nullptr) {
        Logger::warning("[Weapon_OverLimitWeaponMaterial] the reply holds no weapon");
        return;
    }
    // The old weapon is held on its own, so the presentation gets the state before the rise
    // whatever happens to SelectedWeaponData. The lambda captures by reference and must be called
    // before this method returns.
    const std::shared_ptr<Weapon> before = SelectedWeaponData;
    if (gv* g = gv::Instance())
        g->CustomSelectedWeapon = raised;
    onOverLimited([&] {
        return DirectionEvolutionWeapon::create(direction, before.get(), WeaponData.get(), raised.get(), nullptr);
    });
}

Obj<UI_VeylMessageBox> UI_Custom_Weapon_OverLimitWeaponMaterial::veylBox() {
    return veylMessageBox;
}

void UI_Custom_Weapon_OverLimitWeaponMaterial::fillVeylBox() {
    // Reads m_Tapped and not WeaponData, which is set only through materialChosen and could be
    // null or an earlier choice here.
    if (veylMessageBox != nullptr && m_Tapped != nullptr)
        veylMessageBox->setData(*m_Tapped);
}
