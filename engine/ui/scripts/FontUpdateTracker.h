#pragma once

#include "engine/text/api/TextScripting.h"

// Keeps, per font, the enabled texts that draw with it, and installs one texture-rebuild callback per font (the
// first time a text of that font is tracked; kept for the life of the process): when the engine rebuilds a dynamic
// font's glyph texture, every text of the font rebuilds its mesh. Main thread only.
namespace TavroEngine::UI {

class Text;

class FontUpdateTracker {
public:
    // Texts without a font are neither tracked nor untracked; tracking twice keeps one entry.
    static void TrackText(Text* text);
    static void UntrackText(Text* text);
    // The texts tracked for a font, in tracking order (tests read it).
    static int32_t TrackedCount(const Obj<Font>& font);

private:
    // A new texture-rebuild callback bound to the font: it tells the font's texts.
    static FontTextureRebuildCallback RebuildForFont(const Obj<Font>& font);
};

} // namespace TavroEngine::UI
