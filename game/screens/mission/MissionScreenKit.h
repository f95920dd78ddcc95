#pragma once

// Small helpers the mission screens share for their widgets: localised texts, showing and hiding, label texts.
// Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/model/ReplyValue.h"
#include "game/data/session/SessionRecords.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"

#include <string>

namespace MissionScreenKit {

inline System::String L(const std::string& key) {
    return Localization::Get(System::String::FromUTF8(key));
}
inline System::String L(const char* key) {
    return L(std::string(key));
}
inline System::String L(const NString& key) {
    return key ? L(*key) : System::String::Empty();
}
inline System::String Num(int64_t v) {
    return System::String::FromUTF8(std::to_string(v));
}
inline void Show(const Obj<TavroEngine::GameObject>& go, bool on) {
    if (go != nullptr)
        go->SetActive(on);
}
inline void SetText(const Obj<TavroEngine::GameObject>& go, const System::String& text) {
    if (go != nullptr)
        TavroLibs::LoomUtils::setText(go, text);
}
inline void SetLabel(const Obj<UILabel>& label, const System::String& text) {
    if (label != nullptr)
        label->set_text(text);
}

// The server-corrected clock, or the zero date before the first server time.
inline System::DateTime ServerNow() {
    const gv* g = gv::Instance();
    return g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime();
}
// The player's tutorial record, or null.
inline const TutorialData* TutorialRecord() {
    const gv* g = gv::Instance();
    return g != nullptr && g->My != nullptr ? g->My->Tutorial.get() : nullptr;
}

} // namespace MissionScreenKit
