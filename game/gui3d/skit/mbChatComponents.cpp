/*
 * Builds and animates the visible parts of a running skit: the text window, the speakers'
 * portraits, the backdrop plates and the skip button. Each part is created as a child of the
 * mbSkit object and reads its script data or atlases while being built, so those must be in place
 * beforehand. Opening and closing mainly reset a clock and set a direction; Update then advances
 * the clock and applies a pose computed from the time and direction. The pose functions are plain
 * functions of their arguments, so a movement can be followed without running the scene.
 */
#include "game/gui3d/skit/mbChatComponents.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/duel/cAssist.h"
#include "game/duel/cHorizontalBar.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/gui3d/skit/mbSkit.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovrin1::Skit {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Custom::Utility;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;
using Tovrin1::Sys::eOriginIs;

TAVRO_REGISTER_SCRIPT_CLASS(mbChatWindow, "Tovrin1.Skit", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cSkitCharacterSingle, "Tovrin1.Skit", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbChatCharacter, "Tovrin1.Skit", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbChatScenery, "Tovrin1.Skit", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbChatAttachment, "Tovrin1.Skit", "Tovrin1.dll") {}

namespace {

const Vector3 kOne(1, 1, 1);

// A new child of the scene object, named, at scale one, carrying the component.
template <class T> Obj<T> MakeChild(const Obj<mbSkit>& parent, const char16_t* name) {
    Obj<GameObject> obj = GameObject::Create(name);
    obj->transform()->set_parent(parent->transform());
    // Local scale is written after parenting, so it is measured against the new parent and
    // attaching cannot alter it afterwards.
    obj->transform()->set_localScale(kOne);
    return obj->AddComponent<T>();
}

void Attach(const Obj<GameObject>& child, const Obj<GameObject>& parent, Vector3 local) {
    // Sprites that could not be generated arrive here as null and are skipped; the parent must
    // exist.
    if (child == nullptr)
        return;
    child->transform()->set_parent(parent->transform());
    child->transform()->set_localPosition(local);
    child->transform()->set_localScale(kOne);
}

} // namespace

// --- Text window ---

Obj<mbChatWindow> mbChatWindow::createObj(const Obj<mbSkit>& parent) {
    Obj<mbChatWindow> window = MakeChild<mbChatWindow>(parent, u"ChatWindow");
    window->m_Main = parent;
    window->initialize();
    return window;
}

// Linear in time and exact at the end: a quarter of the way through, opening gives 0.25 and
// closing 0.75. A direction of 0 takes the closing branch, so callers test for it first.
float mbChatWindow::ScaleAt(float time, int32_t direction) {
    if (direction > 0)
        return time >= OPEN_CLOSE_TIME ? 1 : time / OPEN_CLOSE_TIME;
    return time >= OPEN_CLOSE_TIME ? 0 : 1 - time / OPEN_CLOSE_TIME;
}

float mbChatWindow::TapIconY(float vibrationTime) {
    // Swings between 2 and 14 around 8, two full cycles a second: 0.125 s gives 14 and 0.375 s
    // gives 2.
    return 8 + 6 * std::sin(4 * std::numbers::pi_v<float> * vibrationTime);
}

