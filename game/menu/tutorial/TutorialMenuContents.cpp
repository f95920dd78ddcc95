/*
 * Switches a screen's button filters by index and carries out both halves of an overlay change.
 * Entering activates the overlay, shows the tutorial's step and then calls the handler; leaving
 * hides the finger and the shared overlays, deactivates, then calls the handler. Both run the
 * handler before they return, so a caller can chain the next overlay from it. Filters are reached
 * through filterAt, which turns a missing list or a bad index into null.
 */
#include "game/menu/tutorial/TutorialMenuContents.h"

#include <algorithm>

#include "engine/script/api/Transform.h"
#include "game/menu/tutorial/TutorialMenuController.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(TutorialMenuContents, "", "Tovrin1.dll") {
    klass.Fields<&TutorialMenuContents::filters, &TutorialMenuContents::explanation>();
}

void TutorialMenuContents::onEnter(CompleteEventHandler handler) {
    activate(true);
    if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance(); tutorial != nullptr)
        tutorial->showStep(true);
    m_handler = std::move(handler);
    // Reset after showStep, so a value given to set_Step during that call does not last.
    m_step = 0;
    if (m_handler)
        m_handler();
}

void TutorialMenuContents::onLeave(CompleteEventHandler handler) {
    if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance(); tutorial != nullptr)
        tutorial->hideIconFinger();
    if (Obj<TutorialMenuController> controller = TutorialMenuController::Instance(); controller != nullptr) {
        if (controller->commonMenu != nullptr)
            controller->commonMenu->set_Enable(false);
        if (controller->uiCommon != nullptr)
            controller->uiCommon->set_Enable(false);
    }
    // Hidden before the handler runs, because the tutorial menu controller enters the next overlay
    // from that handler and the two must not be shown together.
    activate(false);
    m_handler = std::move(handler);
    if (m_handler)
        m_handler();
}

Obj<TavroEngine::GameObject> TutorialMenuContents::filterAt(int32_t index) const {
    // A null list counts as 0 filters, so every index is turned away here before the list is
    // dereferenced.
    if (index < 0 || index >= filterCount())
        return nullptr;
    return (*filters)[index];
}

void TutorialMenuContents::setEnableButtonFilters(int32_t enableButtonIndex) {
    activate(true);
    for (int32_t k = 0; k < filterCount(); ++k)
        if (Obj<TavroEngine::GameObject> filter = filterAt(k); filter != nullptr)
            filter->SetActive(k != enableButtonIndex);
}

void TutorialMenuContents::setEnableButtonFilters(const std::vector<int32_t>& enableButtonIndexList) {
    activate(true);
    for (int32_t k = 0; k < filterCount(); ++k)
        if (Obj<TavroEngine::GameObject> filter = filterAt(k); filter != nullptr)
            filter->SetActive(std::find(enableButtonIndexList.begin(), enableButtonIndexList.end(), k) ==
                              enableButtonIndexList.end());
}

void TutorialMenuContents::setActiveButtonFilters(bool enable) {
    activate(true);
    for (int32_t k = 0; k < filterCount(); ++k)
        if (Obj<TavroEngine::GameObject> filter = filterAt(k); filter != nullptr)
            filter->SetActive(enable);
}

void TutorialMenuContents::setActiveButtonFilter(int32_t enableFilterButtonIndex, bool enable) {
    if (Obj<TavroEngine::GameObject> filter = filterAt(enableFilterButtonIndex); filter != nullptr)
        filter->SetActive(enable);
}

void TutorialMenuContents::setActiveExplanation(bool enable) {
    if (explanation != nullptr)
        explanation->SetActive(enable);
}

Obj<TavroEngine::GameObject> TutorialMenuContents::getFilterObjectParent(int32_t filterIndex) const {
    Obj<TavroEngine::GameObject> filter = filterAt(filterIndex);
    if (filter == nullptr)
        return nullptr;
    // A filter at the root of the hierarchy has no parent transform, which also gives null.
    Obj<TavroEngine::Transform> parent = filter->transform()->parent();
    return parent != nullptr ? parent->gameObject() : nullptr;
}
