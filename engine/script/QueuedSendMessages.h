#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/utility/CountedString.h"
#include "platform/runtime/Ref.h"

class GameObject;
struct ScriptMethod;
namespace System {
class Object;
}

// Messages that native plug-ins and platform callbacks send to script code from any thread: each is queued with
// the game object's name, the method name and a text, and the player loop delivers everything queued once per
// frame, on the main thread, to the script components of the game object of that name.

// One argument value: kind 2 integer, 3 float, 4 string, 5 a list of values.
struct QueuedMessageValue {
    enum Kind : int32_t { kInteger = 2, kFloat = 3, kString = 4, kList = 5 };
    int32_t kind = kString;
    int32_t integer = -1;
    float real = -1.0f;
    CountedString text; // keeps its length: embedded NUL bytes stay
    std::vector<QueuedMessageValue> children;
};

struct QueuedSendMessage {
    // Copies of the caller's texts; a null text is kept as no text (delivery reads it as empty).
    CountedString objectName;
    CountedString methodName;
    QueuedMessageValue argument;
    bool queuedDuringDelivery = false; // queued by the delivering thread while a delivery ran
};

class SendMessageQueue;

// Copies the three texts and queues them (a string argument); safe on any thread. Null texts count as empty.
// A message longer than the 32-bit length a queued text keeps is refused with an error.
void QueueSendMessage(const char* objectName, const char* methodName, const char* message);
// The same with a message of explicit length.
void QueueSendMessage(const char* objectName, const char* methodName, const char* message, size_t messageLength);
// The process-wide queue, made on first use.
SendMessageQueue& GetSendMessageQueue();
// Delivers what is queued (main thread, once per frame). Script code runs without the queue's lock held, so other
// threads queue meanwhile (their messages wait for the next frame); messages the delivering thread queues during
// the delivery are delivered in the same pass, for a bounded number of rounds.
void DeliverQueuedSendMessages(SendMessageQueue& queue);
int GetQueuedSendMessageCount();
// The player loop's entry for the delivery (PlayerHooks::deliverQueuedSendMessages); the script runtime start
// installs it and its shut-down removes it.
void InstallQueuedSendMessagesPlayerHook();
void RemoveQueuedSendMessagesPlayerHook();

