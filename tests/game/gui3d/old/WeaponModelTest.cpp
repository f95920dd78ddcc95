// The older screens' weapon viewer without downloads (a stand-in records the bundles it is asked for): a request
// starts one download and further requests wait; a download that ends without a bundle returns the viewer to rest,
// logged, and the next request is served; a weapon shown once is not fetched again.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/old/cWeaponModel.h"
#include "game/sys/Layers.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "tests/game/gui3d/common/CommonAtlasFixture.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace Gui3DTests {

using Tovrin1::GM::eWeapon;

// Each download it is asked for is done at once, with no bundle.
class StandInWeaponModel : public mbWeaponModel {
    TAVRO_SCRIPT_CLASS(StandInWeaponModel, mbWeaponModel)
public:
    static inline std::vector<std::string> s_requests;
    bool m_finished = false;

protected:
    void startDownload(const std::string& bundle) override { s_requests.push_back(bundle); }
    bool downloadDone() const override { return m_finished; }
    Obj<TavroEngine::AssetBundle> downloadBundle() const override { return nullptr; }
};

TAVRO_REGISTER_SCRIPT_CLASS(StandInWeaponModel, "Tovrin1.Test", "Tovrin1.dll") {}

class WeaponModelTest : public CommonAtlasTest {};

TEST_F(WeaponModelTest, ADownloadWithoutABundleLetsTheNextRequestThrough) {
    StandInWeaponModel::s_requests.clear();
    const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create(System::String(u"WeaponModel"));
    const Obj<StandInWeaponModel> viewer = obj->AddComponent<StandInWeaponModel>();
    viewer->Awake();
    viewer->SetId(eWeapon(5));
    viewer->Update();
    EXPECT_TRUE(viewer->IsLoading());
    viewer->SetId(eWeapon(6)); // dropped while loading
    viewer->Update();
    EXPECT_EQ(StandInWeaponModel::s_requests, (std::vector<std::string>{"Duel_w001005"}));
    LogCapture log;
    viewer->m_finished = true;
    viewer->Update();
    EXPECT_FALSE(viewer->IsLoading());
    EXPECT_TRUE(log.Contains("mbWeaponModel: no model Assets/Fixdata/Duel/model_prefab/w001005.prefab")) << log.Text();
    viewer->m_finished = false;
    EXPECT_EQ(viewer->GetNowId(), eWeapon::None);
    viewer->Update(); // the failed request is not retried every frame
    EXPECT_EQ(StandInWeaponModel::s_requests.size(), 1u);
    viewer->SetId(eWeapon(6));
    viewer->Update();
    EXPECT_TRUE(viewer->IsLoading());
    EXPECT_EQ(StandInWeaponModel::s_requests.back(), "Duel_w001006");
    TavroEngine::Object::DestroyImmediate(obj, false);
}

// In the inclusion mode the finished download's prefab comes from the resources: the model is made on the viewer's
// layer at 60 times its size, shown, and shown again from the viewer's own copies without another download; after a
// Clear the weapon last shown is not shown again until another is asked for. The viewer's camera draws its layer.
TEST_F(WeaponModelTest, AWeaponShownOnceIsShownAgainFromItsCopy) {
    const auto saved = Tovrin1_Debug::cDebugSetting::assetBundleFrom();
    Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(Tovrin1_Debug::eAssetBundleFrom::INCLUSION);
    StandInWeaponModel::s_requests.clear();
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    for (int id : {5, 6}) {
        const Obj<TavroEngine::GameObject> prefab = TavroEngine::GameObject::Create(System::String(u"wpn"));
        prefab->SetActive(false);
        assets.push_back({Tovrin1::Common::cWeaponModel::GetPrefabPath(eWeapon(id)), prefab});
    }
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_weapon_models", assets);
    const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create(System::String(u"WeaponModel"));
    const Obj<TavroEngine::GameObject> cameraObj = TavroEngine::GameObject::Create(System::String(u"camera"));
    const Obj<TavroEngine::Camera> camera = cameraObj->AddComponent<TavroEngine::Camera>();
    obj->SetActive(false);
    const Obj<StandInWeaponModel> viewer = obj->AddComponent<StandInWeaponModel>();
    viewer->m_camera = cameraObj;
    obj->SetActive(true);
    EXPECT_EQ(viewer->GetLocalCamera(), camera);
    EXPECT_EQ(camera->cullingMask(), 1 << Tovrin1::Sys::eLayer::mdl_player);
    EXPECT_FLOAT_EQ(camera->depth(), 70.0f);
    viewer->m_finished = true;
    const auto show = [&](int id) {
        viewer->SetId(eWeapon(id));
        viewer->Update();
        viewer->Update();
        return viewer->GetLocalObj();
    };
    const Obj<TavroEngine::GameObject> first = show(5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(viewer->GetNowId(), eWeapon(5));
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->layer(), Tovrin1::Sys::eLayer::mdl_player);
    EXPECT_EQ(first->transform()->parent(), obj->transform());
    EXPECT_FLOAT_EQ(first->transform()->localScale().x, 60.0f);
    const Obj<TavroEngine::GameObject> second = show(6);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(show(5), first) << "the copy made before";
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(StandInWeaponModel::s_requests, (std::vector<std::string>{"Duel_w001005", "Duel_w001006"}));
    viewer->Clear();
    EXPECT_EQ(viewer->GetLocalObj(), nullptr);
    EXPECT_EQ(show(5), nullptr) << "the weapon last shown is the one asked for";
    EXPECT_EQ(StandInWeaponModel::s_requests.size(), 2u);
    Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(saved);
    TavroEngine::Object::DestroyImmediate(obj, false);
}

// The holder: the names it derives, and without its prefab (none in this fixture) an assertion and a holder that
// answers nothing rather than failing.
TEST_F(WeaponModelTest, TheHolderNamesAndWithoutItsPrefabAnswersNothing) {
    using Tovrin1::Common::cWeaponModel;
    EXPECT_EQ(cWeaponModel::GetAssetBundleName(eWeapon(5)), "Duel_w001005");
    EXPECT_EQ(cWeaponModel::GetPrefabPath(eWeapon(63)), "Assets/Fixdata/Duel/model_prefab/w001063.prefab");
    LogCapture log;
    cWeaponModel holder;
    EXPECT_TRUE(log.Contains("no obj")) << log.Text();
    EXPECT_EQ(holder.obj(), nullptr);
    holder.SetId(eWeapon(5));
    holder.Clear();
    EXPECT_FALSE(holder.IsLoading());
    EXPECT_EQ(holder.GetNowId(), eWeapon::None);
    EXPECT_EQ(holder.localCamera(), nullptr);
    EXPECT_EQ(holder.localObj(), nullptr);
}

} // namespace Gui3DTests
