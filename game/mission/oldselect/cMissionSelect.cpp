/*
 * Runs the older mission select screen: it draws its simple textures, loads the atlases, adds the
 * components for the category, theme, mission and start steps, and offers them shared operations
 * for sprites, planes, texts and colliders. Awake makes the drawn textures that Start needs. Start
 * merges the last mission's result, then fills the rectangle tables and atlases, then builds
 * either the resumed mission list or the categories, and last the title, the pointer probe and the
 * dark overlay. Update slides the title in and steps the overlay, but waits while the screen fades
 * or a hint is up.
 */
#include "game/mission/oldselect/cMissionSelect.h"

#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/custom/legacy/mbCustomTop.h"
#include "game/duel/c2dResourceManager.h"
#include "game/gui3d/old/cCommonBack.h"
#include "game/gui3d/old/cCommonScreen.h"
#include "game/gui3d/old/cUserStatus.h"
#include "game/mission/cMissionTable.h"
#include "game/mission/oldselect/OldSelectRules.h"
#include "game/mission/oldselect/cMissionPlaneObj.h"
#include "game/mission/oldselect/cMissionSelectCategory.h"
#include "game/mission/oldselect/cMissionSelectStart.h"
#include "game/mission/oldselect/cPanelCollider.h"
#include "game/sys/Layers.h"
#include "game/sys/cBgm.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cSe.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <cstdio>

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Rect;
using TavroEngine::Texture2D;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayer;

// A reference to the mission table's own list, so merging a result or applying release rules
// changes the shared data and not a copy.
std::vector<std::shared_ptr<cMissionCategoryInformation>>& cMissionSelect::m_MissionCategory() {
    return cMissionTable::m_MissionCategory();
}

// ---- rectangle tables ----

cMissionSelect::Rects cMissionSelect::Rect_enemy_ic01() {
    return {Rect(0, 0, 96, 96)};
}

// Pieces are picked by their index, so the order is a contract: inserting an entry shifts all the
// later ones. The loop counters are the indexes of the entries they add.
cMissionSelect::Rects cMissionSelect::Rect_boss_st() {
    Rects r = {Rect(0, 0, 288, 136), Rect(0, 160, 40, 24)};
    // Ten cells of 24 pixels in a row, from x = 40 for index 2 to x = 256 for index 11.
    for (int i = 2; i <= 11; ++i)
        r.emplace_back(float(40 + 24 * (i - 2)), 160.0f, 24.0f, 24.0f);
    r.emplace_back(0.0f, 184.0f, 40.0f, 24.0f);
    for (int i = 13; i <= 22; ++i)
        r.emplace_back(float(40 + 24 * (i - 13)), 184.0f, 24.0f, 24.0f);
    r.emplace_back(0.0f, 208.0f, 40.0f, 16.0f);
    r.emplace_back(40.0f, 208.0f, 40.0f, 16.0f);
    // This row starts at the left edge: index 25 is at x = 0, index 34 at x = 216.
    for (int i = 25; i <= 34; ++i)
        r.emplace_back(float(24 * (i - 25)), 136.0f, 24.0f, 24.0f);
    r.emplace_back(80.0f, 208.0f, 184.0f, 24.0f);
    r.emplace_back(0.0f, 232.0f, 232.0f, 24.0f);
    r.emplace_back(244.0f, 232.0f, 8.0f, 24.0f);
    return r;
}

// Thirty pieces, indexes 0 to 29. Start builds the title from 5, 6 and 7, so those three must keep
// their places.
cMissionSelect::Rects cMissionSelect::Rect_msn_bn000() {
    Rects r = {Rect(0, 0, 368, 72),     Rect(0, 176, 336, 72), Rect(0, 72, 288, 40),  Rect(0, 112, 232, 32),
               Rect(0, 144, 184, 32),   Rect(0, 248, 280, 32), Rect(0, 280, 224, 40), Rect(224, 280, 8, 40),
               Rect(184, 144, 168, 32), Rect(288, 72, 32, 16)};
    for (int i = 10; i <= 14; ++i)
        r.emplace_back(float(288 + 16 * (i - 10)), 88.0f, 16.0f, 16.0f);
    for (int i = 15; i <= 19; ++i)
        r.emplace_back(float(288 + 16 * (i - 15)), 104.0f, 16.0f, 16.0f);
    // A column instead of a row: x stays 368 and y runs from 0 for index 20 to 192 for index 28.
    for (int i = 20; i <= 28; ++i)
        r.emplace_back(368.0f, float(24 * (i - 20)), 128.0f, 24.0f);
    r.emplace_back(0.0f, 320.0f, 336.0f, 72.0f);
    return r;
}

cMissionSelect::Rects cMissionSelect::Rect_msn_orbe() {
    return {Rect(0, 0, 504, 40), Rect(400, 40, 8, 40), Rect(0, 40, 384, 56), Rect(0, 96, 384, 56)};
}

cMissionSelect::Rects cMissionSelect::Rect_msn_title001() {
    return {Rect(0, 0, 400, 144)};
}

cMissionSelect::Rects cMissionSelect::Rect_msn_title_t001() {
    return {Rect(0, 0, 374, 46)};
}

