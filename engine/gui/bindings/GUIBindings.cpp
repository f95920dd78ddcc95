/*
 * Provides the native functions behind the script classes for GUI events, control IDs, clipping,
 * GUI text and texture drawing. RegisterGUIBindings ties each function to the name under which
 * script code calls it. Most functions are thin: they resolve the script object, then read or
 * change the GUIState, the event record or the native component. Script events own a heap
 * InputEvent through m_Ptr, which Event_Init creates and Event_Cleanup frees. Structures cross the
 * boundary as pointers, and strings are converted between UTF-8 and the script form.
 */
#include "engine/gui/bindings/GUIBindings.h"

#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/utility/CommandLine.h"
#include "engine/gui/GUIDrawing.h"
#include "engine/gui/GUIElement.h"
#include "engine/render/texture/Texture.h"
#include "engine/shaders/Material.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/api/GUIElementScripting.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/gui/GUIState.h"
#include "engine/gui/api/Event.h"
#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/render/api/GraphicsApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/player/InputEventQueue.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingExceptions.h"

namespace {

using ScriptEvent = TavroEngine::Event;

// The common entry to an event's record. A null event or one already cleaned up raises the script
// null-reference error; the raise has to leave the function, since the next line dereferences the
// pointer.
InputEvent& Record(ScriptEvent* self) {
    if (self == nullptr || self->m_Ptr == 0)
        RaiseNullException("GetRef");
    return *reinterpret_cast<InputEvent*>(self->m_Ptr);
}

// --- Event ---------------------------------------------------------------------------------------------------------

void Event_Init(ScriptEvent* self) {
    // The script object stores the address as an integer and owns the record until Event_Cleanup.
    // A null event is ignored here, whereas the accessors raise.
    if (self != nullptr)
        self->m_Ptr = reinterpret_cast<intptr_t>(new InputEvent());
}
// The pointer is cleared with the record, so a second release (or a finalizer after an explicit one) does nothing.
void Event_Cleanup(ScriptEvent* self) {
    if (self == nullptr || self->m_Ptr == 0)
        return;
    InputEvent* record = reinterpret_cast<InputEvent*>(self->m_Ptr);
    self->m_Ptr = 0;
    // If the record being freed is the current event, the GUI state is detached first; otherwise
    // it would keep a dangling pointer. The pointer accessor is used because an event may be
    // released when no GUI state exists.
    if (GUIState* state = GetGUIStatePtr())
        if (&state->GetCurrentEvent() == record)
            state->SetCurrentEvent(nullptr);
    delete record;
}
// The type exactly as stored, without asking the GUI state. After Event_Use it reads kUsed.
int32_t Event_get_rawType(ScriptEvent* self) {
    return Record(self).type;
}
// The GUI state decides what type to report, so the answer can differ from the raw type of the
// same record.
int32_t Event_get_type(ScriptEvent* self) {
    return GetGUIState().GetEventType(Record(self));
}
// As get_type, but judged for one control, so two controls can see different types for the same
// event.
int32_t Event_GetTypeForControl(ScriptEvent* self, int32_t controlID) {
    return GetGUIState().GetTypeForControl(Record(self), controlID);
}
// The vector is returned through the out pointer, which must be valid; Record raises before
// anything is written to it.
void Event_Internal_GetMousePosition(ScriptEvent* self, TavroEngine::Vector2* out) {
    const InputEvent& e = Record(self);
    out->x = e.mousePositionX, out->y = e.mousePositionY;
}
void Event_Internal_GetMouseDelta(ScriptEvent* self, TavroEngine::Vector2* out) {
    const InputEvent& e = Record(self);
    out->x = e.deltaX, out->y = e.deltaY;
}
int32_t Event_get_modifiers(ScriptEvent* self) {
    return Record(self).modifiers;
}
int32_t Event_get_button(ScriptEvent* self) {
    return Record(self).button;
}
int32_t Event_get_clickCount(ScriptEvent* self) {
    return Record(self).clickCount;
}
char16_t Event_get_character(ScriptEvent* self) {
    return char16_t(Record(self).character);
}
System::String Event_get_commandName(ScriptEvent* self) {
    // A missing command name becomes the empty string, so scripts can compare the result without a
    // null check.
    const char* name = Record(self).GetCommandName();
    return System::String::FromUTF8(name != nullptr ? name : "");
}
int32_t Event_get_keyCode(ScriptEvent* self) {
    return Record(self).keyCode;
}
void Event_Use(ScriptEvent* self) {
    // Changes the type in place and leaves the position, button and key fields as they were.
    // Whoever reads this record later in the pass sees it as used.
    Record(self).type = InputEvent::kUsed;
}
bool Event_PopEvent(ScriptEvent* target) {
    // Resolved before the queue is looked at, so an event without a record raises even when there
    // is no queue to read.
    InputEvent& record = Record(target);
    InputEventQueue* queue = GetInputEventQueue();
    // Pop fills the caller's own record, and no new event is made. False means there was no queue
    // or nothing was taken from it.
    return queue != nullptr && queue->Pop(record);
}
// The GUI state borrows the record and does not own it, so it must stay alive while it is current.
// Zero becomes a null pointer, the value Event_Cleanup also uses to detach.
void Event_Internal_SetNativeEvent(intptr_t ptr) {
    GetGUIState().SetCurrentEvent(reinterpret_cast<InputEvent*>(ptr));
}

// --- GUIUtility ----------------------------------------------------------------------------------------------------

int32_t GUIUtility_GetControlID(int32_t hint, int32_t focus) {
    return GetGUIState().GetControlID(hint, focus);
}
// The rectangle is unnamed and ignored. The ID comes from the same GUIState call as GetControlID,
// with the same hint and focus.
int32_t GUIUtility_GetNextControlID2(int32_t hint, int32_t focus, TavroEngine::Rect*) {
    return GetGUIState().GetControlID(hint, focus);
}
int32_t GUIUtility_GetHotControl() {
    return GetGUIState().GetHotControl();
}
void GUIUtility_SetHotControl(int32_t value) {
    GetGUIState().SetHotControl(value);
}
// Keyboard focus is a plain field of the GUI state, unlike the hot control, which goes through a
// getter and a setter.
int32_t GUIUtility_get_keyboardControl() {
    return GetGUIState().keyboardControl;
}
void GUIUtility_set_keyboardControl(int32_t value) {
    GetGUIState().keyboardControl = value;
}
bool GUIUtility_get_mouseUsed() {
    return GetGUIState().mouseUsed;
}
void GUIUtility_set_mouseUsed(bool value) {
    GetGUIState().mouseUsed = value;
}
// The process-wide copy buffer of the engine core (in process memory only).
System::String GUIUtility_get_systemCopyBuffer() {
    return System::String::FromUTF8(GetSystemCopyBuffer());
}
void GUIUtility_set_systemCopyBuffer(System::String value) {
    // A null string empties the buffer; it is tested first so that ToUTF8 is not called on null.
    SetSystemCopyBuffer(value.IsNull() ? std::string() : value.ToUTF8());
}
int32_t GUIUtility_Internal_GetGUIDepth() {
    // Asks for the state by pointer, so a script may query the depth when no GUI state exists and
    // gets 0.
    GUIState* state = GetGUIStatePtr();
    return state != nullptr ? state->GetPassDepth() : 0;
}
// Has no native work to do; the function exists so that the registered script call has a target.
void GUIUtility_Internal_ExitGUI() {}
// Every skin mode gets the built-in default skin.
Obj<TavroEngine::GUISkin> GUIUtility_Internal_GetDefaultSkin(int32_t) {
    return TavroEngine::GUISkin::GetBuiltinSkin();
}

// --- GUIClip -------------------------------------------------------------------------------------------------------

void GUIClip_Push(TavroEngine::Rect* r, TavroEngine::Vector2* scroll, TavroEngine::Vector2* render, bool reset) {
    GUIState& state = GetGUIState();
    // The rectangle and both offsets are dereferenced directly, so the caller must pass valid
    // pointers. The current event is handed over with the new clip, as it is in Pop and SetMatrix,
    // and each Push needs a matching Pop.
    state.GetClipState().Push(state.GetCurrentEvent(), TavroEngine::ToRectf(*r), Vector2f(scroll->x, scroll->y),
                              Vector2f(render->x, render->y), reset);
}
void GUIClip_Pop() {
    GUIState& state = GetGUIState();
    state.GetClipState().Pop(state.GetCurrentEvent());
}
void GUIClip_SetMatrix(TavroEngine::Matrix4x4* m) {
    // Guards the raw copy below: a script matrix of any size other than 16 floats (64 bytes) stops
    // the build instead of filling the native matrix with wrong data.
    static_assert(sizeof(TavroEngine::Matrix4x4) == sizeof(float) * 16, "column-major floats");
    Matrix4x4f matrix;
    std::memcpy(matrix.m_Data, m, sizeof(float) * 16);
    GUIState& state = GetGUIState();
    state.GetClipState().SetMatrix(state.GetCurrentEvent(), matrix);
}

// --- GUIText and GUILayer ------------------------------------------------------------------------------------------

::GUIText& TextSelf(TavroEngine::GUIText* self) {
    // Finds the native component behind the script object, or raises a script error when there is
    // none, so the setters below can use the reference without a test.
    return ResolveOrRaise<::GUIText>(self);
}
void GUIText_set_text(TavroEngine::GUIText* self, System::String value) {
    // A null string is stored as empty text.
    TextSelf(self).SetText(value.IsNull() ? std::string() : value.ToUTF8());
}
// Maps a float channel to a byte with rounding: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5,
// truncated to 255.
uint8_t ColorByteOf(float c) {
    // Written as a negated comparison so that NaN also ends up as 0; a plain test for c <= 0 would
    // let it through to the integer conversion, which is undefined for NaN.
    if (!(c > 0.0f))
        return 0;
    return c > 1.0f ? 255 : uint8_t(c * 255.0f + 0.5f);
}
void GUIText_set_color(TavroEngine::GUIText* self, TavroEngine::Color* value) {
    TextSelf(self).SetColor(
        ColorRGBA32{ColorByteOf(value->r), ColorByteOf(value->g), ColorByteOf(value->b), ColorByteOf(value->a)});
}
// Only x and y of the position matter; z is dropped. The result is the script wrapper of the
// element hit, or null when the point is over none.
TavroEngine::Object* GUILayer_HitTest(TavroEngine::GUILayer* self, TavroEngine::Vector3* position) {
    ::GUIElement* element = ResolveOrRaise<::GUILayer>(self).HitTest(Vector2f(position->x, position->y));
    return element != nullptr ? GetScriptingWrapper(element) : nullptr;
}

// --- GUI.blendMaterial, GUI.blitMaterial ----------------------------------------------------------------------------

TavroEngine::Material* GUI_get_blendMaterial() {
    return WrapperAs<TavroEngine::Material>(GetGUIBlendMaterial());
}
TavroEngine::Material* GUI_get_blitMaterial() {
    return WrapperAs<TavroEngine::Material>(GetGUIBlitMaterial());
}

// --- Graphics.DrawTexture ------------------------------------------------------------------------------------------

void Graphics_DrawTexture(TavroEngine::InternalDrawTextureArguments* args) {
    // A null argument record draws nothing and raises no error. The colour in the record is
    // already in bytes, so it is passed on without the conversion GUIText needs.
    if (args == nullptr)
        return;
    // The record's handles resolve by instance ID as a reference does (a texture not in memory is loaded, an
    // object of another class is none); a null texture is DrawGUITexture's to report.
    DrawGUITexture(TavroEngine::ToRectf(args->screenRect),
                   PPtr<::Texture>::FromInstanceID(args->texture.GetInstanceID()).Get(),
                   TavroEngine::ToRectf(args->sourceRect), args->leftBorder, args->rightBorder, args->topBorder,
                   args->bottomBorder, ColorRGBA32{args->color.r, args->color.g, args->color.b, args->color.a},
                   PPtr<::Material>::FromInstanceID(args->mat.GetInstanceID()).Get());
}

} // namespace

