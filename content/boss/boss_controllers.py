"""What every chase boss's animator controller shares, written once for the generators of the boss bundles: the
restart, and hurt parameters that play once a hit.

A boss's restart sets its restart parameter (the behaviour's TR_RESTART_ENEMY) on every animator the boss has and never
clears it. So the parameter is a trigger, which the transition into the restart takes: a bool would hold a state that
waits for it to clear for good, and would bring a state that leaves by its time back each time the run state is
reached. The restart state bears the parameter's name, which is how the lock-on marker tells that the boss is
restarting; it plays once and goes back to the run state by its own time, which the behaviour's restart waits for
before the boss aims again (and before a death asked for meanwhile is played).

It also holds the size the bosses' bodies are drawn at (`DRAWN`).
"""

# A boss is fought ahead of the rider, 20 m and more from the chase camera, so a body of a few metres stood hidden
# behind the rider: each body that is not itself a rider on a bike is drawn this many times larger, grown up from its
# node on the ground. The prefab's colliders, shot points and emitters are its own nodes and keep their places.
BODY_SCALE = 1.6
DRAWN = {"scale": [BODY_SCALE] * 3}


def restart_param(name):
    return {"name": name, "type": "trigger"}


def to_restart(name, duration=0.1):
    return {"to": name, "duration": duration, "conditions": [{"parameter": name, "mode": "if"}]}


def restart_state(name, clip, run_state="Run_Normal"):
    return {"name": name, "clip": clip, "loop": False,
            "transitions": [{"to": run_state, "duration": 0.1, "exitTime": 0.9}]}



def hurt_once(controller):
    """The hurt parameters (named "damage..."), which the bosses set on a hit and never clear either, as triggers: the
    hurt state plays once a hit and goes back to the run state by its own time. A state that waited for the bool to
    clear held the body for good, and one that left by its time came back each time the body ran.

    Changes the controller description in place, before it is written, and returns it."""
    layers = controller["layers"]
    hurt = {p["name"] for p in controller["parameters"] if p["name"].lower().startswith("damage")}
    controller["parameters"] = [{"name": p["name"], "type": "trigger"} if p["name"] in hurt else p
                                for p in controller["parameters"]]
    for layer in layers:
        for state in layer["states"]:
            for t in state.get("transitions", []):
                conditions = t.get("conditions") or []
                if any(c["parameter"] in hurt and c["mode"] == "ifNot" for c in conditions):
                    t.pop("conditions")
                    t["exitTime"] = 0.9
    return controller
