// The reward roulette's decision windows (the confirmation and the gem-shortage caution), the gem shop visit both
// roulettes make inside their scene, the prizes going into the player's possessions and the result list.

#include "game/roulette/cResultRoulette.h"

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "game/duel/mbDuelButton.h"
#include "game/duel/mbLoomObjects.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/menu/widgets/BoxKeys.h"
#include "game/menu/widgets/UI_Common.h"
#include "game/model/cPlayerWealth.h"
#include "game/model/cRewardType.h"
#include "game/roulette/DuelHostBackButton.h"
#include "game/roulette/RouletteAtlas.h"
#include "game/roulette/RouletteSteps.h"
#include "game/roulette/mbBonusInformationWindow.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/screens/shop/UI_ShopJem.h"
#include "game/sys/Layers.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cFade.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIPanel.h"

#include <algorithm>

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Time;
using Tovrin1::GM::cRewardItemPtr;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::cScreen;
using Tovrin1::Sys::eLayout;

namespace {

// The small gem before a purchase's question: the gem sprite's side and its scale there.
constexpr float SMALL_GEM_SIZE = 64, SMALL_GEM_SCALE = 0.21875f;

void DestroyHeld(Obj<GameObject>& obj) {
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
    obj = nullptr;
}

std::string WindowText(const char16_t* key) {
    return Localization::Get(System::String(key)).ToUTF8();
}

// "{0}" and "{1}" of a localised text replaced by two numbers.
std::string FormatTwo(std::string text, int64_t a, int64_t b) {
    for (const auto& [mark, value] : {std::pair{"{0}", a}, std::pair{"{1}", b}})
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, 3, std::to_string(value));
    return text;
}

} // namespace

Obj<GameObject> cResultRoulette::loomObject(const char16_t* name) const {
    if (m_LoomObjects != nullptr)
        return m_LoomObjects->getObject(System::String(name));
    // A registry that came after the run began (none was in the scene then).
    if (Common::LoomObjects != nullptr)
        if (const Obj<GameObject> obj = Common::LoomObjects->getObject(System::String(name)); obj != nullptr)
            return obj;
    if (const Obj<GameObject> root = GameObject::Find(System::String(u"UI Root")); root != nullptr)
        if (const Obj<mbLoomObjects> loom = root->GetComponent<mbLoomObjects>(); loom != nullptr)
            return loom->getObject(System::String(name));
    return nullptr;
}

Obj<GameObject> cResultRoulette::buildDecisionWindow(bool shortage, int32_t width) {
    const int32_t x = (853 - width) / 2;
    Obj<GameObject> window =
        ::Tovrin1::Common::cCommonWindow5::GenerateObj(width, shortage ? 150 : 180, Sys::eOriginIs::LEFT_MIDDLE);
    if (window == nullptr)
        window = GameObject::Create(System::String(u"window"));
    window->set_name(System::String(shortage ? u"caution_window" : u"confirm_window"));
    Custom::Utility::set2D(window, eLayout::CENTER, TavroEngine::Vector3(float(x), CENTER_Y, -700),
                           TavroEngine::Vector3(1, 1, 1), m_Parent);
    // The question wraps inside the frame, its margins kept on both sides (a long text, as the English
    // confirmation is, ran out of the frame and off the screen on one line).
    const int32_t margin = shortage ? 32 : 16;
    // A purchase's question starts with the small gem at its first line's start (x + 16): the text stands after it,
    // indented by the gem and a gap (begun at the same point, the gem covered its first letter).
    const bool gemLeads = !shortage && m_NecessaryGem != 0;
    const int32_t lead = gemLeads ? int32_t(SMALL_GEM_SIZE * SMALL_GEM_SCALE) + 4 : 0;
    Sys::cTextObjParam param;
    param.lineSpacing = 1.25f;
    param.wid = width - 2 * margin - lead;
    Sys::cTextObj gen(param);
    const float top = CENTER_Y + 32;
    const auto put = [&](const Obj<GameObject>& obj, float px, float py, float pz, float scale) {
        Custom::Utility::set2D(obj, eLayout::CENTER, TavroEngine::Vector3(px, py, pz),
                               TavroEngine::Vector3(scale, scale, 1), window);
    };
    if (shortage) {
        put(gen.GenerateObj(System::String::FromUTF8(m_WindowText), Sys::eOriginIs::LEFT_TOP), float(x + margin), top - 75,
            -770, 1);
    } else {
        if (m_NecessaryGem != 0) {
            // The player's gems under the question: the small gem before it, the gem, its label and the count.
            const float y = top - 90 + 112;
            put(RouletteSprites::sprite("roulette_jem", Sys::eOriginIs::LEFT_TOP), float(x + 16), top - 90 - 2, -710,
                SMALL_GEM_SCALE);
            put(RouletteSprites::sprite("roulette_jem", Sys::eOriginIs::CENTER), 426.5f, y, -710, 0.375f);
            put(Sys::cTextObj::Generate(Localization::Get(System::String(u"roulette_label_my_gems")),
                                        Sys::eOriginIs::RIGHT_MIDDLE),
                394.5f, y, -710, 1);
            put(Sys::cTextObj::Generate(System::String::FromUTF8(std::to_string(crystal())),
                                        Sys::eOriginIs::LEFT_MIDDLE),
                458.5f, y, -710, 1);
        }
        put(gen.GenerateObj(System::String::FromUTF8(m_WindowText), Sys::eOriginIs::LEFT_TOP),
            float(x + margin + lead), top - 90, -770, 1);
    }
    Sys::cMisc::SetLayerRecursively(window, Sys::eLayer::GUI3D);
    window->transform()->set_localScale(TavroEngine::Vector3(1, 0, 1));
    return window;
}

