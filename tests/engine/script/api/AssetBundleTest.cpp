#include "engine/script/api/AssetBundle.h"

#include <gtest/gtest.h>

#include "engine/core/object/base/TextAsset.h"
#include "engine/player/AssetBundle.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "tests/engine/script/ScriptApiTestFixture.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace AssetBundleTestCases {

namespace {

using TavroEngine::GameObject;
using TavroEngine::Light;
using TavroEngine::Object;

// A bundle holding a note (text) and a lamp prefab under one name, note first, and the lamp as its main asset.
class AssetBundleApiTest : public ScriptApiTest {
protected:
    void SetUp() override {
        ScriptApiTest::SetUp();
        native = static_cast<::AssetBundle*>(
            ::Object::Produce(::AssetBundle::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        note = ::Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        lamp = GameObject::Create(u"Lamp", {&Light::StaticClass()});
        native->AddAsset("Icons/Star", note);
        native->AddAsset("icons/star", static_cast<::Object*>(lamp->GetCachedPtr()));
        native->SetMainAsset(static_cast<::Object*>(lamp->GetCachedPtr()), {note});
        bundle = Obj<Object>(GetScriptingWrapper(native)).As<TavroEngine::AssetBundle>();
        noteID = note->GetInstanceID();
        nativeID = native->GetInstanceID();
    }
    void TearDown() override {
        DestroySingleObject(::Object::IDToPointer(nativeID));
        DestroySingleObject(::Object::IDToPointer(noteID));
        ScriptApiTest::TearDown();
    }

    ::AssetBundle* native = nullptr;
    ::Object* note = nullptr;
    int32_t noteID = 0;
    int32_t nativeID = 0;
    Obj<GameObject> lamp;
    Obj<TavroEngine::AssetBundle> bundle;
};

TEST_F(AssetBundleApiTest, LoadFindsAssetsByLowerCaseNameAndFiltersByClass) {
    ASSERT_NE(bundle, nullptr) << "a bundle's wrapper is the script API's AssetBundle";
    EXPECT_EQ(bundle->Load(u"ICONS/star").GetInstanceID(), noteID) << "without a type: the first entry";
    EXPECT_EQ(bundle->Load(u"icons/star", &GameObject::StaticClass()), lamp);
    // A stored game object answers for its component of the type.
    Obj<Object> light = bundle->Load(u"icons/star", &Light::StaticClass());
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light.GetInstanceID(), lamp->GetComponent(&Light::StaticClass()).GetInstanceID());
    EXPECT_EQ(bundle->Load(u"icons/moon"), nullptr);
    EXPECT_EQ(bundle->mainAsset(), lamp);
    try {
        bundle->Load(u"icons/star", nullptr);
        FAIL() << "a null type must raise";
    } catch (const System::NullReferenceException& exception) {
        EXPECT_STREQ(exception.what(), "(null)");
    }
}

// A bundle with neither stream data nor a cache record has no files to close: unloading it, with or without its
// objects, reports that and leaves the bundle and everything it names as they are.
TEST_F(AssetBundleApiTest, ABundleWithoutFilesIsNotDestroyedDirectlyNorUnloaded) {
    LogCapture log;
    Object::DestroyImmediate(bundle);
    EXPECT_NE(bundle, nullptr) << "a bundle is not destroyed directly";
    EXPECT_TRUE(log.Contains("Destroying AssetBundle directly is not permitted."));

    for (bool unloadAll : {false, true}) {
        log.Clear();
        bundle->Unload(unloadAll);
        EXPECT_TRUE(log.Contains("Resource file has already been unloaded.")) << unloadAll;
        EXPECT_NE(bundle, nullptr) << unloadAll;
        EXPECT_NE(lamp, nullptr) << unloadAll;
        EXPECT_NE(::Object::IDToPointer(noteID), nullptr) << unloadAll;
        EXPECT_EQ(bundle->mainAsset(), lamp);
    }
}

TEST_F(AssetBundleApiTest, RequestsReadTheirOperationAndLoadAgainByName) {
    AssetBundleCreateOperation* operation = CreateAssetBundleCreateOperation();
    Ref<TavroEngine::AssetBundleCreateRequest> create = MakeRef<TavroEngine::AssetBundleCreateRequest>();
    create->Adopt(operation);
    EXPECT_EQ(create->assetBundle(), nullptr) << "nothing made yet";
    operation->Complete(native);
    EXPECT_EQ(create->assetBundle(), bundle);
    EXPECT_EQ(operation->GetCompatibilityChecks(), 1);
    create->DisableCompatibilityChecks();
    EXPECT_EQ(operation->GetCompatibilityChecks(), 0);
    create = nullptr; // the handle releases the operation

    Ref<TavroEngine::AssetBundleCreateRequest> empty = MakeRef<TavroEngine::AssetBundleCreateRequest>();
    EXPECT_THROW(empty->assetBundle(), System::NullReferenceException);

    Ref<TavroEngine::AssetBundleRequest> request = MakeRef<TavroEngine::AssetBundleRequest>();
    request->m_Path = u"icons/star";
    request->m_Type = &GameObject::StaticClass();
    EXPECT_THROW(request->asset(), System::NullReferenceException) << "no bundle";
    request->m_AssetBundle = bundle;
    EXPECT_EQ(request->asset(), lamp);
}

} // namespace

} // namespace AssetBundleTestCases
