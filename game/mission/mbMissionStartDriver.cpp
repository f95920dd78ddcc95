/*
 * Gives a run without boot or menus the singletons, session and tables it needs.
 * StartDriverMission() returns at once with a record that the caller polls, while the two loaders
 * are coroutines to be yielded to until their tables are in.
 */
#include "game/mission/mbMissionStartDriver.h"

#include "engine/script/api/Application.h"
#include "engine/script/api/PlayerPrefs.h"
#include "game/data/db/Database.h"
#include "game/data/model/Mission.h"
#include "game/data/session/gv.h"
#include "game/network/MissionResponses.h"
#include "game/network/RequestHelper.h"
#include "game/sys/cStartupBundles.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cVersion.h"

namespace {

using Tovrin1::Network::StartMissionListener;
using Tovrin1::Network::StartMissionResponse;

// The client's database, made here when no scene made one (the reply's tables are committed to it). It lives to the
// end of the process: destroyed among the statics, it would wait on its worker's lock after that was gone.
Database* s_Database = nullptr;

// The record is a separate shared object, so the caller can keep it after the listener is gone.
struct StartReply : StartMissionListener::IEventListener {
    std::shared_ptr<DriverMissionStart> record = std::make_shared<DriverMissionStart>();
    void onStartMission(StartMissionResponse* r) override {
        // Copied because the record outlives this call and r is only borrowed. It is stored before
        // done is set, so a caller that sees done finds the reply; after a failure response stays
        // null.
        record->response = std::make_shared<StartMissionResponse>(*r);
        record->done = true;
    }
    void onStartMissionFailed(int code) override {
        record->errorCode = code;
        record->done = true;
    }
};

} // namespace

std::shared_ptr<DriverMissionStart> StartDriverMission(const std::string& missionId) {
    if (Database::Instance() == nullptr) {
        // The folder is set first, so that it is in place when the database is constructed.
        TavroLibs::File::SetDataFolder(TavroEngine::Application::persistentDataPath().ToUTF8());
        s_Database = new Database();
    }
    if (gv::Instance() == nullptr)
        gv::Create();
    using TavroEngine::PlayerPrefs;
    gv& g = *gv::Instance();
    // Overwrites the session of an existing gv too, and has to precede the request below.
    g.SessionId = PlayerPrefs::GetString(System::String(u"chase_session_id")).ToUTF8();
    g.SharedKey = PlayerPrefs::GetString(System::String(u"chase_shared_key")).ToUTF8();
    auto listener = std::make_shared<StartReply>();
    Tovrin1::Model::Mission mission;
    mission.Id = missionId;
    Tovrin1::Network::RequestHelper::startMission(listener, mission, nullptr);
    return listener->record;
}

IEnumerator LoadDriverTexts() {
    Tovrin1::Sys::cLocalization::SetupEarly();
    if (Tovrin1::Sys::cVersion::assetBundleList() == nullptr) {
        Tovrin1::Sys::cVersion::loadVersion();
        while (!Tovrin1::Sys::cVersion::IsDone())
            co_yield nullptr;
    }
    Tovrin1::Sys::CallService(Tovrin1::Sys::SysServices().commonSetup);
    Tovrin1::Sys::cLocalization::Setup();
    while (!Tovrin1::Sys::cLocalization::IsDone())
        co_yield nullptr;
}

// Finishes without a yield when IsDone() already holds after Setup().
IEnumerator LoadDriverAccessTables() {
    Tovrin1::Sys::cParam::Setup();
    while (!Tovrin1::Sys::cParam::IsDone())
        co_yield nullptr;
}
