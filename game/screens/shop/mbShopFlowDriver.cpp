/*
 * Polls the shop screens every frame and logs the texts that changed. Update compares the message
 * box with m_Box and passes the screens' labels to Watch, which compares each with its entry in
 * m_Shown; both report through Say. The names given to Watch are the keys of that map, so two
 * labels under one name would overwrite each other's text.
 */
#include "game/screens/shop/mbShopFlowDriver.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/screens/shop/UI_ShopJem.h"
#include "game/screens/shop/UI_Shop_GemExchange.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(mbShopFlowDriver, "", "Tovrin1.dll") {}

namespace {
// A null object gives a null label, which Watch skips, so fields that are not set need no check by
// the caller.
Obj<UILabel> LabelOf(const Obj<TavroEngine::GameObject>& go) {
    return go != nullptr ? go->GetComponent<UILabel>() : Obj<UILabel>();
}
} // namespace

void mbShopFlowDriver::Say(const std::string& text) const {
    PrintfConsole("mbShopFlowDriver: %s at frame %d\n", text.c_str(), TavroEngine::Time::frameCount());
}

void mbShopFlowDriver::Awake() {
    TavroEngine::Object::DontDestroyOnLoad(gameObject());
}

void mbShopFlowDriver::Watch(const char* name, const Obj<UILabel>& label) {
    if (label == nullptr || !label->gameObject()->activeInHierarchy())
        return;
    // A hidden label returns before this point and keeps its entry, so one that comes back with
    // the same text is not printed again.
    const std::string text = label->text().ToUTF8();
    auto [at, added] = m_Shown.try_emplace(name, text);
    if (!added && at->second == text)
        return;
    at->second = text;
    Say(std::string(name) + " " + text);
}

void mbShopFlowDriver::Update() {
    Obj<MessageBox> box = MessageBox::Instance();
    const std::string message = box != nullptr && box->isShowing() && box->message != nullptr
                                    ? box->message->text().ToUTF8()
                                    : std::string();
    if (message != m_Box && !message.empty())
        Say("box " + message);
    // Stored even when empty: closing the box resets it, so the same message opening again is
    // printed again.
    m_Box = message;

    if (Obj<UI_ShopJem> jem = TavroEngine::Object::FindObjectOfType<UI_ShopJem>()) {
        Watch("free gems", LabelOf(jem->FreeCountJem));
        Watch("paid gems", LabelOf(jem->NotFreeCountJem));
        Watch("birth year", jem->birthYearLabel);
        Watch("birth month", jem->birthMonthLabel);
        Watch("birthday confirm", jem->checkBirthYearMonth);
    }
    if (Obj<UI_Shop_GemExchange> exchange = TavroEngine::Object::FindObjectOfType<UI_Shop_GemExchange>()) {
        Watch("exchange confirm", exchange->message);
        Watch("exchange price", exchange->priceGem);
        Watch("exchange execute", exchange->executeButton);
        Watch("exchange result", exchange->resultMessage);
        Watch("exchange gems before", exchange->resultPossessionGemValue);
        Watch("exchange gems after", exchange->resultPossessionGemResultValue);
    }
}
