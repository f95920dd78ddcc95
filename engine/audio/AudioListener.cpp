/*
 * Feeds the audio manager the listener's position, velocity and orientation, and routes the
 * filters on its game object into a group that the manager owns. Enabling records the starting
 * position, registers the listener and routes the filters; adding a component routes them again.
 * After that either Update or FixedUpdate, never both for one mode, sends the movement.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioCustomFilter.h"
#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/TimeManager.h"
#include "engine/script/ScriptBehaviour.h"
#include "platform/sound/SoundKit.h"

namespace {

void OnListenerDidAddComponent(Object* receiver, int, MessageArgument&) {
    static_cast<AudioListener*>(receiver)->ApplyFilters();
}

// A vector too short to normalize gives zero, which avoids dividing by a length near zero.
Vector3f NormalizedOrZero(const Vector3f& v) { return Magnitude(v) > 1e-05f ? Normalize(v) : Vector3f(0, 0, 0); }

} // namespace

AudioListener::AudioListener(MemLabelId label, ObjectCreationMode mode) : AudioBehaviour(label, mode), m_ListNode(this) {}

AudioListener::~AudioListener() {
    // The manager may already be gone at shutdown, so the list node is also unlinked separately
    // below.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioListener(this);
    m_ListNode.RemoveFromList();
}

void AudioListener::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnDidAddComponent, &OnListenerDidAddComponent, 0);
}

void AudioListener::AddToManager() {
    // Starts the velocity from the current place; otherwise the first update would count the
    // distance from an old position as movement.
    if (GetGameObject() != nullptr && GetGameObject()->GetTransform() != nullptr)
        m_LastPosition = GetGameObject()->GetTransform()->GetPosition();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddAudioListener(this);
    ApplyFilters();
}

void AudioListener::RemoveFromManager() {
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioListener(this);
}

void AudioListener::Update() {
    // Mode 0 means undecided: the first of Update or FixedUpdate to run settles it, and the choice
    // is kept.
    if (m_VelocityUpdateMode == 0 && GetGameObject() != nullptr)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(*GetGameObject());
    if (m_VelocityUpdateMode == 2)
        UpdateAttributes();
}

void AudioListener::FixedUpdate() {
    if (m_VelocityUpdateMode == 0 && GetGameObject() != nullptr)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(*GetGameObject());
    // Mode 1 follows the fixed step, mode 2 the frame update.
    if (m_VelocityUpdateMode == 1)
        UpdateAttributes();
}

void AudioListener::ApplyFilters() {
    AudioManager* manager = GetAudioManagerPtr();
    GameObject* go = GetGameObject();
    if (manager == nullptr || manager->GetFXIgnoreVolumeGroup() == nullptr || go == nullptr)
        return;
    // Keeps a script filter made during this walk from also routing itself.
    AudioFilterRoutingScope routing;
    for (int i = 0; i < go->GetComponentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (c == nullptr)
            continue;
        sound::DSP* unit = nullptr;
        if (Object::IsDerivedFrom(c->GetClassID(), AudioFilter::kClassID))
            unit = static_cast<AudioFilter*>(c)->GetOrCreateDSP();
        if (unit == nullptr && Object::IsDerivedFrom(c->GetClassID(), ScriptBehaviour::kClassID))
            unit = static_cast<ScriptBehaviour*>(c)->GetOrCreateAudioCustomFilterDSP(true);
        if (unit == nullptr)
            continue;
        // Taking the unit out first lets the walk be repeated without adding a unit twice, and
        // puts the units back in component order.
        AudioManager::CheckKitCall(unit->remove());
        AudioManager::CheckKitCall(manager->GetFXIgnoreVolumeGroup()->addDSP(unit));
    }
}

// Covers the built-in filters only; script filters have their own release.
void AudioListener::ReleaseFilterDSPs() {
    GameObject* go = GetGameObject();
    if (go == nullptr)
        return;
    for (int i = 0; i < go->GetComponentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (c != nullptr && Object::IsDerivedFrom(c->GetClassID(), AudioFilter::kClassID))
            static_cast<AudioFilter*>(c)->ReleaseDSP();
    }
}

void AudioListener::UpdateAttributes() {
    GameObject* go = GetGameObject();
    Transform* transform = go != nullptr ? go->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    const Vector3f position = transform->GetPosition();
    TimeManager* time = GetTimeManagerPtr();
    // Distance moved times the inverse time step: 0.5 units at 50 steps per second gives 25 units
    // per second. Without a time manager the velocity is zero.
    const Vector3f velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    const Quaternionf rotation = transform->GetRotation();
    const Vector3f up = NormalizedOrZero(RotateVectorByQuat(rotation, Vector3f(0, 1, 0)));
    const Vector3f forward = NormalizedOrZero(RotateVectorByQuat(rotation, Vector3f(0, 0, 1)));
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->UpdateListenerAttributes(position, velocity, up, forward);
    // Stored even without a manager, so the next velocity covers one step only.
    m_LastPosition = position;
}
