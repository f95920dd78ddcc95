#pragma once

// The system layer's way to the menus' common error and to the title: the failed launch and the bundle loader report
// their result codes here, and the choice of the user comes back as the error kind. The menu framework (which this
// layer does not link) installs its dialog and its title return (game/menu/framework/CommonErrorHelper.cpp); until
// it has, the error is a native one-button alert ("Error_Message", the code's text or "Error <code>") whose press
// answers Retry, and the title return leaves the global filter alone. Main thread only.

#include <cstdint>
#include <functional>

namespace Tovrin1::Sys {

class cCommonError {
public:
    // The numbers the menus' CommonErrorHelper::Type carries too.
    enum class Type : int32_t { None = 0, Retry = 1, Title = 2 };
    using CompleteHandler = std::function<void(Type)>;
    using Presenter = std::function<void(int32_t errorCode, CompleteHandler handler)>;

    // Shows the message of `errorCode`; `handler` gets the kind once, when the message closes.
    static void Process(int32_t errorCode, CompleteHandler handler);
    // Back to the title: the installed return, else ResetSession and the scene change.
    static void ChangeSceneTitle();
    // Drops the session values, wipes the local database and the bundle cache (and the preferences that depend on
    // them). The first half of every title return.
    static void ResetSession();
    // A step ResetSession runs after its own (the flows that must be idle again at the title add theirs once).
    static void AddSessionResetStep(std::function<void()> step);

    // Null restores the alert / the plain return.
    static void SetPresenter(Presenter presenter);
    static void SetTitleChange(std::function<void()> change);
    static bool HasPresenter();

    // Makes the version service's failed launch go through Process, resent when the message closes.
    static void InstallLaunchRetry();
};

} // namespace Tovrin1::Sys
