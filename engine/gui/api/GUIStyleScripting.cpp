/*
 * Joins the script-side GUI content, style and offset objects to the native records that draw and
 * measure them. A public method resolves an internal call by its name and calls through it; the
 * matching native half lower down checks the object or handle, then reads, writes or draws with
 * the record. Styles own their record through a shared pointer, and the look and inset views share
 * that ownership. Contents are converted into one static native content on each call.
 * RegisterGUIStyleInternalCalls ties names to functions and is queued during static
 * initialisation, so it must have run before a method here makes its first internal call.
 */
#include "engine/gui/api/GUIStyleScripting.h"

#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/Object.h"
#include "engine/gui/GUIState.h"
#include "engine/gui/bindings/GUIBindings.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/texture/Texture.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/api/TavroString.h"
#include "engine/text/Font.h"
#include "engine/text/api/TextScripting.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

// One shared object, made on first use. Writing to its fields would change what every other holder
// of none() shows, so treat it as read-only.
Ref<GUIContent> GUIContent::none() {
    static Ref<GUIContent> s_None = MakeRef<GUIContent>(System::String(u""));
    return s_None;
}

namespace {
// Three reusable contents that live for the whole program: slot 0 carries text, slot 1 an image,
// slot 2 both. Keeping them apart lets a text temporary and an image temporary be in use at the
// same time.
Ref<GUIContent>& Temporary(int index) {
    static Ref<GUIContent> s_Temporaries[3] = {MakeRef<GUIContent>(), MakeRef<GUIContent>(), MakeRef<GUIContent>()};
    return s_Temporaries[index];
}
} // namespace

GUIContent& GUIContent::s_Text() {
    return *Temporary(0);
}
GUIContent& GUIContent::s_Image() {
    return *Temporary(1);
}
GUIContent& GUIContent::s_TextImage() {
    return *Temporary(2);
}

// Copies the text, image reference and tooltip into a new object, so later changes to the source's
// fields do not show here. A null source throws instead of giving an empty content.
GUIContent::GUIContent(const GUIContent* source) {
    if (source == nullptr)
        throw System::NullReferenceException();
    m_Text = source->m_Text;
    m_Image = source->m_Image;
    m_Tooltip = source->m_Tooltip;
}

// Allocates no new content: slot 0 is overwritten and handed out again. After Temp("A") and then
// Temp("B"), both returned references read "B", so use the result before the next call and do not
// store it.
Ref<GUIContent> GUIContent::Temp(System::String text) {
    s_Text().m_Text = std::move(text);
    return Temporary(0);
}

// Works like the text overload but on slot 1, so it leaves a pending text temporary alone. The
// result is valid until the next image call.
Ref<GUIContent> GUIContent::Temp(Obj<TavroEngine::Object> image) {
    s_Image().m_Image = std::move(image);
    return Temporary(1);
}

// Unlike the single-value overloads, each entry gets its own new content, because all of them have
// to hold their texts at the same time. A null array counts as empty and gives an array of length
// 0, not null.
Ref<System::Array<Ref<GUIContent>>> GUIContent::Temp(const Ref<System::Array<System::String>>& texts) {
    const int32_t count = texts != nullptr ? texts->Length() : 0;
    auto result = MakeRef<System::Array<Ref<GUIContent>>>(count);
    for (int32_t k = 0; k < count; ++k)
        (*result)[k] = MakeRef<GUIContent>((*texts)[k]);
    return result;
}

// Same as the array overload, for native callers: one new content per text, in the same order.
std::vector<Ref<GUIContent>> GUIContent::Temp(const std::vector<System::String>& texts) {
    std::vector<Ref<GUIContent>> result;
    result.reserve(texts.size());
    for (const System::String& text : texts)
        result.push_back(MakeRef<GUIContent>(text));
    return result;
}

// The slots outlive any single use, so the last text and image stay referenced until they are
// overwritten or cleared here. Contents handed out earlier by the single-value Temp overloads are
// these same objects and lose their text or image too.
void GUIContent::ClearStaticCache() {
    s_Text().m_Text = System::String();
    s_Image().m_Image = nullptr;
    s_TextImage().m_Text = System::String();
    s_TextImage().m_Image = nullptr;
}

::GUIContent& GUIContent::FromManaged(const GUIContent* content) {
    // One native content is reused by all calls. The returned reference shows the latest
    // conversion, so a caller must finish with it before converting another content; the native
    // halves below convert one content per call and use it at once.
    static ::GUIContent s_Temporary;
    ::GUIContent& out = s_Temporary;
    // Null is tolerated with a warning, and the caller goes on with an empty content. All three
    // fields have to be blanked, since the static still holds whatever the previous call put
    // there.
    if (content == nullptr) {
        WarningString("GUIContent is null. Use GUIContent.none.");
        out.text.BorrowScriptString(System::String());
        out.tooltip.BorrowScriptString(System::String());
        out.image = nullptr;
        return out;
    }
    out.text.BorrowScriptString(content->m_Text);
    out.tooltip.BorrowScriptString(content->m_Tooltip);
    // The script object holds an instance ID, which is resolved to a native pointer on each
    // conversion. An ID that leads to no object, or to one that is not a Texture, gives a null
    // image, so the content is handled as having none.
    out.image = content->m_Image != nullptr
                    ? dynamic_cast<::Texture*>(::Object::IDToPointer(content->m_Image.GetInstanceID()))
                    : nullptr;
    return out;
}

