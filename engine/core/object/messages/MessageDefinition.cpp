/*
 * Links message definitions into a doubly linked list as they are constructed and unlinks them as
 * they are destroyed. A definition's list pointer names the list that holds it, or is null, and
 * Append, Remove and the destructor all go by it. Definitions built without a list join the
 * process-wide one, which the message handler later walks to assign IDs.
 */
#include "engine/core/object/messages/MessageDefinition.h"

#include "engine/core/object/messages/Messages.h"

namespace {
// Constant-initialised, so definitions in any translation unit can register from their static initialisers.
constinit MessageDefinitionList gRegisteredDefinitions;
} // namespace

MessageDefinitionList& GetRegisteredMessageDefinitions() {
    // The built-in vocabulary lives in its own file; calling into it keeps that file, and with it the
    // registration of the built-in definitions, in every program that uses messages.
    LinkBuiltinMessages();
    return gRegisteredDefinitions;
}

void ReleaseMessageDefinitionRegistry() {
    gRegisteredDefinitions.Clear();
}

MessageDefinition::MessageDefinition(const char* messageName, int32_t messageOptions, int32_t messageParameterType,
                                     const char* scriptClass)
    : MessageDefinition(messageName, messageOptions, messageParameterType, scriptClass, gRegisteredDefinitions) {}

MessageDefinition::MessageDefinition(const char* messageName, int32_t messageOptions, int32_t messageParameterType,
                                     const char* scriptClass, MessageDefinitionList& list)
    : name(messageName), scriptParameterClass(scriptClass), messageID(-1), parameterType(messageParameterType),
      options(messageOptions) {
    list.Append(*this);
}

// The link fields keep their null defaults, so a copy's destructor touches no list.
MessageDefinition::MessageDefinition(const MessageDefinition& other)
    : name(other.name), scriptParameterClass(other.scriptParameterClass), messageID(other.messageID),
      parameterType(other.parameterType), options(other.options) {}

// The target's own links are left alone: a registered definition keeps its place in its list and
// only its content changes.
MessageDefinition& MessageDefinition::operator=(const MessageDefinition& other) {
    name = other.name;
    scriptParameterClass = other.scriptParameterClass;
    messageID = other.messageID;
    parameterType = other.parameterType;
    options = other.options;
    return *this;
}

MessageDefinition::~MessageDefinition() {
    if (m_List != nullptr)
        m_List->Remove(*this);
}

void MessageDefinitionList::Append(MessageDefinition& definition) {
    // Leaving the old list first keeps a definition in at most one list. Appending it again to the
    // same list moves it to the end.
    if (definition.m_List != nullptr)
        definition.m_List->Remove(definition);
    definition.m_List = this;
    definition.m_Previous = m_Last;
    definition.m_Next = nullptr;
    if (m_Last != nullptr)
        m_Last->m_Next = &definition;
    else
        m_First = &definition;
    m_Last = &definition;
    ++m_Count;
}

void MessageDefinitionList::Remove(MessageDefinition& definition) {
    // Makes a second removal, or one asked of the wrong list, a no-op that leaves the links and
    // the count intact.
    if (definition.m_List != this)
        return;
    if (definition.m_Previous != nullptr)
        definition.m_Previous->m_Next = definition.m_Next;
    else
        m_First = definition.m_Next;
    if (definition.m_Next != nullptr)
        definition.m_Next->m_Previous = definition.m_Previous;
    else
        m_Last = definition.m_Previous;
    // With the list pointer null, the definition's destructor no longer reaches for a list that
    // may be gone by then.
    definition.m_List = nullptr;
    definition.m_Previous = nullptr;
    definition.m_Next = nullptr;
    --m_Count;
}

void MessageDefinitionList::Clear() {
    while (m_First != nullptr)
        Remove(*m_First);
}
