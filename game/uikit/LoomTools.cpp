/*
 * Shared helpers of the UI kit: they play interface sounds, search and switch parts of the object
 * tree, build UI roots, fit colliders to widgets, renumber depths, give camera outlines and store
 * small files. Most short overloads only fill in defaults and pass on to one fuller version, so
 * behaviour is changed there. Little is kept between calls: the volume read from the preferences,
 * the audio listener last used and one array of four points that each outline query overwrites.
 * Depth changes run in two stages, a large shift of one subtree and then a renumbering that closes
 * the gaps. Tree walks recurse through child transforms.
 */
#include "game/uikit/LoomTools.h"

#include "engine/audio/api/Audio.h"
#include "engine/gui/api/GUI.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/ScriptingInvocation.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Behaviour.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/LayerMask.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/Random.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomText.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIRoot.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClass.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

using TavroEngine::Application;
using TavroEngine::AudioClip;
using TavroEngine::AudioListener;
using TavroEngine::AudioSource;
using TavroEngine::Behaviour;
using TavroEngine::BoxCollider;
using TavroEngine::BoxCollider2D;
using TavroEngine::Camera;
using TavroEngine::Color;
using TavroEngine::Component;
using TavroEngine::Debug;
using TavroEngine::GameObject;
using TavroEngine::Mathf;
using TavroEngine::PlayerPrefs;
using TavroEngine::Quaternion;
using TavroEngine::Random;
using TavroEngine::Rect;
using TavroEngine::RuntimePlatform;
using TavroEngine::Screen;
using TavroEngine::SendMessageOptions;
using TavroEngine::TextEditor;
using TavroEngine::Transform;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;
using EngineObject = TavroEngine::Object;

