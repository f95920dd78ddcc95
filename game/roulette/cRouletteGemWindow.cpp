/*
 * Binds the scene's gem display to two numbers, the price and the player's gems, and redraws it
 * when either changes. The constructor looks up the scene objects and loads the starting count;
 * after that the numbers reach the labels through setNecessaryNumber, which setCurrentGem and
 * consume also call. consume and closing are coroutines that advance by one frame's delta time per
 * resume, so they have to be stepped until they end. Missing labels are skipped, while the numbers
 * are still kept.
 */
#include "game/roulette/cRouletteGemWindow.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/Common.h"
#include "game/duel/mbLoomObjects.h"
#include "game/roulette/cResultRoulette.h"
#include "game/sys/cLayout.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <string>

namespace Tovrin1::Duel {

using TavroEngine::GameObject;

TAVRO_REGISTER_SCRIPT_CLASS(cRouletteGemWindow, "Tovrin1.Duel", "Tovrin1.dll") {}

namespace {

Obj<UILabel> LabelUnder(const Obj<GameObject>& root, const char16_t* name) {
    const Obj<GameObject> obj = Common::FindOffspring(root, System::String(name));
    return obj != nullptr ? obj->GetComponent<UILabel>() : Obj<UILabel>();
}

void SetText(const Obj<UILabel>& label, const System::String& text) {
    if (label != nullptr)
        label->set_text(text);
}

} // namespace

cRouletteGemWindow::cRouletteGemWindow() {
    m_Parent = GameObject::Create(System::String(u"cRouletteGemWindow"));
    Tovrin1::Sys::cLayout::SetScale(m_Parent->transform());
    Tovrin1::Sys::cLayout::SetPosition(m_Parent->transform(), Tovrin1::Sys::eLayout::CENTER, 426, POSITION_Y, 0);
    if (const Obj<GameObject> root = GameObject::Find(System::String(u"UI Root")); root != nullptr)
        if (const Obj<mbLoomObjects> loom = root->GetComponent<mbLoomObjects>(); loom != nullptr) {
            m_GemWindow = loom->getObject(System::String(u"CenterWindow"));
            m_CautionWindow = loom->getObject(System::String(u"CautionWindow"));
        }
    setMainWindowActive(true);
    setCaptionActive(true);
    m_LabelCaution = LabelUnder(m_CautionWindow, u"Label_Caution");
    SetText(m_LabelCaution, Localization::Get(System::String(u"roulette_explain_01")));
    m_LabelCaption = LabelUnder(m_GemWindow, u"Label_Caption");
    SetText(m_LabelCaption, Localization::Get(System::String(u"roulette_center_window_caption")));
    m_LabelCross = LabelUnder(m_GemWindow, u"Label_Cross");
    m_LabelLarge = LabelUnder(m_GemWindow, u"Label_Large");
    m_LabelSmall = LabelUnder(m_GemWindow, u"Label_Small");
    if (const Obj<GameObject> help = Common::FindOffspring(m_GemWindow, System::String(u"TutorialHelp"));
        help != nullptr) {
        if (cResultRoulette::isTutorial())
            SetText(help->GetComponent<UILabel>(), Localization::Get(System::String(u"roulette_tutorial_nongem_info")));
        else
            help->SetActive(false);
    }
    // Clamped as a 64-bit value before narrowing, so 3,000,000,000 becomes 2,147,483,647 and a
    // negative count becomes 0. It has to be stored before the next call, which prints it.
    m_CurrentGem = int32_t(std::clamp<int64_t>(cResultRoulette::crystal(), 0, INT32_MAX));
    setNecessaryNumber(0);
}

void cRouletteGemWindow::setMainWindowActive(bool active) {
    if (m_GemWindow != nullptr)
        m_GemWindow->SetActive(active);
}

void cRouletteGemWindow::setCaptionActive(bool active) {
    if (m_CautionWindow != nullptr)
        m_CautionWindow->SetActive(active);
}

void cRouletteGemWindow::setNecessaryNumber(int32_t n) {
    m_NecessaryNumber = n;
    // Both numbers enter here, so m_CurrentGem must be up to date before the call. Equal amounts
    // are not short: 50 gems against a price of 50 stay white.
    m_Short = m_CurrentGem < n && !cResultRoulette::isTutorial();
    if (m_LabelLarge != nullptr) {
        m_LabelLarge->set_color(m_Short ? TavroEngine::Color(1, 0, 0, 1) : TavroEngine::Color(1, 1, 1, 1));
        m_LabelLarge->set_text(System::String::FromUTF8(std::to_string(n)));
    }
    SetText(m_LabelSmall, System::String::FromUTF8(std::to_string(m_CurrentGem)));
    // The cross gives way to a fifth digit: it shows at 9999 and is hidden at 10000.
    if (m_LabelCross != nullptr)
        m_LabelCross->gameObject()->SetActive(n < 10000);
}

void cRouletteGemWindow::setCurrentGem(int32_t gems) {
    m_CurrentGem = gems;
    setNecessaryNumber(m_NecessaryNumber);
}

IEnumerator cRouletteGemWindow::consume() {
    if (m_NecessaryNumber == 0)
        co_return;
    // setNecessaryNumber overwrites m_NecessaryNumber on each pass, so the starting values are
    // copied first. With a price of 50 and 120 gems, t = 0.125 gives num 25 and gems 25 + 120 - 50
    // = 95; the end gives 0 and 70.
    const int32_t necessary = m_NecessaryNumber, current = m_CurrentGem;
    for (float t = 0;;) {
        // The cap makes the last t exactly 0.25, so num ends on exactly 0 even after a long frame.
        t = std::min(t + TavroEngine::Time::deltaTime(), 0.25f);
        const int32_t num = int32_t((1.0f - t / 0.25f) * float(necessary));
        m_CurrentGem = num + current - necessary;
        setNecessaryNumber(num);
        co_yield nullptr;
        if (t >= 0.25f)
            co_return;
    }
}

IEnumerator cRouletteGemWindow::closing() {
    for (float t = 0;;) {
        t = std::min(t + TavroEngine::Time::deltaTime(), 0.125f);
        const TavroEngine::Vector3 scale(1, 1 - t / 0.125f, 1);
        if (m_Parent != nullptr)
            m_Parent->transform()->set_localScale(scale);
        // Scaled separately because this is the scene's object, not one created under m_Parent
        // here.
        if (m_GemWindow != nullptr)
            m_GemWindow->transform()->set_localScale(scale);
        co_yield nullptr;
        if (t >= 0.125f)
            co_return;
    }
}

void cRouletteGemWindow::destroy() {
    // Destroys just the object made by the constructor; the scene's windows stay. With the handle
    // cleared, a second call does nothing.
    if (m_Parent != nullptr)
        TavroEngine::Object::Destroy(m_Parent);
    m_Parent = nullptr;
}

} // namespace Tovrin1::Duel