// Thirty-four pieces, indexes 0 to 33; as in the other tables, users depend on the order.
cMissionSelect::Rects cMissionSelect::Rect_deck() {
    Rects r = {Rect(0, 0, 496, 112),   Rect(0, 112, 32, 32), Rect(32, 112, 32, 32), Rect(64, 112, 32, 32),
               Rect(96, 112, 200, 32), Rect(0, 144, 72, 24), Rect(72, 144, 72, 24), Rect(144, 144, 72, 24)};
    for (int i = 8; i <= 17; ++i)
        r.emplace_back(float(216 + 16 * (i - 8)), 144.0f, 16.0f, 24.0f);
    r.emplace_back(0.0f, 168.0f, 264.0f, 8.0f);
    r.emplace_back(376.0f, 112.0f, 48.0f, 72.0f);
    // The piece before it, mirrored: it starts at the right edge, 376 + 48 = 424, and has a
    // negative width. SetupUv then swaps left and right, and MakeSprite takes the absolute width
    // when it derives the size.
    r.emplace_back(424.0f, 112.0f, -48.0f, 72.0f);
    // Indexes 21 to 33 map to cells in this order, not from left to right: 22 is the cell at x =
    // 0, 23 the one at 48, 24 the one at 24. Indexes 21 and 31 to 33 share the cell at 216.
    for (int x : {216, 0, 48, 24, 144, 168, 72, 120, 96, 192, 216, 216, 216})
        r.emplace_back(float(x), 176.0f, 24.0f, 24.0f);
    return r;
}

// Has to run before the title is built in Start, which reads its pieces from these members.
void cMissionSelect::StartRect() {
    m_Rect_enemy_ic01 = Rect_enemy_ic01();
    m_Rect_boss_st = Rect_boss_st();
    m_Rect_msn_bn000 = Rect_msn_bn000();
    m_Rect_msn_orbe = Rect_msn_orbe();
    m_Rect_msn_title001 = Rect_msn_title001();
    m_Rect_msn_title_t001 = Rect_msn_title_t001();
    m_Rect_deck = Rect_deck();
    m_Rect_msn_bn001 = Rect_msn_bn001();
}

// ---- textures ----

namespace {

// Ends with a slash because LoadAtlas joins the file name directly to it.
constexpr const char* ATLAS_DIR = "Assets/ABResources/Old/Mission/";

// White, so that the vertex colours alone decide what is seen. With `clearCorners` the four corner
// pixels become transparent, which takes the sharp points off a panel.
Obj<Texture2D> Square(int32_t size, bool clearCorners) {
    Obj<Texture2D> tex = Texture2D::Create(size, size);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x)
            tex->SetPixel(x, y, Color(1, 1, 1, 1));
    if (clearCorners)
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            tex->SetPixel(x, y, Color(1, 1, 1, 0));
    // SetPixel changes only the texture's copy in memory; Apply sends it to the graphics device.
    tex->Apply();
    return tex;
}

// Null when the atlas is not in the loaded bundles (or is not a texture).
Obj<Texture2D> LoadAtlas(const char* name) {
    const Obj<TavroEngine::Object> o = Tovrin1::Sys::cResources::Load(std::string(ATLAS_DIR) + name);
    return o != nullptr ? o.As<Texture2D>() : nullptr;
}

// Turns the handle into one of the base texture type, which the building operations take.
Obj<TavroEngine::Texture> Plain(const Obj<Texture2D>& t) {
    return t;
}

} // namespace

void cMissionSelect::MakeTexture0(Obj<Texture2D>& tex, int32_t size) {
    tex = Square(size, false);
}

void cMissionSelect::MakeTexture1(Obj<Texture2D>& tex, int32_t size) {
    tex = Square(size, true);
}

// A round white spot whose alpha falls evenly from the middle to nothing at the rim. `size` is a
// reference: a value under 2 is raised in the caller's variable too, since a single pixel would
// make the radius `c` zero and the division below meaningless.
Obj<Texture2D> cMissionSelect::MakeDot(int32_t& size) {
    if (size < 2)
        size = 2;
    Obj<Texture2D> tex = Texture2D::Create(size, size);
    const float c = float(size - 1) / 2;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            // Distance from the middle in units of the radius. For size 16, c is 7.5: pixel (7, 7)
            // lies at about 0.09 and gets alpha 0.91, while the corner lies at about 1.41 and is
            // cut to 0.
            const float d = std::sqrt((float(x) - c) * (float(x) - c) + (float(y) - c) * (float(y) - c)) / c;
            tex->SetPixel(x, y, Color(1, 1, 1, d <= 1 ? 1 - d : 0));
        }
    tex->Apply();
    return tex;
}

// These textures are made here and not in Start because Start already draws its overlay with
// m_PlaneTexture.
void cMissionSelect::Awake() {
    MakeTexture0(m_PlaneTexture, 8);
    MakeTexture1(m_PanelTexture, 16);
    MakeTexture0(m_FadeTexture, 1);
    m_OrbiumTexture = MakeDot(m_OrbiumTextureSize);
    // A texture that is already set is kept; if the load finds nothing the member stays null.
    if (m_MissionTex02 == nullptr)
        if (const Obj<TavroEngine::Object> o = Tovrin1::Sys::cResources::Load("GUI/Mission/MissionTex02"); o != nullptr)
            m_MissionTex02 = o.As<TavroEngine::Texture>();
}