IEnumerator cResultRoulette::coroutineDecisionWindow(bool shortage) {
    m_WindowAnswer = eWindowAnswer::None;
    int32_t width = 0;
    if (shortage) {
        width = 520;
        m_WindowText = WindowText(u"roulette_caution_gem_lack");
    } else {
        width = 540;
        m_WindowText = m_NecessaryGem != 0 ? FormatTwo(WindowText(u"roulette_caution_use_gems"), calcGem(m_NecessaryGem),
                                                     m_NecessaryGem + 1)
                                           : WindowText(u"roulette_caution_single_get");
    }
    m_Window = buildDecisionWindow(shortage, width);
    for (float t = 0; t < 0.125f;) {
        t = std::min(t + Time::deltaTime(), 0.125f);
        m_Window->transform()->set_localScale(TavroEngine::Vector3(1, t / 0.125f, 1));
        co_yield nullptr;
    }
    if (m_BonusWindow != nullptr)
        m_BonusWindow->m_Tapped = false;
    m_Decided = m_Cancelled = false;
    m_WindowOk = createTapBox(shortage ? u"roulette_button_go_to_shop" : u"roulette_button_decide2", WINDOW_OK_X,
                              WINDOW_BUTTON_Y);
    m_WindowCancel = createTapBox(u"roulette_button_select_again", WINDOW_CANCEL_X, WINDOW_BUTTON_Y);
    // The buttons drawn over the tap boxes: OK red (to the shop blue), choosing again green.
    Obj<GameObject> ok_button = mbDuelButton::createButton(
        shortage ? eHorizontalBar::BlueButton : eHorizontalBar::RedButton,
        Localization::Get(System::String(shortage ? u"roulette_button_go_to_shop" : u"roulette_button_decide2")),
        [this](const Obj<GameObject>&) { m_Decided = true; }, 256, 64);
    Obj<GameObject> cancel_button = mbDuelButton::createButton(
        eHorizontalBar::GreenButton, Localization::Get(System::String(u"roulette_button_select_again")),
        [this](const Obj<GameObject>&) { m_Cancelled = true; }, 256, 64);
    Custom::Utility::set2D(ok_button, eLayout::CENTER, TavroEngine::Vector3(618.5f, 460, -700),
                           TavroEngine::Vector3(1, 1, 1), m_Parent);
    Custom::Utility::set2D(cancel_button, eLayout::CENTER, TavroEngine::Vector3(234.5f, 460, -700),
                           TavroEngine::Vector3(1, 1, 1), m_Parent);
    // A tap left from the decide button is not an answer.
    Common::clearClickDown();
    m_WindowWaits = true;
    while (!m_Decided && !m_Cancelled) {
        if (TavroEngine::Vector2 pos; Common::anywhereClickDown(pos))
            tapAt(pos);
        // The keys answer the window as every dialog's: Return presses its decide button (OK, or the way to the
        // shop), Escape and the back key its "choose again".
        if (!m_Decided && !m_Cancelled) {
            const BoxKeys::Press press = BoxKeys::TakeFramePress(true);
            if (press == BoxKeys::Press::Decide)
                decide();
            else if (press == BoxKeys::Press::Cancel)
                cancel();
        }
        if (m_BonusWindow != nullptr && m_BonusWindow->m_Tapped) {
            m_BonusWindow->m_Tapped = false;
            ROULETTE_RUN(showBonusDetail());
        }
        if (!m_Decided && !m_Cancelled)
            co_yield nullptr;
    }
    m_WindowWaits = false;
    m_WindowAnswer = m_Decided ? eWindowAnswer::Ok : eWindowAnswer::Cancel;
    mbRouletteManager::playSe(m_Decided ? "se_ui_select_yes" : "se_ui_select_no");
    m_Decided = m_Cancelled = false;
    DestroyHeld(m_WindowOk);
    DestroyHeld(m_WindowCancel);
    DestroyHeld(ok_button);
    DestroyHeld(cancel_button);
    for (float t = 0; t < 0.125f;) {
        t = std::min(t + Time::deltaTime(), 0.125f);
        m_Window->transform()->set_localScale(TavroEngine::Vector3(1, 1 - t / 0.125f, 1));
        co_yield nullptr;
    }
    if (m_BonusWindow != nullptr)
        m_BonusWindow->m_Tapped = false;
    DestroyHeld(m_Window);
}

