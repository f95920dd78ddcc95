#pragma once

// The strengthen screens on the composition frame, written once; the bike and weapon screens
// (UI_Custom_Bike_Strengthen, UI_Custom_Weapon_Strengthen) give the item, its preview values, status panel,
// request, texts and result. The preview ("/pre_composition", cached in gv for the stacked visit, normal and bulk),
// the status panel with the increments, the great-success rate, the Kor cost, the needed materials and their held
// counts, the tickets; execute opens the process-select window when tickets are held (outside bulk mode), else
// checks Kor and materials; the chosen way is confirmed in the icon box and sent; the presentation plays until
// `directionSecond`, a touch or back, and the result screen opens stacked. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/custom/CompositionFrame.h"
#include "game/custom/CustomErrors.h"
#include "game/data/model/EquipmentRecords.h"
#include "game/menu/framework/MenuContents.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class UIButton;
class UIGrid;
class UILabel;
class UIToggle;
class UISprite;
class RowMessage;
class UI_StrengthenMaterialItem;
class UI_ScrollSign;
namespace Tovrin1::Network {
class PreCompositionResponse;
} // namespace Tovrin1::Network

class UI_Custom_StrengthenScreen : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_StrengthenScreen, MenuContents)
public:
    enum class WindowKind : int32_t { Initial = 0, ProcessSelect = 1 };
    enum class ProcessSelectType : int32_t { NeedMaterial = 0, StrengthenTicket = 1, StrengthenMaterialTicket = 2 };

    Obj<UILabel> successValue, costValue;
    Obj<TavroEngine::GameObject> statusParent;
    Obj<TavroEngine::GameObject> materialScrollView, materialParent;
    Obj<UI_ScrollSign> scrollsign; // the material list's scroll sign
    Obj<TavroEngine::GameObject> feverParent;
    TavroEngine::Vector3 feverPosition;
    Obj<TavroEngine::GameObject> direction;
    float directionSecond = 10.0f;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> windowList;
    // Ticket rows, in the order strengthen material ticket, the item kind's strengthen ticket, strengthen ticket.
    Ref<System::Array<Obj<UISprite>>> initialWindowTicketIcons, initialWindowTicketIconBackgrounds,
        initialWindowTicketRarities;
    Ref<System::Array<Obj<UILabel>>> initialWindowTicketCountValues;
    Obj<UILabel> buttonLabel;
    Ref<System::Array<Obj<UISprite>>> buttonSpriteList;
    Ref<System::Array<Obj<UISprite>>> processSelectWindowTicketIcons, processSelectWindowTicketIconBackgrounds,
        processSelectWindowTicketRarities;
    Ref<System::Array<Obj<UILabel>>> processSelectWindowTicketCountValues;
    Obj<UILabel> processSelectWindowStrengthenMaterialTicketNeedCountValue;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> shortageItemList;
    Ref<System::Array<Obj<UILabel>>> shortageItemNames, shortageItemCounts;
    Obj<UILabel> shortageItemKor;
    Obj<UIGrid> shortageGrid; // lays out the shortage rows shown
    Obj<TavroEngine::GameObject> notShortageDescription;
    Obj<UILabel> descriptionStrengthenMaterialTicket, descriptionNotUseTicket;
    Ref<System::Array<Obj<UISprite>>> strengthenMaterialTicketButtonSpriteList, strengthenTicketButtonSpriteList,
        notUseTicketButtonSpriteList;
    Obj<UIButton> bulkButton;
    Obj<UILabel> bulkLabel;
    Obj<UIToggle> bulkComposition; // checked while bulk mode is on

    std::shared_ptr<Tovrin1::Model::Item> Ticket;
    ProcessSelectType SelectedProcess = ProcessSelectType::NeedMaterial;
    Tovrin1::Custom::Shortage Short;
    std::shared_ptr<Tovrin1::Custom::CompositionFrame> Frame = std::make_shared<Tovrin1::Custom::CompositionFrame>();
    bool IsConsumptionRead = false; // the consumption list was asked for after the material rows
    // The preview came from the server (not this visit's cache): the loading indicator, not the invisible filter,
    // covers the wait for the material rows and the consumption list.
    bool IsDispNowLoading = false;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void Update();

    void preComposition(bool isBulk);
    Tovrin1::Network::PreCompositionResponse* getPreCompositionResponse() const;
    void onPreComposition(std::shared_ptr<Tovrin1::Network::PreCompositionResponse> response);
    void onPreCompositionFailed(int errorCode);
    void onGetConsumptionItemList(std::vector<Tovrin1::Model::Item> list);
    void onGetConsumptionItemListFailed();
    void changeWindow(WindowKind window);

    void onClick_Execute();
    void onClick_BulkComposition();
    // The execute button's caption for bulk mode on or off.
    void setExecuteButtonLabel(bool isChecked);
    void onClick_SelectNeedMaterial();
    void onClick_SelectStrengthenTicket();
    void onClick_SelectStrengthenMaterialTicket();
    // A material tile's row: its detail opens.
    void onClick_MaterialIcon(Ref<RowMessage> row);
    void onChargeFeverGauge(int32_t value);
    void strengthenConfirm(ProcessSelectType type);
    void strengthenRequest(ProcessSelectType type);
    // The request's success: its presentation starts; its failure: the screen's codes give their boxes.
    void onStrengthened(const Tovrin1::Custom::CompositionFrame::MakePresentation& presentation);
    void onStrengthenFailed(int errorCode);
    void endDirection();
    void onClick_Back();

    class Listener;

