/*
 * Runs the start-up scene as a coroutine that waits on m_stat, and the title scene that follows
 * it. StartupSeq sets a waiting state, sends a request and yields until one of the reply handlers
 * changes that state. Replies travel through StartupListener, which drops them once the behaviour
 * is gone. A failed call does not stop the sequence: it still goes on to the title, where
 * mbStartupTitleMain waits for a tap.
 */
#include "game/sys/mbStartupMain.h"

#include "engine/gui/api/GUIElementScripting.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/model/cPlayerWealth.h"
#include "game/data/util/Logger.h"
#include "game/network/RequestHelper.h"
#include "game/network/Responses.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cLayout.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSysServices.h"
#include "game/sys/mbGameManager.h"

#include <cmath>
#include <cstdio>

using namespace Tovrin1::Sys;

namespace {
using LoginReplies = Tovrin1::Network::LoginListener::IEventListener;
using CreateReplies = Tovrin1::Network::CreateCharacterListener::IEventListener;

// What the two calls hold: they keep their listener until the reply, which may come after the scene was left, so
// they get this forwarder, which hands each reply to the behaviour (their listener) while it exists.
class StartupListener : public LoginReplies, public CreateReplies {
public:
    explicit StartupListener(Obj<mbStartupMain> owner) : m_owner(std::move(owner)) {}
    void onLogin(Tovrin1::Network::LoginResponse* r) override {
        // The handle is asked again for each reply, because the scene can be left between two of
        // them. A null result stays null when converted to the listener base, so the test covers
        // it.
        if (LoginReplies* l = m_owner.Get())
            l->onLogin(r);
    }
    void onLoginFailed(int code) override {
        if (LoginReplies* l = m_owner.Get())
            l->onLoginFailed(code);
    }
    void onLoginProgress(float p) override {
        if (LoginReplies* l = m_owner.Get())
            l->onLoginProgress(p);
    }
    void onCreateCharacter(Tovrin1::Network::CreateCharacterResponse* r) override {
        if (CreateReplies* l = m_owner.Get())
            l->onCreateCharacter(r);
    }
    void onCreateCharacterFailed(int code) override {
        if (CreateReplies* l = m_owner.Get())
            l->onCreateCharacterFailed(code);
    }
    void onCreateCharacterProgress(float p) override {
        if (CreateReplies* l = m_owner.Get())
            l->onCreateCharacterProgress(p);
    }

private:
    Obj<mbStartupMain> m_owner;
};
} // namespace

std::string mbStartupMain::ProgressText(float progress) {
    // The fraction is cut, not rounded: 0.999 gives 99%, and 100% appears only when the progress
    // reaches 1.
    const double percent = std::trunc(double(progress) * 100.0);
    char text[48];
    std::snprintf(text, sizeof text, "Caching...%d%%", int(percent));
    return text;
}

void mbStartupMain::putText(const std::string& message) {
    m_text = message;
    if (Obj<TavroEngine::GUIText> line = guiText(); line != nullptr)
        line->set_text(System::String::FromUTF8(message));
}

void mbStartupMain::Start() {
    CallService(SysServices().touchEffectStart);
    // Set before the coroutine starts, since the sequence writes its own states from its first
    // step on and a later reset would overwrite them.
    m_stat = eStat::NONE;
    StartCoroutine(StartupSeq(Obj<mbStartupMain>(this)));
}

// A static coroutine that takes the handle by value, so its frame keeps its own copy across every
// suspension.
IEnumerator mbStartupMain::StartupSeq(Obj<mbStartupMain> self) {
    self->m_stat = eStat::CACHING;
    mbGameManager::Startup();
    while (!mbGameManager::IsReady())
        co_yield nullptr;
    // With the network off, login and character creation are both skipped and the title scene
    // follows directly.
    if (!Tovrin1_Debug::cDebugSetting::isNetworkOff()) {
        // The waiting state is set before the request is sent. If a reply came during the call
        // itself, setting LOGIN afterwards would erase it and the loop below would never end.
        // CREATE_CHARA follows the same rule.
        self->m_stat = eStat::LOGIN;
        // Reset so that a failed login, which does not write this field, cannot lead to creating a
        // character.
        self->m_isNewUser = UserState::None;
        self->putText(std::string("Login....."));
        auto listener = std::make_shared<StartupListener>(self);
        Tovrin1::Network::RequestHelper::login(listener, false);
        while (self->m_stat == eStat::LOGIN)
            co_yield nullptr;
        if (self->m_stat == eStat::LOGIN_OK || self->m_stat == eStat::LOGIN_FAIL) {
            self->putText(std::string(self->m_stat == eStat::LOGIN_OK ? "Login OK." : "Login Failed."));
            // Keeps the result line on show for three seconds before the sequence goes on.
            co_yield MakeRef<TavroEngine::WaitForSeconds>(3.0f);
        } else {
            Logger::error("illegal stat");
        }
        if (self->m_isNewUser == UserState::Newer) {
            self->m_stat = eStat::CREATE_CHARA;
            self->putText(std::string("Create Character..."));
            // The forwarder implements both listener interfaces, so the one made for the login
            // serves here too.
            Tovrin1::Network::RequestHelper::createCharacter(listener, std::string("TestUser01"), false);
            // Ends on success and on failure alike; the scene change below does not look at which
            // it was.
            while (self->m_stat == eStat::CREATE_CHARA)
                co_yield nullptr;
        }
    }
    cSceneManager::ChangeScene("StartupTitle", true, false);
}

void mbStartupMain::onLogin(Tovrin1::Network::LoginResponse* response) {
    m_stat = eStat::LOGIN_OK;
    // UserState has a fixed underlying type, so a number without a named value is kept as it is.
    // The sequence acts only on Newer; with any other state it goes straight to the title.
    m_isNewUser = UserState(int32_t(response->State));
}

void mbStartupMain::onLoginFailed(int) { m_stat = eStat::LOGIN_FAIL; }

void mbStartupMain::onCreateCharacter(Tovrin1::Network::CreateCharacterResponse*) {
    Logger::info("onCreateCharacter()");
    m_stat = eStat::CREATE_CHARA_OK;
}

void mbStartupMain::onCreateCharacterFailed(int) {
    Logger::info("onCreateCharacterFailed()");
    m_stat = eStat::CREATE_CHARA_FAIL;
}

void mbStartupTitleMain::Start() {
    const cSysServices& s = SysServices();
    CallService(s.bgmStop);
    CallService(s.seStopAll);
    CallService(s.hpGaugeRemove);
    CallService(s.commonScreenRemove);
    // The title is placed before the fade-in starts, so it is not seen moving into position.
    setup();
    cScreen::FadeIn();
    m_userData = Tovrin1::GM::cUserData::instance();
}

void mbStartupTitleMain::setup() {
    // With no title object or no layout instance, nothing is moved and the scene goes on without
    // the placement.
    if (m_title == nullptr || cLayout::instance() == nullptr)
        return;
    cLayout::SetPosition(m_title->transform(), eLayout::CENTER, 426, 320, -100);
    cLayout::SetScale(m_title->transform());
}

void mbStartupTitleMain::Update() {
    // During a fade the touch service is not even asked, so a tap made then does not change the
    // scene.
    if (cScreen::IsFade() || !AskService(SysServices().inputGetTouchDown))
        return;
    CallService(SysServices().sePlayOneShot, 1);
    cSceneManager::ChangeScene("HomeTop", true, false);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbStartupMain, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbStartupTitleMain, "", "Tovrin1.dll") { klass.Field<&mbStartupTitleMain::m_title>(); }