// Copies the whole native record into a new one, so the two styles can be changed independently.
// The source's views are not taken over, because they point into the source's record; StateView
// and OffsetView make new ones on demand. A null source, or one without a record, raises the null
// error.
GUIStyle::GUIStyle(const GUIStyle* other) {
    if (other == nullptr || other->m_Ptr == nullptr)
        RaiseNullException("GetRef");
    m_Ptr = std::make_shared<::GUIStyle>(*other->m_Ptr);
}

// Shared in the same way as GUIContent::none(): a setter called on this style affects everybody
// who uses it.
Ref<GUIStyle> GUIStyle::none() {
    static Ref<GUIStyle> s_None = MakeRef<GUIStyle>();
    return s_None;
}

// The pattern of the accessors in these classes: a function-local static holds the call, so the
// name is looked up for the method and not for each object. The string carries the parameter list,
// while the registration at the end gives the same name without it. The pointer type written here
// has to agree with the native half's parameters.
System::String GUIStyle::name() const {
    static InternalCall<System::String (*)(const GUIStyle*)> s_Call("TavroEngine.GUIStyle::get_name()");
    return s_Call.Get()(this);
}

// The string is passed by address, as the native half expects. It is a local copy, so the pointer
// is good for the duration of the call and must not be kept.
void GUIStyle::set_name(System::String value) {
    static InternalCall<void (*)(GUIStyle*, const System::String*)> s_Call(
        "TavroEngine.GUIStyle::set_name(System.String)");
    s_Call.Get()(this, &value);
}

// The style's field accessors, each through its internal call.
#define TAVRO_GUISTYLE_GETTER(Type, Name, Signature)                                                                 \
    Type GUIStyle::Name() const {                                                                                     \
        static InternalCall<Type (*)(const GUIStyle*)> s_Call("TavroEngine.GUIStyle::" Signature);                     \
        return s_Call.Get()(this);                                                                                    \
    }
// The value goes by value, so this form suits plain numbers and flags. Structs such as Vector2 are
// passed by address and need a method written out by hand, like set_contentOffset.
#define TAVRO_GUISTYLE_SETTER(Type, Name, Signature)                                                                 \
    void GUIStyle::Name(Type v) {                                                                                     \
        static InternalCall<void (*)(GUIStyle*, Type)> s_Call("TavroEngine.GUIStyle::" Signature);                     \
        s_Call.Get()(this, v);                                                                                        \
    }
// Enum properties travel as int32_t, while the signature string still names the script enum, as in
// set_alignment. To add an accessor, add its line here, a native half below and an entry in
// RegisterGUIStyleInternalCalls; the string and the registered name must match up to the
// parenthesis.
TAVRO_GUISTYLE_GETTER(int32_t, imagePosition, "get_imagePosition()")
TAVRO_GUISTYLE_SETTER(int32_t, set_alignment, "set_alignment(TavroEngine.TextAnchor)")
TAVRO_GUISTYLE_GETTER(bool, wordWrap, "get_wordWrap()")
TAVRO_GUISTYLE_GETTER(float, fixedWidth, "get_fixedWidth()")
TAVRO_GUISTYLE_SETTER(float, set_fixedWidth, "set_fixedWidth(System.Single)")
TAVRO_GUISTYLE_GETTER(float, fixedHeight, "get_fixedHeight()")
TAVRO_GUISTYLE_SETTER(float, set_fixedHeight, "set_fixedHeight(System.Single)")
TAVRO_GUISTYLE_GETTER(bool, stretchWidth, "get_stretchWidth()")
TAVRO_GUISTYLE_SETTER(bool, set_stretchWidth, "set_stretchWidth(System.Boolean)")
TAVRO_GUISTYLE_GETTER(bool, stretchHeight, "get_stretchHeight()")
TAVRO_GUISTYLE_SETTER(bool, set_stretchHeight, "set_stretchHeight(System.Boolean)")
TAVRO_GUISTYLE_SETTER(int32_t, set_fontSize, "set_fontSize(System.Int32)")
#undef TAVRO_GUISTYLE_GETTER
#undef TAVRO_GUISTYLE_SETTER

void GUIStyle::set_contentOffset(Vector2 v) {
    // The "&" in the signature marks a by-reference argument, hence the pointer in the call type.
    static InternalCall<void (*)(GUIStyle*, const Vector2*)> s_Call(
        "TavroEngine.GUIStyle::INTERNAL_set_contentOffset(TavroEngine.Vector2&)");
    s_Call.Get()(this, &v);
}

// A style named box gives "GUIStyle 'box'".
System::String GUIStyle::ToString() const {
    return TavroString::Format(System::String(u"GUIStyle '{0}'"), name());
}

