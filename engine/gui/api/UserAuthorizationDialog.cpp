/*
 * Shows a centred window asking for camera or microphone access and passes the answer to
 * Application::ReplyToUserAuthorizationRequest. Start prepares the icon, the window rectangle and
 * a private skin built from built-in textures. OnGUI puts that skin in place around the window
 * call and restores the previous one, while DoUserAuthorizationDialog lays out the contents.
 * OnDestroy releases the skin.
 */
#include "engine/gui/api/UserAuthorizationDialog.h"

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gui/GUIClipState.h"
#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUILayout.h"
#include "engine/player/BuiltinResourceManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Debug.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {

// Gives 0 when there is no resource manager or no such resource, so a missing texture leaves the
// style without a background ID and raises no error here.
int32_t BuiltinTextureID(const char* name) {
    BuiltinResourceManager* resources = GetBuiltinResourceManager();
    ::Object* texture = resources != nullptr ? resources->GetResource(28, name) : nullptr;
    return texture != nullptr ? texture->GetInstanceID() : 0;
}

// The order is left, right, top, bottom: the window padding 8, 8, 20, 5 means 20 at the top and 5
// at the bottom.
void SetDialogOffsets(::RectOffset& o, int left, int right, int top, int bottom) {
    o.m_Left = left, o.m_Right = right, o.m_Top = top, o.m_Bottom = bottom;
}

// One value serves red, green and blue, and alpha is fixed at 1, so the text is opaque.
void SetDialogTextColor(::GUIStyleState& state, float grey) {
    state.m_TextColor = GUIStyleColor{grey, grey, grey, 1.0f};
}

} // namespace

void UserAuthorizationDialog::Start() {
    // The cast yields null if the resource is not a Texture, and the label in the dialog then gets
    // a content without an image.
    warningIcon =
        Obj<Texture>(dynamic_cast<Texture*>(InstanceIDToScriptingObject(BuiltinTextureID("WarningSign.psd"), 0)));
    int screenWidth = 0, screenHeight = 0;
    GUIClipState::GetTargetSize(screenWidth, screenHeight);
    // Both sides must exceed these limits: 385 by 155 is accepted, 384 by 600 is denied at once
    // without asking the user.
    if (screenWidth <= 384 || screenHeight <= 154) {
        Debug::LogError(System::String(u"Screen is to small to display authorization dialog. Authorization denied."));
        Application::ReplyToUserAuthorizationRequest(false);
    }
    // 192 and 77 are the integer halves of width and height. On a 1024 by 768 target the window
    // starts at 512 - 192 = 320 and 384 - 77 = 307.
    windowRect = Rect(float(screenWidth / 2 - 192), float(screenHeight / 2 - 77), float(width), float(height));

    // The skin is made here once (not on every GUI event) and destroyed with the dialog.
    skin = ScriptableObject::CreateInstance<GUISkin>();
    // Without a skin the dialog still works: OnGUI then draws with the current one and OnDestroy
    // has nothing to destroy.
    if (skin == nullptr)
        return;
    skin->Apply();
    ::GUIStyle& box = *skin->m_box->m_Ptr;
    box.m_Name = "box";
    // Backgrounds go straight into the native record as instance IDs. A script view's
    // m_BackgroundInternal is not updated by this; it changes when the view reads the record
    // again.
    box.m_Normal.m_Background.instanceID = BuiltinTextureID("GameSkin/box.png");
    SetDialogTextColor(box.m_Normal, 0.9f);
    SetDialogOffsets(box.m_Border, 6, 6, 6, 6), SetDialogOffsets(box.m_Padding, 6, 6, 4, 4), SetDialogOffsets(box.m_Margin, 4, 4, 4, 4);
    ::GUIStyle& button = *skin->m_button->m_Ptr;
    button.m_Name = "button";
    button.m_Normal.m_Background.instanceID = BuiltinTextureID("GameSkin/button.png");
    button.m_Hover.m_Background.instanceID = BuiltinTextureID("GameSkin/button hover.png");
    button.m_Active.m_Background.instanceID = BuiltinTextureID("GameSkin/button active.png");
    // Hover text is full white against 0.9 for the normal and pressed looks, so the button
    // brightens under the pointer.
    SetDialogTextColor(button.m_Normal, 0.9f), SetDialogTextColor(button.m_Hover, 1.0f), SetDialogTextColor(button.m_Active, 0.9f);
    SetDialogOffsets(button.m_Border, 6, 6, 6, 6), SetDialogOffsets(button.m_Padding, 8, 8, 4, 4);
    SetDialogOffsets(button.m_Margin, 4, 4, 4, 4);
    ::GUIStyle& label = *skin->m_label->m_Ptr;
    label.m_Name = "label";
    SetDialogTextColor(label.m_Normal, 0.9f);
    SetDialogOffsets(label.m_Padding, 6, 6, 4, 4), SetDialogOffsets(label.m_Margin, 4, 4, 4, 4);
    label.m_Alignment = kUpperLeft;
    ::GUIStyle& window = *skin->m_window->m_Ptr;
    window.m_Name = "window";
    window.m_Normal.m_Background.instanceID = BuiltinTextureID("GameSkin/window.png");
    SetDialogTextColor(window.m_Normal, 1.0f);
    SetDialogOffsets(window.m_Border, 8, 8, 18, 8), SetDialogOffsets(window.m_Padding, 8, 8, 20, 5);
    window.m_Alignment = kUpperCenter;
    // Lifts the title towards the top edge: the 20 of top padding less 18 leaves 2.
    window.m_ContentOffset = GUIStyleOffset{0.0f, -18.0f};
}

