#pragma once

// The over-limit screens on the composition frame, written once; the bike and weapon screens
// (UI_Custom_Bike_OverLimit, UI_Custom_Weapon_OverLimit) give the item, its preview's panel, the same-kind read, the
// ticket rows, texts, request, codes, presentation and result. The server's preview of the raised cap
// ("/pre_composition", not cached), the item's over-limit cost, the item kind's and the general over-limit tickets
// held, and whether another item of the same kind stands at the item's level. The over-limit button opens the
// process-select window while a ticket is held; otherwise (and from that window's material button) Kor short gives
// its box, a material at hand opens the material selection, none gives its box and then the selection anyway. The
// ticket way is confirmed in the icon box and sent here (the kind's ticket while one is held, else the general one);
// the presentation plays and the result opens stacked. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/custom/CompositionFrame.h"
#include "game/custom/CustomErrors.h"
#include "game/menu/framework/MenuContents.h"

#include <functional>
#include <memory>
#include <vector>

class UIGrid;
class UILabel;
class UISprite;
namespace Tovrin1::Network {
class PreCompositionResponse;
} // namespace Tovrin1::Network

class UI_Custom_OverLimitScreen : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_OverLimitScreen, MenuContents)
public:
    enum class WindowKind : int32_t { Initial = 0, ProcessSelect = 1 };
    // The orbium evolution calls its ticket way by the ticket's own name.
    enum class ProcessSelectType : int32_t { NeedMaterial = 0, OverLimitTicket = 1, OrbiumEvoutionTicket = 1 };

    Obj<TavroEngine::GameObject> statusParent;
    Obj<UILabel> successValue, costValue;
    Obj<TavroEngine::GameObject> materialParent;
    Obj<TavroEngine::GameObject> feverParent;
    TavroEngine::Vector3 feverPosition;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> windowList;
    // Ticket rows: the item kind's over-limit ticket, then the general over-limit ticket.
    Ref<System::Array<Obj<UISprite>>> initialWindowTicketIcons, initialWindowTicketIconBackgrounds,
        initialWindowTicketRarities;
    Ref<System::Array<Obj<UILabel>>> initialWindowTicketCountValues;
    Ref<System::Array<Obj<UISprite>>> buttonSpriteList;
    Ref<System::Array<Obj<UISprite>>> processSelectWindowTicketIcons, processSelectWindowTicketIconBackgrounds,
        processSelectWindowTicketRarities;
    Ref<System::Array<Obj<UILabel>>> processSelectWindowTicketCountValues;
    // The first row names the missing material item, the last the missing Kor.
    Ref<System::Array<Obj<TavroEngine::GameObject>>> shortageItemList;
    Ref<System::Array<Obj<UILabel>>> shortageItemNames, shortageItemLevels;
    Obj<UILabel> shortageItemKor;
    Obj<UIGrid> shortageGrid; // lays out the shortage rows shown
    Obj<TavroEngine::GameObject> notShortageDescription;
    Ref<System::Array<Obj<UISprite>>> overLimitTicketButtonSpriteList, notUseTicketButtonSpriteList;
    Obj<UILabel> descriptionNotUseTicket;
    Obj<TavroEngine::GameObject> direction;
    float directionSecond = 10.0f;

    std::shared_ptr<Tovrin1::Model::Item> Ticket;
    Tovrin1::Custom::OverLimitTickets Tickets;
    std::vector<Tovrin1::Model::Item> TicketRows; // the consumption items of the visit
    bool IsKorShort = false, IsMaterialShort = false;
    ProcessSelectType SelectedProcess = ProcessSelectType::OverLimitTicket;
    std::shared_ptr<Tovrin1::Custom::CompositionFrame> Frame = std::make_shared<Tovrin1::Custom::CompositionFrame>();

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void Update();

    void precomPosition();
    void onPreComposition(const Tovrin1::Network::PreCompositionResponse& response);
    virtual void onPreCompositionFailed(int errorCode);
    void onGetConsumptionItemList(const std::vector<Tovrin1::Model::Item>& list);
    void onGetSameKindList(const std::vector<Tovrin1::Custom::SameKindItem>& list);
    void onGetSameKindListFailed();
    void changeWindow(WindowKind window);

    // The initial window's over-limit button; each kind's prefab calls it by the kind's own name.
    void onClick_SelectMaterial();
    void onClick_SelectOverLimitTicket();
    void onClick_SelectNeedMaterial();
    void onChargeFeverGauge(int32_t value);
    void overLimitConfirm(ProcessSelectType type);
    void overLimitRequest(ProcessSelectType type);
    // The request's success (the raised item already in gv): its presentation starts.
    void onOverLimited(const Tovrin1::Custom::CompositionFrame::MakePresentation& presentation);
    void onOverLimitFailed(int errorCode);
    void endDirection();
    void onClick_Back();

    class Listener;

protected:
    // What the item kinds differ in (the base's own answers describe no item).
    struct Texts {
        const char16_t *materialMenu, *materialMissing, *itemTicketMessage, *yes, *result;
    };
    virtual bool hasItem() const { return false; }
    virtual void readItem() {}
    virtual NString itemId() const { return std::nullopt; }
    virtual int32_t customCategory() const { return 0; }
    virtual int32_t itemTicketType() const { return 0; }
    virtual int64_t itemLevel() const { return 0; }
    virtual int64_t itemLimitLevel() const { return 0; }
    virtual int64_t overLimitCost() const { return 0; }
    virtual System::String itemName() const;
    virtual const Texts& texts() const;
    virtual std::vector<Tovrin1::Custom::KnownError> knownErrors() const { return {}; }
    // The login's values of the item kind's ticket.
    virtual const gv::ItemDescription& itemTicketValues() const;
    // The fever gauge on entry (the bike's) or with every preview (the weapon's).
    virtual bool feverWithPreview() const { return false; }
    // The preview's execute type (GameEnum's CustomExecuteType: over-limit 4, the orbium's evolution 5).
    virtual int32_t executeType() const { return 4; }
    // Whether the general over-limit ticket pays as well (the orbium's evolution takes its own kind only).
    virtual bool takesGeneralTicket() const { return true; }
    // Material is short unless a same-kind item of `list` would do (the over-limit's rule: another at the item's
    // level).
    virtual bool sameKindShort(const std::vector<Tovrin1::Custom::SameKindItem>& list) const;
    // The ticket way's question key.
    virtual const char16_t* ticketMessageKey() const;
    // The preview: the status panel with the increments, the required material, the success rate (false: the
    // preview is not shown).
    virtual bool showPreview(const Tovrin1::Network::PreCompositionResponse&) { return false; }
    // The same-kind items held (the selected one included), into onGetSameKindList.
    virtual void readSameKind() {}
    // The icon box with the item.
    virtual void confirmItem(const System::String&, std::function<void()>) {}
    // The ticket the request carries for a ticket kind.
    virtual std::shared_ptr<Tovrin1::Model::Item> ticketFor(int32_t ticketType) const;
    virtual void sendRequest(const Tovrin1::Model::Item*) {}
    virtual void beforeLeave() {}
    void showSuccess(const System::String& text);
    void showCost();

private:
    void setInitialWindow();
    void setProcessSelectWindow();
    // The material way: Kor, then whether a material item is at hand.
    void materialWay(bool ticketTest);
    std::shared_ptr<Listener> m_Listener;
};
