#pragma once

// The gift box ("Menu_Home_GiftBox"): the gifts waiting in the player's present box and the history of those
// received, both read from the local gift table (the server's replies keep it current). A tap on a waiting gift
// receives it; the receive-all button receives every gift the list shows under its filter, placeholders included.
// A receive refused because the orbium, weapon or bike box is full offers the box's gem extension while the box can
// still grow. A list's rows start as placeholders of its PlaceholderList and become items as they near the view.
// Replies that arrive after the player has left are dropped by testing the screen's object. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/model/GameEnum.h"
#include "game/data/model/StoreRows.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/grids/ListGrids.h"
#include "game/network/DefaultRequestListener.h"
#include "game/screens/ShopMessageBox.h"

class UILabel;
class UISprite;
class UIAtlas;
class UI_GiftBoxItem;
class RowMessage;

class UI_GiftBox : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_GiftBox, MenuContents)
public:
    enum class GiftListType : int32_t { NonReceive = 0, Received = 1 };
    using ItemFilterType = GridBase::ItemFilterType;

    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> parent;
    Obj<UILabel> listTitleLabel;
    Obj<TavroEngine::GameObject> filterWindow;
    Obj<UILabel> filterLabel;
    Obj<UILabel> listChangeButton;
    Obj<TavroEngine::GameObject> allReceiveButton;
    Obj<UILabel> boxValue;

    int32_t ReceiveRequestCount = 0;
    bool IsAllReceive = false;
    std::shared_ptr<Tovrin1::Model::Gift> SelectedGift;
    GiftListType CurrentGiftListType = GiftListType::NonReceive;
    ItemFilterType CurrentItemFilterType = ItemFilterType::None;
    std::vector<std::shared_ptr<Tovrin1::Model::Gift>> GiftList;
    std::vector<std::shared_ptr<Tovrin1::Model::ReceivedGift>> ReceivedGiftList;
    std::vector<Obj<TavroEngine::GameObject>> CreateList;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;

    void onGetGiftList(std::vector<Tovrin1::Model::Gift> list);
    void onGetGiftListFailed();
    void onGetReceivedGiftList(std::vector<Tovrin1::Model::ReceivedGift> list);
    void onGetReceivedGiftListFailed();
    void onReceiveGift(int64_t receivedCount);
    void onReceiveGiftFailed(int errorCode);

    void createGiftList(std::vector<Tovrin1::Model::Gift> list);
    void createReceivedGiftList(std::vector<Tovrin1::Model::ReceivedGift> list);
    // A placeholder made its full item `go`: the entry at the placeholder's index now names it.
    void onCreate_GiftBoxItem(int32_t index, const Obj<TavroEngine::GameObject>& go);
    // Sent by name by a full item of either list with its box gift (RowMessage); a history item's empty message
    // receives nothing.
    void onClick_GiftBoxItem(Ref<RowMessage> gift);
    void onClick_GetAllButton();
    void onClick_HistoryButton();
    void onClick_FilterButton();
    void onClick_Back();
    void onChangeActiveFilter(ItemFilterType itemType);
    void openShopMessageBox(ShopMessageBox::Shop shopType, const char16_t* beforeMessageId);

    // The text of a receive's result: after a receive-all by how many of the requested gifts came, after one gift
    // by its kind (none received: the gift had expired).
    static System::String ReceivedMessage(bool all, int64_t requested, int64_t received,
                                          const Tovrin1::Model::Gift* selected);
    // The box a full orbium (210), weapon (212) or bike (213) box gives: the extension offer while the box's limit
    // is below the largest it can grow to, else the plain message (`offer` set to the shop purpose or left empty).
    struct FullBoxAnswer {
        bool offer = false;
        ShopMessageBox::Shop shop = ShopMessageBox::Shop::ExtendWeapon;
        const char16_t* messageKey = nullptr;
    };
    static bool FullBox(int errorCode, int64_t limit, int64_t largest, FullBoxAnswer& answer);
    // The message key of the screen's other receive codes (28, 30, 37, 237), null for the common dialog's.
    static const char16_t* ReceiveErrorKey(int errorCode);

private:
    class Listener;
    void getGiftList();
    void getReceivedGiftList();
    void sendReceive(std::vector<std::shared_ptr<Tovrin1::Model::Gift>> gifts);
    void clearList();
    // The list of GiftList's rows (or, when it is empty, ReceivedGiftList's) as placeholders that become items.
    void buildList();
    std::shared_ptr<Listener> m_Listener;
};

// One item of the gift box lists ("Prefabs/UI/UI_GiftBoxItem"), made when its row of the list's placeholders turns
// (PlaceholderList).
class UI_GiftBoxItem : public MyScriptBehaviour, public GiftGrid::IGift {
    TAVRO_SCRIPT_CLASS(UI_GiftBoxItem, MyScriptBehaviour)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> rarity;
    Obj<TavroEngine::GameObject> isAntiEnemy;
    Obj<UILabel> name;
    Obj<UILabel> description;
    Obj<TavroEngine::GameObject> limitDateLabelObj;
    Obj<UILabel> limitDate;
    Obj<UILabel> GetDate;
    Obj<TavroEngine::GameObject> countObject;
    Obj<UILabel> count;
    Obj<UILabel> level;
    Obj<TavroEngine::GameObject> overLimit;
    Obj<UILabel> overLimitLabel;
    Obj<UIAtlas> iconAtlas;

    // The world heights between which a row's placeholder becomes its item (the shared list's band).
    static constexpr float ENABLE_TOP = PlaceholderList::BandTop, ENABLE_BOTTOM = PlaceholderList::BandBottom;

    Obj<TavroEngine::GameObject> Target;
    Obj<TavroEngine::GameObject> Parent;
    std::shared_ptr<Tovrin1::Model::Gift> GiftRow;             // the box gift, or null
    std::shared_ptr<Tovrin1::Model::ReceivedGift> ReceivedRow; // the history gift, or null
    int32_t Index = 0;
    System::String Name;

    const Tovrin1::Model::Gift* GiftData() const override { return GiftRow.get(); }
    const Tovrin1::Model::ReceivedGift* ReceivedGiftData() const override { return ReceivedRow.get(); }

    // "{index:D3}_{Id}_{ItemType}".
    static System::String ItemName(int32_t index, const Tovrin1::Model::Gift& gift);
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               std::shared_ptr<Tovrin1::Model::Gift> gift, int32_t index);
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               std::shared_ptr<Tovrin1::Model::ReceivedGift> gift, int32_t index);
    // A box gift (its time left shown) or a history gift (received as its row says), through the common form.
    void setData(const Tovrin1::Model::Gift& gift);
    void setData(const Tovrin1::Model::ReceivedGift& gift);
    void setData(GameEnum::Item itemType, const Tovrin1::Model::IAssetBundleIcon& model, GameEnum::Rarity giftRarity,
                 GameEnum::IconBackground iconBackground, const NString& giftName, const NString& message,
                 int64_t giftCount, System::DateTime getDate, bool isReceived, System::DateTime limitedTime,
                 int64_t giftLevel, int64_t giftOverLimitCount, System::DateTime antiEnemyStartDate,
                 System::DateTime antiEnemyEndDate);
    // The name line of a gift: kor, gems and achievement points as "{kind}×{count}" (no count of their own),
    // the others by their localised name.
    static System::String NameLine(GameEnum::Item itemType, const NString& giftName, int64_t giftCount);
    static System::String NameLine(const Tovrin1::Model::Gift& gift) {
        return NameLine(gift.ItemType, gift.Name, gift.Count);
    }
    void onClick_ListItem();
};
