/*
 * Turns a result code into a one-button message and tells the caller, once it is closed, how to go
 * on. process() makes a dialog object holding the code and the handler; its Start() and Update()
 * try until it gets the single showing place. The operation in the code's table row then leads to
 * showError(), which uses the message box or a native alert. Both end in onComplete(), which gives
 * the place back before it calls the handler.
 */
#include "game/menu/framework/CommonErrorHelper.h"

#include "engine/script/api/Resources.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/sys/cSysServices.h"
#include "game/sys/mbGameManager.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

TAVRO_REGISTER_SCRIPT_CLASS(CommonErrorHelper, "", "Tovrin1.dll") {}

namespace {
constexpr const char16_t* kPrefabPath = u"Prefabs/Common/CommonErrorHelper";

// The dialog now on the message box; a second failure waits until it is closed, since the box shows one question
// and replacing it would drop the first caller's handler.
Obj<CommonErrorHelper>& ShowingDialog() {
    static Obj<CommonErrorHelper> s_showing;
    return s_showing;
}

// Every dialog made and not yet destroyed; one whose handler is still held has not answered.
std::vector<Obj<CommonErrorHelper>>& Dialogs() {
    static std::vector<Obj<CommonErrorHelper>> s_dialogs;
    return s_dialogs;
}

// The value itself has no use: initialising it registers the installer during static
// initialisation, without a call from elsewhere.
const bool s_installerAdded = [] {
    Tovrin1::Sys::AddSysServicesInstaller(&CommonErrorHelper::InstallSysLinks);
    return true;
}();
} // namespace

namespace {
// The result-code table: each code's message key, kind and the operation that shows it; the last row answers every
// other code.
struct ErrorRow {
    int32_t code;
    CommonErrorHelper::ErrorInfo info;
    void (CommonErrorHelper::*show)();
};
using T = CommonErrorHelper::Type;
using H = CommonErrorHelper;
constexpr ErrorRow kErrorRows[] = {
    {6, {u"Error_Session_Time_Out", T::Title}, &H::sessionTimeOut},
    {12, {u"Error_PORTWAY_Connection_Failed", T::Title}, &H::portwayConnectionFailed},
    {39, {u"Error_Gem_Not_Enough", T::None}, &H::notEnoughGem},
    {123, {u"Error_Account_Lock", T::Title}, &H::accoundLock},
    {124, {u"Error_Maintenance", T::Title}, &H::maintenance},
    {202, {u"Error_Asset_Bundle_Load_Failed", T::None}, &H::assetBundleLoadFailed},
    {215, {u"Error_Current_App_Version_Need_Update", T::Title}, &H::currentAppVersionNeedUpdate},
    {218, {u"Error_Data_Get_Failed", T::Title}, &H::dataGetFailed},
    {225, {u"Error_Network_Connection_Failed", T::Retry}, &H::CommunicationFailed},
    {0, {u"Error_Abnormality", T::Title}, &H::unknown},
};
// The table has ten rows, so this is index 9 and RowOf() searches 0 to 8. The fallback has to stay
// last; new codes go above it.
constexpr size_t kUnknownRow = std::size(kErrorRows) - 1;

const ErrorRow& RowOf(int32_t code) {
    for (size_t i = 0; i < kUnknownRow; ++i)
        if (kErrorRows[i].code == code)
            return kErrorRows[i];
    return kErrorRows[kUnknownRow];
}
} // namespace

CommonErrorHelper::ErrorInfo CommonErrorHelper::Lookup(int32_t code) {
    return RowOf(code).info;
}

void CommonErrorHelper::showRow(const ErrorInfo& info) {
    showError(Localization::Get(info.messageKey), info.type);
}

// This and the operations below look their row up again by number, so a code has to change here
// and in the table together. If 6 were renumbered in the table alone, RowOf(6) would fall through
// and show Error_Abnormality.
void CommonErrorHelper::sessionTimeOut() {
    showRow(RowOf(6).info);
}
void CommonErrorHelper::portwayConnectionFailed() {
    showRow(RowOf(12).info);
}
void CommonErrorHelper::notEnoughGem() {
    showRow(RowOf(39).info);
}
void CommonErrorHelper::accoundLock() {
    showRow(RowOf(123).info);
}
void CommonErrorHelper::maintenance() {
    showRow(RowOf(124).info);
}
void CommonErrorHelper::assetBundleLoadFailed() {
    showRow(RowOf(202).info);
}
void CommonErrorHelper::currentAppVersionNeedUpdate() {
    showRow(RowOf(215).info);
}
void CommonErrorHelper::dataGetFailed() {
    showRow(RowOf(218).info);
}
void CommonErrorHelper::CommunicationFailed() {
    showRow(RowOf(225).info);
}
void CommonErrorHelper::unknown() {
    showRow(kErrorRows[kUnknownRow].info);
}

// Returns with nothing on screen yet: code and handler are stored first, and showing begins with
// the dialog's Start(). The prefab may already carry the behaviour, so one is added just where it
// is absent.
Obj<TavroEngine::GameObject> CommonErrorHelper::process(int32_t code, CompleteHandler handler) {
    const System::String name(u"CommonErrorHelper");
    Obj<TavroEngine::GameObject> go;
    if (TavroEngine::Resources::Load(kPrefabPath).As<TavroEngine::GameObject>() != nullptr) {
        go = PrefabFactory::create(kPrefabPath, name, Obj<TavroEngine::GameObject>(), true);
    } else {
        // The prefab carries nothing but this behaviour: a missing one must not swallow the failure.
        Logger::error("no prefab:Prefabs/Common/CommonErrorHelper");
        go = TavroEngine::GameObject::Create(name);
    }
    Obj<CommonErrorHelper> dialog = go->GetComponent<CommonErrorHelper>();
    if (dialog == nullptr)
        dialog = go->AddComponent<CommonErrorHelper>();
    dialog->Code = code;
    dialog->Handler = std::move(handler);
    // The dialog may outlive the screen that reported the failure (the box does too).
    dialog->immortal();
    Dialogs().push_back(dialog);
    return go;
}