// A view points at the address the record's internal call gives and shares the record, so it keeps working after the
// script drops the style.
Ref<GUIStyleState> GUIStyle::StateView(int index) const {
    // Each look's view is made once and then reused, so repeated calls return the same object. The
    // index has to be 0 to 7 on entry, because it selects the slot here before the native half
    // tests it.
    if (m_States[index] == nullptr) {
        static InternalCall<intptr_t (*)(const GUIStyle*, int32_t)> s_Call(
            "TavroEngine.GUIStyle::GetStyleStatePtr(System.Int32)");
        auto* state = reinterpret_cast<::GUIStyleState*>(s_Call.Get()(this, index));
        // The aliasing form of shared_ptr: it counts as an owner of the whole record but points at
        // one look inside it. A plain shared_ptr on that address would try to delete memory in the
        // middle of the record.
        m_States[index] = MakeRef<GUIStyleState>(std::shared_ptr<::GUIStyleState>(m_Ptr, state));
    }
    return m_States[index];
}

// Follows the same scheme as StateView, for the four insets; the index is 0 to 3. A change made
// through the view lands directly in the style's record, with no step to write it back.
Ref<RectOffset> GUIStyle::OffsetView(int index) const {
    if (m_Offsets[index] == nullptr) {
        static InternalCall<intptr_t (*)(const GUIStyle*, int32_t)> s_Call(
            "TavroEngine.GUIStyle::GetRectOffsetPtr(System.Int32)");
        auto* offsets = reinterpret_cast<::RectOffset*>(s_Call.Get()(this, index));
        m_Offsets[index] = MakeRef<RectOffset>(std::shared_ptr<::RectOffset>(m_Ptr, offsets));
    }
    return m_Offsets[index];
}

// The record pointer is set in the initialiser list because background() goes through it.
// m_BackgroundInternal then holds a script-side reference to the texture whose ID the record
// stores.
GUIStyleState::GUIStyleState(std::shared_ptr<::GUIStyleState> state) : m_Ptr(std::move(state)) {
    m_BackgroundInternal = background();
}

// Reads the texture again from the record. CreateObjectReferences calls this for each look, so the
// reference follows an ID that was put into the record without passing through set_background.
void GUIStyleState::RefreshAssetReference() {
    m_BackgroundInternal = background();
}

Obj<Texture2D> GUIStyleState::background() const {
    static InternalCall<Obj<Texture2D> (*)(const GUIStyleState*)> s_Call(
        "TavroEngine.GUIStyleState::GetBackgroundInternal()");
    return s_Call.Get()(this);
}

// Both places are updated: the record, which drawing works from, and the script-side reference.
// Writing just one would leave them naming different textures until the next refresh.
void GUIStyleState::set_background(const Obj<Texture2D>& value) {
    static InternalCall<void (*)(GUIStyleState*, const Obj<Texture2D>*)> s_Call(
        "TavroEngine.GUIStyleState::SetBackgroundInternal(TavroEngine.Texture2D)");
    s_Call.Get()(this, &value);
    m_BackgroundInternal = value;
}

// Reads the record directly, without an internal call; the setter below does go through one.
Color GUIStyleState::textColor() const {
    const GUIStyleColor& c = m_Ptr->m_TextColor;
    return Color(c.r, c.g, c.b, c.a);
}

void GUIStyleState::set_textColor(const Color& value) {
    static InternalCall<void (*)(GUIStyleState*, const Color*)> s_Call(
        "TavroEngine.GUIStyleState::INTERNAL_set_textColor(TavroEngine.Color&)");
    s_Call.Get()(this, &value);
}

::RectOffset& RectOffset::GetNativeValue() {
    // Gives native code the offsets themselves, not a copy, so writes through the reference change
    // this object.
    if (m_Ptr == nullptr)
        RaiseNullException("GetRef");
    return *m_Ptr;
}

// The default constructor runs first and supplies the native offsets that the body then fills. The
// order is left, right, top, bottom, not clockwise: RectOffset(4, 6, 2, 3) has 4 on the left and 2
// on top.
RectOffset::RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom) : RectOffset() {
    *m_Ptr = ::RectOffset{left, right, top, bottom};
}

namespace {
// A RectOffset accessor's internal call: a getter (the offsets object) or a setter (with the value).
using RectOffsetGetter = int32_t (*)(const RectOffset*);
using RectOffsetSetter = void (*)(RectOffset*, int32_t);
} // namespace

