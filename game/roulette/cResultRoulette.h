#pragma once

// One run of a roulette, the model that mbRouletteManager creates once the reward icons have loaded and steps once
// per frame with update() until IsEnd. The reward roulette (after a won mission, a raid or a restart) turns a ring
// of ten pockets, stops on one of the draw's stoppable pockets and lets the player buy the pockets next to the won
// one with gems; the paid roulette ("ChargeRoulette") spends gems or a ticket on one server-drawn spin.
//
// The model keeps the rules in plain members that its sequences call (the draw's repairs, the stop decision from the
// ring's turn, the pocket statuses and purchase orders, the prices), so they can be checked without a scene. The
// set it drives (mbRouletteStage) is optional: without one the ring's turn is kept here. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Rect.h"
#include "game/data/model/Item.h"
#include "game/model/cRouletteData.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TavroEngine {
class Camera;
class GameObject;
struct Ray;
struct Vector2;
} // namespace TavroEngine

namespace Tovrin1::Duel {

class mbRouletteStage;
class mbChargeRouletteStartButton;
class mbRouletteStopMarker;
class mbBonusInformationWindow;
class mbRouletteRareDrop;
class mbRouletteBonusGauge;
class cChargeRouletteListener;
class cAddRaidRewardListener;
class mbChargeRouletteHeader;
class mbChargeRouletteAnonymous;
class cRewardThumbnail;
class mbDuelBackButton;
class cDuelResultView;
} // namespace Tovrin1::Duel
namespace Tovrin1::Sys {
class cButtonInfo;
}
namespace Tovrin1::Duel {
class mbLoomObjects;

// Status of one pocket after the stop.
enum class eThumbnailStatus : int32_t { Fix = 0, Selectable = 1, Unselectable = 2, Reserved = 3, Max = 4 };

class cResultRoulette : public System::Object {
    TAVRO_SCRIPT_CLASS(cResultRoulette, System::Object)
public:
    static constexpr int32_t ITEM_NUM = 10;
    static constexpr int32_t SAUCER_ITEM_NUM = 3;
    static constexpr float CENTER_Y = 284.0f;
    static constexpr float THUMBNAIL_Y = -7.0f;
    static constexpr float THUMBNAIL_Z = -400.0f;
    // Angle of each pocket on the ring; the table itself turns a uniform 36 degrees per pocket.
    static constexpr std::array<float, 10> Angles{-90, -59, -26, 16, 57, 90, 123, 164, -154, -121};
    // Gem totals for 0 to 9 added pockets when the server gave none.
    // Seconds into a fly-in at which the card of each ring place arrives (by flyInSlot).
    static constexpr std::array<float, 10> BonusFlyInTimes{1.1f, 1.0f,  0.9f,  0.8f, 1.91f,
                                                           1.8f, 1.67f, 1.53f, 1.4f, 1.23f};
    static constexpr std::array<float, 10> RareDropFlyInTimes{1.7f, 1.6f, 1.5f, 1.3f, 1.0f,
                                                              0.9f, 0.7f, 0.5f, 0.3f, 1.8f};
    static constexpr std::array<int32_t, 10> BuiltInGems{0, 16, 50, 100, 200, 400, 700, 1000, 5000, 9999};

    enum class ePhase : int32_t {
        None = 0,
        RankRewardView,
        RankRewardSpread,
        TreasureView,
        ShowNumber,
        AddDropItem,
        Pawlen,
        Dice,
        Select,
        ConfirmDecide,
        CrystalShop
    };
    enum class eChargePhase : int32_t {
        SelectRoulette = 0,
        ConfirmPay,
        GemShop,
        Demonstration,
        GiftBoxFull,
        End,
        GoTitle,
        CautionGiftBox
    };
    enum class eCostMode : int32_t { Normal = 0, Campaign, Ticket };

    // `data` may be empty: the placeholder draw is shown then.
    cResultRoulette(Tovrin1::GM::cRouletteDataPtr data, bool isChargeMode);
    ~cResultRoulette() override;
    cResultRoulette(const cResultRoulette&) = delete;
    cResultRoulette& operator=(const cResultRoulette&) = delete;

    void update();
    void onGUI() {}
    void Finalize();
    bool IsEnd() const { return m_IsEnd; }
    void set_IsEnd(bool v) { m_IsEnd = v; }

