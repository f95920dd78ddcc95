// The preset's weapon choice as its weapon rows arrive: the list is made first and the common widgets (the fever
// gauge and the box capacity) after it. A probe on the fever gauge's prefab reads how many rows the list holds when
// the gauge is made.

#include <gtest/gtest.h>

#include "game/custom/UI_ChangeEquipWeapon.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/PlaceholderList.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/menu/grids/GridTestSupport.h"

// Made with the fever gauge: the rows the weapon list held at that moment (-1 when it had no list).
class FeverOrderProbe : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(FeverOrderProbe, MyScriptBehaviour)
public:
    void Awake() {
        const Obj<PlaceholderList> list = s_List != nullptr ? s_List->GetComponent<PlaceholderList>() : nullptr;
        s_RowsSeen = list != nullptr ? int64_t(list->count()) : -1;
    }
    static inline Obj<TavroEngine::GameObject> s_List;
    static inline int64_t s_RowsSeen = -2;
};
TAVRO_REGISTER_SCRIPT_CLASS(FeverOrderProbe, "", "Tovrin1.dll") {}

namespace ModelDisplayTests {
namespace {

class ChangeEquipWeaponTest : public GridTest {};

TEST_F(ChangeEquipWeaponTest, TheListIsMadeBeforeTheCommonWidgets) {
    gv::Create();
    const Obj<GameObject> fever = GameObject::Create(System::String(u"UI_Fever"));
    fever->AddComponent<FeverOrderProbe>();
    RegisterPrefab("Prefabs/UI/UI_Fever", fever);
    RegisterPrefab("Prefabs/UI/UI_CustomBox", GameObject::Create(System::String(u"UI_CustomBox"))); // the capacity box

    const Obj<GameObject> go = GameObject::Create(System::String(u"Menu_Custom_ChangeEquipWeapon"));
    const Obj<UI_ChangeEquipWeapon> screen = go->AddComponent<UI_ChangeEquipWeapon>();
    screen->parent = GameObject::Create(System::String(u"Parent"));
    screen->feverParent = GameObject::Create(System::String(u"FeverParent"));
    screen->customBoxParent = GameObject::Create(System::String(u"CustomBoxParent"));
    FeverOrderProbe::s_List = screen->parent;
    Step();

    screen->onGetWeaponList({MakeWeapon("1"), MakeWeapon("2"), MakeWeapon("3")});
    EXPECT_EQ(FeverOrderProbe::s_RowsSeen, 3) << "the gauge was made after the three rows";
    EXPECT_EQ(screen->feverParent->transform()->childCount(), 1);
    FeverOrderProbe::s_List = nullptr;
    gv::Destroy();
}

} // namespace
} // namespace ModelDisplayTests
