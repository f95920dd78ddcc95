/*
 * Carries a menu screen through entering and leaving, and gives simple screens a ready back
 * action. The controller calls onEnter, which leaves the screen invisible with one fade-in armed;
 * startFadeIn then changes the fade state, and the controller's update moves the alpha from there.
 * Leaving sets the fade-out state and reports completion at once, so the next screen can enter
 * while this one still fades. The methods here set states and starting values and do not animate
 * anything themselves.
 */
#include "game/menu/framework/MenuContents.h"

#include "game/data/session/gv.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuSampleContents.h"
#include "game/network/IViewer.h"
#include "game/sys/NowLoading.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <memory>

TAVRO_REGISTER_SCRIPT_CLASS(MenuContents, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(GridMenuContents, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(MenuSampleContents, "", "Tovrin1.dll") {
    klass.Method<&MenuSampleContents::onClick_Back>();
}

namespace {
// The loading screen as the request layer's indicator. It asks for the instance at each call, so a loading screen
// made after the screen entered (or gone meanwhile) is found or skipped.
class NowLoadingViewer final : public IViewer {
public:
    void show() override {
        if (Obj<NowLoading> loading = NowLoading::Instance())
            loading->show();
    }
    void showWithProgress() override {
        if (Obj<NowLoading> loading = NowLoading::Instance())
            loading->showWithProgress();
    }
    void hide() override {
        if (Obj<NowLoading> loading = NowLoading::Instance())
            loading->hide();
    }
    void progress(float p) override {
        if (Obj<NowLoading> loading = NowLoading::Instance())
            loading->progress(p);
    }
};
} // namespace

void MenuContents::onEnter(CompleteEventHandler handler) {
    activate(true);
    m_Panel = GetComponent<UIPanel>();
    m_Widget = GetComponent<UIWidget>();
    // The fades need something that holds an alpha; a panel is added just when the object has
    // neither a panel nor a widget.
    if (m_Panel == nullptr && m_Widget == nullptr) {
        m_Panel = gameObject()->AddComponent<UIPanel>();
        m_Panel->set_depth(2);
    }
    if (gv* g = gv::Instance()) {
        // The viewer has no state of its own, so one object serves all screens and entering again
        // merely stores the same pointer.
        static const std::shared_ptr<IViewer> s_viewer = std::make_shared<NowLoadingViewer>();
        g->HttpRequestLoadingViewer = s_viewer;
    }
    m_Handler = std::move(handler);
    // The handler runs before the fade-in is armed: a startFadeIn from inside it is lost, as screens expect.
    if (m_Handler)
        m_Handler.Invoke();
    m_isFadeInOnlyOnce = true;
    set_Alpha(0);
}

// The handler is what brings in the next screen. An override that holds it back delays the switch
// until it runs the handler.
void MenuContents::onLeave(CompleteEventHandler handler) {
    m_FadeState = Fade::FadeOutStart;
    m_Handler = std::move(handler);
    if (m_Handler)
        m_Handler.Invoke();
}

// Disarming after the first call keeps a repeated call from restarting a running fade, as
// FadeInStart puts the alpha back to 0.
void MenuContents::startFadeIn() {
    if (!m_isFadeInOnlyOnce)
        return;
    m_FadeState = Fade::FadeInStart;
    m_isFadeInOnlyOnce = false;
}

float MenuContents::Alpha() {
    if (m_Panel != nullptr)
        return m_Panel->alpha();
    if (m_Widget != nullptr)
        return m_Widget->alpha();
    return 0;
}

void MenuContents::set_Alpha(float value) {
    if (m_Panel != nullptr)
        m_Panel->set_alpha(value);
    else if (m_Widget != nullptr)
        m_Widget->set_alpha(value);
}

// The base call comes first because it arms the fade-in that startFadeIn uses up at the end.
void MenuSampleContents::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        // The object's name serves as the menu name, which holds for screens the controller
        // creates, as it names them so. Home is the start of the road and gets no back button.
        if (gameObject()->name() == System::String(MenuController::Menu_Home))
            header->setCommonBackNonActive();
        else
            header->setClickBackHandler(
                CommonInformation::ClickBackHandler(this, [](MenuSampleContents& self) { self.onClick_Back(); }));
    }
    startFadeIn();
}

// With an empty back stack the controller ignores the call and the screen stays.
void MenuSampleContents::onClick_Back() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