    // ---- the draw
    static void arrangeRouletteData(Tovrin1::GM::cRouletteData* data);
    static Tovrin1::GM::cRouletteDataPtr debugDataCreate();
    static Tovrin1::GM::cRewardItemPtr debugItemCreate();

    // ---- ring and stop
    static float sliceAngle(float angle);
    int32_t decideStopIndex();
    float getTableTurn() const;
    void setTableTurn(float angle);
    int32_t StopIndexRecord() const;
    void set_StopIndexRecord(int32_t value);
    std::string RaidStopIndexKey() const;

    // ---- pocket selection
    int32_t getFixIndex() const;
    void selectFix(int32_t index);
    void select(int32_t index, bool sw);
    std::vector<int32_t> listupRoute(int32_t target, int32_t direction) const;
    void selectFill(int32_t index);
    void unselectAll();
    void updateThumbnailLink();
    void updateThumbnailStatus();
    void updateCrystalNumber();
    void prepareSelect() {}

    // ---- prices
    static int32_t calcGem(int32_t saucer_num);
    static int32_t getPrice(int32_t n);
    int32_t ChargePrice() const;

    // ---- sequences
    IEnumerator coroutine();
    IEnumerator coroutineSkipTurn();
    // The ten pockets' cards opening one after another (not part of the main sequence).
    IEnumerator coroutineSpreadItems();
    IEnumerator coroutineBonus();
    IEnumerator coroutineDropItem();
    IEnumerator coroutinePawlen();
    IEnumerator coroutineSelectItem();
    IEnumerator coroutineConfirm();
    IEnumerator coroutineChargeMode();
    IEnumerator coroutineGetTicket();
    IEnumerator coroutineChargeSelect();
    IEnumerator coroutineChargeConfirmPay();
    IEnumerator coroutineCautionGiftBox();
    IEnumerator coroutineChargeGemShop();
    IEnumerator coroutineChargeGiftBoxFull();
    IEnumerator coroutineNetworkAccess();
    IEnumerator coroutineChargeDemonstration();
    void initializeChargeRoulette();
    // The pockets' covers lift off (eject) or come back (enter) in a quarter second.
    void ejectAnonymouses();
    void enterAnonymouses();

    // The step after the paid roulette's selection: back out, the gem shop when gems and ticket are lacking, the
    // confirmation (offline, or with room in the gift box), else the gift-box caution first.
    static eChargePhase nextAfterSelect(bool cancel, int64_t gems, int32_t price, bool hasTicket, bool online,
                                        int64_t giftCount, int64_t limitedGiftCount);
    // The player's gems as the roulettes count them: the player's record, or the offline allowance.
    static int64_t crystal();
    // A declined window or the back control of the paid roulette's current step.
    void cancel() { m_Cancelled = true; }

    static void playRareSe(int32_t rarity);
    static bool isTutorial();

    // A pocket tapped on the ring: taken only while the selection allows it (the tap path of the prize cards).
    bool pick(int32_t pocket) {
        if (!m_SelectPermission)
            return false;
        m_SelectedIndex = pocket;
        return true;
    }
    // The pocket whose card (a pocket's, bonus or rare-drop card) owns `obj`; -1 for none.
    int32_t pocketOfCard(const Obj<TavroEngine::GameObject>& obj) const;
    // A button's report (the button path of the cards): only a completed tap while the selection takes picks
    // counts (false otherwise); a report without an object is taken as it is, one on a card's picture picks the
    // first pocket whose card, bonus card or rare-drop card it is.
    bool tapped(const Ref<Tovrin1::Sys::cButtonInfo>& info);
    // A tap at a screen point (pixels, origin bottom left) during the selection: the stage camera's ray onto the
    // decide button and the cards' colliders. True when it was taken.
    bool tapAt(const TavroEngine::Vector2& screen);
    // The selection's decide button on the stage camera's near plane (null outside the selection), and the screen
    // point its centre sits on as a fraction of the screen.
    Obj<TavroEngine::GameObject> decideButton() const { return m_DecideButton; }
    static constexpr float DECIDE_BUTTON_X = 0.84f, DECIDE_BUTTON_Y = 0.14f;

    // ---- prize cards
    // The bonus or rare-drop card of a pocket, or empty.
    Ref<cRewardThumbnail> getAdditionItem(int32_t index) const;
    Ref<cRewardThumbnail> getRareDrop(int32_t index) const;
    // The bonus and rare-drop cards go beside their pockets' cards, closed.
    void setTreasurePosition();
    void setRareDropPosition();

