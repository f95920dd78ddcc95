#pragma once

// The box through which the player spends gems on one purpose (stamina, a box's room, a supporter's recovery): the
// question with the price and the gems held, the gem-use request, then the result with the values before and
// after. With fewer gems than the price its Yes leads to the gem shop instead. One instance on the menus' common UI
// object, hidden from Start on; it registers with the menu controller's back key when it wakes. The text fields are
// objects carrying a label. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/model/GameEnum.h"
#include "game/menu/widgets/BoxKeys.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/data/util/UniqueComponent.h"

namespace Tovrin1::Network {
class UseCrystalResponse;
}

class ShopMessageBox : public UniqueComponent<ShopMessageBox> {
    TAVRO_SCRIPT_CLASS(ShopMessageBox, MyScriptBehaviour)
public:
    using Shop = GameEnum::Shop;
    using Kind = MessageBox::Kind;
    using Selected = MessageBox::Selected;
    using ClickEventHandler = MessageBox::ClickEventHandler;

    Obj<TavroEngine::GameObject> yesNo;
    Obj<TavroEngine::GameObject> confirm;
    Selected defaultSelect = Selected::No;
    Obj<TavroEngine::GameObject> shopMessage;
    Obj<TavroEngine::GameObject> message;
    Obj<TavroEngine::GameObject> addMessage;
    Obj<TavroEngine::GameObject> addMessageValue;
    Obj<TavroEngine::GameObject> addMessageAddValue;
    Obj<TavroEngine::GameObject> possessionJem;
    Obj<TavroEngine::GameObject> possessionJemValue;
    Obj<TavroEngine::GameObject> possessionJemAddValue;
    Obj<TavroEngine::GameObject> ShortageJem;
    Obj<TavroEngine::GameObject> NeedShortage;
    Obj<TavroEngine::GameObject> yesButtonMessage;
    Obj<TavroEngine::GameObject> yesButton;
    Obj<TavroEngine::GameObject> NoButton;
    Obj<TavroEngine::GameObject> ConfirmationButton;
    Obj<TavroEngine::GameObject> arrow1;
    Obj<TavroEngine::GameObject> arrow2;
    Obj<TavroEngine::GameObject> SpriteBar2;

    ClickEventHandler Handler;
    Kind BoxKind = Kind::YesNo;
    Shop ShopType = Shop::None;
    int64_t useGemCount = 0;
    System::String BeforeMessage;

    // Shows the question for `shopType` on the one instance (`beforeMessage`, when not empty, above the offer);
    // `handler` gets the final answer. Without the instance, or for a priced purpose whose price is 0 (never
    // announced), the answer is No at once and nothing shows.
    static void open(Shop shopType, ClickEventHandler handler, const System::String& beforeMessage);
    // Closes the instance's box when it shows: Ok in the result state, No otherwise.
    static void close();

    // Hides the box and gives `selected` to the handler; the tutorial's step comes back afterwards.
    void close(Selected selected);
    void onClick_Yes();
    void onClick_No();
    void onClick_Ok();
    void onClick_Back();
    // The back key: acts by defaultSelect.
    void onClick_Default();
    void useCrystal();

    // The gem-use reply (a forwarder is the request's listener; the reply has already updated the player's record).
    void onUseCrystal(Tovrin1::Network::UseCrystalResponse* response);
    void onUseCrystalFailed(int errorCode);

    bool isShowing();
    // The error key of the box's own failure codes, or null for the common dialog's.
    static const char16_t* FailureKey(int errorCode);

protected:
    // Its entries in the menu controller's tables, made once it has woken (the inherited initialize is empty).
    void registerWithMenuController();

private:
    void Awake() {
        UniqueAwake();
        registerWithMenuController();
    }
    void Start();
    void OnEnable() { m_keys.shown(); }
    // Return presses Yes on the question and OK on the result, Escape the default (BoxKeys.h); while the request
    // runs neither is shown and the keys wait.
    void Update();
    void openBox(Shop shopType, ClickEventHandler handler, const System::String& beforeMessage);
    void showMessageBox();
    void closeBox(Selected selected);

    BoxKeys m_keys;
};
