#pragma once

// The two common reactions to a failed server call or download: show the common error for a result code and hand
// the user's choice to a completion handler, and return to the title (the session, the local data and the bundle
// cache are thrown away). CommonErrorHelper is the menu framework's message; until its screen lands it is a native
// one-button alert ("Error_Message", the code's text or "Error <code>") whose press answers Retry. The menu
// framework installs its own presentation with SetPresenter. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

class CommonErrorHelper {
public:
    enum class Type : int32_t { None = 0, Retry = 1, Title = 2 };
    using CompleteHandler = std::function<void(Type)>;
    using Presenter = std::function<void(int32_t errorCode, CompleteHandler handler)>;

    // Shows the message of `errorCode`; `handler` gets the user's choice once per closing.
    static void process(int32_t errorCode, CompleteHandler handler);
    // Null restores the alert.
    static void SetPresenter(Presenter presenter);
};

class MenuHelper {
public:
    using CompleteHandler = CommonErrorHelper::CompleteHandler;
    static void processCommonError(int32_t errorCode, CompleteHandler handler);
    // Drops the session values, wipes the local database and the bundle cache (and the dependent preferences),
    // hides the global filter, and changes to "QRT_Title" without fade or loading indicator.
    static void changeSceneTitle();
    // The global filter's hide (menu framework); nothing until it is installed.
    static inline std::function<void()> hideGlobalFilter;
    // Makes the version service's failed launch go through the common error, resent when the message closes.
    static void InstallLaunchRetry();
};
