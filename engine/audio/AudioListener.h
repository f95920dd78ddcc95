#pragma once

#include "engine/audio/AudioSource.h"

// The ear of the scene: every frame (or fixed step, when it moves with a rigid body) it gives the kit its position,
// velocity and orientation, and it routes the filters on its game object (script filters included) into the
// manager's "FX_IgnoreVol" group, so they act on every sound through the FX groups. Main thread only.
class AudioListener : public AudioBehaviour {
    TAVRO_DECLARE_OBJECT_CLASS(AudioListener, AudioBehaviour, 81, false)

    AudioListener(MemLabelId label, ObjectCreationMode mode);
    ~AudioListener() override;

    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    static void InitializeClass();

    static const char* GetTypeString() { return "AudioListener"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    void ApplyFilters();
    void ReleaseFilterDSPs();
    void UpdateAttributes();
    // The world position of the last attribute update.
    const Vector3f& GetPosition() const { return m_LastPosition; }
    ListNode<AudioListener>& GetListNode() { return m_ListNode; }

private:
    Vector3f m_LastPosition = Vector3f(0, 0, 0);
    int m_VelocityUpdateMode = 0;
    ListNode<AudioListener> m_ListNode;
};