    // The selection's decision (its decide control); in a window, its OK button.
    void decide() { m_Decided = true; }

    // ---- the drawn buttons (cResultRouletteButtons.cpp)
    // The duel's special button with `label` at anchor right `pos` under m_Parent, unfolded in a quarter second; its
    // tap is tapDecide() or showDetail(). Null without the duel atlas (the tap box at that point stays the way in).
    Obj<TavroEngine::GameObject> createDrawnButton(const System::String& label, TavroEngine::Vector3 pos, bool decide);
    // The selection's decide and detail buttons: the tap boxes and, over them, the drawn buttons at (697, 586) and
    // (697, 70); shown and hidden together.
    void createSelectionButtons();
    void setSelectionButtonsActive(bool active);
    // The decide button's tap, drawn or boxed: once, with "se_ui_execution".
    void tapDecide();
    Obj<TavroEngine::GameObject> m_DecideDrawn, m_DetailDrawn;
    // The paid selection's start ("se_ui_execution") and back ("se_ui_back") taps: the first of them only.
    void tapChargeStart();
    void tapChargeBack();
    // The paid selection's drawn start button and back arrow while the selection waits.
    Obj<TavroEngine::GameObject> m_ChargeStartDrawn, m_ChargeBackDrawn;
    // The start button ("Label_ChargeRoulette_Start" with the price; hidden when the cost mode is not Normal) at
    // anchor right (697, 586) and the back arrow at anchor left (80, 592), whose own object carries a second button
    // component with the back tap; both go after the selection.
    void createChargeSelectButtons();
    void destroyChargeSelectButtons();
    // The header's start button used in place of the drawn one (ticket or campaign), while the selection waits.
    Obj<mbChargeRouletteStartButton> m_HeaderStartButton;
    bool m_InChargeSelect = false;

    // ---- the selection's windows, the gem shop visit and the result list
    // The decision's window: the confirmation (gems enough) or the gem-shortage caution. Its text and its two
    // buttons (OK = decide(), cancel = cancel(), also tapped at their screen points); the answer it closed with.
    enum class eWindowAnswer : int32_t { None = 0, Ok, Cancel };
    IEnumerator coroutineDecisionWindow(bool shortage);
    Obj<TavroEngine::GameObject> windowObject() const { return m_Window; }
    // The window is open and waits for its answer.
    bool windowWaits() const { return m_WindowWaits; }
    // The OK button's tap box of the window or paid step that waits (null when none waits).
    Obj<TavroEngine::GameObject> windowOkButton() const { return m_WindowOk; }
    std::string m_WindowText;
    eWindowAnswer m_WindowAnswer = eWindowAnswer::None;
    // Where the window's OK and cancel buttons sit, as fractions of the screen (origin bottom left).
    static constexpr float WINDOW_OK_X = 618.5f / 853, WINDOW_CANCEL_X = 234.5f / 853,
                           WINDOW_BUTTON_Y = 1 - 460.0f / 640;
    // The scene's gem shop ("Menu_Shop_Jem" of the 2D registry) over the roulette until its back control ends the
    // visit; none in the scene skips the visit (logged). The paid roulette raises the menu camera over the set.
    IEnumerator coroutineGemShop(bool charge);
    bool InGemShop() const { return m_InGemShop; }
    // ---- the reward detail visit from the selection (cResultRouletteDetail.cpp)
    // The detail button: a tap box at its layout point (anchor right, (697, 70)) as the decide button is, with its
    // label "roulette_button_detail"; a tap (or showDetail()) asks for the detail, which the selection opens.
    static constexpr float DETAIL_BUTTON_X = 0.84f, DETAIL_BUTTON_Y = 1 - 70.0f / 640;
    Obj<TavroEngine::GameObject> detailButton() const { return m_DetailButton; }
    std::string m_DetailButtonLabel;
    void showDetail();
    // The scene's "Menu_Mission_ClearRewardDetail" (2D registry) over the hidden roulette layer, handed the draw and
    // each reserved pocket's price, its back control through a duel back button, until that ends it; no screen in
    // the scene skips the visit (logged).
    IEnumerator showRewardsDetail();
    bool InRewardsDetail() const { return m_InRewardsDetail; }
    // The bonus detail (the bonus window's detail button): the scene's "Menu_Shop_Jem" over the hidden roulette
    // layer until its back control ends it ("se_ui_cancel", a screen fade out and in again); no shop in the scene
    // skips it (logged).
    IEnumerator showBonusDetail();
    bool InBonusDetail() const { return m_InBonusDetail; }
    bool m_InBonusDetail = false;
    // The prices the detail lists: each reserved pocket's by its purchase order, 0 for the others.
    std::vector<int32_t> detailPrices() const;
    void createDetailButton();
    // Until a visit's back button has ended it. A drawn arrow (the chase-duel atlas) takes its own taps; for one the
    // atlas could not draw a tap box at its layout point (anchor right, (773, 592)) takes them on the stage camera
    // (not while it is locked).
    IEnumerator waitHostBack(Obj<mbDuelBackButton> back_button);
    Obj<TavroEngine::GameObject> m_DetailButton;
    bool m_ShowDetail = false;
    bool m_InRewardsDetail = false;

