#pragma once

// The profile icon choice ("Menu_Others_SelectUserIcon", from the user settings and the profile): the player's
// icon over a grid of every icon they may take (the local user_icon table), one UI_UserIconItem each in the order of
// their icon ids. A tap on another icon opens the window that shows the current and the new icon side by side; its
// decide sends "/change_user_icon", whose reply replaces the player's icon, and the grid is built again (the screen
// fades in once, on its first list). Main thread only.

#include <memory>
#include <vector>

#include "game/data/model/ProfileRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/framework/MenuContents.h"

class RowMessage;
class UIButton;
class UISprite;
class UI_UserIconItem;

class UI_Others_SelectUserIcon : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_SelectUserIcon, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> parent;
    Obj<UISprite> icon;
    Obj<UISprite> beforeIcon;
    Obj<UISprite> afterIcon;
    Obj<TavroEngine::GameObject> confirmWindow;
    std::shared_ptr<Tovrin1::Model::UserIcon> Icon;
    bool IsFade = false;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void setData();
    void onGetUserIconList(std::vector<Tovrin1::Model::UserIcon> list);
    void onGetUserIconListFailed();
    void onClick_BackButton();
    // Sent by name by an icon cell with its icon (RowMessage).
    void onClick_UserIconItem(Ref<RowMessage> icon);
    void chooseIcon(std::shared_ptr<Tovrin1::Model::UserIcon> chosen);
    void onClick_Decide();
    void changeUserIcon();
    void onClick_Cancel();
    void onChangeUserIcon();
    void onChangeUserIconFailed(int errorCode);

    // The icons in the order the grid shows them: by icon id as a number, ids that are not decimal last by text.
    static void SortIcons(std::vector<Tovrin1::Model::UserIcon>& list);
    // The message key of a change refused with `errorCode` (43, 103), null for the common dialog's.
    static const char16_t* ChangeErrorKey(int errorCode);

private:
    class Listener;
    std::shared_ptr<Listener> m_Listener;
};

// One icon of the choice: the picture, and for the icon in use its mark and veil (it cannot be tapped).
class UI_UserIconItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_UserIconItem, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> icon;
    Obj<TavroEngine::GameObject> currentMark;
    Obj<UIButton> button;
    Obj<TavroEngine::GameObject> filter;
    std::shared_ptr<Tovrin1::Model::UserIcon> UserIconData;
    Obj<TavroEngine::GameObject> Target;

    // A copy of "Prefabs/UI/UI_UserIconItem" named by the icon under `parent`.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               std::shared_ptr<Tovrin1::Model::UserIcon> userIcon);
    void setData(std::shared_ptr<Tovrin1::Model::UserIcon> userIcon);
    void onClick_UserIconItem();
};
