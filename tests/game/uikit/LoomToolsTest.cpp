// The kit's static tools that work on plain game objects: finding up and across the hierarchy, names, creating
// children, activation and layers, destruction, messages, the interface sound, the camera's view edges, small files
// in the data folder and the clipboard.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/api/Audio.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Physics2D.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIRoot.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/uikit/KitTestSupport.h"
#include "tests/support/LogCapture.h"

namespace LoomToolsTests {

using TavroEngine::Camera;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

// Records the messages it hears, in order, as "object:Message".
class LoomToolsProbe : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(LoomToolsProbe, TavroEngine::ScriptBehaviour)
public:
    // The probe holds no state of its own. Each call appends the name of its object and the
    // method, so one list shows which objects were reached, how often and in what order.
    void Ping() { Heard().push_back(gameObject()->name().ToUTF8() + ":Ping"); }
    void Start() { Heard().push_back(gameObject()->name().ToUTF8() + ":Start"); }
    // One list is shared by every probe and lasts for the whole run, so a test has to clear it
    // before each call whose messages it wants to compare.
    static std::vector<std::string>& Heard() {
        static std::vector<std::string> heard;
        return heard;
    }
};

} // namespace LoomToolsTests

// The message tools take a method as text, and C++ cannot look up a member by a string. Ping is
// therefore bound to its name here.
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(LoomToolsTests::LoomToolsProbe, "LoomToolsTests", "LoomToolsProbe", "Tovrin1.dll") {
    klass.Method<&LoomToolsTests::LoomToolsProbe::Ping>();
}

