/*
 * Builds two panels of a weapon-making screen from 2D objects: one lists the materials a recipe
 * needs with the held and required counts, the other shows a single additional material that can
 * be tapped. Each panel creates a root at the LEFT origin, hangs its window, captions and
 * thumbnails under it, and finally moves the root to its place on the screen. Counts are read from
 * the local wealth model while building, so a panel shows the state at its last build. Building
 * starts by tearing down the previous view, so it can be repeated.
 */
#include "game/custom/legacy/cRecipeViews.h"

#include "game/custom/Utility.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/model/cPlayerWealth.h"

namespace Tovrin1::Custom {

using Sys::eLayout;
using Sys::eOriginIs;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// GUI-scaled, placed at a LEFT design point and hung under the root.
void Scaled(const Obj<GameObject>& obj, float x, float y, float z, const Obj<GameObject>& root) {
    if (obj == nullptr)
        return;
    // Scale and position are set before parenting, so the design point is taken on its own and not
    // relative to the root.
    Sys::cLayout::SetScale(obj->transform());
    Sys::cLayout::SetPosition(obj->transform(), eLayout::LEFT, x, y, z);
    if (root != nullptr)
        obj->transform()->SetParent(root->transform(), true);
}

// Unlike Scaled, this gives the object a scale of one and has no null check of its own.
void Unit(const Obj<GameObject>& obj, float x, float y, const Obj<GameObject>& root) {
    Utility::set2D(obj, eLayout::LEFT, Vector3(x, y, 0), Vector3(1, 1, 1), root);
}

Obj<GameObject> Root(const char* name) {
    const Obj<GameObject> root = GameObject::Create(System::String::FromUTF8(name));
    Sys::cLayout::SetPosition(root->transform(), eLayout::LEFT, 0, 0, 0);
    return root;
}

// A thumbnail's object at a LEFT point with a local scale, under the root.
void PlaceThumb(cIngredientThumbnail& t, float x, float y, float scale, const Obj<GameObject>& root) {
    // The thumbnail must already have its material, since a missing game object skips the scaling
    // and parenting without notice.
    t.setPosition(eLayout::LEFT, Vector3(x, y, 0));
    if (const Obj<GameObject>& obj = t.getGameObject(); obj != nullptr) {
        obj->transform()->set_localScale(Vector3(scale, scale, scale));
        obj->transform()->SetParent(root->transform(), true);
    }
}

} // namespace

// The same id returns early, so a changed held count does not show through this call; createView
// has to be called for that. None leaves the panel empty.
void cRecipeView::setRecipe(GM::eWeaponRecipe id) {
    if (id == m_ID)
        return;
    m_ID = id;
    createView();
}

void cRecipeView::createView() {
    destroyView();
    if (m_ID == GM::eWeaponRecipe::None)
        return;
    m_Parent = Root("cRecipeView");
    m_Window = Common::cCommonWindow::GenerateObj(WINDOW_WIDTH, WINDOW_HEIGHT, eOriginIs::LEFT_TOP);
    Scaled(m_Window, 0, 0, 10, m_Parent);
    m_CaptionIngredient = MakeText("必要素材", 24, eOriginIs::LEFT_TOP);
    Scaled(m_CaptionIngredient, 24, 10, 0, m_Parent);
    m_CaptionNumber = MakeText("所持数", 24, eOriginIs::LEFT_TOP);
    Scaled(m_CaptionNumber, 380, 10, 0, m_Parent);
    m_CaptionNecessary = MakeText("必要数", 24, eOriginIs::LEFT_TOP);
    Unit(m_CaptionNecessary, 300, 10, m_Parent);
    m_HorizontalBar = Common::cCommonLine::GenerateObj(Common::eLineKind::ONE, 466.0f, eOriginIs::LEFT_TOP);
    Scaled(m_HorizontalBar, 8, 32, 0, m_Parent);
    const int32_t n = GM::cWeaponRecipeDB::getIngredientNumber(m_ID);
    m_IngredientNumber = n;
    const GM::cPlayerWealth* wealth = GM::cPlayerWealth::Instance().get();
    for (int32_t i = 0; i < n; ++i) {
        // Texts and thumbnails take their heights separately: text from RowY, thumbnails from 44
        // in steps of 63.85, so rows 0, 1 and 2 lie at 44, 107.85 and 171.7. A change of row
        // spacing has to touch both.
        const float y = RowY(i);
        const Tovrin1::Model::eIngredient e = GM::cWeaponRecipeDB::getIngredient(m_ID, i);
        auto thumb = std::make_unique<cIngredientThumbnail>();
        thumb->setIngredientDB(std::make_shared<GM::cIngredientDB>(e));
        PlaceThumb(*thumb, 32, 44 + 63.85f * float(i), 0.525f, m_Parent);
        // Placing comes before this, as the local pointer is null after the move.
        m_Thumbs.push_back(std::move(thumb));
        const int32_t r = GM::cWeaponRecipeDB::getNumber(m_ID, i);
        // The right-hand origin keeps the digits aligned on their right edge, whether the count
        // has one digit or several.
        m_NecessaryNumbers.push_back(MakeText(std::to_string(r), 24, eOriginIs::RIGHT_TOP));
        Unit(m_NecessaryNumbers.back(), 352, y, m_Parent);
        // Without a wealth model each material counts as 0 held and the rows are still built.
        const int32_t h = wealth != nullptr ? wealth->IngredientBox.getNumber(e) : 0;
        m_HeldTexts.push_back(HeldText(h, r));
        m_CurrenctNumbers.push_back(MakeText(m_HeldTexts.back(), 24, eOriginIs::RIGHT_TOP));
        Unit(m_CurrenctNumbers.back(), 438, y, m_Parent);
        m_IngredientNames.push_back(MakeText(GM::cIngredientDB::getName(e), 24, eOriginIs::LEFT_TOP));
        Unit(m_IngredientNames.back(), 97.85f, y, m_Parent);
    }
    // The root moves last and carries the finished panel along; the pieces above were laid out
    // while it stood at the LEFT origin.
    Sys::cLayout::SetPosition(m_Parent->transform(), eLayout::CENTER, 185.5f, 192, -200);
}

