/*
 * Shows one supporter in detail and carries out a talk with it. The supporter comes from
 * gv.CheckSupporterData; onEnter fills the page from it, then asks for a talk line, and the reply
 * to that starts the fade-in. A confirmed talk runs as a chain: send the talk, read the supporter
 * again, swap to the result panel, read the newly opened skills, and only then enable the confirm
 * button. Confirming returns to the normal panels with the new data. SupporterData, IsCanTalk and
 * ResultText carry the state between these steps.
 */
#include "game/screens/UI_CharacterInfo.h"

#include <string>

#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Supporter;
using Tovrin1::Model::SupporterSkill;
using Tovrin1::Model::SupporterTalk;
using Tovrin1::Network::RequestHelper;
using TalkState = GameEnum::SupporterTalkState;

TAVRO_REGISTER_SCRIPT_CLASS(UI_CharacterInfo, "", "Tovrin1.dll") {
    klass
        .Fields<&UI_CharacterInfo::characterName, &UI_CharacterInfo::characterLevel, &UI_CharacterInfo::characterSprite,
                &UI_CharacterInfo::balloon, &UI_CharacterInfo::supportSkill, &UI_CharacterInfo::supportSkillSprite,
                &UI_CharacterInfo::nextSortieTime, &UI_CharacterInfo::nextTalkTime, &UI_CharacterInfo::ap,
                &UI_CharacterInfo::consumeAP, &UI_CharacterInfo::labelTalkButton, &UI_CharacterInfo::NextLevel,
                &UI_CharacterInfo::talkResult, &UI_CharacterInfo::skillInfo, &UI_CharacterInfo::talkInfo,
                &UI_CharacterInfo::resultInfo, &UI_CharacterInfo::talkButton, &UI_CharacterInfo::resultConfirmButton>();
    klass.Method<&UI_CharacterInfo::onClick_Back>();
    klass.Method<&UI_CharacterInfo::onClick_SupportSkillList>();
    klass.Method<&UI_CharacterInfo::onClick_AchievementList>();
    klass.Method<&UI_CharacterInfo::onClick_Talk>();
    klass.Method<&UI_CharacterInfo::onClick_ResultConfirm>();
}

namespace {
void InfoText(const Obj<TavroEngine::GameObject>& go, const String& text) {
    if (go != nullptr)
        TavroLibs::LoomUtils::setText(go, text);
}
void InfoShow(const Obj<TavroEngine::GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}
String InfoKey(const char16_t* key) {
    return Localization::Get(key);
}
String Num(int64_t n) {
    return String::FromUTF8(std::to_string(n));
}
// Read from the session on each call, so the label, the talk check and the confirmation text
// follow the current points; 0 when no player is loaded.
int64_t InfoAP() {
    const gv* g = gv::Instance();
    return g != nullptr && g->My != nullptr ? g->My->AP : 0;
}
System::DateTime InfoNow() {
    const gv* g = gv::Instance();
    return g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime();
}
// Shared by the page's reads, for failed replies and for requests that throw. Only the Title
// answer changes the scene.
void ReadFailed() {
    MenuHelper::processCommonError(218, [](CommonErrorHelper::Type type) {
        if (type == CommonErrorHelper::Type::Title)
            MenuHelper::changeSceneTitle();
    });
}
} // namespace

// Passes the outcome of a talk request to the screen. It is a separate object that the request can
// share, and it tests the screen before each call, so an answer after the page is gone does
// nothing.
class UI_CharacterInfo::Listener : public Tovrin1::Network::TalkSupporterListener::IEventListener {
public:
    explicit Listener(Obj<UI_CharacterInfo> screen) : m_Screen(std::move(screen)) {}
    // The response's content is not used; onTalkSupporter reads the supporter again instead.
    void onTalkSupporter(Tovrin1::Network::TalkSupporterResponse*) override {
        if (m_Screen != nullptr)
            m_Screen->onTalkSupporter();
    }
    void onTalkSupporterFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onTalkSupporterFailed(code);
    }

private:
    Obj<UI_CharacterInfo> m_Screen;
};

// Splits a wait into whole hours, minutes and seconds. 1 day, 2 hours, 5 minutes and 9 seconds
// give 26, 5 and 9. A wait that ends exactly now no longer counts as running.
UI_CharacterInfo::Countdown UI_CharacterInfo::CountdownOf(System::DateTime until, System::DateTime now) {
    Countdown c;
    if (!(until > now))
        return c;
    const System::TimeSpan r = until - now;
    c.hours = r.Ticks() / System::TimeSpan::TicksPerHour; // whole hours: a wait past a day keeps its days
    c.minutes = r.Minutes();
    c.seconds = r.Seconds();
    c.running = true;
    return c;
}

