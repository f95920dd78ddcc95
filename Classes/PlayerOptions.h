#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The player program's own flags; the rest go to the platform layer.
struct PlayerOptions {
    int64_t frames = -1;       // end the application after this many frames (-1: run until it quits)
    bool capture = false;      // write the last of those frames (or the next presented one) to a PNG
    std::string capturePath;   // empty: "player-frame.png" in the platform's capture folder
};

// Takes "--frames N", "--frames=N", "--capture" and "--capture=FILE" out of argv; `rest` keeps the program name
// and every other argument (pointers into argv). False with `error` on a bad value.
bool ParsePlayerOptions(int argc, char** argv, PlayerOptions& out, std::vector<char*>& rest, std::string& error);

// The options of this run, read by the frame driver.
void SetPlayerRunOptions(const PlayerOptions& options);
const PlayerOptions& GetPlayerRunOptions();