// Each of these may end up null. Start tests m_Tex_msn_bn000 before it builds a list or the title,
// and MakeSprite refuses a null texture.
void cMissionSelect::LoadTexture() {
    m_Tex_enemy_ic01 = LoadAtlas("enemy_ic01.tga");
    m_Tex_boss_st = LoadAtlas("boss_st.tga");
    m_Tex_deck = LoadAtlas("deck.tga");
    m_Tex_msn_bn000 = LoadAtlas("msn_bn000.tga");
    m_Tex_msn_bn001 = LoadAtlas("msn_bn001.tga");
    m_Tex_msn_orbe = LoadAtlas("msn_orbe.tga");
    m_Tex_msn_title001 = LoadAtlas("msn_title001.tga");
    m_Tex_msn_title_t001 = LoadAtlas("msn_title_t001.tga");
}

// ---- building operations ----

Obj<GameObject> cMissionSelect::MakeSprite(const Obj<TavroEngine::Texture>& tex, const Rects& r,
                                           const std::vector<int32_t>& idx, const std::vector<Vector3>& ofs,
                                           std::vector<Vector2> s, const std::vector<eOriginIs>& origin, Vector3 pos,
                                           eLayout layout, Color col, bool doScale, bool addComponent) {
    if (tex == nullptr)
        throw System::ArgumentNullException(System::String(u"tex"));
    // Longer lists are allowed and cut to the number of pieces below; an empty `s` asks for each
    // piece's own pixel size.
    if (ofs.size() < idx.size() || origin.size() < idx.size() || (!s.empty() && s.size() < idx.size()))
        throw System::ArgumentException(System::String(u"one offset, size and origin per piece"));
    for (int32_t i : idx)
        if (i < 0 || size_t(i) >= r.size())
            throw System::ArgumentOutOfRangeException(System::String(u"idx"));
    // Each sprite gets a builder of its own, and with it its own material and colours, so
    // recolouring one leaves the others alone.
    auto plane = std::make_shared<Tovrin1::Sys::cMissionPlaneObj>(tex, r);
    // SetupUv turns all colours white, so the colour has to be set after it.
    plane->SetupUv(idx);
    plane->SetColors(col, col, col, col);
    // The absolute value serves mirrored pieces: a width of -48 still makes a plane 48 wide.
    if (s.empty())
        for (int32_t i : idx)
            s.emplace_back(std::fabs(r[size_t(i)].width()), std::fabs(r[size_t(i)].height()));
    // Cut to exactly one entry per piece, because the builder refuses more positions than selected
    // areas.
    const std::vector<Vector3> p(ofs.begin(), ofs.begin() + std::ptrdiff_t(idx.size()));
    const std::vector<eOriginIs> o(origin.begin(), origin.begin() + std::ptrdiff_t(idx.size()));
    s.resize(idx.size());
    Obj<GameObject> obj = plane->GenerateObj(p, s, o);
    // The component keeps the builder alive, which later colour changes need. Without it the
    // builder ends with this call and the object keeps the look it was made with.
    if (addComponent)
        obj->AddComponent<cMissionPlane>()->m_Plane = plane;
    cLayout::SetPosition(obj->transform(), layout, pos.x, pos.y, pos.z);
    if (doScale)
        cLayout::SetScale(obj->transform());
    obj->transform()->set_parent(transform());
    return obj;
}

// Stretches the whole texture over one plane. `pos` goes into the mesh as the plane's position and
// also to the object's layout position, so placing the object again leaves the offset inside the
// mesh.
Obj<GameObject> cMissionSelect::MakePlane(const Obj<TavroEngine::Texture>& tex, Vector3 pos, Vector2 size,
                                          eLayout layout, eOriginIs origin, Color color, bool scale) {
    if (tex == nullptr)
        throw System::ArgumentNullException(System::String(u"tex"));
    auto plane = std::make_shared<Tovrin1::Sys::cMissionPlaneObj>(tex);
    // The builder has a single area covering the texture, so 0 is the one valid index; the colours
    // follow because this call resets them.
    plane->SetupUv(0);
    plane->SetColors(color, color, color, color);
    Obj<GameObject> obj = plane->GenerateObj(pos, size, origin);
    obj->AddComponent<cMissionPlane>()->m_Plane = plane;
    cLayout::SetPosition(obj->transform(), layout, pos.x, pos.y, pos.z);
    if (scale)
        cLayout::SetScale(obj->transform());
    obj->transform()->set_parent(transform());
    return obj;
}

// The plain white texture shows `color` unchanged. It comes from Awake; before that it is null and
// the call is refused.
Obj<GameObject> cMissionSelect::MakePlane(Vector3 pos, Vector2 size, eLayout layout, eOriginIs origin, Color color,
                                          bool scale) {
    return MakePlane(Plain(m_PlaneTexture), pos, size, layout, origin, color, scale);
}

