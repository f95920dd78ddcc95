#include "game/screens/UI_Home.h"

#include <algorithm>
#include <cmath>

#include "engine/script/api/Application.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/MenuNeighbours.h"
#include "game/menu/widgets/UI_ScrollBanner.h"
#include "game/network/RequestHelper.h"
#include "game/screens/IdOrder.h"
#include "game/screens/UI_EventBannerItem.h"
#include "game/screens/UI_HomeRaidButton.h"
#include "game/screens/mission/MissionRowRefs.h"
#include "game/screens/shop/PendingSales.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollView.h"
#include "platform/runtime/ScriptClassBuilder.h"

using Tovrin1::Model::Config;
using Tovrin1::Model::DailyMissionChapter;
using Tovrin1::Model::EventInfo;
using Tovrin1::Network::RequestHelper;
using Type = CommonErrorHelper::Type;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Home, "", "Tovrin1.dll") {
    klass.Fields<&UI_Home::eventInfoObj, &UI_Home::eventInfoListParent, &UI_Home::scrollView, &UI_Home::scrollBanner,
                 &UI_Home::giftBoxBadgeObj, &UI_Home::giftBoxBadgeValue, &UI_Home::informationObj,
                 &UI_Home::informationLabel, &UI_Home::informationReadHideObject, &UI_Home::guerrillaObj,
                 &UI_Home::guerrillaRemainTimeLabel, &UI_Home::raidObj>();
    klass.Method<&UI_Home::onClick_GiftBox>();
    klass.Method<&UI_Home::onClick_InformationList>();
    klass.Method<&UI_Home::onClick_EventBanner>();
    klass.Method<&UI_Home::onClick_GuerrillaShortcut>();
    klass.Method<&UI_Home::onClick_EventBannerItem>();
    klass.Method<&UI_Home::execTutorialEnd>();
}

namespace {
void ShowObject(const Obj<TavroEngine::GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}
void SelectMenu(const std::string& name) {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(System::String::FromUTF8(name), true);
    else
        Logger::warning("[UI_Home] no menu controller for " + name);
}
System::DateTime HomeNow() {
    gv* g = gv::Instance();
    return g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime::MinValue();
}
} // namespace

// ---- entry and leave --------------------------------------------------------------------------------------------

void UI_Home::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance())
        header->setCommonBackNonActive();
    ShowObject(informationObj, false);
    ShowObject(eventInfoObj, false);
    ShowObject(guerrillaObj, false);
    ShowObject(raidObj, false);
    GuerrillaChapter = nullptr;
    if (raidObj != nullptr)
        if (Obj<UI_HomeRaidButton> raid = raidObj->GetComponent<UI_HomeRaidButton>()) {
            raid->RunningRaidList = nullptr;
            raid->RescueRaidList = nullptr;
            raid->EndRaidList = nullptr;
        }
    Obj<UI_Home> self(this);
    try {
        RequestHelper::getEventInfoList({[self](std::vector<EventInfo> list) {
                                             if (self != nullptr)
                                                 self->onGetEventInfoList(std::move(list));
                                         },
                                         [self] {
                                             if (self != nullptr)
                                                 self->onGetEventInfoListFailed();
                                         }});
    } catch (const System::Exception&) {
        onGetEventInfoListFailed(); // no database to read from
    }
    gv* g = gv::Instance();
    const int64_t gifts = g != nullptr && g->My != nullptr ? g->My->GiftCount : 0;
    if (gifts <= 0) {
        ShowObject(giftBoxBadgeObj, false);
    } else {
        ShowObject(giftBoxBadgeObj, true);
        if (giftBoxBadgeValue != nullptr)
            giftBoxBadgeValue->set_text(System::String::FromUTF8(std::to_string(gifts)));
    }
    MenuHelper::visibleCharacter(true);
    // Last: a sale the store paid and the server never credited is picked up here too.
    if (PendingSales == nullptr)
        PendingSales = std::make_shared<Tovrin1::Shop::PendingSales>();
    PendingSales->start();
}

void UI_Home::onLeave(CompleteEventHandler handler) {
    MenuHelper::visibleCharacter(false);
    if (eventInfoListParent != nullptr)
        destroyAllChilds(eventInfoListParent);
    MenuContents::onLeave(std::move(handler));
    // The gem shop registers with the store itself.
    const Obj<MenuController> controller = MenuController::Instance();
    if (PendingSales != nullptr &&
        (controller == nullptr || controller->NextMenuName() != System::String(u"Menu_Shop_Jem")))
        PendingSales->stop();
}

