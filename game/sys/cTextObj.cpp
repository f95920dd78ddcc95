/*
 * Turns strings into text objects through a renderer taken from the service table, and builds an
 * input field on top. A cTextObj keeps one renderer and points it at the mesh to fill: GenerateObj
 * gives every object a new mesh, while ChangeText rewrites an existing one. The stored sizes and
 * length describe the last text set, whichever object it went to. cTextInput shows the typed text
 * with a cTextObj, while a GUI field takes the input.
 */
#include "game/sys/cTextObj.h"

#include "engine/gui/GUIStyle.h"
#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/sys/cMisc.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cSysServices.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Sys {

using TavroEngine::GameObject;
using TavroEngine::Mesh;

void cTextObj::init(const cTextObjParam& p) {
    const auto& make = SysServices().textRenderer;
    // The renderer is picked once, so a slot filled later does not reach this instance until init
    // runs again. With an empty slot m_ren is null, and the methods that need it return early.
    m_ren = make ? make(p) : nullptr;
    m_obj = nullptr;
    m_textWid = m_textHei = 0;
    m_charLength = 0;
}

void cTextObj::copySizes() {
    m_textWid = m_ren->textWid();
    m_textHei = m_ren->textHei();
    m_charLength = m_ren->charLength();
}

Obj<GameObject> cTextObj::GenerateObj(const System::String& text, eOriginIs originIs) {
    if (text.IsNull() || m_ren == nullptr)
        return nullptr;
    m_ren->SetNewMesh();
    m_ren->SetText(std::u16string(text.View()), originIs);
    copySizes();
    Obj<Mesh> mesh = m_ren->mesh();
    // The mesh now goes with the object; letting go of it here keeps the next text from being
    // written over it.
    m_ren->set_mesh(nullptr);
    m_obj = cObjUtil::GenerateObj(System::String(u"TextObj"), m_ren->material(), mesh);
    m_obj->AddComponent<mbTextObj>()->text = text;
    return m_obj;
}

void cTextObj::ChangeText(const System::String& text, eOriginIs originIs) {
    if (m_ren != nullptr && m_obj != nullptr)
        ChangeText(m_obj, text, originIs);
}

void cTextObj::ChangeText(const Obj<GameObject>& obj, const System::String& text, eOriginIs originIs) {
    if (m_ren == nullptr)
        return;
    Obj<Mesh> mesh = cMisc::GetSharedMesh(obj);
    if (mesh == nullptr)
        return;
    if (const Obj<mbTextObj> holder = obj->GetComponent<mbTextObj>())
        holder->text = text;
    ChangeText(mesh, text, originIs);
}

// A target with its own mesh is rewritten directly; otherwise the text goes to a child. The first
// such call generates the child and stores it through the reference, so passing the same variable
// again rewrites that child.
void cTextObj::ChangeTextIn(const Obj<GameObject>& target, Obj<GameObject>& child, const System::String& text,
                            eOriginIs originIs) {
    if (target == nullptr)
        return;
    if (cMisc::GetSharedMesh(target) != nullptr) {
        ChangeText(target, text, originIs);
        return;
    }
    if (child != nullptr) {
        ChangeText(child, text, originIs);
        return;
    }
    child = GenerateObj(text, originIs);
    if (child == nullptr)
        return;
    child->transform()->set_parent(target->transform());
    // Position and scale are local, so they are set after the parent to put the text at the
    // target's origin at its scale.
    child->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    child->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    child->set_layer(target->layer());
}

void cTextObj::ChangeText(const Obj<Mesh>& mesh, const System::String& text, eOriginIs originIs) {
    if (m_ren == nullptr)
        return;
    // The renderer keeps this mesh after the call, unlike in GenerateObj.
    m_ren->set_mesh(mesh);
    m_ren->SetText(std::u16string(text.View()), originIs);
    copySizes();
}

void cTextObj::DispPartial(int32_t len) {
    if (m_ren != nullptr)
        m_ren->setMeshPartial(0, len);
}

void cTextObj::readAttr(const System::String& text) {
    if (m_ren != nullptr && !text.IsNull())
        m_ren->readAttr(std::u16string(text.View()));
}

void cTextObj::setAttr(const BitmapFont::cTextAttr& attr) {
    if (m_ren != nullptr)
        m_ren->setAttr(attr);
}

void cTextObj::DeleteObject() {
    if (m_obj != nullptr)
        TavroEngine::Object::Destroy(m_obj);
    m_obj = nullptr;
}

void cTextObj::Setup() {
    s_default = MakeRef<cTextObj>(cTextObjParam());
}

Obj<GameObject> cTextObj::Generate(const System::String& text, eOriginIs originIs) {
    return s_default != nullptr ? s_default->GenerateObj(text, originIs) : nullptr;
}

// --- text input

cTextInput::cTextInput(int32_t fontSize, int32_t maxLength) : m_maxLength(maxLength) {
    cTextObjParam param;
    param.fontSize = fontSize;
    m_textObj = MakeRef<cTextObj>(param);
    // Room for the longest text: maxLength full-width capital Ws.
    const std::u16string widest(size_t(std::max(maxLength, 0)), u'\uFF37');
    // Generated only to measure the field: a maxLength of 3 measures three wide letters, and a
    // negative one counts as 0. The size is stored before setText empties the text, since that
    // call overwrites the measured values.
    m_obj = m_textObj->GenerateObj(System::String(widest), eOriginIs::LEFT_TOP);
    m_wid = m_textObj->textWid();
    m_hei = m_textObj->textHei();
    setText(System::String(u""));
    m_guiStyle = MakeRef<TavroEngine::GUIStyle>();
    m_guiStyle->GetNativeValue().m_Normal.m_TextColor.a = 0; // the GUI draws the typed text invisibly
}

cTextInput::~cTextInput() = default;

void cTextInput::setText(const System::String& text) {
    m_text = text;
    m_textObj->ChangeText(text, eOriginIs::LEFT_TOP);
}

void cTextInput::OnGUI() {
    if (m_obj == nullptr)
        return;
    const TavroEngine::Vector2 corner = cCoordinate::ObjectToGUI(m_obj->transform()->position());
    const TavroEngine::Vector3 scale = m_obj->transform()->localScale();
    // Worked out afresh on each call, so the field follows the object: a stored width of 200 at
    // scale 0.5 gives 100.
    const TavroEngine::Rect field(corner.x, corner.y, m_wid * scale.x, m_hei * scale.y);
    const System::String typed = TavroEngine::GUI::TextField(field, m_text, m_maxLength, m_guiStyle.Get());
    // The mesh is rewritten only when the text has changed.
    if (typed != m_text)
        setText(typed);
}

void cTextInput::Destroy() {
    if (m_obj != nullptr)
        TavroEngine::Object::Destroy(m_obj);
    // Cleared so that OnGUI stops at its first test from now on.
    m_obj = nullptr;
}

} // namespace Tovrin1::Sys

void mbTextObj::OnDestroy() {
    // Frees the mesh made for this object; the material comes from the renderer and is not
    // touched.
    Tovrin1::Sys::cMisc::DestroyMesh(Obj<TavroEngine::Component>(this));
}

TAVRO_REGISTER_SCRIPT_CLASS(mbTextObj, "Tovrin1.Sys", "Tovrin1.dll") {}
