#pragma once

#include <cstdint>

class MessageDefinitionList;

// Option bits of a message.
enum MessageOptions : int32_t {
    // Offered to a class's fallback handler (the script component's).
    kSendToScripts = 1,
    // Takes no part in ID assignment: keeps ID -1 and no class can handle it.
    kDontAssignMessageID = 2,
    // The script fallback does not deliver it to a disabled script behaviour.
    kDontSendToDisabled = 4,
};

// What a message's argument is. Any other non-zero value is the class ID of the engine object passed.
enum MessageParameterType : int32_t {
    kNoParameter = 0,
    kIntParameter = 100000,
    kBoolParameter = 100001,
    kFloatParameter = 100002,
    kScriptObjectParameter = 100003,
    kCollisionParameter = 100004,
    kVelocityChangeParameter = 100005, // engine-internal record, never offered to scripts
    kRootMotionParameter = 100006,     // engine-internal record, never offered to scripts
    kCollision2DParameter = 100007,
};

// One message of the engine's vocabulary ("OnTriggerEnter", ...). The global definitions register themselves in
// construction order; at engine start they get dense IDs in byte-wise name order. A copy carries the five fields
// and is not registered.
class MessageDefinition {
public:
    MessageDefinition() = default;
    MessageDefinition(const char* messageName, int32_t messageOptions, int32_t messageParameterType,
                      const char* scriptClass = nullptr);
    // Registers into the given list instead of the process-wide one (tests build their own vocabularies).
    MessageDefinition(const char* messageName, int32_t messageOptions, int32_t messageParameterType,
                      const char* scriptClass, MessageDefinitionList& list);
    MessageDefinition(const MessageDefinition& other);
    MessageDefinition& operator=(const MessageDefinition& other);
    ~MessageDefinition();

    const MessageDefinition* NextRegistered() const { return m_Next; }
    MessageDefinition* NextRegistered() { return m_Next; }

    const char* name = nullptr;
    // For messages whose argument scripts receive as a named type: that class in the script namespace.
    const char* scriptParameterClass = nullptr;
    int32_t messageID = -1;
    int32_t parameterType = kNoParameter;
    int32_t options = 0;

private:
    friend class MessageDefinitionList;
    MessageDefinitionList* m_List = nullptr;
    MessageDefinition* m_Previous = nullptr;
    MessageDefinition* m_Next = nullptr;
};

// The registry of definitions, in construction order. The links live in the definitions themselves, so static
// initialisers register without allocating, and a definition that goes away unlinks itself.
class MessageDefinitionList {
public:
    constexpr MessageDefinitionList() = default;
    MessageDefinitionList(const MessageDefinitionList&) = delete;
    MessageDefinitionList& operator=(const MessageDefinitionList&) = delete;
    ~MessageDefinitionList() { Clear(); }

    void Append(MessageDefinition& definition);
    void Remove(MessageDefinition& definition);
    // Unlinks every definition; the definitions themselves stay.
    void Clear();

    MessageDefinition* First() { return m_First; }
    const MessageDefinition* First() const { return m_First; }
    int Count() const { return m_Count; }

private:
    MessageDefinition* m_First = nullptr;
    MessageDefinition* m_Last = nullptr;
    int m_Count = 0;
};

MessageDefinitionList& GetRegisteredMessageDefinitions();
// Engine shut-down: empties the registry.
void ReleaseMessageDefinitionRegistry();