// The offset accessors all use the two call types above, so a native half has to match one of
// them. They work the same for offsets that stand alone and for views into a style's record.
int32_t RectOffset::left() const {
    static InternalCall<RectOffsetGetter> s_Call("TavroEngine.RectOffset::get_left()");
    return s_Call.Get()(this);
}
void RectOffset::set_left(int32_t v) {
    static InternalCall<RectOffsetSetter> s_Call("TavroEngine.RectOffset::set_left(System.Int32)");
    s_Call.Get()(this, v);
}
int32_t RectOffset::right() const {
    static InternalCall<RectOffsetGetter> s_Call("TavroEngine.RectOffset::get_right()");
    return s_Call.Get()(this);
}
void RectOffset::set_right(int32_t v) {
    static InternalCall<RectOffsetSetter> s_Call("TavroEngine.RectOffset::set_right(System.Int32)");
    s_Call.Get()(this, v);
}
int32_t RectOffset::top() const {
    static InternalCall<RectOffsetGetter> s_Call("TavroEngine.RectOffset::get_top()");
    return s_Call.Get()(this);
}
void RectOffset::set_top(int32_t v) {
    static InternalCall<RectOffsetSetter> s_Call("TavroEngine.RectOffset::set_top(System.Int32)");
    s_Call.Get()(this, v);
}
int32_t RectOffset::bottom() const {
    static InternalCall<RectOffsetGetter> s_Call("TavroEngine.RectOffset::get_bottom()");
    return s_Call.Get()(this);
}
void RectOffset::set_bottom(int32_t v) {
    static InternalCall<RectOffsetSetter> s_Call("TavroEngine.RectOffset::set_bottom(System.Int32)");
    s_Call.Get()(this, v);
}
// Not a stored value: the native half adds left and right on each call, as vertical() does with
// top and bottom.
int32_t RectOffset::horizontal() const {
    static InternalCall<RectOffsetGetter> s_Call("TavroEngine.RectOffset::get_horizontal()");
    return s_Call.Get()(this);
}
int32_t RectOffset::vertical() const {
    static InternalCall<RectOffsetGetter> s_Call("TavroEngine.RectOffset::get_vertical()");
    return s_Call.Get()(this);
}

// Returns a new rectangle; the argument is a local copy and the caller's own is untouched.
Rect RectOffset::Add(Rect rect) const {
    static InternalCall<Rect (*)(const RectOffset*, const Rect*)> s_Call(
        "TavroEngine.RectOffset::INTERNAL_CALL_Add(TavroEngine.RectOffset,TavroEngine.Rect&)");
    return s_Call.Get()(this, &rect);
}

Rect RectOffset::Remove(Rect rect) const {
    static InternalCall<Rect (*)(const RectOffset*, const Rect*)> s_Call(
        "TavroEngine.RectOffset::INTERNAL_CALL_Remove(TavroEngine.RectOffset,TavroEngine.Rect&)");
    return s_Call.Get()(this, &rect);
}

// Offsets of 4, 6, 2 and 3 print as "RectOffset (l:4 r:6 t:2 b:3)".
System::String RectOffset::ToString() const {
    return TavroString::Format(System::String(u"RectOffset (l:{0} r:{1} t:{2} b:{3})"), left(), right(), top(),
                               bottom());
}

