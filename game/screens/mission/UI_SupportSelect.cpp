/*
 * Lets the player pick a supporter for a mission, shorten or end the rest of a cooling one, and
 * start the mission. Entering chains two reads: the supporter list, sorted and turned into rows,
 * then the recovery tickets, after which the screen fades in. Rows talk to the screen through
 * messages named by string, and the session store carries the picked supporter and mission on to
 * the start request. Replies and dialog answers hold the screen or the row by handle and test it
 * first. A recovery reply updates its row before the screen, which then reads the tickets again.
 */
#include "game/screens/mission/UI_SupportSelect.h"

#include <algorithm>

#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/Transform.h"
#include "game/data/session/SessionRecords.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/GlobalFilter.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/IconMessageBox.h"
#include "game/menu/grids/SupporterGrid.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/grids/UI_SortFilterWindow.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/menu/widgets/SupportSkillChunk.h"
#include "game/network/CallResponses.h"
#include "game/network/MissionResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/ShopMessageBox.h"
#include "game/screens/mission/MissionRowRefs.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/screens/mission/MissionScreenRules.h"
#include "game/screens/mission/MissionStartHooks.h"
#include "game/screens/mission/cMissionFlowErrors.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cSe.h"
#include "game/sys/cVoice.h"
#include "game/sys/mbGameManager.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Network::RequestHelper;
using namespace MissionScreenKit;

TAVRO_REGISTER_SCRIPT_CLASS(SupporterVoiceSet, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&SupporterVoiceSet::supporterId, &SupporterVoiceSet::voiceClips>();
}
TAVRO_REGISTER_SCRIPT_CLASS(SelectCharacter, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&SelectCharacter::name, &SelectCharacter::level, &SelectCharacter::image, &SelectCharacter::skillName,
                 &SelectCharacter::skillEffect, &SelectCharacter::skillIcons>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_SupportSelectItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_SupportSelectItem::name, &UI_SupportSelectItem::level, &UI_SupportSelectItem::icon,
                 &UI_SupportSelectItem::sortieSliderTime, &UI_SupportSelectItem::sortie,
                 &UI_SupportSelectItem::sortieFilter, &UI_SupportSelectItem::skillObjects,
                 &UI_SupportSelectItem::skill, &UI_SupportSelectItem::ExecutePressTime,
                 &UI_SupportSelectItem::TapCheckDistance>();
    klass.Method<&UI_SupportSelectItem::onClick_Support>();
    klass.Method<&UI_SupportSelectItem::onClick_CanNotSortie>();
    klass.Method<&UI_SupportSelectItem::onPress_Support>();
    klass.Method<&UI_SupportSelectItem::onRelease_Support>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_SupportSelect, "", "Tovrin1.dll") {
    // The ticket arrays run in parallel: index j of the icon, background, rarity, count and effect
    // arrays belongs to index j of the ticket array of the same window. The last entry of
    // selectWindowTickets is the gem button, so that array is one longer than the tickets it can
    // show.
    klass.Fields<&UI_SupportSelect::mainPanel, &UI_SupportSelect::selectItemPanel, &UI_SupportSelect::scrollView,
                 &UI_SupportSelect::parent, &UI_SupportSelect::sortButtonContainer, &UI_SupportSelect::selected,
                 &UI_SupportSelect::sortSupporWindow, &UI_SupportSelect::sortTypeLabel,
                 &UI_SupportSelect::longPressClip, &UI_SupportSelect::ExecutePressTime,
                 &UI_SupportSelect::maskScreenCollider, &UI_SupportSelect::comingSoon, &UI_SupportSelect::voiceList,
                 &UI_SupportSelect::initialWindowTickets, &UI_SupportSelect::initialWindowTicketIcons,
                 &UI_SupportSelect::initialWindowTicketIconBackgrounds, &UI_SupportSelect::initialWindowTicketRarities,
                 &UI_SupportSelect::initialWindowTicketCountValues, &UI_SupportSelect::initialWindowTicketEffectValues,
                 &UI_SupportSelect::selectWindowTickets, &UI_SupportSelect::selectWindowTicketIcons,
                 &UI_SupportSelect::selectWindowTicketIconBackgrounds, &UI_SupportSelect::selectWindowTicketRarities,
                 &UI_SupportSelect::selectWindowTicketCountValues, &UI_SupportSelect::selectWindowTicketEffectValues,
                 &UI_SupportSelect::selectEnableButtonList, &UI_SupportSelect::selectDisableButtonList,
                 &UI_SupportSelect::selectWindowMessage, &UI_SupportSelect::selectWindowGemCountValue,
                 &UI_SupportSelect::button2Locations, &UI_SupportSelect::button3Locations>();
    klass.Method<&UI_SupportSelect::onSetSort>();
    klass.Method<&UI_SupportSelect::onChangeActiveSort>();
    klass.Method<&UI_SupportSelect::onClick_Sort>();
    klass.Method<&UI_SupportSelect::onPress_Support>();
    klass.Method<&UI_SupportSelect::onRelease_Support>();
    klass.Method<&UI_SupportSelect::onClick_Back>();
    klass.Method<&UI_SupportSelect::onClick_MissionStart>();
    klass.Method<&UI_SupportSelect::onClick_ReleaseSupporter>();
    // This method and the next two are what a row reaches through SendMessage. The row spells
    // their names as strings, so renaming one here without changing the row's string would break
    // the link with nothing to report it at build time.
    klass.Method<&UI_SupportSelect::onClick_Supporter>();
    klass.Method<&UI_SupportSelect::onClick_CanNoSortieSupporter>();
    klass.Method<&UI_SupportSelect::onRecoverySupporter>();
    klass.Method<&UI_SupportSelect::onClick_SupporterRecoveryitem1>();
    klass.Method<&UI_SupportSelect::onClick_SupporterRecoveryitem2>();
    klass.Method<&UI_SupportSelect::onClick_SupporterRecoveryitem3>();
}

namespace {

// The answer is not looked at: whichever way the box closes, `onOk` runs. With no message box in
// the scene `onOk` runs at once, so a flow that waits for the player, such as the return to the
// home menu, still goes on.
void OneButton(const String& caption, const String& message, std::function<void()> onOk = nullptr) {
    const Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr) {
        if (onOk)
            onOk();
        return;
    }
    box->ok(
        caption, message, String(MessageBox::Default_Ok_Text),
        [onOk = std::move(onOk)](MessageBox::Selected) {
            if (onOk)
                onOk();
        },
        MessageBox::Selected::Ok);
}
// The menus' common error dialog of `code`, answered as every menu screen answers it: Retry runs `retry` (a read
// that cannot be sent again passes none), Title returns to the title scene, anything else does nothing.
void CommonError(int32_t code, std::function<void()> retry) {
    // The handler owns its copy of `retry`, because the dialog is answered long after this call
    // has returned.
    MenuHelper::processCommonError(code, [retry = std::move(retry)](CommonErrorHelper::Type type) {
        CommonErrorHelper::Route(type, retry, [] { MenuHelper::changeSceneTitle(); });
    });
}
// A local read that failed: the data read failure, whose Title answer returns to the title scene.
void DataReadFailed(const char* line) {
    TavroEngine::Debug::Log(String::FromUTF8(line));
    CommonError(218, nullptr);
}

