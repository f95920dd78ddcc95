/*
 * Fills the texts of the panels shown after a lost duel: continue or restart, retire, and the
 * raid's rescue request with its confirmation. Each Awake replaces the prefab's placeholder
 * objects with generated, localized ones. The continue panel has a second step, start, which must
 * come after Awake: it creates the gem number and, depending on the mission goal, swaps the
 * continue texts for the restart texts. Price and balance come from ContinuePrice and OwnedGems,
 * which updateGemNumber compares.
 */
#include "game/duel/mbDuelPanels.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/duel/Common.h"
#include "game/duel/cDuelViewRunner.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

using Sys::eOriginIs;
using TavroEngine::Vector3;

namespace {


Sys::cTextObjParam withSize(int32_t size) {
    Sys::cTextObjParam p;
    p.fontSize = size;
    return p;
}

// Nothing is generated for a null placeholder, so a panel may lack any of its texts.
void replaceText(GameObjectRef& placeholder, Sys::cTextObj& gen, const System::String& text, eOriginIs origin) {
    if (placeholder == nullptr)
        return;
    Sys::cMisc::ReplaceOld(placeholder, gen.GenerateObj(text, origin));
}

// The "text" child of a button replaced in place.
void replaceButtonText(const GameObjectRef& button, Sys::cTextObj& gen, const char16_t* key) {
    // The found child is held only in a local, so no field of the panel refers to a button's text.
    // A button without a child of that name is left alone by the null check in replaceText.
    GameObjectRef text = Common::FindOffspring(button, System::String(u"text"));
    replaceText(text, gen, ViewText(key), eOriginIs::CENTER);
}


} // namespace

// A price of 0 counts as "not set", just like a missing gv, and becomes 128; a price of 50 stays
// 50.
int64_t ContinuePrice() {
    const gv* g = gv::Instance();
    const int64_t price = g != nullptr ? g->ContinueMissionGem : 0;
    return price == 0 ? 128 : price;
}

// The session's player comes first, even with a balance of 0; the model's user data is asked only
// when there is no such player. With neither the answer is 0, which updateGemNumber shows as too
// little.
int64_t OwnedGems() {
    const gv* g = gv::Instance();
    if (g != nullptr && g->My != nullptr)
        return g->My->Crystal;
    const auto& user = Tovrin1::GM::cUserData::instance();
    return user != nullptr ? user->crystal() : 0;
}

void mbContinuePanel::Awake() {
    // One generator at size 24 serves the gem labels and buttons, a second at the default size the
    // longer texts. Both can be locals because these texts aren't changed through them later.
    Sys::cTextObj big(withSize(24));
    replaceText(m_GemLabel, big, ViewText(u"TextContinue_GEM_NUM"), eOriginIs::RIGHT_MIDDLE);
    replaceText(m_GemLack, big, ViewText(u"TextContinue_LACK_GEM"), eOriginIs::CENTER_TOP);
    replaceText(m_ContinueButtonText, big, ViewText(u"TextContinue_BUTTON_CONTINUE"), eOriginIs::CENTER);
    replaceButtonText(m_ButtonCancel, big, u"TextContinue_BUTTON_CANCEL");
    replaceButtonText(m_ButtonShop, big, u"TextContinue_BUTTON_SHOP");
    replaceText(m_RestartButtonText, big, ViewText(u"TextContinue_BUTTON_RESTART"), eOriginIs::CENTER);
    Sys::cTextObj plain{Sys::cTextObjParam()};
    replaceText(m_ContinueNoticeText, plain, ViewText(u"TextContinue_CaptionContinue"), eOriginIs::RIGHT_MIDDLE);
    replaceText(m_RestartNoticeText, plain, ViewText(u"TextContinue_CaptionRestart"), eOriginIs::RIGHT_MIDDLE);
    // The price goes into both main texts, as the choice between continue and restart is made only
    // in start.
    const int64_t g = ContinuePrice();
    replaceText(m_ContinueMainText, plain, System::String::Format(ViewText(u"TextContinue_CONTINUE_MAIN"), g),
                eOriginIs::CENTER_TOP);
    replaceText(m_RestartMainText, plain, System::String::Format(ViewText(u"TextContinue_RESTART_MAIN"), g),
                eOriginIs::CENTER_TOP);
    // Taken after the replacements, so that both refer to what the fields hold now and not to the
    // placeholders. The continue texts are the default until start decides otherwise.
    m_MainText = m_ContinueMainText;
    m_NoticeText = m_ContinueNoticeText;
}

