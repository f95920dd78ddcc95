#pragma once

// The lose view's panels on the roots of their prefabs ("ChaseUI4c/ContinuePanel", "…/RequestRescuePanel"). Each
// fills its text placeholders from the localisation table when it wakes (a missing placeholder or button "text"
// child leaves that text out). The continue panel also shows the owned gems against the continue price (0 counts
// as 128; red, with the lack notice, when short) and switches to the restart wording on a hunting mission.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::Sys {
class cTextObj;
}

namespace Tovrin1::Duel {

using GameObjectRef = Obj<TavroEngine::GameObject>;

// The continue price of the global values, 0 (and no global values) counting as 128.
int64_t ContinuePrice();
// The gems the player owns: the session's user record, else the game model's local count.
int64_t OwnedGems();

class mbContinuePanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbContinuePanel, TavroEngine::ScriptBehaviour)
public:
    GameObjectRef m_ButtonContinue, m_ButtonCancel, m_ButtonShop, m_GemLabel, m_GemLack, m_GemLine, m_GemIcon,
        m_Window, m_MainText, m_NoticeText, m_ContinueMainText, m_ContinueNoticeText, m_ContinueButtonText,
        m_RestartMainText, m_RestartNoticeText, m_RestartButtonText, m_GemNumber;
    Ref<Sys::cTextObj> m_GemNumberTextGen;
    // The gem count's text as last written (markup included).
    System::String m_GemNumberText;

    void Awake();
    void showWithoutWindow(bool sw);
    void setOtherText(const GameObjectRef& notice_text, const GameObjectRef& main_text);
    void start();
    void updateGemNumber();
};

class mbLoseRetirePanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbLoseRetirePanel, TavroEngine::ScriptBehaviour)
public:
    GameObjectRef m_ButtonRetire, m_ButtonReturn, m_MainText, m_NoticeText;
    // The main text as generated.
    System::String m_MainString;
    void Awake();
};

class mbRequestRescuePanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRequestRescuePanel, TavroEngine::ScriptBehaviour)
public:
    GameObjectRef m_RequestRescueButton, m_CancelRescueButton, m_RequestRescueNoticeText, m_RequestRescueMainText;
    void Awake();
    // `text` made by `text_gen` in the place of `obj` (nothing when `obj` is missing).
    static void genTextObj(GameObjectRef& obj, Sys::cTextObj& text_gen, const System::String& text,
                           Sys::eOriginIs origin);
};

class mbSucceedRequestRescuePanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbSucceedRequestRescuePanel, TavroEngine::ScriptBehaviour)
public:
    GameObjectRef m_SucceedConfirmButton, m_SucceedRequestRescueNoticeText, m_SucceedRequestRescueMainText;
    void Awake();
    static void genTextObj(GameObjectRef& obj, Sys::cTextObj& text_gen, const System::String& text,
                           Sys::eOriginIs origin) {
        mbRequestRescuePanel::genTextObj(obj, text_gen, text, origin);
    }
};

} // namespace Tovrin1::Duel
