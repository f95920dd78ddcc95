// Database::recreate: the server's table keys mapped to the row classes whose tables they name.
#include "game/data/db/Database.h"

#include "game/data/model/BikeRows.h"
#include "game/data/model/Chapter.h"
#include "game/data/model/ClearCondition.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Gift.h"
#include "game/data/model/Item.h"
#include "game/data/model/Mission.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/StoreRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"

#include <map>

namespace {

using ModelFactory = std::unique_ptr<TavroLibs::IModel> (*)();

// One instantiation per row class, all with the same signature, so their addresses fit
// ModelFactory and unrelated row classes can share one table. T must be default-constructible and
// derive from TavroLibs::IModel.
template <class T> std::unique_ptr<TavroLibs::IModel> MakeRow() { return std::make_unique<T>(); }

// The server's table keys; several differ from the local table names ("user_bike" rebuilds bike).
const std::map<std::string, std::vector<ModelFactory>>& RecreateTable() {
    // Built on the first call and kept until the process ends, so the reference handed out and
    // iterators into it stay valid between calls. The value is a list because one key can stand
    // for several tables: mission_progress names both Chapter and Mission.
    static const std::map<std::string, std::vector<ModelFactory>> table = {
        {"user_achievement", {&MakeRow<Tovrin1::Model::Achievement>}},
        {"user_bike", {&MakeRow<Tovrin1::Model::Bike>}},
        {"unlock_bike", {&MakeRow<Tovrin1::Model::UnlockBike>}},
        {"unlock_weapon", {&MakeRow<Tovrin1::Model::UnlockWeapon>}},
        {"user_weapon", {&MakeRow<Tovrin1::Model::Weapon>}},
        {"clear_condition", {&MakeRow<Tovrin1::Model::ClearCondition>}},
        {"config", {&MakeRow<Tovrin1::Model::Config>}},
        {"user_costume", {&MakeRow<Tovrin1::Model::Costume>}},
        {"nationality", {&MakeRow<Tovrin1::Model::Nationality>}},
        {"user_icon", {&MakeRow<Tovrin1::Model::UserIcon>}},
        {"user_gift", {&MakeRow<Tovrin1::Model::Gift>}},
        {"user_item", {&MakeRow<Tovrin1::Model::Item>}},
        {"gem_exchange", {&MakeRow<Tovrin1::Model::GemExchange>}},
        {"shop", {&MakeRow<Tovrin1::Model::ShopItem>}},
        {"user_supporter", {&MakeRow<Tovrin1::Model::Supporter>}},
        {"skills", {&MakeRow<Tovrin1::Model::SupporterSkill>}},
        {"supporter_talk", {&MakeRow<Tovrin1::Model::SupporterTalk>}},
        {"event", {&MakeRow<Tovrin1::Model::EventInfo>}},
        {"event_mission", {&MakeRow<Tovrin1::Model::EventMission>}},
        {"friend", {&MakeRow<Tovrin1::Model::Friend>}},
        {"friend_request", {&MakeRow<Tovrin1::Model::FriendRequest>}},
        {"end_user_raid", {&MakeRow<Tovrin1::Model::EndRaid>}},
        {"rescue_user_raid", {&MakeRow<Tovrin1::Model::RescueRaid>}},
        {"running_user_raid", {&MakeRow<Tovrin1::Model::RunningRaid>}},
        {"way_of_take_material", {&MakeRow<Tovrin1::Model::WayOfTakeMaterial>}},
        {"roulette", {&MakeRow<Tovrin1::Model::RouletteInfo>}},
        {"daily_mission_chapter", {&MakeRow<Tovrin1::Model::DailyMissionChapter>}},
        {"user_orbium", {&MakeRow<Tovrin1::Model::Orbium>}},
        {"mission_progress", {&MakeRow<Tovrin1::Model::Chapter>, &MakeRow<Tovrin1::Model::Mission>}},
    };
    return table;
}

} // namespace

std::vector<std::string> Database::recreate(const std::string& serverResponseKey) {
    std::vector<std::string> texts;
    auto it = RecreateTable().find(serverResponseKey);
    // An unknown key is not an error: it is logged, and the empty list leaves the caller nothing
    // to run.
    if (it == RecreateTable().end()) {
        Logger::info("no match table. name => " + serverResponseKey);
        return texts;
    }
    // Each factory adds two texts in the order of the table entry. user_bike gives 2 texts;
    // mission_progress gives 4: drop and create for Chapter, then drop and create for Mission.
    // They must be run in this order, since a create moved ahead of its drop would have its new
    // table removed again.
    for (ModelFactory make : it->second) {
        // TableName() and Schemas() are virtual, so a default-constructed row is needed just to
        // ask them. It dies at the end of the pass.
        std::unique_ptr<TavroLibs::IModel> row = make();
        texts.push_back(TavroLibs::SqlBuilder::drop(row->TableName()));
        texts.push_back(TavroLibs::SqlBuilder::create(row->TableName(), row->Schemas()));
    }
    return texts;
}
