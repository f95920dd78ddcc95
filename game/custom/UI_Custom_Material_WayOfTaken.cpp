/*
 * Shows the missions that drop the selected material and leads from one of them to the mission
 * select. onEnter takes the material from gv and looks for its sources in gv's dictionary; when
 * they are not there, requestSources asks the server. Both ways meet in onGetWayOfTakeMaterial,
 * which stores the rows, builds the list and fades the screen in. A click on a source runs through
 * onClick_ToMission and onGetMission, which read the mission and, for an event, two more rows,
 * before toMissionSelect opens the next menu.
 */
#include "game/custom/UI_Custom_Material_WayOfTaken.h"

#include "engine/core/log/Log.h"
#include "game/custom/CompositionRules.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/UI_MaterialWayOfTakenItem.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Mission.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using System::String;
using Tovrin1::Model::WayOfTakeMaterial;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Material_WayOfTaken, "", "Tovrin1.dll") {
    using S = UI_Custom_Material_WayOfTaken;
    klass.Fields<&S::icon, &S::iconBackground, &S::rarity, &S::name, &S::type, &S::count, &S::scrollView, &S::parent>();
    klass.Method<&S::onClick_Back>();
    klass.Method<&S::onClick_ToMission>();
}

// Turns a missing response or a missing row list into an empty vector. onGetWayOfTakeMaterial
// returns early on null, before startFadeIn, so passing null on would leave the screen without its
// fade-in.
class UI_Custom_Material_WayOfTaken::Listener : public Tovrin1::Network::GetWayOfTakeMaterialListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Material_WayOfTaken> screen) : m_Screen(std::move(screen)) {}
    void onGetWayOfTakeMaterial(Tovrin1::Network::GetWayOfTakeMaterialResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onGetWayOfTakeMaterial(response != nullptr && response->WayOfTakeMaterials != nullptr
                                                 ? response->WayOfTakeMaterials
                                                 : std::make_shared<std::vector<WayOfTakeMaterial>>());
    }
    void onGetWayOfTakeMaterialFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onGetWayOfTakeMaterialFailed(code);
    }

private:
    Obj<UI_Custom_Material_WayOfTaken> m_Screen;
};

void UI_Custom_Material_WayOfTaken::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    gv* g = gv::Instance();
    // The dictionary is created on first use and lives in gv, not in this screen, so the sources
    // found now are there on a later visit.
    if (g != nullptr && g->WayOfTakeMaterialDictionary == nullptr)
        g->WayOfTakeMaterialDictionary =
            std::make_shared<std::map<std::string, std::shared_ptr<std::vector<WayOfTakeMaterial>>>>();
    SelectedMaterial = g != nullptr ? g->CustomSelectedMaterial : nullptr;
    // This also covers a missing gv, because SelectedMaterial is null then. Past this point g is
    // not null and the dictionary exists, which is why the code below uses both without testing
    // them.
    if (SelectedMaterial == nullptr) {
        Logger::warning("[Material_WayOfTaken] no material selected");
        startFadeIn();
        return;
    }
    setMaterialStatus();
    const auto known = g->WayOfTakeMaterialDictionary->find(SelectedMaterial->ItemId.value_or(""));
    if (known != g->WayOfTakeMaterialDictionary->end() && known->second != nullptr) {
        // The rows go through the same method as a server reply, so sorting, list building and
        // fade-in exist once. Storing them again puts the same pointer back under the same id.
        onGetWayOfTakeMaterial(known->second); // shown from memory, as a reply
        return;
    }
    requestSources();
}

void UI_Custom_Material_WayOfTaken::requestSources() {
    // Kept apart from onEnter so that the retry after a failure can ask again without setting the
    // screen up a second time.
    if (SelectedMaterial == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Material_WayOfTaken>(this));
    RequestHelper::getWayOfTakeMaterialRequest(m_Listener, SelectedMaterial->ItemId);
}