String CountdownText(const System::TimeSpan& span) {
    const auto c = MissionScreenRules::CountdownOf(span);
    return String::Format(L("Label_Menu_Mission_Supporter_SortieSliderTime"), c.hours, c.minutes, c.seconds);
}

// Carries the start reply to the screen. The request keeps this object alive, not the screen, so a
// reply that comes after the screen has been destroyed finds an empty handle and is dropped.
struct StartReply : Tovrin1::Network::StartMissionListener::IEventListener {
    Obj<UI_SupportSelect> screen;
    void onStartMission(Tovrin1::Network::StartMissionResponse* r) override {
        if (screen != nullptr)
            screen->onStartMission(r);
    }
    void onStartMissionFailed(int code) override {
        if (screen != nullptr)
            screen->onStartMissionFailed(code);
    }
};

// The same arrangement for a recovery, aimed at the row rather than the screen: the row knows
// which ticket was spent and passes the result on to the screen itself.
struct RecoveryReply : Tovrin1::Network::RecoverySupporterListener::IEventListener {
    Obj<UI_SupportSelectItem> row;
    void onRecoverySupporter(Tovrin1::Network::RecoverySupporterResponse* r) override {
        if (row != nullptr)
            row->onRecoverySupporter(r);
    }
    void onRecoverySupporterFailed(int code) override {
        if (row != nullptr)
            row->onRecoverySupporterFailed(code);
    }
};

} // namespace

// ---- the supporter row ----

Obj<GameObject> UI_SupportSelectItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                             std::shared_ptr<Tovrin1::Model::Supporter> supporter) {
    const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_SupportSelectItem"),
                                                     String(u"UI_SupportSelectItem"), parent, true);
    const Obj<UI_SupportSelectItem> item = go->GetComponent<UI_SupportSelectItem>();
    // Target is the screen's object, which receives the row's messages. It is set before the
    // supporter so that the row is complete once it shows something. The `true` asks for the
    // skills as well, which a new row does not have yet.
    item->Target = target;
    item->setSupporter(std::move(supporter), true);
    return go;
}

// Measured against the server's time rather than the device clock. A row without a supporter
// counts as not cooling, so callers that go on to use SupporterData after a false answer must
// expect null.
bool UI_SupportSelectItem::cooling() const {
    return SupporterData != nullptr && MissionScreenRules::IsCooling(SupporterData->SortieTime, ServerNow());
}

// Redraws the whole row from `supporter`, which must not be null. `isGetSkill` is true for a new
// row and false after a recovery: the supporter is then the same one, so its skill pictures stay
// and no second skill read is sent.
void UI_SupportSelectItem::setSupporter(std::shared_ptr<Tovrin1::Model::Supporter> supporter, bool isGetSkill) {
    SupporterData = std::move(supporter);
    if (isGetSkill)
        for (int32_t i = 0; skill != nullptr && i < skill->Length(); ++i)
            MenuHelper::releaseSupportSkill((*skill)[i]);
    const auto& s = *SupporterData;
    SetLabel(name, L(s.Name));
    // The name is read back from the label, so SupporterName equals what the label holds; a row
    // without a name label falls back to the localized name.
    SupporterName = name != nullptr ? name->text() : L(s.Name);
    SetLabel(level, String::Format(L("Label_Menu_Mission_Supporter_Level"), s.Level));
    // The field is the countdown's: only the per-frame update writes it.
    SetLabel(sortieSliderTime, CountdownText(s.SortieTime - ServerNow()));
    // Read once and used for everything below, so the caption, the countdown, the dimming filter
    // and the skills agree even if the rest ends while this method is running.
    const bool cool = cooling();
    SetLabel(sortie, L(cool ? "Label_Menu_Mission_Supporter_NotSortie" : "Label_Menu_Mission_Supporter_Sortie"));
    if (sortieSliderTime != nullptr)
        sortieSliderTime->gameObject()->SetActive(cool);
    Show(sortieFilter, cool);
    for (int32_t i = 0; skillObjects != nullptr && i < skillObjects->Length(); ++i)
        Show((*skillObjects)[i], !cool);
    // Switches the per-frame countdown on for a resting supporter and off for a free one. A
    // recovery that ends the rest therefore also stops the countdown.
    IsUpdateTimeValue = cool;
    if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
        helper->loadIcon(icon, s.AssetName().value_or(std::string()));
    if (isGetSkill) {
        // The callbacks hold the row by handle, because the screen destroys its rows when it is
        // left or when a new list arrives, and the skill read may answer after that.
        const Obj<UI_SupportSelectItem> me(this);
        RequestHelper::getSupporterSkillList({[me](std::vector<Tovrin1::Model::SupporterSkill> list) {
                                                  // A row destroyed meanwhile takes no skills.
                                                  if (me != nullptr)
                                                      me->onGetSupporterSkillList(std::move(list));
                                              },
                                              [me] {
                                                  if (me != nullptr)
                                                      me->onGetSupporterSkillListFailed();
                                              }},
                                             s.SupporterId);
    }
}

void UI_SupportSelectItem::onGetSupporterSkillList(std::vector<Tovrin1::Model::SupporterSkill> list) {
    // Stops at the shorter of the two. With three slots and two skills, slots 0 and 1 are filled
    // and slot 2 stays as setSupporter released it.
    for (int32_t i = 0; skill != nullptr && i < skill->Length() && size_t(i) < list.size(); ++i)
        MenuHelper::setSupportSkill((*skill)[i], list[size_t(i)]);
}

void UI_SupportSelectItem::onGetSupporterSkillListFailed() {
    DataReadFailed("===call onGetSupporterSkillListFailed===");
}

// Free rows cost one flag test per frame; the clock is read just for the rows that are counting
// down.
void UI_SupportSelectItem::Update() {
    if (IsUpdateTimeValue)
        updateTimeValue();
}

// While the rest lasts, this refreshes the countdown and keeps the remaining span for a later tap.
// On the first frame after its end it turns the row into its free look, the same one setSupporter
// gives a free supporter, and clears the flag so that this happens once.
void UI_SupportSelectItem::updateTimeValue() {
    if (cooling()) {
        SortieDiffSpan = SupporterData->SortieTime - ServerNow();
        SetLabel(sortieSliderTime, CountdownText(SortieDiffSpan));
        return;
    }
    if (sortieSliderTime != nullptr)
        sortieSliderTime->gameObject()->SetActive(false);
    Show(sortieFilter, false);
    for (int32_t i = 0; skillObjects != nullptr && i < skillObjects->Length(); ++i)
        Show((*skillObjects)[i], true);
    SetLabel(sortie, L("Label_Menu_Mission_Supporter_Sortie"));
    IsUpdateTimeValue = false;
}

