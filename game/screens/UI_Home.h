#pragma once

// The hub screen of the menu scene ("Menu_Home"): a paged strip of banners for the events running now (each opens
// its event), the date of the latest information with a mark until the information list has been opened, a badge
// with the unreceived gifts, a shortcut to the guerrilla daily chapter open now with its minutes left, and the
// player's 3D character. Every entry rebuilds it from the local database; the reply chain ends in the read of the
// stored information time, which starts the screen's fade-in. The raid button (UI_HomeRaidButton) is hidden on
// entry and set up by its own chain; an unfinished sale of the store is resumed through PendingSales.
//
// Replies that arrive after the player has left (the object inactive) are dropped by the list steps; the
// information steps still run. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/model/EventRows.h"
#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/IEnumerator.h"

class UILabel;
class UIScrollView;
class UI_ScrollBanner;
class EventInfoRef;

namespace Tovrin1::Model {
class Config;
class DailyMissionChapter;
} // namespace Tovrin1::Model

namespace Tovrin1::Shop {
class PendingSales;
}

class UI_Home : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Home, MenuContents)
public:
    static constexpr const char* ConfigKey_ReadInformationUpdateTime = "read_information_update_time";

    Obj<TavroEngine::GameObject> eventInfoObj;
    Obj<TavroEngine::GameObject> eventInfoListParent;
    Obj<UIScrollView> scrollView;
    Obj<UI_ScrollBanner> scrollBanner;
    Obj<TavroEngine::GameObject> giftBoxBadgeObj;
    Obj<UILabel> giftBoxBadgeValue;
    Obj<TavroEngine::GameObject> informationObj;
    Obj<UILabel> informationLabel;
    Obj<TavroEngine::GameObject> informationReadHideObject;
    Obj<TavroEngine::GameObject> guerrillaObj;
    Obj<UILabel> guerrillaRemainTimeLabel;
    Obj<TavroEngine::GameObject> raidObj;

    std::shared_ptr<Tovrin1::Model::DailyMissionChapter> GuerrillaChapter;
    System::DateTime GuerrillaEndTime;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;

    // Local reads.
    void onGetEventInfoList(std::vector<Tovrin1::Model::EventInfo> list);
    void onGetEventInfoListFailed();
    void onGetDailyMissionChapterList(std::vector<Tovrin1::Model::DailyMissionChapter> list);
    void onGetConfig(const Tovrin1::Model::Config* config);
    void onSetConfig() {}

    void createEventInfoList(std::vector<Tovrin1::Model::EventInfo> list);
    void createInformation();
    void setGuerrillaShortcut(std::vector<Tovrin1::Model::DailyMissionChapter> list);

    // Buttons.
    void onClick_GiftBox();
    void onClick_InformationList();
    void onClick_EventBanner();
    void onClick_GuerrillaShortcut();
    // A banner's tap, by message from the banner item: the event it shows opens its menu or its address.
    void onClick_EventBannerItem(Ref<EventInfoRef> eventInfo);
    void openEventBanner(const Tovrin1::Model::EventInfo& eventInfo);
    void execTutorialEnd();

    // The events in banner order (ascending decimal id; see IdOrder).
    static void SortEvents(std::vector<Tovrin1::Model::EventInfo>& list);
    // The guerrilla chapter the shortcut opens: the open guerrilla chapter ending first today; none when none is
    // open. The list is sorted by daily end time in place.
    static const Tovrin1::Model::DailyMissionChapter*
    FindGuerrilla(std::vector<Tovrin1::Model::DailyMissionChapter>& list);
    // An information time as a date: none when absent, empty or not a date.
    static std::optional<System::DateTime> ParseInformationTime(const NString& text);
    // The menu an event banner opens (empty: the event's address is opened and home stays).
    static std::string EventMenuName(GameEnum::EventMenuType type);

    // The recovery of paid but uncredited gem sales, registered with the store while the screen shows.
    std::shared_ptr<Tovrin1::Shop::PendingSales> PendingSales;

private:
    static IEnumerator updateGuerrillaInfo(Obj<UI_Home> self);
    void getDailyMissionChapterList();
};
