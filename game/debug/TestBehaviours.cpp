/*
 * Scene helpers that turn mouse and GUI events into animator parameters, scale changes, spawned
 * objects and level loads. Most of them look their targets up by component or by object name and
 * skip a target that is null, so a scene may leave parts out. The GUI scripts do their work inside
 * OnGUI: a pressed button calls a helper that swaps a button set or sends one trigger to several
 * animators. Scripts that scale or trigger prepared objects depend on Start having stored the
 * original scale or the object handles first.
 */
#include "game/debug/TestBehaviours.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/core/log/Log.h"
#include "engine/gui/api/GUI.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::GUI;
using TavroEngine::Input;
using TavroEngine::Rect;
using TavroEngine::Vector3;

// ---- attack animation parameters from the mouse buttons

void test_botan_anim::Start() {
    anim = GetComponent<TavroEngine::Animator>();
}

void test_botan_anim::Update() {
    // A null animator turns the whole script off, so the parameter calls below need no checks of
    // their own.
    if (anim == nullptr)
        return;
    // The flag and the direction are set before the trigger, so they already hold this click's
    // values when the animator handles it. The left button stands for direction -1.
    if (Input::GetMouseButtonDown(0)) {
        anim->SetBool(System::String(u"Enable_Attack"), true);
        anim->SetFloat(System::String(u"Attack_Direction"), -1);
        anim->SetTrigger(System::String(u"Attack"));
    }
    if (Input::GetMouseButtonUp(0))
        anim->SetBool(System::String(u"Enable_Attack"), false);
    // The right button sets the flag and direction 1 but fires no trigger, unlike the left one.
    if (Input::GetMouseButtonDown(1)) {
        anim->SetBool(System::String(u"Enable_Attack"), true);
        anim->SetFloat(System::String(u"Attack_Direction"), 1);
    }
    // Both buttons share one flag, so the first release clears it even while the other button is
    // down. As the release tests come after the press tests, a button pressed and released within
    // one frame also ends with the flag false.
    if (Input::GetMouseButtonUp(1))
        anim->SetBool(System::String(u"Enable_Attack"), false);
}

void test_botan_anim2::Start() {
    anim = GetComponent<TavroEngine::Animator>();
}

void test_botan_anim2::Update() {
    if (anim == nullptr)
        return;
    // Both tables are indexed by the mouse button number: button 0 pairs Eff1 with -1, button 1
    // pairs Eff2 with 1, and button 2 pairs Eff3 with -1. A further button needs an entry in both
    // tables and a higher loop bound.
    const Obj<GameObject> effects[3] = {Eff1, Eff2, Eff3};
    constexpr float directions[3] = {-1, 1, -1};
    for (int32_t button = 0; button < 3; ++button) {
        if (Input::GetMouseButtonDown(button)) {
            anim->SetBool(System::String(u"Enable_Slide"), true);
            anim->SetFloat(System::String(u"Enable_Slide"), directions[button]);
            anim->SetTrigger(System::String(u"Attack"));
            // An unassigned effect is skipped on its own; the animator has already been triggered
            // by then.
            if (effects[button] != nullptr)
                TavroEngine::Object::Instantiate(effects[button], Vector3(0, 0, 0),
                                                 TavroEngine::Quaternion::identity());
        }
        if (Input::GetMouseButtonUp(button))
            anim->SetBool(System::String(u"Enable_Attack"), false);
    }
}

// ---- the 3D home button

namespace {
// The highlight is a separate object found by name at each press and release, so nothing is cached
// that could go stale. Null comes back when the object or its renderer is missing, and the callers
// then change just the scale.
Obj<TavroEngine::Renderer> HighlightRenderer() {
    const Obj<GameObject> add = GameObject::Find(System::String(u"Button_Home_add"));
    return add != nullptr ? add->GetComponent<TavroEngine::Renderer>() : nullptr;
}
} // namespace

void Button_Home::Start() {
    // This is the base for both scale changes below, so it must be stored before the first press.
    objScale_original = transform()->localScale();
}

void Button_Home::OnMouseDown() {
    // The factor is applied to the stored scale and not to the current one: a button of scale 1
    // grows to 1.2 on the first press and again to 1.2 on the next.
    transform()->set_localScale(objScale_original * 1.2f);
    if (const Obj<TavroEngine::Renderer> r = HighlightRenderer())
        r->set_enabled(true);
}

