#pragma once

// Small helpers the customisation screens share (one definition for the whole folder, which a unity build compiles
// together): null-safe showing, labels and menu switches, the tutorial's next step, texts of rows and the server
// clock. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/model/ReplyValue.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/uikit/UILabel.h"

#include <string>

namespace Tovrin1::Custom::Kit {

inline void Show(const Obj<TavroEngine::GameObject>& go, bool on) {
    if (go != nullptr)
        go->SetActive(on);
}

inline void SetLabel(const Obj<TavroEngine::GameObject>& go, const System::String& text) {
    if (go == nullptr)
        return;
    if (Obj<UILabel> l = go->GetComponent<UILabel>())
        l->set_text(text);
}

// The menu pushed on the stack (the screen it leaves comes back with back()).
inline void Select(const char16_t* menu) {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(System::String(menu), true);
}

inline void NextTutorialStep() {
    if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance())
        tutorial->nextStepCount(1);
}

inline bool ExplanationShowing() {
    Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance();
    return tutorial != nullptr && tutorial->isExplanationStep();
}

inline System::String Text(const NString& s) {
    return System::String::FromUTF8(s.value_or(""));
}
inline System::String Decimal(int64_t v) {
    return System::String::FromUTF8(std::to_string(v));
}

inline System::DateTime ServerTime() {
    const gv* g = gv::Instance();
    return g != nullptr && g->Now != nullptr ? g->Now->ServerTime() : System::DateTime();
}

inline const User* My() {
    const gv* g = gv::Instance();
    return g != nullptr ? g->My.get() : nullptr;
}

} // namespace Tovrin1::Custom::Kit
