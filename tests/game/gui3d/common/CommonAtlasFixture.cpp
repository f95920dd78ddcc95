/*
 * Builds the atlas and button prefab by code, so tests know the size and colour of each part
 * without loading content. MakeTestCommonAtlas paints a page, records each part's place and
 * registers the result in a new registry. MakeTestButtonPrefab adds its prefab to that registry,
 * so it runs second. CommonAtlasTest makes the atlas for each test and ends with DropCommonParts,
 * which takes down whatever the game code built on it. The clips lie outside that teardown: their
 * ids go to the caller, who passes them to DestroyClips.
 */
#include "tests/game/gui3d/common/CommonAtlasFixture.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonButton.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/gui3d/parts/mbCommonButton.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/sys/cTexObj.h"
#include "tests/support/AnimationClipFixtures.h"

#include <algorithm>
#include <utility>
#include <vector>

// The legacy animation classes the button prefab's clip needs.
const bool g_CommonAtlasFixtureAnimation = (InitializeAnimationModule(), true);

namespace Gui3DTests {

using TavroEngine::Color;
using Tovrin1::Sys::cAtlasInfo;

namespace {
// Indexed by style - 1; the part's digit is appended, so "win_t4" is the centre of style 3. A
// changed order would give a body another style's corner size.
const char* const kBodies[] = {"NowLoading_Win", "win_message", "win_t", "win_con", "win_m"};
constexpr int kPage = 512;
} // namespace

// Parts count row by row through a 3 x 3 grid, so the corners are 0, 2, 6 and 8, the edges 1, 3, 5
// and 7, and the centre 4.
Color PartColor(int part) {
    if (part == 4)
        return Color(0, 0, 1, 1);
    return part % 2 == 0 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1);
}

Obj<mbAtlas> MakeTestCommonAtlas() {
    Obj<TavroEngine::Texture2D> page = TavroEngine::Texture2D::Create(kPage, kPage);
    // Parts touch on the page without padding; point sampling keeps a neighbour's colour from
    // blending in at their borders.
    page->set_filterMode(TavroEngine::FilterMode::Point);
    Obj<mbAtlas> atlas = TavroEngine::GameObject::Create(System::String(u"Common"))->AddComponent<mbAtlas>();
    atlas->m_texWid = atlas->m_texHei = kPage;
    atlas->m_material = TavroEngine::Material::Create(Tovrin1::Sys::cMisc::GetGUIShader());
    atlas->m_material->set_mainTexture(page);
    atlas->m_info = MakeRef<System::Collections::Generic::List<Ref<cAtlasInfo>>>();
    // Parts are packed on shelves from the page's bottom-left; each filled with its colour.
    int x = 0, y = 0, shelf = 0;
    // Places one part right of the last and wraps when it would cross the page's right side; an
    // exact fit stays. Styles 1 to 3 take 120 + 168 + 216 = 504 texels, so the first 40 wide
    // corner of style 4 starts a new shelf at y = 32. Height is not checked: the present parts end
    // at row 140 of 512, and added ones must stay within the page.
    const auto add = [&](const std::string& name, int w, int h, const Color& c) {
        if (x + w > kPage) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        for (int ty = y; ty < y + h; ++ty)
            for (int tx = x; tx < x + w; ++tx)
                page->SetPixel(tx, ty, c);
        // The place is stored as a share of the page and the size also in texels: 16 texels become
        // 0.03125.
        atlas->m_info->Add(MakeRef<cAtlasInfo>(System::String::FromUTF8(name), float(x) / kPage, float(y) / kPage,
                                               float(w) / kPage, float(h) / kPage, w, h));
        x += w;
        shelf = std::max(shelf, h);
    };
    // The column, part % 3, picks the width and the row, part / 3, the height: part 5 of style 2
    // is 24 wide and 8 high.
    for (int style = 1; style <= 5; ++style) {
        const int widths[3] = {CornerOf(style), EdgeOf(style), CornerOf(style)};
        const int heights[3] = {CornerOf(style), EdgeOf(style), CornerOf(style)};
        for (int part = 0; part < 9; ++part)
            add(kBodies[style - 1] + std::to_string(part), widths[part % 3], heights[part / 3], PartColor(part));
    }
    add("line1", 16, 4, Color(1, 1, 0, 1));
    add("line2", 16, 6, Color(0, 1, 1, 1));
    add("win_bt1_l", 20, 60, Color(1, 0, 1, 1));
    add("win_bt1_c", 10, 60, Color(1, 0, 1, 1));
    add("win_bt1_r", 20, 60, Color(1, 0, 1, 1));
    page->Apply();
    // Setup comes before the registration, which needs a registry to go into.
    Tovrin1::Sys::cResources::Setup();
    Tovrin1::Sys::cResources::RegistLoadedAssets("Common", {{"Common/Material/Common", atlas->gameObject()}});
    return atlas;
}