void mbChatWindow::initialize() {
    m_Window = gameObject();
    // Starts at scale zero, so nothing shows until the first Update after open() writes a real
    // scale.
    Utility::set2D(m_Window, eLayout::CENTER, Vector3(426.5f, 560, -500), Vector3(0, 0, 0), m_Main->gameObject());
    const Ref<Sys::cAtlasManager>& atlas = m_Main->m_SkitAtlasManager;

    Obj<GameObject> frame = Duel::cHorizontalBar::createHorizontalBar(atlas, "ev_win_left", "ev_win_center", "",
                                                                      WINDOW_WIDTH, WINDOW_HEIGHT, eOriginIs::CENTER, 2);
    Attach(frame, m_Window, Vector3(0, 0, 1));

    Sys::cTextObjParam text;
    text.fontSize = 32;
    text.lineSpacing = 1.125f;
    // The generator is kept beside its object because setText later changes the text through it,
    // with the same LEFT_MIDDLE anchor used here.
    m_TextGen = MakeRef<Sys::cTextObj>(text);
    m_Text = m_TextGen->GenerateObj(System::String(u""), eOriginIs::LEFT_MIDDLE);
    Attach(m_Text, m_Window, Vector3(-392, 0, 0));

    // Without an atlas the tap icon stays null, which Update checks before moving it.
    if (atlas != nullptr) {
        m_TapIcon = atlas->GenerateObj("ev_tap", eOriginIs::CENTER, 0.0f, 0.0f, false);
        Attach(m_TapIcon, m_Window, Vector3(376, 8, 0));
        m_TapText = atlas->GenerateObj("ev_tapf", eOriginIs::CENTER, 0.0f, 0.0f, false);
        Attach(m_TapText, m_Window, Vector3(376, -24, 0));
    }
    m_NamePlate = Duel::cHorizontalBar::createHorizontalBar(atlas, "ev_name_center", "ev_name_center",
                                                            "ev_name_right", 256, 32, eOriginIs::LEFT_BOTTOM, 0);
    Attach(m_NamePlate, m_Window, Vector3(-396, 45, 2));

    // A skit without lines has no first speaker: the plate shows the name of None.
    const Ref<cSkitData> skit = m_Main->getSkitData();
    // Recording the first speaker here means a later setCharacter with the same id finds the name
    // already shown and does nothing.
    m_CurrentCharacterID = skit != nullptr && !skit->characters.empty() ? skit->characters[0] : eSupporter::None;
    Sys::cTextObjParam name;
    name.fontSize = 24;
    m_NameTextGen = MakeRef<Sys::cTextObj>(name);
    m_NameText = m_NameTextGen->GenerateObj(cSkitUtility::getCharacterName(m_CurrentCharacterID), eOriginIs::LEFT_BOTTOM);
    Attach(m_NameText, m_Window, Vector3(-344, 52, 0));
}

void mbChatWindow::setText(const System::String& text) {
    // Recorded before the null checks, so m_ShownText holds the requested line even when there is
    // no text object to draw it.
    m_ShownText = text;
    if (m_TextGen != nullptr && m_Text != nullptr)
        m_TextGen->ChangeText(m_Text, text, eOriginIs::LEFT_MIDDLE);
}

void mbChatWindow::setCharacter(eSupporter id) {
    // Consecutive lines by one speaker leave the name text untouched.
    if (id == m_CurrentCharacterID)
        return;
    m_CurrentCharacterID = id;
    if (m_NameTextGen != nullptr && m_NameText != nullptr)
        m_NameTextGen->ChangeText(m_NameText, cSkitUtility::getCharacterName(id), eOriginIs::LEFT_BOTTOM);
}

void mbChatWindow::open() {
    // The clock restarts from zero whatever the present scale, so opening a window that is already
    // open makes it grow again from flat.
    m_OpenCloseTime = 0;
    m_OpenCloseDirection = 1;
}

void mbChatWindow::close() {
    m_OpenCloseTime = 0;
    m_OpenCloseDirection = -1;
}

void mbChatWindow::Update() {
    const float dt = TavroEngine::Time::deltaTime();
    if (m_OpenCloseDirection != 0) {
        m_OpenCloseTime += dt;
        const float s = ScaleAt(m_OpenCloseTime, m_OpenCloseDirection);
        transform()->set_localScale(Vector3(1, s, 1));
        // The direction is cleared after the scale has been written, so the last step lands on
        // exactly 1 or 0 instead of stopping just short.
        if (m_OpenCloseTime >= OPEN_CLOSE_TIME)
            m_OpenCloseDirection = 0;
    }
    if (m_TapIcon != nullptr) {
        // This clock is independent of the opening and closing one, so the icon keeps bobbing
        // while the window rests.
        m_TapIconVibration += dt;
        m_TapIcon->transform()->set_localPosition(Vector3(376, TapIconY(m_TapIconVibration), 0));
    }
}

// --- One portrait ---

cSkitCharacterSingle::cSkitCharacterSingle(const Obj<GameObject>& target) : m_Target(target) {
    // The parent is captured once, here, and passed to set2D on each later move, so the sprite
    // must already be attached when this object is made.
    if (target != nullptr && target->transform()->parent() != nullptr)
        m_Parent = target->transform()->parent()->gameObject();
}

Vector3 cSkitCharacterSingle::PositionAt(float time, int32_t direction) {
    // Position follows the same curve as the fade. At t = 0.5 the portrait is 16 right of the goal
    // in x and 8 below it in value of y; at t = 0 the offsets are 32 and 16. Closing retraces the
    // path, and the different depths keep an arriving and a leaving portrait apart while they
    // overlap.
    const float t = AlphaAt(time, direction);
    return Vector3(mbChatCharacter::GOAL_X + 32 * (1 - t), mbChatCharacter::GOAL_Y - 16 * (1 - t),
                   direction < 0 ? -99.0f : -101.0f);
}

