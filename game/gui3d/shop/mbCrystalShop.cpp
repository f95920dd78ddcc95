/*
 * Runs the gem shop: a grid of priced packs, two legal-notice buttons, and the confirmation and
 * receipt windows. A tap on a pack only stores the selection in the list, and the back button only
 * raises m_End; coroutineSequence polls both and moves from list to confirmation to receipt and
 * back. A confirmed purchase adds the pack's gems to the shared user data and refreshes the status
 * display. The shop is a single instance made from a prefab, and the tester at the end opens it,
 * starts the sequence and removes it when it reports its end.
 */
#include "game/gui3d/shop/mbCrystalShop.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/duel/Common.h"
#include "game/duel/c2dResourceManager.h"
#include "game/gui3d/common/cCommonButton.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/gui3d/old/cCommonBack.h"
#include "game/gui3d/old/cCommonMenu.h"
#include "game/gui3d/old/cCommonScreen.h"
#include "game/gui3d/old/cUserStatus.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSe.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Shop {

using Duel::eTexScrap;
using Sys::eLayout;
using Sys::eOriginIs;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

constexpr int32_t kModuleAlways = 0, kModuleMenu = 3;

// A part of an item at its design offset (x, y) from the item's top-left corner: the layout's displacement, so the
// item's parts keep their places wherever the item's root is put.
void placeInItem(const Obj<GameObject>& obj, float x, float y, float z, bool scaled) {
    if (obj == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = obj->transform();
    const Ref<Sys::cLayout> layout = Sys::cLayout::instance();
    if (layout != nullptr) {
        // Both points go through the same layout conversion, so their difference is the offset
        // alone, without the anchor's own place on the screen. The depth is passed on unconverted.
        const Vector3 at = layout->GetPosition(eLayout::LEFT, x, y, z);
        const Vector3 origin = layout->GetPosition(eLayout::LEFT, 0, 0, 0);
        t->set_localPosition(Vector3(at.x - origin.x, at.y - origin.y, z));
    }
    if (scaled)
        Sys::cLayout::SetScale(t);
}

Obj<GameObject> text(const std::string& s, eOriginIs origin) {
    return Sys::cTextObj::Generate(System::String::FromUTF8(s), origin);
}

// An empty named object that fills the place of a part the pack doesn't have, so the item can
// place and attach it like the others.
Obj<GameObject> dummy(const char16_t* name) {
    return GameObject::Create(System::String(name));
}

} // namespace

const std::array<ShopItemRef, 6>& ShopItems() {
    // The packs are built once and shared, because setData and tapThumbnail compare them by
    // pointer. Number is the full count of gems, with the bonus included: at the single gem's
    // price of 100, the 500 pack would give 5, and it holds 6, hence a bonus of 1. In the same way
    // 3800 would give 38, and that pack holds 60, a bonus of 22. Whoever changes a price or a
    // count has to work out the bonus text again by hand.
    static const std::array<ShopItemRef, 6> items{
        std::make_shared<cShopItem>(eTexScrap::Icon_Crystal, 1, 100, "", eTexScrap::None),
        std::make_shared<cShopItem>(eTexScrap::Icon_Crystal, 6, 500, "1個分ボーナス",
                                    eTexScrap::CrystalShop_BonusBronze),
        std::make_shared<cShopItem>(eTexScrap::Icon_Crystal, 12, 900, "3個分ボーナス",
                                    eTexScrap::CrystalShop_BonusSilver),
        std::make_shared<cShopItem>(eTexScrap::Icon_Crystal, 30, 2000, "10個分ボーナス",
                                    eTexScrap::CrystalShop_BonusGold),
        std::make_shared<cShopItem>(eTexScrap::Icon_Crystal, 60, 3800, "22個分ボーナス",
                                    eTexScrap::CrystalShop_BonusGold),
        std::make_shared<cShopItem>(eTexScrap::Icon_Crystal, 85, 5000, "[<c緑]35[>]個分ボーナス",
                                    eTexScrap::CrystalShop_BonusGold)};
    return items;
}

