/*
 * Carries script calls on fonts and text generators into the native text engine, converting
 * arguments on the way in and results on the way out. A script generator keeps its native record
 * as a raw pointer in m_Ptr: Init creates it, Dispose_cpp deletes it, and Record turns it back
 * into a reference for the calls between. Populate leaves the layout in that record, and the
 * count, list and array getters read it from there. RegisterTextBindings ties the functions to the
 * names the script side calls, while InvokeScriptTextureRebuilt goes the other way, from engine to
 * script.
 */
#include "engine/text/bindings/TextBindings.h"

#include <algorithm>
#include <exception>

#include "engine/render/api/MaterialApi.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/text/Font.h"
#include "engine/text/NativeTextGenerator.h"
#include "engine/text/api/FontGlyphStamp.h"
#include "engine/text/api/TextScripting.h"

namespace {

using TavroEngine::FontStyle;
using ScriptFont = TavroEngine::Font;
using ScriptGenerator = TavroEngine::TextGenerator;
template <class T> using ScriptList = System::Collections::Generic::List<T>;

::Font& Self(ScriptFont* self) {
    // Raises when the script font has no native object. Populate and GlyphStampOf use
    // ResolveOrNull instead, because they accept a missing font.
    return ResolveOrRaise<::Font>(self);
}

NativeTextGenerator& Record(ScriptGenerator* self) {
    // m_Ptr is 0 before Init and again after Dispose_cpp, so a call on a disposed generator raises
    // here instead of reading a deleted record.
    if (self == nullptr || self->m_Ptr == 0)
        RaiseNullException("GetRef");
    return *reinterpret_cast<NativeTextGenerator*>(self->m_Ptr);
}

// A script colour as bytes: below 0 gives 0, above 1 gives 255, else c * 255 + 0.5 truncated.
uint8_t ColorByte(float c) {
    // Written as a negated test so that NaN also gives 0; with c <= 0 it would pass both range
    // checks and reach the cast to a byte.
    if (!(c > 0.0f))
        return 0;
    if (c > 1.0f)
        return 255;
    // Adding 0.5 makes the truncation round to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1
    // becomes 255.5, cut to 255, so the result cannot overflow a byte.
    return uint8_t(c * 255.0f + 0.5f);
}

TavroEngine::Material* get_material(ScriptFont* self) {
    ::Object* material = Self(self).GetMaterial();
    return material != nullptr ? WrapperAs<TavroEngine::Material>(material) : nullptr;
}
bool HasCharacter(ScriptFont* self, char16_t c) {
    // A different question from the one GetCharacterInfo starts with, which is whether the
    // character is in the texture; true here does not promise that GetCharacterInfo succeeds.
    return Self(self).HasCharacter(c, 0, 0);
}
Ref<System::Array<System::String>> get_fontNames(ScriptFont* self) {
    return NewScriptingStringArray(Self(self).GetFontNames());
}
void RequestCharactersInTexture(ScriptFont* self, System::String characters, int32_t size, FontStyle style) {
    ::Font& font = Self(self);
    // Through UTF-8 and back, as every string the bindings take: a lone surrogate reaches the font as the
    // replacement character, not as half a pair.
    const System::String units = System::String::FromUTF8(ToUTF8(characters));
    // A null string is passed as length 0, without asking it for its length.
    font.CacheFontForText(units.Data(), units.IsNull() ? 0 : units.Length(), size, int(style), {});
}
bool GetCharacterInfo(ScriptFont* self, char16_t ch, TavroEngine::CharacterInfo* info, int32_t size,
                      FontStyle style) {
    ::Font& font = Self(self);
    // The test covers the character at this size and style together. On false, info is left as the
    // caller passed it, so its fields mean something only after a true result.
    if (!font.HasCharacterInTexture(ch, size, int(style)))
        return false;
    Rectf vert, uv;
    bool flipped = false;
    font.GetCharacterRenderInfo(ch, size, int(style), vert, uv, flipped);
    info->index = ch;
    info->size = size;
    info->style = style;
    info->vert = TavroEngine::Rect(vert.x, vert.y, vert.width, vert.height);
    info->uv = TavroEngine::Rect(uv.x, uv.y, uv.width, uv.height);
    info->flipped = flipped;
    info->width = font.GetCharacterAdvance(ch, size, int(style));
    return true;
}
bool get_dynamic(ScriptFont* self) {
    return Self(self).IsDynamic();
}
int32_t get_fontSize(ScriptFont* self) {
    return Self(self).GetFontSize();
}

void Init(ScriptGenerator* self) {
    if (self == nullptr)
        RaiseNullException("GetRef");
    // Must run once for a generator: m_Ptr becomes the sole owner of the new record, and whatever
    // it held before is overwritten.
    self->m_Ptr = reinterpret_cast<intptr_t>(new NativeTextGenerator());
}
// The pointer is cleared on release, so a second release (or the finaliser after Dispose) does nothing.
void Dispose_cpp(ScriptGenerator* self) {
    if (self == nullptr || self->m_Ptr == 0)
        return;
    delete reinterpret_cast<NativeTextGenerator*>(self->m_Ptr);
    self->m_Ptr = 0;
}
// The settings arrive as separate arguments and are put back together here field by field, so a
// new setting needs a parameter, an assignment and a matching change in the script-side call.
bool Populate(ScriptGenerator* self, System::String str, ScriptFont* font, const TavroEngine::Color* color,
              int32_t fontSize, float scaleFactor, float lineSpacing, FontStyle style, bool richText, bool bestFit,
              int32_t minSize, int32_t maxSize, int32_t verticalOverflow, int32_t horizontalOverflow,
              bool updateBounds, TavroEngine::TextAnchor anchor, float extentsX, float extentsY, float pivotX,
              float pivotY, bool generateOutOfBounds) {
    NativeTextGenerator& record = Record(self);
    TextGenerationSettings s;
    s.text = ToUTF8(str);
    // A null font and a font whose native object is gone both become a null font in the settings;
    // neither raises.
    s.font = font != nullptr ? ResolveOrNull<::Font>(font) : nullptr;
    s.color = ColorRGBA32(ColorByte(color->r), ColorByte(color->g), ColorByte(color->b), ColorByte(color->a));
    s.fontSize = fontSize;
    s.scaleFactor = scaleFactor;
    s.lineSpacing = lineSpacing;
    // The style and the anchor cross as plain integers, so the script enumerators have to keep the
    // numbers the native generator works with.
    s.fontStyle = int(style);
    s.richText = richText;
    s.resizeTextForBestFit = bestFit;
    s.resizeTextMinSize = minSize;
    s.resizeTextMaxSize = maxSize;
    s.verticalOverflow = verticalOverflow;
    s.horizontalOverflow = horizontalOverflow;
    s.updateBounds = updateBounds;
    s.anchor = int(anchor);
    s.extents = Vector2f(extentsX, extentsY);
    s.pivot = Vector2f(pivotX, pivotY);
    s.generateOutOfBounds = generateOutOfBounds;
    record.Populate(s);
    // Looks the record up again instead of reusing the reference, so the answer comes from what
    // m_Ptr holds once the layout has finished.
    return Record(self).IsValid();
}
TavroEngine::Rect get_rectExtents(ScriptGenerator* self) {
    const NativeTextGenerator& record = Record(self);
    // Only the width and height come from the record; x and y are 0 whatever pivot was laid out
    // with.
    return TavroEngine::Rect(0.0f, 0.0f, record.GetRectWidth(), record.GetRectHeight());
}
int32_t get_vertexCount(ScriptGenerator* self) {
    return Record(self).GetVertexCount();
}
int32_t get_characterCount(ScriptGenerator* self) {
    return Record(self).GetCharacterCount();
}
int32_t get_lineCount(ScriptGenerator* self) {
    return Record(self).GetLineCount();
}
int32_t get_fontSizeUsedForBestFit(ScriptGenerator* self) {
    return Record(self).GetFontSizeUsedForBestFit();
}

// The list gets the record's whole array (not gated by a successful population) as one change; a backing array
// long enough is kept, its elements past the copied ones untouched.
template <class T> void FillList(ScriptList<T>* list, const std::vector<T>& items) {
    list->FillFrom(items.data(), int32_t(items.size()));
}
void GetVerticesInternal(ScriptGenerator* self, ScriptList<::UIVertex>* list) {
    // The list is tested before the record, so a null list raises the argument exception even on a
    // disposed generator.
    if (list == nullptr)
        RaiseArgumentException("The results list cannot be null");
    FillList(list, Record(self).GetVertices());
}
void GetCharactersInternal(ScriptGenerator* self, ScriptList<::UICharInfo>* list) {
    if (list == nullptr)
        RaiseArgumentException("The results list cannot be null");
    FillList(list, Record(self).GetCharacters());
}
void GetLinesInternal(ScriptGenerator* self, ScriptList<::UILineInfo>* list) {
    if (list == nullptr)
        RaiseArgumentException("The results list cannot be null");
    FillList(list, Record(self).GetLines());
}
// Copies the first count items, whereas FillList takes them all, so the array form agrees with the
// count the record reports.
template <class T> Ref<System::Array<T>> MakeArray(const std::vector<T>& items, int32_t count) {
    // Keeps the copy inside the vector: with 8 items a count of 12 gives 8, and a count of -1
    // gives an empty array.
    count = std::clamp<int32_t>(count, 0, int32_t(items.size()));
    auto result = NewScriptingArray<T>(count);
    std::copy(items.begin(), items.begin() + count, ScriptingArrayElements(*result));
    return result;
}
Ref<System::Array<::UIVertex>> GetVerticesArray(ScriptGenerator* self) {
    const NativeTextGenerator& r = Record(self);
    return MakeArray(r.GetVertices(), r.GetVertexCount());
}
Ref<System::Array<::UICharInfo>> GetCharactersArray(ScriptGenerator* self) {
    const NativeTextGenerator& r = Record(self);
    return MakeArray(r.GetCharacters(), r.GetCharacterCount());
}
Ref<System::Array<::UILineInfo>> GetLinesArray(ScriptGenerator* self) {
    const NativeTextGenerator& r = Record(self);
    return MakeArray(r.GetLines(), r.GetLineCount());
}

} // namespace