// Lays the text out in a box of 600 x 100 at font size 24 and reaches the wanted size by scaling
// the object. Returns null when no text object could be generated, so callers that use the result
// have to test it.
Obj<GameObject> cMissionSelect::AddText(const Obj<GameObject>& obj, const std::string& message, Vector3 pos,
                                        eLayout layout, eOriginIs origin, float fontSize, bool doScale) {
    Tovrin1::Sys::cTextObjParam param(600, 100);
    using Align = decltype(param.align);
    using VAlign = decltype(param.verticalAlign);
    param.fontSize = 24;
    param.spaceAdvance = 1;
    param.lineSpacing = 1;
    param.letterSpacing = 0;
    param.tabSpacing = 4;
    // The horizontal part of the origin also picks the text's alignment, so a text anchored at its
    // right edge grows to the left. An origin outside the three cases leaves the alignment that
    // the parameter object came with.
    switch (Tovrin1::Sys::HorizontalOf(origin)) {
    case eOriginIs::Left:
        param.align = Align::LEFT;
        break;
    case eOriginIs::Center:
        param.align = Align::CENTER;
        break;
    case eOriginIs::Right:
        param.align = Align::RIGHT;
        break;
    default:
        break;
    }
    // The same for the vertical part: an origin at the top aligns to the top of the box.
    switch (Tovrin1::Sys::VerticalOf(origin)) {
    case eOriginIs::Top:
        param.verticalAlign = VAlign::TOP;
        break;
    case eOriginIs::Middle:
        param.verticalAlign = VAlign::MIDDLE;
        break;
    case eOriginIs::Bottom:
        param.verticalAlign = VAlign::BOTTOM;
        break;
    default:
        break;
    }
    auto text = MakeRef<Tovrin1::Sys::cTextObj>(param);
    Obj<GameObject> t = text->GenerateObj(System::String::FromUTF8(message), origin);
    if (t == nullptr)
        return nullptr;
    // Font size 36 gives a scale of 1.5, size 12 gives 0.5; depth is left at 1.
    t->transform()->set_localScale(Vector3(fontSize / 24, fontSize / 24, 1));
    // `pos` and `layout` take effect only with `doScale`; without it the caller has to place the
    // text.
    if (doScale) {
        cLayout::SetPosition(t->transform(), layout, pos.x, pos.y, pos.z);
        cLayout::SetScale(t->transform());
    }
    if (obj != nullptr)
        t->transform()->set_parent(obj->transform());
    t->set_name(System::String(u"TextObj"));
    return t;
}

// Puts a label and its value at the two ends of one line. With pos.x = 100, r.x = 10 and a width
// of 300, the left text starts at 110 and the right one ends at 410. The height of `r` is not
// read, and both texts use the CENTER layout.
void cMissionSelect::AddText2(const Obj<GameObject>& obj, const std::string& mesL, const std::string& mesR, Vector3 pos,
                              TavroEngine::Rect r, eLayout /*layout*/, float fontSize, bool doScale) {
    AddText(obj, mesL, Vector3(pos.x + r.x(), pos.y + r.y(), pos.z), eLayout::CENTER, eOriginIs::Left, fontSize,
            doScale);
    AddText(obj, mesR, Vector3(pos.x + r.x() + r.width(), pos.y + r.y(), pos.z), eLayout::CENTER, eOriginIs::Right,
            fontSize, doScale);
}

// Stops panels from reacting without destroying their colliders. Null entries are skipped. The
// boxes are switched off in the children too, inactive ones included, while the flag is cleared on
// the given object itself.
void cMissionSelect::ClearCollider2D(const std::vector<Obj<GameObject>>& objs) {
    for (const auto& obj : objs) {
        if (obj == nullptr)
            continue;
        if (const auto boxes = obj->GetComponentsInChildren<TavroEngine::BoxCollider2D>(true); boxes != nullptr)
            for (const auto& b : *boxes)
                b->set_enabled(false);
        if (const auto c = obj->GetComponent<cPanelCollider>(); c != nullptr)
            c->ClearFlag();
    }
}

Obj<TavroEngine::Texture> cMissionSelect::Capture() {
    return Capture(TavroEngine::Rect(0, 0, float(TavroEngine::Screen::width()), float(TavroEngine::Screen::height())),
                   0, 0);
}

Obj<TavroEngine::Texture> cMissionSelect::Capture(TavroEngine::Rect captureZone, int32_t destX, int32_t destY) {
    // Rounded rather than cut, so a zone 639.6 wide yields 640 pixels and not 639.
    const int32_t w = int32_t(std::lround(captureZone.width())), h = int32_t(std::lround(captureZone.height()));
    // Large enough for the offset plus the zone; pixels left of destX or below destY are not
    // written by the read. The format has no alpha, so the picture is opaque.
    Obj<Texture2D> tex = Texture2D::Create(destX + w, destY + h, TavroEngine::TextureFormat::RGB24, false);
    if (tex == nullptr)
        return nullptr;
    // Reads from the render target that is active at the moment of the call, so the result depends
    // on when in the frame it is made.
    tex->ReadPixels(captureZone, destX, destY);
    tex->Apply();
    return tex;
}

