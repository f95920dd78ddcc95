#pragma once

// Small widget helpers the shop screens share: localised texts, showing and hiding, label texts. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/model/ReplyValue.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"

namespace ShopKit {

inline System::String L(const char* key) {
    return Localization::Get(System::String::FromUTF8(key));
}
inline System::String L(const NString& key) {
    return key ? Localization::Get(System::String::FromUTF8(*key)) : System::String::Empty();
}
inline void Show(const Obj<TavroEngine::GameObject>& go, bool on) {
    if (go != nullptr)
        go->SetActive(on);
}
// The label under `go`.
inline void SetText(const Obj<TavroEngine::GameObject>& go, const System::String& text) {
    if (go != nullptr)
        TavroLibs::LoomUtils::setText(go, text);
}
inline void SetLabel(const Obj<UILabel>& label, const System::String& text) {
    if (label != nullptr)
        label->set_text(text);
}

} // namespace ShopKit
