// The 2D layer's common parts that the system layer drives: the registries the boot and title scenes clear, the
// colour plane and the layout overlay. (The loading window and its counted indicator are tested with the 2D layer.)

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cTextObj.h"
#include "game/sys/mbUILayouter.h"
#include "tests/game/sys/Gui3DTestSupport.h"

namespace CommonPartsTests {

using namespace Tovrin1::Sys;
using TavroEngine::GameObject;

Obj<GameObject> NewObject(const char* name) { return GameObject::Create(System::String::FromUTF8(name)); }

class CommonPartsTest : public Gui3DTests::Gui3DTest {
protected:
    // Assigns a default-constructed value over the shared services, so that nothing a test set
    // there reaches the next one. The base teardown runs last, after this fixture's own cleanup.
    void TearDown() override {
        SysServices() = cSysServices();
        Gui3DTests::UninstallTestFont();
        Gui3DTest::TearDown();
    }
};

TEST_F(CommonPartsTest, AColourPlaneShowsItsColourAndFreesItsMaterialAndMeshWithItself) {
    Obj<GameObject> plane =
        cObjUtil::GenerateColorPlane(40, 20, TavroEngine::Color(1, 0, 0, 0.5f), eOriginIs::CENTER);
    // Both handles are taken while the plane still exists, because the checks after its
    // destruction can no longer reach the material or mesh through it.
    Obj<TavroEngine::Material> material = cMisc::GetRenderer(plane)->sharedMaterial();
    Obj<TavroEngine::Mesh> mesh = cMisc::GetSharedMesh(plane);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->color(), TavroEngine::Color(1, 0, 0, 0.5f));
    cMisc::SetSharedMaterialColor(plane, TavroEngine::Color(0, 1, 0, 1));
    // Reads the handle fetched before the colour change, so this passes only if the plane's
    // existing material was recoloured in place and not swapped for a new one.
    EXPECT_EQ(material->color(), TavroEngine::Color(0, 1, 0, 1));
    TavroEngine::Object::Destroy(plane);
    // The checks below come after one frame has run, so the plane, its material and its mesh must
    // all be gone by then. The handles must compare equal to null once their objects are
    // destroyed.
    Frame();
    EXPECT_EQ(plane, nullptr);
    EXPECT_EQ(material, nullptr);
    EXPECT_EQ(mesh, nullptr);
}

TEST_F(CommonPartsTest, TheLayoutOverlayBoxesItsShownRectanglesAndItsFieldsAreStored) {
    const ScriptClass& overlay = ScriptClassOf<mbUILayouter>();
    // The size is asserted first because the lines below index the list directly. They also pin
    // the order of the fields, not just their names.
    ASSERT_EQ(overlay.fields.size(), 3u);
    EXPECT_EQ(overlay.fields[0].name, "m_layoutName");
    EXPECT_EQ(overlay.fields[1].name, "m_layoutRectTable");
    EXPECT_EQ(overlay.fields[2].name, "m_layout");
    // A fresh entry is shown and measures 10 by 10 at the origin. It goes into the table unchanged
    // further down and accounts for the first box.
    auto entry = MakeRef<cLayoutRectTable>();
    EXPECT_EQ(entry->rect, TavroEngine::Rect(0, 0, 10, 10));
    EXPECT_TRUE(entry->disp);

    ASSERT_NE(AddScript(mbUILayouter::StaticClass(), "Overlay"), nullptr);
    Obj<mbUILayouter> layouter = TavroEngine::GameObject::Find(System::String(u"Overlay"))->GetComponent<mbUILayouter>();
    ASSERT_NE(layouter, nullptr);
    EXPECT_TRUE(layouter->Boxes().empty()) << "no table";
    auto hidden = MakeRef<cLayoutRectTable>();
    hidden->disp = false;
    auto named = MakeRef<cLayoutRectTable>();
    named->name = System::String(u"header");
    named->rect = TavroEngine::Rect(10, 20, 300, 40);
    // Four entries go in and two boxes come out: the hidden entry and the null one are skipped,
    // and the default and named entries keep their table order.
    layouter->m_layoutRectTable = MakeRef<System::Array<Ref<cLayoutRectTable>>>(
        std::initializer_list<Ref<cLayoutRectTable>>{entry, hidden, named, nullptr});
    const auto boxes = layouter->Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].first, TavroEngine::Rect(0, 0, 10, 10));
    EXPECT_EQ(boxes[0].second, System::String(u""));
    EXPECT_EQ(boxes[1].first, TavroEngine::Rect(10, 20, 300, 40));
    EXPECT_EQ(boxes[1].second, System::String(u"header"));
}

} // namespace CommonPartsTests
