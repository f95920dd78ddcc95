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
#include "platform/runtime/ScriptTraits.h"
#include "platform/runtime/String.h"

// The script-facing font and text generator. Their members call the internal calls of engine/text/bindings.
namespace TavroEngine {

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

using FontTextureRebuildCallback = System::Delegate<void()>;

class Font : public Object {
    TAVRO_SCRIPT_CLASS(Font, Object)

    // The default material (materials are not engine objects yet: null until they are).
    Obj<Object> material();
    bool HasCharacter(char16_t c);
    Ref<System::Array<System::String>> fontNames();
    void RequestCharactersInTexture(System::String characters, int32_t size = 0, FontStyle style = FontStyle::Normal);
    bool GetCharacterInfo(char16_t ch, CharacterInfo& info, int32_t size = 0, FontStyle style = FontStyle::Normal);
    bool dynamic();
    int32_t fontSize();
    FontTextureRebuildCallback textureRebuildCallback() const { return m_FontTextureRebuildCallback; }
    void set_textureRebuildCallback(FontTextureRebuildCallback value) { m_FontTextureRebuildCallback = value; }
    // Called by the engine after the font's texture was rebuilt.
    void InvokeTextureRebuilt_Internal();

    FontTextureRebuildCallback m_FontTextureRebuildCallback;
};

struct TextGenerationSettings {
    Obj<Font> font;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t fontSize = 0;
    float lineSpacing = 1.0f;
    bool richText = false;
    float scaleFactor = 1.0f;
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
};

// Lays text out for scripts; owns one engine-side generator through m_Ptr until disposed.
class TextGenerator : public System::Object {
    TAVRO_SCRIPT_CLASS(TextGenerator, System::Object)

    TextGenerator();
    ~TextGenerator() override;
    void Dispose();
    bool Populate(System::String str, const TextGenerationSettings& settings);
    Rect rectExtents();
    int32_t vertexCount();
    int32_t characterCount();
    int32_t lineCount();
    int32_t fontSizeUsedForBestFit();
    void GetVertices(Ref<System::Collections::Generic::List<UIVertex>> vertices);
    void GetCharacters(Ref<System::Collections::Generic::List<UICharInfo>> characters);
    void GetLines(Ref<System::Collections::Generic::List<UILineInfo>> lines);
    Ref<System::Array<UIVertex>> GetVerticesArray();
    Ref<System::Array<UICharInfo>> GetCharactersArray();
    Ref<System::Array<UILineInfo>> GetLinesArray();

    intptr_t m_Ptr = 0;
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
