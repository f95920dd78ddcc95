// The paid roulette's message windows (confirm payment, gift box nearly full, not enough gems, gift box full): a
// result window frame with its caption board, the message, the window's own lines and its buttons, unfolding and
// folding in a quarter second. The steps (cResultRouletteCharge.cpp) build, open, wait and close them.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/duel/mb2dMotion.h"
#include "game/duel/mbDuelButton.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/roulette/RouletteAtlas.h"
#include "game/roulette/RouletteSteps.h"
#include "game/roulette/cResultRoulette.h"
#include "game/roulette/mbChargeRouletteHeader.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/sys/Layers.h"
#include "game/sys/cFade.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"

#include <algorithm>

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Time;
using TavroEngine::Vector3;
using Tovrin1::Sys::eLayout;
using Tovrin1::Sys::eOriginIs;

namespace {
System::String Text(const char16_t* key) {
    return Localization::Get(System::String(key));
}
} // namespace

// Without a manager fade, or a fade without its object, the call does nothing, so callers need no
// check of their own.
void cResultRoulette::showFadePlane(bool show) {
    if (mbRouletteManager::Fade != nullptr && mbRouletteManager::Fade->obj() != nullptr)
        mbRouletteManager::Fade->obj()->SetActive(show);
}

// An empty name means that no header exists; otherwise the name follows the header's current
// selection.
std::string cResultRoulette::chargeRouletteName() const {
    return m_ChargeRouletteHeader != nullptr
               ? m_ChargeRouletteHeader->getRouletteName(m_ChargeRouletteHeader->SelectIndex)
               : std::string();
}

// Builds the window at full size and remembers it as the one window that unfoldChargeWindow scales
// and destroys. A second call before that fold would replace the handle and leave the first window
// standing. The text position is relative to the window, the window position to m_Parent.
Obj<GameObject> cResultRoulette::createChargeWindow(const char16_t* captionKey, const System::String& message,
                                                    int32_t fontSize, float height, Vector3 windowPos,
                                                    Vector3 textPos) {
    // The rectangle is centred on the window's own origin, so the vertical scaling folds it
    // towards its middle. A height of 400 runs from -200 to 200 and puts the caption board at 197,
    // three units inside the edge.
    const Obj<GameObject> window =
        genResultWindows(System::String(u"tutorial_window"), TavroEngine::Rect(-600, -height / 2, 1200, height), false);
    const Obj<GameObject> caption_bar = createResultBoard(Text(captionKey));
    caption_bar->transform()->SetParent(window->transform(), false);
    caption_bar->transform()->set_localPosition(Vector3(0, height / 2 - 3, -1));
    Custom::Utility::set2D(window, eLayout::CENTER, windowPos, Vector3(1, 1, 1), m_Parent);
    addChargeText(window, message, fontSize, textPos);
    m_ChargeWindow = window;
    m_ChargeWindowText = message.ToUTF8();
    return window;
}

void cResultRoulette::addChargeText(const Obj<GameObject>& window, const System::String& text, int32_t fontSize,
                                    Vector3 pos) {
    Sys::cTextObjParam param;
    param.fontSize = fontSize;
    Sys::cTextObj gen(param);
    // At its own size: the messages break their lines themselves.
    if (const Obj<GameObject> obj = gen.GenerateObj(text, eOriginIs::LEFT_TOP); obj != nullptr) {
        Custom::Utility::set2D(obj, eLayout::CENTER, pos, Vector3(1, 1, 1), window);
        Sys::cMisc::SetLayerRecursively(obj, Sys::eLayer::GUI3D);
    }
}

// The three parts become children of the window and fold with it. Label and count sit 32 units
// either side of the gem's centre (394.5 and 458.5 around 426.5) and are aligned to grow away from
// it, so a longer number does not run into the gem. The count is read once, when the line is
// built.
void cResultRoulette::addChargeGemLine(const Obj<GameObject>& window, float y, float z) {
    const auto put = [&](const Obj<GameObject>& obj, float x, float scale) {
        // A part that could not be made is left out and the others keep their places.
        if (obj == nullptr)
            return;
        Custom::Utility::set2D(obj, eLayout::CENTER, Vector3(x, y, z), Vector3(scale, scale, 1), window);
        Sys::cMisc::SetLayerRecursively(obj, Sys::eLayer::GUI3D);
    };
    put(RouletteSprites::sprite("roulette_jem", eOriginIs::CENTER), 426.5f, 0.375f);
    put(Sys::cTextObj::Generate(Text(u"roulette_label_my_gems"), eOriginIs::RIGHT_MIDDLE), 394.5f, 1);
    put(Sys::cTextObj::Generate(System::String::FromUTF8(std::to_string(crystal())), eOriginIs::LEFT_MIDDLE), 458.5f,
        1);
}

Obj<GameObject> cResultRoulette::createChargeCaption(const std::string& sprite, float open_time) {
    const Obj<GameObject> caption_belt = GameObject::Create();
    const Obj<GameObject> caption = RouletteSprites::sprite(sprite, eOriginIs::CENTER);
    // The belt starts at zero scale and the caption is its child, so neither shows until the belt
    // is scaled up.
    Custom::Utility::set2D(caption_belt, eLayout::CENTER, Vector3(426.5f, 320, -900), Vector3(0, 0, 0), m_Parent);
    Custom::Utility::set2D(caption, eLayout::CENTER, Vector3(426.5f, 320, -910), Vector3(1, 1, 1), caption_belt);
    Sys::cMisc::SetLayerRecursively(caption_belt, Sys::eLayer::GUI3D);
    caption_belt->AddComponent<mb2dBand>()->open(open_time);
    return caption_belt;
}

