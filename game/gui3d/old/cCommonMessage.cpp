/*
 * Shows one shared line of text in a bar that stays across scenes. The constructor instantiates
 * the prefab, swaps its placeholder for a generated text object and leaves the bar hidden; the
 * static calls then fetch the bar and forward to it. The two behaviours below work apart from
 * that: one passes its colour to the material animator, the other draws a label through the
 * immediate GUI.
 */
#include "game/gui3d/old/cCommonMessage.h"

#include "engine/gui/api/GUI.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/ScriptClassBuilder.h"


namespace Tovrin1::Common {

using TavroEngine::GameObject;

cCommonMessage::cCommonMessage() : cOldScreenPart("CommonMessageOpen", "CommonMessageClose") {
    if (!instantiate(RES_PATH, "missing resource", "Instantiate failed"))
        return;
    exchangeText();
    placeResident(Sys::eLayout::CENTER, -200);
    setVisible(false);
}

// Builds the text from m_message and puts it where the placeholder was, under the same parent and
// at the same local position. Without a placeholder it hangs from the prefab's root at (0, 0, 0).
void cCommonMessage::exchangeText() {
    m_textObj = MakeRef<Sys::cTextObj>(Sys::cTextObjParam());
    const Obj<GameObject> text =
        m_textObj->GenerateObj(System::String::FromUTF8(m_message), ORIGIN_IS);
    Obj<GameObject> holder = Sys::cMisc::FindGameObjectIn(m_obj, System::String(u"Text"));
    Obj<TavroEngine::Transform> parent = m_obj->transform();
    TavroEngine::Vector3 local(0, 0, 0);
    if (holder != nullptr) {
        // Parent and position are read before the placeholder is destroyed, since they are lost
        // with it.
        parent = holder->transform()->parent();
        local = holder->transform()->localPosition();
        Sys::cMisc::DestroyObj(holder);
    } else {
        Logger::error("CommonMessage: no \"Text\" placeholder; the text sits at the prefab's origin");
    }
    if (text == nullptr)
        return;
    // The parent is set first because the local position is measured from it.
    text->transform()->set_parent(parent);
    text->transform()->set_localPosition(local);
}

Obj<GameObject> cCommonMessage::textObject() const {
    return m_textObj != nullptr ? m_textObj->obj() : nullptr;
}

// The string is stored even when there is no text object to change.
void cCommonMessage::setMessage(const std::string& message) {
    m_message = message;
    if (m_textObj != nullptr) {
        m_textObj->ChangeText(System::String::FromUTF8(message), ORIGIN_IS);
    }
}

Ref<cCommonMessage> cCommonMessage::make() {
    return Resident(s_inst);
}

void cCommonMessage::Setup() {
    make();
}
void cCommonMessage::Open() {
    if (Ref<cCommonMessage> line = make())
        line->open();
}
void cCommonMessage::Close() {
    if (Ref<cCommonMessage> line = make())
        line->close();
}
void cCommonMessage::Show() {
    if (Ref<cCommonMessage> line = make())
        line->setVisible(true);
}
void cCommonMessage::Show(const std::string& message) {
    if (Ref<cCommonMessage> line = make()) {
        line->setVisible(true);
        line->setMessage(message);
    }
}
void cCommonMessage::Hide() {
    if (Ref<cCommonMessage> line = make())
        line->setVisible(false);
}
void cCommonMessage::SetMessage(const std::string& message) {
    if (Ref<cCommonMessage> line = make())
        line->setMessage(message);
}
void cCommonMessage::Remove() {
    if (s_inst == nullptr)
        return;
    s_inst->destroy();
    // With the reference cleared, the next call through make() starts without a bar.
    s_inst = nullptr;
}

} // namespace Tovrin1::Common

void mbCommonMessageItem::Awake() {
    m_animMaterialColor = MakeRef<Tovrin1::Common::cAnimMaterialColor>();
}
void mbCommonMessageItem::Start() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->Start(Obj<TavroEngine::Component>(this));
}
void mbCommonMessageItem::LateUpdate() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->Update(m_materialColor);
}
// The animator is told first and then dropped; the null test in LateUpdate skips the tinting from
// then on.
void mbCommonMessageItem::OnDestroy() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->OnDestroy(Obj<TavroEngine::Component>(this));
    m_animMaterialColor = nullptr;
}

void mbLineMessage::Awake() {
    m_message = System::String(u"");
    const Ref<Tovrin1::Sys::cLayout> layout = Tovrin1::Sys::cLayout::instance();
    const float scale = layout != nullptr ? layout->guiScale() : 1.0f;
    // Only the width follows the GUI scale: at 1.5 it is 853 * 1.5 = 1279.5, while the height
    // stays 20. Without a layout the scale is 1 and the width 853. The scale is read once, so a
    // later change does not alter the rectangle.
    m_rect = TavroEngine::Rect(0, 0, 853 * scale, 20);
}

void mbLineMessage::OnGUI() {
    if (!m_visible)
        return;
    Tovrin1::Sys::cLayout::GUILayoutLeft();
    TavroEngine::GUI::Label(m_rect, m_message);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbCommonMessageItem, "Tovrin1.Common", "Tovrin1.dll") {
    klass.Field<&mbCommonMessageItem::m_materialColor>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbLineMessage, "", "Tovrin1.dll") {
    klass.Fields<&mbLineMessage::m_message, &mbLineMessage::m_visible, &mbLineMessage::m_rect>();
}
