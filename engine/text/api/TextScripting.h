#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector2.h"
#include "engine/text/NativeTextGenerator.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ReadOnlyCollection.h"
#include "platform/runtime/ScriptTraits.h"
#include "platform/runtime/String.h"

// The script-facing font and text generator. Their members call the internal calls of engine/text/bindings.
namespace TavroEngine {

class Material;

enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };

struct CharacterInfo {
    int32_t index = 0;
    Rect uv;
    Rect vert;
    float width = 0.0f;
    int32_t size = 0;
    FontStyle style = FontStyle::Normal;
    bool flipped = false;
};

// The records scripts read back, byte for byte the engine's.
using UIVertex = ::UIVertex;
using UICharInfo = ::UICharInfo;
using UILineInfo = ::UILineInfo;

template <class T> using ReadOnlyList = System::Collections::ObjectModel::ReadOnlyCollection<T>;

using FontTextureRebuildCallback = System::Delegate<void()>;

class Font : public Object {
    TAVRO_SCRIPT_CLASS(Font, Object)

    // The font's default material (null when it has none).
    Obj<Material> material();
    bool HasCharacter(char16_t c);
    Ref<System::Array<System::String>> fontNames();
    void RequestCharactersInTexture(System::String characters, int32_t size, FontStyle style);
    bool GetCharacterInfo(char16_t ch, CharacterInfo& info, int32_t size, FontStyle style);
    bool dynamic();
    int32_t fontSize();
    FontTextureRebuildCallback textureRebuildCallback() const { return m_FontTextureRebuildCallback; }
    void set_textureRebuildCallback(FontTextureRebuildCallback value) { m_FontTextureRebuildCallback = value; }
    // Called by the engine after the font's texture was rebuilt.
    void InvokeTextureRebuilt_Internal();

    FontTextureRebuildCallback m_FontTextureRebuildCallback;
};

// A value type: a default-built record is all zero (no font, colour (0, 0, 0, 0), line spacing and scale 0), as the
// script runtime makes one; callers set what they lay out with (Text::GetGenerationSettings sets every field).
struct TextGenerationSettings {
    Obj<Font> font;
    Color color;
    int32_t fontSize = 0;
    float lineSpacing = 0.0f;
    bool richText = false;
    float scaleFactor = 0.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;
    int32_t resizeTextMinSize = 0;
    int32_t resizeTextMaxSize = 0;
    bool updateBounds = false;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    Vector2 generationExtents;
    Vector2 pivot;
    bool generateOutOfBounds = false;

    // The same layout request: colours compared as 8-bit colours, floats approximately; generateOutOfBounds takes
    // no part.
    bool Equals(const TextGenerationSettings& other) const;
};

// Lays text out for scripts; owns one engine-side generator through m_Ptr until disposed. The last string and
// settings are remembered: an identical Populate returns the previous result without asking the engine, and the
// vertex, character and line lists are fetched once per generation, on first access. Invalidate forces the next
// Populate to generate (the font's texture was rebuilt).
class TextGenerator : public System::Object {
    TAVRO_SCRIPT_CLASS(TextGenerator, System::Object)

    TextGenerator() : TextGenerator(50) {}
    explicit TextGenerator(int32_t initialCapacity);
    // The finaliser: Dispose, whose raise does not stop the object going.
    ~TextGenerator() override;
    // The disposable interface's Dispose (Dispose_cpp): releases the engine generator.
    void Dispose();
    void Invalidate() { m_HasGenerated = false; }
    bool Populate(System::String str, const TextGenerationSettings& settings);
    // Laid out without wrapping (both overflows Overflow) with bounds: the extents' width.
    float GetPreferredWidth(System::String str, const TextGenerationSettings& settings);
    // Laid out with vertical overflow Overflow (the horizontal mode kept) with bounds: the extents' height.
    float GetPreferredHeight(System::String str, const TextGenerationSettings& settings);
    Rect rectExtents();
    int32_t vertexCount();
    int32_t characterCount();
    // The characters of the last string that got vertices: min(length, max(0, (vertexCount - 4) / 4)).
    int32_t characterCountVisible();
    int32_t lineCount();
    int32_t fontSizeUsedForBestFit();
    // Read-only views of the lists the generator keeps current (filled on first access after a generation).
    Ref<ReadOnlyList<UIVertex>> verts();
    Ref<ReadOnlyList<UICharInfo>> characters();
    Ref<ReadOnlyList<UILineInfo>> lines();
    void GetVertices(Ref<System::Collections::Generic::List<UIVertex>> vertices);
    void GetCharacters(Ref<System::Collections::Generic::List<UICharInfo>> characters);
    void GetLines(Ref<System::Collections::Generic::List<UILineInfo>> lines);
    Ref<System::Array<UIVertex>> GetVerticesArray();
    Ref<System::Array<UICharInfo>> GetCharactersArray();
    Ref<System::Array<UILineInfo>> GetLinesArray();

    intptr_t m_Ptr = 0;

private:
    bool PopulateAlways(System::String str, const TextGenerationSettings& settings);
    // A font that is not dynamic cannot honour a size, style or best fit: those are dropped with a warning.
    static TextGenerationSettings ValidatedSettings(const TextGenerationSettings& settings);
    bool Populate_Internal_cpp(System::String str, const TextGenerationSettings& settings);

    System::String m_LastString;
    TextGenerationSettings m_LastSettings;
    bool m_HasGenerated = false;
    bool m_LastValid = false;
    Ref<System::Collections::Generic::List<UIVertex>> m_Verts;
    Ref<System::Collections::Generic::List<UICharInfo>> m_Characters;
    Ref<System::Collections::Generic::List<UILineInfo>> m_Lines;
    bool m_CachedVerts = false;
    bool m_CachedCharacters = false;
    bool m_CachedLines = false;
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(::UIVertex)
TAVRO_DECLARE_SCRIPT_TYPE(::UICharInfo)
TAVRO_DECLARE_SCRIPT_TYPE(::UILineInfo)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::FontStyle)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::CharacterInfo)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::TextAnchor)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::HorizontalWrapMode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::VerticalWrapMode)