void UI_SupportSelectItem::onClick_Support() {
    // The rest is tested again at the tap instead of trusting what the row shows, so the choice
    // between picking and recovering follows the server's time at that moment.
    if (cooling()) {
        onClick_CanNotSortie();
        return;
    }
    // The message carries one object, so the shared supporter record is wrapped in a SupporterRef.
    // A row without a supporter sends an empty one, which the screen's handler ignores.
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_Supporter"), Ref<System::Object>(MakeRef<SupporterRef>(SupporterData)));
}

void UI_SupportSelectItem::onClick_CanNotSortie() {
    gv* g = gv::Instance();
    // A tap that lands after the session store went away, or on a row that lost its supporter, has nothing to
    // recover: it is logged and goes no further.
    if (g == nullptr || SupporterData == nullptr) {
        TavroEngine::Debug::LogWarning(String(u"UI_SupportSelectItem: a tap on a cooling row without ") +
                                       String(g == nullptr ? u"the session store" : u"a supporter"));
        return;
    }
    // Both values go into the session store before the message is sent, so they are in place while
    // the screen handles the tap and perhaps opens the shop box straight away. The span is the one
    // the countdown last worked out.
    g->SelectedSupporterName = SupporterData->Name;
    g->SelectedSupporterSortieDiffSpan = SortieDiffSpan;
    // The row itself goes with the message: the screen keeps it for its recovery view.
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_CanNoSortieSupporter"), Ref<System::Object>(this));
}

void UI_SupportSelectItem::onPress_Support() {
    IsTap = true;
    PressStartTime = System::DateTime::Now();
    TapStartPosition = transform()->position();
}
void UI_SupportSelectItem::onRelease_Support() {
    IsTap = false;
}

// The gem way of ending a rest. A recovery is sent when the answer is Yes and the balance covers
// the price: with a price of 5, a balance of 5 goes through and a balance of 4 sends nothing. The
// empty optional marks a recovery that uses no ticket.
void UI_SupportSelectItem::showShopMessageBox() {
    const Obj<UI_SupportSelectItem> me(this);
    ShopMessageBox::open(
        ShopMessageBox::Shop::RecoverSupport,
        [me](MessageBox::Selected selected) {
            const gv* g = gv::Instance();
            // The balance is checked at the answer: the box says Yes also when it sends the player
            // to the gem shop.
            if (me != nullptr && selected == MessageBox::Selected::Yes && g != nullptr && g->My != nullptr &&
                g->My->Crystal >= g->RecoverSupporterGem)
                me->recoverySupporter(std::nullopt);
        },
        String::Empty());
}

// Sends the recovery, with a ticket or, when `recoveryItem` is empty, with gems. The ticket is
// kept in RecoveryItem first, because the reply needs it to word its message and a retry after an
// error sends the same one again. SupporterData must be set.
void UI_SupportSelectItem::recoverySupporter(std::optional<Tovrin1::Model::Item> recoveryItem) {
    RecoveryItem = std::move(recoveryItem);
    auto reply = std::make_shared<RecoveryReply>();
    reply->row = Obj<UI_SupportSelectItem>(this);
    RequestHelper::recoverySupporter(reply, *SupporterData, RecoveryItem ? &*RecoveryItem : nullptr);
}

void UI_SupportSelectItem::onRecoverySupporter(Tovrin1::Network::RecoverySupporterResponse* response) {
    const std::shared_ptr<Tovrin1::Model::Supporter> s = response != nullptr ? response->Result : nullptr;
    // A reply without a supporter changes nothing: the row keeps its state and the screen gets no
    // message.
    if (s == nullptr)
        return;
    // Two conditions pick the message. A supporter that is still resting after a ticket gets the
    // box with the shortened time; one that is free, or that was recovered with gems, gets the
    // plain recovery message.
    if (MissionScreenRules::IsCooling(s->SortieTime, ServerNow()) && RecoveryItem) {
        // The ticket shortened the cool-down without ending it: the box shows the ticket and by how much.
        const String counts = String::Format(L("Menu_Supportn_Recovery_Supporter_NoSortieItemCount"),
                                             RecoveryItem->Count, RecoveryItem->Count - 1);
        if (const Obj<IconMessageBox> box = IconMessageBox::Instance(); box != nullptr) {
            box->openText(String::Empty(), counts, IconMessageBox::Kind::Ok, nullptr, IconMessageBox::Selected::Ok,
                          String(IconMessageBox::Default_Ok_Text), String(IconMessageBox::Default_Yes_Text),
                          String(IconMessageBox::Default_No_Text));
            box->setIcon(GameEnum::Item::Consume, *RecoveryItem, RecoveryItem->Rarity, RecoveryItem->IconBackground);
            box->setIconInfo(false, false, false, false);
            // EffectValue is divided by 60 for the text, so a ticket with the value 5400 is shown
            // as 90.
            box->setTopMessage(String::Format(L("Menu_Supportn_Recovery_Supporter_NoSortieMessage"), L(s->Name),
                                              RecoveryItem->EffectValue / 60));
        } else {
            OneButton(String::Empty(), counts);
        }
    } else {
        OneButton(String::Empty(), L("Menu_Supportn_Recovery_Supporter"));
    }
    // The row takes the new record before the screen hears of it. The screen keeps this same row
    // as its SelectedSupporter, so a further tap on a ticket there already sees the new rest time.
    setSupporter(s, false);
    if (Target != nullptr)
        Target->SendMessage(String(u"onRecoverySupporter"), Ref<System::Object>(MakeRef<SupporterRef>(s)));
}

void UI_SupportSelectItem::onRecoverySupporterFailed(int errorCode) {
    // The loading indicator and the shop box go away first, so neither is left standing with the
    // error dialogs that follow.
    if (const Obj<NowLoading> loading = NowLoading::Instance(); loading != nullptr)
        loading->hide();
    ShopMessageBox::close();
    if (errorCode == 265) {
        // The supporter is free already: the box says so while the screen refreshes behind it at once.
        OneButton(String(u"Failed"), String::Format(L("Error_Supporter_Already_Standby"), L(SupporterData->Name)));
        // The record sent is the row's own, since a failure brings no new one. The screen tests
        // its rest time again to choose between the list and the recovery panel.
        if (Target != nullptr)
            Target->SendMessage(String(u"onRecoverySupporter"),
                                Ref<System::Object>(MakeRef<SupporterRef>(SupporterData)));
        return;
    }
    if (errorCode == 39) {
        OneButton(String(u"Failed"), L("Error_Gem_Not_Enough"));
        return;
    }
    const Obj<UI_SupportSelectItem> me(this);
    // A retry repeats the same kind of recovery: RecoveryItem still holds the ticket of the failed
    // request, or is empty for one with gems.
    CommonError(errorCode, [me] {
        if (me != nullptr)
            me->recoverySupporter(me->RecoveryItem);
    });
}

// ---- the screen ----

