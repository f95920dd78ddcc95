#pragma once

#include <cstdint>

#include "engine/core/object/gameobject/Component.h"

// A component that can be switched on and off and that takes part in the per-frame update passes. It is in its
// managers exactly while it is enabled and its game object is active in the hierarchy; each derived class decides
// which managers it joins, and with which execution order, in AddToManager and leaves them in RemoveFromManager.
class Behaviour : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(Behaviour, Component, 8, true)

    Behaviour(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~Behaviour() override;

    // Component's awakening, then joins or leaves the managers as the enabled flag and the game object say.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Leaves the managers, whatever the reason for the deactivation.
    void Deactivate(DeactivateOperation operation) override;

    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    // Stores the flag and joins or leaves the managers; the current value changes nothing.
    virtual void SetEnabled(bool enabled);
    virtual void AddToManager() = 0;
    virtual void RemoveFromManager() = 0;

    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsAddedToManager() const { return m_IsAddedToManager != 0; }
    // Brings the manager membership in line with the enabled flag, for a game object `active` in the hierarchy or
    // not. The flag is set before AddToManager and cleared before RemoveFromManager.
    void UpdateEnabledState(bool active);

    // The stored form after Component's: "m_Enabled", one byte read as a switch, then padding to 4 bytes. Derived
    // classes that add no fields keep this body and its type name.
    static const char* GetTypeString() { return "Behaviour"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        // Hidden in the editor and treated as a boolean (0x1 | 0x100): the serialization layer's meta flags.
        transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
        transfer.Align();
        // A read may change the flag (GetActivationChangeCount's answers go); a write moves it for nothing.
        NoteActivationChange();
    }

    // Behaviour's class callbacks: the four update managers live from initialisation to clean-up.
    static void InitializeClass();
    static void CleanupClass();

private:
    bool IsGameObjectActive();

    uint8_t m_Enabled = 1;
    uint8_t m_IsAddedToManager = 0;
};
