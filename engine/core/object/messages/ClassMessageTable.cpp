#include "engine/core/object/messages/ClassMessageTable.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageDefinition.h"
#include "engine/core/utility/StringUtilities.h"

void ClassMessageTable::SetHandler(int32_t messageID, MessageHandlerFunction handler, int32_t parameterType) {
    if (messageID < 0) {
        const std::string text =
            FormatString("A message handler cannot be registered for message ID %d: the message has no ID", messageID);
        ErrorString(text.c_str());
        return;
    }
    if (size_t(messageID) >= m_Handlers.size()) {
        m_Handlers.resize(size_t(messageID) + 1, nullptr);
        m_ParameterTypes.resize(size_t(messageID) + 1, 0);
    }
    m_Handlers[size_t(messageID)] = handler;
    m_ParameterTypes[size_t(messageID)] = parameterType;
}

void ClassMessageTable::SetFallback(MessageHandlerFunction fallback, MessageAcceptQuery acceptQuery) {
    m_Fallback = fallback;
    m_AcceptQuery = acceptQuery;
}

void ClassMessageTable::InheritFrom(const ClassMessageTable& base) {
    if (base.m_Handlers.size() > m_Handlers.size()) {
        m_Handlers.resize(base.m_Handlers.size(), nullptr);
        m_ParameterTypes.resize(base.m_Handlers.size(), 0);
    }
    for (size_t i = 0; i < base.m_Handlers.size(); ++i) {
        if (m_Handlers[i] == nullptr) {
            m_Handlers[i] = base.m_Handlers[i];
            m_ParameterTypes[i] = base.m_ParameterTypes[i];
        }
    }
    if (m_Fallback == nullptr) {
        m_Fallback = base.m_Fallback;
        m_AcceptQuery = base.m_AcceptQuery;
    }
}

MessageHandlerFunction ClassMessageTable::GetHandler(int32_t messageID) const {
    return messageID >= 0 && size_t(messageID) < m_Handlers.size() ? m_Handlers[size_t(messageID)] : nullptr;
}

int32_t ClassMessageTable::GetParameterType(int32_t messageID) const {
    return messageID >= 0 && size_t(messageID) < m_ParameterTypes.size() ? m_ParameterTypes[size_t(messageID)] : 0;
}

bool ClassMessageTable::HasHandlerFor(const MessageDefinition& definition) const {
    if (GetHandler(definition.messageID) != nullptr)
        return true;
    if (m_Fallback != nullptr)
        return (definition.options & kSendToScripts) != 0;
    return false;
}

void ClassMessageTable::Dispatch(Object* receiver, int32_t messageID, MessageArgument& argument) const {
    if (MessageHandlerFunction handler = GetHandler(messageID))
        handler(receiver, messageID, argument);
    else if (m_Fallback != nullptr)
        m_Fallback(receiver, messageID, argument);
}

bool ClassMessageTable::ReceiverAccepts(Object* receiver, const MessageDefinition& definition) const {
    if (GetHandler(definition.messageID) != nullptr)
        return true;
    if (m_Fallback == nullptr || (definition.options & kSendToScripts) == 0)
        return false;
    if (m_AcceptQuery == nullptr)
        return true;
    MessageArgument none;
    return m_AcceptQuery(receiver, definition.messageID, none);
}
