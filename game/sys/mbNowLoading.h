#pragma once

// The 2D layer's loading display: a dark window with the label "Now Loading..." and, in the progress mode, a bar
// below it, in front of the layer's content (depth NOW_LOADING) at the screen's centre. Open activates it, building
// the window again when the mode differs from the one built (the progress mode also resets the bar to 0); Close
// deactivates it; SetProgress sets the bar (clamped to 0..1, not a number counts as 0). The one display is
// Instance(); the counted indicator (NowLoading) makes it with Create when no scene brought one. Main thread only.

#include "game/sys/UniqueComponent.h"

class mbNowLoading : public UniqueComponent<mbNowLoading> {
    TAVRO_SCRIPT_CLASS(mbNowLoading, MyScriptBehaviour)
public:
    static constexpr float WINDOW_WIDTH = 360, WINDOW_HEIGHT = 96, WINDOW_HEIGHT_PROGRESS = 136;
    static constexpr float BAR_WIDTH = 300, BAR_HEIGHT = 12, BAR_Y = -28, LABEL_Y_PROGRESS = 16;

    // A closed display on an object of its own, kept across scenes.
    static Obj<mbNowLoading> Create();

    void Open(bool wp);
    void Close();
    void SetProgress(float p);

    float progress() const { return m_progress; }
    bool withProgress() const { return m_withProgress; }
    Obj<TavroEngine::GameObject> window() const { return m_window; }
    // The bar's filled part (null outside the progress mode): its x scale is the progress.
    Obj<TavroEngine::GameObject> bar() const { return m_barFill; }

private:
    void Awake() { UniqueAwake(); }
    void build(bool wp);

    Obj<TavroEngine::GameObject> m_window;
    Obj<TavroEngine::GameObject> m_barFill;
    bool m_withProgress = false;
    float m_progress = 0;
};