protected:
    // What the item kinds differ in (the base's own answers describe no item).
    struct PreviewValues {
        int64_t level = 0, cost = 0;
        const std::vector<Tovrin1::Model::EquipmentCompositionMaterial>* materials = nullptr;
    };
    struct Texts {
        const char16_t *execute, *executeBulk, *caption, *yes; // the messages: StrengthenConfirmKey
    };
    virtual bool hasItem() const { return false; }
    virtual NString itemId() const { return std::nullopt; }
    virtual int32_t customCategory() const { return 0; }
    // The kind's value of a preview, none when it has none.
    virtual std::optional<PreviewValues> previewOf(const Tovrin1::Network::PreCompositionResponse&) const {
        return std::nullopt;
    }
    // The status panel with the preview's increments, under statusParent (the increments kept in gv).
    virtual void showStatus(const Tovrin1::Network::PreCompositionResponse&) {}
    virtual GameEnum::MaterialType itemTicketKind() const { return GameEnum::MaterialType::StrengthenTicket; }
    virtual const Texts& texts() const;
    virtual bool tutorialStage() const { return false; }
    virtual System::String successText(int32_t percent) const;
    // The icon box with the item.
    virtual void confirmItem(const System::String& caption, const System::String& message, const char16_t* yesKey,
                             std::function<void()> onYes);
    virtual System::String itemName() const;
    virtual int64_t itemLevel() const { return 0; }
    virtual void sendRequest(int64_t, const Tovrin1::Model::Item*) {}
    virtual std::vector<Tovrin1::Custom::KnownError> knownErrors() const { return {}; }
    virtual const char16_t* resultMenu() const { return u""; }
    // The ticket item for a way of paying (gv's login values by default).
    virtual Tovrin1::Model::Item ticketFor(GameEnum::MaterialType kind) const;

private:
    void setPreview(const Tovrin1::Network::PreCompositionResponse& response);
    void setInitialWindow();
    void setProcessSelectWindow();
    void setShortageItemList();
    void createCommonObject();
    void fadeInLatch();
    void cover();
    void uncover();
    enum class Cover { None, Filter, Loading };
    Cover m_Cover = Cover::None;
    std::shared_ptr<Listener> m_Listener;
};
