/*
 * Forwards the script-facing Font and TextGenerator methods to engine functions that are looked up
 * by their managed signature. TextGenerator adds two layers of caching on top. Populate skips
 * generation when the string and settings match the previous request, and the vertex, character
 * and line lists are fetched only when first asked for after a generation. PopulateAlways is the
 * one place that lowers the list flags, so new results have to come through it. The registrations
 * at the end make the types known to the script runtime.
 */
#include "engine/text/api/TextScripting.h"

#include <algorithm>

#include "engine/render/api/MaterialApi.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/Mathf.h"
#include "platform/runtime/CoreLibrary.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Obj<Material> Font::material() {
    // The static binding is shared by all fonts. The string spells out the managed signature, and
    // the compiler cannot check it against the function pointer type, so change both together.
    static InternalCall<Material* (*)(Font*)> s_Call("TavroEngine.Font::get_material()");
    return Obj<Material>(s_Call.Get()(this));
}
bool Font::HasCharacter(char16_t c) {
    static InternalCall<bool (*)(Font*, char16_t)> s_Call("TavroEngine.Font::HasCharacter(System.Char)");
    return s_Call.Get()(this, c);
}
Ref<System::Array<System::String>> Font::fontNames() {
    static InternalCall<Ref<System::Array<System::String>> (*)(Font*)> s_Call("TavroEngine.Font::get_fontNames()");
    return s_Call.Get()(this);
}
void Font::RequestCharactersInTexture(System::String characters, int32_t size, FontStyle style) {
    static InternalCall<void (*)(Font*, System::String, int32_t, FontStyle)> s_Call(
        "TavroEngine.Font::RequestCharactersInTexture(System.String,System.Int32,TavroEngine.FontStyle)");
    s_Call.Get()(this, characters, size, style);
}
bool Font::GetCharacterInfo(char16_t ch, CharacterInfo& info, int32_t size, FontStyle style) {
    // The ampersand in the signature marks a by-reference parameter, which is why the pointer type
    // takes CharacterInfo* and the call passes the address of info.
    static InternalCall<bool (*)(Font*, char16_t, CharacterInfo*, int32_t, FontStyle)> s_Call(
        "TavroEngine.Font::GetCharacterInfo(System.Char,TavroEngine.CharacterInfo&,System.Int32,TavroEngine.FontStyle)");
    return s_Call.Get()(this, ch, &info, size, style);
}
bool Font::dynamic() {
    static InternalCall<bool (*)(Font*)> s_Call("TavroEngine.Font::get_dynamic()");
    return s_Call.Get()(this);
}
int32_t Font::fontSize() {
    static InternalCall<int32_t (*)(Font*)> s_Call("TavroEngine.Font::get_fontSize()");
    return s_Call.Get()(this);
}
void Font::InvokeTextureRebuilt_Internal() {
    // An empty callback is skipped, so a font that nobody listens to costs nothing here.
    if (m_FontTextureRebuildCallback)
        m_FontTextureRebuildCallback();
}

// Decides whether Populate may reuse its last result, so the comparison is deliberately tolerant.
// Colours are compared as 8-bit channels: 0.2 and 0.2005 both become 51 and count as equal. The
// float fields go through Approximately, which absorbs rounding noise, while integers, flags and
// enums must match exactly.
bool TextGenerationSettings::Equals(const TextGenerationSettings& other) const {
    return Color32(color) == Color32(other.color) && fontSize == other.fontSize &&
           Mathf::Approximately(scaleFactor, other.scaleFactor) && resizeTextMinSize == other.resizeTextMinSize &&
           resizeTextMaxSize == other.resizeTextMaxSize && Mathf::Approximately(lineSpacing, other.lineSpacing) &&
           fontStyle == other.fontStyle && richText == other.richText && textAnchor == other.textAnchor &&
           resizeTextForBestFit == other.resizeTextForBestFit && updateBounds == other.updateBounds &&
           horizontalOverflow == other.horizontalOverflow && verticalOverflow == other.verticalOverflow &&
           Mathf::Approximately(generationExtents.x, other.generationExtents.x) &&
           Mathf::Approximately(generationExtents.y, other.generationExtents.y) &&
           Mathf::Approximately(pivot.x, other.pivot.x) && Mathf::Approximately(pivot.y, other.pivot.y) &&
           font == other.font;
}