// Hangs a child named WALL under `obj` with a box that the pointer probe can touch. The box comes
// from the mesh's bounds, less the insets in `trim`: left, right, top, bottom.
Obj<GameObject> cMissionSelect::AddCollider(const Obj<GameObject>& obj, const std::vector<float>& trim, int32_t id1,
                                            int32_t id2) {
    if (obj == nullptr)
        throw System::ArgumentNullException(System::String(u"obj"));
    if (trim.size() < 4)
        throw System::ArgumentException(System::String(u"four insets: left, right, top, bottom"));
    Obj<GameObject> wall = GameObject::Create(System::String(u"WALL"));
    // Start switches on collisions between this layer and the probe's.
    wall->set_layer(PANEL_LAYER);
    wall->transform()->set_parent(obj->transform());
    wall->transform()->set_localPosition(Vector3(0, 0, 0));
    const Obj<TavroEngine::MeshFilter> filter = obj->GetComponent<TavroEngine::MeshFilter>();
    // The shared mesh is enough for reading and avoids making the filter a copy of its own.
    const Obj<TavroEngine::Mesh> mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
    // An object without a mesh still gets its wall, but one with no box, body or panel component,
    // so callers cannot rely on finding those.
    if (mesh == nullptr)
        return wall;
    const auto bounds = mesh->bounds();
    const Vector3 c = bounds.center(), z = bounds.size();
    // Bounds centred at (50, -20) with size (100, 40) and insets 10, 20, 5, 5 give left 10, right
    // 80, top -5 and bottom -35: a box centred at (45, -20) of size 70 x 30.
    const float left = c.x - z.x / 2 + trim[0], right = c.x + z.x / 2 - trim[1];
    const float top = c.y + z.y / 2 - trim[2], bottom = c.y - z.y / 2 + trim[3];
    const Obj<TavroEngine::BoxCollider2D> box = wall->AddComponent<TavroEngine::BoxCollider2D>();
    box->set_center(Vector2((left + right) / 2, (top + bottom) / 2));
    box->set_size(Vector2(right - left, top - bottom));
    const Obj<TavroEngine::Rigidbody2D> body = wall->AddComponent<TavroEngine::Rigidbody2D>();
    body->set_mass(1);
    body->set_drag(1);
    body->set_angularDrag(1);
    body->set_gravityScale(0);
    body->set_fixedAngle(false);
    // Kinematic, so a touch does not push the panel away; the probe made in MouseObjSetup is the
    // non-kinematic partner in the contact.
    body->set_isKinematic(true);
    body->set_interpolation(TavroEngine::RigidbodyInterpolation2D::Interpolate);
    // A body that never sleeps goes on taking part in contacts while panel and probe are both at
    // rest.
    body->set_sleepMode(TavroEngine::RigidbodySleepMode2D::NeverSleep);
    body->set_collisionDetectionMode(TavroEngine::CollisionDetectionMode2D::Continuous);
    const Obj<cPanelCollider> collider = wall->AddComponent<cPanelCollider>();
    // The two numbers let whoever handles a touch tell which panel it was.
    collider->set_id(id1);
    collider->set_id2(id2);
    return wall;
}

// Mode 1 moves objects from GUI3D to GUI_Divide, and every other mode moves them back. Only
// objects on the layer being left are changed, so children on other layers keep theirs, and
// repeating a call changes nothing more.
void cMissionSelect::ChangeLayer(const std::vector<Obj<GameObject>>& objs, int32_t mode) {
    for (const Obj<GameObject>& obj : objs) {
        if (obj == nullptr)
            continue;
        const auto all = obj->GetComponentsInChildren<TavroEngine::Transform>(true);
        if (all == nullptr)
            continue;
        for (const Obj<TavroEngine::Transform>& t : *all) {
            const Obj<GameObject> g = t->gameObject();
            if (mode == 1 && g->layer() == eLayer::GUI3D)
                g->set_layer(eLayer::GUI_Divide);
            else if (mode != 1 && g->layer() == eLayer::GUI_Divide)
                g->set_layer(eLayer::GUI3D);
        }
    }
}

// Builds the pointer's body in the 2D physics: a small circle on the probe layer that meets the
// walls made by AddCollider.
void cMissionSelect::MouseObjSetup() {
    m_MouseObj = GameObject::Create(System::String(u"MouseObject"));
    m_MouseObj->set_layer(PROBE_LAYER);
    m_MouseObj->transform()->set_parent(transform());
    cLayout::SetPosition(m_MouseObj->transform(), eLayout::CENTER, SCREEN_BIG_NUM, SCREEN_BIG_NUM, 0);
    m_MouseObj->AddComponent<cMissionHistory>();
    const Obj<TavroEngine::CircleCollider2D> circle = m_MouseObj->AddComponent<TavroEngine::CircleCollider2D>();
    circle->set_center(Vector2(0, 0));
    circle->set_radius(1);
    const Obj<TavroEngine::Rigidbody2D> body = m_MouseObj->AddComponent<TavroEngine::Rigidbody2D>();
    body->set_mass(1);
    body->set_drag(1);
    body->set_angularDrag(1);
    body->set_gravityScale(0);
    body->set_fixedAngle(false);
    // Unlike the walls this body is not kinematic, as two kinematic bodies would give no
    // collision; zero gravity keeps it from falling.
    body->set_isKinematic(false);
    body->set_interpolation(TavroEngine::RigidbodyInterpolation2D::Interpolate);
    body->set_sleepMode(TavroEngine::RigidbodySleepMode2D::NeverSleep);
    body->set_collisionDetectionMode(TavroEngine::CollisionDetectionMode2D::Continuous);
}

// ---- start-up and frames ----

void cMissionSelect::CheckMissionClear() {
    // An empty table means no mission was started from here, so there is no result to merge.
    if (m_MissionTable.empty())
        return;
    OldSelect::MergeClear(m_MissionCategory(), m_SelectCategoryId, m_SelectThemeId, m_MissionTable, s_UserTestMessage);
}