std::string ConfirmText(const cShopItem& item) {
    // For the second pack this names 6 gems and 500 yen, the price of the whole pack and not of
    // one gem.
    return "ジェム" + std::to_string(item.Number) + "個を\n" + std::to_string(item.Value) +
           "円で購入します。\nよろしいですか？";
}

std::string ReceiptText(const cShopItem& item) {
    return std::to_string(item.Value) + "円を支払って\nジェム" + std::to_string(item.Number) + "個を購入しました！";
}

// ---- the item ----

cCrystalShopWindow::cCrystalShopWindow(int32_t layer)
    : cScrollListItem(layer), m_ParamStringProperty(MakeRef<Common::cCommonString>(Common::eFont::HTECHNO1)) {
    m_ParamStringProperty->set_mojiColor(TavroEngine::Color(1, 1, 1, 1));
    m_ParamStringProperty->set_edgeColor(TavroEngine::Color(0, 0, 0, 1));
    m_ParamStringProperty->set_fontSize(38);
}

void cCrystalShopWindow::setData(const ShopItemRef& d) {
    // Setting the same pack again keeps the built view. The test is on the pointer, so an equal
    // pack held in another object would rebuild it.
    if (d == m_Data)
        return;
    m_Data = d;
    createView();
}

void cCrystalShopWindow::createView() {
    // The old view goes first, so a repeated call leaves no second set of parts behind, and a null
    // pack leaves the item empty.
    destroyView();
    if (m_Data == nullptr)
        return;
    const cShopItem& item = *m_Data;
    m_Window = Duel::c2dResourceManager::createTexObj(eTexScrap::CrystalShop_ItemWindow);
    // The parts are placed while they have no parent and are attached later, so these offsets
    // become local to the item's root. Depths go in steps: 0 for the window, -10 for its contents,
    // -20 for the bonus frame and -30 for the bonus text.
    placeInItem(m_Window, WINDOW_X, WINDOW_Y, 0, false);
    m_Name = text("[c黒]ジェム:", eOriginIs::LEFT_TOP);
    placeInItem(m_Name, NAME_X, NAME_Y, -10, true);
    m_Icon = Duel::c2dResourceManager::createTexObj(item.Icon);
    // The icon's own 0.8 is written before placeInItem, which then runs the layout's scaling on
    // the same transform.
    if (m_Icon != nullptr)
        m_Icon->transform()->set_localScale(Vector3(0.8f, 0.8f, 1));
    placeInItem(m_Icon, ICON_X, ICON_Y, -10, true);
    m_Unit = Duel::c2dResourceManager::createTexObj(eTexScrap::CrystalShop_Text_Number);
    placeInItem(m_Unit, UNIT_X, UNIT_Y, -10, false);
    m_Number =
        m_ParamStringProperty->generateObj(System::String::FromUTF8(std::to_string(item.Number)), eOriginIs::RIGHT_TOP);
    placeInItem(m_Number, NUMBER_X, NUMBER_Y, -10, true);
    m_ValueCaption = text("価格:", eOriginIs::LEFT_TOP);
    placeInItem(m_ValueCaption, VALUE_CAPTION_X, VALUE_CAPTION_Y, -10, true);
    m_Value = text("￥" + std::to_string(item.Value), eOriginIs::RIGHT_TOP);
    placeInItem(m_Value, VALUE_X, VALUE_Y, -10, true);
    // The frame alone decides whether a pack has a bonus; the text of a pack whose frame is None
    // is not shown.
    const bool bonus = item.BonusFrame != eTexScrap::None;
    m_BonusText = bonus ? text(item.BonusText, eOriginIs::LEFT_TOP) : dummy(u"bonus_text_dummy");
    placeInItem(m_BonusText, BONUS_TEXT_X, BONUS_TEXT_Y, -30, bonus);
    m_BonusWindow = bonus ? Duel::c2dResourceManager::createTexObj(item.BonusFrame) : dummy(u"bonus_window_dummy");
    placeInItem(m_BonusWindow, BONUS_WINDOW_X, BONUS_WINDOW_Y, -20, false);
    m_Parent = GameObject::Create(System::String(u"cCrystalShopWindow"));
    m_Parent->transform()->set_localPosition(Vector3(0, 0, -100));
    conectParent();
    // On the first build from listup no tap callback is set yet, so this call only positions the
    // item and makes no button.
    updatePosition();
}

