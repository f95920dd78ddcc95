#pragma once

// The player's public profile: the user settings ("Menu_Others_UserSetting": icon, id, name and comment, leading to
// the editors), the profile page ("Menu_Others_Profile"), and the name and comment editors
// ("Menu_Others_ChangeName", "Menu_Others_ChangeComment"), each sending one call ("/change_name",
// "/change_introduction") and going back on success. A value blank but for spaces, ideographic spaces and tabs is
// refused here; a sent value keeps its spaces. Main thread only.

#include <cstdint>
#include <memory>

#include "game/menu/framework/MenuContents.h"

class UIButton;
class UIInput;
class UILabel;
class UISprite;

class UI_Others_UserSetting : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_UserSetting, MenuContents)
public:
    Obj<UISprite> Icon;
    Obj<UILabel> userId;
    Obj<UILabel> userName;
    Obj<UILabel> comment;

    void onEnter(CompleteEventHandler handler) override;
    void setUserData();
    void onClick_BackButton();
    void onClick_ChangeName();
    void onClick_ChangeIcon();
    void onClick_ChangeComment();
};

class UI_OthersProfile : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_OthersProfile, MenuContents)
public:
    Obj<UILabel> userId;
    Obj<UILabel> name;
    Obj<UILabel> comment;
    Obj<UILabel> license;
    Obj<UISprite> icon;

    void onEnter(CompleteEventHandler handler) override;
    void onClick_ChangeIcon();
    void onClick_ChangeComment();
    void onClick_ChangeName();
};

class UI_OthersChangeName : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_OthersChangeName, MenuContents)
public:
    Obj<UIInput> name;
    int32_t maxNameLength = 11;
    Obj<UIButton> decideButton;
    Obj<TavroEngine::GameObject> decideFilter;

    void onEnter(CompleteEventHandler handler) override;
    void onChange_Name();
    void onClick_Decide();
    void changeName();
    void onClick_Restore();
    void onClick_Back();
    void onChangeName();
    void onChangeNameFailed(int errorCode);

    // A field's text without "\r" and "\n", cut to `limit` UTF-16 units.
    static System::String Cleaned(const System::String& text, int32_t limit);
    // The message key of the editors' own failure codes (11, 43, 227, 231), null for the common dialog's.
    static const char16_t* FailureKey(int errorCode);

    class Listener;

private:
    std::shared_ptr<Listener> m_Listener;
};

class UI_OthersChangeComment : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_OthersChangeComment, MenuContents)
public:
    Obj<UIInput> comment;
    int32_t maxCommentLength = 20;

    void onEnter(CompleteEventHandler handler) override;
    void onSubmit_InputComment();
    void onClick_Decide();
    void changeSelfIntroduction();
    void onClick_Restore();
    void onClick_Back();
    void onChangeSelfIntroduction();
    void onChangeSelfIntroductionFailed(int errorCode);

private:
    std::shared_ptr<UI_OthersChangeName::Listener> m_Listener;
};