float cSkitCharacterSingle::AlphaAt(float time, int32_t direction) {
    // The fade lasts a quarter of a second and holds its end value after that: at 0.0625 s opening
    // gives 0.25 and closing 0.75. Direction 0 counts as opening.
    const float t = std::clamp(time / 0.25f, 0.0f, 1.0f);
    return direction < 0 ? 1 - t : t;
}

void cSkitCharacterSingle::open() {
    if (m_Target != nullptr) {
        // Portraits after the first are created inactive, so opening must activate them. The start
        // pose and zero alpha are applied at once, so the sprite does not appear at its previous
        // place before the next update.
        m_Target->SetActive(true);
        Utility::set2D(m_Target, eLayout::CENTER, PositionAt(0, 1), kOne, m_Parent);
        Duel::cAssist::changeColor(m_Target, Color(1, 1, 1, 0));
    }
    m_MoveDirection = 1;
    m_Time = 0;
}

void cSkitCharacterSingle::close() {
    // Nothing moves yet; update() carries out the fade. The object stays active afterwards, merely
    // at alpha zero.
    m_MoveDirection = -1;
    m_Time = 0;
}

void cSkitCharacterSingle::update() {
    if (m_MoveDirection == 0)
        return;
    m_Time += TavroEngine::Time::deltaTime();
    // Copied before the end test clears the member. The final step still needs the closing
    // direction, because with 0 AlphaAt would return 1 and a faded portrait would jump back to
    // full opacity.
    const int32_t direction = m_MoveDirection;
    if (m_Time >= m_EndTime)
        m_MoveDirection = 0;
    if (m_Target == nullptr)
        return;
    Utility::set2D(m_Target, eLayout::CENTER, PositionAt(m_Time, direction), kOne, m_Parent);
    Duel::cAssist::changeColor(m_Target, Color(1, 1, 1, AlphaAt(m_Time, direction)));
}

// --- Portraits ---

Obj<mbChatCharacter> mbChatCharacter::createObj(const Obj<mbSkit>& parent) {
    Obj<mbChatCharacter> portraits = MakeChild<mbChatCharacter>(parent, u"mbChatCharacter");
    portraits->createCharacter(parent);
    return portraits;
}

void mbChatCharacter::createCharacter(const Obj<mbSkit>& main) {
    m_Main = main;
    const Ref<cSkitData> skit = main->getSkitData();
    if (skit == nullptr)
        return;
    const Obj<TavroEngine::Shader> shader = TavroEngine::Shader::Find(u"GUI3D/Alpha Blend Back");
    // One entry is made per line, not per speaker. For speakers 2, 5, 2 there are three entries,
    // but getCharacterIndex returns the first match, so changeCharacter picks index 0 for speaker
    // 2 and leaves the third hidden.
    for (size_t i = 0; i < skit->characters.size(); ++i) {
        const Obj<GameObject> sprite =
            Sys::cIconManager::GenerateObj(Sys::eIcon::SUPPORTERb, int32_t(skit->characters[i]), eOriginIs::LEFT_BOTTOM);
        if (sprite != nullptr) {
            cLayout::SetPosition(sprite->transform(), eLayout::LEFT, 0, 0, -100);
            // Must come before cSkitCharacterSingle is constructed below, since that reads the
            // sprite's parent.
            sprite->transform()->set_parent(transform());
            sprite->transform()->set_localScale(kOne);
            const Obj<TavroEngine::Material> mat = Sys::cMisc::GetMaterial(sprite);
            if (mat != nullptr && shader != nullptr)
                mat->set_shader(shader);
            if (i > 0)
                sprite->SetActive(false);
        }
        // Null sprites are stored too, which keeps both lists aligned with the skit's character
        // indices.
        m_Sprites.push_back(sprite);
        m_Characters.push_back(MakeRef<cSkitCharacterSingle>(sprite));
    }
    if (m_Sprites.empty())
        return;
    m_CurrentSprite = m_Sprites[0];
    m_CurrentCharacter = m_Characters[0];
    m_CurrentCharacterID = skit->characters[0];
    // The first speaker begins fully visible at the front depth, without waiting for open().
    if (m_CurrentSprite != nullptr) {
        cLayout::SetPosition(m_CurrentSprite->transform(), eLayout::LEFT, 0, 0, -101);
        Duel::cAssist::changeColor(m_CurrentSprite, Color(1, 1, 1, 1));
    }
}