void UI_SupportSelect::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // The back button in the common header is led to this screen's onClick_Back, so that it can
    // close the recovery panel before it leaves the screen.
    if (const auto info = CommonInformation::Instance(); info != nullptr)
        info->setClickBackHandler(CommonInformation::ClickBackHandler(Obj<UI_SupportSelect>(this),
                                                                      [](UI_SupportSelect& s) { s.onClick_Back(); }));
    // Each visit starts on the list, even if the last one ended on the recovery panel. Old rows
    // are removed now, so none show while the new list is being read.
    Show(mainPanel, true);
    Show(selectItemPanel, false);
    destroyAllChilds(parent);
    gv& g = *gv::Instance();
    // The flag is set by a long press that opens the character page. Coming back from there keeps
    // the picked supporter; any other entry clears it. The flag is used up here, so it covers one
    // return.
    if (!g.IsCheckSupporterData)
        releaseSupporter();
    g.IsCheckSupporterData = false;
    SortList = {GridBase::SortType::RecentlyUsed, GridBase::SortType::WaitTime, GridBase::SortType::Name};
    // The grid is looked up before the sort window is initialized, because onSetSort stores the
    // sort order in Grid and would have nowhere to put it while Grid is null.
    Grid = parent != nullptr ? parent->GetComponent<SupporterGrid>() : nullptr;
    if (const auto window = UI_SortFilterWindow::Instance(); window != nullptr)
        window->initializeSetting(gameObject(), String(UI_SortFilterWindow::BaseKey_Supporter),
                                  GridBase::SortType::WaitTime, GridBase::OrderType::Ascending, false);
    const Obj<UI_SupportSelect> me(this);
    // Starts the chain that ends in startFadeIn: the supporter list builds the rows and asks for
    // the tickets, and the tickets fill the recovery views and begin the fade.
    RequestHelper::getSupporterList({[me](std::vector<Tovrin1::Model::Supporter> list) {
                                         if (me != nullptr)
                                             me->onGetSupporterList(std::move(list));
                                     },
                                     [] { onGetSupporterListFailed(); }});
}

void UI_SupportSelect::onLeave(CompleteEventHandler handler) {
    // The rows go at once. A list reply that is still on its way when the screen has been switched
    // off is stopped by the activity test in onGetSupporterList and builds no new ones.
    destroyAllChilds(parent);
    if (const auto tutorial = UI_Tutorial::Instance(); tutorial != nullptr)
        tutorial->nextStepCount(1);
    MenuContents::onLeave(std::move(handler));
}

// startMission raises the global filter, and a successful start leaves it up to cover the change
// to the mission. It comes down here, when the screen is destroyed; a failed start lowers it
// itself.
void UI_SupportSelect::OnDestroy() {
    if (const auto filter = GlobalFilter::Instance(); filter != nullptr)
        filter->hide();
}

void UI_SupportSelect::onGetSupporterList(std::vector<Tovrin1::Model::Supporter> list) {
    // A reply that arrives after the screen was switched off is dropped, and with it the rest of
    // the chain: no rows, no ticket read and no fade.
    if (!gameObject()->activeSelf())
        return;
    // Cleared again although onEnter already did so, since rows from an earlier reply would
    // otherwise stand beside the new ones.
    destroyAllChilds(parent);
    const Obj<SupporterGrid> grid = Grid != nullptr ? Grid : parent != nullptr ? parent->GetComponent<SupporterGrid>() : nullptr;
    // The list is sorted before the rows are made, so they are created in display order.
    // customSort gives a signed result, and below zero means `a` comes first. The stable sort
    // keeps supporters that compare equal in the order they were read.
    if (grid != nullptr && grid->SortInfoData != nullptr)
        std::stable_sort(list.begin(), list.end(),
                         [&](const auto& a, const auto& b) { return grid->customSort(a, b) < 0; });
    // Each record is moved into a shared one that its row keeps. The moves empty the elements but
    // not the vector, so list.size() below is still the number of rows.
    for (auto& s : list)
        UI_SupportSelectItem::create(parent, gameObject(), std::make_shared<Tovrin1::Model::Supporter>(std::move(s)));
    TavroLibs::LoomUtils::resetScroll(scrollView, parent);
    if (grid != nullptr)
        grid->Reposition();
    // During a forced tutorial the list cannot be scrolled, which keeps the rows where they were
    // laid out.
    if (scrollView != nullptr)
        if (const Obj<UIScrollView> view = scrollView->GetComponent<UIScrollView>(); view != nullptr)
            view->set_enabled(!(TutorialRecord() != nullptr && TutorialRecord()->IsForce));
    if (comingSoon != nullptr && parent != nullptr) {
        const Obj<UIGrid> cells = parent->GetComponent<UIGrid>();
        const float height = cells != nullptr ? cells->cellHeight : 0.0f;
        // Places the notice just below the last row, as the grid runs downwards: 4 rows with a
        // cell height of 120 put it at y = -480, and an empty list leaves it at 0.
        comingSoon->transform()->set_localPosition(TavroEngine::Vector3(0, -float(list.size()) * height, 0));
    }
    // The tickets are read after the rows exist, because their reply starts the fade-in and the
    // list should be complete by then.
    getSupporterRecoveryItemList();
}

void UI_SupportSelect::onGetSupporterListFailed() {
    DataReadFailed("===call onGetSupporterListFailed===");
}
void UI_SupportSelect::onGetConsumptionItemListFailed() {
    DataReadFailed("===call onGetConsumptionItemListFailed===");
}
void UI_SupportSelect::onGetSupporterSkillListFailed() {
    DataReadFailed("===call onGetSupporterSkillListFailed===");
}

// Reads the owned items of the recovery kind. It runs on entry and after a recovery message, when
// the number of tickets may have changed.
void UI_SupportSelect::getSupporterRecoveryItemList() {
    const Obj<UI_SupportSelect> me(this);
    RequestHelper::getConsumptionItemList({[me](std::vector<Tovrin1::Model::Item> result) {
                                               if (me != nullptr)
                                                   me->onGetConsumptionItemList(std::move(result));
                                           },
                                           [] { onGetConsumptionItemListFailed(); }},
                                          GameEnum::MaterialType::SupporterRecoveryItem);
}