namespace {
using NativeStylePtr = intptr_t;
// Turns the record's address into the integer handle that the drawing and measuring calls take.
// The handle owns nothing, so the style must stay alive until the call returns. A style without a
// record gives 0, which NativeStyleOf turns into the null error; the style pointer itself must not
// be null.
NativeStylePtr NativeStylePtrOf(const GUIStyle* style) {
    return reinterpret_cast<NativeStylePtr>(style->m_Ptr.get());
}
::GUIStyle& NativeStyleOf(NativeStylePtr handle) {
    if (handle == 0)
        RaiseNullException("GetRef");
    return *reinterpret_cast<::GUIStyle*>(handle);
}
// Checks both the script object and its native part, so each offset accessor raises the null error
// before touching memory. The setters come through here as well, by way of MutableOffsetsOf.
const ::RectOffset& OffsetsOf(const RectOffset* self) {
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullException("GetRef");
    return *self->m_Ptr;
}

// --- the native halves of GUIStyle's and RectOffset's internal calls

float GUIStyle_Internal_GetLineHeight(NativeStylePtr style) {
    return NativeStyleOf(style).GetLineHeight();
}
// The flags and control ID pass straight on. GUIStyle::Draw has already turned away a null content
// on this path, so the warning in FromManaged is not expected from it.
void GUIStyle_Internal_Draw2(NativeStylePtr style, const Rect* position, GUIContent* content, int32_t controlID,
                             bool on) {
    NativeStyleOf(style).DrawForControl(GetGUIState(), ToRectf(*position), GUIContent::FromManaged(content), controlID,
                                        on);
}
void GUIStyle_Internal_GetCursorPixelPosition(NativeStylePtr style, const Rect* position, GUIContent* content,
                                              int32_t index, Vector2* out) {
    const Vector2f p =
        NativeStyleOf(style).GetCursorPixelPosition(ToRectf(*position), GUIContent::FromManaged(content), index);
    *out = Vector2(p.x, p.y);
}
// A null content is not refused here: FromManaged warns and the size is that of an empty content.
// The same holds for the other measuring calls.
void GUIStyle_Internal_CalcSize(NativeStylePtr style, GUIContent* content, Vector2* out) {
    const Vector2f size = NativeStyleOf(style).CalcSize(GUIContent::FromManaged(content));
    *out = Vector2(size.x, size.y);
}
float GUIStyle_Internal_CalcHeight(NativeStylePtr style, GUIContent* content, float width) {
    return NativeStyleOf(style).CalcHeight(GUIContent::FromManaged(content), width);
}
void GUIStyle_Internal_CalcMinMaxWidth(NativeStylePtr style, GUIContent* content, float* minWidth, float* maxWidth) {
    NativeStyleOf(style).CalcMinMaxWidth(GUIContent::FromManaged(content), *minWidth, *maxWidth);
}

// Grows the rectangle outwards: the origin moves by left and top, and the size grows by the sums
// of opposite sides. With offsets l 4, r 6, t 2, b 3, a rectangle at (10, 10) of size 100 x 50
// becomes one at (6, 8) of size 110 x 55.
Rect RectOffset_Add(const RectOffset* self, const Rect* rect) {
    const ::RectOffset& o = OffsetsOf(self);
    return Rect(rect->m_XMin - float(o.m_Left), rect->m_YMin - float(o.m_Top),
                rect->m_Width + float(o.m_Left + o.m_Right), rect->m_Height + float(o.m_Top + o.m_Bottom));
}
// The inverse of RectOffset_Add: (6, 8) with size 110 x 55 and the same offsets returns to (10,
// 10) with 100 x 50. The size is not clamped, so a width of 8 less offsets of 4 and 6 gives -2.
Rect RectOffset_Remove(const RectOffset* self, const Rect* rect) {
    const ::RectOffset& o = OffsetsOf(self);
    return Rect(rect->m_XMin + float(o.m_Left), rect->m_YMin + float(o.m_Top),
                rect->m_Width - float(o.m_Left + o.m_Right), rect->m_Height - float(o.m_Top + o.m_Bottom));
}
::RectOffset& MutableOffsetsOf(RectOffset* self) {
    return const_cast<::RectOffset&>(OffsetsOf(self));
}
int32_t RectOffset_get_left(const RectOffset* self) {
    return OffsetsOf(self).m_Left;
}
void RectOffset_set_left(RectOffset* self, int32_t v) {
    MutableOffsetsOf(self).m_Left = v;
}
int32_t RectOffset_get_right(const RectOffset* self) {
    return OffsetsOf(self).m_Right;
}
void RectOffset_set_right(RectOffset* self, int32_t v) {
    MutableOffsetsOf(self).m_Right = v;
}
int32_t RectOffset_get_top(const RectOffset* self) {
    return OffsetsOf(self).m_Top;
}
void RectOffset_set_top(RectOffset* self, int32_t v) {
    MutableOffsetsOf(self).m_Top = v;
}
int32_t RectOffset_get_bottom(const RectOffset* self) {
    return OffsetsOf(self).m_Bottom;
}
void RectOffset_set_bottom(RectOffset* self, int32_t v) {
    MutableOffsetsOf(self).m_Bottom = v;
}
int32_t RectOffset_get_horizontal(const RectOffset* self) {
    const ::RectOffset& o = OffsetsOf(self);
    return o.m_Left + o.m_Right;
}
int32_t RectOffset_get_vertical(const RectOffset* self) {
    const ::RectOffset& o = OffsetsOf(self);
    return o.m_Top + o.m_Bottom;
}

::GUIStyle& RecordOf(const GUIStyle* self) {
    // Serves getters and setters alike: a const style still yields a changeable record, since the
    // constness covers the pointer and not what it points to. Null style and null record both
    // raise the null error.
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullException("GetRef");
    return *self->m_Ptr;
}
// The record keeps names in UTF-8 and scripts use UTF-16 strings, so the name is converted on
// every read and write.
System::String GUIStyle_get_name(const GUIStyle* self) {
    return System::String::FromUTF8(RecordOf(self).m_Name);
}
// A null string is stored as an empty name.
void GUIStyle_set_name(GUIStyle* self, const System::String* value) {
    RecordOf(self).m_Name = value != nullptr ? value->ToUTF8() : std::string();
}
int32_t GUIStyle_get_imagePosition(const GUIStyle* self) {
    return RecordOf(self).m_ImagePosition;
}
void GUIStyle_set_alignment(GUIStyle* self, int32_t v) {
    RecordOf(self).m_Alignment = v;
}
bool GUIStyle_get_wordWrap(const GUIStyle* self) {
    return RecordOf(self).m_WordWrap;
}
void GUIStyle_INTERNAL_set_contentOffset(GUIStyle* self, const Vector2* v) {
    RecordOf(self).m_ContentOffset = {v->x, v->y};
}
float GUIStyle_get_fixedWidth(const GUIStyle* self) {
    return RecordOf(self).m_FixedWidth;
}
void GUIStyle_set_fixedWidth(GUIStyle* self, float v) {
    RecordOf(self).m_FixedWidth = v;
}
float GUIStyle_get_fixedHeight(const GUIStyle* self) {
    return RecordOf(self).m_FixedHeight;
}
void GUIStyle_set_fixedHeight(GUIStyle* self, float v) {
    RecordOf(self).m_FixedHeight = v;
}
bool GUIStyle_get_stretchWidth(const GUIStyle* self) {
    return RecordOf(self).m_StretchWidth;
}
void GUIStyle_set_stretchWidth(GUIStyle* self, bool v) {
    RecordOf(self).m_StretchWidth = v;
}
bool GUIStyle_get_stretchHeight(const GUIStyle* self) {
    return RecordOf(self).m_StretchHeight;
}
void GUIStyle_set_stretchHeight(GUIStyle* self, bool v) {
    RecordOf(self).m_StretchHeight = v;
}
void GUIStyle_set_fontSize(GUIStyle* self, int32_t v) {
    RecordOf(self).m_FontSize = v;
}

// The address of look i (0 to 7) and of inset i (0 border, 1 margin, 2 padding, 3 overflow) inside the record.
intptr_t GUIStyle_GetStyleStatePtr(const GUIStyle* self, int32_t index) {
    ::GUIStyle& record = RecordOf(self);
    // Tested before the address is formed, so a bad index throws instead of yielding a pointer
    // outside the looks.
    if (index < 0 || index >= ::GUIStyle::kStateCount)
        throw System::IndexOutOfRangeException();
    return reinterpret_cast<intptr_t>(&record.GetStates()[index]);
}
intptr_t GUIStyle_GetRectOffsetPtr(const GUIStyle* self, int32_t index) {
    ::GUIStyle& record = RecordOf(self);
    ::RectOffset* const offsets[] = {&record.m_Border, &record.m_Margin, &record.m_Padding, &record.m_Overflow};
    // The position in the array above is the index that OffsetView passes, so reordering its
    // entries would silently swap the insets of every style.
    if (index < 0 || index > 3)
        throw System::IndexOutOfRangeException();
    return reinterpret_cast<intptr_t>(offsets[index]);
}

// Undoes the packing done in GUIStyle::Draw: the flags arrive as integers and any non-zero value
// counts as true. The target handle is checked like the others, and a null content draws as an
// empty one after the warning.
void GUIStyle_Internal_Draw(GUIContent* content, const Internal_DrawArguments* arguments) {
    NativeStyleOf(arguments->target)
        .Draw(GetGUIState(), ToRectf(arguments->position), GUIContent::FromManaged(content), arguments->isHover != 0,
              arguments->isActive != 0, arguments->on != 0, arguments->hasKeyboardFocus != 0);
}
// The style's own font (loaded as drawing loads it), or null.
Obj<Font> GUIStyle_GetFontInternal(const GUIStyle* self) {
    ::Font* font = RecordOf(self).GetOwnFont();
    return font != nullptr ? Obj<Font>::FromInstanceID(font->GetInstanceID()) : Obj<Font>();
}
// Anything but a Font sets none, which selects the built-in font.
void GUIStyle_SetDefaultFont(const Obj<Font>* font) {
    const int32_t id = font != nullptr ? font->GetInstanceID() : 0;
    ::GUIStyle::SetDefaultFont(dynamic_cast<::Font*>(::Object::IDToPointer(id)));
}

::GUIStyleState& StateOf(const GUIStyleState* self) {
    // The same double check as RecordOf, for a look. The pointer usually leads into a style's
    // record, so writes through it alter that style.
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullException("GetRef");
    return *self->m_Ptr;
}
// The texture's instance ID; 0 when it is null or not a Texture2D.
void GUIStyleState_SetBackgroundInternal(GUIStyleState* self, const Obj<Texture2D>* value) {
    const int32_t id = value != nullptr ? value->GetInstanceID() : 0;
    // The record stores an ID and no pointer, so setting a background gives it no ownership of the
    // texture.
    StateOf(self).m_Background.instanceID =
        dynamic_cast<::Texture2D*>(::Object::IDToPointer(id)) != nullptr ? id : 0;
}
// Wraps the stored ID in a reference and does not check here that the texture exists.
Obj<Texture2D> GUIStyleState_GetBackgroundInternal(const GUIStyleState* self) {
    return Obj<Texture2D>::FromInstanceID(StateOf(self).m_Background.instanceID);
}
void GUIStyleState_INTERNAL_set_textColor(GUIStyleState* self, const Color* value) {
    StateOf(self).m_TextColor = GUIStyleColor{value->r, value->g, value->b, value->a};
}
} // namespace