namespace LoomToolsTests {

// The initializer sits at namespace scope, so the audio module is set up before the sound test
// creates a native clip and audio components.
IAudio* const g_Audio = InitializeAudioModule();

using KitTests::DataFolder;
using KitTests::Prefs;
using LoomToolsTest = KitTests::KitTest;

TEST_F(LoomToolsTest, FindsUpTheHierarchyAndNamesThePath) {
    Obj<GameObject> root = Make("UI Root");
    Obj<GameObject> panel = Make("Panel", root);
    Obj<GameObject> button = Make("Button", panel);
    Obj<GameObject> other = Make("Other");

    // The path runs from the top object down to the one given, joined by single backslashes. A
    // null object gives an empty path instead of failing.
    EXPECT_EQ(LoomTools::GetHierarchy(button), System::String(u"UI Root\\Panel\\Button"));
    EXPECT_EQ(LoomTools::GetHierarchy(nullptr), System::String(u""));
    EXPECT_EQ(LoomTools::GetRoot(button), root);
    EXPECT_EQ(LoomTools::GetRoot(other), other);

    const struct {
        // An object counts as its own child, the relation runs only downwards, and a null on
        // either side is false.
        Obj<GameObject> parent, child;
        bool is;
    } rows[] = {{panel, panel, true},   {root, button, true},     {button, root, false},
                {other, button, false}, {nullptr, button, false}, {root, nullptr, false}};
    // The rows hold game objects while IsChild takes transforms, so a null row is passed on as a
    // null transform and not dereferenced.
    for (const auto& r : rows)
        EXPECT_EQ(LoomTools::IsChild(r.parent != nullptr ? r.parent->transform() : nullptr,
                                     r.child != nullptr ? r.child->transform() : nullptr),
                  r.is);

    EXPECT_EQ(LoomTools::FindInParents<UIAtlas>(button), nullptr);
    // Only the root carries an atlas at this point, so the search from the button has to climb two
    // levels. Once the panel gets one too, the same search must stop a level earlier.
    Obj<UIAtlas> far = root->AddComponent<UIAtlas>();
    EXPECT_EQ(LoomTools::FindInParents<UIAtlas>(button), far);
    Obj<UIAtlas> near = panel->AddComponent<UIAtlas>();
    EXPECT_EQ(LoomTools::FindInParents<UIAtlas>(button->transform()), near) << "the nearest one";
    EXPECT_EQ(LoomTools::FindInParents<UIAtlas>(root), far) << "the object itself first";
    // The search accepts both a game object and a transform, so the null is given a type to pick
    // the game object form.
    EXPECT_EQ(LoomTools::FindInParents<UIAtlas>(Obj<GameObject>()), nullptr);

    other->SetActive(false);
    // The two are the atlases on the root and the panel. The third one, added below to the object
    // just switched off, must leave the count at 2.
    EXPECT_EQ(LoomTools::FindActive<UIAtlas>()->Length(), 2);
    other->AddComponent<UIAtlas>();
    EXPECT_EQ(LoomTools::FindActive<UIAtlas>()->Length(), 2) << "inactive objects are not found";
}

TEST_F(LoomToolsTest, TypeAndFunctionNames) {
    Obj<GameObject> go = Make("Thing");
    Obj<UIAtlas> atlas = go->AddComponent<UIAtlas>();
    Obj<Camera> cam = go->AddComponent<Camera>();
    // Only the prefix is cut, so UIAtlas becomes Atlas. These short names also serve as object
    // names when AddChild creates a typed child.
    EXPECT_EQ(LoomTools::GetTypeName(atlas), System::String(u"Atlas")) << "a leading UI goes";
    EXPECT_EQ(LoomTools::GetTypeName(cam), System::String(u"Camera")) << "the engine's namespace goes";
    EXPECT_EQ(LoomTools::GetTypeName(nullptr), System::String(u"Null"));
    // A namespace other than the engine's stays in the name. The text matches the namespace and
    // class name given at registration.
    EXPECT_EQ(LoomTools::GetTypeName<LoomToolsProbe>(), System::String(u"LoomToolsTests.LoomToolsProbe"));

    // Unlike GetTypeName, this keeps the UI prefix. With an empty or a default string as the
    // method name, the slash is left out as well.
    EXPECT_EQ(LoomTools::GetFuncName(atlas.Get(), System::String(u"OnClick")), System::String(u"UIAtlas/OnClick"));
    EXPECT_EQ(LoomTools::GetFuncName(atlas.Get(), System::String(u"")), System::String(u"UIAtlas"));
    EXPECT_EQ(LoomTools::GetFuncName(atlas.Get(), System::String()), System::String(u"UIAtlas"));
    EXPECT_EQ(LoomTools::GetFuncName(nullptr, System::String(u"OnClick")), System::String(u"<null>"));
}

TEST_F(LoomToolsTest, ChildrenSitAtTheParentsOriginOnItsLayer) {
    Obj<GameObject> parent = Make("Parent");
    // Layer, scale and position all differ from the defaults on purpose. A child that kept its
    // world pose would show a local x of (0 - 10) / 2 = -5 and a local x scale of 1/2, so the
    // checks for 0 and 1 below would catch it.
    parent->set_layer(5);
    parent->transform()->set_localScale(Vector3(2, 3, 4));
    parent->transform()->set_position(Vector3(10, 20, 30));

    Obj<GameObject> child = LoomTools::AddChild(parent);
    // This object was created by the tool and not by Make, so it is added to m_Objects by hand,
    // like the others the tool returns below.
    m_Objects.push_back(child);
    EXPECT_EQ(child->transform()->parent(), parent->transform());
    EXPECT_EQ(child->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(child->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(child->layer(), 5);

    // The typed form creates the object, adds the component and returns the component. The object
    // is named after the short type name, hence Atlas.
    Obj<UIAtlas> typed = LoomTools::AddChild<UIAtlas>(parent);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->gameObject()->name(), System::String(u"Atlas"));
    EXPECT_EQ(typed->transform()->parent(), parent->transform());

    // A null parent is accepted: the new object simply stays at the top level.
    Obj<GameObject> loose = LoomTools::AddChild(nullptr);
    m_Objects.push_back(loose);
    EXPECT_EQ(loose->transform()->parent(), nullptr);

    Obj<GameObject> prefab = Make("Prefab");
    prefab->AddComponent<UIAtlas>();
    // The copy must not inherit this scale. AddChild clones the prefab with its components, then
    // resets the local scale to 1 and takes over the parent's layer.
    prefab->transform()->set_localScale(Vector3(7, 7, 7));
    Obj<GameObject> copy = LoomTools::AddChild(parent, prefab);
    m_Objects.push_back(copy);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, prefab);
    EXPECT_NE(copy->GetComponent<UIAtlas>(), nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(copy->layer(), 5);
}

TEST_F(LoomToolsTest, ActivationAndLayers) {
    // a -> (b -> d), c; everything switched off but the top.
    Obj<GameObject> a = Make("a"), b = Make("b", a), c = Make("c", a), d = Make("d", b);
    for (const Obj<GameObject>& go : {b, c, d})
        go->SetActive(false);

    // With the flag set, Activate looks at the direct children's own switches. Both b and c are
    // off, so it goes on into them, and d, the only child of b, is off too and is switched on in
    // the same way.
    LoomTools::Activate(a->transform(), true);
    EXPECT_TRUE(b->activeSelf() && c->activeSelf() && d->activeSelf()) << "no child was on: the whole subtree";

    c->SetActive(false);
    d->SetActive(false);
    a->SetActive(false);
    // Now b still has its own switch on, and one such child is enough to stop the descent. Only a
    // changes, and c and d stay off.
    LoomTools::Activate(a->transform(), true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(c->activeSelf() || d->activeSelf()) << "b was on already: only a";

    LoomTools::SetActive(a, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf()) << "children keep their own switches";
    EXPECT_FALSE(LoomTools::GetActive(b)) << "but are not active in the hierarchy";
    // A null object is ignored, so callers need no check of their own.
    LoomTools::SetActive(Obj<GameObject>(), true);
    LoomTools::SetActive(a, true, false);
    // Nothing switched b on again here: its own switch was never off, so turning a back on is
    // enough to make it active in the hierarchy.
    EXPECT_TRUE(LoomTools::GetActive(b));

    LoomTools::SetActiveChildren(a, false);
    EXPECT_FALSE(b->activeSelf() || c->activeSelf());
    LoomTools::SetActiveChildren(a, true);
    EXPECT_TRUE(b->activeSelf() && c->activeSelf());

    Obj<UIAtlas> behaviour = b->AddComponent<UIAtlas>();
    // For a behaviour two things count: its object must be active and the component itself
    // enabled. Disabling it below is enough to turn the answer to false, and a null behaviour is
    // false as well.
    EXPECT_TRUE(LoomTools::GetActive(Obj<TavroEngine::Behaviour>(behaviour)));
    behaviour->set_enabled(false);
    EXPECT_FALSE(LoomTools::IsActive(Obj<TavroEngine::Behaviour>(behaviour)));
    EXPECT_FALSE(LoomTools::GetActive(Obj<TavroEngine::Behaviour>()));

    // The object passed in keeps its layer, here 0, while everything beneath it changes, down to
    // the grandchild d. SetLayer below includes the object itself.
    LoomTools::SetChildLayer(a->transform(), 5);
    EXPECT_EQ(a->layer(), 0);
    EXPECT_EQ(b->layer(), 5);
    EXPECT_EQ(d->layer(), 5);
    LoomTools::SetLayer(a, 3);
    EXPECT_EQ(a->layer(), 3);
    EXPECT_EQ(d->layer(), 3);
}

TEST_F(LoomToolsTest, DestroyLeavesTheParentAtOnceWhilePlaying) {
    Obj<GameObject> parent = Make("Parent"), child = Make("Child", parent);
    ::GameObject::SetWorldPlaying(true);
    LoomTools::Destroy(child);
    // A handle compares equal to null once its object is gone, without being reassigned. That is
    // why the same variable is tested before and after the frame.
    EXPECT_NE(child, nullptr) << "destroyed at the end of the frame";
    // Code that counts or lays out the children later in the same frame would otherwise still
    // include the dying object.
    EXPECT_EQ(parent->transform()->childCount(), 0) << "but out of its parent at once";
    Frame();
    EXPECT_EQ(child, nullptr);
    // Destroying null is allowed and does nothing. The line passes by not failing.
    LoomTools::Destroy(nullptr);

    ::GameObject::SetWorldPlaying(false);
    Obj<GameObject> now = Make("Now", parent);
    LoomTools::Destroy(now);
    EXPECT_EQ(now, nullptr) << "outside play, at once";
}

TEST_F(LoomToolsTest, DestroyImmediateIsImmediateOnlyInTheAuthoringTool) {
    ::GameObject::SetWorldPlaying(true);
    Obj<GameObject> deferred = Make("Deferred");
    // Despite its name, the call does not delete at once here, so callers in play must still
    // expect the object to exist until the frame ends.
    LoomTools::DestroyImmediate(deferred);
    EXPECT_NE(deferred, nullptr) << "the player defers it to the end of the frame";
    Frame();
    EXPECT_EQ(deferred, nullptr);

    // The hooks are shared by the whole process, so the old set is kept and put back below. Only
    // isEditorHost is replaced in the copy, and the checks in between are EXPECTs, which do not
    // leave the test early.
    const ApplicationPlatformHooks saved = GetApplicationPlatformHooks();
    ApplicationPlatformHooks authoring = saved;
    authoring.isEditorHost = [] { return true; };
    SetApplicationPlatformHooks(authoring);
    Obj<GameObject> now = Make("Now");
    LoomTools::DestroyImmediate(now);
    EXPECT_EQ(now, nullptr);
    SetApplicationPlatformHooks(saved);
    ::GameObject::SetWorldPlaying(false);
}

TEST_F(LoomToolsTest, MessagesReachActiveObjectsAndExecuteWalksDepthFirst) {
    Obj<GameObject> root = Make("root"), a = Make("a", root), b = Make("b", root), a1 = Make("a1", a);
    Obj<GameObject> off = Make("off");
    for (const Obj<GameObject>& go : {root, a, b, a1, off})
        go->AddComponent<LoomToolsProbe>();
    // This object carries a probe as well, so its absence from the list shows that Broadcast skips
    // inactive objects.
    off->SetActive(false);
    LoomToolsProbe::Heard().clear();

    LoomTools::Broadcast(System::String(u"Ping"));
    // A multiset leaves the order open, since only the set of receivers matters for Broadcast, but
    // it still counts duplicates: a Ping delivered twice to one object would fail the comparison.
    const std::multiset<std::string> heard(LoomToolsProbe::Heard().begin(), LoomToolsProbe::Heard().end());
    EXPECT_EQ(heard, (std::multiset<std::string>{"root:Ping", "a:Ping", "b:Ping", "a1:Ping"}));
    // A message that no component handles must pass quietly.
    LoomTools::Broadcast(System::String(u"NobodyListens"));

    // Without this the four Pings would stand in front of the Start entries, and the exact
    // comparison below would fail.
    LoomToolsProbe::Heard().clear();
    LoomTools::ExecuteAll<LoomToolsProbe>(root, "Start");
    // Here the order is checked. Depth first means a1 comes straight after its parent a; a walk
    // level by level would give root, a, b, a1.
    EXPECT_EQ(LoomToolsProbe::Heard(), (std::vector<std::string>{"root:Start", "a:Start", "a1:Start", "b:Start"}));
    LoomTools::Execute<LoomToolsProbe>(root, "Missing");
}

TEST_F(LoomToolsTest, TheVolumeIsLoadedOnceAndSoundsPlayThroughTheListener) {
    // The volume is cached in static state, so a value loaded by an earlier test would hide the
    // preference set on the next line.
    LoomTools::ForgetVolumeForTests();
    Prefs()["Sound"] = 0.25f;
    EXPECT_EQ(LoomTools::soundVolume(), 0.25f) << "first read loads the preference";
    Prefs()["Sound"] = 0.75f;
    // The stored value was changed behind the tool's back, and the cached 0.25 wins. The setter
    // below is the way to change both the cache and the preference.
    EXPECT_EQ(LoomTools::soundVolume(), 0.25f) << "and only the first";
    LoomTools::set_soundVolume(0.5f);
    EXPECT_EQ(LoomTools::soundVolume(), 0.5f);
    EXPECT_EQ(Prefs()["Sound"], 0.5f);

    Obj<TavroEngine::AudioClip> clip(static_cast<TavroEngine::AudioClip*>(nullptr));
    // The clip is created as a native object, then wrapped for the script side through its
    // instance ID. It has to outlive every PlaySound call below and is destroyed by hand at the
    // end.
    auto* native = Object::Produce(::AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault);
    clip = Obj<TavroEngine::AudioClip>::FromInstanceID(native->GetInstanceID());
    Obj<GameObject> camObject = Make("Main");
    Obj<Camera> cam = camObject->AddComponent<Camera>();
    // The tag is what marks this camera as the main one, and PlaySound below relies on it to
    // choose where the listener goes.
    camObject->set_tag(System::String(u"MainCamera"));

    // With the overall volume at 1, the argument alone decides whether a sound is heard: 0.01
    // returns no source, 0.02 does.
    LoomTools::set_soundVolume(1.0f);
    EXPECT_EQ(LoomTools::PlaySound(nullptr), nullptr);
    EXPECT_EQ(LoomTools::PlaySound(clip, 0.01f), nullptr) << "0.01 and below is silence";
    // No listener exists yet, so this call has to create one on the main camera along with the
    // source that plays the clip.
    Obj<TavroEngine::AudioSource> source = LoomTools::PlaySound(clip, 0.02f, 1.5f);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->gameObject(), camObject) << "a listener is put on the main camera";
    EXPECT_NE(camObject->GetComponent<TavroEngine::AudioListener>(), nullptr);
    EXPECT_EQ(source->pitch(), 1.5f);
    EXPECT_EQ(LoomTools::PlaySound(clip), source) << "the listener and its source are kept";
    // A kept listener that is switched off stays kept while no other listener is active: silence, and no new
    // listener on the camera.
    TavroEngine::Object::DestroyImmediate(camObject->GetComponent<TavroEngine::AudioListener>());
    // The camera's listener is gone now, so this becomes the only one in the scene. PlaySound must
    // notice that its kept listener was destroyed and pick this one up.
    Obj<GameObject> earsObject = Make("Ears");
    Obj<TavroEngine::AudioListener> ears = earsObject->AddComponent<TavroEngine::AudioListener>();
    ASSERT_NE(LoomTools::PlaySound(clip), nullptr) << "a lost listener is looked for again";
    ears->set_enabled(false);
    EXPECT_EQ(LoomTools::PlaySound(clip), nullptr);
    EXPECT_EQ(camObject->GetComponent<TavroEngine::AudioListener>(), nullptr);
    Obj<GameObject> otherObject = Make("Other");
    otherObject->AddComponent<TavroEngine::AudioListener>();
    Obj<TavroEngine::AudioSource> other = LoomTools::PlaySound(clip);
    ASSERT_NE(other, nullptr) << "an active listener elsewhere takes over";
    EXPECT_EQ(other->gameObject(), otherObject);
    // An overall volume of 0 silences the call even though an active listener and a valid clip are
    // there.
    LoomTools::set_soundVolume(0.0f);
    EXPECT_EQ(LoomTools::PlaySound(clip), nullptr);
    DestroySingleObject(native);
}

TEST_F(LoomToolsTest, RoundTakesHalvesAwayFromZeroAtAnyMagnitude) {
    // The negative half tells the rounding rules apart: half to even would give 2 and -2, and
    // floor(x + 0.5) would give -2 for the second value.
    EXPECT_EQ(LoomTools::Round(Vector3(2.5f, -2.5f, 0.49f)), Vector3(3, -3, 0));
    // All three lie outside the range of a 32-bit int, which ends at 2147483647, so rounding
    // through a cast to int would spoil them. Floats of this size have no fractional part left.
    const Vector3 big = LoomTools::Round(Vector3(3e9f, -5e9f, 1e20f));
    EXPECT_EQ(big.x, 3e9f) << "beyond the int range the value is already whole";
    EXPECT_EQ(big.y, -5e9f);
    EXPECT_EQ(big.z, 1e20f);
}

TEST_F(LoomToolsTest, CamerasAreFoundByTheirCullingMask) {
    EXPECT_EQ(LoomTools::FindCameraForLayer(5), nullptr);
    Obj<GameObject> mainObject = Make("Main"), otherObject = Make("Other"), offObject = Make("Off");
    Obj<Camera> main = mainObject->AddComponent<Camera>();
    mainObject->set_tag(System::String(u"MainCamera"));
    // Bit n of the mask stands for layer n, so this camera sees layer 0 only and the two below see
    // layer 5 only.
    main->set_cullingMask(1 << 0);
    Obj<Camera> off = offObject->AddComponent<Camera>();
    off->set_cullingMask(1 << 5);
    off->set_enabled(false);
    EXPECT_EQ(LoomTools::FindCameraForLayer(5), nullptr) << "a disabled camera does not count";
    Obj<Camera> other = otherObject->AddComponent<Camera>();
    other->set_cullingMask(1 << 5);
    EXPECT_EQ(LoomTools::FindCameraForLayer(5), other);
    EXPECT_EQ(LoomTools::FindCameraForLayer(0), main);
    // -1 sets every bit, so main and other now both see layer 5, and the tie goes to the main
    // camera.
    main->set_cullingMask(-1);
    EXPECT_EQ(LoomTools::FindCameraForLayer(5), main) << "the main camera before the others";
}

TEST_F(LoomToolsTest, ViewEdgesOfAFullScreenCamera) {
    Obj<GameObject> go = Make("Cam");
    Obj<Camera> cam = go->AddComponent<Camera>();
    go->transform()->set_position(Vector3(100, 0, 0));
    // The order is left, top, right, bottom. The half view is 512 by 384 around the camera's x of
    // 100, so the left edge is at 100 - 512 = -412 and the right edge at 100 + 512 = 612.
    const auto& sides = LoomTools::GetSides(cam, 10.0f);
    const Vector3 expectSides[] = {{-412, 0, 10}, {100, 384, 10}, {612, 0, 10}, {100, -384, 10}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*sides)[i], expectSides[i]) << i;
    // The last argument makes the points relative to that transform. The camera's x of 100 drops
    // out, so the corners lie at -512 and 512. Their order is bottom left, top left, top right,
    // bottom right.
    const auto& corners = LoomTools::GetWorldCorners(cam, 10.0f, go->transform());
    // The earlier result now holds the corners, so a caller must read or copy the sides before
    // asking for anything else.
    EXPECT_EQ(corners.Get(), sides.Get()) << "one shared array, overwritten";
    const Vector3 expectCorners[] = {{-512, -384, 10}, {-512, 384, 10}, {512, 384, 10}, {512, -384, 10}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*corners)[i], expectCorners[i]) << i;
    const float halfway = (cam->nearClipPlane() + cam->farClipPlane()) * 0.5f;
    // Without a depth, the points are taken midway between the near and far planes. The camera
    // stands at z 0, so the z of a point equals that depth.
    EXPECT_FLOAT_EQ((*LoomTools::GetSides(cam))[0].z, halfway);