// Gives one entry per ticket id in the session store, owned or not. With ids A and B and three of
// B owned, the result is A with count 0 and B with count 3, in the order the rule below decides.
// Without a session store or an id list it is empty.
std::vector<Tovrin1::Model::Item> UI_SupportSelect::RecoveryTickets(const std::vector<Tovrin1::Model::Item>& owned) {
    std::vector<Tovrin1::Model::Item> tickets;
    const gv* g = gv::Instance();
    if (g == nullptr || g->SupporterRecoveryItemId == nullptr)
        return tickets;
    // The look of a ticket that is not owned comes from lists that run parallel to the ids. A list
    // that is missing or too short yields the default, so ids without full data still get an
    // entry.
    const auto at = [](const auto& list, size_t i, auto def) {
        return list != nullptr && i < list->size() ? (*list)[i] : def;
    };
    for (size_t i = 0; i < g->SupporterRecoveryItemId->size(); ++i) {
        const NString& id = (*g->SupporterRecoveryItemId)[i];
        const auto found =
            std::find_if(owned.begin(), owned.end(), [&](const auto& item) { return item.ItemId == id; });
        if (found != owned.end()) {
            tickets.push_back(*found);
            continue;
        }
        Tovrin1::Model::Item placeholder;
        placeholder.ItemId = id;
        placeholder.set_AssetName(at(g->SupporterRecoveryItemAssetName, i, NString()));
        placeholder.Rarity = at(g->SupporterRecoveryItemRarity, i, GameEnum::Rarity::None);
        placeholder.IconBackground = at(g->SupporterRecoveryItemIconBackground, i, GameEnum::IconBackground::KorAndGem);
        placeholder.EffectValue = at(g->SupporterRecoveryItemEffectValue, i, int64_t(0));
        placeholder.Count = 0;
        tickets.push_back(std::move(placeholder));
    }
    // The order decides which ticket each button stands for: the first two buttons take entries 0
    // and 1. The sort is stable, so tickets with equal effect keep the order of the ids.
    std::stable_sort(tickets.begin(), tickets.end(), [](const auto& a, const auto& b) {
        return MissionScreenRules::TicketGoesFirst(a.EffectValue, b.EffectValue);
    });
    return tickets;
}

void UI_SupportSelect::onGetConsumptionItemList(std::vector<Tovrin1::Model::Item> result) {
    // The list is replaced as a whole here, so a pointer into it does not survive the next ticket
    // reply. Code that waits for an answer has to copy the ticket first.
    SupporterRecoveryItemList = RecoveryTickets(result);
    SupporterRecoveryItemTotalCount = 0;
    for (const auto& t : SupporterRecoveryItemList)
        SupporterRecoveryItemTotalCount += t.Count;
    const gv& g = *gv::Instance();
    SetLabel(selectWindowGemCountValue, String::Format(L("Label_Menu_Mission_SupportSelect_SelectGemCount_Value"),
                                                       g.My != nullptr ? g.My->Crystal : 0));
    // The views are filled before the fade starts, so the screen appears with its final counts.
    // This also runs after a recovery, so whatever it sets must be able to overwrite earlier
    // values.
    fillTicketViews();
    startFadeIn();
}

namespace {

// Reads a parallel array by the index of its ticket. A missing or shorter array gives an empty
// handle instead of a read past its end.
template <class T> Obj<T> TicketAt(const Ref<System::Array<Obj<T>>>& list, size_t i) {
    return list != nullptr && i < size_t(list->Length()) ? (*list)[int32_t(i)] : Obj<T>();
}
Obj<TavroEngine::GameObject> SpriteObject(const Obj<UISprite>& sprite) {
    return sprite != nullptr ? sprite->gameObject() : Obj<TavroEngine::GameObject>();
}
void SetTicketSprite(const Obj<UISprite>& sprite, const String& name) {
    if (sprite != nullptr)
        sprite->set_spriteName(name);
}
// One ticket's icon, background and rarity frame.
void FillTicketLook(const Obj<UISprite>& icon, const Obj<UISprite>& background, const Obj<UISprite>& rarity,
                    const Tovrin1::Model::Item& ticket) {
    if (icon != nullptr)
        if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
            helper->loadIcon(icon->gameObject(), ticket.AssetName().value_or(std::string()));
    SetTicketSprite(background, MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, ticket.Rarity, ticket.IconBackground));
    SetTicketSprite(rarity, MenuHelper::getRaritySpriteName(ticket.Rarity));
}

} // namespace

// Fills two views from the same list: the ticket overview on the main panel and the buttons of the
// recovery panel. Slots beyond the number of tickets are hidden; a ticket with count 0 is still
// shown.
void UI_SupportSelect::fillTicketViews() {
    const size_t n = SupporterRecoveryItemList.size();
    for (size_t j = 0; initialWindowTickets != nullptr && j < size_t(initialWindowTickets->Length()); ++j) {
        const Obj<GameObject> slot = TicketAt(initialWindowTickets, j);
        Show(slot, j < n);
        if (j >= n)
            continue;
        const auto& t = SupporterRecoveryItemList[j];
        FillTicketLook(TicketAt(initialWindowTicketIcons, j), TicketAt(initialWindowTicketIconBackgrounds, j),
                       TicketAt(initialWindowTicketRarities, j), t);
        SetLabel(TicketAt(initialWindowTicketCountValues, j), Num(t.Count));
        SetLabel(TicketAt(initialWindowTicketEffectValues, j),
                 String::Format(L("Label_Menu_Mission_SupportSelect_InitialTicketEffectVale"),
                                MissionScreenRules::TicketMinutes(t.EffectValue)));
    }
    const size_t buttons = selectWindowTickets != nullptr ? size_t(selectWindowTickets->Length()) : 0;
    // The last button is the gem button, which the list does not fill.
    for (size_t j = 0; j + 1 < buttons; ++j) {
        Show(TicketAt(selectWindowTickets, j), j < n);
        if (j >= n)
            continue;
        const auto& t = SupporterRecoveryItemList[j];
        FillTicketLook(TicketAt(selectWindowTicketIcons, j), TicketAt(selectWindowTicketIconBackgrounds, j),
                       TicketAt(selectWindowTicketRarities, j), t);
        SetLabel(TicketAt(selectWindowTicketCountValues, j),
                 String::Format(L("Label_Menu_Mission_SupportSelect_SelectItemCount_Value"), t.Count));
        SetLabel(TicketAt(selectWindowTicketEffectValues, j),
                 String::Format(L("Label_Mneu_Mission_SupportSelect_SelectItemEffect_Value"),
                                MissionScreenRules::TicketMinutes(t.EffectValue)));
        // Exactly one of the two looks is visible, depending on whether the player has at least
        // one of this ticket. The button stays in place either way.
        Show(SpriteObject(TicketAt(selectEnableButtonList, j)), t.Count > 0);
        Show(SpriteObject(TicketAt(selectDisableButtonList, j)), t.Count <= 0);
    }
    const gv& g = *gv::Instance();
    // Two ticket ids and the gem button make three buttons, hence the test for 2. It counts the
    // ids and not the owned tickets, since tickets that are not owned take up a button too.
    const bool three = g.SupporterRecoveryItemId != nullptr && g.SupporterRecoveryItemId->size() >= 2;
    const Ref<System::Array<TavroEngine::Vector3>>& places = three ? button3Locations : button2Locations;
    // Unlike the filling loop, this one includes the last button, because the gem button also
    // moves between the two layouts.
    for (size_t j = 0; j < buttons; ++j) {
        const Obj<GameObject> button = TicketAt(selectWindowTickets, j);
        if (button != nullptr && places != nullptr && j < size_t(places->Length()))
            button->transform()->set_localPosition((*places)[int32_t(j)]);
    }
}

