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
std::shared_ptr<RegularHttpRequest>& KeepAliveInstance() {
    static std::shared_ptr<RegularHttpRequest> instance;
    return instance;
}
} // namespace

std::shared_ptr<RegularHttpRequest> RegularHttpRequest::InstancePtr() {
    if (!KeepAliveInstance())
        KeepAliveInstance() = std::make_shared<RegularHttpRequest>();
    return KeepAliveInstance();
}
RegularHttpRequest& RegularHttpRequest::Instance() {
    return *InstancePtr();
}
void RegularHttpRequest::Destroy() {
    KeepAliveInstance().reset();
}

void RegularHttpRequest::setValidScene(const std::string& loadedSceneName) {
    DisabledScene = std::find(IgnoreScenes.begin(), IgnoreScenes.end(), loadedSceneName) != IgnoreScenes.end();
}

bool RegularHttpRequest::canAbleRequest() const {
    if (Requesting)
        return false;
    if (ElapsedTime > IntervalTime)
        return true;
    gv* g = gv::Instance();
    if (!g || !g->Now)
        return false; // no reply yet: no server day to compare
    return g->Now->DateTimeNow().Date() > g->Now->ServerTime().Date();
}

void RegularHttpRequest::request() {
    Requesting = true;
    try {
        RequestHelper::keepAlive(shared_from_this());
    } catch (const System::Exception&) {
        // Without a database or session the call cannot be built: try again after a full interval.
        WarningString("[RegularHttpRequest] keep-alive could not be sent");
        reset();
    }
}

void RegularHttpRequest::Update(float deltaTime) {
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
    if (ResumeRequest && !Requesting)
        request();
}

void RegularHttpRequest::onKeepAlive() {
    Requesting = false;
    ElapsedTime = 0;
    Logger::info("[RegularHttpRequest] Success KeepAlive");
}

void RegularHttpRequest::onKeepAliveFailed(int) {
    Requesting = false;
    ElapsedTime = 0;
    Logger::info("[RegularHttpRequest] Failed KeepAlive");
}

void RegularHttpRequest::attach() {
    try {
        if (!TavroEngine::Application::isPlaying())
            return;
    } catch (const std::exception&) {
        // No engine behind the script layer (a tool or a test of the calls alone): nothing to host the sender.
        Logger::info("[RegularHttpRequest] no engine to host the sender");
        return;
    }
    const System::String name(u"RegularHttpRequest");
    if (const Obj<TavroEngine::GameObject> existing = TavroEngine::GameObject::Find(name);
        existing != nullptr && existing->GetComponent<RegularHttpRequestHost>() != nullptr)
        return;
    const Obj<TavroEngine::GameObject> host = TavroEngine::GameObject::Create(name);
    host->AddComponent<RegularHttpRequestHost>();
}

void RegularHttpRequestHost::Awake() {
    TavroEngine::Object::DontDestroyOnLoad(gameObject());
    RegularHttpRequest::Instance().setValidScene(TavroEngine::Application::loadedLevelName().ToUTF8());
}

void RegularHttpRequestHost::Update() {
    RegularHttpRequest::Instance().Update(TavroEngine::Time::deltaTime());
}

void RegularHttpRequestHost::OnLevelWasLoaded(int32_t) {
    RegularHttpRequest::Instance().setValidScene(TavroEngine::Application::loadedLevelName().ToUTF8());
}

void RegularHttpRequestHost::OnApplicationPause(bool pauseStatus) {
    RegularHttpRequest::Instance().OnApplicationPause(pauseStatus);
}

TAVRO_REGISTER_SCRIPT_CLASS(RegularHttpRequestHost, "Tovrin1.Network", "Tovrin1.dll") {}

} // namespace Tovrin1::Network
