#pragma once

// The keep-alive sender: keeps the player's server session open. Its engine side, RegularHttpRequestHost (a behaviour
// on the persistent game object "RegularHttpRequest" that the login reply makes through attach()), calls
// Update(deltaTime) once per frame, setValidScene on every scene load and OnApplicationPause(paused) when the
// application goes to or returns from the background; the login reply sets the interval. A keep-alive call goes out when the counted frame time passes the interval, when the
// server's calendar day has changed since the last reply, or once on return from the background when enabled; at
// most one is under way. It is idle in the ignored scenes (SetValidScene with the loaded scene's name) and while
// sleeping. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/network/DefaultRequestListener.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::Network {

class RegularHttpRequest : public KeepAliveListener::IEventListener,
                           public std::enable_shared_from_this<RegularHttpRequest> {
public:
    static RegularHttpRequest& Instance();
    static std::shared_ptr<RegularHttpRequest> InstancePtr();
    // Drops the instance (tests, shut-down); the next Instance() starts fresh.
    static void Destroy();

    // The scenes before the login, where there is no session to keep.
    std::vector<std::string> IgnoreScenes = {"00Entry", "Startup", "QRT_Title"};
    bool DisabledScene = false, Sleeping = false, Requesting = false, ResumeRequest = false;
    float ElapsedTime = 0, IntervalTime = 0;

    bool Enabled() const { return !DisabledScene && !Sleeping; }
    void setInterval(float interval) {
        ElapsedTime = 0;
        IntervalTime = interval;
    }
    void sleep() { Sleeping = true; }
    void resume(bool resetTime) {
        Sleeping = false;
        if (resetTime)
            ElapsedTime = 0;
    }
    void setResumeRequest(bool enable) { ResumeRequest = enable; }
    void setValidScene(const std::string& loadedSceneName);

    void Update(float deltaTime);
    void OnApplicationPause(bool pauseStatus);
    bool canAbleRequest() const;
    void reset() {
        Requesting = false;
        ElapsedTime = 0;
    }

    void onKeepAlive() override;
    void onKeepAliveFailed(int errorCode) override;
    // Makes the persistent host object once (only while the game plays), so that the engine's frames, scene loads
    // and pauses reach the sender; the scene it is made in is judged at once.
    static void attach();

private:
    void request();
};

// The engine's side of the sender: the sender's state stays in the plain instance, which the keep-alive call's
// listener shares; this behaviour hands it the frame time, the loaded scene's name and the pause messages.
class RegularHttpRequestHost : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(RegularHttpRequestHost, TavroEngine::ScriptBehaviour)
public:
    void Awake();
    void Update();
    void OnLevelWasLoaded(int32_t level);
    void OnApplicationPause(bool pauseStatus);
};

} // namespace Tovrin1::Network