// Stores the order and names it on the sort button without moving any rows. The stored order is
// used when the next supporter list arrives.
void UI_SupportSelect::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    if (sortInfo == nullptr)
        return;
    SetLabel(sortTypeLabel, UI_FilterItem::getLabel(sortInfo->Type1));
    if (Grid != nullptr)
        Grid->SortInfoData = sortInfo;
}

// The variant for a change while rows are on screen: it stores the order as onSetSort does and
// then lays out the existing rows again.
void UI_SupportSelect::onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo) {
    onSetSort(sortInfo);
    if (Grid != nullptr && sortInfo != nullptr)
        Grid->Reposition();
}

void UI_SupportSelect::onClick_Sort() {
    const auto window = UI_SortFilterWindow::Instance();
    if (window == nullptr)
        return;
    window->open(gameObject(), String(u"Label_SortFilterWindow_Title_Supporter"), SortList, {},
                 GridBase::SortType::None);
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->SetActiveWindow(window->gameObject());
}

void UI_SupportSelect::onPress_Support() {
    IsTap = true;
    PressStartTime = System::DateTime::Now();
}
void UI_SupportSelect::onRelease_Support() {
    IsTap = false;
}

void UI_SupportSelect::onLongPress_Support(std::shared_ptr<Tovrin1::Model::Supporter> supporter) {
    Tovrin1::Sys::cSe::PlayOneShot(longPressClip);
    gv& g = *gv::Instance();
    // Set before the page changes, so that onEnter finds the flag on return and keeps the picked
    // supporter.
    g.IsCheckSupporterData = true;
    g.CheckSupporterData = std::move(supporter);
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->select(String(u"Menu_Address_CharacterInfo"), true);
}

void UI_SupportSelect::onClick_Supporter(Ref<SupporterRef> supporter) {
    if (supporter != nullptr && supporter->row() != nullptr)
        selectSupporter(supporter->row());
}

// Shows `supporter` as the current choice and stores it for the mission start. The skills come
// later through onGetSupporterSkillList. Without the view for the choice, or without a supporter,
// nothing changes, not even the stored one.
void UI_SupportSelect::selectSupporter(std::shared_ptr<Tovrin1::Model::Supporter> supporter) {
    if (selected == nullptr || supporter == nullptr)
        return;
    SetLabel(selected->name, L(supporter->Name));
    SetLabel(selected->level, String::Format(L("Label_Menu_Mission_Supporter_Level"), supporter->Level));
    const Obj<UI_SupportSelect> me(this);
    RequestHelper::getSupporterSkillList({[me](std::vector<Tovrin1::Model::SupporterSkill> list) {
                                              if (me != nullptr)
                                                  me->onGetSupporterSkillList(std::move(list));
                                          },
                                          [] { onGetSupporterSkillListFailed(); }},
                                         supporter->SupporterId);
    if (selected->image != nullptr) {
        const std::string asset = supporter->AssetName2D.value_or(std::string());
        if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
            helper->loadIcon(selected->image, asset);
        // The button on the picture holds a sprite name of its own for its normal state. It gets
        // the same name, so that its return to that state does not bring back an earlier
        // supporter's picture.
        if (const Obj<UIButton> button = selected->image->GetComponent<UIButton>(); button != nullptr)
            button->set_normalSprite(String::FromUTF8(asset));
        selected->image->SetActive(true);
    }
    gv& g = *gv::Instance();
    // A voice line only when the choice changes.
    if (const Greeting line = GreetingVoice(voiceList, g.SupporterData.get(), *supporter); line.set >= 0)
        Tovrin1::Sys::cVoice::Play((*(*voiceList)[line.set]->voiceClips)[line.clip]);
    // Stored after the voice line was chosen. GreetingVoice compares the new supporter with the
    // stored one, so storing first would make each pick look unchanged and no line would play.
    g.SupporterData = supporter;
    const TutorialData* t = TutorialRecord();
    if (const auto tutorial = UI_Tutorial::Instance(); tutorial != nullptr && t != nullptr) {
        // At these two points of the tutorial picking a supporter is the awaited step and moves it
        // on; otherwise the hint about the selection is taken away.
        if (t->ForceProgress == GameEnum::TutorialForceProgress::PrologueGetReward || t->IsShowMissionSelect)
            tutorial->showNextStep();
        else
            tutorial->hideSupportSelect();
    }
}

