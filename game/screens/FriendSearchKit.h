/*
 * Supplies the two search screens with null-tolerant text and box helpers, the player's own id and
 * a listener that passes network answers on. The listener is bound to one screen by the
 * constructor chosen, and each callback picks its target by which reference is set. The response
 * objects are not passed along; the screens learn only that a call succeeded, or its failure code.
 */
#pragma once

// What the user search and the id search share: their texts and boxes, the search kinds and the one listener both
// screens' calls answer to. Main thread only.

#include <initializer_list>

#include "game/data/session/gv.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/DefaultRequestListener.h"
#include "game/screens/UI_FriendSearch.h"
#include "game/screens/UI_IdSearch.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"

namespace FriendSearchKit {
constexpr int32_t kSearchById = 0, kSearchRecommend = 1;

inline void SearchText(const Obj<TavroEngine::GameObject>& go, const System::String& text) {
    if (go != nullptr)
        TavroLibs::LoomUtils::setText(go, text);
}
// `caption` goes to the box as given; only `key` is looked up here.
inline void SearchOk(const char16_t* caption, const char16_t* key) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(System::String(caption), Localization::Get(key), MessageBox::Kind::Ok, nullptr,
                  MessageBox::Selected::No, System::String(u"Label_MessageBox_Ok"),
                  System::String(u"Label_MessageBox_Yes"), System::String(u"Label_MessageBox_No"));
}
// Empty when there is no session, no user record or no id in it, so a comparison with a typed id
// needs no null test.
inline System::String MyUserId() {
    const gv* g = gv::Instance();
    return System::String::FromUTF8(g != nullptr && g->My != nullptr ? g->My->UserId.value_or("") : "");
}
// An empty list matches no code.
inline bool Listed(int code, std::initializer_list<int> codes) {
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}
} // namespace FriendSearchKit

// One listener for both screens: each holds its own, bound to itself.
class UI_FriendSearch::Listener : public Tovrin1::Network::SearchUserListener::IEventListener,
                                  public Tovrin1::Network::RequestFriendListener::IEventListener {
public:
    // Each constructor leaves the other reference null, which is what the callbacks choose by.
    explicit Listener(Obj<UI_FriendSearch> search) : m_Search(std::move(search)) {}
    explicit Listener(Obj<UI_IdSearch> id) : m_Id(std::move(id)) {}
    // Once the bound screen is gone both references test null and the answer is dropped.
    void onSearchUser(Tovrin1::Network::SearchUserResponse*) override {
        if (m_Search != nullptr)
            m_Search->onSearchUser();
        else if (m_Id != nullptr)
            m_Id->onSearchUser();
    }
    void onSearchUserFailed(int code) override {
        if (m_Search != nullptr)
            m_Search->onSearchUserFailed(code);
        else if (m_Id != nullptr)
            m_Id->onSearchUserFailed(code);
    }
    // Only the user search handles friend request answers; a listener bound to the id search
    // ignores them.
    void onRequestFriend(Tovrin1::Network::RequestFriendResponse*) override {
        if (m_Search != nullptr)
            m_Search->onRequestFriend();
    }
    void onRequestFriendFailed(int code) override {
        if (m_Search != nullptr)
            m_Search->onRequestFriendFailed(code);
    }

private:
    Obj<UI_FriendSearch> m_Search;
    Obj<UI_IdSearch> m_Id;
};
