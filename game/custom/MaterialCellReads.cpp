/*
 * Holds the steps the creation and decomposition screens run on state they own. The cell reads go
 * through pointers into the screen's list, index and waiting flag, fetched anew by `current` each
 * time, so that a late reply cannot touch a list that is gone. The creation's voice hangs on the
 * screen's `played` flag in the same way: CreationDirectionDone is run per frame, and
 * EndCreationDirection closes the presentation and resets the flag.
 */
#include "game/custom/MaterialCellReads.h"

#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "engine/script/api/Time.h"
#include "game/custom/CompositionFrame.h"
#include "game/custom/CompositionRules.h"
#include "game/custom/CustomKit.h"
#include "game/custom/UI_CreateMaterialItem.h"
#include "game/custom/UI_DecomposeMaterialItem.h"
#include "game/data/model/EquipmentRecords.h"
#include "game/network/RequestHelper.h"
#include "game/sys/cVoice.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"

#include <string>

using TavroEngine::GameObject;
using Tovrin1::Model::Item;
using namespace Tovrin1::Custom::Kit;

namespace Tovrin1::Custom {

template <class Cell>
void ReadNextMaterialCell(const std::function<std::optional<MaterialCellReads<Cell>>()>& current) {
    const std::optional<MaterialCellReads<Cell>> now = current();
    // The waiting flag keeps it to one request at a time. It is set before the request goes out,
    // so a reply delivered within the call still finds it set and can clear it.
    if (!now || *now->next >= now->cells->size() || *now->waiting)
        return;
    *now->waiting = true;
    const Obj<Cell> cell = (*now->cells)[*now->next];
    // `read` false: the read failed; the cell keeps the look it was made with (a tap reads its row again) and the
    // reads go on with the next cell.
    auto arrived = [current](bool read, const Item* row) {
        // The pointers in `now` may be stale by the time the reply comes, so only `current` is
        // captured and asked again.
        const std::optional<MaterialCellReads<Cell>> later = current();
        if (!later || *later->next >= later->cells->size())
            return; // a read for an earlier list
        // A read that succeeded without a row passes null to setItemData, unlike a failed read,
        // which leaves the cell alone. The row lives only as long as the reply's callback, so the
        // cell must not keep the pointer.
        if (const Obj<Cell> w = (*later->cells)[*later->next]; w != nullptr && read)
            w->setItemData(row);
        // The index moves on after a failure too: if cell 1 of 3 fails, next goes from 1 to 2 and
        // the following step reads cell 2.
        ++*later->next;
        *later->waiting = false;
    };
    Tovrin1::Network::RequestHelper::getItem(
        {[arrived](std::optional<Item> row) { arrived(true, row ? &*row : nullptr); },
         [arrived] { arrived(false, nullptr); }},
        NString(cell != nullptr ? cell->MaterialId.ToUTF8() : std::string()));
}

// The template's body is in this source file, so a further cell type needs its own instantiation
// here or its screen will not link.
template void ReadNextMaterialCell<UI_CreateMaterialItem>(
    const std::function<std::optional<MaterialCellReads<UI_CreateMaterialItem>>()>&);
template void ReadNextMaterialCell<UI_DecomposeMaterialItem>(
    const std::function<std::optional<MaterialCellReads<UI_DecomposeMaterialItem>>()>&);

void MakeDecomposeCells(const MaterialCellReads<UI_DecomposeMaterialItem>& reads, const Obj<GameObject>& parent,
                        const Obj<GameObject>& owner,
                        const std::vector<Tovrin1::Model::EquipmentCompositionMaterial>& materials) {
    // The list, the index and the flag are reset together with the children; a waiting flag left
    // set would block the new cells' reads.
    ClearChildren(parent);
    reads.cells->clear();
    *reads.next = 0;
    *reads.waiting = false;
    // A material without an id gets no cell, so cell and material indexes can differ: for A, none,
    // B the cells are A at 0 and B at 1.
    for (const Tovrin1::Model::EquipmentCompositionMaterial& m : materials)
        if (m.ItemId && !m.ItemId->empty())
            reads.cells->push_back(UI_DecomposeMaterialItem::create(parent, owner, m));
    TavroLibs::LoomUtils::reposition(parent);
}

void ShowDecomposeButton(const Obj<UIButton>& button, const Obj<GameObject>& state, const Obj<UILabel>& stateLabel,
                         bool equipped, bool isProtected) {
    const bool decomposable = !equipped && !isProtected;
    if (button != nullptr)
        button->set_isEnabled(decomposable);
    // The note shows exactly when the button is off; its text is left as it was when the row can
    // be decomposed, since it is hidden then.
    Show(state, !decomposable);
    if (equipped)
        SetText(stateLabel, Localization::Get(u"Label_Menu_Custom_State_Equipment"));
    else if (isProtected)
        SetText(stateLabel, Localization::Get(u"Label_Menu_Custom_State_Protected"));
}

void OpenMaterialDetail(const std::shared_ptr<Item>& row) {
    if (row == nullptr)
        return;
    // The row is stored before the selection, so that whatever the selection opens can already
    // find it. It is shared with the cell, not copied.
    if (gv* g = gv::Instance())
        g->CustomSelectedMaterial = row;
    Select(u"Menu_Custom_Material_Selected");
}

void KeepDecomposeMaterials(std::vector<Item> items) {
    gv* g = gv::Instance();
    if (g == nullptr)
        return;
    // A new list is made instead of clearing the old one, so a holder of the earlier result keeps
    // it intact. An empty reply gives an empty list, not null.
    g->DecomposeMaterials = std::make_shared<std::vector<std::shared_ptr<Item>>>();
    for (Item& item : items)
        g->DecomposeMaterials->push_back(std::make_shared<Item>(std::move(item)));
}

bool CreationDirectionDone(CompositionFrame& frame, float voiceStartSec, const std::function<void()>& playVoice) {
    const bool done = frame.directionDone();
    // With voiceStartSec 1.5 this holds in every frame from 1500 ms on, so `playVoice` must itself
    // see to speaking once, as PlayCreationVoice does by its flag.
    if (frame.directionElapsedMs() >= double(voiceStartSec) * 1000.0)
        playVoice();
    return done;
}

void PlayCreationVoice(bool& played, const Ref<System::Array<Obj<TavroEngine::AudioClip>>>& clips, const char* screen) {
    if (played)
        return;
    // Set before a clip is chosen, so a presentation without a clip also counts as having spoken
    // and is logged once, with "-".
    played = true;
    const int32_t i = VoiceIndex(Count(clips), [](int32_t a, int32_t b) { return LoomTools::RandomRange(a, b); });
    const Obj<TavroEngine::AudioClip> clip = At(clips, i);
    PrintfConsole("%s: voice %s\n", screen, clip != nullptr ? clip->name().ToUTF8().c_str() : "-");
    Tovrin1::Sys::cVoice::Play(clip);
}

void EndCreationDirection(CompositionFrame& frame, bool& played,
                          const Ref<System::Array<Obj<TavroEngine::AudioClip>>>& clips, const char* screen) {
    frame.endDirection();
    // Returns at once if the voice has spoken. The flag must be cleared after this call: cleared
    // before, the voice would speak twice; not cleared, the next presentation would be silent.
    PlayCreationVoice(played, clips, screen);
    played = false;
}

std::vector<KnownError> CreationRefusals(int32_t closedCode, const char16_t* closedKey, int32_t fullCode,
                                         const char16_t* fullKey) {
    // The codes passed in must differ from each other and from 40 and 203, or one code would have
    // two entries.
    return {{40, u"Error_Kor_Not_Enough", u"Failed"},
            {closedCode, closedKey, u"Failed"},
            {203, u"Error_Material_Not_Enough", u"Failed"},
            {fullCode, fullKey, u"Failed"}};
}

} // namespace Tovrin1::Custom
