// The older screens' weapon viewer without downloads (a stand-in records the bundles it is asked for): a request
// starts one download and further requests wait; a download that ends without a bundle returns the viewer to rest,
// logged, and the next request is served; a weapon shown once is not fetched again.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/gui3d/old/cWeaponModel.h"
#include "tests/game/gui3d/common/CommonAtlasFixture.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace Gui3DTests {

using Tovrin1::GM::eWeapon;

class StandInWeaponModel : public mbWeaponModel {
    TAVRO_SCRIPT_CLASS(StandInWeaponModel, mbWeaponModel)
public:
    static inline std::vector<std::string> s_requests;

protected:
    void startDownload(const std::string& bundle) override { s_requests.push_back(bundle); }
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
    viewer->downloaded(nullptr);
    EXPECT_FALSE(viewer->IsLoading());
    EXPECT_TRUE(log.Contains("mbWeaponModel: no model Assets/Fixdata/Duel/model_prefab/w001005.prefab")) << log.Text();
    EXPECT_EQ(viewer->GetNowId(), eWeapon::None);
    viewer->Update(); // the failed request is not retried every frame
    EXPECT_EQ(StandInWeaponModel::s_requests.size(), 1u);
    viewer->SetId(eWeapon(6));
    viewer->Update();
    EXPECT_TRUE(viewer->IsLoading());
    EXPECT_EQ(StandInWeaponModel::s_requests.back(), "Duel_w001006");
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
