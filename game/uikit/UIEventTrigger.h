#pragma once

// Runs a callback list per event camera event, with `UIEventTrigger::current` naming the trigger meanwhile; a trigger
// fired from inside another trigger's callbacks does nothing. The handlers do not look at the enabled flag.
// Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/uikit/EventDelegate.h"

class UIEventTrigger : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIEventTrigger, TavroEngine::ScriptBehaviour)
public:
    static Obj<UIEventTrigger> current;

    Ref<EventDelegate::List> onHoverOver = MakeRef<EventDelegate::List>();
    Ref<EventDelegate::List> onHoverOut = MakeRef<EventDelegate::List>();
    Ref<EventDelegate::List> onPress = MakeRef<EventDelegate::List>();
    Ref<EventDelegate::List> onRelease = MakeRef<EventDelegate::List>();
    Ref<EventDelegate::List> onSelect = MakeRef<EventDelegate::List>();
    Ref<EventDelegate::List> onDeselect = MakeRef<EventDelegate::List>();
    Ref<EventDelegate::List> onClick = MakeRef<EventDelegate::List>();
    Ref<EventDelegate::List> onDoubleClick = MakeRef<EventDelegate::List>();
    Ref<EventDelegate::List> onDragOver = MakeRef<EventDelegate::List>();
    Ref<EventDelegate::List> onDragOut = MakeRef<EventDelegate::List>();

    void OnHover(bool isOver) { Run(isOver ? onHoverOver : onHoverOut); }
    void OnPress(bool pressed) { Run(pressed ? onPress : onRelease); }
    void OnSelect(bool selected) { Run(selected ? onSelect : onDeselect); }
    void OnClick() { Run(onClick); }
    void OnDoubleClick() { Run(onDoubleClick); }
    void OnDragOver() { Run(onDragOver); }
    void OnDragOut() { Run(onDragOut); }

private:
    void Run(const Ref<EventDelegate::List>& list);
};