// The native height may be fractional; scripts get whole numbers: 15.4 becomes 15 and 15.5 becomes
// 16.
float GUIStyle::lineHeight() const {
    static InternalCall<float (*)(NativeStylePtr)> s_Call("TavroEngine.GUIStyle::Internal_GetLineHeight(System.IntPtr)");
    // Nearest integer, halves away from zero.
    return std::round(s_Call.Get()(NativeStylePtrOf(this)));
}

// The overload for controls: the caller gives a control ID and the on flag, and no hover, active
// or focus flags. A null content logs an error and draws nothing, unlike the overload with
// explicit flags.
void GUIStyle::Draw(Rect position, GUIContent* content, int32_t controlID, bool on) {
    if (content == nullptr) {
        ErrorString("Style.Draw may not be called with GUIContent that is null.");
        return;
    }
    static InternalCall<void (*)(NativeStylePtr, const Rect*, GUIContent*, int32_t, bool)> s_Call(
        "TavroEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2(System.IntPtr,TavroEngine.Rect&,TavroEngine.GUIContent,"
        "System.Int32,System.Boolean)");
    s_Call.Get()(NativeStylePtrOf(this), &position, content, controlID, on);
}

// Here the caller decides the look through the four flags. They are packed into one struct with
// the style handle and the position, and passed by address; the struct lives on the stack, so the
// native half must be done with it on return. Null content is left to FromManaged, which warns and
// substitutes an empty one.
void GUIStyle::Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus) {
    Internal_DrawArguments arguments;
    arguments.target = NativeStylePtrOf(this);
    arguments.position = position;
    arguments.isHover = isHover ? 1 : 0;
    arguments.isActive = isActive ? 1 : 0;
    arguments.on = on ? 1 : 0;
    arguments.hasKeyboardFocus = hasKeyboardFocus ? 1 : 0;
    static InternalCall<void (*)(GUIContent*, Internal_DrawArguments*)> s_Call(
        "TavroEngine.GUIStyle::Internal_Draw(TavroEngine.GUIContent,TavroEngine.Internal_DrawArguments&)");
    s_Call.Get()(content, &arguments);
}