// Reserves four vertices per character plus one extra quad, the same quad that
// characterCountVisible subtracts. A capacity of 50 gives room for 204 vertices and 51 characters.
// These are starting capacities, not limits. The lists are built before Init receives this object.
TextGenerator::TextGenerator(int32_t initialCapacity)
    : m_Verts(MakeRef<System::Collections::Generic::List<UIVertex>>((initialCapacity + 1) * 4)),
      m_Characters(MakeRef<System::Collections::Generic::List<UICharInfo>>(initialCapacity + 1)),
      m_Lines(MakeRef<System::Collections::Generic::List<UILineInfo>>(20)) {
    static InternalCall<void (*)(TextGenerator*)> s_Call("TavroEngine.TextGenerator::Init()");
    s_Call.Get()(this);
}
// A zero m_Ptr skips the release. Destructors are noexcept by default, so an exception leaving
// this one would end the process.
TextGenerator::~TextGenerator() {
    if (m_Ptr == 0)
        return;
    // A finaliser whose release raises still lets the object go.
    try {
        Dispose();
    } catch (const std::exception&) {
    }
}
void TextGenerator::Dispose() {
    static InternalCall<void (*)(TextGenerator*)> s_Call("TavroEngine.TextGenerator::Dispose_cpp()");
    s_Call.Get()(this);
}
// Compares against the settings as the caller passed them, not the validated copy. A repeated
// request with a size override on a non-dynamic font therefore hits the cache and does not log its
// warning again. On a hit the earlier success flag is returned, so a failed generation is not
// retried either.
bool TextGenerator::Populate(System::String str, const TextGenerationSettings& settings) {
    if (m_HasGenerated && str == m_LastString && settings.Equals(m_LastSettings))
        return m_LastValid;
    return PopulateAlways(std::move(str), settings);
}
bool TextGenerator::PopulateAlways(System::String str, const TextGenerationSettings& settings) {
    // The string is kept before it is moved into the engine call below.
    m_LastString = str;
    m_HasGenerated = true;
    // Only the flags are lowered; the lists keep their old contents until verts, characters or
    // lines is next called.
    m_CachedVerts = m_CachedCharacters = m_CachedLines = false;
    m_LastSettings = settings;
    m_LastValid = Populate_Internal_cpp(std::move(str), ValidatedSettings(settings));
    return m_LastValid;
}
// Returns the settings the engine call can honour, leaving the caller's copy untouched. A missing
// font is treated like a non-dynamic one, and testing it first keeps dynamic() from being called
// through null. For example, size 24 with bold on a non-dynamic font logs one warning and becomes
// size 0 with Normal; best fit is then checked separately and may log a second.
TextGenerationSettings TextGenerator::ValidatedSettings(const TextGenerationSettings& settings) {
    if (settings.font && settings.font->dynamic())
        return settings;
    TextGenerationSettings result = settings;
    if (result.fontSize != 0 || result.fontStyle != FontStyle::Normal) {
        Debug::LogWarning(System::String(u"Font size and style overrides are only supported for dynamic fonts."));
        result.fontSize = 0;
        result.fontStyle = FontStyle::Normal;
    }
    if (result.resizeTextForBestFit) {
        Debug::LogWarning(System::String(u"BestFit is only suppoerted for dynamic fonts."));
        result.resizeTextForBestFit = false;
    }
    return result;
}
// Measures by generating with both overflow modes open, so the given extents do not limit the line
// width. The bounds must be requested because the result is read from rectExtents. This goes
// through Populate and so replaces the generator's current result: lists read afterwards describe
// the measured layout until the next Populate with other settings.
float TextGenerator::GetPreferredWidth(System::String str, const TextGenerationSettings& settings) {
    TextGenerationSettings preferred = settings;
    preferred.horizontalOverflow = HorizontalWrapMode::Overflow;
    preferred.verticalOverflow = VerticalWrapMode::Overflow;
    preferred.updateBounds = true;
    Populate(std::move(str), preferred);
    return rectExtents().width();
}
float TextGenerator::GetPreferredHeight(System::String str, const TextGenerationSettings& settings) {
    // The horizontal mode stays as the caller set it, since wrapping at the given width decides
    // how many lines there are and thus the height. Only the vertical limit is lifted.
    TextGenerationSettings preferred = settings;
    preferred.verticalOverflow = VerticalWrapMode::Overflow;
    preferred.updateBounds = true;
    Populate(std::move(str), preferred);
    return rectExtents().height();
}
int32_t TextGenerator::characterCountVisible() {
    if (m_LastString.IsNull() || m_LastString.Length() == 0)
        return 0;
    // Takes off the extra quad, then counts four vertices per character. With "hello" and 24
    // vertices the result is 5; with 16 vertices it is 3. No vertices would give -1, which is
    // raised to 0, and the string length caps the result.
    return std::min(m_LastString.Length(), std::max(0, (vertexCount() - 4) / 4));
}
// The list is refilled at most once per generation, while the read-only wrapper is made anew on
// each call.
Ref<ReadOnlyList<UIVertex>> TextGenerator::verts() {
    if (!m_CachedVerts) {
        GetVertices(m_Verts);
        m_CachedVerts = true;
    }
    return MakeRef<ReadOnlyList<UIVertex>>(m_Verts);
}
Ref<ReadOnlyList<UICharInfo>> TextGenerator::characters() {
    if (!m_CachedCharacters) {
        GetCharacters(m_Characters);
        m_CachedCharacters = true;
    }
    return MakeRef<ReadOnlyList<UICharInfo>>(m_Characters);
}
Ref<ReadOnlyList<UILineInfo>> TextGenerator::lines() {
    if (!m_CachedLines) {
        GetLines(m_Lines);
        m_CachedLines = true;
    }
    return MakeRef<ReadOnlyList<UILineInfo>>(m_Lines);
}
// Unpacks the settings into the flat argument list of the engine call. The order must agree in
// three places: the Call type, the signature string and the argument list.
bool TextGenerator::Populate_Internal_cpp(System::String str, const TextGenerationSettings& s) {
    using Call = bool (*)(TextGenerator*, System::String, Font*, const Color*, int32_t, float, float, FontStyle, bool,
                          bool, int32_t, int32_t, int32_t, int32_t, bool, TextAnchor, float, float, float, float,
                          bool);
    static InternalCall<Call> s_Call(
        "TavroEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp(TavroEngine.TextGenerator,System.String,"
        "TavroEngine.Font,TavroEngine.Color&,System.Int32,System.Single,System.Single,TavroEngine.FontStyle,"
        "System.Boolean,System.Boolean,System.Int32,System.Int32,TavroEngine.VerticalWrapMode,"
        "TavroEngine.HorizontalWrapMode,System.Boolean,TavroEngine.TextAnchor,System.Single,System.Single,"
        "System.Single,System.Single,System.Boolean)");
    // The colour goes by address into settings that PopulateAlways holds as a temporary, so the
    // pointer is good only during this call. The vertical mode comes before the horizontal one;
    // both are passed as int32_t, so swapping them would still compile.
    return s_Call.Get()(this, str, s.font.Get(), &s.color, s.fontSize, s.scaleFactor, s.lineSpacing, s.fontStyle,
                        s.richText, s.resizeTextForBestFit, s.resizeTextMinSize, s.resizeTextMaxSize,
                        int32_t(s.verticalOverflow), int32_t(s.horizontalOverflow), s.updateBounds, s.textAnchor,
                        s.generationExtents.x, s.generationExtents.y, s.pivot.x, s.pivot.y, s.generateOutOfBounds);
}
Rect TextGenerator::rectExtents() {
    static InternalCall<Rect (*)(TextGenerator*)> s_Call("TavroEngine.TextGenerator::get_rectExtents()");
    return s_Call.Get()(this);
}
// Asks the engine rather than the cached list, so characterCountVisible works without fetching the
// vertices first.
int32_t TextGenerator::vertexCount() {
    static InternalCall<int32_t (*)(TextGenerator*)> s_Call("TavroEngine.TextGenerator::get_vertexCount()");
    return s_Call.Get()(this);
}
int32_t TextGenerator::characterCount() {
    static InternalCall<int32_t (*)(TextGenerator*)> s_Call("TavroEngine.TextGenerator::get_characterCount()");
    return s_Call.Get()(this);
}
int32_t TextGenerator::lineCount() {
    static InternalCall<int32_t (*)(TextGenerator*)> s_Call("TavroEngine.TextGenerator::get_lineCount()");
    return s_Call.Get()(this);
}
int32_t TextGenerator::fontSizeUsedForBestFit() {
    static InternalCall<int32_t (*)(TextGenerator*)> s_Call(
        "TavroEngine.TextGenerator::get_fontSizeUsedForBestFit()");
    return s_Call.Get()(this);
}
// Fills a list supplied by the caller and leaves the cache flags alone; verts uses it with its own
// list. The managed signature says only System.Object, so the element type is fixed by the pointer
// type here and not by the string.
void TextGenerator::GetVertices(Ref<System::Collections::Generic::List<UIVertex>> vertices) {
    static InternalCall<void (*)(TextGenerator*, System::Collections::Generic::List<UIVertex>*)> s_Call(
        "TavroEngine.TextGenerator::GetVerticesInternal(System.Object)");
    s_Call.Get()(this, vertices.Get());
}
void TextGenerator::GetCharacters(Ref<System::Collections::Generic::List<UICharInfo>> characters) {
    static InternalCall<void (*)(TextGenerator*, System::Collections::Generic::List<UICharInfo>*)> s_Call(
        "TavroEngine.TextGenerator::GetCharactersInternal(System.Object)");
    s_Call.Get()(this, characters.Get());
}
void TextGenerator::GetLines(Ref<System::Collections::Generic::List<UILineInfo>> lines) {
    static InternalCall<void (*)(TextGenerator*, System::Collections::Generic::List<UILineInfo>*)> s_Call(
        "TavroEngine.TextGenerator::GetLinesInternal(System.Object)");
    s_Call.Get()(this, lines.Get());
}
// Returns the engine's array directly, bypassing m_Verts and its flag.
Ref<System::Array<UIVertex>> TextGenerator::GetVerticesArray() {
    static InternalCall<Ref<System::Array<UIVertex>> (*)(TextGenerator*)> s_Call(
        "TavroEngine.TextGenerator::GetVerticesArray()");
    return s_Call.Get()(this);
}
Ref<System::Array<UICharInfo>> TextGenerator::GetCharactersArray() {
    static InternalCall<Ref<System::Array<UICharInfo>> (*)(TextGenerator*)> s_Call(
        "TavroEngine.TextGenerator::GetCharactersArray()");
    return s_Call.Get()(this);
}
Ref<System::Array<UILineInfo>> TextGenerator::GetLinesArray() {
    static InternalCall<Ref<System::Array<UILineInfo>> (*)(TextGenerator*)> s_Call(
        "TavroEngine.TextGenerator::GetLinesArray()");
    return s_Call.Get()(this);
}