// The row's type picks the reaction: 225 is Retry and runs retry, 6 is Title and runs toTitle, 39
// is None and runs otherwise. An empty function means that nothing happens.
void CommonErrorHelper::Route(Type type, const std::function<void()>& retry, const std::function<void()>& toTitle,
                              const std::function<void()>& otherwise) {
    const std::function<void()>& action = type == Type::Retry ? retry : type == Type::Title ? toTitle : otherwise;
    if (action)
        action();
}

Obj<TavroEngine::GameObject> CommonErrorHelper::answer(int32_t code, std::function<void()> retry,
                                                       std::function<void()> otherwise) {
    // Both functions are moved into the handler because the answer comes long after this call has
    // returned.
    return process(code, [retry = std::move(retry), otherwise = std::move(otherwise)](Type type) {
        Route(
            type, retry, [] { MenuHelper::changeSceneTitle(); }, otherwise);
    });
}

bool CommonErrorHelper::IsWaiting() {
    auto& dialogs = Dialogs();
    // A handle to a destroyed dialog compares equal to null, so these are dropped before the test
    // below dereferences the rest. Nothing else shortens the list.
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), nullptr), dialogs.end());
    return std::any_of(dialogs.begin(), dialogs.end(),
                       [](const Obj<CommonErrorHelper>& d) { return !d->m_shown && d->Handler != nullptr; });
}

void CommonErrorHelper::Start() {
    tryShow();
}

// A dialog held back by another one tries again each frame. If A is showing and B fails too, B
// waits here until A's onComplete() clears the place, and appears on its next update.
void CommonErrorHelper::Update() {
    if (!m_shown)
        tryShow();
}

void CommonErrorHelper::tryShow() {
    Obj<CommonErrorHelper>& showing = ShowingDialog();
    // A dialog whose box went with its scene never answers: it no longer holds the next one back.
    if (showing != nullptr && showing != Obj<CommonErrorHelper>(this) && (showing->m_onAlert || showing->m_box != nullptr))
        return;
    if (showing != nullptr && showing != Obj<CommonErrorHelper>(this))
        Logger::warning("[CommonErrorHelper] the box of result code " + std::to_string(showing->Code) +
                        " went with its scene unanswered");
    // Taken before the operation runs, since onComplete() clears the place just when it holds this
    // dialog. Set afterwards, an answer arriving during the operation would leave the place
    // occupied.
    showing = Obj<CommonErrorHelper>(this);
    m_shown = true;
    (this->*RowOf(Code).show)();
}

void CommonErrorHelper::showError(const System::String& message, Type type) {
    CurrentType = type;
    const System::String caption = Localization::Get(u"Error_Message");
    Obj<CommonErrorHelper> self(this);
    if (Obj<MessageBox> box = MessageBox::Instance(); box != nullptr) {
        // tryShow() of a waiting dialog reads this handle to see whether the box still exists; an
        // alert has no such object, so m_onAlert stands in for it.
        m_box = box;
        box->open(
            caption, message, MessageBox::Kind::Ok,
            [self](MessageBox::Selected) {
                // The dialog may be gone by the time the box answers; the late answer is then
                // dropped.
                if (self != nullptr)
                    self->onComplete();
            },
            MessageBox::Selected::No, MessageBox::Default_Ok_Text, MessageBox::Default_Yes_Text,
            MessageBox::Default_No_Text);
        return;
    }
    // No menu box yet (the boot scenes): the same message as a native alert.
    m_onAlert = true;
    mbGameManager::OpenAlert(caption.ToUTF8(), message.ToUTF8(), Localization::Get(u"Label_MessageBox_Ok").ToUTF8(),
                             [self] {
                                 if (self != nullptr)
                                     self->onComplete();
                             });
}

void CommonErrorHelper::onComplete() {
    if (ShowingDialog() == Obj<CommonErrorHelper>(this))
        ShowingDialog() = nullptr;
    // Moved out first, because the handler is called after suicide() and may itself report a new
    // failure. The member is then cleared explicitly, as a moved-from handler need not compare
    // equal to null, which is what IsWaiting() tests.
    CompleteHandler handler = std::move(Handler);
    Handler = nullptr;
    suicide();
    if (handler)
        handler(CurrentType);
    else
        Logger::warning("[CommonErrorHelper] no handler for result code " + std::to_string(Code));
}

void CommonErrorHelper::InstallSysLinks() {
    using Tovrin1::Sys::cCommonError;
    // A presenter already there (a test's, another front end's) is kept, as every installation keeps filled slots.
    if (cCommonError::HasPresenter())
        return;
    // The object process() returns is not needed here, as the dialog shows and ends itself. When a
    // presenter already exists, the title change below is left alone as well.
    cCommonError::SetPresenter([](int32_t code, CompleteHandler handler) { process(code, std::move(handler)); });
    cCommonError::SetTitleChange([] { MenuHelper::changeSceneTitle(); });
}
