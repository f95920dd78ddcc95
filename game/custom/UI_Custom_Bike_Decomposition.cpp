/*
 * Shows the bike held in gv.CustomSelectedBike with the materials it gives, and exchanges it for
 * them once the player has confirmed. Entering fills the screen through setData, after which
 * Update drives the reading of the material cells. The execute button leads through the
 * confirmation to DecomposeBike, whose reply comes back through the Listener and ends in the
 * result screen or the error answer. The cell list, its index and its busy flag are shared with
 * the cell helpers, and m_ReadSerial tells a read for the current cells from one begun for earlier
 * ones.
 */
#include "game/custom/UI_Custom_Bike_Decomposition.h"

#include "game/custom/CompositionFrame.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/MaterialCellReads.h"
#include "game/custom/UI_BikeStatus.h"
#include "game/custom/UI_DecomposeMaterialItem.h"
#include "game/custom/UI_StrengthenMaterialItem.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/RowMessage.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Bike;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_Decomposition, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_Decomposition;
    klass.Fields<&S::bikeStatusParent, &S::successValue, &S::materialParent, &S::feverParent, &S::feverPosition,
                 &S::buttonDecomposition, &S::buttonState, &S::buttonStateLabel>();
    klass.Method<&S::Update>();
    klass.Method<&S::onClick_Execute>();
    klass.Method<&S::onClick_Back>();
    klass.Method<&S::onClick_MaterialIcon>();
}

// Carries the request's answer to the screen, testing the handle each time because the reply can
// arrive after the screen has gone. A null response becomes an empty item list and still takes the
// success path.
class UI_Custom_Bike_Decomposition::Listener : public Tovrin1::Network::DecomposeBikeListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Bike_Decomposition> screen) : m_Screen(std::move(screen)) {}
    void onDecomposeBike(Tovrin1::Network::DecomposeBikeResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onDecomposeBike(response != nullptr ? response->Items : std::vector<Tovrin1::Model::Item>());
    }
    void onDecomposeBikeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onDecomposeBikeFailed(code);
    }

private:
    Obj<UI_Custom_Bike_Decomposition> m_Screen;
};

void UI_Custom_Bike_Decomposition::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    const gv* g = gv::Instance();
    SelectedBikeData = g != nullptr ? g->CustomSelectedBike : nullptr;
    // Without a selected bike the screen still fades in; onClick_Execute and DecomposeBike then
    // return at their own null checks.
    if (SelectedBikeData != nullptr)
        setData(*SelectedBikeData);
    else
        Logger::warning("[UI_Custom_Bike_Decomposition] no bike selected");
    startFadeIn();
}

void UI_Custom_Bike_Decomposition::setData(const Bike& bike) {
    ClearChildren(bikeStatusParent);
    Obj<GameObject> panel = UI_BikeStatus::create(gameObject(), bikeStatusParent, bike, nullptr, false,
                                                  UI_BikeStatus::DefaultTab::BaseStatus, 0, 0);
    // A panel that could not be made leaves bikeStatus empty, so it does not keep pointing at the
    // panel cleared above.
    bikeStatus = panel != nullptr ? panel->GetComponent<UI_BikeStatus>() : Obj<UI_BikeStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    SetText(successValue, String(u"%"));
    // Raised before the cells are replaced, so a read begun for the old cells no longer matches.
    // The first entry takes the serial from 0 to 1 and leaving takes it to 2, after which a
    // callback that captured 1 gets nothing.
    ++m_ReadSerial;
    Tovrin1::Custom::MakeDecomposeCells({&MaterialObjectList, &GetMaterialIndex, &IsMaterialDataGetting},
                                        materialParent, gameObject(), bike.DecompositionMaterials);
    // Without user data the bike counts as not equipped, while its protected flag still reaches
    // the button.
    const User* my = My();
    Tovrin1::Custom::ShowDecomposeButton(buttonDecomposition, buttonState, buttonStateLabel,
                                         my != nullptr && bike.Id == my->EquipBikeId, bike.Protected);
}

void UI_Custom_Bike_Decomposition::Update() {
    using Reads = Tovrin1::Custom::MaterialCellReads<UI_DecomposeMaterialItem>;
    Obj<UI_Custom_Bike_Decomposition> self(this);
    const uint32_t serial = m_ReadSerial;
    // The helper gets a callable and not the pointers themselves, so the list, index and flag are
    // looked up when it asks for them. Once the screen is gone or the serial has moved on the
    // answer is nullopt, which keeps a late reply away from cells it was not meant for.
    Tovrin1::Custom::ReadNextMaterialCell<UI_DecomposeMaterialItem>([self, serial]() -> std::optional<Reads> {
        if (self == nullptr || serial != self->m_ReadSerial)
            return std::nullopt;
        return Reads{&self->MaterialObjectList, &self->GetMaterialIndex, &self->IsMaterialDataGetting};
    });
}