void UserAuthorizationDialog::OnDestroy() {
    // The dialog owns the skin it created, so the native object is destroyed with it. The handle
    // is cleared afterwards so that nothing reaches the destroyed skin through this field.
    if (skin != nullptr)
        if (::Object* native = skin->GetCachedPtr())
            DestroyObjectImmediate(native);
    skin = nullptr;
}

void UserAuthorizationDialog::OnGUI() {
    // Saved and put back after the window call, so the dialog's look does not leak into other GUI
    // code.
    Obj<GUISkin> saved = GUI::skin();
    if (skin != nullptr)
        GUI::set_skin(skin);
    // The returned rectangle is stored and passed in again on the next event, so a change made by
    // the window call persists.
    windowRect =
        GUI::Window(0, windowRect, GUI::WindowFunction(this, &UserAuthorizationDialog::DoUserAuthorizationDialog),
                    System::String(u"Tavro Web Player Authorization Request"));
    GUI::set_skin(saved);
}

// Runs as the window's contents, laid out anew on each call. Every Begin needs its End in the same
// nesting: the outer row holds an icon column and a text column, and a second row holds the
// buttons. The flexible spaces share out the spare room, which centres the columns.
void UserAuthorizationDialog::DoUserAuthorizationDialog(int32_t) {
    const int32_t mode = Application::GetUserAuthorizationRequestMode_Internal();
    GUILayout::FlexibleSpace();
    // Tints only the message box; the colour is set back to white before the buttons, which would
    // otherwise be translucent grey too.
    GUI::set_backgroundColor(Color(0.9f, 0.9f, 0.9f, 0.7f));
    GUILayout::BeginHorizontal(GUI::skin()->box().Get());
    GUILayout::FlexibleSpace();
    GUILayout::BeginVertical();
    GUILayout::FlexibleSpace();
    // A content with just the image set; its text and tooltip stay empty strings. The local
    // reference keeps it alive while the label uses the raw pointer.
    auto icon = MakeRef<GUIContent>();
    icon->m_Image = Obj<Object>(warningIcon.Get());
    GUILayout::Label(icon.Get());
    GUILayout::FlexibleSpace();
    GUILayout::EndVertical();
    GUILayout::FlexibleSpace();
    GUILayout::BeginVertical();
    GUILayout::FlexibleSpace();
    // 1 is the camera, 2 the microphone and 3 both. Any other mode shows no message, but the
    // buttons remain.
    if (mode == 1)
        GUILayout::Label(System::String(u"The content on this site would like to use\nyour computer's web camera. The "
                                        u"images\nfrom your web camera may be recorded."));
    else if (mode == 2)
        GUILayout::Label(System::String(u"The content on this site would like to use\nyour computer's microphone. The "
                                        u"sounds\nfrom your microphone may be recorded."));
    else if (mode == 3)
        GUILayout::Label(System::String(u"The content on this site would like to use your\ncomputer's web camera and "
                                        u"microphone.\nThese images and sounds may be recorded."));
    GUILayout::FlexibleSpace();
    GUILayout::EndVertical();
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();
    GUILayout::FlexibleSpace();
    GUI::set_backgroundColor(Color(1, 1, 1, 1));
    GUILayout::BeginHorizontal();
    if (GUILayout::Button(System::String(u"Deny")))
        Application::ReplyToUserAuthorizationRequest(false);
    // The spare width goes between the buttons, putting Deny at the left edge and the two allowing
    // answers at the right.
    GUILayout::FlexibleSpace();
    // Only this button passes the second argument as true; plain Allow leaves it at its default.
    if (GUILayout::Button(System::String(u"Always Allow for this Site")))
        Application::ReplyToUserAuthorizationRequest(true, true);
    GUILayout::Space(5);
    if (GUILayout::Button(System::String(u"Allow")))
        Application::ReplyToUserAuthorizationRequest(true);
    GUILayout::EndHorizontal();
    GUILayout::FlexibleSpace();
}

TAVRO_REGISTER_SCRIPT_CLASS(UserAuthorizationDialog, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
