#pragma once

// The keep-alive sender: keeps the player's server session open. A singleton behaviour (UniqueComponent) on the
// persistent object "RegularHttpRequest", which the title scene's and the start-up scene's boot loaders make once
// from the prefab "Prefabs/Common/RegularHttpRequest"; the login reply sets the interval. A keep-alive call goes out
// when the counted frame time passes the interval, when the server's calendar day has changed since the last reply,
// or once on return from the background when enabled; at most one is under way. It is idle in the ignored scenes
// (judged when it wakes and on every scene load, by the loaded scene's name) and while sleeping. Main thread only.

#include "game/data/util/UniqueComponent.h"
#include "game/network/DefaultRequestListener.h"

#include <string>
#include <vector>

namespace Tovrin1::Network {

class RegularHttpRequest : public UniqueComponent<RegularHttpRequest>, public KeepAliveListener::IEventListener {
    TAVRO_SCRIPT_CLASS(RegularHttpRequest, MyScriptBehaviour)
public:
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
    // Judges the scene now loaded.
    void setValidScene();
    void setValidScene(const std::string& loadedSceneName);

    // The frame's step with the engine's frame time; `advance` takes a given one.
    void Update();
    void advance(float deltaTime);
    void OnLevelWasLoaded(int32_t level);
    void OnApplicationPause(bool pauseStatus);
    bool canAbleRequest() const;
    void reset() {
        Requesting = false;
        ElapsedTime = 0;
    }

    void onKeepAlive() override;
    void onKeepAliveFailed(int errorCode) override;

protected:
    void initialize() override { setValidScene(); }

private:
    void Awake() { UniqueAwake(); }
    void request();
};

} // namespace Tovrin1::Network
