/*
 * Keeps two process-wide values behind free functions: the installed image loader, tested for null
 * before LoadImageIntoNewTexture calls through it, and the permission to read the screen.
 */
#include "engine/render/ImageTexture.h"

#include <atomic>

#include "engine/core/log/Log.h"

namespace {

LoadImageIntoNewTextureFunction gLoadImage = nullptr;
// Atomic, so threads may read and change it without a lock.
std::atomic<bool> gScreenReadAllowed{true};

} // namespace

void SetLoadImageIntoNewTextureFunction(LoadImageIntoNewTextureFunction function) {
    gLoadImage = function;
}

Object* LoadImageIntoNewTexture(const uint8_t* data, size_t size, bool markNonReadable, bool readAllowed) {
    if (gLoadImage == nullptr) {
        ErrorString("Textures cannot be made from image data: this build has no texture module");
        return nullptr;
    }
    return gLoadImage(data, size, markNonReadable, readAllowed);
}

bool IsScreenReadAllowed() {
    return gScreenReadAllowed.load();
}

void SetScreenReadAllowed(bool allowed) {
    gScreenReadAllowed.store(allowed);
}