TAVRO_REGISTER_SCRIPT_CLASS(Font, "TavroEngine", kEngineAssembly) {
    klass.Method<&Font::InvokeTextureRebuilt_Internal>();
}
// Declaring the interface together with Dispose lets script code release a generator through
// IDisposable, without waiting for the finaliser.
TAVRO_REGISTER_SCRIPT_CLASS(TextGenerator, "TavroEngine", kEngineAssembly) {
    klass.Implements<System::IDisposable>();
    klass.Method<&TextGenerator::Dispose>();
}

} // namespace TavroEngine

// The leading colons pick the engine's own global structs, so the lists above hold the same types
// the engine uses, while scripts see them under the TavroEngine namespace. The empty bodies
// register the types without listing members.
TAVRO_REGISTER_SCRIPT_TYPE(::UIVertex, "TavroEngine", "UIVertex", TavroEngine::kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(::UICharInfo, "TavroEngine", "UICharInfo", TavroEngine::kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(::UILineInfo, "TavroEngine", "UILineInfo", TavroEngine::kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::FontStyle, "TavroEngine", "FontStyle", TavroEngine::kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::TextAnchor, "TavroEngine", "TextAnchor", TavroEngine::kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::HorizontalWrapMode, "TavroEngine", "HorizontalWrapMode",
                           TavroEngine::kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::VerticalWrapMode, "TavroEngine", "VerticalWrapMode",
                           TavroEngine::kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::CharacterInfo, "TavroEngine", "CharacterInfo", TavroEngine::kEngineAssembly) {}