void cCrystalShopWindow::conectParent() {
    if (m_Parent == nullptr)
        return;
    // The same nine parts are listed here, in releaseParent and in the reset at the end of
    // destroyView; a new part has to be added to all three. Passing false keeps the local offsets
    // set by placeInItem.
    for (const Obj<GameObject>* o :
         {&m_Window, &m_Name, &m_Number, &m_Unit, &m_ValueCaption, &m_Value, &m_BonusWindow, &m_BonusText, &m_Icon})
        if (*o != nullptr)
            (*o)->transform()->SetParent(m_Parent->transform(), false);
    // Comes after the attaching, since the layer is passed down from the root and would not reach
    // parts that are still loose.
    Sys::cMisc::SetLayerRecursively(m_Parent, m_Layer);
}

void cCrystalShopWindow::releaseParent() {
    for (const Obj<GameObject>* o :
         {&m_Window, &m_Name, &m_Number, &m_Unit, &m_ValueCaption, &m_Value, &m_BonusWindow, &m_BonusText, &m_Icon})
        if (*o != nullptr)
            (*o)->transform()->set_parent(nullptr);
}

void cCrystalShopWindow::updatePosition() {
    if (m_Parent == nullptr)
        return;
    Sys::cLayout::SetPosition(m_Parent->transform(), m_Layout, m_Position.x, m_Position.y, m_Position.z);
    // The button is made once, and only when there is both a callback and a window to press. Later
    // calls just move the root. A rebuilt view gets a new button because destroyView drops the old
    // one.
    if (m_TapCallBack != nullptr && m_CustomButton == nullptr && m_Window != nullptr) {
        m_CustomButton = std::make_shared<Custom::cCustomButton>();
        m_CustomButton->setObject(m_Parent, m_Window, nullptr, nullptr);
        // The callback holds a bare pointer to this item, so the button must not fire after the
        // item is gone.
        m_CustomButton->setCallBack([this](Sys::cButtonInfo& info) { return tap(info); });
    }
}

void cCrystalShopWindow::destroyView() {
    // The button refers to the root and the window, so it is cleared before the base class takes
    // the view down.
    if (m_CustomButton != nullptr)
        m_CustomButton->clear();
    m_CustomButton = nullptr;
    cScrollListItem::destroyView();
    m_Window = m_Name = m_Number = m_Unit = m_ValueCaption = m_Value = m_BonusWindow = m_BonusText = m_Icon = nullptr;
}

// ---- the list ----

cCrystalShopList::cCrystalShopList() {
    m_ExpandedParam = std::make_shared<Custom::cScrollListParameter>();
    // In layout units the area runs from 8 to 829 across and from 128 to 576 down. Two rows of
    // three slots hold exactly the six packs of ShopItems.
    m_ExpandedParam->Area = TavroEngine::Rect(8, 128, 821, 448);
    m_ExpandedParam->RowNum = 2;
    m_ExpandedParam->ColumnNum = 3;
    m_ExpandedParam->ItemWidth = 274;
    m_ExpandedParam->ItemHeight = 176;
    // Both pointers share one parameter object, so a change through either is seen by the other.
    m_Param = m_ExpandedParam;
}

void cCrystalShopList::listup() {
    const auto& items = ShopItems();
    m_Containers.assign(items.size(), nullptr);
    m_ContainerNumber = 0;
    for (const ShopItemRef& item : items) {
        const int32_t n = m_ContainerNumber++;
        auto w = std::make_shared<cCrystalShopWindow>(Sys::eLayer::GUI_Divide);
        m_Containers[size_t(n)] = w;
        // The order matters: the position is stored before setData builds the view, which uses it
        // at once, and the callback is set before the last updatePosition, which is the call that
        // makes the button. Without that final call the pack would be drawn but could not be
        // tapped.
        w->setPosition(m_Param->Layout, Custom::SlotPosition(n, *m_Param, 0));
        w->setData(item);
        w->setTapCallBack([this](const ShopItemRef& data, Sys::cButtonInfo& info) { return tapThumbnail(data, info); });
        w->updatePosition();
    }
}