Obj<TavroEngine::GameObject> MakeTestButtonPrefab(std::vector<int32_t>& clips) {
    using TavroEngine::GameObject;
    Obj<GameObject> prefab = GameObject::Create(System::String(u"CommonButton"));
    Obj<mbCommonButton> script = prefab->AddComponent<mbCommonButton>();
    // One small magenta texture serves all six quads; their sizes come from the widths below, not
    // from its 4 x 4 texels.
    Obj<TavroEngine::Texture2D> face = TavroEngine::Texture2D::Create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            face->SetPixel(x, y, Color(1, 0, 1, 1));
    face->Apply();
    const float widths[3] = {20, 10, 20};
    // The child's name matters beyond the choice of fields below: the clip's curve finds the
    // normal face by the path "Normal".
    for (const char16_t* faceName : {u"Normal", u"Touch"}) {
        Obj<GameObject> look = GameObject::Create(System::String(faceName));
        look->transform()->set_parent(prefab->transform());
        auto parts = MakeRef<System::Array<Obj<GameObject>>>(3);
        for (int i = 0; i < 3; ++i) {
            Obj<GameObject> part = Tovrin1::Sys::cTexObj::Generate(Obj<TavroEngine::Texture>(face), widths[i], 60,
                                                                   Color(1, 1, 1, 1), Tovrin1::Sys::eOriginIs::CENTER);
            part->transform()->set_parent(look->transform());
            (*parts)[i] = part;
        }
        (faceName[0] == u'N' ? script->m_normal : script->m_touch) = look;
        (faceName[0] == u'N' ? script->m_normalParts : script->m_touchParts) = parts;
    }
    // The lowest point lies at exactly half the length, the pose a held button rests at; the touch
    // face has no curve and stays still.
    AnimationClip* clip = animfixtures::NewClip("Tap");
    animfixtures::AddPositionCurve(
        *clip, "Normal",
        animfixtures::MakeVec3Curve(
            {{0.0f, Vector3f(0, 0, 0)}, {0.2f, Vector3f(0, -4, 0)}, {0.4f, Vector3f(0, 0, 0)}}));
    clip->ClipWasModified(false);
    clips.push_back(clip->GetInstanceID());
    Obj<TavroEngine::Animation> anim = prefab->AddComponent<TavroEngine::Animation>();
    // AddClip is called on the engine's own component, reached from the script-side one through
    // its instance id.
    static_cast<::Animation*>(::Object::IDToPointer(anim->GetInstanceID()))->AddClip(clip, "Tap");
    Tovrin1::Sys::cResources::RegistLoadedAssets("CommonButton", {{"Common/CommonButton/CommonButton", prefab}});
    return prefab;
}

// Looks each clip up by id, so one that is already gone is passed over. The list ends empty and
// can be filled again.
void DestroyClips(std::vector<int32_t>& clips) {
    for (int32_t id : clips)
        if (::Object* clip = ::Object::IDToPointer(id))
            DestroySingleObject(clip);
    clips.clear();
}

void CommonAtlasTest::SetUp() {
    Gui3DTest::SetUp();
    atlas = MakeTestCommonAtlas();
}

void CommonAtlasTest::TearDown() {
    DropCommonParts();
    Gui3DTest::TearDown();
}

// Generators go first, then the atlases, and the registry last. Picture tests call this after each
// screen and again in TearDown, so it also has to work when nothing is left; hence the check on
// the registry.
void DropCommonParts() {
    using namespace Tovrin1::Common;
    cCommonWindow::Remove();
    cCommonWindow2::Remove();
    cCommonWindow3::Remove();
    cCommonWindow4::Remove();
    cCommonWindow5::Remove();
    cCommonDialog::Remove();
    cCommonLine::Remove();
    cCommonButton::Remove();
    cCommonAtlas::Destroy();
    cChaseDuelAtlas::Destroy();
    cHomeLoadingAtlas::Destroy();
    if (Tovrin1::Sys::cResources::instance() != nullptr)
        Tovrin1::Sys::cResources::Remove();
}

} // namespace Gui3DTests