// ---- the reply chain --------------------------------------------------------------------------------------------

void UI_Home::onGetEventInfoList(std::vector<EventInfo> list) {
    createEventInfoList(std::move(list));
    createInformation();
    gv* g = gv::Instance();
    const bool showMissionSelect =
        g != nullptr && g->My != nullptr && g->My->Tutorial != nullptr && g->My->Tutorial->IsShowMissionSelect;
    // The guerrilla shortcut and the raid button wait for the tutorial's way to the missions: a player it still
    // leads sees neither.
    if (!MenuNeighbours::IsForceTutorial() && !showMissionSelect) {
        getDailyMissionChapterList();
        UI_HomeRaidButton::refresh(raidObj, gameObject()); // the raid button reads its raid tables and sets itself up
    }
    Obj<UI_Home> self(this);
    RequestHelper::getConfig(
        [self](std::optional<Config> config) {
            if (self != nullptr)
                self->onGetConfig(config ? &*config : nullptr);
        },
        std::string(ConfigKey_ReadInformationUpdateTime));
}

void UI_Home::onGetEventInfoListFailed() {
    MenuHelper::processCommonError(5, [](Type) {});
    // The screen comes in all the same, without the parts the failed read would have filled.
    startFadeIn();
}

void UI_Home::getDailyMissionChapterList() {
    Obj<UI_Home> self(this);
    RequestHelper::getDailyMissionChapterList([self](std::vector<DailyMissionChapter> list) {
        if (self != nullptr)
            self->onGetDailyMissionChapterList(std::move(list));
    });
}

void UI_Home::SortEvents(std::vector<EventInfo>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const EventInfo& a, const EventInfo& b) { return IdOrder::Less(a.Id, b.Id); });
}

void UI_Home::createEventInfoList(std::vector<EventInfo> list) {
    if (!gameObject()->activeSelf() || eventInfoListParent == nullptr)
        return;
    destroyAllChilds(eventInfoListParent);
    if (list.empty())
        return;
    SortEvents(list);
    ShowObject(eventInfoObj, true);
    for (const EventInfo& e : list)
        UI_EventBannerItem::create(gameObject(), eventInfoListParent, e);
    TavroLibs::LoomUtils::resetScroll(eventInfoListParent, eventInfoListParent);
    if (scrollBanner != nullptr)
        scrollBanner->setInitPageNum(int32_t(list.size()));
}

std::optional<System::DateTime> UI_Home::ParseInformationTime(const NString& text) {
    if (!text || text->empty())
        return std::nullopt;
    System::DateTime parsed;
    if (!System::DateTime::TryParse(System::String::FromUTF8(*text), parsed)) {
        Logger::warning("[UI_Home] the information time is not a date");
        return std::nullopt;
    }
    return parsed;
}

void UI_Home::createInformation() {
    gv* g = gv::Instance();
    const std::optional<System::DateTime> time =
        ParseInformationTime(g != nullptr ? g->InformationUpdateTime : NString());
    if (!time) {
        ShowObject(informationObj, false);
        return;
    }
    ShowObject(informationObj, true);
    if (informationLabel != nullptr)
        informationLabel->set_text(System::String::Format(Localization::Get(u"Label_Menu_Home_InformationNew"),
                                                          time->Year(), time->Month(), time->Day()));
}

void UI_Home::onGetConfig(const Config* config) {
    startFadeIn();
    gv* g = gv::Instance();
    const std::optional<System::DateTime> read = ParseInformationTime(config != nullptr ? config->Value : NString());
    const std::optional<System::DateTime> latest =
        ParseInformationTime(g != nullptr ? g->InformationUpdateTime : NString());
    const bool isRead = read && latest && read->Ticks() == latest->Ticks();
    ShowObject(informationReadHideObject, !isRead);
}

// ---- the guerrilla shortcut -------------------------------------------------------------------------------------

const DailyMissionChapter* UI_Home::FindGuerrilla(std::vector<DailyMissionChapter>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const DailyMissionChapter& a, const DailyMissionChapter& b) { return a.EndTime < b.EndTime; });
    for (const DailyMissionChapter& chapter : list)
        if (chapter.IsGuerrilla && chapter.isInSession())
            return &chapter;
    return nullptr;
}

