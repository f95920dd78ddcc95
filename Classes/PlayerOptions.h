#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The player program's own flags; the rest go to the platform layer.
struct PlayerOptions {
    int64_t frames = -1;     // end the application at this clock frame (60 a second; -1: run until it quits)
    bool capture = false;    // write the last of those frames (or the next presented one) to a PNG
    std::string capturePath; // empty: "player-frame.png" in the platform's capture folder
    bool help = false;       // "--help" or "-h": print the usage and exit
    bool verbose = false;    // "--verbose": print the start-up and housekeeping details too
    std::string audioWav;    // "--audio-wav=FILE": mix the sound offline at the frames' pace into this WAV file
};

// Takes "--frames N", "--frames=N", "--capture", "--capture=FILE", "--audio-wav=FILE", "--verbose" and "--help" out of
// argv; `rest` keeps the program name and every other argument (pointers into argv). False with `error` on a bad
// value, and on an option ("--name") that neither the player nor the platform layer knows: a mistyped option must not
// be ignored silently.
bool ParsePlayerOptions(int argc, char** argv, PlayerOptions& out, std::vector<char*>& rest, std::string& error);

// The text "player --help" prints: every option of the player and of the platform layer.
const char* PlayerUsageText();

// The options of this run, read by the frame driver.
void SetPlayerRunOptions(const PlayerOptions& options);
const PlayerOptions& GetPlayerRunOptions();
