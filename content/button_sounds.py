#!/usr/bin/env python3
"""The menus' click: every UI-kit button and pop-up list of a generated menu carries a ButtonSound with the tap tone,
so a tap on a usable control clicks. The menu generators pass their documents through `with_button_sounds` as they
write them. A control whose handler plays a sound of its own for the same tap (OWN_SOUND, by the handler's
component and method) is left without one, so no tap plays two sounds."""

CLICK = "Sound/Se/ui/se_ui_tap_general"
KIT = ("UIButton", "UIPopupList")
# The login bonus's first two taps start their cues; the event screens' pull-downs play their own list clip.
OWN_SOUND = {("LoginBonus", "onClick_Delay"), ("LoginBonus", "onCLick_Title"),
             ("UI_Mission_RankingEventRankingList", "onClick_PullDownRanking"),
             ("UI_Mission_EventMissionReward", "changeSelectedInfo"),
             ("UI_Mission_RankingEventReward", "changeSelectedInfo")}


def _class(component):
    return component if isinstance(component, str) else component.get("class")


def _handlers(node):
    """Every (target component, method) a handler list inside `node` names."""
    if isinstance(node, list):
        for item in node:
            yield from _handlers(item)
    elif isinstance(node, dict):
        target = node.get("mTarget")
        if isinstance(target, dict) and "mMethodName" in node:
            yield target.get("component"), node["mMethodName"]
        for value in node.values():
            if isinstance(value, (list, dict)):
                yield from _handlers(value)


def with_button_sounds(node):
    """`node` (a document, object or list) with a ButtonSound added to each object holding a kit button or pop-up
    list and none yet, unless its handler plays its own sound; changed in place and returned."""
    if isinstance(node, list):
        for item in node:
            with_button_sounds(item)
    elif isinstance(node, dict):
        components = node.get("components")
        if isinstance(components, list) and "name" in node:
            classes = [_class(c) for c in components]
            if (any(k in classes for k in KIT) and "ButtonSound" not in classes and
                    not any(h in OWN_SOUND for h in _handlers(components))):
                components.append({"class": "ButtonSound", "fields": {"clip": {"resource": CLICK}}})
        for value in node.values():
            if isinstance(value, (list, dict)):
                with_button_sounds(value)
    return node