// Both limits are inclusive: a talk is possible at the very moment talkTime is reached, and with
// exactly enough points. For a cost of 50, 50 points pass and 49 do not.
bool UI_CharacterInfo::CanTalk(System::DateTime talkTime, System::DateTime now, int64_t points, int64_t talkAP) {
    return !(talkTime > now) && points - talkAP >= 0;
}

void UI_CharacterInfo::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        // The header's back button is shared between menus, so it is pointed at this page on every
        // entry.
        header->setClickBackHandler(CommonInformation::ClickBackHandler(Obj<UI_CharacterInfo>(this),
                                                                        [](UI_CharacterInfo& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    // Puts the panels back to the normal view, since an earlier visit may have ended on the result
    // panel.
    InfoShow(skillInfo, true);
    InfoShow(talkInfo, true);
    InfoShow(resultInfo, false);
    const gv* g = gv::Instance();
    SupporterData = g != nullptr ? g->CheckSupporterData : nullptr;
    if (SupporterData == nullptr) {
        Logger::warning("[UI_CharacterInfo] no supporter to show");
        // The fade-in normally comes with the talk line's reply; as no request is sent here, it
        // has to be started directly or the page would stay faded out.
        startFadeIn();
        return;
    }
    // Comes before readTalkList because IsCanTalk is set inside it, by updateTimeValue, and picks
    // which kind of line is asked for.
    setData(SupporterData);
    readTalkList(IsCanTalk ? TalkState::TalkCan : TalkState::TalkCannot);
}

// Writes the supporter's texts and image, then asks for its learned skills.
void UI_CharacterInfo::setData(const std::shared_ptr<Supporter>& s) {
    if (s == nullptr)
        return;
    InfoText(characterName, Localization::Get(String::FromUTF8(s->Name.value_or(""))));
    InfoText(characterLevel, String::Format(InfoKey(u"Label_Address_SupportFriendShipLevel"), Num(s->Level)));
    InfoText(ap, Num(InfoAP()));
    InfoText(consumeAP, Num(s->TalkAP));
    InfoText(NextLevel, String::Format(InfoKey(u"Label_Address_NextLevel"), Num(s->TalkCountUntilLevelUp)));
    if (characterSprite != nullptr)
        if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
            helper->loadSprite(characterSprite, s->AssetName2D.value_or(""));
    // Reads SupporterData and not `s`, so callers must pass the supporter that is already stored
    // there, as onEnter and onClick_ResultConfirm do.
    updateTimeValue();
    // Hides the skill rows and their icons until the reply shows those it needs; otherwise rows of
    // the previous supporter could remain.
    for (auto* rows : {&supportSkill, &supportSkillSprite})
        if (*rows != nullptr)
            for (const Obj<TavroEngine::GameObject>& go : **rows)
                InfoShow(go, false);
    Obj<UI_CharacterInfo> self(this);
    try {
        RequestHelper::getSupporterLearnSkillList({[self](std::vector<SupporterSkill> list) {
                                                       if (self != nullptr)
                                                           self->onGetSupporterSkillList(std::move(list));
                                                   },
                                                   [] { ReadFailed(); }},
                                                  s->SupporterId);
    } catch (const System::Exception&) {
        ReadFailed();
    }
}

// Skills beyond the text rows are dropped, and an icon appears only beside a text row. With four
// skills, three rows and two icons, three names are shown, two of them with an icon.
void UI_CharacterInfo::onGetSupporterSkillList(std::vector<SupporterSkill> list) {
    const int32_t rows = supportSkill != nullptr ? int32_t(supportSkill->Length()) : 0;
    const int32_t icons = supportSkillSprite != nullptr ? int32_t(supportSkillSprite->Length()) : 0;
    for (int32_t i = 0; i < int32_t(list.size()) && i < rows; ++i) {
        const SupporterSkill& skill = list[size_t(i)];
        InfoShow((*supportSkill)[i], true);
        InfoText((*supportSkill)[i], Localization::Get(String::FromUTF8(skill.Name.value_or(""))) +
                                         String::FromUTF8(" Lv." + std::to_string(skill.Level)));
        if (i < icons) {
            InfoShow((*supportSkillSprite)[i], true);
            if (skill.AssetName() && !skill.AssetName()->empty())
                if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
                    helper->loadIcon((*supportSkillSprite)[i], *skill.AssetName());
        }
    }
}

// Refreshes both countdowns and the talk button from one reading of the clock.
void UI_CharacterInfo::updateTimeValue() {
    if (SupporterData == nullptr)
        return;
    const System::DateTime now = InfoNow();
    const Countdown sortie = CountdownOf(SupporterData->SortieTime, now);
    InfoText(nextSortieTime, sortie.running ? String::Format(InfoKey(u"Label_Address_SortieTime"), sortie.hours,
                                                             sortie.minutes, sortie.seconds)
                                            : InfoKey(u"Label_Address_CanSortieTime"));
    const Countdown talk = CountdownOf(SupporterData->TalkTime, now);
    InfoText(nextTalkTime,
             talk.running ? String::Format(InfoKey(u"Label_Address_TalkTime"), talk.hours, talk.minutes, talk.seconds)
                          : InfoKey(u"Label_Address_CanTalkTime"));
    // Evaluated on every refresh, so the one that sees the wait end also enables the button,
    // before the flag below can stop further refreshes.
    IsCanTalk = CanTalk(SupporterData->TalkTime, now, InfoAP(), SupporterData->TalkAP);
    setEnableButton(talkButton, IsCanTalk);
    IsUpdateTimeValue = sortie.running || talk.running;
}

void UI_CharacterInfo::Update() {
    if (IsUpdateTimeValue)
        updateTimeValue();
}

// Sets the enabled flag and the visual state together, so a disabled button also looks disabled.
void UI_CharacterInfo::setEnableButton(const Obj<UIButton>& button, bool enable) {
    if (button == nullptr)
        return;
    button->set_enabled(enable);
    button->SetState(enable ? UIButtonColor::State::Normal : UIButtonColor::State::Disabled, true);
}

// Asks for the lines that fit the supporter, its level and the given state: TalkCan or TalkCannot
// on entry, TalkResult after a talk, TalkAfter once the result is confirmed.
void UI_CharacterInfo::readTalkList(TalkState state) {
    if (SupporterData == nullptr)
        return;
    Obj<UI_CharacterInfo> self(this);
    try {
        RequestHelper::getSupporterTalkList({[self](std::vector<SupporterTalk> list) {
                                                 if (self != nullptr)
                                                     self->onGetSupporterTalkList(std::move(list));
                                             },
                                             [] { ReadFailed(); }},
                                            SupporterData->SupporterId, SupporterData->Level, state);
    } catch (const System::Exception&) {
        ReadFailed();
    }
}

// Shows one line at random, or a fixed one when the list is empty, which also keeps the index
// below from being computed for no entries. The bounds are the first and last index: 0 and 2 for
// three lines.
void UI_CharacterInfo::onGetSupporterTalkList(std::vector<SupporterTalk> list) {
    if (list.empty())
        InfoText(balloon, String(u"活動報告を聞かせて！"));
    else
        InfoText(balloon, String::FromUTF8(
                              list[size_t(LoomTools::RandomRange(0, int32_t(list.size()) - 1))].Message.value_or("")));
    startFadeIn();
}

// Asks before spending points. IsCanTalk is tested here as well as on the button, so a click that
// still gets through opens nothing.
void UI_CharacterInfo::onClick_Talk() {
    if (SupporterData == nullptr || !IsCanTalk)
        return;
    Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr)
        return;
    Obj<UI_CharacterInfo> self(this);
    box->open(
        String::Empty(),
        // The name is a text key, shown as the page shows it (its bare key read "Talk with 33001?").
        String::Format(InfoKey(u"Label_Address_UseApPoint"),
                       Localization::Get(String::FromUTF8(SupporterData->Name.value_or(""))), InfoAP(),
                       InfoAP() - SupporterData->TalkAP),
        MessageBox::Kind::YesNo,
        [self](MessageBox::Selected s) {
            // The box can outlive the page, so the page is tested again when the answer comes.
            if (s == MessageBox::Selected::Yes && self != nullptr)
                self->talkSupporter();
        },
        MessageBox::Selected::No, String(u"Label_MessageBox_Ok"), String(u"Label_Address_UseApPoint_Confirm_Yes"),
        String(u"Label_Menu_Cancel"));
}

// Sends the talk; reached from the confirmation and again from the error helper's retry. The
// listener is made once and reused for both.
void UI_CharacterInfo::talkSupporter() {
    if (SupporterData == nullptr)
        return;
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_CharacterInfo>(this));
    RequestHelper::talkSupporter(m_Listener, *SupporterData);
}

