/*
 * Test behaviours that look up their component, act on keyboard, axis and mouse input, and return
 * early when something they need is null. The two animator drivers cache the animator in Start and
 * feed it in FixedUpdate through the shared Drive helper. The screenshot taker starts a coroutine
 * that reads the picture at the end of the frame and writes it to disk. The button script keeps
 * its starting scale as the base for its press effect, so Start has to run before the first press.
 */
#include "game/debug/TavroScriptTests.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/core/log/Log.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <fstream>

namespace TavroScript {

using TavroEngine::GameObject;
using TavroEngine::Input;
using TavroEngine::KeyCode;
using TavroEngine::Vector3;

namespace {
// Direction and speed from the axes; the attack flags of a character.
void Drive(const Obj<TavroEngine::Animator>& anim) {
    // The animator is not checked here: both FixedUpdate methods return on a null one before they
    // call this helper, and a new caller must do the same.
    anim->SetFloat(System::String(u"Direction"), Input::GetAxis(System::String(u"Horizontal")));
    anim->SetFloat(System::String(u"Speed"), Input::GetAxis(System::String(u"Vertical")));
}
} // namespace

void NewBehaviourScript::Start() {
    // Looked up once and kept, so FixedUpdate has no search to do; a null result simply makes
    // FixedUpdate idle.
    anim = GetComponent<TavroEngine::Animator>();
}

void NewBehaviourScript::FixedUpdate() {
    if (anim == nullptr)
        return;
    Drive(anim);
    // One snapshot of layer 0 serves both attack tests below, so they judge the same state.
    const TavroEngine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
    // The flag is rewritten on each step. With F held in another state it is true; once the left
    // attack state plays it drops to false although F is still down, so the held key does not ask
    // for the same attack again in mid-swing.
    anim->SetBool(System::String(u"Attack_Left"),
                  Input::GetKey(KeyCode::F) && !state.IsName(System::String(u"Base.attack_left_char000")));
    anim->SetBool(System::String(u"Attack_Right"),
                  Input::GetKey(KeyCode::G) && !state.IsName(System::String(u"Base.attack_right_char000")));
}

void EnemyBehaviourScript::Start() {
    anim = GetComponent<TavroEngine::Animator>();
}

void EnemyBehaviourScript::FixedUpdate() {
    if (anim == nullptr)
        return;
    Drive(anim);
    // There is no state test as there is for the attacks: the flag simply follows the key.
    anim->SetBool(System::String(u"Death_Normal"), Input::GetKey(KeyCode::H));
}

void Capture::Start() {
    if (const Obj<TavroEngine::Camera> camera = GetComponent<TavroEngine::Camera>(); camera != nullptr) {
        const TavroEngine::Color c = camera->backgroundColor();
        // The colour is kept and its alpha set to 0, which matters because the screenshot texture
        // has an alpha channel.
        camera->set_backgroundColor(TavroEngine::Color(c.r, c.g, c.b, 0));
    }
}

void Capture::Update() {
    if (!Input::GetKey(System::String(u"s")))
        return;
    StartCoroutine(screenShot(FILE_NAME));
    TavroEngine::Debug::Log("スクリーンショットが保存されました Tovrin1￥trunk￥TavroProj￥tovrin1￥capture.png");
}

// The path is taken by value because the body resumes after the caller has returned; the coroutine
// then owns its own copy.
IEnumerator Capture::screenShot(std::string path) {
    // Reading the pixels has to wait until the frame is drawn, otherwise the picture would be
    // incomplete.
    co_yield TavroEngine::WaitForEndOfFrame();
    const int32_t w = TavroEngine::Screen::width(), h = TavroEngine::Screen::height();
    Obj<TavroEngine::Texture2D> tex = TavroEngine::Texture2D::Create(w, h, TavroEngine::TextureFormat::ARGB32, false);
    if (tex == nullptr)
        co_return;
    tex->ReadPixels(TavroEngine::Rect(0, 0, float(w), float(h)), 0, 0);
    tex->Apply();
    const Ref<System::Array<uint8_t>> png = tex->EncodeToPNG();
    // Once the PNG bytes exist the texture is no longer needed. Destroying it before the null
    // check releases it on the failed path too.
    TavroEngine::Object::Destroy(tex);
    if (png == nullptr)
        co_return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->begin()), std::streamsize(png->Length()));
    // A failed open leaves the stream in a failed state and makes the write do nothing, so this
    // one test also covers a file that could not be opened.
    if (!out)
        PrintfConsole("Capture: cannot write %s\n", path.c_str());
}

void Test_Button_Home::Start() {
    objScale_original = transform()->localScale();
    OnButton = 0;
    waitingTime = 0.7f;
}

void Test_Button_Home::Update() {
    if (OnButton == 1)
        timer += TavroEngine::Time::deltaTime();
}

void Test_Button_Home::OnMouseDown() {
    // Scaling from the stored original keeps repeated presses from adding up: a scale of 2 becomes
    // 1.7 on each press, not 1.7 and then 1.445.
    transform()->set_localScale(objScale_original * 0.85f);
}

void Test_Button_Home::OnMouseUp() {
    transform()->set_localScale(objScale_original);
}

void Test_Button_Home::OnMouseUpAsButton() {
    transform()->set_localScale(objScale_original);
    const Obj<TavroEngine::Animation> animation = GetComponent<TavroEngine::Animation>();
    // Without an animation the method leaves before OnButton is set, so the timer in Update does
    // not start.
    if (animation == nullptr)
        return;
    animation->Play();
    OnButton = 1;
}

void Touch_Test::Start() {
    if (const Obj<GameObject> manager = GameObject::Find(System::String(u"GameManager")))
        TavroEngine::Object::Destroy(manager);
}

void Touch_Test::Update() {
    if (!Input::GetButtonDown(System::String(u"Fire1")))
        return;
    const Obj<TavroEngine::Camera> camera = GetComponent<TavroEngine::Camera>();
    if (camera == nullptr || Eff_TouchEffect == nullptr)
        return;
    const Vector3 pointer = Input::mousePosition();
    // The pointer gives x and y; the depth is fixed at 10 for the conversion to a world position.
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, 10));
    TavroEngine::Object::Instantiate(Eff_TouchEffect, world, transform()->rotation());
}

TAVRO_REGISTER_SCRIPT_CLASS(NewBehaviourScript, "TavroScript", "TavroScript.dll") {
    klass.Field<&NewBehaviourScript::anim>();
}
TAVRO_REGISTER_SCRIPT_CLASS(EnemyBehaviourScript, "TavroScript", "TavroScript.dll") {
    klass.Field<&EnemyBehaviourScript::anim>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Capture, "TavroScript", "TavroScript.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Test_Button_Home, "TavroScript", "TavroScript.dll") {
    klass.Fields<&Test_Button_Home::OnButton, &Test_Button_Home::timer, &Test_Button_Home::waitingTime,
                 &Test_Button_Home::objScale_original, &Test_Button_Home::FadeObject>();
    klass.Method<&Test_Button_Home::OnMouseDown>();
    klass.Method<&Test_Button_Home::OnMouseUp>();
    klass.Method<&Test_Button_Home::OnMouseUpAsButton>();
}
// Another Touch_Test is registered with an empty script namespace for a different assembly; the
// namespace and assembly given here keep the two apart.
TAVRO_REGISTER_SCRIPT_CLASS(Touch_Test, "TavroScript", "TavroScript.dll") {
    klass.Field<&Touch_Test::Eff_TouchEffect>();
}

} // namespace TavroScript
