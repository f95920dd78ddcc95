/*
 * Sends a keep-alive when enough frame time has passed, when the date has moved past the server's,
 * or when the application resumes. Each frame's time goes through advance() to canAbleRequest()
 * and then request(); the listener's answer clears Requesting and restarts the count.
 */
#include "game/network/RegularHttpRequest.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/network/RequestHelper.h"
#include "platform/runtime/Exception.h"

#include <algorithm>

namespace Tovrin1::Network {

namespace {
// The call's listener reaches the sender through a handle: a reply that comes after the sender's object was
// destroyed does nothing.
class KeepAliveForward : public KeepAliveListener::IEventListener {
public:
    explicit KeepAliveForward(Obj<RegularHttpRequest> sender) : m_sender(std::move(sender)) {}
    void onKeepAlive() override {
        if (m_sender != nullptr)
            m_sender->onKeepAlive();
    }
    void onKeepAliveFailed(int errorCode) override {
        if (m_sender != nullptr)
            m_sender->onKeepAliveFailed(errorCode);
    }

private:
    Obj<RegularHttpRequest> m_sender;
};
} // namespace

void RegularHttpRequest::setValidScene() {
    setValidScene(TavroEngine::Application::loadedLevelName().ToUTF8());
}

void RegularHttpRequest::setValidScene(const std::string& loadedSceneName) {
    // The match is exact and case-sensitive; a listed scene turns the frame-driven requests off
    // until a later call finds an unlisted one.
    DisabledScene = std::find(IgnoreScenes.begin(), IgnoreScenes.end(), loadedSceneName) != IgnoreScenes.end();
}

bool RegularHttpRequest::canAbleRequest() const {
    if (Requesting)
        return false;
    // Strictly greater: with an interval of 60, a count of exactly 60 still waits.
    if (ElapsedTime > IntervalTime)
        return true;
    gv* g = gv::Instance();
    if (!g || !g->Now)
        return false; // no reply yet: no server day to compare
    // Only dates are compared, so a server time of 23:59 and a present time of 00:01 the next day
    // allow a request before the interval is up.
    return g->Now->DateTimeNow().Date() > g->Now->ServerTime().Date();
}

void RegularHttpRequest::request() {
    // Raised before the call, so that a listener answering during it can lower the flag without it
    // being raised again afterwards.
    Requesting = true;
    try {
        RequestHelper::keepAlive(std::make_shared<KeepAliveForward>(Obj<RegularHttpRequest>(this)));
    } catch (const System::Exception&) {
        // Without a database or session the call cannot be built: try again after a full interval.
        WarningString("[RegularHttpRequest] keep-alive could not be sent");
        reset();
    }
}

void RegularHttpRequest::Update() {
    advance(TavroEngine::Time::deltaTime());
}

void RegularHttpRequest::advance(float deltaTime) {
    // Time spent disabled or asleep is not counted; the count continues from where it stood.
    if (DisabledScene || Sleeping)
        return;
    ElapsedTime += deltaTime;
    if (canAbleRequest())
        request();
}

void RegularHttpRequest::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus)
        return;
    Logger::info("Resume to KeepAlive");
    // A resume skips the elapsed-time test, and request() does not check Requesting itself, so the
    // check here prevents a second open call.
    if (ResumeRequest && !Requesting)
        request();
}

void RegularHttpRequest::onKeepAlive() {
    Requesting = false;
    ElapsedTime = 0;
    Logger::info("[RegularHttpRequest] Success KeepAlive");
}

void RegularHttpRequest::onKeepAliveFailed(int) {
    // Cleared on failure too, since a flag left raised would block later requests.
    Requesting = false;
    ElapsedTime = 0;
    Logger::info("[RegularHttpRequest] Failed KeepAlive");
}

void RegularHttpRequest::OnLevelWasLoaded(int32_t) {
    setValidScene();
}

TAVRO_REGISTER_SCRIPT_CLASS(RegularHttpRequest, "Tovrin1.Network", "Tovrin1.dll") {}

} // namespace Tovrin1::Network
