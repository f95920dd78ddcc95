#pragma once

// What the invite programme's screens share: their menu moves, texts, the player's invite count and own code, the
// share senders' text, the header's back, and a reward's name and picture. Main thread only.

#include <cstdint>
#include <string>

#include "game/data/session/LoginRecords.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"

class UIAtlas;
class UISprite;

namespace InviteCodeKit {

inline void InvHubSelect(const char* log, const char16_t* name) {
    Logger::info(log);
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(System::String(name), true);
}
inline void InvHubBack(const char* log) {
    Logger::info(log);
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
inline void InvHubLabel(const Obj<UILabel>& label, const System::String& text) {
    if (label != nullptr)
        label->set_text(text);
}
inline System::String InvHubKey(const char16_t* key) {
    return Localization::Get(key);
}
inline int64_t InvHubCount() {
    const gv* g = gv::Instance();
    return g != nullptr && g->InviteInfo != nullptr ? g->InviteInfo->InviteCount : 0;
}
inline std::string InvHubOwnCode() {
    const gv* g = gv::Instance();
    return g != nullptr && g->My != nullptr ? g->My->InviteCode.value_or("") : std::string();
}
// The text as the share senders take it: through UTF-16 and back (valid text comes back unchanged).
inline std::string InvHubShareText(const System::String& text) {
    return System::String::FromUTF8(text.ToUTF8()).ToUTF8();
}
template <class Screen> void InvHubHeaderBack(Screen* screen) {
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<Screen>(screen), [](Screen& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
}

} // namespace InviteCodeKit

// The name of a reward as the invite screens show it: the currencies' own words, else the reward's text key.
System::String InviteRewardName(const RewardData& reward);
// Puts the built-in picture of a kor, gem or achievement-point reward on `icon` (true), or does nothing (false).
bool InviteRewardIcon(const Obj<UISprite>& icon, const Obj<UIAtlas>& atlas, const RewardData& reward);
