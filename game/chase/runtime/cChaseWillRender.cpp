/*
 * Keeps a countdown that drawing refills and Update drains, stopping at 0.
 */
#include "game/chase/runtime/cChaseWillRender.h"

#include "engine/render/api/CameraApi.h"
#include "platform/runtime/ScriptClassBuilder.h"

void cChaseWillRender::Start() {
    m_Visible = 0;
}

void cChaseWillRender::Update() {
    if (m_Visible > 0)
        --m_Visible;
}

void cChaseWillRender::OnWillRenderObject() {
    const Obj<TavroEngine::Camera> camera = TavroEngine::Camera::current();
    // Clearing m_xEnabled blocks only the refill: a count of 2 still runs down to 0 over two
    // updates.
    if (camera != nullptr && camera->name() == System::String(u"Main Camera") && m_xEnabled)
        m_Visible = VISIBLE_COUNT;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseWillRender, "", "Tovrin1.dll") {
    klass.Fields<&cChaseWillRender::m_Visible, &cChaseWillRender::m_xEnabled>();
}
