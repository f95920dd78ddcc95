#include "engine/script/QueuedSendMessages.h"

#include <utility>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/core/object/hooks/ScriptCalls.h"
#include "engine/core/threads/Mutex.h"
#include "engine/core/threads/Thread.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/PlayerHooks.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingBackend.h"
#include "platform/runtime/ScriptTraits.h"

// The queue: a recursive mutex around the records in arrival order.
class SendMessageQueue {
public:
    Mutex mutex;
    std::vector<QueuedSendMessage> messages;
    // Set while a delivery runs, to the delivering thread (messages it queues meanwhile belong to this pass).
    bool delivering = false;
    Thread::ThreadID deliveringThread{};
};

namespace {

// Script code that queues from every delivery would otherwise keep one pass going for ever.
constexpr int kMaxRoundsPerDelivery = 16;

Thread::ThreadID CurrentThreadKey() {
    return Thread::GetCurrentThreadID();
}

Ref<System::Object> MakeArgument(const QueuedMessageValue& value) {
    switch (value.kind) {
    case QueuedMessageValue::kInteger:
        return MakeRef<System::Boxed<int32_t>>(value.integer);
    case QueuedMessageValue::kFloat:
        return MakeRef<System::Boxed<float>>(value.real);
    case QueuedMessageValue::kString:
        return ScriptValue::FromString(ScriptingStringNewLength(value.text.c_str(), size_t(value.text.GetLength()))).ToObject();
    default:
        return nullptr;
    }
}

void Deliver(const QueuedSendMessage& message) {
    Transform* transform = FindActiveTransformWithPath(message.objectName.c_str());
    GameObject* gameObject = transform != nullptr ? transform->GetGameObject() : nullptr;
    if (gameObject == nullptr) {
        PrintfConsole("SendMessage: object %s not found!\n", message.objectName.c_str());
        return;
    }
    // The same walk as the script API's SendMessage; the argument is held here for the length of the calls.
    const Ref<System::Object> argument = MakeArgument(message.argument);
    if (!CallScriptMethodOnGameObject(*gameObject, message.methodName.c_str(),
                                      reinterpret_cast<ScriptingObject*>(argument.Get())))
        PrintfConsole("SendMessage: object %s does not have receiver for function %s!\n", message.objectName.c_str(),
                      message.methodName.c_str());
}

void Enqueue(QueuedSendMessage message) {
    SendMessageQueue& queue = GetSendMessageQueue();
    Mutex::AutoLock lock(queue.mutex);
    message.queuedDuringDelivery = queue.delivering && queue.deliveringThread == CurrentThreadKey();
    queue.messages.push_back(std::move(message));
}

} // namespace

void QueueSendMessage(const char* objectName, const char* methodName, const char* message) {
    QueueSendMessage(objectName, methodName, message, message != nullptr ? std::char_traits<char>::length(message) : 0);
}

void QueueSendMessage(const char* objectName, const char* methodName, const char* message, size_t messageLength) {
    if (messageLength > size_t(INT32_MAX)) {
        ErrorString("SendMessage: the message is too long to queue");
        return;
    }
    QueuedSendMessage record;
    record.objectName = CountedString(objectName, -1);
    record.methodName = CountedString(methodName, -1);
    record.argument.text = CountedString(message, int32_t(messageLength));
    Enqueue(std::move(record));
}

SendMessageQueue& GetSendMessageQueue() {
    // Never destroyed: plug-in threads may still queue during shut-down.
    static SendMessageQueue* queue = new SendMessageQueue();
    return *queue;
}

int GetQueuedSendMessageCount() {
    SendMessageQueue& queue = GetSendMessageQueue();
    Mutex::AutoLock lock(queue.mutex);
    return int(queue.messages.size());
}

void DeliverQueuedSendMessages(SendMessageQueue& queue) {
    std::vector<QueuedSendMessage> batch;
    {
        Mutex::AutoLock lock(queue.mutex);
        if (queue.delivering)
            return; // a delivery from inside a delivery: the running one takes the new records
        batch.swap(queue.messages);
        queue.delivering = true;
        queue.deliveringThread = CurrentThreadKey();
    }
    for (int round = 0; !batch.empty(); ++round) {
        // The batch is this pass's own copy: script code may queue (and the queue grow) while it runs.
        for (const QueuedSendMessage& message : batch)
            Deliver(message);
        batch.clear();
        Mutex::AutoLock lock(queue.mutex);
        if (round + 1 >= kMaxRoundsPerDelivery)
            break;
        // What the delivering thread queued meanwhile belongs to this pass; other threads' records wait.
        std::vector<QueuedSendMessage> rest;
        for (QueuedSendMessage& message : queue.messages)
            (message.queuedDuringDelivery ? batch : rest).push_back(std::move(message));
        queue.messages.swap(rest);
    }
    Mutex::AutoLock lock(queue.mutex);
    for (QueuedSendMessage& message : queue.messages)
        message.queuedDuringDelivery = false;
    queue.delivering = false;
}

namespace {
void DeliverFromPlayerLoop() {
    DeliverQueuedSendMessages(GetSendMessageQueue());
}
} // namespace

void InstallQueuedSendMessagesPlayerHook() {
    GetPlayerHooks().deliverQueuedSendMessages = &DeliverFromPlayerLoop;
}

void RemoveQueuedSendMessagesPlayerHook() {
    if (GetPlayerHooks().deliverQueuedSendMessages == &DeliverFromPlayerLoop)
        GetPlayerHooks().deliverQueuedSendMessages = nullptr;
}
