#pragma once

#include <cstdint>

class Object;
class ScriptBehaviour;
class WWW;
class AudioClip;
class AudioCustomFilter;
namespace sound {
class DSP;
}

// What core code (player loop, pause and quit, level loading, the script host) reaches of the audio module, found
// through GetIAudio (ModuleInterfaces.h); a null slot means the module is absent and the caller skips the work.
class IAudio {
public:
    virtual void SetPause(bool pause) = 0;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void StopVideoTextures() = 0;
    virtual void UpdateVideoTextures() = 0;
    virtual void PauseVideoTextures() = 0;
    virtual AudioClip* CreateAudioClipFromWWW(WWW* request, bool threeD, bool stream, bool compressed, int type) = 0;
    // The source's bytes (data, size) and its path, whose last component names the clip.
    virtual AudioClip* CreateAudioClipFromMemory(const uint8_t* data, uint32_t size, const char* path) = 0;
    virtual bool IsFormatSupportedByURL(const char* url) = 0;
    virtual sound::DSP* GetOrCreateCustomFilterDSP(AudioCustomFilter* filter) = 0;
    virtual AudioCustomFilter* CreateAudioCustomFilter(ScriptBehaviour* behaviour) = 0;
    virtual sound::DSP* GetCustomFilterDSP(AudioCustomFilter* filter) = 0;
    virtual void SetDSPBypass(sound::DSP* dsp, bool bypass) = 0;
    virtual void AwakeAudioManager(int mode) = 0;
    // Takes the filter's unit out of the mixer (waiting for a block in progress) and frees the filter; the script
    // host calls it before the behaviour goes away.
    virtual void DestroyAudioCustomFilter(AudioCustomFilter* filter) = 0;

protected:
    ~IAudio() = default;
};