    EXPECT_EQ(LoomTools::Round(Vector3(0.5f, -0.5f, 1.49f)), Vector3(1, -1, 1));
}

TEST_F(LoomToolsTest, FilesAreSavedWholeUnderPlainNamesOnly) {
    const auto bytes = [](std::initializer_list<uint8_t> b) { return MakeRef<System::Array<uint8_t>>(b); };
    const std::filesystem::path folder = DataFolder();
    ASSERT_TRUE(LoomTools::Save(System::String(u"state.bin"), bytes({1, 2, 3})));
    auto loaded = LoomTools::Load(System::String(u"state.bin"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(loaded->begin(), loaded->end()), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(LoomTools::Load(System::String(u"missing.bin")), nullptr);

    // A write that cannot finish answers false and keeps the file it would have replaced.
    std::filesystem::create_directory(folder / "state.bin.tmp");
    {
        LogCapture log;
        // Save writes to the name with .tmp added first and replaces the real file only
        // afterwards. A directory already holding that name makes the first step fail.
        EXPECT_FALSE(LoomTools::Save(System::String(u"state.bin"), bytes({9})));
        EXPECT_TRUE(log.Contains("LoomTools.Save"));
    }
    loaded = LoomTools::Load(System::String(u"state.bin"));
    ASSERT_NE(loaded, nullptr);
    // Three bytes are the old content. The failed call would have left a single one.
    EXPECT_EQ(loaded->Length(), 3);
    std::filesystem::remove(folder / "state.bin.tmp");

    // The length is passed explicitly below, because a zero-terminated reading would stop at the
    // plain name "a", which is acceptable, and the embedded null would go untested.
    const char16_t nul[] = {u'a', 0, u'b'};
    // Refused are both kinds of slash, the parent folder, empty and default names, and control
    // characters such as a line break or a null.
    const System::String refused[] = {System::String(u"../escape"), System::String(u"a/b"), System::String(u".."),
                                      System::String(u""),          System::String(),       System::String(u"a\nb"),
                                      System::String(nul, 3),       System::String(u"a\\b")};
    for (const System::String& name : refused) {
        LogCapture log;
        EXPECT_FALSE(LoomTools::Save(name, bytes({1}))) << name.ToUTF8();
        EXPECT_EQ(LoomTools::Load(name), nullptr) << name.ToUTF8();
    }
    size_t files = 0;
    // The count covers the whole temporary tree and not just the data folder, so a file that
    // escaped one level up would show. The single file expected is state.bin.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Temp.Path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u) << "nothing written for the refused names";

    // Null bytes mean delete. The result says whether the file is gone afterwards, so a file that
    // never existed is a success too.
    EXPECT_TRUE(LoomTools::Save(System::String(u"never.bin"), nullptr)) << "deleting a missing file";
    EXPECT_FALSE(std::filesystem::exists(folder / "never.bin"));
    EXPECT_TRUE(LoomTools::Save(System::String(u"state.bin"), nullptr));
    EXPECT_FALSE(std::filesystem::exists(folder / "state.bin"));

    ApplicationPlatformHooks none;
    none.documentsPath = [] { return std::string(); };
    SetApplicationPlatformHooks(none);
    LogCapture log;
    EXPECT_FALSE(LoomTools::Save(System::String(u"state.bin"), bytes({1}))) << "no data folder";
    // A relative path looks in the working directory, which is where the file would land if the
    // name were joined to an empty folder.
    EXPECT_FALSE(std::filesystem::exists("state.bin"));
}

TEST_F(LoomToolsTest, SmallValueHelpers) {
    EXPECT_EQ(LoomTools::RandomRange(3, 3), 3);
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(LoomTools::RandomRange(1, 3));
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3})) << "both ends included";

    const struct {
        // The colour channels are multiplied by alpha and alpha itself is kept: 0.5 * 0.5 = 0.25
        // for green in the first row. With alpha 1 nothing changes.
        TavroEngine::Color in, out;
    } pma[] = {{{1, 0.5f, 0.2f, 0.5f}, {0.5f, 0.25f, 0.1f, 0.5f}}, {{0.3f, 0.6f, 0.9f, 1}, {0.3f, 0.6f, 0.9f, 1}}};
    for (const auto& r : pma)
        EXPECT_EQ(TavroEngine::Vector4(LoomTools::ApplyPMA(r.in)), TavroEngine::Vector4(r.out));

    LoomTools::set_clipboard(System::String(u"copied"));
    EXPECT_EQ(LoomTools::clipboard(), System::String(u"copied"));
}