void cMissionSelect::Start() {
    Tovrin1::Duel::c2dResourceManager::releaseAll();
    Tovrin1::Sys::cPauseManager::Reset();
    // False means the pair is not ignored: contacts between probe and panels are switched on.
    TavroEngine::Physics2D::IgnoreLayerCollision(PROBE_LAYER, PANEL_LAYER, false);
    TavroEngine::Physics2D::IgnoreLayerCollision(PANEL_LAYER, PROBE_LAYER, false);
    // Has to come before m_MissionTable is cleared further down, and before the hint number is
    // tested on the next line.
    CheckMissionClear();
    if (s_UserTestMessage > 0)
        StartCoroutine(UserTestMessageSeq());
    StartRect();
    LoadTexture();

    // The four steps live on this same object and reach the screen's textures and operations
    // through `ms`, which is set before any of them is asked to build a list.
    const Obj<cMissionSelectCategory> category = gameObject()->AddComponent<cMissionSelectCategory>();
    const Obj<cMissionSelectTheme> theme = gameObject()->AddComponent<cMissionSelectTheme>();
    const Obj<cMissionSelectNormal> normal = gameObject()->AddComponent<cMissionSelectNormal>();
    const Obj<cMissionSelectStart> start = gameObject()->AddComponent<cMissionSelectStart>();
    category->ms = this;
    theme->ms = this;
    normal->ms = this;
    start->ms = this;

    // Two roots at the origin: StartRoot carries the title and slides in, PanelRoot takes the
    // panels of the lists.
    m_StartRoot = GameObject::Create(System::String(u"StartRoot"));
    m_StartRoot->transform()->set_parent(transform());
    m_StartRoot->transform()->set_position(Vector3(0, 0, 0));
    m_PanelRoot = GameObject::Create(System::String(u"PanelRoot"));
    m_PanelRoot->transform()->set_parent(transform());
    m_PanelRoot->transform()->set_position(Vector3(0, 0, 0));

    // Back from a mission of this screen with a choice that names the table: the list of the theme just played
    // (with the theme list behind it unless the category's single theme has no name); otherwise (a fresh entry, or
    // a choice the table no longer has) the categories with the release rules. The list that is built sets the
    // screen's mode; without the atlas none is built.
    auto& categories = m_MissionCategory();
    // ChoiceIndexes is asked only when a mission was played. When it succeeds, the two members
    // serve below as indexes into the categories and their themes.
    const bool resumed =
        !m_MissionTable.empty() && OldSelect::ChoiceIndexes(categories, m_SelectCategoryId, m_SelectThemeId);
    // Cleared only now that `resumed` is known, so the same result is not merged again on a later
    // entry.
    m_MissionTable.clear();
    if (!resumed)
        OldSelect::ApplyReleaseRules(categories);
    if (m_Tex_msn_bn000 != nullptr) {
        if (resumed) {
            // SetupMissionCategory is not called on this path, so the category step is given its
            // list directly.
            category->m_mci = categories;
            const auto& themes = categories[size_t(m_SelectCategoryId)]->m_Theme;
            if (themes.size() == 1 && themes[0] != nullptr && themes[0]->m_Name.empty())
                theme->SetTable({}, false);
            else
                theme->SetTable(themes, true);
            std::printf("cMissionSelect: back to theme %d of category %d\n", m_SelectThemeId, m_SelectCategoryId);
            normal->SetupMission(themes[size_t(m_SelectThemeId)]->m_Mission, m_PanelRoot, BASE_POS_X, BASE_POS_Y);
        } else {
            category->SetupMissionCategory(&categories, m_PanelRoot, BASE_POS_X, BASE_POS_Y);
        }
    }
    // Filled to its full length at once, so each history slot can be read before any input has
    // arrived.
    m_LastInput.assign(size_t(MOUSE_HISTORY_NUM), Vector3(0, 0, 0));

    Tovrin1::Sys::cScreen::FadeIn();
    Tovrin1::Sys::cBgm::Play(Tovrin1::Sys::eBgmId::BGM_MENU_001);
    Tovrin1::Common::cCommonScreen::Open();
    Tovrin1::Common::cCommonScreen::set_caption(Tovrin1::Common::eCaption::MISSION);
    Tovrin1::Common::cCommonScreen::set_message("ミッションを選択してください。");
    Tovrin1::Common::cUserStatus::Open();
    // The title starts 600 units to the right; Update passes this offset through BannerStep until
    // m_StartRootMoved is set.
    m_XOfs = 600;
    m_LastDown = false;
    m_SwipeTrigger = false;

    if (m_Tex_msn_bn000 == nullptr)
        std::printf("=== tex null\n");
    if (m_Rect_msn_bn000.empty())
        std::printf("=== rect null\n");
    else
        std::printf("=== rect %zu\n", m_Rect_msn_bn000.size());
    // The size test covers the highest index used below, 7.
    if (m_Tex_msn_bn000 != nullptr && m_Rect_msn_bn000.size() > 7) {
        // Pieces 6 and 7 meet at x = 15: the first is anchored there by its right edge, the second
        // by its left. Piece 7 is only 8 pixels wide and is stretched to 450 to carry the bar
        // onwards.
        const Rect r5 = m_Rect_msn_bn000[5], r6 = m_Rect_msn_bn000[6], r7 = m_Rect_msn_bn000[7];
        m_ModeTitleObj =
            MakeSprite(Plain(m_Tex_msn_bn000), m_Rect_msn_bn000, {5, 6, 7},
                       {Vector3(0, 0, 0), Vector3(15, 0, 0), Vector3(15, 0, 0)},
                       {Vector2(r5.width(), r5.height()), Vector2(r6.width(), r6.height()), Vector2(450, r7.height())},
                       {eOriginIs::LEFT_TOP, eOriginIs::RIGHT_TOP, eOriginIs::LEFT_TOP}, Vector3(550, 145, 0),
                       eLayout::CENTER, Color(1, 1, 1, 1), true, false);
    }
    // Without the atlas the screen goes on without a title.
    if (m_ModeTitleObj == nullptr) {
        std::printf("=== MODE TITLE null\n");
    } else {
        m_ModeTitleObj->set_name(System::String(u"MISSION SELECT"));
        // Attached while StartRoot is still at the origin, so the shift of the root below carries
        // the title along.
        m_ModeTitleObj->transform()->set_parent(m_StartRoot->transform());
    }
    m_StartRoot->transform()->set_position(Vector3(m_XOfs, 0, 0));
    cLayout::SetPosition(m_StartRoot->transform(), eLayout::CENTER, HALF_VS_WIDTH + m_XOfs, HALF_VS_HEIGHT, 0);
    MouseObjSetup();

    // The overlay spans the whole screen and is one unit taller.
    const float sw = float(Tovrin1::Sys::cScreen::width()), sh = float(Tovrin1::Sys::cScreen::height());
    m_FadeObj = MakePlane(Plain(m_PlaneTexture), Vector3(0, 0, -8), Vector2(sw, sh + 1), eLayout::CENTER,
                          eOriginIs::CENTER, Color(0, 0, 0, 0.5f), false);
    m_FadeObj->transform()->set_parent(transform());
    // Centred on the screen by the layout: a raw height of half the screen put the plane's middle on the top edge of
    // this layer's camera, so it darkened only the upper half.
    cLayout::SetPosition(m_FadeObj->transform(), eLayout::CENTER, HALF_VS_WIDTH, HALF_VS_HEIGHT, float(FADE_DEPTH));
    m_FadeObj->set_name(System::String(u"Fade"));
    // Hidden at first; Update switches it on when OverlayStep says so.
    if (const auto renderer = m_FadeObj->GetComponent<TavroEngine::MeshRenderer>(); renderer != nullptr)
        renderer->set_enabled(false);
}

