/*
 * Fills a row that tells where a material can be obtained and decides whether its button may lead
 * to the mission. Texts and enemy icons are set at once, while the button starts off and is
 * enabled by mission kind: immediately for a normal mission, after three chained reads for an
 * event mission, and after one or two reads for a daily chapter. A tap sends the row to Target as
 * a message, with the daily chapter placed in gv beforehand.
 */
#include "game/custom/UI_MaterialWayOfTakenItem.h"

#include "game/custom/CustomKit.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Mission.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::DailyMissionChapter;
using Tovrin1::Model::WayOfTakeMaterial;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(WayOfTakeMaterialMessage, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_MaterialWayOfTakenItem, "", "Tovrin1.dll") {
    using S = UI_MaterialWayOfTakenItem;
    klass.Fields<&S::leftIconBig, &S::leftIconSmall, &S::rightIconBig, &S::rightIconSmall, &S::missionCategory,
                 &S::chapterName, &S::missionName, &S::gasoline, &S::toMissionButton>();
    klass.Method<&S::onClick_ToMission>();
}

namespace {
// One enemy's icon: the big frame for a boss, the small one for any other kind, loaded from that side's asset (a
// row without a second enemy names none, and nothing is fetched for it).
void EnemyIcon(const Obj<GameObject>& big, const Obj<GameObject>& small, GameEnum::EnemyType type,
               const NString& asset) {
    // One of the two frames is shown and the other hidden in every case, and the icon is loaded
    // into the shown one: a boss activates big, hides small and loads into big.
    const bool boss = type == GameEnum::EnemyType::Boss;
    if (big != nullptr)
        big->SetActive(boss);
    if (small != nullptr)
        small->SetActive(!boss);
    if (asset && !asset->empty())
        LoadIcon(boss ? big : small, asset);
}

// Without a clock this is the default date, whose tick count is zero, so an event with a later
// start does not count as running.
System::DateTime Now() {
    const gv* g = gv::Instance();
    return g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime();
}
} // namespace

String UI_MaterialWayOfTakenItem::CategoryText(GameEnum::MissionCategory category) {
    return MenuHelper::trimStringLineBreak(MenuHelper::getMissionCategoryString(category));
}

Obj<GameObject> UI_MaterialWayOfTakenItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                  const WayOfTakeMaterial& row) {
    Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_MaterialWayOfTakenItem"), String(u"MaterialItem"), parent, true);
    Obj<UI_MaterialWayOfTakenItem> item =
        go != nullptr ? go->GetComponent<UI_MaterialWayOfTakenItem>() : Obj<UI_MaterialWayOfTakenItem>();
    // An instance without the script is still returned, but it has no target and no data.
    if (item == nullptr)
        return go;
    item->Target = target;
    item->setWayOfTakeMaterialStatus(row);
    return go;
}

void UI_MaterialWayOfTakenItem::setWayOfTakeMaterialStatus(const WayOfTakeMaterial& row) {
    // Copied because the tap comes long after this call, when the caller's row may be gone.
    WayOfTakeMaterialData = std::make_shared<WayOfTakeMaterial>(row);
    // Cleared so that a row filled a second time does not hand the previous chapter to gv.
    DailyMissionCphapterData = nullptr;
    EnemyIcon(leftIconBig, leftIconSmall, row.EnemyType1, row.EnemyAssetBundleName1);
    EnemyIcon(rightIconBig, rightIconSmall, row.EnemyType2, row.EnemyAssetBundleName2);
    SetText(missionCategory, CategoryText(row.MissionCategory));
    SetText(chapterName, Localization::Get(Text(row.ChapterName)));
    SetText(missionName, Localization::Get(Text(row.MissionName)));
    SetText(gasoline, Decimal(row.Gasoline));
    // Off until the mission is known to be open, so a tap cannot get ahead of the reads.
    setButton(false);
    // Each answer comes on a later frame; a row destroyed meanwhile, or a row the table lacks, ends the chain. A read
    // that fails delivers nothing either, so its button stays off: one row of the sources list is no reason to stop
    // the player with a dialog.
    Obj<UI_MaterialWayOfTakenItem> self(this);
    switch (row.MissionCategory) {
    case GameEnum::MissionCategory::Normal:
        setButton(true);
        break;
    // The row knows only the mission's id, while the dates are on the event. The chain goes from
    // the mission to its event mission and then to the event info, each read using an id from the
    // answer before.
    case GameEnum::MissionCategory::Event:
        RequestHelper::getMission({[self](std::optional<Tovrin1::Model::Mission> mission) {
                                       if (self != nullptr && mission)
                                           self->onGetMission(*mission);
                                   }},
                                  row.MissionId);
        break;
    // Needs one read when the chapter is open now, and a second one for the whole list when it is
    // not.
    case GameEnum::MissionCategory::Dayly:
        RequestHelper::getDailyMissionChapter({[self](std::optional<DailyMissionChapter> chapter) {
                                                   if (self != nullptr && chapter)
                                                       self->onGetDailyMissionChapter(*chapter);
                                               }},
                                              row.ChapterId);
        break;
    default:
        break; // a raid is never started from here
    }
}