void UI_Custom_Material_WayOfTaken::setMaterialStatus() {
    // Needs SelectedMaterial to be set; onEnter calls this after its null test. The name is a
    // localization key and is looked up, while the count is printed as a number.
    const Tovrin1::Model::Item& m = *SelectedMaterial;
    LoadIcon(icon, m.AssetName());
    SetSprite(iconBackground, MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, m.Rarity, m.IconBackground));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(m.Rarity));
    SetText(name, Localization::Get(Text(m.Name)));
    SetText(type, MenuHelper::getEnumString(m.UseType));
    SetText(count, Decimal(m.Count));
}

void UI_Custom_Material_WayOfTaken::onGetWayOfTakeMaterial(std::shared_ptr<std::vector<WayOfTakeMaterial>> rows) {
    gv* g = gv::Instance();
    if (SelectedMaterial == nullptr || rows == nullptr)
        return;
    const std::string id = SelectedMaterial->ItemId.value_or("");
    // The dictionary and this method share one vector. It is stored before
    // createWayOfTakeMaterialList sorts it, and the sort works on that same vector, so the stored
    // rows end up in order too.
    if (g != nullptr && g->WayOfTakeMaterialDictionary != nullptr)
        (*g->WayOfTakeMaterialDictionary)[id] = rows;
    createWayOfTakeMaterialList(*rows);
    startFadeIn();
}

