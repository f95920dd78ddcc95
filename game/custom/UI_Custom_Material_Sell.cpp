/*
 * Lets the player choose how many of the selected material to sell, shows the total and sends the
 * sale after a confirmation. SetSellCount is the state the buttons share: each change is followed
 * by updateDisplay, which works out the total again. onClick_Execute asks, sellMaterial sends, and
 * the Listener brings the answer back to onSellMaterial, which returns to the list of materials,
 * or to onSellMaterialFailed, which can send again.
 */
#include "game/custom/UI_Custom_Material_Sell.h"

#include "game/custom/CompositionRules.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/popups/MenuPopups.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Item;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Material_Sell, "", "Tovrin1.dll") {
    using S = UI_Custom_Material_Sell;
    klass.Fields<&S::iconBg, &S::rarity, &S::icon, &S::isNew, &S::name, &S::count, &S::sellPrice, &S::sellCount,
                 &S::totalSellPrice>();
    klass.Method<&S::onClick_TenMinus>();
    klass.Method<&S::onClick_OneMinus>();
    klass.Method<&S::onClick_OnePlus>();
    klass.Method<&S::onClick_TenPlus>();
    klass.Method<&S::onClick_Reset>();
    klass.Method<&S::onClick_Max>();
    klass.Method<&S::onClick_Execute>();
    klass.Method<&S::onClick_Back>();
}

// Forwards the answers to the screen only while it still exists; the Obj is tested each time
// because the call may outlive the screen.
class UI_Custom_Material_Sell::Listener : public Tovrin1::Network::SellMaterialListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Material_Sell> screen) : m_Screen(std::move(screen)) {}
    // The response's contents are not used; the success alone sends the player back to the list.
    void onSellMaterial(Tovrin1::Network::SellMaterialResponse*) override {
        if (m_Screen != nullptr)
            m_Screen->onSellMaterial();
    }
    void onSellMaterialFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onSellMaterialFailed(code);
    }

private:
    Obj<UI_Custom_Material_Sell> m_Screen;
};

void UI_Custom_Material_Sell::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    const gv* g = gv::Instance();
    // Without a material SelectedItemData is not set, and on a fresh screen stepping, the maximum,
    // executing and selling then all return early.
    if (g != nullptr && g->CustomSelectedMaterial != nullptr)
        setData(*g->CustomSelectedMaterial);
    else
        Logger::warning("[UI_Custom_Material_Sell] no material selected");
    startFadeIn();
}

void UI_Custom_Material_Sell::setData(const Item& item) {
    SelectedItemData = std::make_shared<Item>(item);
    SetSprite(iconBg, MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, item.Rarity, item.IconBackground));
    LoadIcon(icon, item.AssetName());
    Show(isNew, item.IsNew);
    SetSprite(rarity, MenuHelper::getRaritySpriteName(item.Rarity));
    SetText(name, Localization::Get(Text(item.Name)));
    SetText(sellPrice, MenuHelper::getKorString(item.Price));
    SetText(count,
            String::Format(Localization::Get(u"Label_Menu_Custom_Material_Sell_CountValue"), Decimal(item.Count)));
    // The count has to be set before updateDisplay, which derives the total from it; each time the
    // data is set the choice starts at 1 again.
    SetSellCount = 1;
    updateDisplay();
}

void UI_Custom_Material_Sell::updateDisplay() {
    SetText(sellCount, Decimal(SetSellCount));
    // Two different cases: no material gives a total of 0, shown as a price, while an empty result
    // from SalePrice is shown as "-".
    const std::optional<int64_t> total =
        SelectedItemData != nullptr ? Tovrin1::Custom::SalePrice(SelectedItemData->Price, SetSellCount) : 0;
    SetText(totalSellPrice, total ? MenuHelper::getKorString(*total) : String(u"-"));
}

