#pragma once

// The name editor ("Menu_Others_ChangeName"): sends "/change_name" and goes back on success. A name blank but for
// spaces, ideographic spaces and tabs is refused here; a sent name keeps its spaces. Main thread only.

#include <cstdint>
#include <memory>

#include "game/menu/framework/MenuContents.h"

class UIButton;
class UIInput;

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