// Chooses which voice set and which clip greet the picked supporter, without playing it. The
// caller plays a line when `set` is 0 or more; the plain `{}` results stand for silence, as when
// the same supporter is picked again.
UI_SupportSelect::Greeting UI_SupportSelect::GreetingVoice(const Ref<System::Array<Ref<SupporterVoiceSet>>>& voices,
                                                           const Tovrin1::Model::Supporter* stored,
                                                           const Tovrin1::Model::Supporter& picked) {
    if (voices == nullptr || (stored != nullptr && stored->SupporterId == picked.SupporterId))
        return {};
    using Tovrin1::GM::eSupporter;
    // The id as a kind: its whole value when it is a number from 1 to 6, kind 1 otherwise.
    eSupporter kind = eSupporter::Nera;
    // The limit of nine digits keeps std::stoi within int32_t, since 999999999 still fits. The id
    // "3" gives kind 3 and "004" gives kind 4, while "7", "x2" and an empty id all fall back to
    // kind 1.
    if (const std::string id = picked.SupporterId.value_or(std::string());
        !id.empty() && id.size() <= 9 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        if (const int32_t v = std::stoi(id); v >= 1 && v <= 6)
            kind = eSupporter(v);
    for (int32_t i = 0; i < voices->Length(); ++i) {
        const Ref<SupporterVoiceSet>& set = (*voices)[i];
        if (set == nullptr || set->supporterId != kind)
            continue;
        // The search ends at the first set of this kind. If that set has no clips the result is
        // silence, and later sets are not tried.
        if (set->voiceClips == nullptr || set->voiceClips->Length() == 0)
            return {};
        return {i, std::max(LoomTools::RandomRange(0, set->voiceClips->Length() - 1), 0)};
    }
    return {};
}

// Each of the three arrays has its own length check, so a skill that finds no slot in one of them
// can still fill its slot in the others.
void UI_SupportSelect::onGetSupporterSkillList(std::vector<Tovrin1::Model::SupporterSkill> list) {
    if (selected == nullptr)
        return;
    for (size_t i = 0; i < list.size(); ++i) {
        const int32_t k = int32_t(i);
        if (selected->skillName != nullptr && k < selected->skillName->Length())
            SetLabel((*selected->skillName)[k], L(list[i].Name));
        if (selected->skillEffect != nullptr && k < selected->skillEffect->Length())
            SetLabel((*selected->skillEffect)[k], L(list[i].Description));
        if (selected->skillIcons != nullptr && k < selected->skillIcons->Length())
            if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
                helper->loadIcon((*selected->skillIcons)[k], list[i].AssetName().value_or(std::string()));
    }
}

void UI_SupportSelect::releaseSupporter() {
    if (selected != nullptr) {
        SetLabel(selected->name, String::Empty());
        SetLabel(selected->level, String::Empty());
        if (selected->image != nullptr) {
            if (const Obj<UISprite> sprite = selected->image->GetComponent<UISprite>(); sprite != nullptr)
                sprite->set_spriteName(String::Empty());
            if (const Obj<UIButton> button = selected->image->GetComponent<UIButton>(); button != nullptr)
                button->set_normalSprite(String::Empty());
            selected->image->SetActive(false);
        }
        // The skill icons lose their pictures too; the skill names and effects keep their texts.
        if (selected->skillIcons != nullptr)
            for (int32_t k = 0; k < selected->skillIcons->Length(); ++k)
                if (const Obj<GameObject>& icon = (*selected->skillIcons)[k]; icon != nullptr)
                    if (const Obj<UISprite> sprite = icon->GetComponent<UISprite>(); sprite != nullptr)
                        sprite->set_spriteName(String::Empty());
    }
    // Clearing the stored supporter also means that the next pick counts as a change, so it is
    // greeted even if it is the same supporter as before.
    gv::Instance()->SupporterData = nullptr;
}

// The message hands over a plain object, so it is cast back to the row. The row itself is kept,
// not just its supporter, because the recovery request and its reply run through it.
void UI_SupportSelect::onClick_CanNoSortieSupporter(Ref<System::Object> item) {
    if (auto* row = dynamic_cast<UI_SupportSelectItem*>(item.Get()); row != nullptr)
        SelectedSupporter = Obj<UI_SupportSelectItem>(row);
    if (SelectedSupporter == nullptr || SelectedSupporter->SupporterData == nullptr)
        return;
    const gv& g = *gv::Instance();
    // The choice between tickets and gems is offered when ticket ids exist, even if the player
    // owns no ticket. Without any ids gems are the one way left, so the shop box opens directly
    // and the list stays visible.
    if (g.SupporterRecoveryItemId != nullptr && !g.SupporterRecoveryItemId->empty()) {
        Show(mainPanel, false);
        Show(selectItemPanel, true);
        setSelectWindowMessage(*SelectedSupporter->SupporterData);
    } else {
        SelectedSupporter->showShopMessageBox();
    }
}

// The minutes are worked out when this is called and do not count down by themselves; a ticket
// that leaves some rest calls it again through onRecoverySupporter.
void UI_SupportSelect::setSelectWindowMessage(const Tovrin1::Model::Supporter& supporter) {
    SetLabel(selectWindowMessage,
             String::Format(L("Message_Menu_Mission_SupportSelect_SelectHowToRecovery"), L(supporter.Name),
                            MissionScreenRules::RemainingMinutes(supporter.SortieTime - ServerNow())));
}

// The three buttons have fixed meanings: the first and second take entries 0 and 1 of the sorted
// ticket list, if they exist, and the third passes null, which stands for gems.
void UI_SupportSelect::onClick_SupporterRecoveryitem1() {
    if (!SupporterRecoveryItemList.empty())
        onClick_SupporterRecoveryitem(&SupporterRecoveryItemList[0]);
}
void UI_SupportSelect::onClick_SupporterRecoveryitem2() {
    if (SupporterRecoveryItemList.size() > 1)
        onClick_SupporterRecoveryitem(&SupporterRecoveryItemList[1]);
}
void UI_SupportSelect::onClick_SupporterRecoveryitem3() {
    onClick_SupporterRecoveryitem(nullptr);
}

// A null `item` means gems. The outcomes in order: a ticket with count 0 is refused, a ticket for
// a resting supporter asks for confirmation, gems for a resting supporter open the shop box, and
// anything left means the supporter is already free.
void UI_SupportSelect::onClick_SupporterRecoveryitem(const Tovrin1::Model::Item* item) {
    if (SelectedSupporter == nullptr || SelectedSupporter->SupporterData == nullptr)
        return;
    const auto& s = *SelectedSupporter->SupporterData;
    // Tested anew at the tap, because the rest may have run out while the recovery panel was open.
    const bool cool = MissionScreenRules::IsCooling(s.SortieTime, ServerNow());
    const Obj<UI_SupportSelect> me(this);
    // Closing this message calls onClick_Back, which leads from the recovery panel back to the
    // list, as there is nothing left to recover.
    const auto already = [&] {
        OneButton(String::Empty(), String::Format(L("Menu_Support_AlreadyRecovery_Supporter"), L(s.Name)), [me] {
            if (me != nullptr)
                me->onClick_Back();
        });
    };
    // Comes before the rest is looked at, so a ticket the player does not have gets this message
    // even when the supporter is already free.
    if (item != nullptr && item->Count <= 0) {
        OneButton(L("Error_Message"), L("Message_Mneu_Mission_SupportSelect_SelectGemEffect_TicketNotUsed"));
    } else if (item != nullptr && cool) {
        // The icon box: the ticket's icon (no marks), the counts it leaves, and above them whose rest it shortens.
        const Obj<IconMessageBox> box = IconMessageBox::Instance();
        // Copied because `item` points into SupporterRecoveryItemList, which the next ticket reply
        // replaces, while the answer to the box may come later. The row is held by handle for the
        // same reason.
        const Tovrin1::Model::Item ticket = *item;
        const Obj<UI_SupportSelectItem> row = SelectedSupporter;
        if (box == nullptr)
            return;
        box->openText(
            L("Label_Menu_Mission_SupportSelect_ItemUseConfirmation"),
            String::Format(L("Label_Menu_Mission_SupportSelect_ItemUseConfirmation_ItemState"), ticket.Count,
                           MissionScreenRules::TicketMinutes(ticket.EffectValue)),
            MessageBox::Kind::YesNo,
            [row, ticket](MessageBox::Selected selected) {
                if (selected == MessageBox::Selected::Yes && row != nullptr)
                    row->recoverySupporter(ticket);
            },
            MessageBox::Selected::No, String(IconMessageBox::Default_Ok_Text),
            String(u"Label_Menu_Mission_SupportSelect_ItemUseConfirmation_Decision"),
            String(IconMessageBox::Default_Cancel_Text));
        box->setIcon(GameEnum::Item::Consume, ticket, ticket.Rarity, ticket.IconBackground);
        box->setIconInfo(false, false, false, false);
        box->setTopMessage(String::Format(L("Message_Menu_Mission_SupportSelect_ItemUseConfirmation"), L(s.Name),
                                          MissionScreenRules::RemainingMinutes(s.SortieTime - ServerNow())));
    } else if (item == nullptr && cool) {
        // The row stored its span at the first tap, and time has passed on the recovery panel
        // since, so the session store gets a fresh value before the shop box opens.
        gv::Instance()->SelectedSupporterSortieDiffSpan = s.SortieTime - ServerNow();
        SelectedSupporter->showShopMessageBox();
    } else {
        already();
    }
}

void UI_SupportSelect::onRecoverySupporter(Ref<SupporterRef> supporter) {
    if (supporter == nullptr || supporter->row() == nullptr)
        return;
    // A supporter that is free now closes the recovery panel. One that still rests leaves it open
    // with the new number of minutes, so that another ticket can be used at once.
    if (!MissionScreenRules::IsCooling(supporter->row()->SortieTime, ServerNow())) {
        Show(mainPanel, true);
        Show(selectItemPanel, false);
    } else {
        setSelectWindowMessage(*supporter->row());
    }
    // Needed in both cases: the counts on the buttons and the gem balance are filled from this
    // read's reply.
    getSupporterRecoveryItemList();
}

// Goes back one step at a time: from the recovery panel to the list, and from the list out of the
// screen. The visible main panel tells which of the two applies.
void UI_SupportSelect::onClick_Back() {
    if (mainPanel != nullptr && mainPanel->activeSelf()) {
        if (const auto controller = MenuController::Instance(); controller != nullptr)
            controller->back();
        return;
    }
    Show(mainPanel, true);
    Show(selectItemPanel, false);
}

void UI_SupportSelect::onClick_MissionStart() {
    // Until the tutorial's mission selection is finished the start button just explains itself;
    // the session store is not touched and no request goes out.
    if (const TutorialData* t = TutorialRecord(); t != nullptr && t->IsShowMissionSelect) {
        OneButton(String::Empty(), L("Message_Menu_SupportSelect_NotCompleteMissionTutorial"));
        return;
    }
    // Setup runs before the request, so the mission flow is ready by the time onStartMission hands
    // the reply to Run. Both hooks are optional; without Setup a line is logged and the start
    // still goes on.
    if (MissionStartHooks::Setup)
        MissionStartHooks::Setup();
    else
        PrintfConsoleError("UI_SupportSelect: no mission flow in this program\n");
    gv& g = *gv::Instance();
    // The mission and the supporter are taken over here, and startMission works from these
    // members. A retry therefore sends the same pair again without passing through this method.
    MissionData = g.MissionData;
    SupporterData = g.SupporterData;
    g.IsMissionFailed = false;
    if (const auto tutorial = UI_Tutorial::Instance(); tutorial != nullptr)
        tutorial->nextStepCount(2);
    startMission();
}

// Sends the start request. It is also the retry of a failed one, which is why it raises the filter
// itself: the failure handler has lowered it.
void UI_SupportSelect::startMission() {
    if (const auto filter = GlobalFilter::Instance(); filter != nullptr)
        filter->show(true);
    auto reply = std::make_shared<StartReply>();
    reply->screen = Obj<UI_SupportSelect>(this);
    const gv& g = *gv::Instance();
    const Tovrin1::Model::Supporter* supporter = SupporterData.get();
    const Tovrin1::Model::Mission mission = MissionData != nullptr ? *MissionData : Tovrin1::Model::Mission();
    // The order matters when several selections are set in the session store: an event mission
    // wins over a running raid, that over a rescue raid, and the plain mission is what remains.
    // The raids are named by their user raid id instead of by the mission.
    if (g.SelectedEventMissionData != nullptr)
        RequestHelper::startMission(reply, mission, *g.SelectedEventMissionData, supporter);
    else if (g.SelectedRunningRaidData != nullptr)
        RequestHelper::startMission(reply, g.SelectedRunningRaidData->UserRaidId, supporter);
    else if (g.SelectedRescueRaidData != nullptr)
        RequestHelper::startMission(reply, g.SelectedRescueRaidData->UserRaidId, supporter);
    else
        RequestHelper::startMission(reply, mission, supporter);
}

void UI_SupportSelect::onStartMission(Tovrin1::Network::StartMissionResponse* response) {
    TavroEngine::Application::set_targetFrameRate(30);
    if (const Obj<NowLoading> loading = NowLoading::Instance(); loading != nullptr)
        loading->hide();
    gv::Instance()->HttpRequestLoadingViewer = nullptr;
    // The hook gets a copy it can own, because `response` is a plain pointer that belongs to the
    // caller. A missing response is passed on as null.
    auto reply = response != nullptr ? std::make_shared<Tovrin1::Network::StartMissionResponse>(*response) : nullptr;
    if (MissionStartHooks::Run)
        MissionStartHooks::Run(std::move(reply));
}

void UI_SupportSelect::returnHome() {
    if (const auto controller = MenuController::Instance(); controller != nullptr) {
        // The stack is popped before home is selected, so that the menus which led to this screen
        // are not what the back button returns to.
        controller->popMenuStack(String(u"Menu_Home"));
        controller->select(String(u"Menu_Home"), true);
    }
}

void UI_SupportSelect::onStartMissionFailed(int errorCode) {
    // Lowered before a dialog opens, as the filter raised for the request would otherwise stay
    // over the screen the player has to use again.
    if (const auto filter = GlobalFilter::Instance(); filter != nullptr)
        filter->hide();
    const gv& g = *gv::Instance();
    const bool guerrilla = g.SelectDailyMissionChapterData != nullptr && g.SelectDailyMissionChapterData->IsGuerrilla;
    // The rule turns the error code into an action and a message key. The guerrilla flag goes in
    // with it, so the same code can have a different outcome for such a chapter.
    const auto rule = MissionScreenRules::StartFailureOf(errorCode, guerrilla);
    const Obj<UI_SupportSelect> me(this);
    using MissionScreenRules::StartFailure;
    switch (rule.action) {
    case StartFailure::ShopRecoverStamina:
        ShopMessageBox::open(ShopMessageBox::Shop::RecoverStamina, nullptr, String::Empty());
        break;
    case StartFailure::Title:
        OneButton(L("Error_Message"), L(rule.messageKey), [] { cMissionFlowErrors::Title(); });
        break;
    case StartFailure::Stay:
        OneButton(L("Error_Message"), L(rule.messageKey));
        break;
    case StartFailure::Home:
        // The way home is taken once the player has closed the message, and by handle, since the
        // screen may have gone by then.
        OneButton(L("Error_Message"), L(rule.messageKey), [me] {
            if (me != nullptr)
                me->returnHome();
        });
        break;
    case StartFailure::HomeDeletingRaid:
        OneButton(L("Error_Message"), L(rule.messageKey), [me] {
            // The session store is read when the message is closed. The running raid is looked at
            // before the rescue raid, the order startMission uses, so the raid removed is the kind
            // that was requested. The removal does not depend on the screen still existing; the
            // return home does.
            const gv& s = *gv::Instance();
            if (s.SelectedRunningRaidData != nullptr)
                RequestHelper::deleteRunningRaid(s.SelectedRunningRaidData->UserRaidId);
            else if (s.SelectedRescueRaidData != nullptr)
                RequestHelper::deleteRescueRaid(s.SelectedRescueRaidData->UserRaidId);
            if (me != nullptr)
                me->returnHome();
        });
        break;
    case StartFailure::Common:
        // A retry goes straight to startMission, so Setup does not run a second time and the
        // tutorial step is not counted again.
        CommonError(errorCode, [me] {
            if (me != nullptr)
                me->startMission();
        });
        break;
    }
}