void cMissionSelect::OnDestroy() {
    // A hint still up goes with the screen (its window would stay over the next scene).
    if (Tovrin1::Custom::cPopupWindow::isLock())
        Tovrin1::Custom::cPopupWindow::hideDialog();
    // Takes the screen's callback off the shared back button, which may outlive this object and
    // must not call into it.
    if (const auto back = Tovrin1::Common::cCommonBack::instance(); back != nullptr)
        back->setSelectCB(nullptr);
}

void cMissionSelect::OnGUI() {
    if (Tovrin1::Sys::cScreen::IsFade())
        return;
}

// Shows the hint for a finished mission and waits for a key. Update stands still from the moment
// the number is set until the last line here sets it to zero, at least three seconds in all.
IEnumerator cMissionSelect::UserTestMessageSeq() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(1.0f);
    std::printf("cMissionSelect: hint %d: %s\n", s_UserTestMessage, OldSelect::HintText(s_UserTestMessage).c_str());
    Tovrin1::Custom::cPopupWindow::showDialog(OldSelect::HintText(s_UserTestMessage));
    // The hint stays for two seconds whatever is pressed, so a key hit too early does not close it
    // unread.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(2.0f);
    // anyKeyDown is true only in the frame of the press, so it is asked once per frame.
    while (!TavroEngine::Input::anyKeyDown())
        co_yield nullptr;
    Tovrin1::Sys::cSe::PlayOneShot(Tovrin1::Sys::eSeId::DECIDE);
    Tovrin1::Custom::cPopupWindow::hideDialog();
    // Reset last: this releases Update and keeps the hint from showing again on the next entry.
    s_UserTestMessage = 0;
}

