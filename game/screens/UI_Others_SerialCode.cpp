/*
 * Takes a typed code through the local check, the request and its answer, and switches between the
 * input and result panels, of which one is shown at a time. m_LastCode links the field to the
 * request: the field is emptied on either answer, while send reads only m_LastCode, so a retry
 * still has its code. On success the gifts become rows of the result panel. Going back from there
 * leads to the input panel first, and only from the input panel out of the page.
 */
#include "game/screens/UI_Others_SerialCode.h"

#include <string>

#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/CodeEntryKit.h"
#include "game/screens/UI_GiftBox.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Gift;
using Tovrin1::Network::RequestHelper;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_SerialCode, "", "Tovrin1.dll") {
    klass.Fields<&UI_Others_SerialCode::serialCode, &UI_Others_SerialCode::input, &UI_Others_SerialCode::result,
                 &UI_Others_SerialCode::scrollView, &UI_Others_SerialCode::giftParent>();
    klass.Method<&UI_Others_SerialCode::onSubmit_InputSerialCode>();
    klass.Method<&UI_Others_SerialCode::onClick_SerialCode>();
    klass.Method<&UI_Others_SerialCode::onClick_ReEnter>();
    klass.Method<&UI_Others_SerialCode::onClick_GiftBox>();
    klass.Method<&UI_Others_SerialCode::onClick_Back>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_SerialCodeItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_SerialCodeItem::icon, &UI_SerialCodeItem::iconBg, &UI_SerialCodeItem::rarity,
                 &UI_SerialCodeItem::name, &UI_SerialCodeItem::count, &UI_SerialCodeItem::countObject,
                 &UI_SerialCodeItem::iconAtlas>();
}

namespace {
void SetField(const Obj<UIInput>& field, const String& text) {
    if (field != nullptr)
        field->set_value(text);
}
void SerialShow(const Obj<TavroEngine::GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}
} // namespace

class UI_Others_SerialCode::Listener : public Tovrin1::Network::InputSerialCodeListener::IEventListener {
public:
    explicit Listener(Obj<UI_Others_SerialCode> screen) : m_Screen(std::move(screen)) {}
    void onInputSerialCode(Tovrin1::Network::InputSerialCodeResponse* r) override {
        // An answer without a response object counts as a success with no gifts: the result panel
        // opens with an empty list.
        if (m_Screen != nullptr)
            m_Screen->onInputSerialCode(r != nullptr ? r->getGifts : std::vector<Gift>());
    }
    void onInputSerialCodeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onInputSerialCodeFailed(code);
    }

private:
    Obj<UI_Others_SerialCode> m_Screen;
};

void UI_Others_SerialCode::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    SetField(serialCode, String::Empty());
    // The header's back button is routed to onClick_Back instead of straight out of the page, so
    // that it can close the result panel first.
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_Others_SerialCode>(this), [](UI_Others_SerialCode& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    SerialShow(input, true);
    SerialShow(result, false);
    startFadeIn();
}

void UI_Others_SerialCode::onLeave(CompleteEventHandler handler) {
    MenuContents::onLeave(std::move(handler));
    if (giftParent != nullptr)
        destroyAllChilds(giftParent);
}

void UI_Others_SerialCode::onSubmit_InputSerialCode() {
    // Submitting the field only cleans its text; the request is sent from onClick_SerialCode.
    CodeEntryKit::DropLineBreaks(serialCode);
}

const char16_t* UI_Others_SerialCode::LocalRefusal(const String& code) {
    // Blank is tested before the character check, so a code made only of ideographic spaces is
    // reported as empty and not as an invalid word. The trimmed copy serves this test alone: the
    // caller goes on with the code as it was read from the field.
    if (code.Length() == 0 || MenuHelper::trimStringSpace(code).Length() == 0)
        return u"Error_Input_String_Empty";
    if (!MenuHelper::isSingleByteCharactersOnly(code))
        return u"Error_Invalid_Word";
    return nullptr;
}

void UI_Others_SerialCode::onClick_SerialCode() {
    Logger::info("Click => SerialCode");
    const String code = CodeEntryKit::FieldText(serialCode);
    // A refused code returns before m_LastCode changes, and its text is left in the field for the
    // player to correct.
    if (const char16_t* refusal = LocalRefusal(code)) {
        CodeEntryKit::ErrorBox(refusal);
        return;
    }
    m_LastCode = code;
    send();
}

void UI_Others_SerialCode::send() {
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_Others_SerialCode>(this));
    // Sends the stored code and not the field, which may already be empty when a retry comes here.
    RequestHelper::inputSerialCode(m_Listener, m_LastCode.ToUTF8());
}

void UI_Others_SerialCode::onInputSerialCode(std::vector<Gift> gifts) {
    SetField(serialCode, String::Empty());
    Logger::info("===call onInputSerialCodSuccess===");
    showGifts(std::move(gifts));
}

