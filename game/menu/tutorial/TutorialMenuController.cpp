/*
 * Finds overlays by the name of their object and moves between them through their handlers. select
 * starts the tutorial's progress, lets the shown overlay leave and enters the next one from the
 * leave handler; finish leaves without entering another. m_currentMenuName ties these together: it
 * is set just before onEnter and cleared when onLeave calls back. initialize has to fill the map
 * first, since select finds no overlay without it.
 */
#include "game/menu/tutorial/TutorialMenuController.h"

#include "game/data/util/Logger.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(TutorialMenuController, "", "Tovrin1.dll") {
    klass.Fields<&TutorialMenuController::uiCommon, &TutorialMenuController::commonMenu,
                 &TutorialMenuController::menuList>();
}

void TutorialMenuController::hideSharedOverlays() {
    if (uiCommon != nullptr)
        uiCommon->set_Enable(false);
    if (commonMenu != nullptr)
        commonMenu->set_Enable(false);
}

void TutorialMenuController::initialize() {
    m_currentMenuName.clear();
    hideSharedOverlays();
    m_menuNode.clear();
    if (menuList == nullptr)
        return;
    for (int32_t i = 0; i < menuList->Count(); ++i) {
        const Obj<TutorialMenuContents>& shell = (*menuList)[i];
        if (shell == nullptr)
            continue;
        // The object's name is the key, so of two overlays with the same name the later one in the
        // list is the one found; both are still hidden.
        m_menuNode[shell->gameObject()->name().ToUTF8()] = shell;
        shell->set_Enable(false);
    }
}

Obj<TutorialMenuContents> TutorialMenuController::find(const std::string& name) const {
    auto it = m_menuNode.find(name);
    return it != m_menuNode.end() ? it->second : nullptr;
}

Obj<TutorialMenuContents> TutorialMenuController::getCurrentMenu() const {
    return m_currentMenuName.empty() ? nullptr : find(m_currentMenuName);
}

void TutorialMenuController::select(const std::string& name) {
    Logger::info("TutorialMenuController.select() name=" + name);
    // Comes before the overlay changes, because onEnter asks the tutorial to show its step and the
    // progress must have been started by then.
    if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance(); tutorial != nullptr)
        tutorial->startProgress(name);
    if (m_currentMenuName == name)
        return;
    Obj<TutorialMenuContents> current = getCurrentMenu();
    if (current == nullptr) {
        m_currentMenuName.clear();
        onEnterNextMenu(name);
        return;
    }
    // The leave handler holds an object handle and tests it, instead of relying on a bare this, so
    // it does nothing if the controller is gone when it runs.
    Obj<TutorialMenuController> self = GetComponent<TutorialMenuController>();
    current->onLeave([self, name] {
        if (self == nullptr)
            return;
        // Cleared before entering: when `name` has no overlay, onEnterNextMenu returns early and
        // the name stays empty instead of still naming the overlay just left.
        self->m_currentMenuName.clear();
        self->onEnterNextMenu(name);
    });
}

void TutorialMenuController::onEnterNextMenu(const std::string& name) {
    Obj<TutorialMenuContents> shell = find(name);
    if (shell == nullptr)
        return;
    m_currentMenuName = name;
    shell->onEnter([] {});
}

void TutorialMenuController::finish() {
    // Done here as well as in onLeave, because with no current overlay onLeave does not run and
    // the shared ones would stay up.
    hideSharedOverlays();
    Obj<TutorialMenuContents> current = getCurrentMenu();
    if (current == nullptr) {
        m_currentMenuName.clear();
        return;
    }
    Obj<TutorialMenuController> self = GetComponent<TutorialMenuController>();
    current->onLeave([self] {
        if (self != nullptr)
            self->m_currentMenuName.clear();
    });
}
