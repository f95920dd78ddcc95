#pragma once

// The hub screen of the menu scene ("Menu_Home"): a paged strip of banners for the events running now (each opens
// its event), the date of the latest information with a mark until the information list has been opened, a badge
// with the unreceived gifts, a shortcut to the guerrilla daily chapter open now with its minutes left, and the
// player's 3D character. Every entry rebuilds it from the local database; the reply chain ends in the read of the
// stored information time, which starts the screen's fade-in. The raid button is hidden on entry; once the banners
// are read (outside the tutorial's way to the missions) the three raid tables are read in turn and the button shows
// in the raid period (the running, help-call and raised-rate labels with their countdowns, two or three of them
// pulsing by their place) or in the receiving period while rewards wait (the receive countdown); a tap opens
// "Menu_Mission_RaidHistory". An unfinished sale of the store is resumed through PendingSales.
//
// Replies that arrive after the player has left (the object inactive) are dropped by the list steps; the
// information steps still run. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/model/EventRows.h"
#include "game/data/model/RaidRows.h"
#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/IEnumerator.h"

class TweenScale;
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
    // The raid button's labels: running, help call, raised rate, receive, plain; the attention mark; the countdowns.
    using TweenList = Ref<System::Array<Obj<TweenScale>>>;
    Obj<TavroEngine::GameObject> runningLabelObj;
    Obj<TavroEngine::GameObject> rescueLabelObj;
    Obj<TavroEngine::GameObject> enconterRateUpLabelObj;
    Obj<TavroEngine::GameObject> raidNotRecieveLabelObj;
    Obj<TavroEngine::GameObject> endRaidLabelObj;
    Obj<TavroEngine::GameObject> raidCautionObj;
    Obj<UILabel> runningRaidLostLimitLabel;
    Obj<UILabel> rescueRaidLostLimitLabel;
    Obj<UILabel> enconterRateUpLimitLabel;
    Obj<UILabel> raidRecieveLimitLabel;
    // Per label its tweens for the places it takes (0 first of two, 1 second of two, 2 one of three), and its single
    // tween, whose scale is set back to 1 when fewer than two labels show.
    TweenList runningRaidTweenList;
    TweenList rescueRaidTweenList;
    TweenList enconterRateUpTweenList;
    Obj<TweenScale> runningRaidTween;
    Obj<TweenScale> rescueRaidTween;
    Obj<TweenScale> enconterRateUpTween;

    std::shared_ptr<Tovrin1::Model::DailyMissionChapter> GuerrillaChapter;
    System::DateTime GuerrillaEndTime;
    // The raid tables as read on this entry (by ascending raid id); null until read.
    std::shared_ptr<std::vector<Tovrin1::Model::RunningRaid>> RunningRaidList;
    std::shared_ptr<std::vector<Tovrin1::Model::RescueRaid>> RescueRaidList;
    std::shared_ptr<std::vector<Tovrin1::Model::EndRaid>> EndRaidList;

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

    // The raid button's chain: the running, help-call and ended raids read in turn, then the button set up.
    void onGetRunningRaidList(std::vector<Tovrin1::Model::RunningRaid> list);
    void onGetRescueRaidList(std::vector<Tovrin1::Model::RescueRaid> list);
    void onGetEndRaidList(std::vector<Tovrin1::Model::EndRaid> list);
    void setRaidButton();
    bool isRunningRaid() const;
    bool isRescueRaid() const;
    bool isEncounterRateUp() const;
    void setRaidButtonTween(bool isRunningRaid, bool isRescueRaid, bool isRateUp);

    // Buttons.
    void onClick_GiftBox();
    void onClick_InformationList();
    void onClick_EventBanner();
    void onClick_GuerrillaShortcut();
    void onClick_Raid();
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
    void getRunningRaidList();
    // The scale tweens put on the raid labels and their place holders when the prefab brings none (the content
    // builder cannot make tweens).
    void makeRaidTweens();
    static IEnumerator updateRunningLostLimit(Obj<UI_Home> self);
    static IEnumerator updateRescueLostLimit(Obj<UI_Home> self);
    static IEnumerator updateEncounterRateUpLimit(Obj<UI_Home> self);
    static IEnumerator updateRecieveLimit(Obj<UI_Home> self);
};
