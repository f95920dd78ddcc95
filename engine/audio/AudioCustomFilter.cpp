#include "engine/audio/AudioCustomFilter.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/log/Log.h"
#include "engine/script/ScriptAssetCache.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/sound/SoundKit.h"

namespace {

std::vector<AudioCustomFilter*>& LiveFilters() {
    static std::vector<AudioCustomFilter*> filters;
    return filters;
}

sound::Result CustomFilterRead(sound::DSP* dsp, float* in, float* out, unsigned length, int inChannels, int) {
    void* user = nullptr;
    dsp->getUserData(&user);
    if (user != nullptr)
        static_cast<AudioCustomFilter*>(user)->Read(in, out, length, inChannels);
    return sound::kOk;
}

} // namespace

AudioCustomFilter::AudioCustomFilter(ScriptBehaviour* behaviour) : m_Behaviour(behaviour) {
    LiveFilters().push_back(this);
    CreateDSP();
}

AudioCustomFilter::~AudioCustomFilter() {
    ReleaseDSP();
    auto& filters = LiveFilters();
    filters.erase(std::remove(filters.begin(), filters.end(), this), filters.end());
}

void AudioCustomFilter::CreateDSP() {
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->GetSystem() == nullptr)
        return;
    sound::System* system = manager->GetSystem();
    sound::DspDescription description;
    description.read = CustomFilterRead;
    description.userData = this;
    sound::DSP* dsp = nullptr;
    if (!AudioManager::CheckKitCall(system->createDSP(&description, &dsp)))
        return;
    m_DSP = dsp;
    m_DSP->setBypass(true);
    m_Domain = ScriptingGetDomain();
}

sound::DSP* AudioCustomFilter::GetOrCreateDSP() {
    if (m_DSP == nullptr)
        CreateDSP();
    return m_DSP;
}

void AudioCustomFilter::ReleaseDSP() {
    if (m_DSP == nullptr)
        return;
    if (m_PlayingSource != nullptr)
        m_PlayingSource->Stop(true);
    // Releasing takes the kit's lock, so a block that is running this filter finishes first.
    AudioManager::CheckKitCall(m_DSP->release());
    m_DSP = nullptr;
}

void AudioCustomFilter::Read(const float* in, float* out, unsigned length, int inChannels) {
    if (!m_Behaviour->GetEnabled())
        return;
    m_InCallback = true;
    {
        // The mixer thread is attached to the script runtime (while a slot is free) before it touches any script
        // array, and stays attached until the block is done.
        ScriptingThreadScope scope;
        const size_t n = size_t(length) * size_t(inChannels);
        AudioManager* manager = GetAudioManagerPtr();
        ScriptBufferManager* buffers = manager != nullptr ? manager->GetScriptBuffers() : nullptr;
        if (buffers != nullptr && n > 0 && n <= size_t(INT32_MAX)) {
            // The script sees exactly the block's samples (length times channels): the shared array for the usual
            // block, an array of its own for a block of another shape.
            const Ref<System::Array<float>> array = buffers->GetDSPReadArray(int32_t(n));
            System::Array<float>* buffer = array.Get();
            std::memcpy(buffer->Data(), in, n * sizeof(float));
            const ScriptMethod* method = m_Behaviour->GetMethod(kAudioFilterReadSlot);
            TavroEngine::Object* instance = m_Behaviour->GetInstance();
            if (method != nullptr && instance != nullptr) {
                try {
                    ScriptValue arguments[2] = {ScriptValue::FromObject(Ref<System::Object>(buffer)),
                                                ScriptValue::FromInt32(inChannels)};
                    method->invoke(*method, instance, arguments, 2);
                    // At most the output block goes back, whatever the script did to the array.
                    std::memcpy(out, buffer->Data(), n * sizeof(float));
                } catch (...) {
                    LogScriptingException(std::current_exception(), m_Behaviour->GetInstanceID(), nullptr);
                }
            }
        }
    }
    m_InCallback = false;
}

void ReleaseAllAudioCustomFilterDSPs() {
    for (AudioCustomFilter* filter : std::vector<AudioCustomFilter*>(LiveFilters()))
        filter->ReleaseDSP();
}
