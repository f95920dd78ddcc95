#pragma once

// The two recipe panels of the weapon create and strengthen steps on the 2D layer: cRecipeView lists one weapon
// recipe's materials (thumbnail, name, pieces needed, pieces held, the held count red when short) and
// cAdditionRecipe one additional material as a tappable thumbnail under the hint "タップで選択". Main thread only.

#include "game/custom/legacy/cOrbiumViews.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::Custom {

class cRecipeView {
public:
    static constexpr float WINDOW_WIDTH = 482, WINDOW_HEIGHT = 256;
    ~cRecipeView() { destroyView(); }
    // The held count's text of a row: red when fewer are held than needed.
    static std::string HeldText(int32_t held, int32_t needed) {
        return (held < needed ? "[c赤]" : "") + std::to_string(held);
    }
    // The y of row i (its thumbnail stands 23 higher).
    static float RowY(int32_t i) { return 67 + 63.85f * float(i); }
    // Rebuilt only for another recipe; None clears the view.
    void setRecipe(GM::eWeaponRecipe id);
    void createView();
    void destroyView();
    const Obj<TavroEngine::GameObject>& getGameObject() const { return m_Parent; }

    GM::eWeaponRecipe m_ID = GM::eWeaponRecipe::None;
    Obj<TavroEngine::GameObject> m_Parent, m_Window, m_CaptionIngredient, m_CaptionNumber, m_CaptionNecessary;
    int32_t m_IngredientNumber = 0;
    std::vector<std::unique_ptr<cIngredientThumbnail>> m_Thumbs;
    std::vector<Obj<TavroEngine::GameObject>> m_NecessaryNumbers, m_CurrenctNumbers, m_IngredientNames;
    Obj<TavroEngine::GameObject> m_HorizontalBar;
    // The held texts of the rows as built, for checks.
    std::vector<std::string> m_HeldTexts;
};

class cAdditionRecipe {
public:
    static constexpr float WINDOW_WIDTH = 200, WINDOW_HEIGHT = 200;
    ~cAdditionRecipe() { destroyView(); }
    // Stored and rebuilt every time.
    void setIngredient(Tovrin1::Model::eIngredient id) {
        m_ID = id;
        createView();
    }
    // Stored only: the thumbnail takes it at the next build.
    void setCallBack(dCallBack<IngredientDBRef> call_back) { m_CallBack = std::move(call_back); }
    void createView();
    void destroyView();
    const Obj<TavroEngine::GameObject>& getGameObject() const { return m_Parent; }

    dCallBack<IngredientDBRef> m_CallBack;
    Tovrin1::Model::eIngredient m_ID = Tovrin1::Model::eIngredient::None;
    Obj<TavroEngine::GameObject> m_Parent, m_Window, m_CaptionIngredient, m_CaptionNumber;
    int32_t m_IngredientNumber = 0;
    std::vector<std::unique_ptr<cIngredientThumbnail>> m_Thumbs;
};

} // namespace Tovrin1::Custom
