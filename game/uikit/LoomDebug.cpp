/*
 * Keeps a static list of text lines and one component that draws them. Logging during play appends
 * a line and makes sure the component exists; OnGUI then reads the list afresh at each pass. The
 * ray-debug flag feeds the same pass, which turns to the hover path when the list is empty. Lines
 * and flag are static, so they can be set before the component has been made.
 */
#include "game/uikit/LoomDebug.h"

#include <vector>

#include "engine/gui/api/GUILayout.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UICamera.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Vector3;

Obj<LoomDebug>& LoomDebug::Instance() {
    static Obj<LoomDebug> instance;
    return instance;
}

const Ref<LoomDebug::Lines>& LoomDebug::lines() {
    static const Ref<Lines> lines = MakeRef<Lines>();
    return lines;
}

void LoomDebug::set_debugRaycast(bool value) {
    if (!TavroEngine::Application::isPlaying())
        return;
    mRayDebug = value;
    if (value)
        CreateInstance();
}

void LoomDebug::CreateInstance() {
    // The stored handle keeps repeated calls from making a second object, so each logged line can
    // call this without a check of its own.
    if (Instance() != nullptr)
        return;
    Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String(u"_Loom Debug"));
    Instance() = go->AddComponent<LoomDebug>();
    TavroEngine::Object::DontDestroyOnLoad(go);
}

void(LoomDebug::LogString)(const System::String& text) {
    if (!TavroEngine::Application::isPlaying()) {
        TavroEngine::Debug::Log(text);
        return;
    }
    const Ref<Lines>& all = lines();
    // The oldest line leaves before the new one enters: with 21 held, 20 remain and the add makes
    // 21 again.
    if (all->Count() >= kMaxLines)
        all->RemoveAt(0);
    all->Add(text);
    CreateInstance();
}

void LoomDebug::Log(std::initializer_list<TavroEngine::DebugMessage> objs) {
    std::vector<System::String> texts;
    for (const TavroEngine::DebugMessage& obj : objs)
        texts.push_back(obj.ToString()); // throws for a null value, before anything is logged
    (LogString)(System::String::Join(System::String(u", "), texts));
}

std::array<std::pair<Vector3, Vector3>, 4> LoomDebug::BoundsEdges(const TavroEngine::Bounds& b) {
    const Vector3 c = b.center();
    // Centre (0, 0, 5) with extents (2, 1, 3) gives corners (-2, -1, 2) and (2, 1, 8); the edges
    // use their x and y but z = 5.
    const Vector3 v0 = c - b.extents();
    const Vector3 v1 = c + b.extents();
    return {{{Vector3(v0.x, v0.y, c.z), Vector3(v1.x, v0.y, c.z)},
             {Vector3(v0.x, v0.y, c.z), Vector3(v0.x, v1.y, c.z)},
             {Vector3(v1.x, v0.y, c.z), Vector3(v1.x, v1.y, c.z)},
             {Vector3(v0.x, v1.y, c.z), Vector3(v1.x, v1.y, c.z)}}};
}

void LoomDebug::DrawBounds(const TavroEngine::Bounds& b) {
    for (const auto& [from, to] : BoundsEdges(b))
        TavroEngine::Debug::DrawLine(from, to, TavroEngine::Color::red());
}

System::String LoomDebug::HoverText() {
    // OnGUI tests the result for null, so "nothing to show" must stay a null string, not an empty
    // one.
    if (!mRayDebug || UICamera::hoveredObject == nullptr || !TavroEngine::Application::isPlaying())
        return System::String();
    return System::String(u"Last Hit: ") +
           LoomTools::GetHierarchy(UICamera::hoveredObject).Replace(System::String(u"\""), System::String::Empty());
}

void LoomDebug::OnGUI() {
    const Ref<Lines>& all = lines();
    if (all->Count() > 0) {
        for (int32_t i = 0; i < all->Count(); ++i)
            TavroEngine::GUILayout::Label((*all)[i]);
    } else if (System::String hover = HoverText(); !hover.IsNull()) {
        TavroEngine::GUILayout::Label(hover);
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(LoomDebug, "", "Tovrin1.dll") {}