// The talk succeeded, so the supporter is read again to get its new level and times. The stored
// one stays in use until setResultData replaces it.
void UI_CharacterInfo::onTalkSupporter() {
    if (SupporterData == nullptr)
        return;
    Obj<UI_CharacterInfo> self(this);
    try {
        RequestHelper::getSupporter({[self](std::optional<Supporter> row) {
                                         if (self != nullptr)
                                             self->onGetSupporter(std::move(row));
                                     },
                                     [] { ReadFailed(); }},
                                    SupporterData->SupporterId);
    } catch (const System::Exception&) {
        ReadFailed();
    }
}

// Gives the error helper a way to repeat the talk, which then runs without asking the player for
// confirmation again.
void UI_CharacterInfo::onTalkSupporterFailed(int errorCode) {
    Obj<UI_CharacterInfo> self(this);
    CommonErrorHelper::answer(errorCode, [self] {
        if (self != nullptr)
            self->talkSupporter();
    });
}

// A reply without a supporter is handled as a failed read, and the page keeps its normal panels.
void UI_CharacterInfo::onGetSupporter(std::optional<Supporter> data) {
    if (!data) {
        ReadFailed();
        return;
    }
    InfoShow(skillInfo, false);
    InfoShow(talkInfo, false);
    InfoShow(resultInfo, true);
    // Disabled until the opened skills have arrived, so the player cannot leave the result before
    // its text is complete.
    setEnableButton(resultConfirmButton, false);
    setResultData(std::make_shared<Supporter>(std::move(*data)));
}

