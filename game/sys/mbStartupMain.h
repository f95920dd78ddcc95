#pragma once

// The second way into the game: the "Startup" scene starts the game manager's start-up sequence, logs in (unless
// the network is switched off), creates a character "TestUser01" for a new user, and changes to "StartupTitle",
// which shows the title image and changes to "HomeTop" on the first tap after its fade-in. Progress is one line of
// text (text()), shown in the object's GUI text element when it has one. The behaviour is the listener of both
// calls; the calls hold their listener beyond the scene, so what they are handed is a forwarder that reaches the
// behaviour through a handle, and a reply arriving after the scene was left does nothing. Main thread only.

#include "game/data/util/GameObjectUtils.h"
#include "game/network/DefaultRequestListener.h"
#include "platform/runtime/IEnumerator.h"

#include <memory>
#include <string>

namespace Tovrin1::GM {
class cUserData;
}

class mbStartupMain : public MyScriptBehaviour,
                      public Tovrin1::Network::LoginListener::IEventListener,
                      public Tovrin1::Network::CreateCharacterListener::IEventListener {
    TAVRO_SCRIPT_CLASS(mbStartupMain, MyScriptBehaviour)
public:
    enum class eStat : int32_t {
        NONE = 0, CACHING, LOGIN, LOGIN_OK, LOGIN_FAIL, CREATE_CHARA, CREATE_CHARA_OK, CREATE_CHARA_FAIL
    };
    enum class UserState : int32_t { None = 0, Newer = 1, Unstarted_Tutorial = 2, Tutorial = 3, Created = 4 };

    eStat stat() const { return m_stat; }
    const std::string& text() const { return m_text; }
    // Shown in this object's GUI text element when it has one; the line is kept either way (text()).
    void putText(const std::string& message);
    // "Caching...{n}%", the percentage cut to a whole number.
    void putText(float progress) { putText(ProgressText(progress)); }
    static std::string ProgressText(float progress);

    // The two calls' listener operations. Their progress reports are worth no line: both do nothing.
    void onLogin(Tovrin1::Network::LoginResponse* response) override;
    void onLoginFailed(int errorCode) override;
    void onLoginProgress(float) override {}
    void onCreateCharacter(Tovrin1::Network::CreateCharacterResponse* response) override;
    void onCreateCharacterFailed(int errorCode) override;
    void onCreateCharacterProgress(float) override {}

private:
    void Start();
    void Update() {}
    static IEnumerator StartupSeq(Obj<mbStartupMain> self);

    eStat m_stat = eStat::NONE;
    UserState m_isNewUser = UserState::None;
    std::string m_text;
};

class mbStartupTitleMain : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbStartupTitleMain, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_title;
    // The user data instance, taken in Start.
    std::shared_ptr<Tovrin1::GM::cUserData> m_userData;

private:
    void Start();
    void Update();
    void setup();
};
