/*
 * Sends a result code to one replaceable presenter, or to the built-in alert when none is
 * installed, and returns the answer through the completion handler. The launch retry plugs into
 * the same route. The way back to the title clears the stored state first and asks for the scene
 * change last.
 */
#include "game/sys/MenuHelper.h"

#include "engine/script/api/Caching.h"
#include "engine/script/api/PlayerPrefs.h"
#include "game/data/db/Database.h"
#include "game/data/session/gv.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cVersion.h"
#include "game/sys/mbGameManager.h"
#include "game/uikit/Localization.h"

namespace {
// Created on first use, so a presenter can be set at any point in start-up; the returned reference
// lets SetPresenter replace it in place.
CommonErrorHelper::Presenter& ThePresenter() {
    static CommonErrorHelper::Presenter s_presenter;
    return s_presenter;
}

void AlertPresenter(int32_t errorCode, CommonErrorHelper::CompleteHandler handler) {
    // Code 205 looks up "Error_Code_205"; when that text does not exist the alert reads "Error
    // 205".
    const System::String key = System::String::FromUTF8("Error_Code_" + std::to_string(errorCode));
    const std::string message =
        Localization::Exists(key) ? Localization::Get(key).ToUTF8() : "Error " + std::to_string(errorCode);
    mbGameManager::OpenAlert(Localization::Get("Error_Message").ToUTF8(), message,
                             Localization::Get("Label_MessageBox_Ok").ToUTF8(),
                             [handler = std::move(handler)] {
                                 // An empty handler is allowed; calling an empty std::function
                                 // would throw.
                                 if (handler)
                                     handler(CommonErrorHelper::Type::Retry);
                             });
}
} // namespace

void CommonErrorHelper::process(int32_t errorCode, CompleteHandler handler) {
    if (ThePresenter())
        ThePresenter()(errorCode, std::move(handler));
    else
        AlertPresenter(errorCode, std::move(handler));
}

void CommonErrorHelper::SetPresenter(Presenter presenter) { ThePresenter() = std::move(presenter); }

void MenuHelper::processCommonError(int32_t errorCode, CompleteHandler handler) {
    CommonErrorHelper::process(errorCode, std::move(handler));
}

void MenuHelper::changeSceneTitle() {
    gv::Destroy();
    // Without a database instance there is nothing to delete, and the remaining steps still run.
    if (Database* db = Database::Instance())
        db->delete_();
    // The database's own clean-up reaches the cache only through its hook; clean it here in any case.
    TavroEngine::Caching::CleanCache();
    for (const char* key : {"is_all_receipt", "support_url", "server_time_all"})
        TavroEngine::PlayerPrefs::DeleteKey(System::String::FromUTF8(key));
    if (hideGlobalFilter)
        hideGlobalFilter();
    // Comes last, so the session, database, cache and preferences have been dealt with before the
    // title is requested.
    Tovrin1::Sys::cSceneManager::ChangeScene("QRT_Title", false, false);
}

void MenuHelper::InstallLaunchRetry() {
    Tovrin1::Sys::cVersion::SetCommonErrorHandler([](int errorCode, std::function<void()> onDone) {
        // The launch retry ignores the choice: whatever the user picks, the request goes out again.
        processCommonError(errorCode, [onDone = std::move(onDone)](CommonErrorHelper::Type) {
            if (onDone)
                onDone();
        });
    });
}