void UI_Home::onGetDailyMissionChapterList(std::vector<DailyMissionChapter> list) {
    setGuerrillaShortcut(std::move(list));
}

void UI_Home::setGuerrillaShortcut(std::vector<DailyMissionChapter> list) {
    if (!gameObject()->activeSelf())
        return;
    const DailyMissionChapter* chapter = FindGuerrilla(list);
    if (chapter != nullptr) {
        GuerrillaChapter = std::make_shared<DailyMissionChapter>(*chapter);
        const System::DateTime today = HomeNow();
        const System::TimeSpan end(chapter->EndTime);
        GuerrillaEndTime = System::DateTime(today.Year(), today.Month(), today.Day(), int32_t(end.Hours()),
                                            int32_t(end.Minutes()), int32_t(end.Seconds()));
    }
    ShowObject(guerrillaObj, chapter != nullptr);
    if (chapter != nullptr)
        StartCoroutine(updateGuerrillaInfo(Obj<UI_Home>(this)));
}

IEnumerator UI_Home::updateGuerrillaInfo(Obj<UI_Home> self) {
    while (self->guerrillaObj != nullptr && self->guerrillaObj->activeInHierarchy()) {
        const System::TimeSpan diff = self->GuerrillaEndTime - HomeNow();
        if (diff.TotalMinutes() <= 0) {
            self->guerrillaObj->SetActive(false);
        } else if (self->guerrillaRemainTimeLabel != nullptr) {
            self->guerrillaRemainTimeLabel->set_text(System::String::Format(
                Localization::Get(u"Label_Menu_Home_Guerrilla_Minutes"), std::floor(diff.TotalMinutes())));
        }
        co_yield nullptr;
    }
}

// ---- handlers ---------------------------------------------------------------------------------------------------

std::string UI_Home::EventMenuName(GameEnum::EventMenuType type) {
    switch (type) {
    case GameEnum::EventMenuType::Campaign_Web:
        return std::string();
    case GameEnum::EventMenuType::Campaign_Invite:
        return MenuController::Menu_Others_InviteCode;
    case GameEnum::EventMenuType::Campaign_VeylCompose:
        return MenuController::Menu_Custom_VeylCompose_Campaign;
    case GameEnum::EventMenuType::Campaign_CollaborationTicket:
        return MenuController::Menu_Home_CollaborationTicket;
    default:
        return MenuHelper::getEventDetailMenuName(type);
    }
}

void UI_Home::onClick_EventBannerItem(Ref<EventInfoRef> eventInfo) {
    if (eventInfo != nullptr && eventInfo->row() != nullptr)
        openEventBanner(*eventInfo->row());
}

void UI_Home::openEventBanner(const EventInfo& eventInfo) {
    if (gv* g = gv::Instance()) {
        g->EventInfoData = std::make_shared<EventInfo>(eventInfo);
        g->BgmId = eventInfo.BgmId;
    }
    const std::string menu = EventMenuName(eventInfo.EventMenuType);
    if (menu.empty())
        TavroEngine::Application::OpenURL(System::String::FromUTF8(eventInfo.Url.value_or("")));
    else
        SelectMenu(menu);
}

void UI_Home::onClick_GiftBox() {
    SelectMenu(MenuController::Menu_GiftBox);
}

void UI_Home::onClick_InformationList() {
    gv* g = gv::Instance();
    // With no known update time the empty text is stored: it never matches a later time.
    const NString latest = g != nullptr && g->InformationUpdateTime ? g->InformationUpdateTime : NString(std::string());
    Obj<UI_Home> self(this);
    RequestHelper::setConfig(
        [self] {
            if (self != nullptr)
                self->onSetConfig();
        },
        std::string(ConfigKey_ReadInformationUpdateTime), latest);
    SelectMenu(MenuController::Menu_InformationList);
}

void UI_Home::onClick_EventBanner() {
    SelectMenu(MenuController::Menu_EventDetail);
}

void UI_Home::onClick_GuerrillaShortcut() {
    if (gv* g = gv::Instance()) {
        g->SelectMissionCategory = GameEnum::MissionCategory::Dayly;
        g->SelectDailyMissionChapterData = GuerrillaChapter;
    }
    SelectMenu(MenuController::Menu_Mission);
}

void UI_Home::execTutorialEnd() {
    getDailyMissionChapterList();
}