void UI_Custom_Material_WayOfTaken::onGetWayOfTakeMaterialFailed(int errorCode) {
    Logger::warning("[Material_WayOfTaken] the sources failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Material_WayOfTaken> self(this);
    // No error code has its own text here, hence the empty list. The retry sends the request for
    // the material that is selected at that moment.
    Tovrin1::Custom::AnswerFailure(errorCode, {}, [self] {
        if (self != nullptr)
            self->requestSources();
    });
}

void UI_Custom_Material_WayOfTaken::createWayOfTakeMaterialList(std::vector<WayOfTakeMaterial>& rows) {
    // On an inactive screen nothing is sorted or built. The rows are already in the dictionary by
    // then, so a later visit can show them without a request.
    if (!gameObject()->activeSelf())
        return;
    // Removes the sources of an earlier build; without it they would stay in the list next to the
    // new ones.
    ClearChildren(parent);
    // In place, so the kept list stays sorted; mission ids compare as 64-bit numbers.
    std::stable_sort(rows.begin(), rows.end(), [](const WayOfTakeMaterial& a, const WayOfTakeMaterial& b) {
        // Compared as text, mission "10" would come before "9"; compared as numbers, 9 comes
        // first. A missing id is compared as an empty text, and rows that compare equal keep the
        // order they had.
        return Tovrin1::Custom::CompareMissionIds(a.MissionId.value_or(""), b.MissionId.value_or("")) < 0;
    });
    for (const WayOfTakeMaterial& row : rows)
        UI_MaterialWayOfTakenItem::create(parent, gameObject(), row);
    // The scroll is reset after the entries exist, so that it works on the new content.
    TavroLibs::LoomUtils::resetScroll(scrollView, parent);
}

void UI_Custom_Material_WayOfTaken::onClick_ToMission(Ref<WayOfTakeMaterialMessage> source) {
    if (source == nullptr || source->WayOfTakeMaterialData == nullptr)
        return;
    Logger::info("Click => Custom_Material_WayOfTaken_ToMission");
    // Kept in a member because the mission is read through a callback, and onGetMission needs the
    // source's category when that answer arrives.
    SelectedWayOfTakeMaterial = source->WayOfTakeMaterialData;
    Obj<UI_Custom_Material_WayOfTaken> self(this);
    RequestHelper::getMission({[self](std::optional<Tovrin1::Model::Mission> mission) {
                                   if (self != nullptr && mission)
                                       self->onGetMission(*mission);
                               },
                               [] { Logger::warning("[Material_WayOfTaken] the mission is not in the table"); }},
                              SelectedWayOfTakeMaterial->MissionId);
}

void UI_Custom_Material_WayOfTaken::onGetMission(const Tovrin1::Model::Mission& mission) {
    gv* g = gv::Instance();
    if (g == nullptr || SelectedWayOfTakeMaterial == nullptr)
        return;
    g->MissionData = std::make_shared<Tovrin1::Model::Mission>(mission);
    // The mission select must not start a raid or keep an earlier chapter, supporter or event.
    g->SelectChapterData = nullptr;
    // SelectDailyMissionChapterData is left out of this clearing on purpose of the handover:
    // toMissionSelect still reports it as the chapter of a daily source.
    g->SupporterData = nullptr;
    g->SelectedEventMissionData = nullptr;
    g->EventInfoData = nullptr;
    g->SelectedRunningRaidData = nullptr;
    g->SelectedRescueRaidData = nullptr;
    // The event rows are read when the source is an event one and the mission names an event
    // mission. A missing id counts as "0", so an event source whose mission has no such id goes
    // straight to the mission select, with the event selections left cleared.
    if (SelectedWayOfTakeMaterial->MissionCategory != GameEnum::MissionCategory::Event ||
        mission.EventMissionId.value_or("0") == "0") {
        toMissionSelect();
        return;
    }
    Obj<UI_Custom_Material_WayOfTaken> self(this);
    // The two reads run one after the other because the second needs the EventId found by the
    // first. toMissionSelect is called at the end of the chain, so the menu opens with both rows
    // in place; if either row is not found, the player stays on this screen.
    RequestHelper::getEventMission(
        {[self](std::optional<Tovrin1::Model::EventMission> eventMission) {
             gv* g = gv::Instance();
             if (self == nullptr || g == nullptr || !eventMission)
                 return;
             g->SelectedEventMissionData = std::make_shared<Tovrin1::Model::EventMission>(*eventMission);
             RequestHelper::getEventInfo({[self](std::optional<Tovrin1::Model::EventInfo> info) {
                                              gv* g = gv::Instance();
                                              if (self == nullptr || g == nullptr || !info)
                                                  return;
                                              g->EventInfoData = std::make_shared<Tovrin1::Model::EventInfo>(*info);
                                              self->toMissionSelect();
                                          },
                                          [] {}},
                                         eventMission->EventId);
         },
         [] {}},
        mission.EventMissionId);
}

void UI_Custom_Material_WayOfTaken::toMissionSelect() {
    // What the mission select is handed: the mission, the daily chapter a daily source stored, the event's rows, and
    // whether a supporter or a raid is still chosen (neither should be).
    if (const gv* g = gv::Instance(); g != nullptr && g->MissionData != nullptr) {
        const auto& chapter = g->SelectDailyMissionChapterData;
        const auto& eventMission = g->SelectedEventMissionData;
        const auto& event = g->EventInfoData;
        const bool raid = g->SelectedRunningRaidData != nullptr || g->SelectedRescueRaidData != nullptr;
        // The texts from value_or are temporaries that live until the end of this call. Moving a
        // c_str() into a variable before the call would leave it pointing at freed memory. "none"
        // stands for a null selection and "?" for a row without an id.
        PrintfConsole("Material_WayOfTaken: mission %s, daily chapter %s, event mission %s, event %s, supporter %s, "
                      "raid %s\n",
                      g->MissionData->Id.value_or("?").c_str(),
                      chapter != nullptr ? chapter->ChapterId.value_or("?").c_str() : "none",
                      eventMission != nullptr ? eventMission->EventMissionId.value_or("?").c_str() : "none",
                      event != nullptr ? event->Id.value_or("?").c_str() : "none",
                      g->SupporterData != nullptr ? "chosen" : "none", raid ? "chosen" : "none");
    }
    // Selections in gv must be complete before this call. The raid flag is cleared right after it,
    // so the mission is started as a normal one even if a raid was chosen earlier.
    Select(u"Menu_MissionSelect");
    cMissionStartBridge::set_isRaid(false);
}

void UI_Custom_Material_WayOfTaken::onClick_Back() {
    Logger::info("Click => Custom_Material_WayOfTaken_Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_Material_WayOfTaken::onLeave(CompleteEventHandler handler) {
    // The list is emptied on leaving, while the rows remain in gv's dictionary for the next visit.
    ClearChildren(parent);
    MenuContents::onLeave(std::move(handler));
}
