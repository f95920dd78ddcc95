/*
 * Draws frame-rate and memory figures through immediate-mode GUI calls, and sets the target frame
 * rate. FPS_Counter splits the work: Update passes the frame's times to Step, which refreshes the
 * texts in the state, and OnGUI draws whatever texts are there. AllocMem has no Update: its GUI
 * pass samples the allocators, updates peak and growth, then builds and draws the text. Each
 * read-out keeps its figures in its own members, while the target frame rate belongs to the whole
 * application.
 */
#include "game/debug/mbFrameReadouts.h"

#include "engine/core/memory/BaseAllocator.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/gui/api/GUI.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Time.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <climits>
#include <cstdio>

using TavroEngine::GUI;
using TavroEngine::Rect;
using TavroEngine::Time;

namespace {
// The pattern must take exactly one double; text beyond 63 characters is cut off.
std::string Format(const char* pattern, double v) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}
// The engine allocators' used bytes, within 32 bits.
int32_t AllocatedBytes() {
    MemoryManager& mm = GetMemoryManager();
    // Summed in 64 bits and then capped, so 3,000,000,000 bytes give 2,147,483,647 instead of a
    // negative count.
    uint64_t used = 0;
    for (int i = 0; i < mm.GetAllocatorCount(); ++i)
        if (const BaseAllocator* a = mm.GetAllocatorAt(i))
            used += a->GetUsedSize();
    return used > uint64_t(INT32_MAX) ? INT32_MAX : int32_t(used);
}
} // namespace

void FPS_Counter::Step(State& s, float deltaTime, float timeScale) {
    s.time += deltaTime;
    s.time_s = Format("Time: %.4f", double(s.time));
    // A frame without game time is not counted (its rate would divide by zero).
    if (deltaTime <= 0)
        return;
    s.timeUntilNextInterval -= deltaTime;
    // Dividing the scale by the scaled time gives the real rate: at half speed a 60 fps frame has
    // deltaTime 1/120, and 0.5 / (1/120) is 60 again.
    s.accumulated += timeScale / deltaTime;
    ++s.numFrames;
    if (s.timeUntilNextInterval > 0)
        return;
    s.format = Format("FPS: %.2f", double(s.accumulated / float(s.numFrames)));
    // The overshoot is dropped, not carried over: at 1/60 s a frame, 0.125 s runs out on the
    // eighth frame, and the next interval starts again at the full 0.125 s.
    s.timeUntilNextInterval = s.updateInterval;
    s.accumulated = 0;
    s.numFrames = 0;
}

// Without this the countdown would start at 0 and the first counted frame would end an interval by
// itself. The interval is copied once, so a later change to m_updateInterval has no effect on the
// running counter.
void FPS_Counter::Start() {
    m_state.updateInterval = m_updateInterval;
    m_state.timeUntilNextInterval = m_updateInterval;
}

void FPS_Counter::Update() {
    Step(m_state, Time::deltaTime(), Time::timeScale());
}

void FPS_Counter::OnGUI() {
    if (!m_state.format.empty())
        GUI::Label(Rect(0, 0, 100, 30), System::String::FromUTF8(m_state.format));
    if (!m_state.time_s.empty())
        GUI::Label(Rect(0, 20, 100, 30), System::String::FromUTF8(m_state.time_s));
    if (!memo.IsNull())
        GUI::Label(Rect(0, 40, 1000, 200), memo);
}

std::string AllocMem::Text(int32_t allocMem, int32_t peakAlloc, int32_t collectAlloc, int32_t allocRate, float delta,
                           float lastDeltaTime, float deltaTime, bool showFPS) {
    const auto rate = [](float dt) { return dt > 0 ? 1.0 / double(dt) : 0.0; };
    std::string t = "Currently allocated\t\t\t" + Format("%.0f", allocMem / 1e6) + "mb\n";
    t += "Peak allocated\t\t\t\t" + Format("%.0f", peakAlloc / 1e6) + "mb (last\tcollect " +
         Format("%.0f", collectAlloc / 1e6) + " mb)\n";
    t += "Allocation rate\t\t\t\t" + Format("%.1f", allocRate / 1e6) + "mb\n";
    t += "Collection frequency\t\t" + Format("%.2f", double(delta)) + "s\n";
    t += "Last collect delta\t\t\t" + Format("%.3f", double(lastDeltaTime)) + "s (" +
         Format("%.1f", rate(lastDeltaTime)) + " fps)";
    if (showFPS)
        t += "\n" + Format("%.1f", rate(deltaTime)) + " fps";
    return t;
}

void AllocMem::Start() {
    set_useGUILayout(false);
}

void AllocMem::OnGUI() {
    if (!show || (!TavroEngine::Application::isPlaying() && !showInEditor))
        return;
    // No collector: the collection count never moves from 0, so the collection figures keep their start.
    const float collections = 0;
    if (collections != lastCollectNum) {
        lastCollectNum = collections;
        delta = Time::realtimeSinceStartup() - lastCollect;
        lastCollect = Time::realtimeSinceStartup();
        lastDeltaTime = Time::deltaTime();
        collectAlloc = allocMem;
    }
    allocMem = AllocatedBytes();
    if (allocMem > peakAlloc)
        peakAlloc = allocMem;
    // The first pass always samples, because lastAllocSet starts at -9999; with lastAllocMemory
    // still 0, that first growth is the whole amount in use.
    if (Time::realtimeSinceStartup() - lastAllocSet > 0.3f) {
        const int32_t d = allocMem - lastAllocMemory;
        lastAllocMemory = allocMem;
        lastAllocSet = Time::realtimeSinceStartup();
        // A shrinking total keeps the last growth figure on display.
        if (d >= 0)
            allocRate = d;
    }
    const std::string text =
        Text(allocMem, peakAlloc, collectAlloc, allocRate, delta, lastDeltaTime, Time::deltaTime(), showFPS);
    GUI::Box(Rect(5, 5, 310, showFPS ? 96.0f : 80.0f), System::String(u""));
    GUI::Label(Rect(10, 5, 1000, 200), System::String::FromUTF8(text));
}

void FPS_Mode30::Start() {
    TavroEngine::Application::set_targetFrameRate(30);
}
void FPS_Mode60::Start() {
    TavroEngine::Application::set_targetFrameRate(60);
}

TAVRO_REGISTER_SCRIPT_CLASS(FPS_Counter, "", "Tovrin1.dll") {
    klass.Fields<&FPS_Counter::m_updateInterval, &FPS_Counter::memo>();
}
TAVRO_REGISTER_SCRIPT_CLASS(AllocMem, "", "Tovrin1.dll") {
    klass.Fields<&AllocMem::show, &AllocMem::showFPS, &AllocMem::showInEditor>();
}
TAVRO_REGISTER_SCRIPT_CLASS(FPS_Mode30, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(FPS_Mode60, "", "Tovrin1.dll") {}
