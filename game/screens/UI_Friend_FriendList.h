#pragma once

// The friend list ("Menu_Friend_FriendList", from the friend hub): the player's friends from the local table, one
// UI_FriendListItem each, ordered by the key chosen in the sort window; a friend is removed after a confirmation
// ("/reject_friend") and the list is read again; five friend slots are bought for a gem ("/use_crystal" purpose 5).
// Also UI_FriendData, a friend's row with the introduction that no screen makes. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/model/EventRows.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/grids/ListGrids.h"
#include "platform/runtime/DateTime.h"

class RowMessage;
class UILabel;
class UISprite;
class UI_FriendListItem;

class UI_Friend_FriendList : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Friend_FriendList, MenuContents)
public:
    using SortType = GridBase::SortType;
    static constexpr int64_t UseGemForExtendFriend = 1;
    static constexpr int64_t ExtendFriendCount = 5;

    Obj<TavroEngine::GameObject> parent;
    Obj<TavroEngine::GameObject> friendSortWindow;
    Obj<UILabel> sortLabel;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void createFriendList(std::vector<Tovrin1::Model::Friend> friendList);
    void onGetFriendList(std::vector<Tovrin1::Model::Friend> result);
    void onUseCrystal();
    void onUseCrystalFailed(int errorCode);
    void onRejectFriend();
    void onRejectFriendFailed(int errorCode);
    void onClick_Back();
    void onClick_ExtendFriend();
    void onClick_FriendSortMenu();
    // Sent by name by a row (the row is the argument: rows are not script objects).
    // By message from a row, with its friend.
    void onClick_FriendReject(Ref<RowMessage> friendData);
    void onChangeActiveSort(SortType sortType);

    // The message key of a removal refused with `errorCode` (21, 22), null for the common dialog's.
    static const char16_t* RejectErrorKey(int errorCode);

private:
    class Listener;
    void getFriendList();
    std::shared_ptr<Listener> m_Listener;
    std::shared_ptr<Tovrin1::Model::Friend> m_Removing;
};

class UI_FriendListItem : public MyScriptBehaviour, public FriendGrid::IFriend {
    TAVRO_SCRIPT_CLASS(UI_FriendListItem, MyScriptBehaviour)
public:
    Obj<UILabel> name;
    Obj<UILabel> level;
    Obj<UISprite> userIcon;
    Obj<UILabel> LastLogin;
    Obj<UILabel> userComment;

    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Friend> Row;
    const Tovrin1::Model::Friend* FriendData() const override { return Row.get(); }

    // A copy of "Prefabs/UI/UI_FriendListItem" named by the friend under `parent`, filled from the friend.
    static Obj<UI_FriendListItem> create(const Obj<TavroEngine::GameObject>& target,
                                         const Obj<TavroEngine::GameObject>& parent,
                                         std::shared_ptr<Tovrin1::Model::Friend> data);
    void setFriendData(std::shared_ptr<Tovrin1::Model::Friend> data);
    void onClick_FriendReject();

    // The time since `date` in its short form: whole days past 23:59:59, else hours past 00:59:59, else minutes
    // (both bounds strict), each with its unit's text in the selected language (the friend request rows say it so
    // too).
    static System::String ElapsedShort(System::DateTime now, System::DateTime date);
};

// A friend's row with the friend's introduction, built as the list's row is from its own prefab; no screen of the
// friend menus makes one. Its tap sends "onClick_FriendRequest" with the row to its target.
class UI_FriendData : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_FriendData, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> name;
    Obj<TavroEngine::GameObject> level;
    Obj<TavroEngine::GameObject> description;
    Obj<TavroEngine::GameObject> userIcon; // keeps the prefab's picture
    Obj<TavroEngine::GameObject> LastLogin;

    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Friend> FriendData;

    // A copy of "Prefabs/UI/UI_FriendData" named by the friend under `parent`: name, introduction, level and the
    // short time since the row's update; the grid laid out again and its view back at the start.
    static Obj<UI_FriendData> create(const Obj<TavroEngine::GameObject>& target,
                                     const Obj<TavroEngine::GameObject>& parent,
                                     std::shared_ptr<Tovrin1::Model::Friend> friendData);
    void onClick_ListFriendData();
};
