/*
 * Sends an error code to the installed presenter, or to a plain alert while there is none, and
 * passes the answer back through the caller's handler. The title return works the same way: an
 * installed change takes over, otherwise the session is reset and the title scene loaded. The
 * hooks and the extra reset steps are process-wide and stay until they are replaced.
 */
#include "game/sys/cCommonError.h"

#include <vector>

#include "engine/script/api/Caching.h"
#include "engine/script/api/PlayerPrefs.h"
#include "game/data/db/Database.h"
#include "game/data/session/gv.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cVersion.h"
#include "game/sys/mbGameManager.h"
#include "game/uikit/Localization.h"

#include <string>

namespace Tovrin1::Sys {

namespace {
// A function-local static is built on first use, so a presenter can be installed at any point of
// start-up without depending on the order in which files are initialised.
cCommonError::Presenter& ThePresenter() {
    static cCommonError::Presenter s_presenter;
    return s_presenter;
}

std::function<void()>& TheTitleChange() {
    static std::function<void()> s_change;
    return s_change;
}

void AlertPresenter(int32_t errorCode, cCommonError::CompleteHandler handler) {
    const System::String key = System::String::FromUTF8("Error_Code_" + std::to_string(errorCode));
    // Code 5 looks up "Error_Code_5"; when the texts have no such key, the alert reads "Error 5".
    const std::string message =
        Localization::Exists(key) ? Localization::Get(key).ToUTF8() : "Error " + std::to_string(errorCode);
    mbGameManager::OpenAlert(Localization::Get(u"Error_Message").ToUTF8(), message,
                             Localization::Get(u"Label_MessageBox_Ok").ToUTF8(), [handler = std::move(handler)] {
                                 if (handler)
                                     handler(cCommonError::Type::Retry);
                             });
}
} // namespace

void cCommonError::Process(int32_t errorCode, CompleteHandler handler) {
    if (ThePresenter())
        ThePresenter()(errorCode, std::move(handler));
    else
        AlertPresenter(errorCode, std::move(handler));
}

void cCommonError::SetPresenter(Presenter presenter) {
    ThePresenter() = std::move(presenter);
}
bool cCommonError::HasPresenter() {
    return static_cast<bool>(ThePresenter());
}
void cCommonError::SetTitleChange(std::function<void()> change) {
    TheTitleChange() = std::move(change);
}

namespace {
std::vector<std::function<void()>>& ResetSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}
} // namespace

void cCommonError::AddSessionResetStep(std::function<void()> step) {
    ResetSteps().push_back(std::move(step));
}

void cCommonError::ResetSession() {
    gv::Destroy();
    if (Database* db = Database::Instance())
        db->delete_();
    // The database's own clean-up reaches the cache only through its hook; clean it here in any case.
    TavroEngine::Caching::CleanCache();
    for (const char* key : {"is_all_receipt", "support_url", "server_time_all"})
        TavroEngine::PlayerPrefs::DeleteKey(System::String::FromUTF8(key));
    // Steps run in the order they were added, and one added twice runs twice. A step must not call
    // AddSessionResetStep, because growing the vector would invalidate this loop's iterators.
    for (const auto& step : ResetSteps())
        step();
}

void cCommonError::ChangeSceneTitle() {
    // The installed change replaces the whole return, ResetSession included, so it has to call
    // that itself if the session is to be dropped.
    if (TheTitleChange()) {
        TheTitleChange()();
        return;
    }
    ResetSession();
    cSceneManager::ChangeScene("QRT_Title", false, false);
}

void cCommonError::InstallLaunchRetry() {
    cVersion::SetCommonErrorHandler([](int errorCode, std::function<void()> onDone) {
        // The launch retry ignores the kind: whatever the message said, the request goes out again.
        Process(errorCode, [onDone = std::move(onDone)](Type) {
            if (onDone)
                onDone();
        });
    });
}

} // namespace Tovrin1::Sys
