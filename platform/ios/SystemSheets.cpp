/*
 * Ties a sheet's alert panel to the time its controller is on screen, and turns a panel button
 * into a result for a delegate or handler. Composers also sit in one shared list while presented,
 * so FinishFrontComposer can end the newest through the same Finished call a button reaches.
 * Finishing does not edit the list; disappearing or being destroyed does.
 */
#include "platform/ios/SystemSheets.h"

#include <algorithm>
#include <vector>

#include "platform/ios/ServiceEvents.h"

namespace ios {

namespace {

bool g_CanSendText = true;

// The composers presented now, oldest first.
std::vector<ComposerViewController*>& PresentedComposers() {
    static std::vector<ComposerViewController*> composers;
    return composers;
}

// Does nothing for a composer that is not listed, so disappearing and the destructor can both call
// it. The list holds plain pointers, and an entry left behind would dangle.
void ForgetComposer(ComposerViewController* composer) {
    auto& composers = PresentedComposers();
    composers.erase(std::remove(composers.begin(), composers.end(), composer), composers.end());
}

} // namespace

SheetViewController::~SheetViewController() {
    if (m_Panel != 0)
        WithdrawAlert(m_Panel);
}

void SheetViewController::ViewDidAppear(bool animated) {
    ViewController::ViewDidAppear(animated);
    if (m_Panel != 0)
        return;
    AlertContent content = PanelContent();
    // A sheet closes only through its own buttons: the back key answers its first one.
    content.backKeyPassesOn = false;
    m_Panel = ShowAlert(std::move(content), [this](int index) {
        // Cleared before OnButton, which may dismiss the sheet: ViewWillDisappear then sees no
        // panel and does not withdraw one already answered. Nothing here uses the object after
        // OnButton.
        m_Panel = 0;
        OnButton(index < 0 ? 0 : index);
    });
}

void SheetViewController::ViewWillDisappear(bool animated) {
    if (m_Panel != 0) {
        WithdrawAlert(m_Panel);
        m_Panel = 0;
    }
    ViewController::ViewWillDisappear(animated);
}

ComposerViewController::~ComposerViewController() {
    ForgetComposer(this);
}

void ComposerViewController::ViewDidAppear(bool animated) {
    PresentedComposers().push_back(this);
    RecordComposer({m_Kind, m_Text, false});
    SheetViewController::ViewDidAppear(animated);
}

void ComposerViewController::ViewWillDisappear(bool animated) {
    ForgetComposer(this);
    DismissFrontComposer();
    SheetViewController::ViewWillDisappear(animated);
}

bool MessageComposeViewController::CanSendText() {
    return g_CanSendText;
}

void MessageComposeViewController::SetCanSendText(bool canSend) {
    g_CanSendText = canSend;
}

void MessageComposeViewController::Finished(ComposeResult result) {
    if (messageComposeDelegate)
        messageComposeDelegate(*this, result);
}

AlertContent ComposeServiceViewController::PanelContent() const {
    // The kind "facebook" gives the title "Facebook"; an empty kind or a first character outside
    // a-z stays as it is.
    std::string title = Kind();
    if (!title.empty())
        title[0] = char(title[0] >= 'a' && title[0] <= 'z' ? title[0] - 'a' + 'A' : title[0]);
    return {title, Text(), {"Cancel", "Post"}};
}

void ComposeServiceViewController::Finished(ComposeResult result) {
    // The share sheet takes itself down; the handler may release it afterwards.
    std::function<void(ComposeResult)> handler = completionHandler;
    if (ViewController* presenting = PresentingViewController())
        presenting->DismissViewController(true);
    if (handler)
        handler(result);
}

bool FinishFrontComposer(ComposeResult result) {
    auto& composers = PresentedComposers();
    if (composers.empty())
        return false;
    composers.back()->Finish(result);
    return true;
}

namespace gamekit {

AlertContent LeaderboardViewController::PanelContent() const {
    // A scope other than 0 or 1 reads "All Time".
    const char* scope = timeScope == 0 ? "Today" : timeScope == 1 ? "This Week" : "All Time";
    return {"Leaderboards", (category.empty() ? std::string() : category + ": ") + scope, {"Done"}};
}

} // namespace gamekit

} // namespace ios