// m_Window is left out on purpose of the name. The texts go through m_MainText and m_NoticeText,
// so only the variant chosen in start is switched and the other stays as it is.
void mbContinuePanel::showWithoutWindow(bool sw) {
    for (const GameObjectRef& o : {m_ButtonCancel, m_ButtonContinue, m_ButtonShop, m_GemLack, m_GemLabel, m_GemLine,
                                   m_GemIcon, m_GemNumber, m_MainText, m_NoticeText})
        SetActiveIf(o, sw);
}

// Puts another panel's texts where this panel's current ones stand, in world positions. Each pair
// is skipped on its own if one side is missing.
void mbContinuePanel::setOtherText(const GameObjectRef& notice_text, const GameObjectRef& main_text) {
    if (notice_text != nullptr && m_NoticeText != nullptr)
        notice_text->transform()->set_position(m_NoticeText->transform()->position());
    if (main_text != nullptr && m_MainText != nullptr)
        main_text->transform()->set_position(m_MainText->transform()->position());
}

void mbContinuePanel::start() {
    // Removes the number from the prefab or from an earlier start, so that a repeated call doesn't
    // leave two on screen.
    Sys::cMisc::DestroyObj(m_GemNumber);
    // Kept in a field, unlike the generators in Awake, because updateGemNumber needs it again for
    // ChangeText.
    m_GemNumberTextGen = MakeRef<Sys::cTextObj>(Sys::cTextObjParam());
    m_GemNumber = m_GemNumberTextGen->GenerateObj(System::String(u"0"), eOriginIs::LEFT_MIDDLE);
    if (m_GemNumber != nullptr) {
        const float y = m_GemLabel != nullptr ? m_GemLabel->transform()->localPosition().y : 0.0f;
        // The parent is set first, since the local scale and position that follow are relative to
        // it. The height is copied from the gem label to keep both on one line.
        m_GemNumber->transform()->set_parent(transform());
        m_GemNumber->transform()->set_localScale(Vector3(1, 1, 1));
        m_GemNumber->transform()->set_localPosition(Vector3(32, y, -1));
    }
    updateGemNumber();
    // The number is already up to date here, so both variants have it. Goals other than ENEMY keep
    // the continue texts.
    if (::cMakeMap::m_MissionGoal != Tovrin1::GM::eMissionGoal::ENEMY)
        return;
    m_MainText = m_RestartMainText;
    m_NoticeText = m_RestartNoticeText;
    SetActiveIf(m_ContinueMainText, false);
    SetActiveIf(m_ContinueNoticeText, false);
    SetActiveIf(m_RestartMainText, true);
    SetActiveIf(m_RestartNoticeText, true);
    SetActiveIf(m_RestartButtonText, true);
    SetActiveIf(m_ContinueButtonText, false);
}

// Price and balance are read afresh on each call. With a price of 128, owning 100 marks the number
// and shows m_GemLack; owning exactly 128 is enough and hides it. m_GemNumberText is set even when
// there is no object to show it.
void mbContinuePanel::updateGemNumber() {
    const int64_t g = ContinuePrice();
    const int64_t n = OwnedGems();
    System::String text = System::String::Format(System::String(u"{0}"), n);
    const bool lack = n < g;
    if (lack)
        text = System::String(u"[c赤]") + text;
    SetActiveIf(m_GemLack, lack);
    m_GemNumberText = text;
    if (m_GemNumberTextGen != nullptr && m_GemNumber != nullptr)
        m_GemNumberTextGen->ChangeText(m_GemNumber, text, eOriginIs::LEFT_MIDDLE);
}

