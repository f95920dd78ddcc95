/*
 * Shows one weapon with the materials it breaks down into, and takes it apart once the player
 * confirms. Entering builds the status panel, the material cells and the button state; Update then
 * drives the reading of the cells' data. Execute asks first, then sends the request, and the
 * listener brings back either the items, which lead to the result menu, or an error code. A serial
 * number shared by entering, leaving and Update makes late cell reads recognisable as stale.
 */
#include "game/custom/UI_Custom_Weapon_Decomposition.h"

#include "game/custom/CompositionFrame.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/MaterialCellReads.h"
#include "game/custom/UI_Custom_Bike_Decomposition.h"
#include "game/custom/UI_DecomposeMaterialItem.h"
#include "game/custom/UI_StrengthenMaterialItem.h"
#include "game/custom/UI_WeaponStatus.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/RowMessage.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Weapon;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_Decomposition, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_Decomposition;
    klass.Fields<&S::weaponStatusParent, &S::materialParent, &S::buttonDecomposition, &S::buttonState,
                 &S::buttonStateLabel>();
    klass.Method<&S::Update>();
    klass.Method<&S::onClick_Execute>();
    klass.Method<&S::onClick_Back>();
    klass.Method<&S::onClick_MaterialIcon>();
}

// Passes the server's answer on to the screen if it still exists. A success with a null response
// counts as an empty item list, so it still leads to the result menu.
class UI_Custom_Weapon_Decomposition::Listener : public Tovrin1::Network::DecomposeWeaponListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Weapon_Decomposition> screen) : m_Screen(std::move(screen)) {}
    void onDecomposeWeapon(Tovrin1::Network::DecomposeWeaponResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onDecomposeWeapon(response != nullptr ? response->Items : std::vector<Tovrin1::Model::Item>());
    }
    void onDecomposeWeaponFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onDecomposeWeaponFailed(code);
    }

private:
    Obj<UI_Custom_Weapon_Decomposition> m_Screen;
};

void UI_Custom_Weapon_Decomposition::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    const gv* g = gv::Instance();
    DecomposeWeapon = g != nullptr ? g->CustomSelectedWeapon : nullptr;
    BindHeaderBack(this);
    ClearChildren(weaponStatusParent);
    // Makes reads begun for earlier cells stale before new cells are made. For example, a read
    // begun at serial 4 finds 5 here and gets no access to the new list.
    ++m_ReadSerial;
    // Holds pointers to this screen's own cell list, index and busy flag, so the shared helpers
    // change those members in place.
    const Tovrin1::Custom::MaterialCellReads<UI_DecomposeMaterialItem> reads{&MaterialObjectList, &GetMaterialIndex,
                                                                             &IsMaterialDataGetting};
    if (DecomposeWeapon == nullptr) {
        // With no weapon selected the helper still runs, on an empty material list, and the screen
        // still fades in, so the player sees it and can go back.
        Tovrin1::Custom::MakeDecomposeCells(reads, materialParent, gameObject(), {});
        Logger::warning("[UI_Custom_Weapon_Decomposition] no weapon selected");
        startFadeIn();
        return;
    }
    const Weapon& w = *DecomposeWeapon;
    Obj<GameObject> panel = UI_WeaponStatus::create(gameObject(), weaponStatusParent, w, nullptr, false,
                                                    UI_WeaponStatus::DefaultTab::BaseStatus, 0, 0);
    weaponStatus = panel != nullptr ? panel->GetComponent<UI_WeaponStatus>() : Obj<UI_WeaponStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    Tovrin1::Custom::MakeDecomposeCells(reads, materialParent, gameObject(), w.DecomposeMaterials);
    const User* my = My();
    // The button's look depends on whether the weapon is equipped or protected. Without user data
    // the weapon counts as not equipped.
    Tovrin1::Custom::ShowDecomposeButton(buttonDecomposition, buttonState, buttonStateLabel,
                                         my != nullptr && w.Id == my->EquipWeaponId, w.Protected);
    startFadeIn();
}

void UI_Custom_Weapon_Decomposition::Update() {
    using Reads = Tovrin1::Custom::MaterialCellReads<UI_DecomposeMaterialItem>;
    Obj<UI_Custom_Weapon_Decomposition> self(this);
    const uint32_t serial = m_ReadSerial;
    // The callback looks the members up afresh each time it is asked, because a read can finish
    // after the screen is gone or its cells were replaced. In both cases it returns nullopt, so no
    // pointer into old state is handed out.
    Tovrin1::Custom::ReadNextMaterialCell<UI_DecomposeMaterialItem>([self, serial]() -> std::optional<Reads> {
        if (self == nullptr || serial != self->m_ReadSerial)
            return std::nullopt;
        return Reads{&self->MaterialObjectList, &self->GetMaterialIndex, &self->IsMaterialDataGetting};
    });
}