    // ---- the raid roulette's prize registration (cResultRouletteRaid.cpp)
    // The claimed pockets' prizes, bonus items and rare drops of the raid's draw registered for the selected raid
    // ("/add_raid_roulette_reward"): the failure's message waited for, a Retry sends again, a failure given up
    // returns to the title (logged). The listener of the last request is kept.
    IEnumerator coroutineRaidRegistration(std::vector<int32_t> selIdx);
    // Before a claim: until the music plays, at most MUSIC_WAIT_LIMIT seconds of real time (logged when it gives up).
    IEnumerator waitForMusic();
    static constexpr float MUSIC_WAIT_LIMIT = 5.0f;
    std::shared_ptr<cAddRaidRewardListener> m_RaidListener;

    // The gotten prizes added to the player's possessions: each orbium and each ingredient once per count.
    static void addToPossessions(const std::vector<Tovrin1::GM::cRewardItemPtr>& items);
    // The result list's cell of the i-th gotten prize: five to a column, the 11th at column 1 row -1, then six to a
    // column from row -1; and its layout point (x, y) once slid in, the list starting at 128 for up to 5 prizes.
    static std::pair<int32_t, int32_t> resultCell(int32_t i);
    static std::pair<float, float> resultPoint(int32_t i, int32_t count);
    // The result list's objects while it shows (the window and one object per gotten prize, named by the prize).
    Obj<TavroEngine::GameObject> m_ResultWindow;
    // The mission's result shown on the result window (first-clear reward, kor, definite drops).
    Ref<cDuelResultView> m_ResultView;
    std::vector<Obj<TavroEngine::GameObject>> m_ResultItems;
    bool m_ResultShown = false;
    // Every prize is in place; the list waits for the tap that closes it.
    bool m_ResultWaits = false;

    // The prizes gotten at the end, merged by kind and id (counts added; at most 20 different ones): the won and
    // the reserved pockets' prizes in pocket order, then their bonus items, then their rare drops.
    std::vector<Tovrin1::GM::cRewardItemPtr> collectPrizes() const;
    // The pockets claimed at the end: the won and the reserved ones, in pocket order.
    std::vector<int32_t> claimedPockets() const;

    // ---- the 2D builders (cResultRouletteBuilders.cpp): each returns the root it made
    // A gotten prize's cell of the result list: its card in result mode and "<name> ×<count>"; null for none.
    static Obj<TavroEngine::GameObject> createResultItem2d(const Tovrin1::GM::cRewardItemPtr& item);
    // The "tap to go on" window at the bottom of the screen, under m_Parent.
    Obj<TavroEngine::GameObject> createTapAnnounce();
    // A window filling `val` (layout units, y downwards) with the top, middle and bottom strips; `tekito` lets the
    // middle strips run past the height and puts the bottom strip right under them.
    static Obj<TavroEngine::GameObject> genResultWindows(const System::String& name, TavroEngine::Rect val,
                                                         bool tekito);
    // The caption bar on a window's top edge with its title.
    static Obj<TavroEngine::GameObject> createResultBoard(const System::String& title_text);

    // ---- the tutorial pages (cResultRouletteTutorial.cpp)
    // The pages whose localisation keys are `prifix` + "00", "01", ... in a window, each until a tap.
    IEnumerator showTutorial(std::string prifix);
    // The tutorial window while it shows, and the text of the page it shows.
    Obj<TavroEngine::GameObject> m_TutorialWindow;
    std::string m_TutorialPage;