TEST_F(LoomToolsTest, NewWidgetsGoOnTopOfTheirSiblings) {
    Obj<GameObject> parent = Make("Parent");
    parent->set_layer(5);
    EXPECT_EQ(LoomTools::AddWidget<UIWidget>(parent)->depth(), 0) << "no widgets yet";
    Obj<UIWidget> a = Make("a", parent)->AddComponent<UIWidget>(), b = Make("b", parent)->AddComponent<UIWidget>();
    a->set_depth(2);
    b->set_depth(5);
    b->set_enabled(false);
    // The highest depth under the parent is the 5 of the disabled b, so the new widget gets 5 + 1
    // = 6. Skipping disabled widgets would give 3 and put it behind b once b is enabled again.
    Obj<UIWidget> w = LoomTools::AddWidget<UIWidget>(parent);
    EXPECT_EQ(w->depth(), 6) << "disabled widgets count";
    EXPECT_EQ(w->width(), 100);
    EXPECT_EQ(w->height(), 100);
    EXPECT_EQ(w->gameObject()->layer(), 5);
    EXPECT_EQ(w->transform()->parent(), parent->transform());

    Obj<UIAtlas> atlas = Make("Atlas")->AddComponent<UIAtlas>();
    auto framed = MakeRef<UISpriteData>();
    framed->name = System::String(u"framed");
    // A border on the sprite data is what makes AddSprite choose the sliced type. The entry
    // without one below becomes a simple sprite.
    framed->SetBorder(1, 1, 1, 1);
    atlas->mSprites->Add(framed);
    auto plain = MakeRef<UISpriteData>();
    plain->name = System::String(u"plain");
    atlas->mSprites->Add(plain);
    Obj<UISprite> sliced = LoomTools::AddSprite(parent, atlas, System::String(u"framed"));
    EXPECT_EQ(sliced->type(), UIBasicSprite::Type::Sliced);
    // The widget added above took 6, so this one follows at 7.
    EXPECT_EQ(sliced->depth(), 7);
    EXPECT_EQ(sliced->gameObject()->name(), System::String(u"Sprite"));
    Obj<UISprite> simple = LoomTools::AddSprite(parent, atlas, System::String(u"plain"));
    EXPECT_EQ(simple->type(), UIBasicSprite::Type::Simple);
    EXPECT_EQ(simple->spriteName(), System::String(u"plain")) << "the name given, not the atlas's first";

    Obj<GameObject> empty = Make("Empty");
    EXPECT_EQ(LoomTools::CalculateRaycastDepth(empty), 0);
    Make("off", empty)->AddComponent<UIWidget>()->set_enabled(false);
    // The largest int32_t marks widgets that exist but are all disabled, which keeps that case
    // apart from the 0 for an object with no widgets at all.
    EXPECT_EQ(LoomTools::CalculateRaycastDepth(empty), 2147483647) << "all widgets disabled";
}