void Button_Home::OnMouseUp() {
    transform()->set_localScale(objScale_original);
    if (const Obj<TavroEngine::Renderer> r = HighlightRenderer())
        r->set_enabled(false);
}

void Button_Home::OnMouseUpAsButton() {
    // The effect takes the button's position but the identity rotation, so a tilted button does
    // not tilt its effect.
    if (Eff_HexLight != nullptr)
        TavroEngine::Object::Instantiate(Eff_HexLight, transform()->position(), TavroEngine::Quaternion::identity());
}

// ---- the GUI buttons of the test scenes

void Test_GuiButton::showSet(const Obj<GameObject>& set) {
    // The "(Clone)" suffix is what the engine adds to the name of an instantiated copy, so the
    // search hits sets made by this method and not the originals. Find returns one object per
    // name, so a call removes at most one copy of each set.
    for (const char16_t* name : {u"Home_Button_Set1(Clone)", u"Home_Button_Set2(Clone)"})
        if (const Obj<GameObject> made = GameObject::Find(System::String(name)))
            TavroEngine::Object::Destroy(made);
    // A null set still clears the old ones and then leaves the scene without a set.
    if (set != nullptr)
        TavroEngine::Object::Instantiate(set, Vector3(0, 0, -50), transform()->rotation());
}

void Test_GuiButton::OnGUI() {
    // The buttons stand in one column 80 apart: 70 for the height and 10 for the gap, so y runs
    // 40, 120, 200, 280, 360.
    if (GUI::Button(Rect(400, 40, 200, 70), System::String(u"Home_Button_Set1")))
        showSet(Home_Button_Set1);
    if (GUI::Button(Rect(400, 120, 200, 70), System::String(u"Home_Button_Set2")))
        showSet(Home_Button_Set2);
    if (GUI::Button(Rect(400, 200, 200, 70), System::String(u"FPS_Mode30")))
        TavroEngine::Application::LoadLevel(System::String(u"Test_TouchEffect_30FPS"));
    if (GUI::Button(Rect(400, 280, 200, 70), System::String(u"FPS_Mode60")))
        TavroEngine::Application::LoadLevel(System::String(u"Test_TouchEffect_60FPS"));
    if (GUI::Button(Rect(400, 360, 200, 70), System::String(u"New Home SCene")))
        TavroEngine::Application::LoadLevel(System::String(u"Test_Home_Scene"));
}

void Test_GuiButton2::Start() {
    // The handles are fetched once by name. A part that is not found stays null and is passed over
    // by triggerAll.
    button_menu_set_transform = GameObject::Find(System::String(u"button_menu_set_transform"));
    button_bunner_set_transform = GameObject::Find(System::String(u"button_bunner_set_transform"));
    chara_icon_transform = GameObject::Find(System::String(u"chara_icon_transform"));
    header_line_transform = GameObject::Find(System::String(u"header_line_transform"));
    statas_transform = GameObject::Find(System::String(u"statas_transform"));
}

void Test_GuiButton2::triggerAll(const char16_t* trigger) {
    // The braces copy the five handles into a list that lives for the whole loop, which keeps the
    // reference valid in each round.
    for (const Obj<GameObject>& part : {button_menu_set_transform, button_bunner_set_transform, chara_icon_transform,
                                        header_line_transform, statas_transform}) {
        if (part == nullptr)
            continue;
        if (const Obj<TavroEngine::Animator> animator = part->GetComponent<TavroEngine::Animator>())
            animator->SetTrigger(System::String(trigger));
    }
}

void Test_GuiButton2::OnGUI() {
    // Measured from the right edge: the 200 wide button plus a gap of 20. On a screen 1280 wide x
    // is 1060 and the button ends at 1260. It is worked out in each pass, so it follows a change
    // of the screen size.
    const float x = float(TavroEngine::Screen::width() - 220);
    if (GUI::Button(Rect(x, 40, 200, 70), System::String(u"Scene_Home_in")))
        triggerAll(u"button_in_trigger");
    if (GUI::Button(Rect(x, 120, 200, 70), System::String(u"Scene_Home_out")))
        triggerAll(u"button_out_trigger");
}

// ---- the touch effect

