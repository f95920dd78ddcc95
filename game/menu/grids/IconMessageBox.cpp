/*
 * Shows a question or notice about one item and passes on the player's answer, leaving the
 * opening, key handling and closing to the shared QuestionBox functions. open and openText differ
 * in whether caption and message are looked up first; both then blank the top line. Icon, marks
 * and top line are filled in by separate calls after opening. The Ok, Yes and No handlers all end
 * in close, which hands one Selected value to QuestionBox.
 */
#include "game/menu/grids/IconMessageBox.h"

#include "game/data/model/ModelBase.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/QuestionBox.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(IconMessageBox, "", "Tovrin1.dll") {
    klass.Fields<&IconMessageBox::topMessage, &IconMessageBox::message, &IconMessageBox::okLabel,
                 &IconMessageBox::yesLabel, &IconMessageBox::noLabel, &IconMessageBox::caption,
                 &IconMessageBox::yesNoObject, &IconMessageBox::confirmObject, &IconMessageBox::iconBg,
                 &IconMessageBox::icon, &IconMessageBox::isEquip, &IconMessageBox::isProtect, &IconMessageBox::isNew,
                 &IconMessageBox::rarity, &IconMessageBox::iconAtlas, &IconMessageBox::defaultSelect>();
    // The click handlers are registered as methods so that the script runtime can reach them;
    // Handler and BoxKind are not registered as fields and exist for C++ code only.
    klass.Method<&IconMessageBox::onClick_Ok>();
    klass.Method<&IconMessageBox::onClick_Yes>();
    klass.Method<&IconMessageBox::onClick_No>();
    klass.Method<&IconMessageBox::onClick_Default>();
}

// Gives the text on the label, not the key it came from, and an empty string when the box has no
// such label.
System::String IconMessageBox::Caption() const {
    return caption != nullptr ? caption->text() : System::String();
}
void IconMessageBox::set_Caption(const System::String& value) {
    QuestionBox::SetText(caption, value);
}
System::String IconMessageBox::Message() const {
    return message != nullptr ? message->text() : System::String();
}
void IconMessageBox::set_Message(const System::String& value) {
    QuestionBox::SetText(message, value);
}

bool IconMessageBox::isShowing() {
    // Looks at the object's own switch only; an inactive parent does not make this false.
    return gameObject()->activeSelf();
}

void IconMessageBox::Start() {
    activate(false);
}

void IconMessageBox::open(const System::String& captionKey, const System::String& messageKey, Kind kind,
                          ClickEventHandler handler, Selected select, const System::String& okText,
                          const System::String& yesText, const System::String& noText) {
    QuestionBox::Open(*this, Localization::Get(captionKey), Localization::Get(messageKey), kind, std::move(handler),
                      select, okText, yesText, noText);
    // Without this, the line set for the previous item would show up in the next box. It also
    // means setTopMessage has an effect only when called after opening.
    QuestionBox::SetText(topMessage, System::String::Empty());
}

void IconMessageBox::openText(const System::String& captionText, const System::String& messageText, Kind kind,
                              ClickEventHandler handler, Selected select, const System::String& okText,
                              const System::String& yesText, const System::String& noText) {
    QuestionBox::Open(*this, captionText, messageText, kind, std::move(handler), select, okText, yesText, noText);
    QuestionBox::SetText(topMessage, System::String::Empty());
}

void IconMessageBox::yesNo(const System::String& captionKey, const System::String& messageKey,
                           const System::String& yesText, const System::String& noText, ClickEventHandler handler,
                           Selected select) {
    // A Yes/No box has no use for the OK text; the default merely fills the parameter.
    open(captionKey, messageKey, Kind::YesNo, std::move(handler), select, Default_Ok_Text, yesText, noText);
}

void IconMessageBox::setIcon(GameEnum::Item itemType, const Tovrin1::Model::IAssetBundleIcon& iconData,
                             GameEnum::Rarity rarityValue, GameEnum::IconBackground iconBackground) {
    // Doubles as the choice of route: a name means the icon is in iconAtlas, null sends the item
    // to the loader. Crystal gives ic_jem_l; a weapon gives null.
    const char16_t* atlasSprite = itemType == GameEnum::Item::Kor                ? u"ic_kor_l"
                                  : itemType == GameEnum::Item::Crystal          ? u"ic_jem_l"
                                  : itemType == GameEnum::Item::AchievementPoint ? u"ic_ap_l"
                                                                                 : nullptr;
    if (atlasSprite != nullptr) {
        // An icon object that is absent or has no UISprite is skipped, and the background and
        // rarity below are still set. iconData is not read on this route.
        if (Obj<UISprite> sprite = icon != nullptr ? icon->GetComponent<UISprite>() : Obj<UISprite>();
            sprite != nullptr) {
            sprite->set_atlas(iconAtlas);
            sprite->set_spriteName(atlasSprite);
        }
    } else if (icon != nullptr) {
        // The loader's own answers: a row that names no icon is reported as a failed load (the common error).
        AssetBundleHelper::Instance()->loadIcon(icon, iconData);
    }
    // Applies to both routes and does not wait for a loaded icon.
    if (iconBg != nullptr)
        iconBg->set_spriteName(MenuHelper::getIconBgSpriteName(itemType, rarityValue, iconBackground));
    if (rarity != nullptr)
        rarity->set_spriteName(MenuHelper::getRaritySpriteName(rarityValue));
}

// Equipped and preset share one mark object, and equipped wins. Preset alone shows the mark in its
// preset form; equipped, with or without preset, shows the plain form; neither hides it.
void IconMessageBox::setIconInfo(bool is_equip, bool is_protected, bool is_new, bool is_preseted) {
    QuestionBox::SetActive(isEquip, is_equip || is_preseted);
    MenuHelper::setPresetEquip(isEquip, is_preseted && !is_equip);
    QuestionBox::SetActive(isProtect, is_protected);
    QuestionBox::SetActive(isNew, is_new);
}

void IconMessageBox::setTopMessage(const System::String& text) {
    QuestionBox::SetText(topMessage, text);
}

void IconMessageBox::close(Selected selected) {
    QuestionBox::Close(*this, selected);
}
void IconMessageBox::close() {
    // For closing without a button: the answer must fit the kind of box, so a YesNo box reports No
    // rather than Ok.
    close(BoxKind == Kind::Ok ? Selected::Ok : Selected::No);
}
void IconMessageBox::onClick_Ok() {
    close(Selected::Ok);
}
void IconMessageBox::onClick_Yes() {
    close(Selected::Yes);
}
void IconMessageBox::onClick_No() {
    close(Selected::No);
}
// Runs while the box is active; OnEnable has called shown() on m_keys each time the box appears,
// before keys are taken here.
void IconMessageBox::Update() {
    QuestionBox::AnswerKey(*this, m_keys.take());
}

// Hands over the whole box instead of a fixed answer, so the choice is made in QuestionBox.
void IconMessageBox::onClick_Default() {
    QuestionBox::AnswerDefault(*this);
}
