/*
 * Hides and shows the tutorial's current guide object; with no step set, neither call touches the
 * scene.
 */
#include "game/sys/UI_Tutorial.h"

#include "engine/script/api/GameObject.h"

void UI_Tutorial::hideStep() {
    if (currentStep != nullptr)
        currentStep->SetActive(false);
}

void UI_Tutorial::showStep(bool isClearOk) {
    // Stored even when there is no step to show.
    m_isClearOk = isClearOk;
    if (currentStep != nullptr)
        currentStep->SetActive(true);
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Tutorial, "", "Tovrin1.dll") { klass.Field<&UI_Tutorial::currentStep>(); }
