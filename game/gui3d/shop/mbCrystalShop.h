#pragma once

// The older 2D layer's crystal shop ("Assets/ABResources/Shop/CrystalShop.prefab", scene "CrystalShop"): six gem
// offers in a grid of two rows and three columns cut from the duel's shop sheet, two legal-notice buttons and the
// back bar. A tapped offer opens a confirmation window (buy, cancel); buying adds the offer's gems to the local
// model's balance and shows a receipt until the next tap. Nothing is sent and nothing can fail. mbCrystalShopTester,
// the scene's behaviour, makes the single shop, runs its sequence and returns to "HomeTop" when it ends. Main thread.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/custom/legacy/cCustomButton.h"
#include "game/custom/legacy/cOrbiumViews.h"
#include "game/custom/legacy/cScrollList.h"
#include "game/duel/eDuelKeys.h"
#include "game/gui3d/common/cCommonString.h"
#include "platform/runtime/IEnumerator.h"

#include <array>
#include <memory>
#include <string>

namespace Tovrin1::Shop {

class cShopItem {
public:
    cShopItem(Duel::eTexScrap icon, int32_t number, int32_t value, std::string bonus_text, Duel::eTexScrap bonus_frame)
        : Number(number), Value(value), BonusText(std::move(bonus_text)), BonusFrame(bonus_frame), Icon(icon) {}

    int32_t Number = 0;    // gems received
    int32_t Value = 0;     // price in yen
    std::string BonusText; // empty: none
    Duel::eTexScrap BonusFrame = Duel::eTexScrap::None;
    Duel::eTexScrap Icon = Duel::eTexScrap::None;
};
using ShopItemRef = std::shared_ptr<const cShopItem>;

// The six offers in list order.
const std::array<ShopItemRef, 6>& ShopItems();
// The confirmation's and the receipt's texts.
std::string ConfirmText(const cShopItem& item);
std::string ReceiptText(const cShopItem& item);

class cCrystalShopWindow : public Custom::cScrollListItem<ShopItemRef> {
public:
    static constexpr float WINDOW_X = 0, WINDOW_Y = 20, NAME_X = 128, NAME_Y = 64, ICON_X = 25, ICON_Y = 38,
                           UNIT_X = 218, UNIT_Y = 100, NUMBER_X = 204, NUMBER_Y = 94, VALUE_CAPTION_X = 32,
                           VALUE_CAPTION_Y = 138, VALUE_X = 240, VALUE_Y = 138, BONUS_TEXT_X = 76, BONUS_TEXT_Y = 12,
                           BONUS_WINDOW_X = 56, BONUS_WINDOW_Y = 0, WINDOW_WIDTH = 280, WINDOW_HEIGHT = 160;

    explicit cCrystalShopWindow(int32_t layer);
    ~cCrystalShopWindow() override { destroyView(); }
    void setData(const ShopItemRef& d) override;
    void createView() override;
    void destroyView() override;
    void updatePosition() override;
    void conectParent();
    void releaseParent();

    Obj<TavroEngine::GameObject> m_Window, m_Name, m_Number, m_Unit, m_ValueCaption, m_Value, m_BonusWindow,
        m_BonusText, m_Icon;
    // The amount's bitmap string: HTECHNO1, white letters, black edge, size 38.
    Ref<Common::cCommonString> m_ParamStringProperty;
    std::shared_ptr<Custom::cCustomButton> m_CustomButton;
};

class cCrystalShopList : public Custom::cScrollList<ShopItemRef, cCrystalShopWindow> {
public:
    cCrystalShopList();
    ~cCrystalShopList() override { destroyView(); }
    void createExpansion() override { listup(); }
    void update() override { cScrollList::update(); }
    void destroyExpansion() override {}
    // True when a's offer has fewer gems than b's.
    bool checkMoreFront(const ContainerRef& a, const ContainerRef& b) override;
    bool tapThumbnail(const ShopItemRef& data, Sys::cButtonInfo& info);
    // Whether a layout point lies in the list's area (edges included).
    bool inArea(TavroEngine::Vector3 pos) const;

    std::shared_ptr<Custom::cScrollListParameter> m_ExpandedParam;
    // Kept from the list family; the shop reads neither.
    Custom::eOrbiumListMode m_Mode = Custom::eOrbiumListMode::SingleSelect;
    bool m_SortingMode = false;

private:
    void listup();
};

class mbCrystalShop : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCrystalShop, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/Shop/CrystalShop.prefab";
    enum class eInformation : int32_t { LawAboutSettlement = 0, LawAboutTrading = 1, Max = 2 };
    // The windows' size, place and open/close time.
    static constexpr int32_t WINDOW_W = 512, WINDOW_H = 150, WINDOW_X = (853 - WINDOW_W) / 2, WINDOW_Y = 320;
    static constexpr float WINDOW_TIME = 0.125f;

    static Obj<mbCrystalShop> getInstance();
    static void createInstance();
    static void deleteInstance();
    static const Obj<mbCrystalShop>& instance() { return m_Instance; }

    void Awake();
    void Start();
    void Update();
    void OnGUI() {}
    void OnDestroy();

    void startSequence();
    static IEnumerator coroutineSequence(Obj<mbCrystalShop> self);
    bool isEnd() const { return m_End; }
    bool cancelButton(const std::string& sceneName, bool fade);
    bool tapSettlement(Sys::cButtonInfo& info);
    bool tapTrading(Sys::cButtonInfo& info);
    const std::shared_ptr<cCrystalShopList>& list() const { return m_List; }
    // What the sequence shows now: 0 the list, 1 the confirmation, 2 the receipt.
    int32_t stage() const { return m_Stage; }
    // The confirmation and receipt window (closed: the open animation scales it) with its text, a child of `shop`.
    static Obj<TavroEngine::GameObject> makeWindow(const Obj<TavroEngine::GameObject>& shop,
                                                   const std::string& message);

private:
    void createButtons();
    void tintButtons(const TavroEngine::Color& colour);
    static IEnumerator openWindow(Obj<TavroEngine::GameObject> window, bool open);

    std::shared_ptr<cCrystalShopList> m_List;
    bool m_End = false;
    bool m_ButtonCreated = false;
    std::array<std::shared_ptr<Custom::cCustomButton>, 2> m_Buttons;
    std::array<Obj<TavroEngine::GameObject>, 2> m_ButtonIcons, m_SelectingIcons;
    Obj<TavroEngine::GameObject> m_Parent;
    int32_t m_Stage = 0;
    static inline Obj<mbCrystalShop> m_Instance;
};

class mbCrystalShopTester : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCrystalShopTester, TavroEngine::ScriptBehaviour)
public:
    void Start();
    void Update();

    Obj<mbCrystalShop> m_Shop;
};

} // namespace Tovrin1::Shop
