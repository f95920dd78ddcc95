#pragma once

#include "platform/sound/SoundKit.h"

class WWW;

// The sound kit's file callbacks over a web request, so a clip can be read from a download (on the kit's reading
// thread). `name` is the request itself. The handle records the read position and the estimated size: the
// downloaded bytes divided by the progress while it is known, open (the largest value) while the progress is 0.
// A read beyond the bytes downloaded so far answers kErrNotReady, not the end of the file, until the download is
// done.
sound::Result WebStreamOpen(const char* name, int unicode, unsigned* fileSize, void** handle, void** userData);
sound::Result WebStreamClose(void* handle, void* userData);
sound::Result WebStreamRead(void* handle, void* buffer, unsigned size, unsigned* bytesRead, void* userData);
sound::Result WebStreamSeek(void* handle, unsigned position, void* userData);
