// The escort vehicles as the builder writes them from content/ (content/parts/escort.json, bundle Chase_Escort): each
// vehicle (001 and its variants 01 to 03, 002) carries its escort behaviour on the control object, the parts the
// chase objects look for by name (the signal, the body collision, 002's body, tyres and tail-lamp anchor) and a
// shadow; the engine sound object names the sounds kind 001 plays; the three smoke levels, the tail lamp and the
// convoy stage's tables are in the bundle.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/bundles/WebStream.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/script/ScriptBehaviour.h"
#include "tests/tools/contentbuilder/BuiltBundleFixture.h"
#include "tools/contentbuilder/ContentBuilder.h"

namespace escort_content_test {

using built_bundles::Below;
using built_bundles::HasScript;
using built_bundles::Scripts;

class EscortContentTest : public built_bundles::BuiltBundleFixture {
protected:
};

TEST_F(EscortContentTest, TheVehiclesSoundsSmokeAndConvoyStageAreInTheBundle) {
    ASSERT_TRUE(WorldBuilt());
    AssetBundle* bundle = Bundle("Chase_Escort");
    ASSERT_NE(bundle, nullptr);
    const std::string esc = "Assets/ABResources/Chase/Escort/";
    for (const char* name : {"vehicle001", "vehicle001_01", "vehicle001_02", "vehicle001_03", "vehicle002"}) {
        SCOPED_TRACE(name);
        auto loaded = bundle->LoadAssets(esc + name + ".prefab");
        ASSERT_EQ(loaded.size(), 1u);
        Transform* root = dynamic_object_cast<GameObject>(loaded[0])->GetTransform();
        EXPECT_EQ(root->GetGameObject()->GetName(), std::string(name));
        Transform* control = Below(root, "control_escort");
        ASSERT_NE(control, nullptr);
        const bool second = std::string(name) == "vehicle002";
        EXPECT_TRUE(Scripts(control).count(second ? "mbChaseEscort002" : "mbChaseEscort001"));
        EXPECT_NE(Below(root, "signal"), nullptr);
        EXPECT_TRUE(Scripts(Below(root, "bodycollision")).count("cChaseCollision"));
        EXPECT_TRUE(Scripts(Below(root, "shadow")).count("cChaseShadow"));
        if (second) {
            for (const char* part : {"bi_002_004_body", "front_tire", "rear_tire", "body_core"})
                EXPECT_NE(Below(root, part), nullptr) << part;
        }
    }
    auto se = bundle->LoadAssets(esc + "SE/vi_001.prefab");
    ASSERT_EQ(se.size(), 1u);
    Transform* seRoot = dynamic_object_cast<GameObject>(se[0])->GetTransform();
    for (const char* sound : {"se_engine_loop", "se_damage"})
        EXPECT_NE(Below(seRoot, sound), nullptr) << sound;
    for (const std::string path : {"Assets/ABResources/Chase/Effect/Escort/Vehicle/Eff_VehicleCrash_LV1_00.prefab",
                                   "Assets/ABResources/Chase/Effect/Escort/Vehicle/Eff_VehicleCrash_LV2_00.prefab",
                                   "Assets/ABResources/Chase/Effect/Escort/Vehicle/Eff_VehicleCrash_LV3_00.prefab",
                                   "Assets/ABResources/Chase/Effect/EnemyBikeLight/Eff_Enemy_TailLamp_00.prefab",
                                   "Assets/ABResources/Chase/MapParts/Road/Mission/mission0201.bytes",
                                   "Assets/ABResources/Chase/MapParts/Road/Entry/entry0201.bytes",
                                   "Assets/ABResources/Chase/MapParts/Road/StageParam/StageParam0201.bytes",
                                   // The convoy chapter's missions and the entries of their escorts 002 and 001_02.
                                   "Assets/ABResources/Chase/MapParts/Road/Mission/mission0031.bytes",
                                   "Assets/ABResources/Chase/MapParts/Road/Mission/mission0032.bytes",
                                   "Assets/ABResources/Chase/MapParts/Road/Entry/entry0202.bytes",
                                   "Assets/ABResources/Chase/MapParts/Road/Entry/entry0203.bytes"})
        EXPECT_EQ(bundle->LoadAssets(path).size(), 1u) << path;
    UnloadAssetBundle(*bundle, true);
}

} // namespace escort_content_test