TEST_F(LoomToolsTest, DepthsAreRenumberedWithoutGaps) {
    Obj<GameObject> root = Make("root");
    const int32_t depths[] = {10, 3, 7, 3};
    std::vector<Obj<UIWidget>> widgets;
    for (int32_t d : depths) {
        widgets.push_back(Make("w", root)->AddComponent<UIWidget>());
        widgets.back()->set_depth(d);
    }
    LoomTools::NormalizeWidgetDepths();
    // The distinct depths in order are 3, 7 and 10, which become 0, 1 and 2. The two widgets at 3
    // stay equal, so widgets that shared a depth still share one.
    const int32_t expect[] = {2, 0, 1, 0};
    for (size_t i = 0; i < widgets.size(); ++i)
        EXPECT_EQ(widgets[i]->depth(), expect[i]) << i;

    // From 2, 0, 1, 0 the second widget moves past the highest. The others then keep 2, 1 and 0,
    // and it ends at 3.
    LoomTools::BringForward(widgets[1]->gameObject());
    EXPECT_EQ(widgets[1]->depth(), 3) << "in front of all, then renumbered";
    // The widget goes below the lowest depth, and the renumbering brings it back to 0 while the
    // others move up.
    LoomTools::PushBack(widgets[0]->gameObject());
    EXPECT_EQ(widgets[0]->depth(), 0);

    Obj<UIPanel> back = Make("back")->AddComponent<UIPanel>();
    Obj<GameObject> frontObject = Make("front");
    Obj<UIPanel> front = frontObject->AddComponent<UIPanel>();
    Obj<UIPanel> inner = Make("inner", frontObject)->AddComponent<UIPanel>();
    back->set_depth(4);
    front->set_depth(1);
    inner->set_depth(2);
    // The result is not a count: both panels under the object were shifted, from 1 to 1001 and
    // from 2 to 1002, and the answer is 1. A null object gives 0.
    EXPECT_EQ(LoomTools::AdjustDepth(frontObject, 1000), 1);
    EXPECT_EQ(inner->depth(), 1002) << "every panel under it";
    // The panels stand at 4, 1001 and 1002 now, so the one that was in front before the shift ends
    // up at the back.
    LoomTools::NormalizePanelDepths();
    EXPECT_EQ(back->depth(), 0);
    EXPECT_EQ(front->depth(), 1);
    EXPECT_EQ(inner->depth(), 2);
    EXPECT_EQ(LoomTools::AdjustDepth(Obj<GameObject>(), 1), 0);
}