    Obj<TavroEngine::GameObject> m_Parent;
    // The scene's 2D registry (on "UI Root"), taken when the run is made; Finalize destroys its object.
    Obj<mbLoomObjects> m_LoomObjects;
    // Set when a resumed run muted the menu layer's listener, so that Finalize gives it back whatever was built.
    bool m_MenuListenerMuted = false;
    Obj<mbRouletteStage> m_Stage;
    Obj<mbRouletteStopMarker> m_StopMarker;
    Obj<mbBonusInformationWindow> m_BonusWindow;
    Obj<mbRouletteRareDrop> m_RareDropBox;
    Obj<mbRouletteBonusGauge> m_BonusGauge;
    ePhase m_Phase = ePhase::None;
    Tovrin1::GM::cRouletteDataPtr m_RouletteData;
    std::array<eThumbnailStatus, 10> m_Statuses{};
    std::array<int32_t, 10> m_PriceNums{};
    int32_t m_SelectedIndex = -1;
    int32_t m_NecessaryGem = 0;
    int32_t m_FirstTurnOffset = 0;
    bool m_SelectPermission = false;
    bool m_ChargeMode = false;
    eChargePhase m_ChargePhase = eChargePhase::SelectRoulette;
    eCostMode m_CostMode = eCostMode::Normal;
    std::shared_ptr<cChargeRouletteListener> m_ChargeRouletteListener;
    // The player's ticket for the chosen paid roulette, when one is held.
    std::optional<Tovrin1::Model::Item> m_TicketItem;
    // The roulette chosen on the menu, and the header that may switch it (the request names the header's).
    int32_t m_ChargeRouletteIndex = 0;
    Obj<mbChargeRouletteHeader> m_ChargeRouletteHeader;
    std::array<Obj<mbChargeRouletteAnonymous>, 10> m_ChargeRouletteAnonymouses;
    IEnumerator m_Enumerator;
    // The prize cards: pocket i's, and the bonus and rare-drop cards in the draw's order; the pockets' holders on
    // the set (the model's own object when there is no set).
    std::array<Ref<cRewardThumbnail>, 10> m_Items;
    std::array<Ref<cRewardThumbnail>, 10> m_AdditionalItems;
    std::array<Ref<cRewardThumbnail>, 10> m_RareDrops;
    std::array<Obj<TavroEngine::GameObject>, 10> m_ItemUnions;
    // The look of the pockets (cResultRouletteLook.cpp): each holder's number, the won pocket's mark, the reserved
    // pockets' price tags on the 2D layer.
    std::array<Obj<TavroEngine::GameObject>, 10> m_IndexLabels;
    std::array<Obj<TavroEngine::GameObject>, 10> m_SelectMarkers;
    std::array<Obj<TavroEngine::GameObject>, 10> m_PriceMarkers;
    // The paid roulette's prizes: up to three a pocket, on holders under the pockets' unlit pillars.
    std::array<std::array<Ref<cRewardThumbnail>, 3>, 10> m_ChargeItemThumbnails;
    // The paid roulette's spotlight turn (degrees about the vertical axis): the set's spotlight's world turn, or the
    // last one passed on when the set has no spotlight.
    float getSpotLightTurn() const;
    void setSpotLightTurn(float angle);
    // The paid spin's cards from the draw's prize lines, each in the middle of its pocket; spreadChargeCards then
    // moves them sideways by their count.
    void createChargeCards();
    void spreadChargeCards();
    // The prize text of the paid spin's result ("Message_ChargeRoulette_ItemGet" with the prize's name), once shown.
    std::string m_ChargePrizeText;
    // The paid roulette's message window while it shows (cResultRouletteChargeWindows.cpp), its message and the
    // buttons made for it.
    Obj<TavroEngine::GameObject> m_ChargeWindow;
    std::string m_ChargeWindowText;
    std::vector<Obj<TavroEngine::GameObject>> m_ChargeButtons;

private:
    // A pocket gives up its purchase order; the later ones move up.
    void releaseOrder(int32_t pocket);
    void createCards();
    // A pocket's place in the fly-in tables, by its place on the ring at the start.
    int32_t flyInSlot(int32_t pocket) const;
    // Each card beside its pocket's as the fly-ins leave them (the restart's placement).
    void placeCardsAtOnce();
    // Waits for decide() or cancel(), or a tap on the step's OK or back button at their layout points.
    IEnumerator waitAnswer(TavroEngine::Vector2 ok, TavroEngine::Vector2 back, bool okTakesTaps = true);
    void createDecideButton();
    void createIndexLabel(int32_t pocket);
    void updateMarkers();
    // A reserved pocket's price tag (the gem, "×" and the price on a bar) at the 2D point under `target_pos`.
    Obj<TavroEngine::GameObject> createPriceMaker(TavroEngine::Vector3 target_pos, int32_t num, int32_t roulette_index);
    // A caption band of the 2D layer across the screen's middle, grown open; null without its sprite.
    Obj<TavroEngine::GameObject> createCaptionBand(const std::string& sprite, float open_time = 0.125f);
    // The paid spin's start caption: a belt at the screen's middle holding the atlas sprite, unfolded by its band in
    // `open_time`; the belt is made (and unfolds empty) when the atlas lacks the sprite.
    Obj<TavroEngine::GameObject> createChargeCaption(const std::string& sprite, float open_time);
    // The steady spin's stop rule, asked each frame with the spin's time: a touch after its first quarter second
    // (the stop button lights then), or the stop button's own end after ten seconds (its blink starts then).
    bool steadySpinStops(float time, bool& buttonOn, bool& blinkStarted);
    Obj<TavroEngine::Camera> stageCamera() const;
    // The card's collider lies on the ray (at any distance).
    static bool hitsCard(const Ref<cRewardThumbnail>& card, const TavroEngine::Ray& ray);
    Obj<TavroEngine::GameObject> m_DecideButton;
    // A thin tap box on the stage camera's near plane at a screen fraction (origin bottom left); null without a
    // camera.
    Obj<TavroEngine::GameObject> createTapBox(const char16_t* name, float x, float y) const;
    Obj<TavroEngine::GameObject> loomObject(const char16_t* name) const;
    // The paid roulette's message windows: the frame with its caption and message, centred at `windowPos`, the
    // message's top left at `textPos` (layout units); a further text, the gem line; a button (kind of
    // eHorizontalBar) answering decide (answer 1), cancel (-1) or nothing (0); the opening or closing in a quarter
    // second (the closing destroys the window and its buttons).
    Obj<TavroEngine::GameObject> createChargeWindow(const char16_t* captionKey, const System::String& message,
                                                    int32_t fontSize, float height, TavroEngine::Vector3 windowPos,
                                                    TavroEngine::Vector3 textPos);
    static void addChargeText(const Obj<TavroEngine::GameObject>& window, const System::String& text, int32_t fontSize,
                              TavroEngine::Vector3 pos);
    static void addChargeGemLine(const Obj<TavroEngine::GameObject>& window, float y, float z);
    // The paid spin's prize message: the text (default font, centred) in a common window 64 larger each way, at the
    // top centre; null without the text's font or the window's style.
    Obj<TavroEngine::GameObject> createPrizeWindow(const System::String& text) const;
    Obj<TavroEngine::GameObject> createChargeButton(int32_t kind, const System::String& labelKey,
                                                    TavroEngine::Vector3 pos, int32_t answer);
    IEnumerator unfoldChargeWindow(bool open);
    // Opens the window, then its two buttons on the line `buttons` (y, z): cancel (green) left, OK right; waits for
    // the answer, sounds it and closes the window.
    IEnumerator answerChargeWindow(int32_t okKind, System::String okKey, System::String cancelKey,
                                   TavroEngine::Vector3 buttons);
    static void showFadePlane(bool show);
    std::string chargeRouletteName() const;
    // The decision's window frame with its text (m_WindowText) and, for a purchase, the player's gems; folded flat.
    Obj<TavroEngine::GameObject> buildDecisionWindow(bool shortage, int32_t width);
    Obj<TavroEngine::GameObject> m_Window;
    Obj<TavroEngine::GameObject> m_WindowOk;
    Obj<TavroEngine::GameObject> m_WindowCancel;
    bool m_InGemShop = false;
    bool m_WindowWaits = false;
    float m_SpotLightTurn = 0;
    // The ring's turn when no set was found.
    float m_TurnWithoutStage = 0;
    bool m_IsEnd = false;
    // The decision of the selection screen, and the paid roulette's steps' answers.
    bool m_Decided = false;
    bool m_Cancelled = false;
};

} // namespace Tovrin1::Duel
