// The window's output: SDL2's audio device, whose callback thread runs the mixer.
#include <SDL.h>

#include "platform/sound/SystemImpl.h"

namespace sound {
namespace {

void SdlCallback(void* userData, Uint8* stream, int length) {
    auto* system = static_cast<System*>(userData);
    int channels = 2;
    system->getSoftwareFormat(nullptr, nullptr, &channels, nullptr, nullptr, nullptr);
    system->MixInto(reinterpret_cast<float*>(stream), unsigned(length / int(sizeof(float)) / channels));
}

} // namespace

int SystemImpl::CountSdlDrivers() {
    if (!sdlAudioStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return 0;
        sdlAudioStarted = true;
    }
    int count = SDL_GetNumAudioDevices(0);
    // -1: the back end cannot list its devices, but its default device can be opened.
    return count < 0 ? 1 : count;
}

Result SystemImpl::OpenSdl() {
    if (CountSdlDrivers() == 0)
        return kErrOutputInit;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(outputChannels);
    want.samples = Uint16(blockFrames);
    want.callback = SdlCallback;
    want.userdata = owner;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0)
        return kErrOutputInit;
    sampleRate = have.freq;
    sdlDevice = device;
    SDL_PauseAudioDevice(device, 0);
    return kOk;
}

void SystemImpl::CloseSdl() {
    // Closing waits for the callback to return, so it must not hold the system lock the callback takes.
    if (sdlDevice) {
        SDL_CloseAudioDevice(sdlDevice);
        sdlDevice = 0;
    }
    if (sdlAudioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioStarted = false;
    }
}

} // namespace sound
