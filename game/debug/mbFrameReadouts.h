#pragma once

// Frame-rate and memory read-outs that scenes place on their objects. FPS_Counter shows the mean of the per-frame
// rates (frames per real second: the time scale over the scaled frame time) over intervals of at least 0.125 s of
// game time, the game time and a free text; a frame without game time (time scale 0) counts nothing. AllocMem shows
// the heap's figures in a box: the engine's allocators' used bytes stand for the managed heap (the runtime counts
// references and never collects, so the collection figures stay at their start); a rate over no frame time shows 0.
// FPS_Mode30 and FPS_Mode60 set the target frame rate when they start. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>
#include <string>

class FPS_Counter : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(FPS_Counter, TavroEngine::ScriptBehaviour)
public:
    // One frame of the counter: its sums, and the refreshed texts at an interval's end.
    struct State {
        float updateInterval = 0.125f;
        float accumulated = 0, timeUntilNextInterval = 0, time = 0;
        int32_t numFrames = 0;
        std::string time_s, format;
    };
    static void Step(State& s, float deltaTime, float timeScale);

    void Start();
    void Update();
    void OnGUI();
    const State& state() const { return m_state; }

    float m_updateInterval = 0.125f;
    System::String memo;

private:
    State m_state;
};

class AllocMem : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(AllocMem, TavroEngine::ScriptBehaviour)
public:
    // The read-out's text for the figures (bytes, seconds); six lines with the frame rate, five without.
    static std::string Text(int32_t allocMem, int32_t peakAlloc, int32_t collectAlloc, int32_t allocRate, float delta,
                            float lastDeltaTime, float deltaTime, bool showFPS);
    void Start();
    void OnGUI();

    bool show = true, showFPS = true, showInEditor = false;
    float lastCollect = 0, lastCollectNum = 0, delta = 0, lastDeltaTime = 0;
    int32_t allocRate = 0, lastAllocMemory = 0;
    float lastAllocSet = -9999;
    int32_t allocMem = 0, collectAlloc = 0, peakAlloc = 0;
};

class FPS_Mode30 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(FPS_Mode30, TavroEngine::ScriptBehaviour)
public:
    void Start();
    void Update() {}
};

class FPS_Mode60 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(FPS_Mode60, TavroEngine::ScriptBehaviour)
public:
    void Start();
    void Update() {}
};