// Applies to all styles, not to one: it sets the font that the native style class uses as its
// default.
void GUIStyle::SetDefaultFont(const Obj<Font>& font) {
    static InternalCall<void (*)(const Obj<Font>*)> s_Call("TavroEngine.GUIStyle::SetDefaultFont(TavroEngine.Font)");
    s_Call.Get()(&font);
}

// Brings the script-side references into line with the record: the style's own font, null when it
// has none, then the background of every look. StateView makes any view that does not exist yet,
// so after this call all the looks have one.
void GUIStyle::CreateObjectReferences() {
    static InternalCall<Obj<Font> (*)(const GUIStyle*)> s_Call("TavroEngine.GUIStyle::GetFontInternal()");
    m_FontInternal = s_Call.Get()(this);
    for (int k = 0; k < ::GUIStyle::kStateCount; ++k)
        StateView(k)->RefreshAssetReference();
}

// For drawing the style with no text or image. It passes the shared empty content, because a null
// would set off the warning.
void GUIStyle::Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus) {
    Draw(position, GUIContent::none().Get(), isHover, isActive, on, hasKeyboardFocus);
}

// The result comes back through a pointer, as the native half returns void and writes the size
// into the local.
Vector2 GUIStyle::CalcSize(GUIContent* content) const {
    static InternalCall<void (*)(NativeStylePtr, GUIContent*, Vector2*)> s_Call(
        "TavroEngine.GUIStyle::Internal_CalcSize(System.IntPtr,TavroEngine.GUIContent,TavroEngine.Vector2&)");
    Vector2 size;
    s_Call.Get()(NativeStylePtrOf(this), content, &size);
    return size;
}

float GUIStyle::CalcHeight(GUIContent* content, float width) const {
    static InternalCall<float (*)(NativeStylePtr, GUIContent*, float)> s_Call(
        "TavroEngine.GUIStyle::Internal_CalcHeight(System.IntPtr,TavroEngine.GUIContent,System.Single)");
    return s_Call.Get()(NativeStylePtrOf(this), content, width);
}

// Both results are written through the references, so the caller's earlier values are overwritten.
void GUIStyle::CalcMinMaxWidth(GUIContent* content, float& minWidth, float& maxWidth) const {
    static InternalCall<void (*)(NativeStylePtr, GUIContent*, float*, float*)> s_Call(
        "TavroEngine.GUIStyle::Internal_CalcMinMaxWidth(System.IntPtr,TavroEngine.GUIContent,System.Single&,"
        "System.Single&)");
    s_Call.Get()(NativeStylePtrOf(this), content, &minWidth, &maxWidth);
}

// The index selects a place in the content's text, and the same position and content as used for
// drawing have to be passed for the point to line up with what is on screen.
Vector2 GUIStyle::GetCursorPixelPosition(Rect position, GUIContent* content, int32_t index) const {
    static InternalCall<void (*)(NativeStylePtr, const Rect*, GUIContent*, int32_t, Vector2*)> s_Call(
        "TavroEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition(System.IntPtr,TavroEngine.Rect&,"
        "TavroEngine.GUIContent,System.Int32,TavroEngine.Vector2&)");
    Vector2 p;
    s_Call.Get()(NativeStylePtrOf(this), &position, content, index, &p);
    return p;
}