void UI_MaterialWayOfTakenItem::setButton(bool enabled) {
    if (toMissionButton != nullptr)
        toMissionButton->set_isEnabled(enabled);
}

// Second link of the event chain: the mission supplies the id of its event mission.
void UI_MaterialWayOfTakenItem::onGetMission(const Tovrin1::Model::Mission& mission) {
    Obj<UI_MaterialWayOfTakenItem> self(this);
    RequestHelper::getEventMission({[self](std::optional<Tovrin1::Model::EventMission> eventMission) {
                                        if (self != nullptr && eventMission)
                                            self->onGetEventMission(*eventMission);
                                    }},
                                   mission.EventMissionId);
}

// Third link: the event mission supplies the id of the event, whose dates decide.
void UI_MaterialWayOfTakenItem::onGetEventMission(const Tovrin1::Model::EventMission& eventMission) {
    Obj<UI_MaterialWayOfTakenItem> self(this);
    RequestHelper::getEventInfo({[self](std::optional<Tovrin1::Model::EventInfo> info) {
                                     if (self != nullptr && info)
                                         self->onGetEventInfo(*info);
                                 }},
                                eventMission.EventId);
}

void UI_MaterialWayOfTakenItem::onGetEventInfo(const Tovrin1::Model::EventInfo& eventInfo) {
    // Judged once, when the answer arrives. The button is not checked again if the event starts or
    // ends while the row is on screen.
    setButton(EventRunning(eventInfo, Now()));
}

void UI_MaterialWayOfTakenItem::onGetDailyMissionChapter(const DailyMissionChapter& chapter) {
    // Stored before the session test because both later users need it: the comparison with the
    // list, and the tap, which passes it to gv.
    DailyMissionCphapterData = std::make_shared<DailyMissionChapter>(chapter);
    const bool open = chapter.isInSessionAt(Now());
    setButton(open);
    if (open)
        return;
    // The chapter is shut now; an identical one of the full list may be open (a chapter repeated on other days).
    Obj<UI_MaterialWayOfTakenItem> self(this);
    RequestHelper::getDailyMissionChapterList({[self](std::vector<DailyMissionChapter> list) {
                                                   if (self != nullptr)
                                                       self->onGetDailyMissionChapterList(list);
                                               }});
}

// Can only turn the button on, as it was already set off before the list was asked for. On a match
// the stored chapter stays the one read by id; the matching entry does not replace it.
void UI_MaterialWayOfTakenItem::onGetDailyMissionChapterList(const std::vector<DailyMissionChapter>& list) {
    if (DailyMissionCphapterData != nullptr && SameChapterInSession(*DailyMissionCphapterData, list, Now()))
        setButton(true);
}

// Both ends count as running: with a start at tick 100 and an end at tick 200, 100 and 200 are
// inside while 99 and 201 are outside.
bool UI_MaterialWayOfTakenItem::EventRunning(const Tovrin1::Model::EventInfo& eventInfo, const System::DateTime& now) {
    return eventInfo.StartDate.Ticks() <= now.Ticks() && now.Ticks() <= eventInfo.EndDate.Ticks();
}

// Chapters are the same when name, start and end all agree; ids are not compared. If the stored
// chapter is shut, an entry with equal name and dates that is in session now gives true, while one
// with another end date is passed over. An empty list gives false.
bool UI_MaterialWayOfTakenItem::SameChapterInSession(const DailyMissionChapter& stored,
                                                     const std::vector<DailyMissionChapter>& list,
                                                     const System::DateTime& now) {
    for (const DailyMissionChapter& c : list)
        if (c.Name == stored.Name && c.StartDate.Ticks() == stored.StartDate.Ticks() &&
            c.EndDate.Ticks() == stored.EndDate.Ticks() && c.isInSessionAt(now))
            return true;
    return false;
}

void UI_MaterialWayOfTakenItem::onClick_ToMission() {
    Logger::info("Click => ToMission");
    // Without a target or a filled row there is nothing to send, so the tap ends here.
    if (Target == nullptr || WayOfTakeMaterialData == nullptr)
        return;
    // Done before the message is sent, so the chapter is in place when the receiver handles it.
    // For other mission kinds the selection in gv is left as it was.
    if (WayOfTakeMaterialData->MissionCategory == GameEnum::MissionCategory::Dayly)
        if (gv* g = gv::Instance())
            g->SelectDailyMissionChapterData = DailyMissionCphapterData;
    // SendMessage takes a script object, so the row travels inside one. The message shares the row
    // with this cell instead of copying it, so a receiver that changed it would change the cell's
    // data too.
    Ref<WayOfTakeMaterialMessage> message = MakeRef<WayOfTakeMaterialMessage>();
    message->WayOfTakeMaterialData = WayOfTakeMaterialData;
    Target->SendMessage(String(u"onClick_ToMission"), Ref<System::Object>(message),
                        TavroEngine::SendMessageOptions::DontRequireReceiver);
}