void UI_Others_SerialCode::showGifts(std::vector<Gift> gifts) {
    // The panels are switched before the checks below, so the result panel is the one showing even
    // when no rows can be built.
    SerialShow(input, false);
    SerialShow(result, true);
    if (!gameObject()->activeInHierarchy() || giftParent == nullptr)
        return;
    // Rows of an earlier code may still be here, since going back to the input panel does not
    // remove them.
    destroyAllChilds(giftParent);
    Obj<TavroEngine::Transform> t = giftParent->transform();
    // Counts down because each detach shortens the child list and shifts the children behind it,
    // which an upward loop would skip.
    for (int32_t i = t->childCount() - 1; i >= 0; --i)
        t->GetChild(i)->set_parent(nullptr); // out of the grid before the new rows lay it out
    for (const Gift& gift : gifts)
        UI_SerialCodeItem::create(giftParent, gameObject(), gift);
    // Comes after the rows are made, so that the scroll is reset for the new content.
    if (scrollView != nullptr)
        TavroLibs::LoomUtils::resetScroll(scrollView, giftParent);
}

const char16_t* UI_Others_SerialCode::FailureKey(int errorCode) {
    switch (errorCode) {
    case 219:
        return u"Message_Menu_Others_SerialCode_SerialCodeNotAvailable";
    case 220:
        return u"Message_Menu_Others_SerialCode_AlreadyInputSerialCode";
    // The same message as the local check gives for a character outside ASCII, so both refusals
    // read alike to the player.
    case 231:
        return u"Error_Invalid_Word";
    default:
        return nullptr;
    }
}

void UI_Others_SerialCode::onInputSerialCodeFailed(int errorCode) {
    SetField(serialCode, String::Empty());
    Logger::error("===call onInputSerialCodFailed===");
    // After the common dialog of any other code, Retry sends the code of the failed request, though the field was
    // emptied.
    Obj<UI_Others_SerialCode> self(this);
    // A code known to FailureKey brings its own message; for any other the key is null. The
    // callback's result tells AnswerFailure whether the code was sent again: false when the screen
    // is gone, true after send.
    CodeEntryKit::AnswerFailure(errorCode, FailureKey(errorCode), "UI_Others_SerialCode", [self] {
        if (self == nullptr)
            return false;
        self->send();
        return true;
    });
}

void UI_Others_SerialCode::onClick_ReEnter() {
    Logger::info("Click => ReEnter");
    // The field needs no clearing here, as it was emptied when the answer came in.
    SerialShow(input, true);
    SerialShow(result, false);
}

void UI_Others_SerialCode::onClick_GiftBox() {
    Logger::info("Click => GiftBox");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(String(u"Menu_Home_GiftBox"), true);
}

void UI_Others_SerialCode::onClick_Back() {
    Logger::info("Click => Back");
    // activeSelf reads the panel's own switch, the one SerialShow sets, whatever the state of its
    // parents. With the result showing, the first back returns to the input panel and the second
    // leaves the page.
    if (result != nullptr && result->activeSelf()) {
        onClick_ReEnter();
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

Obj<TavroEngine::GameObject> UI_SerialCodeItem::create(const Obj<TavroEngine::GameObject>& parent,
                                                       const Obj<TavroEngine::GameObject>&, const Gift& gift) {
    Obj<TavroEngine::GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_SerialCodeItem"), String(u"UI_SerialCodeItem"), parent, true);
    // A missing prefab copy or a copy without the component is tolerated: the row is then not
    // filled, and the caller gets back what the factory returned.
    if (Obj<UI_SerialCodeItem> item = go != nullptr ? go->GetComponent<UI_SerialCodeItem>() : nullptr)
        item->setData(gift);
    return go;
}

void UI_SerialCodeItem::setData(const Gift& gift) {
    using Item = GameEnum::Item;
    // The row keeps a copy of its own, because the list in showGifts is gone once that method
    // returns.
    GiftData = std::make_shared<Gift>(gift);
    const Item type = gift.ItemType;
    // These three kinds take their picture from iconAtlas and hide the counter; every other kind
    // loads its picture by asset name.
    const bool builtIn = type == Item::Kor || type == Item::Crystal || type == Item::AchievementPoint;
    if (icon != nullptr) {
        if (builtIn) {
            // The atlas is set together with the name, since the sprite names below belong to
            // iconAtlas.
            icon->set_atlas(iconAtlas);
            // The last name can only mean AchievementPoint, as builtIn has already ruled out every
            // other kind.
            icon->set_spriteName(type == Item::Kor ? u"ic_kor_l" : type == Item::Crystal ? u"ic_jem_l" : u"ic_ap_l");
        } else if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance()) {
            helper->loadIcon(icon->gameObject(), gift.AssetName().value_or(""));
        }
    }
    if (name != nullptr)
        name->set_text(UI_GiftBoxItem::NameLine(gift));
    // Set both ways, so a row filled again with another kind of gift shows or hides its counter
    // correctly.
    SerialShow(countObject, !builtIn);
    // A count of 3 gives "×3", and a single item still shows "×1".
    if (!builtIn && count != nullptr)
        count->set_text(String::FromUTF8("\u00d7" + std::to_string(gift.Count)));
    if (iconBg != nullptr)
        iconBg->set_spriteName(MenuHelper::getIconBgSpriteName(type, gift.Rarity, gift.IconBackground));
    if (rarity != nullptr)
        rarity->set_spriteName(MenuHelper::getRaritySpriteName(gift.Rarity));
}