void cMissionSelect::Update() {
    // While the screen fades or a hint is up neither the title nor the clock advances, so the
    // slide is not spent unseen.
    if (Tovrin1::Sys::cScreen::IsFade() || s_UserTestMessage > 0)
        return;
    const float dt = TavroEngine::Time::deltaTime();
    // The title slides in whatever the mode, so this comes before the mode test.
    if (!m_StartRootMoved && m_StartRoot != nullptr) {
        m_XOfs = OldSelect::BannerStep(m_XOfs, dt, PANEL_IN_SPEED, m_StartRootMoved);
        cLayout::SetPosition(m_StartRoot->transform(), eLayout::CENTER, HALF_VS_WIDTH + m_XOfs, HALF_VS_HEIGHT, 0);
    }
    // The clock and the overlay run only in the mission list and the start step.
    if (m_Select != eMissionSelectMode::SELECT_MISSION && m_Select != eMissionSelectMode::START_MISSION)
        return;
    OldSelect::Tick(m_LapTime, m_TimeAdd, dt);
    if (m_FadeObj == nullptr)
        return;
    const auto renderer = m_FadeObj->GetComponent<TavroEngine::MeshRenderer>();
    // The current visibility goes into the step, which may change it; a missing renderer counts as
    // hidden.
    bool on = renderer != nullptr && renderer->enabled();
    // False means there is nothing to write this frame, which spares the colour update below.
    if (!OldSelect::OverlayStep(m_FadeColor1, m_FadeColor2, dt, FADE_SPEED1, on))
        return;
    if (renderer != nullptr)
        renderer->set_enabled(on);
    if (const Obj<cMissionPlane> plane = m_FadeObj->GetComponent<cMissionPlane>();
        plane != nullptr && plane->m_Plane != nullptr) {
        // Black throughout; m_FadeColor1 is the opacity, so 0.5 darkens what lies behind by half.
        const Color c(0, 0, 0, m_FadeColor1);
        plane->m_Plane->SetColors(c, c, c, c);
        // SetColors changes only the builder's array; the flag tells the plane's component that
        // its mesh does not have the new colours yet.
        plane->m_ColorDirty = true;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cMissionSelect, "", "Tovrin1.dll") {
    // Members are listed by pointer, so renaming or removing one in the class has to be matched
    // here or the file does not compile; a new member is not registered until it is added.
    klass
        .Fields<&cMissionSelect::PANEL_FADE_SPEED, &cMissionSelect::PANEL_IN_POSX, &cMissionSelect::PANEL_IN_SPEED,
                &cMissionSelect::HALF_VS_WIDTH, &cMissionSelect::HALF_VS_HEIGHT, &cMissionSelect::SCREEN_BIG_NUM,
                &cMissionSelect::FADE_OUT1, &cMissionSelect::FADE_OUT2, &cMissionSelect::m_LapTime,
                &cMissionSelect::m_TimeAdd, &cMissionSelect::m_PANEL1_0, &cMissionSelect::m_PANEL1_FONT1,
                &cMissionSelect::m_PANEL1_X1, &cMissionSelect::m_PANEL1_Y1, &cMissionSelect::m_PANEL1_H1,
                &cMissionSelect::m_PANEL1_FONT2, &cMissionSelect::m_PANEL1_X2, &cMissionSelect::m_PANEL1_Y2,
                &cMissionSelect::m_PANEL1_H2, &cMissionSelect::m_PANEL1_FONT3, &cMissionSelect::m_PANEL1_X3,
                &cMissionSelect::m_PANEL1_Y3, &cMissionSelect::m_PANEL2_FONT0, &cMissionSelect::m_PANEL2_FONT2,
                &cMissionSelect::m_PANEL2_FONT3, &cMissionSelect::m_PANEL2_FONT4, &cMissionSelect::m_PANEL2_0,
                &cMissionSelect::m_PANEL2_1, &cMissionSelect::m_PANEL2_2, &cMissionSelect::m_PANEL2_3,
                &cMissionSelect::m_PANEL2_4A, &cMissionSelect::m_PANEL2_4B, &cMissionSelect::m_PANEL2_4C,
                &cMissionSelect::m_PANEL2_7, &cMissionSelect::m_PANEL2_8, &cMissionSelect::m_PANEL2_5L,
                &cMissionSelect::m_PANEL2_5LFONT, &cMissionSelect::m_PANEL2_5X, &cMissionSelect::m_PANEL2_5Y,
                &cMissionSelect::m_PANEL2_5W, &cMissionSelect::m_PANEL2_5SW, &cMissionSelect::m_PANEL2_5SH,
                &cMissionSelect::m_PANEL2_6L, &cMissionSelect::m_PANEL2_6LFONT, &cMissionSelect::m_PANEL2_6X,
                &cMissionSelect::m_PANEL2_6Y, &cMissionSelect::m_REVOLVER_R, &cMissionSelect::m_REVOLVER_FONT,
                &cMissionSelect::m_REVOLVER_Y, &cMissionSelect::m_PANEL3_ARROW_L, &cMissionSelect::m_PANEL3_ARROW_R,
                &cMissionSelect::m_PANEL3_R2, &cMissionSelect::m_PANEL3_R2_1, &cMissionSelect::m_PANEL3_R2_2,
                &cMissionSelect::m_PANEL3_R2_3, &cMissionSelect::m_PANEL3_R2_4, &cMissionSelect::m_PANEL3_R2_5,
                &cMissionSelect::m_PANEL3_R2_6, &cMissionSelect::m_PANEL3_R2_7, &cMissionSelect::m_PANEL3_R2_7W,
                &cMissionSelect::m_ORBIUM_X_NUM, &cMissionSelect::m_ORBIUM_Y_NUM, &cMissionSelect::m_ORBIUM_X,
                &cMissionSelect::m_ORBIUM_Y, &cMissionSelect::m_ORBIUM_GAP_X, &cMissionSelect::m_ORBIUM_GAP_Y,
                &cMissionSelect::m_ORBIUM_ICON_X_SIZE, &cMissionSelect::m_ORBIUM_ICON_Y_SIZE, &cMissionSelect::m_PANEL4,
                &cMissionSelect::m_PANEL4_FONT, &cMissionSelect::m_FadeColor1, &cMissionSelect::m_FadeColor2,
                &cMissionSelect::m_XOfs, &cMissionSelect::m_OrbiumTextureSize, &cMissionSelect::m_ORBINE_ICON_W,
                &cMissionSelect::m_ORBINE_ICON_H, &cMissionSelect::m_StartRootMoved>();
}
