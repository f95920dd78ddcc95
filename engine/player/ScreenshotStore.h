#pragma once

#include <string>

// Captures the rendered frame into a PNG file. A request names a path and a supersize factor; the host shell asks
// IsScreenshotPending before it presents a frame and then runs CapturePendingScreenshot, which reads the frame back
// (or renders it again N x N times with sub-pixel projection offsets for a supersized image) and hands the image to
// one screenshot thread that converts and writes it. Capture runs on the main thread; at most one store runs.

// Queues a capture of the next presented frame; a later request replaces an earlier one not yet taken. A factor
// below 2 captures at window size.
void RequestScreenshot(const std::string& path, int superSize);
bool IsScreenshotPending();
void CapturePendingScreenshot();
// Engine shut-down: waits for a store still writing, then ends the thread.
void StopScreenshotThread();
