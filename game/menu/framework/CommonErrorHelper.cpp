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

const bool s_installerAdded = [] {
    Tovrin1::Sys::AddSysServicesInstaller(&CommonErrorHelper::InstallSysLinks);
    return true;
}();
} // namespace

CommonErrorHelper::ErrorInfo CommonErrorHelper::Lookup(int32_t code) {
    switch (code) {
    case 6:
        return {u"Error_Session_Time_Out", Type::Title};
    case 12:
        return {u"Error_PORTWAY_Connection_Failed", Type::Title};
    case 39:
        return {u"Error_Gem_Not_Enough", Type::None};
    case 123:
        return {u"Error_Account_Lock", Type::Title};
    case 124:
        return {u"Error_Maintenance", Type::Title};
    case 202:
        return {u"Error_Asset_Bundle_Load_Failed", Type::None};
    case 215:
        return {u"Error_Current_App_Version_Need_Update", Type::Title};
    case 218:
        return {u"Error_Data_Get_Failed", Type::Title};
    case 225:
        return {u"Error_Network_Connection_Failed", Type::Retry};
    default:
        return {u"Error_Abnormality", Type::Title};
    }
}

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

void CommonErrorHelper::Route(Type type, const std::function<void()>& retry, const std::function<void()>& toTitle,
                              const std::function<void()>& otherwise) {
    const std::function<void()>& action = type == Type::Retry ? retry : type == Type::Title ? toTitle : otherwise;
    if (action)
        action();
}

Obj<TavroEngine::GameObject> CommonErrorHelper::answer(int32_t code, std::function<void()> retry,
                                                       std::function<void()> otherwise) {
    return process(code, [retry = std::move(retry), otherwise = std::move(otherwise)](Type type) {
        Route(
            type, retry, [] { MenuHelper::changeSceneTitle(); }, otherwise);
    });
}

bool CommonErrorHelper::IsWaiting() {
    auto& dialogs = Dialogs();
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), nullptr), dialogs.end());
    return std::any_of(dialogs.begin(), dialogs.end(),
                       [](const Obj<CommonErrorHelper>& d) { return !d->m_shown && d->Handler != nullptr; });
}

void CommonErrorHelper::Start() {
    tryShow();
}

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
    showing = Obj<CommonErrorHelper>(this);
    m_shown = true;
    const ErrorInfo info = Lookup(Code);
    showError(Localization::Get(info.messageKey), info.type);
}

void CommonErrorHelper::showError(const System::String& message, Type type) {
    CurrentType = type;
    const System::String caption = Localization::Get(u"Error_Message");
    Obj<CommonErrorHelper> self(this);
    if (Obj<MessageBox> box = MessageBox::Instance(); box != nullptr) {
        m_box = box;
        box->open(
            caption, message, MessageBox::Kind::Ok,
            [self](MessageBox::Selected) {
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
    cCommonError::SetPresenter([](int32_t code, CompleteHandler handler) { process(code, std::move(handler)); });
    cCommonError::SetTitleChange([] { MenuHelper::changeSceneTitle(); });
}