TEST_F(LoomToolsTest, CreateUIMakesRootCameraListenerAndPanel) {
    Obj<UIPanel> panel = LoomTools::CreateUI(false);
    ASSERT_NE(panel, nullptr);
    m_Objects.push_back(panel->gameObject());
    Obj<GameObject> rootObject = panel->gameObject();
    EXPECT_EQ(rootObject->name(), System::String(u"UI Root"));
    Obj<UIRoot> root = rootObject->GetComponent<UIRoot>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->scalingStyle, UIRoot::Scaling::PixelPerfect);
    EXPECT_EQ(rootObject->layer(), 5) << "the layer named UI";
    Obj<Camera> cam = rootObject->GetComponentInChildren<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_EQ(cam->orthographicSize(), 1);
    // An orthographic camera may have a negative near plane. The range from -10 to 10 lets it show
    // widgets on both sides of its own z.
    EXPECT_EQ(cam->nearClipPlane(), -10);
    EXPECT_EQ(cam->farClipPlane(), 10);
    EXPECT_EQ(cam->clearFlags(), TavroEngine::CameraClearFlags::SolidColor);
    // The camera draws only the UI layer, the same layer 5 the root was given above.
    EXPECT_EQ(cam->cullingMask(), 1 << 5);
    EXPECT_NE(cam->GetComponent<UICamera>(), nullptr);
    EXPECT_NE(cam->GetComponent<TavroEngine::AudioListener>(), nullptr);

    // An object given later is put under the existing panel, on its layer.
    Obj<GameObject> top = Make("Top"), leaf = Make("Leaf", top);
    // A UI already exists, so the existing panel is returned and no second root is made. The
    // object passed in is the leaf, but its whole tree is moved.
    EXPECT_EQ(LoomTools::CreateUI(leaf->transform(), false, -1), panel);
    EXPECT_EQ(top->transform()->parent(), panel->transform()) << "its topmost ancestor moves";
    EXPECT_EQ(leaf->layer(), 5);

    // The "UI" layer, else the "2D UI" layer, else the -1 of the failed lookup, which the layer setter refuses.
    EXPECT_EQ(LoomTools::RootLayer(5, 8), 5);
    // The fallback counts only when the first lookup failed with -1. In the call above both layers
    // exist and the first one wins.
    EXPECT_EQ(LoomTools::RootLayer(-1, 8), 8);
    EXPECT_EQ(LoomTools::RootLayer(-1, -1), -1);
}

