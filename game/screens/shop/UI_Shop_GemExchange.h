#pragma once

// The gem exchange screen ("Menu_Shop_GemExchange"): the offers of the local "gem_exchange" table as rows (offer,
// price or sale price, owned count), a confirmation window, the exchange call ("/gem_exchange_item") or, when the
// player lacks gems, the gem purchase screen, and a result window with the gems and, for a single item, the owned
// count before and after. The server clock is taken once when the list is built (ShopEntryTime): it decides which
// offers are on sale and goes with the exchange call as "shop_entry_time" ("yyyy/MM/dd HH-mm-ss"), so the price
// shown is the price charged. Offers are listed by id, compared three-way. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/model/StoreRows.h"
#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/IEnumerator.h"

class UILabel;
class UISprite;
namespace Tovrin1::Network {
class GemExchangeItemResponse;
}

class UI_ShopGemExchangeItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_ShopGemExchangeItem, MyScriptBehaviour)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> rarity;
    Obj<UILabel> name;
    Obj<UILabel> count;
    Obj<UILabel> priceGem;
    Obj<TavroEngine::GameObject> objectPossessionCount;
    Obj<UILabel> possessionCount;
    Obj<TavroEngine::GameObject> saleIcon;
    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::GemExchange> GemExchangeData;
    int64_t PossessionCount = 0;
    bool IsFixedPossessionCount = false;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Obj<TavroEngine::GameObject>& target,
                                               const Tovrin1::Model::GemExchange& gemExchange,
                                               const System::DateTime& shopEntryTime);
    void setData(const Tovrin1::Model::GemExchange& gemExchange, const System::DateTime& shopEntryTime);
    void setPossessionCount(int64_t value);
    void onPossessionLookupFailed() { IsFixedPossessionCount = true; }
    void onClick_GemExchangeItem();
};

class UI_Shop_GemExchange : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Shop_GemExchange, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> listParent;
    Obj<TavroEngine::GameObject> confirmWindow;
    Obj<UILabel> message;
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> rarity;
    Obj<UILabel> count;
    Obj<UILabel> priceGem;
    Obj<UILabel> possessionGem;
    Obj<UILabel> executeButton;
    Obj<TavroEngine::GameObject> resultWindow;
    Obj<UILabel> resultMessage;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> resultIconObject;
    Ref<System::Array<Obj<UISprite>>> resultIconBg;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> resultIcon;
    Ref<System::Array<Obj<UISprite>>> resultRarity;
    Obj<UILabel> resultPossessionGemValue;
    Obj<UILabel> resultPossessionGemResultValue;
    Obj<UILabel> resultPossessionItemValue;
    Obj<UILabel> resultPossessionItemResultValue;
    Obj<TavroEngine::GameObject> resultPossessionItemObject;

    System::DateTime ShopEntryTime;
    std::shared_ptr<Tovrin1::Model::GemExchange> SelectedGemExchange;
    int64_t SelectedPrice = 0;
    int64_t BeforeGem = 0;
    Obj<UI_ShopGemExchangeItem> SelectedItem;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void getGemExchangeList();
    void onGetGemExchangeList(std::vector<Tovrin1::Model::GemExchange> list);
    void createGemExchangeList(std::vector<Tovrin1::Model::GemExchange> list);
    void setData(const Tovrin1::Model::GemExchange& gemExchange);
    void setResultWindow();
    void requestGemExchangeItem();
    void onGemExchangeItem(Tovrin1::Network::GemExchangeItemResponse* response);
    void onGemExchangeItemFailed(int errorCode);
    void onGetMaterialListFailed();

    void onClick_GemExchangeItem(Obj<UI_ShopGemExchangeItem> item);
    void onClick_Cancel();
    void onClick_Execute();
    void onClick_ResultConfirm();
    void onClick_Back();

    // The player's gems now.
    static int64_t PlayerGems();

private:
    class Listener;
    static IEnumerator setResultPossessionItemValue(Obj<UI_Shop_GemExchange> self);
    std::shared_ptr<Listener> m_Listener;
};