void mbChatCharacter::changeCharacter(eSupporter id) {
    if (id == m_CurrentCharacterID || m_Main == nullptr || m_Main->getSkitData() == nullptr)
        return;
    const int32_t index = m_Main->getSkitData()->getCharacterIndex(id);
    // A speaker without an entry leaves the current portrait on screen, since this return comes
    // before anything is closed.
    if (index < 0 || size_t(index) >= m_Characters.size())
        return;
    // The old portrait must be closed before the pointer is replaced. Both then animate together
    // as a cross-fade; different ids have different first indices, so they are separate objects.
    if (m_CurrentCharacter != nullptr)
        m_CurrentCharacter->close();
    m_CurrentCharacterID = id;
    m_CurrentSprite = m_Sprites[size_t(index)];
    m_CurrentCharacter = m_Characters[size_t(index)];
    m_CurrentCharacter->open();
}

void mbChatCharacter::open() {
    m_Time = 0;
    m_MoveDirection = 1;
    if (m_CurrentCharacter != nullptr)
        m_CurrentCharacter->open();
}

void mbChatCharacter::close() {
    m_Time = 0;
    m_MoveDirection = -1;
    if (m_CurrentCharacter != nullptr)
        m_CurrentCharacter->close();
}

void mbChatCharacter::Update() {
    m_Time += TavroEngine::Time::deltaTime();
    if (m_MoveDirection != 0 && m_Time >= OPEN_CLOSE_TIME)
        m_MoveDirection = 0;
    // Runs even when the group's own direction is 0, because changeCharacter starts fades while
    // the group is idle.
    for (const Ref<cSkitCharacterSingle>& single : m_Characters)
        single->update();
}

// --- Backdrop ---

Obj<mbChatScenery> mbChatScenery::createObj(const Obj<mbSkit>& parent) {
    Obj<mbChatScenery> scenery = MakeChild<mbChatScenery>(parent, u"mbChatScenery");
    scenery->createScenery(parent);
    return scenery;
}

float mbChatScenery::EndTime(int32_t plates) {
    // Plate i finishes at i * MARGIN_TIME + SINGLE_MOVE_TIME, which for the last plate is no later
    // than this total, so none is cut off mid-move. Zero plates give 0 rather than a negative
    // margin.
    return plates > 0 ? float(plates) * SINGLE_MOVE_TIME + float(plates - 1) * MARGIN_TIME : 0;
}

Vector3 mbChatScenery::PlatePosition(int32_t i, float time, int32_t direction, float singleWidth) {
    // Each plate starts MARGIN_TIME after the one before it, and the clamp holds it still until
    // its turn and after its arrival.
    const float start = (time - MARGIN_TIME * float(i)) / SINGLE_MOVE_TIME;
    const float p = std::clamp(direction < 0 ? 1 - start : start, 0.0f, 1.0f);
    const float f = 640 * p;
    // Odd plates travel from 960 to 320 and even ones from -320 to 320, so neighbours come from
    // opposite sides and meet at one height. Closing runs the same path backwards. In x a plate is
    // centred in its column: with width 228, plate 2 sits at 570.
    const float y = i % 2 == 1 ? 960 - f : f - 320;
    return Vector3((float(i) + 0.5f) * singleWidth, y, -10);
}

float mbChatScenery::SingleWidth(int32_t screenWidth, float guiScale) {
    if (!(guiScale > 0))
        return 228;
    // Five columns, or four if those would be narrower than 140 units. At scale 1 a 1136-pixel
    // screen gives 227, while 640 gives 128 and so falls back to 160. The pixel division drops its
    // remainder before scaling.
    const float width = float(screenWidth / 5) / guiScale;
    return width < 140 ? float(screenWidth / 4) / guiScale : width;
}

void mbChatScenery::Start() {
    // With no layout available the width keeps the value it already had.
    if (cLayout::instance() != nullptr)
        m_SingleWidth = SingleWidth(Sys::cScreen::width(), cLayout::instance()->guiScale());
}

