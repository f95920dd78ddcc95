#pragma once

#include <cstdint>
#include <vector>

class Object;
class MessageDefinition;
struct MessageArgument;

using MessageHandlerFunction = void (*)(Object* receiver, int32_t messageID, MessageArgument& argument);
using MessageAcceptQuery = bool (*)(Object* receiver, int32_t messageID, MessageArgument& argument);

// Which messages one class handles: own handlers indexed by message ID (with the parameter type each expects,
// 0 = any), and optionally a fallback handler that serves every script message without an own handler.
class ClassMessageTable {
public:
    // A later registration of the same message replaces the earlier one. Negative IDs are refused (reported).
    void SetHandler(int32_t messageID, MessageHandlerFunction handler, int32_t parameterType);
    void SetFallback(MessageHandlerFunction fallback, MessageAcceptQuery acceptQuery);
    // Fills this table's empty slots (and a missing fallback) from a base class's table.
    void InheritFrom(const ClassMessageTable& base);

    bool HasHandlerFor(const MessageDefinition& definition) const;
    // Calls the own handler, else the fallback. Callers dispatch after MessageHandler::ClassHandles said yes.
    void Dispatch(Object* receiver, int32_t messageID, MessageArgument& argument) const;
    // Whether the receiver will really take the message: an own handler always does; a fallback asks its query.
    bool ReceiverAccepts(Object* receiver, const MessageDefinition& definition) const;

    MessageHandlerFunction GetHandler(int32_t messageID) const;
    int32_t GetParameterType(int32_t messageID) const;
    int32_t GetLength() const { return int32_t(m_Handlers.size()); }
    MessageHandlerFunction GetFallback() const { return m_Fallback; }
    MessageAcceptQuery GetAcceptQuery() const { return m_AcceptQuery; }

private:
    std::vector<MessageHandlerFunction> m_Handlers;
    std::vector<int32_t> m_ParameterTypes; // always as long as m_Handlers
    MessageHandlerFunction m_Fallback = nullptr;
    MessageAcceptQuery m_AcceptQuery = nullptr;
};
