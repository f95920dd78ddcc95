/*
 * Draws the shown entries of a rectangle table as labelled GUI boxes, collecting them afresh from
 * the table on every pass so that a changed entry shows in the next one, and registers the types
 * and fields involved.
 */
#include "game/sys/mbUILayouter.h"

#include "engine/gui/api/GUI.h"
#include "platform/runtime/ScriptClassBuilder.h"

std::vector<std::pair<TavroEngine::Rect, System::String>> mbUILayouter::Boxes() const {
    std::vector<std::pair<TavroEngine::Rect, System::String>> out;
    if (m_layoutRectTable == nullptr)
        return out;
    // Null entries and those with disp off are left out, so a position in the result need not
    // match the one in the table.
    for (const Ref<cLayoutRectTable>& entry : *m_layoutRectTable)
        if (entry != nullptr && entry->disp)
            out.emplace_back(entry->rect, System::String::Format(System::String(u"{0}"), entry->name));
    return out;
}

void mbUILayouter::OnGUI() {
    // Has to come before the boxes, whose rectangles are in the design units of this layout.
    Tovrin1::Sys::cLayout::GUILayout(m_layout);
    for (const auto& [rect, label] : Boxes())
        TavroEngine::GUI::Box(rect, label);
}

TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Sys::eLayout, "Tovrin1.Sys", "eLayout", "Tovrin1.dll") {
    using Tovrin1::Sys::eLayout;
    klass.EnumValue("LEFT", eLayout::LEFT);
    klass.EnumValue("CENTER", eLayout::CENTER);
    klass.EnumValue("RIGHT", eLayout::RIGHT);
}

TAVRO_REGISTER_SCRIPT_CLASS(cLayoutRectTable, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&cLayoutRectTable::name>();
    klass.Field<&cLayoutRectTable::rect>();
    klass.Field<&cLayoutRectTable::disp>();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbUILayouter, "", "Tovrin1.dll") {
    klass.Field<&mbUILayouter::m_layoutName>();
    klass.Field<&mbUILayouter::m_layoutRectTable>();
    klass.Field<&mbUILayouter::m_layout>();
}