bool cCrystalShopList::checkMoreFront(const ContainerRef& a, const ContainerRef& b) {
    // An item without data never counts as being in front, and the pack with fewer gems comes
    // first otherwise.
    if (a == nullptr || b == nullptr || a->getData() == nullptr || b->getData() == nullptr)
        return false;
    return a->getData()->Number < b->getData()->Number;
}

bool cCrystalShopList::inArea(Vector3 pos) const {
    const TavroEngine::Rect& a = m_Param->Area;
    // The edges belong to the area: a point at x 829 is inside, one just beyond it is not.
    return !(pos.y < a.y() || pos.y > a.y() + a.height() || pos.x < a.x() || pos.x > a.x() + a.width());
}

bool cCrystalShopList::tapThumbnail(const ShopItemRef& data, Sys::cButtonInfo& info) {
    // The sequence switches the list off while a window is up, so taps on the packs behind it are
    // refused here.
    if (!m_Active || Sys::cLayout::instance() == nullptr)
        return false;
    // The pointer is converted to the list's own layout first, because Area is given in those
    // units.
    if (!inArea(Sys::cLayout::ConvertMousePosition(m_Param->Layout, info.m_mousePosition)) || data == nullptr)
        return false;
    for (int32_t i = 0; i < m_ContainerNumber; ++i)
        if (m_Containers[size_t(i)] != nullptr && m_Containers[size_t(i)]->getData() == data)
            m_SelectedContainer = m_Containers[size_t(i)];
    // This is the signal the sequence waits for. It stays set until the sequence takes and clears
    // it.
    m_SelectedData = data;
    return true;
}

// ---- the shop ----

Obj<mbCrystalShop> mbCrystalShop::getInstance() {
    // If the prefab can't be made or lacks the component, the result is null, and the next call
    // tries again.
    if (m_Instance == nullptr)
        createInstance();
    return m_Instance;
}

void mbCrystalShop::createInstance() {
    if (m_Instance != nullptr)
        return;
    const Obj<GameObject> obj = Sys::cMisc::CreateObj(PREFAB_PATH);
    if (obj != nullptr)
        m_Instance = obj->GetComponent<mbCrystalShop>();
}

void mbCrystalShop::deleteInstance() {
    if (m_Instance == nullptr)
        return;
    // OnDestroy calls destroyView on the list as well, so the list's teardown has to bear being
    // run twice.
    if (m_Instance->m_List != nullptr)
        m_Instance->m_List->destroyView();
    TavroEngine::Object::Destroy(m_Instance->gameObject());
    m_Instance = nullptr;
}

void mbCrystalShop::Awake() {
    m_Parent = gameObject();
}

void mbCrystalShop::Start() {
    // Both modules are loaded before the list and the buttons, which create their pictures through
    // the same resource manager.
    Duel::c2dResourceManager::load4Module(kModuleAlways);
    Duel::c2dResourceManager::load4Module(kModuleMenu);
    m_List = std::make_shared<cCrystalShopList>();
    m_List->createView();
    // The callback is kept outside the shop, so it holds an object handle and tests it on each
    // call instead of using a bare this.
    Obj<mbCrystalShop> self(this);
    Common::cCommonBack::SetCallback(
        [self](const std::string& scene, bool fade) { return self != nullptr && self->cancelButton(scene, fade); });
    Common::cCommonBack::Open("", false);
    createButtons();
}

void mbCrystalShop::Update() {
    if (m_List != nullptr)
        m_List->update();
}

void mbCrystalShop::OnDestroy() {
    for (std::shared_ptr<Custom::cCustomButton>& b : m_Buttons)
        if (b != nullptr)
            b->clear();
    if (m_List != nullptr)
        m_List->destroyView();
    // Takes the shop's handler off the shared back button, which other screens use too.
    Common::cCommonBack::SetCallback(nullptr);
}

bool mbCrystalShop::cancelButton(const std::string&, bool) {
    PrintfConsole("mbCrystalShop: back\n");
    // Only records the wish to leave. The sequence looks at it in the list stage, which is also
    // the only stage that shows the back button.
    m_End = true;
    return false;
}