// A widget with no panel above it gets the UI set up for its topmost ancestor: a root further down that chain is
// not looked for, so the first root of the list serves and takes the whole hierarchy under its panel.
TEST_F(LoomToolsTest, PanelFindCreatesTheUIForTheTopmostAncestor) {
    Obj<UIPanel> first = LoomTools::CreateUI(false);
    ASSERT_NE(first, nullptr);
    m_Objects.push_back(first->gameObject());
    Obj<GameObject> top = Make("Top"), nested = Make("NestedRoot", top), leaf = Make("Leaf", nested);
    nested->AddComponent<UIRoot>();
    // The checks below depend on this order: adding a root to the nested object must not have
    // displaced the first one from the head of the list.
    ASSERT_EQ(UIRoot::list[0], first->gameObject()->GetComponent<UIRoot>());

    // With the create flag off, the search only reports that there is no panel above and leaves
    // the hierarchy as it is, so the next call starts from the same state.
    EXPECT_EQ(UIPanel::Find(leaf->transform(), false, -1), nullptr);
    EXPECT_EQ(UIPanel::Find(leaf->transform(), true, -1), first);
    EXPECT_EQ(top->transform()->parent(), first->transform());
    EXPECT_EQ(nested->GetComponentInChildren<UIPanel>(), nullptr) << "the nested root got no panel of its own";
    EXPECT_EQ(UIPanel::Find(leaf->transform(), true, -1), first) << "found above it now";
}