// Must run before script code makes any of these calls. The strings have to match the script
// side's names exactly, as they are the only link to the functions. Names beginning with INTERNAL_
// belong to functions that take a structure by pointer, such as the colour of INTERNAL_set_color.
void RegisterGUIBindings() {
    RegisterInternalCall("TavroEngine.Graphics::DrawTexture", &Graphics_DrawTexture);
    RegisterInternalCall("TavroEngine.GUI::get_blendMaterial", &GUI_get_blendMaterial);
    RegisterInternalCall("TavroEngine.GUI::get_blitMaterial", &GUI_get_blitMaterial);
    RegisterInternalCall("TavroEngine.GUIText::set_text", &GUIText_set_text);
    RegisterInternalCall("TavroEngine.GUIText::INTERNAL_set_color", &GUIText_set_color);
    RegisterInternalCall("TavroEngine.GUILayer::INTERNAL_CALL_HitTest", &GUILayer_HitTest);
    RegisterInternalCall("TavroEngine.Event::Init", &Event_Init);
    RegisterInternalCall("TavroEngine.Event::Cleanup", &Event_Cleanup);
    RegisterInternalCall("TavroEngine.Event::get_rawType", &Event_get_rawType);
    RegisterInternalCall("TavroEngine.Event::get_type", &Event_get_type);
    RegisterInternalCall("TavroEngine.Event::GetTypeForControl", &Event_GetTypeForControl);
    RegisterInternalCall("TavroEngine.Event::Internal_GetMousePosition", &Event_Internal_GetMousePosition);
    RegisterInternalCall("TavroEngine.Event::Internal_GetMouseDelta", &Event_Internal_GetMouseDelta);
    RegisterInternalCall("TavroEngine.Event::get_modifiers", &Event_get_modifiers);
    RegisterInternalCall("TavroEngine.Event::get_button", &Event_get_button);
    RegisterInternalCall("TavroEngine.Event::get_clickCount", &Event_get_clickCount);
    RegisterInternalCall("TavroEngine.Event::get_character", &Event_get_character);
    RegisterInternalCall("TavroEngine.Event::get_commandName", &Event_get_commandName);
    RegisterInternalCall("TavroEngine.Event::get_keyCode", &Event_get_keyCode);
    RegisterInternalCall("TavroEngine.Event::Use", &Event_Use);
    RegisterInternalCall("TavroEngine.Event::PopEvent", &Event_PopEvent);
    RegisterInternalCall("TavroEngine.Event::Internal_SetNativeEvent", &Event_Internal_SetNativeEvent);

    // Several script names differ from the C++ ones, such as Internal_GetHotControl for
    // GUIUtility_GetHotControl, so renaming a function here does not change what scripts call.
    RegisterInternalCall("TavroEngine.GUIUtility::GetControlID", &GUIUtility_GetControlID);
    RegisterInternalCall("TavroEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2",
                         &GUIUtility_GetNextControlID2);
    RegisterInternalCall("TavroEngine.GUIUtility::Internal_GetHotControl", &GUIUtility_GetHotControl);
    RegisterInternalCall("TavroEngine.GUIUtility::Internal_SetHotControl", &GUIUtility_SetHotControl);
    RegisterInternalCall("TavroEngine.GUIUtility::get_keyboardControl", &GUIUtility_get_keyboardControl);
    RegisterInternalCall("TavroEngine.GUIUtility::set_keyboardControl", &GUIUtility_set_keyboardControl);
    RegisterInternalCall("TavroEngine.GUIUtility::get_mouseUsed", &GUIUtility_get_mouseUsed);
    RegisterInternalCall("TavroEngine.GUIUtility::set_mouseUsed", &GUIUtility_set_mouseUsed);
    RegisterInternalCall("TavroEngine.GUIUtility::get_systemCopyBuffer", &GUIUtility_get_systemCopyBuffer);
    RegisterInternalCall("TavroEngine.GUIUtility::set_systemCopyBuffer", &GUIUtility_set_systemCopyBuffer);
    RegisterInternalCall("TavroEngine.GUIUtility::Internal_GetGUIDepth", &GUIUtility_Internal_GetGUIDepth);
    RegisterInternalCall("TavroEngine.GUIUtility::Internal_ExitGUI", &GUIUtility_Internal_ExitGUI);
    RegisterInternalCall("TavroEngine.GUIUtility::Internal_GetDefaultSkin", &GUIUtility_Internal_GetDefaultSkin);

    RegisterInternalCall("TavroEngine.GUIClip::INTERNAL_CALL_Push", &GUIClip_Push);
    RegisterInternalCall("TavroEngine.GUIClip::Pop", &GUIClip_Pop);
    RegisterInternalCall("TavroEngine.GUIClip::INTERNAL_CALL_SetMatrix", &GUIClip_SetMatrix);

    // The control and layout calls are registered by functions of their own; calling them here
    // lets one call to RegisterGUIBindings set up those groups as well.
    RegisterGUIControlInternalCalls();
    RegisterGUILayoutInternalCalls();
}
