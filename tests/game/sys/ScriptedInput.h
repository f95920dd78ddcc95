#pragma once

// Scripted input for the game-layer tests: the headless platform with a landscape phone of 568 x 320 points at
// scale 2 (1136 x 640 pixels) whose game view hands every touch to the engine's touch tracking, hardware keys
// handed to the engine by name, and an input manager in the context. Input lines are the platform's JSON-lines
// input file; Deliver runs one frame's input hand-over. Start and Stop bracket a test.

#include <cstdint>
#include <memory>
#include <string>

class InputManager;

namespace GameSysTests {

class ScriptedInput {
public:
    ScriptedInput();
    ~ScriptedInput();
    // `folder`: a scratch folder of the test (home, captures, the input file).
    bool Start(const std::string& folder);
    void Stop();
    bool Load(const std::string& lines);
    // The next frame: the frame's input cleared, the script's events of that frame delivered and processed.
    void Deliver();
    // The next `clockFrames` clock frames as one rendered frame, as the player presents one frame every second
    // clock frame: the frame's input cleared, the events of all of them delivered, then one hand-over.
    void Deliver(int clockFrames);

    InputManager* input() const { return m_Input; }
    int64_t frame() const { return m_Frame; }

    // A touch event at 2D-layer world (x, y) on the 1136 x 640 screen (points: half the pixels, y down).
    static std::string Touch(int64_t frame, const char* phase, float wx, float wy);
    // A press and lift at world (x, y): began on `frame`, ended on the next.
    static std::string Tap(int64_t frame, float wx, float wy);

private:
    struct Platform;
    std::unique_ptr<Platform> m_Platform;
    std::string m_Folder;
    InputManager* m_Input = nullptr;
    int64_t m_Frame = 0;
};

} // namespace GameSysTests