TEST_F(LoomToolsTest, CollidersFitTheWidget) {
    Obj<GameObject> go = Make("Button");
    Obj<UIWidget> w = go->AddComponent<UIWidget>();
    w->mWidth = 40;
    w->mHeight = 20;
    // The pivot is the widget's local origin, so for a bottom left pivot the centre of a 40 by 20
    // rectangle is at (20, 10). A centred pivot would give zero and hide a missing offset.
    w->mPivot = UIWidget::Pivot::BottomLeft;
    LoomTools::AddWidgetCollider(go);
    Obj<TavroEngine::BoxCollider> box = go->GetComponent<TavroEngine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // Adding the collider also switches on automatic resizing for the widget.
    EXPECT_TRUE(w->autoResizeBoxCollider);
    EXPECT_EQ(box->center(), Vector3(20, 10, 0));
    EXPECT_EQ(box->size(), Vector3(40, 20, 0));

    // A draw region: the 3D box covers the drawn part, a 2D box the whole rectangle.
    w->set_drawRegion(TavroEngine::Vector4(0, 0, 0.5f, 1));
    LoomTools::UpdateWidgetCollider(go);
    // The region covers the left half of the width, so the box shrinks to 40 * 0.5 = 20 and keeps
    // its full height.
    EXPECT_EQ(box->size(), Vector3(20, 20, 0));
    Obj<GameObject> flat = Make("Flat");
    Obj<UIWidget> fw = flat->AddComponent<UIWidget>();
    fw->mWidth = 40;
    fw->mHeight = 20;
    fw->set_drawRegion(TavroEngine::Vector4(0, 0, 0.5f, 1));
    // The 2D box has to be there before the call: AddWidgetCollider then fits that one and does
    // not add a 3D box beside it.
    Obj<TavroEngine::BoxCollider2D> box2 = flat->AddComponent<TavroEngine::BoxCollider2D>();
    LoomTools::AddWidgetCollider(flat);
    EXPECT_EQ(box2->size(), TavroEngine::Vector2(40, 20));
    EXPECT_EQ(flat->GetComponent<TavroEngine::BoxCollider>(), nullptr);

    // Only exactly the full region takes the whole rectangle; one a millionth short is a draw region.
    w->set_drawRegion(TavroEngine::Vector4(0, 0, 1, 0.999999f));
    LoomTools::UpdateWidgetCollider(go);
    // The drawn height is 20 * 0.999999, just under 20. A comparison with a tolerance would take
    // the region as full and give exactly 20.
    EXPECT_LT(box->size().y, 20.0f);
    EXPECT_EQ(box->size().x, 40.0f);

    Obj<GameObject> round = Make("Round");
    round->AddComponent<UIWidget>();
    round->AddComponent<TavroEngine::SphereCollider>();
    LoomTools::AddWidgetCollider(round);
    EXPECT_EQ(round->GetComponent<TavroEngine::BoxCollider>(), nullptr) << "another kind of collider is left alone";
}

TEST_F(LoomToolsTest, PixelPerfectTreesAndColourText) {
    Obj<GameObject> top = Make("Top"), child = Make("Child", top);
    // Positions are rounded to whole units with halves away from zero, so -1.5 becomes -2. The
    // child's scale is rounded the same way, 1.4 down to 1 and 0.5 up to 1.
    top->transform()->set_localPosition(Vector3(0.6f, -1.5f, 2.2f));
    child->transform()->set_localScale(Vector3(1.4f, 0.5f, 1));
    Obj<GameObject> rootObject = Make("Root", top);
    rootObject->AddComponent<UIRoot>();
    // Rounding this scale would give 0 and collapse everything under the root, which is why
    // objects with a UIRoot are exempt.
    rootObject->transform()->set_localScale(Vector3(0.003f, 0.003f, 0.003f));
    LoomTools::MakePixelPerfect(top->transform());
    EXPECT_EQ(top->transform()->localPosition(), Vector3(1, -2, 2));
    EXPECT_EQ(child->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(rootObject->transform()->localScale().x, 0.003f) << "a root keeps its scale";

    const struct {
        // Each channel is scaled to 255 and rounded: 0.5 gives 127.5, then 128, which is 80 in
        // hex. Alpha leaves no trace in the text, and zeros are padded so that it has six digits,
        // as black shows.
        TavroEngine::Color color;
        const char16_t* text;
    } rows[] = {{{1, 0, 0, 1}, u"FF0000"}, {{0, 0.5f, 1, 0}, u"0080FF"}, {{0, 0, 0, 1}, u"000000"}};
    for (const auto& r : rows)
        EXPECT_EQ(LoomTools::EncodeColor(r.color), System::String(r.text)) << System::String(r.text).ToUTF8();
}

} // namespace LoomToolsTests
