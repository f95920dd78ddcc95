/*
 * Gives the friend request screens null-tolerant helpers for labels, message boxes and leaving the
 * menu, and two larger steps: emptying a grid and loading the request list. ReadRequests() reports
 * through the screen's onGetFriendRequestList() on every outcome, with an empty list standing for
 * a failure. A screen therefore needs one handler, but cannot tell a failed read from a player
 * without requests.
 */
#pragma once

// What the friend request lists and their rows share: texts, boxes, the rows' clearing, the way back and the
// reading of the local friend-request table. Main thread only.

#include <functional>
#include <vector>

#include "engine/script/api/Transform.h"
#include "game/data/model/EventRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"

namespace FriendRequestsKit {

inline System::String RequestKey(const char16_t* key) {
    return Localization::Get(key);
}
inline void RequestLabel(const Obj<UILabel>& label, const System::String& text) {
    if (label != nullptr)
        label->set_text(text);
}
inline void RequestText(const Obj<TavroEngine::GameObject>& go, const System::String& text) {
    if (go != nullptr)
        TavroLibs::LoomUtils::setText(go, text);
}
inline void RequestOk(const System::String& caption, const System::String& message) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(caption, message, MessageBox::Kind::Ok, nullptr, MessageBox::Selected::No,
                  System::String(u"Label_MessageBox_Ok"), System::String(u"Label_MessageBox_Yes"),
                  System::String(u"Label_MessageBox_No"));
}
// `caption` and `message` are finished texts, while `yesKey` and `noKey` are handed to the box as
// keys.
inline void RequestAsk(const System::String& caption, const System::String& message, const char16_t* yesKey,
                       const char16_t* noKey, std::function<void()> onYes) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(
            caption, message, MessageBox::Kind::YesNo,
            [onYes = std::move(onYes)](MessageBox::Selected s) {
                // Any answer but Yes just ends the question, and an empty `onYes` is allowed.
                if (s == MessageBox::Selected::Yes && onYes)
                    onYes();
            },
            MessageBox::Selected::No, System::String(u"Label_MessageBox_Ok"), System::String(yesKey),
            System::String(noKey));
}
// The rows are taken out of the grid before they go, so the next layout does not wake them.
inline void ClearRequestRows(const Obj<TavroEngine::GameObject>& grid) {
    if (grid == nullptr)
        return;
    Obj<TavroEngine::Transform> t = grid->transform();
    // Collected first because unparenting shrinks the child list: removing child 0 in a running
    // index loop would move child 1 to place 0 and skip it.
    std::vector<Obj<TavroEngine::GameObject>> children;
    for (int32_t i = 0, n = t->childCount(); i < n; ++i)
        children.push_back(t->GetChild(i)->gameObject());
    for (const Obj<TavroEngine::GameObject>& child : children) {
        child->SetActive(false);
        child->transform()->set_parent(nullptr);
        // The destruction is a delayed one, so the row is hidden and detached above rather than
        // left to vanish by itself.
        DelayedDestroy::destroy(child, 0);
    }
}
inline void BackToMenu() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
// `Screen` must offer onGetFriendRequestList() taking a vector of FriendRequest by value.
template <class Screen> void ReadRequests(Screen* screen) {
    // The callbacks hold this reference instead of the raw pointer and test it when the answer
    // arrives, since the screen may have gone by then.
    Obj<Screen> self(screen);
    try {
        Tovrin1::Network::RequestHelper::getFriendRequestList({[self](std::vector<Tovrin1::Model::FriendRequest> list) {
                                                                   if (self != nullptr)
                                                                       self->onGetFriendRequestList(std::move(list));
                                                               },
                                                               [self] {
                                                                   if (self != nullptr)
                                                                       self->onGetFriendRequestList({});
                                                               }});
    } catch (const System::Exception&) {
        // The request could not even be started. The handler then runs before ReadRequests()
        // returns, so the screen must be ready for it before it calls.
        screen->onGetFriendRequestList({});
    }
}

} // namespace FriendRequestsKit