void UI_Custom_Bike_Decomposition::onClick_MaterialIcon(Ref<RowMessage> row) {
    if (row != nullptr)
        Tovrin1::Custom::OpenMaterialDetail(row->Row<Tovrin1::Model::Item>());
}

String UI_Custom_Bike_Decomposition::confirmMessage(const String& format, const String& name, int64_t level,
                                                    const String& presetFormat, int32_t presetNum) {
    String message = String::Format(format, name, Decimal(level));
    // Preset numbers start at 0, so 0 is a real preset and only a negative number means none. A
    // presetNum of 2 adds a second line with 3, while -1 leaves a single line. Widening to 64 bits
    // before adding 1 keeps the largest int32 from overflowing.
    if (presetNum >= 0)
        message = message + String(u"\n") + String::Format(presetFormat, Decimal(int64_t(presetNum) + 1));
    return message;
}

void UI_Custom_Bike_Decomposition::onClick_Execute() {
    Logger::info("Click => Custom_Bike_Decomposition_Execute");
    if (SelectedBikeData == nullptr)
        return;
    const Bike& b = *SelectedBikeData;
    const User* my = My();
    // The flag serves twice: it goes to the box as it is, and when false it makes the preset
    // number -1, which drops the message's second line.
    const bool preset = my != nullptr && my->isPresetBike(b.Id);
    Obj<UI_Custom_Bike_Decomposition> self(this);
    Tovrin1::Custom::CompositionFrame::confirm(
        Localization::Get(u"Caption_Menu_Custom_Bike_Decomposition_Check"),
        confirmMessage(Localization::Get(u"Message_Menu_Custom_Bike_Decomposition_Check"),
                       Localization::Get(Text(b.Name)), b.Level,
                       Localization::Get(u"Message_Menu_Custom_SelectBikePreseted"),
                       preset ? my->getPresetNumBike(b.Id) : -1),
        u"Caption_Menu_Custom_Bike_Decomposition_Check_Yes", GameEnum::Item::Bike, b, b.Rarity,
        my != nullptr && b.Id == my->EquipBikeId, b.Protected, b.IsNew, preset, [self] {
            if (self != nullptr)
                self->DecomposeBike();
        });
}

void UI_Custom_Bike_Decomposition::DecomposeBike() {
    if (SelectedBikeData == nullptr)
        return;
    // Made on the first request and kept, so a repeat after a failure reuses the same listener.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Bike_Decomposition>(this));
    RequestHelper::DecomposeBike(m_Listener, *SelectedBikeData);
}

void UI_Custom_Bike_Decomposition::onDecomposeBike(std::vector<Tovrin1::Model::Item> items) {
    // The materials must be stored before the menu changes, because the result screen reads them
    // from gv when it is entered.
    Tovrin1::Custom::KeepDecomposeMaterials(std::move(items));
    Select(u"Menu_Custom_Bike_ResultDecomposition");
}

void UI_Custom_Bike_Decomposition::onDecomposeBikeFailed(int errorCode) {
    Logger::warning("[UI_Custom_Bike_Decomposition] the decomposition failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Bike_Decomposition> self(this);
    // The callback sends the same request again without another confirmation. It goes through
    // DecomposeBike, so the selected bike is checked anew.
    Tovrin1::Custom::AnswerFailure(errorCode, {{196, u"Error_Protected_Item"}, {45, u"Error_Bike_Not_Exist"}}, [self] {
        if (self != nullptr)
            self->DecomposeBike();
    });
}

void UI_Custom_Bike_Decomposition::onClick_Back() {
    Logger::info("Click => Custom_Bike_Decomposition_Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

// The list is emptied together with the cell objects, so no handles to cleared cells stay behind,
// and the raised serial turns away reads still under way. The status panel is left alone here; the
// next setData clears it.
void UI_Custom_Bike_Decomposition::onLeave(CompleteEventHandler handler) {
    ClearChildren(materialParent);
    ClearChildren(feverParent);
    MaterialObjectList.clear();
    ++m_ReadSerial;
    MenuContents::onLeave(std::move(handler));
}
