#pragma once

// The texture-piece viewer ("TexturePieceViewer", from the boot scene's debug entry): a list on the right of every
// texture piece of the older 2D screens by its name, and the chosen piece shown on the left as a 2D object, tinted
// every frame with the colour set in the scene. The scene's own texture shows until a piece is chosen. "Exit"
// returns to the boot scene. Main thread only.

#include "engine/render/api/TextureApi.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/duel/eDuelKeys.h"

#include <string>

namespace Tovrin1::GM {
class cViewerSelectItem;
}

class mbGuiTextureText : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbGuiTextureText, TavroEngine::ScriptBehaviour)
public:
    mbGuiTextureText();

    Obj<TavroEngine::Texture> m_Texture;
    TavroEngine::Vector3 m_Color{1, 1, 1};

    void Awake();
    void Start();
    void Update();
    void OnGUI();
    void createList();
    // Shows the piece named `name` in place of the shown object (piece 0 for a name no piece has); a piece whose
    // texture is not loaded leaves the viewer empty.
    void showPiece(const std::string& name);

    // The piece named exactly `name`; None (0) for any other name.
    static Tovrin1::Duel::eTexScrap PieceNamed(const std::string& name);
    const Obj<TavroEngine::GameObject>& Target() const { return m_Target; }
    const Ref<Tovrin1::GM::cViewerSelectItem>& Menu() const { return m_VerticalMenu; }

private:
    Ref<Tovrin1::GM::cViewerSelectItem> m_VerticalMenu;
    Obj<TavroEngine::GameObject> m_Target;
};