// Text and tooltip are registered as fields; m_Image is not among them. The three classes after
// this one are registered by name and list no fields here.
TAVRO_REGISTER_SCRIPT_CLASS(GUIContent, "TavroEngine", kEngineAssembly) {
    klass.Field<&GUIContent::m_Text>();
    klass.Field<&GUIContent::m_Tooltip>();
}
TAVRO_REGISTER_SCRIPT_CLASS(GUIStyle, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(GUIStyleState, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(RectOffset, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine

namespace {
// Queued by whatever program links the styles (the canvas UI keeps its padding in a RectOffset without the rest of
// the immediate-mode GUI), not only by the GUI module.
const bool s_GUIStyleInternalCallsQueued = (AddInternalCallRegistration(&RegisterGUIStyleInternalCalls), true);
} // namespace

// Pairs each name with its native half. The names stop before the parameter list, so two overloads
// of one name could not be told apart here. The using directive is needed because the native
// halves sit in an unnamed namespace inside TavroEngine while this function is global.
void RegisterGUIStyleInternalCalls() {
    using namespace TavroEngine;
    // The draw and measure entries work on a record handle, taken as an argument or from the
    // argument struct; the property entries further down take the script object itself.
    RegisterInternalCall("TavroEngine.GUIStyle::Internal_GetLineHeight", &GUIStyle_Internal_GetLineHeight);
    RegisterInternalCall("TavroEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2", &GUIStyle_Internal_Draw2);
    RegisterInternalCall("TavroEngine.GUIStyle::Internal_Draw", &GUIStyle_Internal_Draw);
    RegisterInternalCall("TavroEngine.GUIStyle::GetStyleStatePtr", &GUIStyle_GetStyleStatePtr);
    RegisterInternalCall("TavroEngine.GUIStyle::GetRectOffsetPtr", &GUIStyle_GetRectOffsetPtr);
    RegisterInternalCall("TavroEngine.GUIStyle::GetFontInternal", &GUIStyle_GetFontInternal);
    RegisterInternalCall("TavroEngine.GUIStyle::SetDefaultFont", &GUIStyle_SetDefaultFont);
    RegisterInternalCall("TavroEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition",
                         &GUIStyle_Internal_GetCursorPixelPosition);
    RegisterInternalCall("TavroEngine.GUIStyle::Internal_CalcSize", &GUIStyle_Internal_CalcSize);
    RegisterInternalCall("TavroEngine.GUIStyle::Internal_CalcHeight", &GUIStyle_Internal_CalcHeight);
    RegisterInternalCall("TavroEngine.GUIStyle::Internal_CalcMinMaxWidth", &GUIStyle_Internal_CalcMinMaxWidth);
    RegisterInternalCall("TavroEngine.RectOffset::INTERNAL_CALL_Add", &RectOffset_Add);
    RegisterInternalCall("TavroEngine.RectOffset::INTERNAL_CALL_Remove", &RectOffset_Remove);
    RegisterInternalCall("TavroEngine.GUIStyle::get_name", &GUIStyle_get_name);
    RegisterInternalCall("TavroEngine.GUIStyle::set_name", &GUIStyle_set_name);
    RegisterInternalCall("TavroEngine.GUIStyle::get_imagePosition", &GUIStyle_get_imagePosition);
    RegisterInternalCall("TavroEngine.GUIStyle::set_alignment", &GUIStyle_set_alignment);
    RegisterInternalCall("TavroEngine.GUIStyle::get_wordWrap", &GUIStyle_get_wordWrap);
    RegisterInternalCall("TavroEngine.GUIStyle::INTERNAL_set_contentOffset", &GUIStyle_INTERNAL_set_contentOffset);
    RegisterInternalCall("TavroEngine.GUIStyle::get_fixedWidth", &GUIStyle_get_fixedWidth);
    RegisterInternalCall("TavroEngine.GUIStyle::set_fixedWidth", &GUIStyle_set_fixedWidth);
    RegisterInternalCall("TavroEngine.GUIStyle::get_fixedHeight", &GUIStyle_get_fixedHeight);
    RegisterInternalCall("TavroEngine.GUIStyle::set_fixedHeight", &GUIStyle_set_fixedHeight);
    RegisterInternalCall("TavroEngine.GUIStyle::get_stretchWidth", &GUIStyle_get_stretchWidth);
    RegisterInternalCall("TavroEngine.GUIStyle::set_stretchWidth", &GUIStyle_set_stretchWidth);
    RegisterInternalCall("TavroEngine.GUIStyle::get_stretchHeight", &GUIStyle_get_stretchHeight);
    RegisterInternalCall("TavroEngine.GUIStyle::set_stretchHeight", &GUIStyle_set_stretchHeight);
    RegisterInternalCall("TavroEngine.GUIStyle::set_fontSize", &GUIStyle_set_fontSize);
    RegisterInternalCall("TavroEngine.RectOffset::get_left", &RectOffset_get_left);
    RegisterInternalCall("TavroEngine.RectOffset::set_left", &RectOffset_set_left);
    RegisterInternalCall("TavroEngine.RectOffset::get_right", &RectOffset_get_right);
    RegisterInternalCall("TavroEngine.RectOffset::set_right", &RectOffset_set_right);
    RegisterInternalCall("TavroEngine.RectOffset::get_top", &RectOffset_get_top);
    RegisterInternalCall("TavroEngine.RectOffset::set_top", &RectOffset_set_top);
    RegisterInternalCall("TavroEngine.RectOffset::get_bottom", &RectOffset_get_bottom);
    RegisterInternalCall("TavroEngine.RectOffset::set_bottom", &RectOffset_set_bottom);
    RegisterInternalCall("TavroEngine.RectOffset::get_horizontal", &RectOffset_get_horizontal);
    RegisterInternalCall("TavroEngine.RectOffset::get_vertical", &RectOffset_get_vertical);
    RegisterInternalCall("TavroEngine.GUIStyleState::SetBackgroundInternal", &GUIStyleState_SetBackgroundInternal);
    RegisterInternalCall("TavroEngine.GUIStyleState::GetBackgroundInternal", &GUIStyleState_GetBackgroundInternal);
    // Text colour has a setter entry and no getter, as textColor() reads the record without an
    // internal call.
    RegisterInternalCall("TavroEngine.GUIStyleState::INTERNAL_set_textColor", &GUIStyleState_INTERNAL_set_textColor);
}