void UI_Custom_Material_Sell::step(int64_t delta) {
    if (SelectedItemData == nullptr)
        return;
    // The count held as the 64-bit value it is (not its low 32 bits).
    SetSellCount = Tovrin1::Custom::SaleCountStep(SetSellCount, delta, SelectedItemData->Count);
    updateDisplay();
}

// Needs no test for a material, since updateDisplay handles a missing one.
void UI_Custom_Material_Sell::onClick_Reset() {
    SetSellCount = 1;
    updateDisplay();
}

void UI_Custom_Material_Sell::onClick_Max() {
    if (SelectedItemData == nullptr)
        return;
    // Starts from the count held with a step of 0, so the maximum passes through the same rule as
    // the step buttons: with 37 held the call is (37, 0, 37).
    SetSellCount = Tovrin1::Custom::SaleCountStep(SelectedItemData->Count, 0, SelectedItemData->Count);
    updateDisplay();
}

void UI_Custom_Material_Sell::onClick_Execute() {
    Logger::info("Click => Custom_Material_Sell_Execute");
    // A total past 64 bits shows "-" and is not offered; any other count is asked about, even of a material no
    // longer held (the server refuses that sale with 183).
    if (SelectedItemData == nullptr || !Tovrin1::Custom::SalePrice(SelectedItemData->Price, SetSellCount))
        return;
    Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr)
        return;
    // The answer to the box comes later, so the callback holds the screen as an Obj and tests it
    // instead of capturing this.
    Obj<UI_Custom_Material_Sell> self(this);
    // The question quotes the text of the total label, so the player confirms the very figure on
    // screen; without the label the amount is left blank.
    box->open(
        Localization::Get(u"Caption_Menu_Custom_Material_Sell_Check"),
        String::Format(Localization::Get(u"Message_Menu_Custom_Material_Sell_Check"),
                       totalSellPrice != nullptr ? totalSellPrice->text() : String::Empty()),
        MessageBox::Kind::YesNo,
        [self](MessageBox::Selected selected) {
            // Only an explicit Yes sells; any other way of closing the box leaves the count and
            // the screen as they were.
            if (self != nullptr && selected == MessageBox::Selected::Yes)
                self->sellMaterial();
        },
        MessageBox::Selected::No, String(MessageBox::Default_Ok_Text), String(u"Confirm_Menu_Custom_Material_Sell_Yes"),
        String(u"Label_Menu_Cancel"));
}

// Reached from the confirmation and from the retry after a failure, so it tests the material
// again. It sends the count as it stands at that moment, as a list with a single sale.
void UI_Custom_Material_Sell::sellMaterial() {
    if (SelectedItemData == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Material_Sell>(this));
    RequestHelper::sellMaterial(m_Listener,
                                {SellMaterialRequest::SellMaterial::create(*SelectedItemData, SetSellCount)});
}

// Goes to the list of materials rather than one step back as onClick_Back does, so the player does
// not land on the detail of the material just sold.
void UI_Custom_Material_Sell::onSellMaterial() {
    AnnounceAchievements();
    Obj<MenuController> menus = MenuController::Instance();
    if (menus == nullptr)
        return;
    menus->popMenuStack(String(u"Menu_Custom_TopMaterial"));
    menus->select(String(u"Menu_Custom_TopMaterial"), false);
}

void UI_Custom_Material_Sell::onSellMaterialFailed(int errorCode) {
    Logger::warning("[UI_Custom_Material_Sell] the sale failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Material_Sell> self(this);
    // Code 183 gets its own message. The closure is the retry: it calls sellMaterial directly, so
    // a repeated attempt does not open the confirmation again.
    Tovrin1::Custom::AnswerFailure(errorCode, {{183, u"Error_Sell_Material_Not_Exist", u"Failed"}}, [self] {
        if (self != nullptr)
            self->sellMaterial();
    });
}

void UI_Custom_Material_Sell::onClick_Back() {
    Logger::info("Click => Custom_Material_Sell_Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