// Starts the result text and asks for the skills opened at the new level. The order matters:
// ResultText must hold the level line before the request, because the reply appends to it.
void UI_CharacterInfo::setResultData(const std::shared_ptr<Supporter>& s) {
    // The level line is written after every talk, whether the level changed or not.
    ResultText = String::Format(InfoKey(u"Label_Address_ResultLvUp"), Num(s->Level));
    Obj<UI_CharacterInfo> self(this);
    try {
        RequestHelper::getSupporterOpenSkillList({[self](std::vector<SupporterSkill> list) {
                                                      if (self != nullptr)
                                                          self->onGetSupporterOpenSkillList(std::move(list));
                                                  },
                                                  [] { ReadFailed(); }},
                                                 s->SupporterId, s->Level);
    } catch (const System::Exception&) {
        ReadFailed();
    }
    // Shows the level line while the skills are still on their way; the reply writes the longer
    // text over it.
    InfoText(talkResult, ResultText);
    // Replaced before readTalkList, which takes the id and level from it, so the line fits the
    // level after the talk. onClick_ResultConfirm later fills the page from it too.
    SupporterData = s;
    readTalkList(TalkState::TalkResult);
}

// Appends one piece per opened skill to the level line. An empty list adds nothing but still
// enables the confirm button, as it is the reply that completes the result.
void UI_CharacterInfo::onGetSupporterOpenSkillList(std::vector<SupporterSkill> list) {
    for (const SupporterSkill& skill : list)
        // The skill's name is a text key, as in the learned skills' rows.
        ResultText =
            ResultText + String::Format(InfoKey(u"Label_Address_ResultSkillOpen"),
                                        Localization::Get(String::FromUTF8(skill.Name.value_or(""))), Num(skill.Level));
    InfoText(talkResult, ResultText);
    setEnableButton(resultConfirmButton, true);
}

// Returns from the result to the normal panels. setData runs again so that the level, points,
// countdowns and skills show the state after the talk, and the line asked for is the TalkAfter
// kind whether or not another talk is possible.
void UI_CharacterInfo::onClick_ResultConfirm() {
    InfoShow(skillInfo, true);
    InfoShow(talkInfo, true);
    InfoShow(resultInfo, false);
    setData(SupporterData);
    readTalkList(TalkState::TalkAfter);
}

// Called through the handler that onEnter gives to the header, and also registered by name.
void UI_CharacterInfo::onClick_Back() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_CharacterInfo::onClick_SupportSkillList() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(String(u"Menu_Address_SkillList"), true);
}

void UI_CharacterInfo::onClick_AchievementList() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(String(u"Menu_Others_AchievementList"), true);
}