void mbChatScenery::createScenery(const Obj<mbSkit>& main) {
    const Obj<mbAtlas> back = main->m_BackAtlas;
    if (back == nullptr)
        return;
    for (const Ref<Sys::cAtlasInfo>& info : back->info()) {
        const Obj<GameObject> plate = back->GenerateObj(info->name.ToUTF8(), eOriginIs::CENTER, 0.0f, 0.0f, false);
        if (plate == nullptr)
            continue;
        plate->transform()->set_parent(transform());
        plate->transform()->set_localScale(Vector3(1, SCALE_Y, 1));
        // Parked far off screen until the first Update after open() places it.
        plate->transform()->set_localPosition(Vector3(-5000, -5000, -5000));
        m_Plates.push_back(plate);
    }
    // Uses the number of plates actually created, so it has to follow the loop.
    m_EndTime = EndTime(int32_t(m_Plates.size()));
    m_Back = Tovrin1::Common::cCommonWindow::GenerateObj(1136.0f, 640.0f, eOriginIs::LEFT_TOP);
    if (m_Back != nullptr) {
        cLayout::SetPosition(m_Back->transform(), eLayout::LEFT, 0, 0, 0);
        m_Back->transform()->set_parent(transform());
        m_Back->transform()->set_localScale(kOne);
    }
}

void mbChatScenery::open() {
    if (m_Plates.empty())
        return;
    m_Time = 0;
    m_MoveDirection = 1;
}

void mbChatScenery::close() {
    if (m_Plates.empty())
        return;
    m_Time = 0;
    m_MoveDirection = -1;
}

void mbChatScenery::Update() {
    if (m_Plates.empty() || m_MoveDirection == 0)
        return;
    m_Time += TavroEngine::Time::deltaTime();
    // Plates are placed before the end test, so the step that passes m_EndTime still sets their
    // clamped final positions.
    for (size_t i = 0; i < m_Plates.size(); ++i)
        Utility::set2D(m_Plates[i], eLayout::LEFT, PlatePosition(int32_t(i), m_Time, m_MoveDirection, m_SingleWidth),
                       Vector3(1, SCALE_Y, 1), gameObject());
    if (m_Time > m_EndTime)
        m_MoveDirection = 0;
}

// --- Skip button ---

Obj<mbChatAttachment> mbChatAttachment::createObj(const Obj<mbSkit>& parent) {
    Obj<mbChatAttachment> attachment = MakeChild<mbChatAttachment>(parent, u"mbChatAttachment");
    attachment->createAttachment(parent);
    return attachment;
}

void mbChatAttachment::createAttachment(const Obj<mbSkit>& main) {
    m_Main = main;
    if (main->m_SkitAtlasManager == nullptr)
        return;
    m_SkipButton = main->m_SkitAtlasManager->GenerateObj("ic_skip", eOriginIs::RIGHT_TOP, 0.0f, 0.0f, false);
    if (m_SkipButton == nullptr)
        return;
    cLayout::SetPosition(m_SkipButton->transform(), eLayout::RIGHT, 837, 16, -100);
    m_SkipButton->transform()->set_parent(transform());
    m_SkipButton->transform()->set_localScale(kOne);
    const Obj<mbChatAttachment> self(this);
    Sys::cButtonReceiver::Regist(m_SkipButton, [self](Sys::cButtonInfo& info) {
        // Once a tap has been accepted, m_Skipped turns later ones away, so the sound plays once.
        // The handler only raises that flag; it does not close the button itself.
        if (self == nullptr || self->m_Skipped || info.m_obj != self->m_SkipButton)
            return false;
        if (self->m_Main != nullptr)
            self->m_Main->playSe(mbSkit::SKIP_SE);
        self->m_Skipped = true;
        return true;
    });
}

// Leaves the direction alone, so opening causes no movement of the button.
void mbChatAttachment::open() { m_Time = 0; }

void mbChatAttachment::close() {
    // Released before the slide starts, so the button takes no taps while it is leaving.
    if (m_SkipButton != nullptr)
        Sys::cButtonReceiver::Release(m_SkipButton);
    m_Time = 0;
    m_MoveDirection = -1;
}

void mbChatAttachment::Update() {
    m_Time += TavroEngine::Time::deltaTime();
    if (m_MoveDirection >= 0)
        return;
    // Moves y by 512 units a second from 16, so 0.125 s gives -48. The cap on the time makes the
    // last position independent of how far the frame overshoots.
    Utility::set2D(m_SkipButton, eLayout::RIGHT, Vector3(837, 16 - 512 * std::min(m_Time, OPEN_CLOSE_TIME), -100), kOne,
                   gameObject());
    if (m_Time >= OPEN_CLOSE_TIME)
        m_MoveDirection = 0;
}

} // namespace Tovrin1::Skit