bool mbCrystalShop::tapSettlement(Sys::cButtonInfo&) {
    Sys::cSe::PlayOneShot(Sys::eSeId::COUNT_DOWN);
    return false;
}

bool mbCrystalShop::tapTrading(Sys::cButtonInfo&) {
    Sys::cSe::PlayOneShot(Sys::eSeId::COUNT_DOWN);
    return false;
}

void mbCrystalShop::createButtons() {
    // A second call would create another pair of buttons over the first.
    if (m_ButtonCreated)
        return;
    m_ButtonCreated = true;
    static constexpr std::array<const char16_t*, 2> names{u"LawAboutSettlement", u"LawAboutTrading"};
    static constexpr std::array<eTexScrap, 2> idle{eTexScrap::CrystalShop_Button_A, eTexScrap::CrystalShop_Button_B};
    static constexpr std::array<float, 2> x{82, 458};
    for (size_t i = 0; i < 2; ++i) {
        const Obj<GameObject> parent = GameObject::Create(System::String(names[i]));
        m_ButtonIcons[i] = Duel::c2dResourceManager::createTexObj(idle[i]);
        // The selected look is taken as the enum value right after the idle one, so each such pair
        // must stay adjacent in eTexScrap.
        m_SelectingIcons[i] = Duel::c2dResourceManager::createTexObj(eTexScrap(int32_t(idle[i]) + 1));
        for (const Obj<GameObject>& o : {m_ButtonIcons[i], m_SelectingIcons[i]}) {
            if (o == nullptr)
                continue;
            o->SetActive(true);
            // The icon is positioned on the screen first and attached afterwards with true, which
            // keeps it where it is.
            Sys::cLayout::SetPosition(o->transform(), eLayout::CENTER, x[i], 534, -100);
            o->transform()->SetParent(parent->transform(), true);
        }
        parent->transform()->SetParent(gameObject()->transform(), true);
        m_Buttons[i] = std::make_shared<Custom::cCustomButton>();
        m_Buttons[i]->setObject(parent, m_ButtonIcons[i], m_SelectingIcons[i], nullptr);
        Obj<mbCrystalShop> self(this);
        // The index is captured by value, since the loop variable is gone by the time the button
        // is pressed.
        m_Buttons[i]->setCallBack([self, i](Sys::cButtonInfo& info) {
            if (self == nullptr)
                return false;
            return i == 0 ? self->tapSettlement(info) : self->tapTrading(info);
        });
    }
}

// Only the idle looks are greyed while a window is up: a legal-notice button pressed then shows its selected look
// in full colour.
void mbCrystalShop::tintButtons(const TavroEngine::Color& colour) {
    for (const Obj<GameObject>& icon : m_ButtonIcons)
        Duel::cAssist::changeColor(icon, colour);
}

void mbCrystalShop::startSequence() {
    StartCoroutine(coroutineSequence(Obj<mbCrystalShop>(this)));
}

IEnumerator mbCrystalShop::openWindow(Obj<GameObject> window, bool open) {
    float t = 0;
    while (window != nullptr) {
        // Time is capped at WINDOW_TIME, so the last step sets a height of exactly 1 when opening
        // or 0 when closing. Halfway through, both directions give 0.5.
        t = std::min(t + TavroEngine::Time::deltaTime(), WINDOW_TIME);
        const float v = open ? t / WINDOW_TIME : 1 - t / WINDOW_TIME;
        // The height is written afresh on each frame before the layout's scaling is applied, so no
        // scaling carries over from the frame before. A window that is null or disappears midway
        // simply ends the loop.
        window->transform()->set_localScale(Vector3(1, v, 1));
        Sys::cLayout::SetScale(window->transform());
        if (t >= WINDOW_TIME)
            break;
        co_yield nullptr;
    }
}