namespace {

// Built on the first call and then kept, so reader and writer of the preference share one key and
// no string has to exist before the runtime is up.
const System::String& SoundKey() {
    static const System::String key(u"Sound");
    return key;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Sound and chance

float LoomTools::soundVolume() {
    // The preference is read once, on the first query; later calls answer the kept value. With
    // nothing stored the volume is 1, full loudness.
    if (!mLoaded) {
        mLoaded = true;
        mGlobalVolume = PlayerPrefs::GetFloat(SoundKey(), 1.0f);
    }
    return mGlobalVolume;
}

void LoomTools::set_soundVolume(float value) {
    if (mGlobalVolume == value)
        return;
    // Marking the value as loaded keeps a later first query from replacing it with the stored
    // preference.
    mLoaded = true;
    mGlobalVolume = value;
    PlayerPrefs::SetFloat(SoundKey(), value);
}

Obj<AudioSource> LoomTools::PlaySound(const Obj<AudioClip>& clip) {
    return PlaySound(clip, 1.0f, 1.0f);
}

Obj<AudioSource> LoomTools::PlaySound(const Obj<AudioClip>& clip, float volume) {
    return PlaySound(clip, volume, 1.0f);
}

// Answers the source that plays the clip, or null when nothing is played: no clip, too little
// volume, or no usable listener. The sound is played from the listener's own object, so it has no
// position of its own in the scene.
Obj<AudioSource> LoomTools::PlaySound(const Obj<AudioClip>& clip, float volume, float pitch) {
    // The caller's volume is scaled by the global one before the threshold is tested: 0.05 at a
    // global 0.1 gives 0.005, which is skipped before any listener is looked for or created.
    volume *= soundVolume();
    if (clip == nullptr || volume <= 0.01f)
        return nullptr;
    // The kept listener is used as long as it is active; the scene is searched only when it is
    // gone or switched off.
    if (mListener == nullptr || !GetActive(Obj<Behaviour>(mListener))) {
        // A kept listener that is only switched off stays kept when no other is active: the sound is then not
        // heard, rather than a second listener being put on a camera.
        const Ref<System::Array<Obj<AudioListener>>> listeners = FindActive<AudioListener>();
        for (const Obj<AudioListener>& listener : *listeners)
            if (GetActive(Obj<Behaviour>(listener))) {
                mListener = listener;
                break;
            }
        if (mListener == nullptr) {
            // Reached only when no listener is kept and none in the scene is active. The main
            // camera is preferred, then whichever camera is found; without a camera the listener
            // stays null and the next test ends the call.
            Obj<Camera> cam = Camera::main();
            if (cam == nullptr)
                cam = EngineObject::FindObjectOfType<Camera>();
            if (cam != nullptr)
                mListener = cam->gameObject()->AddComponent<AudioListener>();
        }
    }
    // Tested again because the search above may have left a switched-off listener in place.
    if (mListener == nullptr || !mListener->enabled() || !mListener->gameObject()->activeInHierarchy())
        return nullptr;
    // One source on the listener's object serves all calls and is added only the first time. Its
    // pitch stays as the latest call set it, so it has to be set each time, even to 1.
    Obj<AudioSource> source = mListener->GetComponent<AudioSource>();
    if (source == nullptr)
        source = mListener->gameObject()->AddComponent<AudioSource>();
    source->set_pitch(pitch);
    source->PlayOneShot(clip, volume);
    return source;
}

// The upper bound is meant to be reachable, hence the max + 1: RandomRange(1, 3) asks for Range(1,
// 4). Equal bounds answer at once without drawing a number.
int32_t LoomTools::RandomRange(int32_t min, int32_t max) {
    if (min == max)
        return min;
    return Random::Range(min, max + 1);
}

// ---------------------------------------------------------------------------------------------------------------
// Finding things

Obj<Camera> LoomTools::FindCameraForLayer(int32_t layer) {
    // The shift count is kept within 0 to 31, since shifting a 32-bit value further is undefined;
    // layer 33 therefore gives the same mask as layer 1. The shift is done unsigned so that layer
    // 31 can use the top bit.
    const int32_t mask = int32_t(1u << (uint32_t(layer) & 31u));
    // The order of the three searches is the order of preference: cameras that handle UI events,
    // then the main camera, then the first enabled camera that draws the layer.
    for (int32_t i = 0; i < UICamera::list.size; ++i) {
        const Obj<UICamera>& ui = UICamera::list[i];
        if (ui == nullptr)
            continue;
        const Obj<Camera> c = ui->cachedCamera();
        if (c != nullptr && (c->cullingMask() & mask) != 0)
            return c;
    }
    Obj<Camera> cam = Camera::main();
    if (cam != nullptr && (cam->cullingMask() & mask) != 0)
        return cam;
    auto cameras = MakeRef<System::Array<Obj<Camera>>>(Camera::allCamerasCount());
    const int32_t count = Camera::GetAllCameras(cameras);
    // Bounded by the number filled in as well as by the array's length, so neither unfilled slots
    // nor a larger count is read past.
    for (int32_t i = 0; i < count && i < cameras->Length(); ++i) {
        const Obj<Camera>& c = (*cameras)[i];
        if (c != nullptr && c->enabled() && (c->cullingMask() & mask) != 0)
            return c;
    }
    return nullptr;
}

// Climbs until a transform has no parent; an object without a parent is its own root. `go` must
// not be null.
Obj<GameObject> LoomTools::GetRoot(const Obj<GameObject>& go) {
    Obj<Transform> t = go->transform();
    for (Obj<Transform> p = t->parent(); p != nullptr; p = p->parent())
        t = p;
    return t->gameObject();
}

// Walks up from `child`, starting with `child` itself, so a transform counts as its own child.
// Null on either side answers false.
bool LoomTools::IsChild(const Obj<Transform>& parent, const Obj<Transform>& child) {
    if (parent == nullptr || child == nullptr)
        return false;
    for (Obj<Transform> t = child; t != nullptr; t = t->parent())
        if (t == parent)
            return true;
    return false;
}

System::String LoomTools::GetHierarchy(const Obj<GameObject>& obj) {
    if (obj == nullptr)
        return System::String::Empty();
    System::String path = obj->name();
    // Names are put in front while climbing, so the result reads from the root down: a Label under
    // Panel under Root gives Root\Panel\Label. A null object gives an empty string.
    for (Obj<Transform> t = obj->transform()->parent(); t != nullptr; t = t->parent())
        path = t->name() + System::String(u"\\") + path;
    return path;
}

// At most one prefix is cut, and its length is written out as a number, so prefix and number must
// change together: 2 for "UI" (UILabel becomes Label) and 12 for the engine's namespace with its
// dot.
System::String LoomTools::GetTypeName(const ScriptClass& klass) {
    const System::String full = System::String::FromUTF8(klass.fullName);
    if (full.StartsWith(System::String(u"UI")))
        return full.Substring(2);
    if (full.StartsWith(System::String(u"TavroEngine.")))
        return full.Substring(12);
    return full;
}

System::String LoomTools::GetTypeName(const Obj<EngineObject>& obj) {
    if (obj == nullptr)
        return System::String(u"Null");
    return GetTypeName(obj->GetScriptClass());
}

System::String LoomTools::GetFuncName(const Ref<System::Object>& obj, const System::String& method) {
    // An engine object that is gone counts as missing, as the engine's own comparison says.
    if (obj == nullptr || obj->IsDestroyedEngineObject())
        return System::String(u"<null>");
    // Unlike GetTypeName this keeps a prefix and only drops the outer classes of a nested one:
    // Outer/Inner with the method OnClick gives Inner/OnClick. With an empty or null method the
    // type name stands alone.
    System::String type = System::String::FromUTF8(obj->GetScriptClass().fullName);
    const int32_t slash = type.LastIndexOf(u'/');
    if (slash > 0)
        type = type.Substring(slash + 1);
    if (!System::String::IsNullOrEmpty(method))
        type = type + System::String(u"/") + method;
    return type;
}

// ---------------------------------------------------------------------------------------------------------------
// Creating objects

Obj<GameObject> LoomTools::AddChild(const Obj<GameObject>& parent) {
    return AddChild(parent, false);
}

namespace {

// The parent is set first because the local position, rotation and scale are relative to it; set
// earlier, they would describe a place under the old parent. Only the child's own object takes the
// parent's layer, not the objects below it.
void ParentAtOrigin(const Obj<GameObject>& child, const Obj<GameObject>& parent) {
    const Obj<Transform> t = child->transform();
    t->set_parent(parent->transform());
    t->set_localPosition(Vector3(0, 0, 0));
    t->set_localRotation(Quaternion::identity());
    t->set_localScale(Vector3(1, 1, 1));
    child->set_layer(parent->layer());
}

} // namespace

Obj<GameObject> LoomTools::AddChild(const Obj<GameObject>& parent, bool /*undo*/) {
    Obj<GameObject> go = GameObject::Create();
    if (parent != nullptr)
        ParentAtOrigin(go, parent);
    return go;
}

// A null parent leaves the copy where it was instantiated, with its own transform and layer. A
// failed instantiation is passed on as null.
Obj<GameObject> LoomTools::AddChild(const Obj<GameObject>& parent, const Obj<GameObject>& prefab) {
    Obj<GameObject> go = EngineObject::Instantiate(prefab);
    if (go != nullptr && parent != nullptr)
        ParentAtOrigin(go, parent);
    return go;
}

// ---------------------------------------------------------------------------------------------------------------
// Activation and layers

bool LoomTools::GetActive(const Obj<GameObject>& go) {
    return go != nullptr && go->activeInHierarchy();
}

// Stricter than the component's own switch: an enabled component on an object that is inactive, or
// below an inactive one, is not active.
bool LoomTools::GetActive(const Obj<Behaviour>& mb) {
    return mb != nullptr && mb->enabled() && mb->gameObject()->activeInHierarchy();
}

void LoomTools::SetActive(const Obj<GameObject>& go, bool state) {
    SetActive(go, state, true);
}

// Switching on is followed by a walk that has each widget below create its panel, so they don't
// wait for their own first update to be attached. Switching off touches only the object's own
// flag, which hides the whole subtree and leaves the children's flags as they were.
void LoomTools::SetActive(const Obj<GameObject>& go, bool state, bool compatibilityMode) {
    if (go == nullptr)
        return;
    if (state) {
        Activate(go->transform(), compatibilityMode);
        CallCreatePanel(go->transform());
    } else {
        Deactivate(go->transform());
    }
}

// Changes just the object's own flag, with no panel creation and no null test: `go` must be valid
// here, while SetActive accepts null.
void LoomTools::SetActiveSelf(const Obj<GameObject>& go, bool state) {
    go->SetActive(state);
}

// Works on the direct children only and leaves `go` itself alone. The children are activated
// without compatibility mode, so what lies below them keeps its own flags.
void LoomTools::SetActiveChildren(const Obj<GameObject>& go, bool state) {
    const Obj<Transform> t = go->transform();
    for (int32_t i = 0, n = t->childCount(); i < n; ++i) {
        if (state)
            Activate(t->GetChild(i));
        else
            Deactivate(t->GetChild(i));
    }
}

void LoomTools::Activate(const Obj<Transform>& t) {
    Activate(t, false);
}

// In compatibility mode a child that is already switched on is taken as a sign that the children's
// flags are deliberate, and the walk stops there. With children A off and B on, A stays off; with
// both off, both are switched on and the same test is made below each.
void LoomTools::Activate(const Obj<Transform>& t, bool compatibilityMode) {
    t->gameObject()->SetActive(true);
    if (!compatibilityMode)
        return;
    // The children are tested in a pass of their own before one is activated; activating while
    // testing would make the first child switched on end the walk for its siblings.
    const int32_t n = t->childCount();
    for (int32_t i = 0; i < n; ++i)
        if (t->GetChild(i)->gameObject()->activeSelf())
            return;
    for (int32_t i = 0; i < n; ++i)
        Activate(t->GetChild(i), true);
}

void LoomTools::Deactivate(const Obj<Transform>& t) {
    t->gameObject()->SetActive(false);
}

// Visits inactive children too, since it follows the transforms and not the active state. `t` must
// not be null.
void LoomTools::CallCreatePanel(const Obj<Transform>& t) {
    if (const Obj<UIWidget> w = t->GetComponent<UIWidget>(); w != nullptr)
        w->CreatePanel();
    for (int32_t i = 0, n = t->childCount(); i < n; ++i)
        CallCreatePanel(t->GetChild(i));
}

// The object first, then everything below it; SetChildLayer alone leaves the starting object's
// layer as it is, which CreateUI relies on.
void LoomTools::SetLayer(const Obj<GameObject>& go, int32_t layer) {
    go->set_layer(layer);
    SetChildLayer(go->transform(), layer);
}

void LoomTools::SetChildLayer(const Obj<Transform>& t, int32_t layer) {
    for (int32_t i = 0, n = t->childCount(); i < n; ++i) {
        const Obj<Transform> child = t->GetChild(i);
        child->gameObject()->set_layer(layer);
        SetChildLayer(child, layer);
    }
}

void LoomTools::MarkParentAsChanged(const Obj<GameObject>& go) {
    const Ref<System::Array<Obj<UIRect>>> rects = go->GetComponentsInChildren<UIRect>();
    for (const Obj<UIRect>& rect : *rects)
        if (rect != nullptr)
            rect->ParentHasChanged();
}

// ---------------------------------------------------------------------------------------------------------------
// Widgets, the UI set-up and colliders

Obj<UISprite> LoomTools::AddSprite(const Obj<GameObject>& go, const Obj<UIAtlas>& atlas,
                                   const System::String& spriteName) {
    // The atlas is asked first because the sprite's border decides how it is drawn: with a border
    // it is sliced, so the border keeps its size when stretched. A null atlas or an unknown name
    // gives a simple sprite, and both are still assigned.
    const Ref<UISpriteData> sp = atlas != nullptr ? atlas->GetSprite(spriteName) : nullptr;
    Obj<UISprite> sprite = AddWidget<UISprite>(go);
    sprite->set_type(sp != nullptr && sp->hasBorder() ? UIBasicSprite::Type::Sliced : UIBasicSprite::Type::Simple);
    sprite->set_atlas(atlas);
    sprite->set_spriteName(spriteName);
    return sprite;
}

// -1 stands for a name that has no layer. RootLayer(5, 8) gives 5 and RootLayer(-1, 8) gives 8.
int32_t LoomTools::RootLayer(int32_t uiLayer, int32_t ui2DLayer) {
    return uiLayer != -1 ? uiLayer : ui2DLayer;
}

Obj<UIPanel> LoomTools::CreateUI(bool advanced3D) {
    return CreateUI(nullptr, advanced3D, -1);
}

Obj<UIPanel> LoomTools::CreateUI(bool advanced3D, int32_t layer) {
    return CreateUI(nullptr, advanced3D, layer);
}

// Works in three steps: find a root that fits or build one, find its panel or build one with a
// camera, then bring the caller's transform under that panel. What exists is reused, so a second
// call for the same kind of UI answers the same panel. A `layer` other than -1 matters only when a
// new root is made.
Obj<UIPanel> LoomTools::CreateUI(const Obj<Transform>& transIn, bool advanced3D, int32_t layer) {
    Obj<Transform> trans = transIn;
    Obj<UIRoot> root = trans != nullptr ? FindInParents<UIRoot>(trans->gameObject()) : Obj<UIRoot>();
    if (root == nullptr && UIRoot::list.size > 0)
        root = UIRoot::list[0];

    // A root whose event camera is of the other kind (orthographic for 3D, perspective for 2D) is not used.
    if (root != nullptr) {
        const Obj<UICamera> ui = root->gameObject()->GetComponentInChildren<UICamera>();
        const Obj<Camera> cam = ui != nullptr ? ui->cachedCamera() : Obj<Camera>();
        // The two flags are equal exactly when the kinds differ: an orthographic camera while 3D
        // is asked for, or a perspective one while 2D is. The caller's transform is dropped as
        // well, so it is not moved into the new UI. A root without a camera passes.
        if (cam != nullptr && cam->orthographic() == advanced3D) {
            trans = nullptr;
            root = nullptr;
        }
    }

    if (root == nullptr) {
        const Obj<GameObject> go = AddChild(nullptr, false);
        root = go->AddComponent<UIRoot>();
        if (layer == -1)
            layer = RootLayer(TavroEngine::LayerMask::NameToLayer(System::String(u"UI")),
                              TavroEngine::LayerMask::NameToLayer(System::String(u"2D UI")));
        go->set_layer(layer);
        if (advanced3D) {
            go->set_name(System::String(u"UI Root (3D)"));
            root->scalingStyle = UIRoot::Scaling::FixedSize;
        } else {
            go->set_name(System::String(u"UI Root"));
            root->scalingStyle = UIRoot::Scaling::PixelPerfect;
        }
    }

    Obj<UIPanel> panel = root->gameObject()->GetComponentInChildren<UIPanel>();
    if (panel == nullptr) {
        const Obj<GameObject> rootObject = root->gameObject();
        const int32_t rootLayer = rootObject->layer();
        const int32_t rootMask = int32_t(1u << (uint32_t(rootLayer) & 31u));
        bool colorCleared = false;
        float depth = -1;
        // The cameras are gathered before the new one is added, so the loop neither counts its
        // depth nor takes the UI layer out of its mask. Afterwards none of the gathered cameras
        // draws that layer, which would otherwise appear twice.
        const Ref<System::Array<Obj<Camera>>> cameras = FindActive<Camera>();
        for (const Obj<Camera>& c : *cameras) {
            if (c == nullptr)
                continue;
            const TavroEngine::CameraClearFlags flags = c->clearFlags();
            if (flags == TavroEngine::CameraClearFlags::Skybox || flags == TavroEngine::CameraClearFlags::SolidColor)
                colorCleared = true;
            depth = std::max(depth, c->depth());
            c->set_cullingMask(c->cullingMask() & ~rootMask);
        }

        const Obj<Camera> cam = AddChild<Camera>(rootObject, false);
        cam->gameObject()->AddComponent<UICamera>();
        // If another camera already clears the picture, this one clears depth only and draws on
        // top; a colour clear would wipe out the scene beneath the UI.
        cam->set_clearFlags(colorCleared ? TavroEngine::CameraClearFlags::Depth
                                         : TavroEngine::CameraClearFlags::SolidColor);
        cam->set_backgroundColor(Color::grey());
        cam->set_cullingMask(rootMask);
        // One above the highest depth found, so the UI is drawn last: with cameras at 0 and 3 it
        // gets 4. The search starts at -1, which gives 0 when there are no others.
        cam->set_depth(depth + 1);
        if (advanced3D) {
            cam->set_nearClipPlane(0.1f);
            cam->set_farClipPlane(4);
            cam->transform()->set_localPosition(Vector3(0, 0, -700));
        } else {
            cam->set_orthographic(true);
            cam->set_orthographicSize(1);
            cam->set_nearClipPlane(-10);
            cam->set_farClipPlane(10);
        }
        // A listener is added only when none is active, so that the scene does not end up with
        // two.
        bool listening = false;
        const Ref<System::Array<Obj<AudioListener>>> listeners = FindActive<AudioListener>();
        for (const Obj<AudioListener>& l : *listeners)
            listening = listening || GetActive(Obj<Behaviour>(l));
        if (!listening)
            cam->gameObject()->AddComponent<AudioListener>();
        panel = rootObject->AddComponent<UIPanel>();
    }

    if (trans != nullptr) {
        // The topmost ancestor is moved, not the transform passed in, so the caller's whole tree
        // comes along in one piece.
        trans = GetRoot(trans->gameObject())->transform();
        // When the panel already lies inside the caller's tree, parenting that tree to the panel
        // would close a loop. The tree's top gets a panel of its own instead, and that one is
        // answered.
        if (IsChild(trans, panel->transform())) {
            panel = trans->gameObject()->AddComponent<UIPanel>();
        } else {
            trans->set_parent(panel->transform());
            trans->set_localScale(Vector3(1, 1, 1));
            trans->set_localPosition(Vector3(0, 0, 0));
            // Run after the move, so the objects that just came in take the panel's layer and are
            // drawn by the UI camera.
            SetChildLayer(panel->transform(), panel->gameObject()->layer());
        }
    }
    return panel;
}

void LoomTools::AddWidgetCollider(const Obj<GameObject>& go) {
    AddWidgetCollider(go, false);
}

void LoomTools::AddWidgetCollider(const Obj<GameObject>& go, bool considerInactive) {
    if (go == nullptr)
        return;
    // A 3D collider of another shape, such as a sphere, is left untouched and also keeps a box
    // from being added. Only an existing box is refitted.
    if (const Obj<TavroEngine::Collider> col = go->GetComponent<TavroEngine::Collider>(); col != nullptr) {
        if (const Obj<BoxCollider> box = col.As<BoxCollider>(); box != nullptr)
            UpdateWidgetCollider(box, considerInactive);
        return;
    }
    if (const Obj<BoxCollider2D> box2 = go->GetComponent<BoxCollider2D>(); box2 != nullptr) {
        UpdateWidgetCollider(box2, considerInactive);
        return;
    }
    const Obj<UICamera> ui = UICamera::FindCameraForLayer(go->layer());
    // The event type of the camera that handles this object's layer decides which physics the
    // collider belongs to. Without such a camera the 3D box is used.
    const bool twoD = ui != nullptr &&
                      (ui->eventType == UICamera::EventType::World_2D || ui->eventType == UICamera::EventType::UI_2D);
    Obj<BoxCollider> box;
    Obj<BoxCollider2D> box2;
    if (twoD) {
        box2 = go->AddComponent<BoxCollider2D>();
        box2->set_isTrigger(true);
    } else {
        box = go->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
    }
    // Has the widget keep the new box fitted when its own size changes later. An existing collider
    // does not get here, so its widget's flag is left as it was.
    if (const Obj<UIWidget> w = go->GetComponent<UIWidget>(); w != nullptr)
        w->autoResizeBoxCollider = true;
    if (twoD)
        UpdateWidgetCollider(box2, considerInactive);
    else
        UpdateWidgetCollider(box, considerInactive);
}

void LoomTools::UpdateWidgetCollider(const Obj<GameObject>& go) {
    UpdateWidgetCollider(go, false);
}

// Refits only; an object without a box keeps none. The 3D box wins when both kinds are present.
void LoomTools::UpdateWidgetCollider(const Obj<GameObject>& go, bool considerInactive) {
    if (go == nullptr)
        return;
    if (const Obj<BoxCollider> box = go->GetComponent<BoxCollider>(); box != nullptr)
        UpdateWidgetCollider(box, considerInactive);
    else if (const Obj<BoxCollider2D> box2 = go->GetComponent<BoxCollider2D>(); box2 != nullptr)
        UpdateWidgetCollider(box2, considerInactive);
}

namespace {

// The centre and size of a widget's whole rectangle (from its local corners), or, without a widget, of the bounds
// of the widgets under the transform in its own space.
void WholeRect(const Obj<Transform>& t, const Obj<UIWidget>& w, bool considerInactive, Vector3& center, Vector3& size) {
    if (w != nullptr) {
        // Corners 0 and 2 are opposite ones, so their midpoint is the centre and their difference
        // the size.
        const Vector3* corners = w->localCorners();
        center = Vector3::Lerp(corners[0], corners[2], 0.5f);
        size = corners[2] - corners[0];
    } else {
        const TavroEngine::Bounds b = LoomMath::CalculateRelativeWidgetBounds(t, t, considerInactive);
        center = b.center();
        size = b.size();
    }
}

} // namespace

void LoomTools::UpdateWidgetCollider(const Obj<BoxCollider>& box, bool considerInactive) {
    if (box == nullptr)
        return;
    const Obj<Transform> t = box->transform();
    const Obj<UIWidget> w = box->GetComponent<UIWidget>();
    Vector3 center, size;
    // Exactly the full region (Vector4's != is approximate): a region a rounding step short is still a region.
    if (w != nullptr && !w->drawRegion().Equals(Vector4(0, 0, 1, 1))) {
        // The dimensions hold left, bottom, right and top in x, y, z and w. With (-50, -20, 30,
        // 20) the centre is (-10, 0) and the size 80 by 40, so a partly drawn widget gets a box
        // around the drawn part.
        const Vector4 d = w->drawingDimensions();
        center = Vector3((d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f, 0);
        size = Vector3(d.z - d.x, d.w - d.y, 0);
    } else {
        WholeRect(t, w, considerInactive, center, size);
    }
    // Flat: a widget's box has no depth of its own.
    if (w != nullptr)
        center.z = 0;
    box->set_center(center);
    box->set_size(Vector3(size.x, size.y, 0));
}

// The box always spans the whole rectangle: unlike the 3D version, this one does not look at the
// widget's draw region.
void LoomTools::UpdateWidgetCollider(const Obj<BoxCollider2D>& box, bool considerInactive) {
    if (box == nullptr)
        return;
    Vector3 center, size;
    WholeRect(box->transform(), box->GetComponent<UIWidget>(), considerInactive, center, size);
    box->set_center(Vector2(center.x, center.y));
    box->set_size(Vector2(size.x, size.y));
}

// ---------------------------------------------------------------------------------------------------------------
// Depth

int32_t LoomTools::CalculateRaycastDepth(const Obj<GameObject>& go) {
    // A widget on the object itself decides alone. Otherwise the lowest raycast depth among the
    // enabled widgets below is taken; no widgets at all gives 0, and widgets that are all disabled
    // leave INT32_MAX.
    if (const Obj<UIWidget> w = go->GetComponent<UIWidget>(); w != nullptr)
        return w->raycastDepth();
    const Ref<System::Array<Obj<UIWidget>>> widgets = go->GetComponentsInChildren<UIWidget>();
    if (widgets->Length() == 0)
        return 0;
    int32_t depth = INT32_MAX;
    for (const Obj<UIWidget>& w : *widgets)
        if (w != nullptr && w->enabled())
            depth = std::min(depth, w->raycastDepth());
    return depth;
}

int32_t LoomTools::CalculateNextDepth(const Obj<GameObject>& go) {
    return CalculateNextDepth(go, false);
}

int32_t LoomTools::CalculateNextDepth(const Obj<GameObject>& go, bool ignoreChildrenWithColliders) {
    // Starting at -1 makes the first free depth 0 when no widget counts. Depths 2 and 4 give 5,
    // while a lone widget at -5 still gives 0.
    int32_t depth = -1;
    const Ref<System::Array<Obj<UIWidget>>> widgets = go->GetComponentsInChildren<UIWidget>();
    for (const Obj<UIWidget>& w : *widgets) {
        if (w == nullptr)
            continue;
        // A widget with a collider is skipped as a control of its own, except on `go` itself. The
        // skip covers just that widget: one below it without a collider is still counted.
        if (ignoreChildrenWithColliders && w->gameObject() != go &&
            (w->GetComponent<TavroEngine::Collider>() != nullptr ||
             w->GetComponent<TavroEngine::Collider2D>() != nullptr))
            continue;
        depth = std::max(depth, w->mDepth);
    }
    return depth + 1;
}

// Answers what was moved, which tells the caller what to renumber: 0 for a null object, 1 for
// panels, 2 for widgets. When the object has a panel, the panels in its subtree move and the
// widgets keep their depths, since these order them within a panel. Inactive ones are included.
int32_t LoomTools::AdjustDepth(const Obj<GameObject>& go, int32_t adjustment) {
    if (go == nullptr)
        return 0;
    if (go->GetComponent<UIPanel>() != nullptr) {
        const Ref<System::Array<Obj<UIPanel>>> panels = go->GetComponentsInChildren<UIPanel>(true);
        for (const Obj<UIPanel>& p : *panels)
            if (p != nullptr)
                p->set_depth(p->depth() + adjustment);
        return 1;
    }
    const Ref<System::Array<Obj<UIWidget>>> widgets = go->GetComponentsInChildren<UIWidget>(true);
    for (const Obj<UIWidget>& w : *widgets)
        if (w != nullptr)
            w->set_depth(w->mDepth + adjustment);
    return 2;
}

// The shift of 1000 lifts the subtree above everything whose depth is less than that away, and the
// renumbering then makes the depths small again. Panels at 0, 1 and 2 with the first brought
// forward become 1000, 1 and 2, then 2, 0 and 1. PushBack mirrors this.
void LoomTools::BringForward(const Obj<GameObject>& go) {
    const int32_t val = AdjustDepth(go, 1000);
    if (val == 1)
        NormalizePanelDepths();
    else if (val == 2)
        NormalizeWidgetDepths();
}

void LoomTools::PushBack(const Obj<GameObject>& go) {
    const int32_t val = AdjustDepth(go, -1000);
    if (val == 1)
        NormalizePanelDepths();
    else if (val == 2)
        NormalizeWidgetDepths();
}

void LoomTools::NormalizeDepths() {
    NormalizeWidgetDepths();
    NormalizePanelDepths();
}

namespace {

// Sorted by `compare`, then renumbered 0, 1, 2 ... where the depth changes.
template <class T, class Compare> void Renumber(const Ref<System::Array<Obj<T>>>& found, Compare compare) {
    std::vector<Obj<T>> list;
    for (const Obj<T>& item : *found)
        if (item != nullptr)
            list.push_back(item);
    if (list.empty())
        return;
    // The comparison must order by depth first, because the loop below recognises a group by equal
    // neighbours. The stable sort keeps the found order where the comparison sees no difference.
    std::stable_sort(list.begin(), list.end(), [&](const Obj<T>& a, const Obj<T>& b) { return compare(a, b) < 0; });
    // `start` holds the old depth of the current group and is read before that item is
    // overwritten. Depths 5, 5, 9 and 20 become 0, 0, 1 and 2: ties stay ties and gaps close.
    int32_t start = list[0]->depth();
    int32_t counter = 0;
    for (const Obj<T>& item : list) {
        if (item->depth() == start) {
            item->set_depth(counter);
        } else {
            start = item->depth();
            item->set_depth(++counter);
        }
    }
}

} // namespace

void LoomTools::NormalizeWidgetDepths() {
    Renumber(FindActive<UIWidget>(), &UIWidget::FullCompareFunc);
}

void LoomTools::NormalizePanelDepths() {
    Renumber(FindActive<UIPanel>(), &UIPanel::CompareFunc);
}

// ---------------------------------------------------------------------------------------------------------------
// Lifetime and messages

void LoomTools::Destroy(const Obj<EngineObject>& obj) {
    if (obj == nullptr)
        return;
    if (Application::isPlaying()) {
        // Destruction waits until the end of the frame while playing. Detaching the object first
        // means its old parent no longer counts it as a child in the meantime. A component is
        // destroyed without touching its object's parent.
        if (Obj<GameObject> go = obj.As<GameObject>(); go != nullptr)
            go->transform()->set_parent(nullptr);
        EngineObject::Destroy(obj);
    } else {
        EngineObject::DestroyImmediate(obj);
    }
}

void LoomTools::DestroyImmediate(const Obj<EngineObject>& obj) {
    if (obj == nullptr)
        return;
    // Only the authoring tool destroys at once; the player defers it to the end of the frame, as a build does.
    if (Application::isEditor())
        EngineObject::DestroyImmediate(obj);
    else
        EngineObject::Destroy(obj);
}

// Objects without a method of that name are passed over silently. The list is fixed before the
// first message, so an object a handler destroys on the way is caught by the null test.
void LoomTools::Broadcast(const System::String& funcName) {
    const Ref<System::Array<Obj<GameObject>>> objects = FindActive<GameObject>();
    for (const Obj<GameObject>& go : *objects)
        if (go != nullptr)
            go->SendMessage(funcName, SendMessageOptions::DontRequireReceiver);
}

void LoomTools::Broadcast(const System::String& funcName, const Ref<System::Object>& param) {
    const Ref<System::Array<Obj<GameObject>>> objects = FindActive<GameObject>();
    for (const Obj<GameObject>& go : *objects)
        if (go != nullptr)
            go->SendMessage(funcName, param, SendMessageOptions::DontRequireReceiver);
}

void LoomTools::ImmediatelyCreateDrawCalls(const Obj<GameObject>& root) {
    // Runs by hand, in one call, the steps a frame would run, in their order. Widgets go before
    // panels in each stage, so a panel works with widgets that are already prepared, and
    // LateUpdate comes last.
    ExecuteAll<UIWidget>(root, "Start");
    ExecuteAll<UIPanel>(root, "Start");
    ExecuteAll<UIWidget>(root, "Update");
    ExecuteAll<UIPanel>(root, "Update");
    ExecuteAll<UIPanel>(root, "LateUpdate");
}

void LoomTools::CallMethodByName(const Obj<Component>& component, const char* funcName) {
    Component* target = component.Get();
    // Looks only for an instance method without parameters. A class that has none by this name is
    // left alone, so one name can be tried on many component types. `component` must not be null.
    const ScriptMethod* method = target->GetScriptClass().FindMethod(funcName, 0, kSearchSkipStatic);
    if (method != nullptr)
        CallScriptMethodNoArgs(*method, target, target->GetInstanceID());
}

// ---------------------------------------------------------------------------------------------------------------
// Screen and camera geometry

Vector2 LoomTools::screenSize() {
    return Vector2(float(Screen::width()), float(Screen::height()));
}

// One array of four points, made on first use and shared by all GetSides and GetWorldCorners
// calls. A caller that needs two results at once must copy the first.
Ref<System::Array<Vector3>>& LoomTools::mSides() {
    static Ref<System::Array<Vector3>> sides = MakeRef<System::Array<Vector3>>(4);
    return sides;
}

// The middle of the visible range. CreateUI's cameras give 2.05 for the 3D planes 0.1 and 4, and 0
// for the 2D planes -10 and 10.
float LoomTools::HalfwayDepth(const Obj<Camera>& cam) {
    return Mathf::Lerp(cam->nearClipPlane(), cam->farClipPlane(), 0.5f);
}

// Common body of all the outline queries. The points are laid out around the camera's axis at
// `depth`, taken to world space and then, if `relativeTo` is given, into its local space.
const Ref<System::Array<Vector3>>& LoomTools::ViewPoints(const Obj<Camera>& cam, float depth,
                                                         const Obj<Transform>& relativeTo, bool corners) {
    const Rect viewport = cam->rect();
    const float aspect = viewport.width() / viewport.height();
    const Vector2 screen = screenSize();
    // Half extents measured from the screen in pixels: with a full viewport on an 800 by 600
    // screen they are 400 and 300.
    const float hx = 0.5f * screen.x * aspect;
    const float hy = 0.5f * screen.y;
    const Obj<Transform> t = cam->transform();
    System::Array<Vector3>& out = *mSides();
    if (corners) {
        // Corners run from bottom-left through top-left and top-right to bottom-right; the sides
        // below run left, top, right, bottom. Callers pick points by index, so both orders are
        // fixed.
        out[0] = Vector3(-hx, -hy, depth);
        out[1] = Vector3(-hx, hy, depth);
        out[2] = Vector3(hx, hy, depth);
        out[3] = Vector3(hx, -hy, depth);
    } else {
        out[0] = Vector3(-hx, 0, depth);
        out[1] = Vector3(0, hy, depth);
        out[2] = Vector3(hx, 0, depth);
        out[3] = Vector3(0, -hy, depth);
    }
    for (int32_t i = 0; i < 4; ++i) {
        out[i] = t->TransformPoint(out[i]);
        if (relativeTo != nullptr)
            out[i] = relativeTo->InverseTransformPoint(out[i]);
    }
    return mSides();
}

// The sides are the midpoints of the outline's edges. Overloads without a depth use the middle of
// the clip range, and those without a transform answer in world space.
const Ref<System::Array<Vector3>>& LoomTools::GetSides(const Obj<Camera>& cam) {
    return ViewPoints(cam, HalfwayDepth(cam), nullptr, false);
}
const Ref<System::Array<Vector3>>& LoomTools::GetSides(const Obj<Camera>& cam, float depth) {
    return ViewPoints(cam, depth, nullptr, false);
}
const Ref<System::Array<Vector3>>& LoomTools::GetSides(const Obj<Camera>& cam, const Obj<Transform>& relativeTo) {
    return ViewPoints(cam, HalfwayDepth(cam), relativeTo, false);
}
const Ref<System::Array<Vector3>>& LoomTools::GetSides(const Obj<Camera>& cam, float depth,
                                                       const Obj<Transform>& relativeTo) {
    return ViewPoints(cam, depth, relativeTo, false);
}
// The same defaults as GetSides, but for the four corners. Both families fill the same array.
const Ref<System::Array<Vector3>>& LoomTools::GetWorldCorners(const Obj<Camera>& cam) {
    return ViewPoints(cam, HalfwayDepth(cam), nullptr, true);
}
const Ref<System::Array<Vector3>>& LoomTools::GetWorldCorners(const Obj<Camera>& cam, float depth) {
    return ViewPoints(cam, depth, nullptr, true);
}
const Ref<System::Array<Vector3>>& LoomTools::GetWorldCorners(const Obj<Camera>& cam,
                                                              const Obj<Transform>& relativeTo) {
    return ViewPoints(cam, HalfwayDepth(cam), relativeTo, true);
}
const Ref<System::Array<Vector3>>& LoomTools::GetWorldCorners(const Obj<Camera>& cam, float depth,
                                                              const Obj<Transform>& relativeTo) {
    return ViewPoints(cam, depth, relativeTo, true);
}

Vector3 LoomTools::Round(const Vector3& v) {
    // In floats throughout: a component beyond the int range is already whole and must not saturate.
    return Vector3(Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z));
}

void LoomTools::MakePixelPerfect(const Obj<Transform>& t) {
    if (const Obj<UIWidget> w = t->GetComponent<UIWidget>(); w != nullptr)
        w->MakePixelPerfect();
    // The screen anchor is looked up by name: it keeps its object where it is, as a root does.
    static const ScriptClass* const anchorClass = GetScriptClassRegistry().FindInAnyAssembly("", "UIAnchor");
    // When no such class is registered, nothing counts as anchored and the transform is rounded
    // like the rest.
    const bool anchored = anchorClass != nullptr && t->GetComponent(anchorClass) != nullptr;
    if (!anchored && t->GetComponent<UIRoot>() == nullptr) {
        t->set_localPosition(Round(t->localPosition()));
        t->set_localScale(Round(t->localScale()));
    }
    // Children are visited even below an anchor or a root, whose own transform was left alone.
    // Parents come before their children.
    for (int32_t i = 0, n = t->childCount(); i < n; ++i)
        MakePixelPerfect(t->GetChild(i));
}

// ---------------------------------------------------------------------------------------------------------------
// Data and text

bool LoomTools::fileAccess() {
    const RuntimePlatform platform = Application::platform();
    return platform != RuntimePlatform::OSXWebPlayer && platform != RuntimePlatform::WindowsWebPlayer;
}

// Refuses null, empty names, both path separators, control characters and two dots in a row, so
// the name cannot lead out of the data folder. The dots are refused anywhere: save..1 fails as
// well.
bool LoomTools::IsPlainFileName(const System::String& fileName) {
    if (System::String::IsNullOrEmpty(fileName) || fileName.Contains(System::String(u"..")))
        return false;
    const char16_t* units = fileName.Data();
    for (int32_t i = 0; i < fileName.Length(); ++i) {
        const char16_t c = units[i];
        if (c == u'/' || c == u'\\' || c < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

namespace {

// Empty when there is no data folder: a relative path would land in the working folder.
std::filesystem::path DataFilePath(const System::String& fileName) {
    const std::string folder = Application::persistentDataPath().ToUTF8();
    if (folder.empty())
        return {};
    return std::filesystem::path(folder) / fileName.ToUTF8();
}

} // namespace

// True means the request was carried out in full. A null array asks for the file to be deleted,
// while an empty one writes a file of no bytes.
bool LoomTools::Save(const System::String& fileName, const Ref<System::Array<uint8_t>>& bytes) {
    if (!fileAccess())
        return false;
    if (!IsPlainFileName(fileName)) {
        Debug::LogError(System::String(u"LoomTools.Save: not a plain file name: ") +
                        (fileName.IsNull() ? System::String(u"(null)") : fileName));
        return false;
    }
    const std::filesystem::path path = DataFilePath(fileName);
    if (path.empty()) {
        Debug::LogError("LoomTools.Save: no persistent data folder");
        return false;
    }
    std::error_code ec;
    if (bytes == nullptr) {
        // Removing a file that does not exist is not an error for this call, so deleting twice
        // answers true both times.
        std::filesystem::remove(path, ec);
        return !ec;
    }
    // Written beside the target and renamed over it: a failed write leaves the previous file whole.
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Debug::LogError(System::String::FromUTF8("LoomTools.Save: cannot create " + path.string()));
            return false;
        }
        // An empty array has no first element whose address could be taken, so the write is left
        // out and the file stays empty.
        if (bytes->Length() > 0)
            out.write(reinterpret_cast<const char*>(&(*bytes)[0]), std::streamsize(bytes->Length()));
        // Closed before the test because buffered bytes are written out only now; a full disk may
        // show up here and not at the write. It also means the file is no longer open when it is
        // renamed.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            Debug::LogError(System::String::FromUTF8("LoomTools.Save: cannot write " + path.string()));
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The outcome of this clean-up is ignored: the failed rename is what gets reported, and
        // the target still has its former content.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        Debug::LogError(System::String::FromUTF8("LoomTools.Save: cannot replace " + path.string()));
        return false;
    }
    return true;
}

// Null stands for every failure, a missing file included, and nothing is logged. An empty file
// gives an array of length 0, so it can be told from a missing one.
Ref<System::Array<uint8_t>> LoomTools::Load(const System::String& fileName) {
    if (!fileAccess() || !IsPlainFileName(fileName))
        return nullptr;
    const std::filesystem::path path = DataFilePath(fileName);
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return nullptr;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // The array's length is a signed 32-bit number, so a larger file is refused before the size is
    // narrowed.
    if (ec || size > uintmax_t(INT32_MAX))
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    auto bytes = MakeRef<System::Array<uint8_t>>(int32_t(size));
    // A file that yields fewer bytes than its size promised counts as a failure, so a partly
    // filled array is not handed out.
    if (size > 0 && !in.read(reinterpret_cast<char*>(&(*bytes)[0]), std::streamsize(size)))
        return nullptr;
    return bytes;
}

// The clipboard is reached through a temporary text editor that pastes into itself. Null text
// becomes an empty string, so callers need no null test.
System::String LoomTools::clipboard() {
    TextEditor editor;
    editor.Paste();
    const System::String text = editor.text();
    return text.IsNull() ? System::String::Empty() : text;
}

void LoomTools::set_clipboard(const System::String& value) {
    TextEditor editor;
    // The text goes in and the editor takes the focus before Copy, which works on what the editor
    // holds at that moment.
    editor.set_text(value);
    editor.OnFocus();
    editor.Copy();
}

// Multiplies the colour channels by alpha and leaves alpha as it is: (1, 0.5, 0, 0.5) becomes
// (0.5, 0.25, 0, 0.5). An opaque colour is returned unchanged.
Color LoomTools::ApplyPMA(const Color& c) {
    if (c.a == 1.0f)
        return c;
    return Color(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
}

System::String LoomTools::EncodeColor(const Color& c) {
    // The shift drops the lowest byte and leaves six hex digits: 0xFF8000FF becomes FF8000. The
    // cast to unsigned comes first so that a set top bit is not smeared down by the shift.
    const uint32_t rgb = uint32_t(LoomMath::ColorToInt(c)) >> 8;
    char text[8];
    std::snprintf(text, sizeof text, "%06X", rgb & 0xFFFFFFu);
    return System::String::FromUTF8(text);
}

Color LoomTools::ParseColor(const System::String& text, int32_t offset) {
    return LoomText::ParseColor24(text, offset);
}

System::String LoomTools::StripSymbols(const System::String& text) {
    return LoomText::StripSymbols(text);
}
