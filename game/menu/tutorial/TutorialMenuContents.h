#pragma once

// The overlay that lies over one menu screen while the tutorial runs: one filter object (an input cover) per button
// of the screen, by index, and an optional explanation page. An active filter blocks the button under it; the
// tutorial's steps free buttons by index (-1: none). The overlay's object is named after the menu it covers, which is
// its key in the tutorial menu controller. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "game/data/util/GameObjectUtils.h"
#include "platform/runtime/List.h"

class TutorialMenuContents : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(TutorialMenuContents, MyScriptBehaviour)
public:
    using CompleteEventHandler = std::function<void()>;
    using FilterList = System::Collections::Generic::List<Obj<TavroEngine::GameObject>>;

    Ref<FilterList> filters;
    Obj<TavroEngine::GameObject> explanation;

    // Active, then the tutorial shows its current step; `handler` runs last.
    virtual void onEnter(CompleteEventHandler handler);
    // Hides the tutorial's fingers and both shared overlays, then itself; `handler` runs last.
    virtual void onLeave(CompleteEventHandler handler);
    // Active; every filter covers its button except the one at `enableButtonIndex` (-1 or out of range: all covered).
    virtual void setEnableButtonFilters(int32_t enableButtonIndex);
    // Active; every filter covers its button except those listed.
    virtual void setEnableButtonFilters(const std::vector<int32_t>& enableButtonIndexList);
    // Active; every filter on (`enable`) or off.
    virtual void setActiveButtonFilters(bool enable);
    // One filter on or off; the overlay's own active flag is left alone. An index out of range does nothing.
    virtual void setActiveButtonFilter(int32_t enableFilterButtonIndex, bool enable);
    // The explanation page shown or hidden, when the overlay has one.
    virtual void setActiveExplanation(bool enable);

    void set_Enable(bool value) { activate(value); }
    // The parent of the filter at `filterIndex` (where a finger goes); null out of range.
    Obj<TavroEngine::GameObject> getFilterObjectParent(int32_t filterIndex) const;
    // The filter at `index`, null out of range.
    Obj<TavroEngine::GameObject> filterAt(int32_t index) const;
    int32_t filterCount() const { return filters != nullptr ? int32_t(filters->Count()) : 0; }

    const CompleteEventHandler& Handler() const { return m_handler; }
    int32_t Step() const { return m_step; }
    void set_Step(int32_t value) { m_step = value; }

private:
    CompleteEventHandler m_handler;
    int32_t m_step = 0;
};