// The label is made first because its measured size sets the window's. The window is stored in no
// member, so the caller has to keep and destroy it. Null is returned when either piece cannot be
// made.
Obj<GameObject> cResultRoulette::createPrizeWindow(const System::String& text) const {
    Sys::cTextObj gen{Sys::cTextObjParam()};
    Obj<GameObject> label = gen.GenerateObj(text, eOriginIs::CENTER);
    if (label == nullptr)
        return nullptr;
    // A text measuring 200.7 by 40.5 gives a window of 264 by 104, the fractions being cut before
    // the 64 is added, centred at y = 592 - 72.5 / 2 = 555.75.
    const float height = gen.textHei();
    const Obj<GameObject> window = ::Tovrin1::Common::cCommonWindow3::GenerateObj(
        float(int32_t(gen.textWid()) + 64), float(int32_t(height) + 64), eOriginIs::CENTER);
    if (window == nullptr) {
        // The label has no parent yet, so it would be left behind if it were not destroyed here.
        Sys::cMisc::DestroyObj(label);
        return nullptr;
    }
    Custom::Utility::set2D(window, eLayout::CENTER, Vector3(426.5f, 592 - (height + 32) / 2, -600), Vector3(1, 1, 1),
                           m_Parent);
    label->transform()->SetParent(window->transform(), false);
    label->transform()->set_localScale(Vector3(1, 1, 1));
    label->transform()->set_localPosition(Vector3(0, 0, -1));
    Sys::cMisc::SetLayerRecursively(window, Sys::eLayer::GUI3D);
    return window;
}

// A positive answer sets m_Decided, a negative one m_Cancelled, and zero makes a button with no
// callback. The button hangs on m_Parent, not on the window, so it must be in m_ChargeButtons to
// be scaled, hidden and destroyed with it. The callback holds a bare this, so the button must not
// outlive this object.
Obj<GameObject> cResultRoulette::createChargeButton(int32_t kind, const System::String& labelKey, Vector3 pos,
                                                    int32_t answer) {
    dTapCB callback;
    if (answer != 0)
        callback = [this, answer](const Obj<GameObject>&) {
            // The first answer stands: a later tap on either button cannot set the second flag as
            // well.
            if (m_Decided || m_Cancelled)
                return;
            (answer > 0 ? m_Decided : m_Cancelled) = true;
        };
    const Obj<GameObject> button =
        mbDuelButton::createButton(eHorizontalBar(kind), Localization::Get(labelKey), callback, 256, 64);
    if (button == nullptr)
        return nullptr;
    Custom::Utility::set2D(button, eLayout::CENTER, pos, Vector3(1, 1, 1), m_Parent);
    Sys::cMisc::SetLayerRecursively(button, Sys::eLayer::GUI3D);
    m_ChargeButtons.push_back(button);
    return button;
}

// Needs a window from createChargeWindow. The keys are taken by value because the coroutine still
// uses them after it has been suspended. On return the window and buttons are gone, the answer is
// left in the two flags, and the fade plane is still shown.
IEnumerator cResultRoulette::answerChargeWindow(int32_t okKind, System::String okKey, System::String cancelKey,
                                                Vector3 buttons) {
    mbRouletteManager::playSe("se_ui_window_open");
    showFadePlane(true);
    ROULETTE_RUN(unfoldChargeWindow(true));
    // Made only after the unfolding, so no tap can answer a half-open window. The centres lie 180
    // units either side of 426.5, and waitAnswer gets the same points, so both must change
    // together.
    createChargeButton(int32_t(eHorizontalBar::GreenButton), cancelKey, Vector3(246.5f, buttons.y, buttons.z), -1);
    createChargeButton(okKind, okKey, Vector3(606.5f, buttons.y, buttons.z), 1);
    ROULETTE_RUN(waitAnswer({606.5f, buttons.y}, {246.5f, buttons.y}));
    mbRouletteManager::playSe(m_Decided ? "se_ui_select_yes" : "se_ui_select_no");
    ROULETTE_RUN(unfoldChargeWindow(false));
}

// Scales only the height, over a quarter second. Buttons are hidden before folding starts, so they
// take no tap while the window closes.
IEnumerator cResultRoulette::unfoldChargeWindow(bool open) {
    constexpr float wait = 0.25f;
    if (!open)
        for (const auto& button : m_ChargeButtons)
            if (button != nullptr)
                button->SetActive(false);
    for (float time = 0; time < wait;) {
        // The clamp makes the last step land exactly on 1 or 0: frames of 0.1 s give times 0.1,
        // 0.2 and 0.25, so opening scales of 0.4, 0.8 and 1.
        time = std::min(time + Time::deltaTime(), wait);
        const float y = open ? time / wait : 1 - time / wait;
        if (m_ChargeWindow != nullptr)
            m_ChargeWindow->transform()->set_localScale(Vector3(1, y, 1));
        // The buttons made before the opening open with the window.
        if (open)
            for (const auto& button : m_ChargeButtons)
                if (button != nullptr)
                    button->transform()->set_localScale(Vector3(1, y, 1));
        co_yield nullptr;
    }
    // Reached after the fully folded frame has been yielded. Emptying the list keeps the next
    // window's unfolding away from destroyed buttons.
    if (!open) {
        Sys::cMisc::DestroyObj(m_ChargeWindow);
        for (auto& button : m_ChargeButtons)
            Sys::cMisc::DestroyObj(button);
        m_ChargeButtons.clear();
        m_ChargeWindowText.clear();
    }
}

} // namespace Tovrin1::Duel