void InvokeScriptTextureRebuilt(Font& font) {
    // The cast yields null when the font has no script wrapper or the wrapper is of another type;
    // there is then nobody to tell.
    auto* wrapper = dynamic_cast<TavroEngine::Font*>(GetScriptingWrapper(&font));
    if (wrapper == nullptr)
        return;
    // Script code runs inside this call. Whatever it throws has to stop here, or it would unwind
    // through the engine code that reported the rebuild.
    try {
        wrapper->InvokeTextureRebuilt_Internal();
    } catch (...) {
        LogScriptingException(std::current_exception(), font.GetInstanceID(), "");
    }
}

// The strings are the keys by which calls are found, so a C++ function may be renamed freely but
// its string may not. Populate is filed under the name of the call that takes the settings
// unpacked.
void RegisterTextBindings() {
    RegisterInternalCall("TavroEngine.Font::get_material", &get_material);
    RegisterInternalCall("TavroEngine.Font::HasCharacter", &HasCharacter);
    RegisterInternalCall("TavroEngine.Font::get_fontNames", &get_fontNames);
    RegisterInternalCall("TavroEngine.Font::RequestCharactersInTexture", &RequestCharactersInTexture);
    RegisterInternalCall("TavroEngine.Font::GetCharacterInfo", &GetCharacterInfo);
    RegisterInternalCall("TavroEngine.Font::get_dynamic", &get_dynamic);
    RegisterInternalCall("TavroEngine.Font::get_fontSize", &get_fontSize);
    RegisterInternalCall("TavroEngine.TextGenerator::Init", &Init);
    RegisterInternalCall("TavroEngine.TextGenerator::Dispose_cpp", &Dispose_cpp);
    RegisterInternalCall("TavroEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp", &Populate);
    RegisterInternalCall("TavroEngine.TextGenerator::get_rectExtents", &get_rectExtents);
    RegisterInternalCall("TavroEngine.TextGenerator::get_vertexCount", &get_vertexCount);
    RegisterInternalCall("TavroEngine.TextGenerator::GetVerticesInternal", &GetVerticesInternal);
    RegisterInternalCall("TavroEngine.TextGenerator::GetVerticesArray", &GetVerticesArray);
    RegisterInternalCall("TavroEngine.TextGenerator::get_characterCount", &get_characterCount);
    RegisterInternalCall("TavroEngine.TextGenerator::GetCharactersInternal", &GetCharactersInternal);
    RegisterInternalCall("TavroEngine.TextGenerator::GetCharactersArray", &GetCharactersArray);
    RegisterInternalCall("TavroEngine.TextGenerator::get_lineCount", &get_lineCount);
    RegisterInternalCall("TavroEngine.TextGenerator::GetLinesInternal", &GetLinesInternal);
    RegisterInternalCall("TavroEngine.TextGenerator::GetLinesArray", &GetLinesArray);
    RegisterInternalCall("TavroEngine.TextGenerator::get_fontSizeUsedForBestFit", &get_fontSizeUsedForBestFit);
}

uint64_t TavroEngine::GlyphStampOf(const TavroEngine::Font& font) {
    // A script font without a native object gives 0 instead of raising, so the stamp can be asked
    // for at any time.
    const ::Font* native = ResolveOrNull<::Font>(&font);
    return native != nullptr ? native->GetGlyphStamp() : 0;
}
