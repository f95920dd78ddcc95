#pragma once

// The comment editor ("Menu_Others_ChangeComment"): sends "/change_introduction" and goes back on success. A comment
// blank but for spaces, ideographic spaces and tabs is refused here; a sent comment keeps its spaces. It answers to the
// name editor's listener. Main thread only.

#include <cstdint>
#include <memory>

#include "game/menu/framework/MenuContents.h"
#include "game/screens/UI_OthersChangeName.h"

class UIInput;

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