void Touch_Test::Start() {
    // The touch test scene runs without the game manager.
    if (const Obj<GameObject> manager = GameObject::Find(System::String(u"GameManager")))
        TavroEngine::Object::Destroy(manager);
}

void Touch_Test::Update() {
    if (!Input::GetButtonDown(System::String(u"Fire1")))
        return;
    const Vector3 pointer = Input::mousePosition();
    // Stored before the camera check, so screenPoint holds the last touch even when there is no
    // camera, while worldPoint then keeps its old value.
    screenPoint = Vector3(pointer.x, pointer.y, 10);
    const Obj<TavroEngine::Camera> camera = GetComponent<TavroEngine::Camera>();
    if (camera == nullptr)
        return;
    worldPoint = camera->ScreenToWorldPoint(screenPoint);
    // Both points are already up to date here; without an effect the touch is recorded but nothing
    // is made or logged.
    if (Eff_TouchEffect == nullptr)
        return;
    TavroEngine::Object::Instantiate(Eff_TouchEffect, worldPoint, transform()->rotation());
    PrintfConsole("Touch_Test: a touch effect at (%.0f, %.0f) on the screen\n", screenPoint.x, screenPoint.y);
}

// ---- one-liners

void rotateTire::Update() {
    // Scaling by the frame time gives one turn a second at any frame rate: a frame of 0.02 seconds
    // turns the object by 7.2 degrees about its own x axis.
    transform()->Rotate(Vector3(360.0f * TavroEngine::Time::deltaTime(), 0, 0), TavroEngine::Space::Self);
}

void ActiveObjects::Start() {
    // This switches off the whole game object, not just this behaviour.
    gameObject()->SetActive(false);
}

// The index is not the boss number, as the list has B variants and gaps: index 3 is "boss003B",
// index 6 is "boss005", and there is no "boss016". The declared size must match the list, since
// missing entries would become null pointers and extra ones would not compile.
const std::array<const char*, 29> cEnemyList_pomo_Local::m_EnemyID = {
    "boss001", "boss002", "boss003", "boss003B", "boss004", "boss004B", "boss005", "boss006", "boss007", "boss008",
    "boss009", "boss010", "boss011", "boss012",  "boss013", "boss014",  "boss015", "boss017", "boss018", "boss019",
    "boss020", "boss021", "boss022", "boss023",  "boss024", "boss025",  "boss031", "boss050", "boss053"};

TAVRO_REGISTER_SCRIPT_CLASS(test_botan_anim, "", "Tovrin1.dll") {
    klass.Field<&test_botan_anim::anim>();
}
TAVRO_REGISTER_SCRIPT_CLASS(test_botan_anim2, "", "Tovrin1.dll") {
    klass.Fields<&test_botan_anim2::anim, &test_botan_anim2::Eff1, &test_botan_anim2::Eff2, &test_botan_anim2::Eff3>();
}
// The three mouse callbacks are registered by name here, while Start is not listed.
TAVRO_REGISTER_SCRIPT_CLASS(Button_Home, "", "Tovrin1.dll") {
    klass.Fields<&Button_Home::Eff_HexLight, &Button_Home::objScale_original>();
    klass.Method<&Button_Home::OnMouseDown>();
    klass.Method<&Button_Home::OnMouseUp>();
    klass.Method<&Button_Home::OnMouseUpAsButton>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Test_GuiButton, "", "Tovrin1.dll") {
    klass.Fields<&Test_GuiButton::Home_Button_Set1, &Test_GuiButton::Home_Button_Set2>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Test_GuiButton2, "", "Tovrin1.dll") {
    klass.Fields<&Test_GuiButton2::button_menu_set_transform, &Test_GuiButton2::button_bunner_set_transform,
                 &Test_GuiButton2::chara_icon_transform, &Test_GuiButton2::header_line_transform,
                 &Test_GuiButton2::statas_transform>();
}
// This is the Touch_Test of the global namespace; the class of the same name in TavroScript is
// registered under its own namespace and assembly.
TAVRO_REGISTER_SCRIPT_CLASS(Touch_Test, "", "Tovrin1.dll") {
    klass.Fields<&Touch_Test::Eff_TouchEffect, &Touch_Test::screenPoint, &Touch_Test::worldPoint>();
}
TAVRO_REGISTER_SCRIPT_CLASS(rotateTire, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(ActiveObjects, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbMeshTestMain, "", "Tovrin1.dll") {}