void mbLoseRetirePanel::Awake() {
    System::String main = ViewText(cMissionStartBridge::isRaid() ? u"TextContinue_RETIRE_MAIN_RAID" : u"TextContinue_RETIRE_MAIN");
    // One of the two values at 1 or more is enough to add the drop notice as a paragraph of its
    // own.
    if (::cMakeMap::RareDropVal1 >= 1 || ::cMakeMap::RareDropVal2 >= 1)
        main = main + System::String(u"\n\n") + ViewText(u"TextContinue_LOSE_DROPITEM");
    m_MainString = main;
    Sys::cTextObj plain{Sys::cTextObjParam()};
    replaceText(m_MainText, plain, main, eOriginIs::CENTER_TOP);
    replaceText(m_NoticeText, plain, ViewText(u"TextContinue_CaptionRetire"), eOriginIs::RIGHT_MIDDLE);
    Sys::cTextObj big(withSize(24));
    replaceButtonText(m_ButtonReturn, big, u"TextContinue_BUTTON_RETURN");
    replaceButtonText(m_ButtonRetire, big, u"TextContinue_BUTTON_RETIRE");
}

// Gives replaceText a name inside the class; the confirmation panel's Awake below uses it as well.
void mbRequestRescuePanel::genTextObj(GameObjectRef& obj, Sys::cTextObj& text_gen, const System::String& text,
                                      eOriginIs origin) {
    replaceText(obj, text_gen, text, origin);
}

void mbRequestRescuePanel::Awake() {
    Sys::cTextObj big(withSize(24));
    replaceButtonText(m_RequestRescueButton, big, u"TextRaid_BUTTON_REQUEST_RESCUE");
    replaceButtonText(m_CancelRescueButton, big, u"TextRaid_BUTTON_CANCEL_RESCUE");
    Sys::cTextObj plain{Sys::cTextObjParam()};
    genTextObj(m_RequestRescueNoticeText, plain, ViewText(u"TextRaid_CaptionRequestRescue"), eOriginIs::RIGHT_MIDDLE);
    genTextObj(m_RequestRescueMainText, plain, ViewText(u"TextRaid_REQUEST_RESCUE_MAIN"), eOriginIs::CENTER_TOP);
}

void mbSucceedRequestRescuePanel::Awake() {
    // Same split as in the other panels: size 24 for the button, the default size for the notice
    // and main texts.
    Sys::cTextObj big(withSize(24));
    replaceButtonText(m_SucceedConfirmButton, big, u"TextRaid_BUTTON_SUCCEED_REQUEST_RESCUE");
    Sys::cTextObj plain{Sys::cTextObjParam()};
    genTextObj(m_SucceedRequestRescueNoticeText, plain, ViewText(u"TextRaid_CaptionSucceedRequestRescue"),
               eOriginIs::RIGHT_MIDDLE);
    genTextObj(m_SucceedRequestRescueMainText, plain, ViewText(u"TextRaid_SUCCEED_REQUEST_RESCUE_MAIN"),
               eOriginIs::CENTER_TOP);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbContinuePanel, "Tovrin1.Duel", "Tovrin1.dll") {
    using P = mbContinuePanel;
    // m_GemNumberText and m_GemNumberTextGen aren't listed; start and updateGemNumber fill them at
    // run time.
    klass.Fields<&P::m_ButtonContinue, &P::m_ButtonCancel, &P::m_ButtonShop, &P::m_GemLabel, &P::m_GemLack,
                 &P::m_GemLine, &P::m_GemIcon, &P::m_Window, &P::m_MainText, &P::m_NoticeText, &P::m_ContinueMainText,
                 &P::m_ContinueNoticeText, &P::m_ContinueButtonText, &P::m_RestartMainText, &P::m_RestartNoticeText,
                 &P::m_RestartButtonText, &P::m_GemNumber>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbLoseRetirePanel, "Tovrin1.Duel", "Tovrin1.dll") {
    using P = mbLoseRetirePanel;
    // m_MainString isn't listed either, as Awake composes it.
    klass.Fields<&P::m_ButtonRetire, &P::m_ButtonReturn, &P::m_MainText, &P::m_NoticeText>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbRequestRescuePanel, "Tovrin1.Duel", "Tovrin1.dll") {
    using P = mbRequestRescuePanel;
    klass.Fields<&P::m_RequestRescueButton, &P::m_CancelRescueButton, &P::m_RequestRescueNoticeText,
                 &P::m_RequestRescueMainText>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbSucceedRequestRescuePanel, "Tovrin1.Duel", "Tovrin1.dll") {
    using P = mbSucceedRequestRescuePanel;
    klass.Fields<&P::m_SucceedConfirmButton, &P::m_SucceedRequestRescueNoticeText,
                 &P::m_SucceedRequestRescueMainText>();
}

} // namespace Tovrin1::Duel