Obj<GameObject> mbCrystalShop::makeWindow(const Obj<GameObject>& shop, const std::string& message) {
    const Obj<GameObject> window =
        Common::cCommonWindow::GenerateObj(mbCrystalShop::WINDOW_W, mbCrystalShop::WINDOW_H, eOriginIs::LEFT_MIDDLE);
    if (window == nullptr)
        return nullptr;
    // The window's origin is its left middle, so it unfolds up and down from WINDOW_Y. That is why
    // the label below subtracts half the height: it starts 32 units in from the left and top
    // edges.
    Custom::Utility::set2D(window, eLayout::CENTER,
                           Vector3(float(mbCrystalShop::WINDOW_X), float(mbCrystalShop::WINDOW_Y), -900),
                           Vector3(1, 1, 1), shop);
    Sys::cTextObjParam param;
    param.lineSpacing = 1.25f;
    const Ref<Sys::cTextObj> gen = MakeRef<Sys::cTextObj>(param);
    const Obj<GameObject> label = gen->GenerateObj(System::String::FromUTF8(message), eOriginIs::LEFT_TOP);
    if (label != nullptr) {
        // Unscaled: the open animation scales the window, and the label with it, to the layout.
        Sys::cLayout::SetPosition(label->transform(), eLayout::CENTER, float(mbCrystalShop::WINDOW_X + 32),
                                  float(mbCrystalShop::WINDOW_Y + 32 - mbCrystalShop::WINDOW_H / 2), -901);
        label->transform()->SetParent(window->transform(), true);
    }
    return window;
}

IEnumerator mbCrystalShop::coroutineSequence(Obj<mbCrystalShop> self) {
    if (Sys::cScreen::IsFade())
        co_yield nullptr;
    if (!Common::cCommonScreen::IsReady())
        co_yield nullptr;
    // The tester starts the sequence as it makes the shop, before the shop's own start has made the list.
    while (self != nullptr && self->m_List == nullptr)
        co_yield nullptr;
    while (self != nullptr) {
        // The list.
        self->m_Stage = 0;
        // Each round starts here, after a cancel as well as after a receipt, so everything the
        // windows switched off is restored. Clearing the selection keeps an old choice from
        // opening a window at once.
        Common::cCommonBack::Show();
        self->tintButtons(TavroEngine::Color(1, 1, 1, 1));
        self->m_List->set_Activation(true);
        self->m_List->set_SelectedData(nullptr);
        ShopItemRef current;
        while (true) {
            // The shop can be destroyed during any wait, so the handle is tested before its
            // members are touched again.
            if (self == nullptr)
                co_return;
            // Tested ahead of the selection: if back and a pack were pressed in the same frame,
            // the shop closes.
            if (self->m_End) {
                co_yield nullptr;
                co_return;
            }
            if (self->m_List->SelectedData() != nullptr) {
                // The pack is kept in a local before the list's selection is cleared; the later
                // stages work from that copy of the pointer.
                current = self->m_List->SelectedData();
                self->m_List->set_SelectedData(nullptr);
                Sys::cSe::PlayOneShot(Sys::eSeId::DECIDE);
                break;
            }
            co_yield nullptr;
        }
        // The confirmation.
        self->m_Stage = 1;
        PrintfConsole("mbCrystalShop: offer of %d gems for %d\n", current->Number, current->Value);
        self->m_List->set_Activation(false);
        self->tintButtons(TavroEngine::Color(0.5f, 0.5f, 0.5f, 1));
        Common::cCommonBack::Hide();
        Obj<GameObject> window = makeWindow(self->gameObject(), ConfirmText(*current));
        // Waits until the window is fully open; the buttons are created only after that, so
        // nothing can be confirmed during the animation.
        co_yield self->StartCoroutine(openWindow(window, true));
        // The flags are shared with the button callbacks by value, so they stay valid even if this
        // coroutine ends before the buttons do.
        auto buy = std::make_shared<bool>(false), cancel = std::make_shared<bool>(false);
        const Obj<GameObject> buyButton = Common::cCommonButton::GenerateObj(
            ::Localization::Get(System::String(u"Text_On_Mission_BuyButton")), 256, [buy](const Obj<GameObject>&) {
                // Further taps on the same button do nothing, so its sound plays once.
                if (*buy)
                    return;
                Sys::cSe::PlayOneShot(Sys::eSeId::DECIDE);
                *buy = true;
            });
        const Obj<GameObject> cancelButton =
            Common::cCommonButton::GenerateObj(::Localization::Get(System::String(u"Text_On_Mission_CencelButton")),
                                               256, [cancel](const Obj<GameObject>&) {
                                                   if (*cancel)
                                                       return;
                                                   Sys::cSe::PlayOneShot(Sys::eSeId::CANCEL);
                                                   *cancel = true;
                                               });
        for (const auto& [button, bx] : {std::pair{buyButton, 618.0f}, std::pair{cancelButton, 234.0f}}) {
            if (button == nullptr)
                continue;
            Sys::cLayout::SetPosition(button->transform(), eLayout::CENTER, bx, 460, -700);
            // Attached to the shop's own object, not to the window, so the window's scaling
            // doesn't affect them.
            button->transform()->SetParent(self->gameObject()->transform(), true);
        }
        while (!*buy && !*cancel) {
            co_yield nullptr;
            if (self == nullptr)
                co_return;
        }
        // The buttons go before the window folds up, so the choice can't change during the closing
        // animation.
        for (const Obj<GameObject>& b : {buyButton, cancelButton})
            if (b != nullptr)
                TavroEngine::Object::Destroy(b);
        co_yield self->StartCoroutine(openWindow(window, false));
        Custom::Utility::destroy(window);
        // Cancel wins when both were tapped in the same frame.
        if (*cancel)
            continue;
        // The purchase, on the local model only.
        const std::shared_ptr<GM::cUserData>& user = GM::cUserData::instance();
        const int64_t before = user->crystal();
        // Number already contains the bonus, so nothing is added for it: a user with 10 gems who
        // buys the 900 pack ends with 22.
        user->set_crystal(before + current->Number);
        PrintfConsole("mbCrystalShop: bought %d gems: %lld -> %lld\n", current->Number, static_cast<long long>(before),
                      static_cast<long long>(user->crystal()));
        // Called after the new total is stored, so that the status display can pick it up.
        Common::cUserStatus::Reflesh();
        self->m_Stage = 2;
        window = makeWindow(self->gameObject(), ReceiptText(*current));
        co_yield self->StartCoroutine(openWindow(window, true));
        // The tap that bought is over; the next one ends the receipt.
        co_yield nullptr;
        // The receipt has no buttons; a click anywhere closes it, and the outer loop then goes
        // back to the list.
        while (!Duel::Common::anywhereClick()) {
            co_yield nullptr;
            if (self == nullptr)
                co_return;
        }
        Sys::cSe::PlayOneShot(Sys::eSeId::DECIDE);
        co_yield self->StartCoroutine(openWindow(window, false));
        Custom::Utility::destroy(window);
    }
}

