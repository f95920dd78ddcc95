#pragma once

#include <cstdint>
#include <string>

#include "engine/animation/AnimationCurveRecords.h"

class AnimationState;
class Component;

// One clip event: the script method to call when playback passes `time`, with its parameters. Kept in the clip in
// stored order (ascending time). `stateSender` is set only while a call runs.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string data;
    ObjectRef objectReferenceParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    int32_t messageOptions = 0;
    AnimationState* stateSender = nullptr;

    static const char* GetTypeString() { return "AnimationEvent"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(time, "time");
        transfer.Transfer(functionName, "functionName");
        transfer.Align();
        transfer.Transfer(data, "data");
        transfer.Align();
        transfer.Transfer(objectReferenceParameter, "objectReferenceParameter");
        transfer.Transfer(floatParameter, "floatParameter");
        transfer.Transfer(intParameter, "intParameter");
        transfer.Transfer(messageOptions, "messageOptions");
    }
};

TAVRO_ANIMATION_RECORD_MINIMUM(AnimationEvent, 32, true)

// Delivers one event to every script behaviour of the receiving component's game object that has a method named
// after it (enabled or not, in component order). False when the game object is inactive; true otherwise, also when
// nobody received it. Installed by the script side (AnimationEventDelivery); without it events go nowhere.
using FireAnimationEventFunction = bool (*)(AnimationEvent& event, AnimationState* state, Component* receiver);
bool FireAnimationEvent(AnimationEvent& event, AnimationState* state, Component* receiver);
void SetFireAnimationEventFunction(FireAnimationEventFunction function);
FireAnimationEventFunction GetFireAnimationEventFunction();