IEnumerator cResultRoulette::coroutineGemShop(bool charge) {
    const Obj<GameObject> shop_obj = loomObject(u"Menu_Shop_Jem");
    const Obj<UI_ShopJem> shop = shop_obj != nullptr ? shop_obj->GetComponent<UI_ShopJem>() : nullptr;
    if (shop == nullptr) {
        Logger::error("Roulette: the scene has no gem shop \"Menu_Shop_Jem\"; the visit is skipped");
        co_return;
    }
    cScreen::FadeOut();
    while (cScreen::IsFadeExec())
        co_yield nullptr;
    m_Parent->SetActive(false);
    // The paid roulette's set draws over the menu camera's layer: the shop is lifted above it for the visit.
    Obj<TavroEngine::Camera> menuCamera;
    float cameraDepth = 0;
    if (const Obj<UI_Common> common = UI_Common::Instance(); charge && common != nullptr)
        if (menuCamera = common->getCamera(); menuCamera != nullptr) {
            cameraDepth = menuCamera->depth();
            menuCamera->set_depth(120);
        }
    const Obj<mbDuelBackButton> back_button = EnterVisitedScreen(shop_obj, shop);
    if (!charge)
        back_button->setCallBackSub([] { mbRouletteManager::playSe("se_ui_back"); });
    cScreen::FadeIn();
    showFadePlane(false);
    m_InGemShop = true;
    ROULETTE_RUN(waitHostBack(back_button));
    m_InGemShop = false;
    if (charge)
        mbRouletteManager::playSe("se_ui_back");
    cScreen::FadeOut();
    while (cScreen::IsFadeExec())
        co_yield nullptr;
    LeaveVisitedScreen(shop_obj, shop, back_button);
    cScreen::FadeIn();
    m_Parent->SetActive(true);
    if (m_BonusWindow != nullptr)
        m_BonusWindow->m_Tapped = false;
    if (menuCamera != nullptr)
        menuCamera->set_depth(cameraDepth);
    co_yield nullptr;
}

void cResultRoulette::addToPossessions(const std::vector<cRewardItemPtr>& items) {
    if (Tovrin1::GM::cPlayerWealth::Instance() == nullptr)
        Tovrin1::GM::cPlayerWealth::setup();
    auto& wealth = *Tovrin1::GM::cPlayerWealth::Instance();
    for (const auto& item : items) {
        if (item == nullptr)
            continue;
        const Tovrin1::GM::eRewardType type = Tovrin1::GM::get_Type(*item);
        for (int32_t n = 0; n < item->Number; ++n) {
            if (type == Tovrin1::GM::eRewardType::Orbium) {
                auto orbium = std::make_shared<Tovrin1::GM::cOrbium>();
                orbium->initialize(item->Orbium != nullptr ? item->Orbium->getID() : item->ID, -1);
                wealth.OrbiumBox.addOrbium(std::move(orbium));
            } else if (type == Tovrin1::GM::eRewardType::Ingredient) {
                auto ingredient = std::make_shared<Tovrin1::GM::cIngredient>();
                ingredient->initialize(item->Ingredient != nullptr ? int32_t(item->Ingredient->getID()) : item->ID);
                wealth.IngredientBox.add(std::move(ingredient));
            }
        }
    }
}

std::pair<int32_t, int32_t> cResultRoulette::resultCell(int32_t i) {
    if (i <= 9)
        return {i / 5, i % 5};
    if (i == 10)
        return {1, -1};
    return {(i + 1) / 6, (i + 1) % 6 - 1};
}

std::pair<float, float> cResultRoulette::resultPoint(int32_t i, int32_t count) {
    const auto [column, row] = resultCell(i);
    const float left = count < 6 ? 128.0f : 4.0f;
    return {float(column) * 420 + left, float(row) * 44 + 120};
}

} // namespace Tovrin1::Duel