// ---- the scene's tester ----

void mbCrystalShopTester::Start() {
    m_Shop = mbCrystalShop::getInstance();
    PrintfConsole("mbCrystalShopTester: the shop %s\n", m_Shop != nullptr ? "opened" : "is missing");
    // The caption, message and fade-in below run even if the shop could not be made, so the scene
    // doesn't stay faded out.
    if (m_Shop != nullptr)
        m_Shop->startSequence();
    Common::cCommonScreen::set_caption(Common::eCaption::GACHA);
    Common::cCommonScreen::set_message("ジェムショップ");
    Common::cCommonMenu::Close();
    Sys::cScreen::FadeIn();
}

void mbCrystalShopTester::Update() {
    if (m_Shop == nullptr || !m_Shop->isEnd())
        return;
    mbCrystalShop::deleteInstance();
    // Dropping the handle makes the test at the top return from now on, so the scene change is
    // requested only once.
    m_Shop = nullptr;
    Sys::cSe::PlayOneShot(Sys::eSeId::CANCEL);
    Sys::cSceneManager::ChangeScene("HomeTop", true, false);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbCrystalShop, "Tovrin1.Shop", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbCrystalShopTester, "Tovrin1.Shop", "Tovrin1.dll") {
    klass.Field<&mbCrystalShopTester::m_Shop>();
}

} // namespace Tovrin1::Shop
