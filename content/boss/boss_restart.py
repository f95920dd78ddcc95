"""The restart of every chase boss's animator, written once for the generators of the boss bundles.

A boss's restart sets its restart parameter (the behaviour's TR_RESTART_ENEMY) on every animator the boss has and never
clears it. So the parameter is a trigger, which the transition into the restart takes: a bool would hold a state that
waits for it to clear for good, and would bring a state that leaves by its time back each time the run state is
reached. The restart state bears the parameter's name, which is how the lock-on marker tells that the boss is
restarting; it plays once and goes back to the run state by its own time, which the behaviour's restart waits for
before the boss aims again (and before a death asked for meanwhile is played).
"""


def restart_param(name):
    return {"name": name, "type": "trigger"}


def to_restart(name, duration=0.1):
    return {"to": name, "duration": duration, "conditions": [{"parameter": name, "mode": "if"}]}


def restart_state(name, clip, run_state="Run_Normal"):
    return {"name": name, "clip": clip, "loop": False,
            "transitions": [{"to": run_state, "duration": 0.1, "exitTime": 0.9}]}
