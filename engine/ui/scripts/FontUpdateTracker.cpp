#include "engine/ui/scripts/FontUpdateTracker.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/ui/scripts/Text.h"

namespace TavroEngine::UI {

namespace {

struct TrackedFont {
    Obj<Font> font;
    std::vector<Obj<Text>> texts;
};

// By font instance ID; an entry, once made, stays.
std::unordered_map<int32_t, TrackedFont>& TrackedFonts() {
    static auto* s_Tracked = new std::unordered_map<int32_t, TrackedFont>();
    return *s_Tracked;
}

// The body of a font's callback: every text listed for the font rebuilds.
void TellTextsOfFont(int32_t fontID) {
    auto it = TrackedFonts().find(fontID);
    if (it == TrackedFonts().end())
        return;
    // A copy: a text may untrack itself (or others) while told. A text destroyed while listed is dropped here,
    // which is what telling it would do.
    std::vector<Obj<Text>>& listed = it->second.texts;
    listed.erase(std::remove_if(listed.begin(), listed.end(), [](const Obj<Text>& t) { return !t; }), listed.end());
    const std::vector<Obj<Text>> texts = listed;
    for (const Obj<Text>& text : texts)
        if (Text* t = text.Get())
            t->FontTextureChanged();
}

} // namespace

FontTextureRebuildCallback FontUpdateTracker::RebuildForFont(const Obj<Font>& font) {
    // Bound to the font; the font is looked up again when it runs, so texts tracked later are told too.
    return FontTextureRebuildCallback(font, [](Font& f) { TellTextsOfFont(f.GetInstanceID()); });
}

void FontUpdateTracker::TrackText(Text* text) {
    const Obj<Font> font = text->font();
    if (!font)
        return;
    const int32_t fontID = font->GetInstanceID();
    auto it = TrackedFonts().find(fontID);
    if (it == TrackedFonts().end()) {
        it = TrackedFonts().emplace(fontID, TrackedFont{font, {}}).first;
        font->set_textureRebuildCallback(font->textureRebuildCallback() + RebuildForFont(font));
    }
    std::vector<Obj<Text>>& texts = it->second.texts;
    const Obj<Text> handle(text);
    if (std::find_if(texts.begin(), texts.end(), [&](const Obj<Text>& t) {
            return t.GetInstanceID() == handle.GetInstanceID();
        }) == texts.end())
        texts.push_back(handle);
}

void FontUpdateTracker::UntrackText(Text* text) {
    const Obj<Font> font = text->font();
    if (!font)
        return;
    auto it = TrackedFonts().find(font->GetInstanceID());
    if (it == TrackedFonts().end())
        return;
    std::vector<Obj<Text>>& texts = it->second.texts;
    const int32_t textID = text->GetInstanceID();
    auto found =
        std::find_if(texts.begin(), texts.end(), [&](const Obj<Text>& t) { return t.GetInstanceID() == textID; });
    if (found != texts.end())
        texts.erase(found);
}

int32_t FontUpdateTracker::TrackedCount(const Obj<Font>& font) {
    if (!font)
        return 0;
    auto it = TrackedFonts().find(font->GetInstanceID());
    return it == TrackedFonts().end() ? 0 : int32_t(it->second.texts.size());
}

} // namespace TavroEngine::UI