// Also runs at the head of createView, so it has to cope with a view that was never built. The
// root goes last because the other objects hang under it.
void cRecipeView::destroyView() {
    for (Obj<GameObject>* o :
         {&m_Window, &m_CaptionIngredient, &m_CaptionNumber, &m_CaptionNecessary, &m_HorizontalBar})
        Utility::destroy(*o);
    for (auto& t : m_Thumbs)
        if (t != nullptr)
            t->destroyView();
    m_Thumbs.clear();
    for (auto* v : {&m_NecessaryNumbers, &m_CurrenctNumbers}) {
        for (Obj<GameObject>& o : *v)
            Utility::destroy(o);
        v->clear();
    }
    m_IngredientNames.clear();
    m_HeldTexts.clear();
    m_IngredientNumber = 0;
    Utility::destroy(m_Parent);
}

void cAdditionRecipe::createView() {
    destroyView();
    m_Parent = Root("cAdditionRecipe");
    m_Window = Common::cCommonWindow::GenerateObj(WINDOW_WIDTH, WINDOW_HEIGHT, eOriginIs::LEFT_TOP);
    Scaled(m_Window, 0, 0, 10, m_Parent);
    m_CaptionIngredient = MakeText("追加素材", 24, eOriginIs::LEFT_TOP);
    Scaled(m_CaptionIngredient, 24, 16, 0, m_Parent);
    m_CaptionNumber = MakeText("タップで選択", 24, eOriginIs::LEFT_TOP);
    Scaled(m_CaptionNumber, 24, 134, 0, m_Parent);
    m_IngredientNumber = 1;
    // With the count at 1 only x = 55 is used; a second thumbnail would land at 145.
    for (int32_t i = 0; i < m_IngredientNumber; ++i) {
        auto thumb = std::make_unique<cIngredientThumbnail>();
        thumb->setTapCallBack(m_CallBack);
        // Here m_ID names a material, not a recipe as in cRecipeView.
        thumb->setIngredientDB(std::make_shared<GM::cIngredientDB>(m_ID));
        PlaceThumb(*thumb, 55 + 90 * float(i), 42, 0.75f, m_Parent);
        m_Thumbs.push_back(std::move(thumb));
    }
    Sys::cLayout::SetPosition(m_Parent->transform(), eLayout::CENTER, 326.5f, 220, -200);
}

void cAdditionRecipe::destroyView() {
    for (Obj<GameObject>* o : {&m_Window, &m_CaptionIngredient, &m_CaptionNumber})
        Utility::destroy(*o);
    for (auto& t : m_Thumbs)
        if (t != nullptr)
            t->destroyView();
    m_Thumbs.clear();
    m_IngredientNumber = 0;
    Utility::destroy(m_Parent);
}

} // namespace Tovrin1::Custom