void UI_Custom_Weapon_Decomposition::onClick_MaterialIcon(Ref<RowMessage> row) {
    if (row != nullptr)
        Tovrin1::Custom::OpenMaterialDetail(row->Row<Tovrin1::Model::Item>());
}

void UI_Custom_Weapon_Decomposition::onClick_Execute() {
    Logger::info("Click => Custom_Weapon_Decomposition_Execute");
    if (DecomposeWeapon == nullptr)
        return;
    // The weapon's details for the question are read here, but the request itself is sent from
    // decomposeWeapon() after a yes. The preset number is looked up just for a weapon that is in a
    // preset; otherwise -1 is passed to the message builder.
    const Weapon& w = *DecomposeWeapon;
    const User* my = My();
    const bool preset = my != nullptr && my->isPresetWeapon(w.Id);
    Obj<UI_Custom_Weapon_Decomposition> self(this);
    // A preset's weapon may still be taken apart: the question names the preset.
    Tovrin1::Custom::CompositionFrame::confirm(
        String::Empty(),
        UI_Custom_Bike_Decomposition::confirmMessage(
            Localization::Get(u"Message_Menu_Custom_Weapon_DecompositionWeapon_Check"), Localization::Get(Text(w.Name)),
            w.Level, Localization::Get(u"Message_Menu_Custom_SelectWeaponPreseted"),
            preset ? my->getPresetNumWeapon(w.Id) : -1),
        u"Label_Menu_Custom_Weapon_Decomposition_Yes", GameEnum::Item::Weapon, w, w.Rarity,
        my != nullptr && w.Id == my->EquipWeaponId, w.Protected, w.IsNew, preset, [self] {
            if (self != nullptr)
                self->decomposeWeapon();
        });
}

// Kept apart from the question so that the failure handler can send again without asking twice.
// The weapon is tested again because time passes between the tap and the answer.
void UI_Custom_Weapon_Decomposition::decomposeWeapon() {
    if (DecomposeWeapon == nullptr)
        return;
    // Made at the first send and reused by later ones, so a repeated request answers to the same
    // listener.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Weapon_Decomposition>(this));
    RequestHelper::DecomposeWeapon(m_Listener, *DecomposeWeapon);
}

void UI_Custom_Weapon_Decomposition::onDecomposeWeapon(std::vector<Tovrin1::Model::Item> items) {
    // The items are stored before the menu change, so they are already in place when the result
    // menu opens.
    Tovrin1::Custom::KeepDecomposeMaterials(std::move(items));
    Select(u"Menu_Custom_Weapon_ResultDecomposition");
}

void UI_Custom_Weapon_Decomposition::onDecomposeWeaponFailed(int errorCode) {
    Logger::warning("[UI_Custom_Weapon_Decomposition] the decomposition failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Weapon_Decomposition> self(this);
    // Codes 196 and 48 get messages of their own; other codes are left to the shared handler. The
    // callback repeats the request for the same weapon, provided the screen still exists.
    Tovrin1::Custom::AnswerFailure(errorCode, {{196, u"Error_Protected_Item"}, {48, u"Error_Weapon_Not_Exist"}},
                                   [self] {
                                       if (self != nullptr)
                                           self->decomposeWeapon();
                                   });
}

void UI_Custom_Weapon_Decomposition::onClick_Back() {
    Logger::info("Click => Custom_Weapon_Decomposition_Back");
    // The cells, the list of handles to them and the serial go together: clearing just the cells
    // would leave handles to removed objects, and without the new serial a pending read could
    // still reach the list. onLeave repeats these steps for exits that do not pass through here,
    // such as the move to the result menu; running them twice does no harm, since the serial just
    // has to differ.
    ClearChildren(materialParent);
    MaterialObjectList.clear();
    ++m_ReadSerial;
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_Weapon_Decomposition::onLeave(CompleteEventHandler handler) {
    MenuContents::onLeave(std::move(handler));
    ClearChildren(materialParent);
    MaterialObjectList.clear();
    ++m_ReadSerial;
}
