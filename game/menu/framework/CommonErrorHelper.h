#pragma once

// The common error dialog of failed server calls and bundle loads: the caller gives the result code and a handler;
// the dialog (one object per failure, made from "Prefabs/Common/CommonErrorHelper") turns the code into a message and
// an action kind, shows them in the message box when it starts, and when the box closes gives the kind to the handler
// and destroys itself. It says what to do; the caller does it (Retry: send again, Title: MenuHelper::changeSceneTitle,
// None: nothing). The system layer's cCommonError reaches it through the presenter this library installs. Main
// thread only.

#include <cstdint>
#include <functional>

#include "game/data/util/GameObjectUtils.h"
#include "game/sys/cCommonError.h"

class MessageBox;

class CommonErrorHelper : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(CommonErrorHelper, MyScriptBehaviour)
public:
    using Type = Tovrin1::Sys::cCommonError::Type;
    using CompleteHandler = Tovrin1::Sys::cCommonError::CompleteHandler;

    // One row of the result-code table.
    struct ErrorInfo {
        const char16_t* messageKey;
        Type type;
    };
    // The message key and kind of a result code; any code not in the table is "Error_Abnormality" with Title.
    static ErrorInfo Lookup(int32_t code);

    int32_t Code = 0;
    Type CurrentType = Type::None;
    CompleteHandler Handler;

    // Makes the dialog's object (named "CommonErrorHelper", active, no parent); the box opens when it starts.
    static Obj<TavroEngine::GameObject> process(int32_t code, CompleteHandler handler);
    // The callers' convention for the kind, written once for every screen: Retry runs `retry` (a failure that
    // cannot be sent again passes none), Title runs `toTitle`, None runs `otherwise` (when given).
    static void Route(Type type, const std::function<void()>& retry, const std::function<void()>& toTitle,
                      const std::function<void()>& otherwise = nullptr);
    // The dialog of `code` answered by that convention, the title return being MenuHelper::changeSceneTitle.
    static Obj<TavroEngine::GameObject> answer(int32_t code, std::function<void()> retry,
                                               std::function<void()> otherwise = nullptr);

    void showError(const System::String& message, Type type);
    // One operation per result code of the table (unknown: every other code), each showing its row's message
    // and kind; the dialog's start calls the one of its code.
    void sessionTimeOut();              // 6
    void portwayConnectionFailed();     // 12
    void notEnoughGem();                // 39
    void accoundLock();                 // 123
    void maintenance();                 // 124
    void assetBundleLoadFailed();       // 202
    void currentAppVersionNeedUpdate(); // 215
    void dataGetFailed();               // 218
    void CommunicationFailed();         // 225
    void unknown();

    // Makes the system layer's common error and title return go through this dialog and MenuHelper.
    static void InstallSysLinks();

    // The box closed: the handler gets the kind, the object goes. Without a handler nothing is called (logged).
    void onComplete();

    // A dialog has been made and has not opened its message yet (it opens from its start, a frame or more after
    // process, or once the dialog before it has answered): what a request step that waits for the failure's
    // answer asks besides the box.
    static bool IsWaiting();

private:
    void Start();
    void Update();
    void tryShow();
    void showRow(const ErrorInfo& info);

    bool m_shown = false;
    // Where the message went: the box it opened (null once that box is destroyed with its scene) or the alert.
    Obj<MessageBox> m_box;
    bool m_onAlert = false;
};
