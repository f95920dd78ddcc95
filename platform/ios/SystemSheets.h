#pragma once

// The system's own full-screen controllers that the shell presents over its root view controller: the message
// composer and the service share sheet (MessageUI and Social), and GameCenter's achievements and leaderboard
// screens (GameKit's interface). The caller presents one with ViewController::PresentViewController and keeps it
// until it has disappeared; each tells its delegate or handler when the player is done with it.
//
// There is no system interface on Linux: while presented, a sheet shows as a panel of the alert overlay (its title,
// its text and its buttons; AlertOverlay.h), which the player answers with a click or a key, the input script with
// an "alert" event, and, for the composers, with a "composer" event that finishes the newest composer with a result.
// Dismissing a sheet takes its panel away; so does destroying it. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ios/AlertView.h"
#include "platform/ios/ViewController.h"

namespace ios {

// One presented sheet: its panel is shown when it appears and withdrawn when it disappears; a button of the panel
// calls OnButton.
class SheetViewController : public ViewController {
public:
    ~SheetViewController() override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    // The panel's content, fixed when the sheet appears.
    virtual AlertContent PanelContent() const = 0;
    bool PanelShown() const { return m_Panel != 0; }

protected:
    // The player answered the panel (0: its first button; kBackKeyAnswer is not given, the back key answers 0).
    virtual void OnButton(int index) = 0;

private:
    uint64_t m_Panel = 0;
};

enum class ComposeResult : int32_t { Cancelled = 0, Sent = 1, Failed = 2 };

// The composers ("sms" or a share service). The newest presented one is finished by the input script's "composer"
// event (FinishFrontComposer).
class ComposerViewController : public SheetViewController {
public:
    explicit ComposerViewController(std::string kind) : m_Kind(std::move(kind)) {}
    ~ComposerViewController() override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    const std::string& Kind() const { return m_Kind; }
    // The text the composer starts with.
    const std::string& Text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    // Ends the composer as the player would, with that result.
    void Finish(ComposeResult result) { Finished(result); }

protected:
    void OnButton(int index) override { Finished(index == 1 ? ComposeResult::Sent : ComposeResult::Cancelled); }
    virtual void Finished(ComposeResult result) = 0;

private:
    std::string m_Kind;
    std::string m_Text;
};

// The text-message composer: its delegate hears the result and dismisses it.
class MessageComposeViewController : public ComposerViewController {
public:
    MessageComposeViewController() : ComposerViewController("sms") {}
    // Whether this device can send text messages (the platform option; tests change it).
    static bool CanSendText();
    static void SetCanSendText(bool canSend);
    AlertContent PanelContent() const override { return {"New Message", Text(), {"Cancel", "Send"}}; }

    std::function<void(MessageComposeViewController& controller, ComposeResult result)> messageComposeDelegate;

protected:
    void Finished(ComposeResult result) override;
};

// A service's share sheet ("facebook"): it dismisses itself, then calls its completion handler.
class ComposeServiceViewController : public ComposerViewController {
public:
    explicit ComposeServiceViewController(std::string service) : ComposerViewController(std::move(service)) {}
    AlertContent PanelContent() const override;

    std::function<void(ComposeResult result)> completionHandler;

protected:
    void Finished(ComposeResult result) override;
};

// Finishes the newest composer that is presented with the result; false when none is.
bool FinishFrontComposer(ComposeResult result);

namespace gamekit {

// GameCenter's screens: the player closes them with "Done", which tells the delegate (which dismisses them).
class GameCenterViewController : public SheetViewController {
public:
    std::function<void(GameCenterViewController& controller)> gameCenterDelegate;

protected:
    void OnButton(int) override {
        if (gameCenterDelegate)
            gameCenterDelegate(*this);
    }
};

class AchievementViewController : public GameCenterViewController {
public:
    AlertContent PanelContent() const override { return {"Achievements", "", {"Done"}}; }
};

// A leaderboard screen: no category for every leaderboard; time scope 0 today, 1 this week, 2 all time.
class LeaderboardViewController : public GameCenterViewController {
public:
    std::string category;
    int32_t timeScope = 2;
    AlertContent PanelContent() const override;
};

} // namespace gamekit

} // namespace ios
