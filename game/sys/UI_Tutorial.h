#pragma once

// The tutorial overlay, as far as the system layer uses it: the overlay's current step (its guide object) is hidden
// while the loading indicator shows and shown again after it. The menu framework's tutorial flow sets
// `currentStep` as it moves on; it lives with the system layer until that framework exists. Main thread only.

#include "game/sys/UniqueComponent.h"

class UI_Tutorial : public UniqueComponent<UI_Tutorial> {
    TAVRO_SCRIPT_CLASS(UI_Tutorial, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> currentStep;

    void hideStep();
    // `isClearOk`: whether the step may be cleared once shown again; kept for the flow to read.
    void showStep(bool isClearOk);
    bool isClearOk() const { return m_isClearOk; }

private:
    void Awake() { UniqueAwake(); }

    bool m_isClearOk = false;
};
