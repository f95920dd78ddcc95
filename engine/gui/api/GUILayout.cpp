/*
 * Lays out immediate-mode GUI controls in two phases. In the Layout event the control calls add
 * entries to a tree of groups, which is then measured from the leaves up and placed from the root
 * down; in later events the same calls, made in the same order, read their rectangles back through
 * a cursor in each group. Widths are settled before heights, because the height of wrapped text
 * depends on its width. The trees live in static caches by behaviour or window ID, and a working
 * cache tracks the innermost open group, so begin and end calls must balance.
 */
#include "engine/gui/api/GUILayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/gui/GUIClipState.h"
#include "engine/gui/GUIState.h"
#include "engine/gui/GUIWindows.h"
#include "engine/gui/bindings/GUIBindings.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/Input.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {

constexpr int32_t kLayoutEvent = int32_t(EventType::Layout);

// Takes the event's stored type as it is, not the type that GetEventType reports to script code
// and that ThrowMismatchedGroup prints.
int32_t LayoutEventType() {
    return GetGUIState().GetCurrentEvent().type;
}

constexpr int32_t kUsedEvent = int32_t(EventType::Used);

// The tree no longer matches the calls: a plain entry stands where a group was begun. The message names the event
// as script code sees it (an event outside the clip is Ignore).
[[noreturn]] void ThrowMismatchedGroup() {
    GUIState& state = GetGUIState();
    throw System::ArgumentException(System::String::FromUTF8(
        "GUILayout: Mismatched LayoutGroup." + EventTypeName(state.GetEventType(state.GetCurrentEvent()))));
}

// The lower bound is tested first and the bounds may cross, which std::clamp does not permit.
// ClampLayout(50, 80, 60) gives 80, while ClampLayout(90, 80, 60) gives 60.
float ClampLayout(float v, float lo, float hi) {
    if (v < lo)
        return lo;
    return v > hi ? hi : v;
}

float RoundAway(float v) {
    return std::round(v); // halves away from zero
}

// One shared default offset, so that margin() can answer by reference for an entry without a
// style.
const ::RectOffset& NoMargin() {
    static const ::RectOffset s_None;
    return s_None;
}

// The groups compare m_Style with this pointer to learn whether they have a style of their own.
// The test is by address: a different style with the same settings still counts as a style, and
// the group then uses padding instead of handing its children's margins outwards.
const ::GUIStyle* NoStyle() {
    return GUIStyle::none()->m_Ptr.get();
}

// A style handed on as given: none at all fails as reading it would (the script sees a null reference), where a
// plain entry's own constructor alone stands in the empty style.
const ::GUIStyle* NativeStyleOrRaise(const GUIStyle* style) {
    if (style == nullptr)
        throw System::NullReferenceException();
    return style->m_Ptr.get();
}

// Behaviours and windows have separate maps, so an instance ID and a window ID with the same
// number do not clash. current is the working cache that the layout calls read and change;
// SelectIDList points it at the tree and the group stack of one stored entry.
struct LayoutCaches {
    std::map<int32_t, LayoutCache> behaviours;
    std::map<int32_t, LayoutCache> windows;
    LayoutCache current;
};

LayoutCaches& Caches() {
    static LayoutCaches s_Caches;
    return s_Caches;
}

float ScreenWidth() {
    int w = 0, h = 0;
    GUIClipState::GetTargetSize(w, h);
    return float(w);
}

float ScreenHeight() {
    int w = 0, h = 0;
    GUIClipState::GetTargetSize(w, h);
    return float(h);
}

} // namespace

// --- Entries ------------------------------------------------------------------------------------------------------

GUILayoutEntry::GUILayoutEntry(float minW, float maxW, float minH, float maxH, const ::GUIStyle* s)
    : minWidth(minW), maxWidth(maxW), minHeight(minH), maxHeight(maxH) {
    // Inside this constructor the call reaches the entry's own ApplyStyleSettings even when a
    // group is being built, so GUILayoutGroup's constructor has to apply the style a second time.
    ApplyStyleSettings(s != nullptr ? s : NoStyle());
}

GUILayoutEntry::GUILayoutEntry(float minW, float maxW, float minH, float maxH, const ::GUIStyle* s,
                               const GUILayoutOptions& options)
    : minWidth(minW), maxWidth(maxW), minHeight(minH), maxHeight(maxH) {
    // The style as given: only the plain form stands in the none style for a missing one.
    ApplyStyleSettings(s);
    // Options follow the style because a fixed or maximum size has to clear the stretch flag that
    // the style may just have set.
    ApplyOptions(options);
}

// Stretching is taken from the style only on an axis where the style has no fixed size; zero means
// not fixed. The entry keeps a bare pointer, so the style has to live as long as the tree, which
// later events still read.
void GUILayoutEntry::ApplyStyleSettings(const ::GUIStyle* s) {
    if (s == nullptr)
        throw System::NullReferenceException();
    m_Style = s;
    stretchWidth = s->m_FixedWidth == 0.0f && s->m_StretchWidth ? 1 : 0;
    stretchHeight = s->m_FixedHeight == 0.0f && s->m_StretchHeight ? 1 : 0;
}

const ::RectOffset& GUILayoutEntry::margin() const {
    return m_Style != nullptr ? m_Style->m_Margin : NoMargin();
}

// The held type must match exactly and is not converted: a width option that holds an int32_t
// raises InvalidCastException, as unboxing to the wrong type does in script code. IntValue is just
// as strict the other way round.
float GUILayoutOption::FloatValue() const {
    if (const float* v = std::get_if<float>(&value))
        return *v;
    throw System::InvalidCastException();
}
int32_t GUILayoutOption::IntValue() const {
    if (const int32_t* v = std::get_if<int32_t>(&value))
        return *v;
    throw System::InvalidCastException();
}

// Options apply in list order and a later one wins, pulling the other end of the range along.
// Starting from 0 and 0, a minimum of 100 followed by a maximum of 60 ends as 60 to 60, while the
// same two in reverse order end as 100 to 100.
void GUILayoutEntry::ApplyOptions(const GUILayoutOptions& options) {
    for (const GUILayoutOption& o : options) {
        switch (o.type) {
        case GUILayoutOption::fixedWidth: minWidth = maxWidth = o.FloatValue(), stretchWidth = 0; break;
        case GUILayoutOption::fixedHeight: minHeight = maxHeight = o.FloatValue(), stretchHeight = 0; break;
        case GUILayoutOption::minWidth:
            minWidth = o.FloatValue();
            maxWidth = std::max(maxWidth, minWidth);
            break;
        // A maximum also ends stretching, because SetAxis gives a stretching child more than its
        // maximum. A minimum leaves the stretch flag alone.
        case GUILayoutOption::maxWidth:
            maxWidth = o.FloatValue();
            minWidth = std::min(minWidth, maxWidth);
            stretchWidth = 0;
            break;
        case GUILayoutOption::minHeight:
            minHeight = o.FloatValue();
            maxHeight = std::max(maxHeight, minHeight);
            break;
        case GUILayoutOption::maxHeight:
            maxHeight = o.FloatValue();
            minHeight = std::min(minHeight, maxHeight);
            stretchHeight = 0;
            break;
        // The value is a weight and not merely a switch; FlexibleSpace passes 10000. Coming after
        // a fixed or maximum size, this option turns stretching on again.
        case GUILayoutOption::stretchWidth: stretchWidth = o.IntValue(); break;
        case GUILayoutOption::stretchHeight: stretchHeight = o.IntValue(); break;
        default: break;
        }
    }
    // Zero stands for no maximum, here as in the measuring passes, so it is left at zero and not
    // raised to the minimum.
    if (maxWidth != 0 && maxWidth < minWidth)
        maxWidth = minWidth;
    if (maxHeight != 0 && maxHeight < minHeight)
        maxHeight = minHeight;
}

// The entry starts with zero ranges, and zero tells CalcWidth and CalcHeight which ends they still
// have to measure. Ends that the options set are kept.
GUIWordWrapSizer::GUIWordWrapSizer(const ::GUIStyle* s, const ::GUIContent& content, const GUILayoutOptions& options)
    : GUILayoutEntry(0, 0, 0, 0, s), m_Content(content) {
    ApplyOptions(options);
    // These are saved because CalcHeight overwrites minHeight and maxHeight. Without the copies, a
    // first measured height would pass for a limit set by the caller, and a second pass at another
    // width would not measure again.
    m_ForcedMinHeight = minHeight;
    m_ForcedMaxHeight = maxHeight;
}

// Only the ends still at zero are filled in. With a fixed width of 200 both ends are already 200
// and the content is not measured at all.
void GUIWordWrapSizer::CalcWidth() {
    if (minWidth == 0 || maxWidth == 0) {
        float lo = 0, hi = 0;
        m_Style->CalcMinMaxWidth(m_Content, lo, hi);
        if (minWidth == 0)
            minWidth = lo;
        if (maxWidth == 0)
            maxWidth = hi;
    }
}

// Reads rect.width, so SetHorizontal must have placed the entry first. This is why the layout
// finishes all widths before it starts on heights, and why a scroll view that narrows its contents
// has to run this pass again.
void GUIWordWrapSizer::CalcHeight() {
    if (m_ForcedMinHeight == 0 || m_ForcedMaxHeight == 0) {
        const float h = m_Style->CalcHeight(m_Content, rect.width);
        minHeight = m_ForcedMinHeight == 0 ? h : m_ForcedMinHeight;
        maxHeight = m_ForcedMaxHeight == 0 ? h : m_ForcedMaxHeight;
    }
}

// Works out one button size for the whole grid and then the grid's own range. A button size of -1
// means not decided yet; the style's fixed size is tried first, then the options' size shared out
// among the buttons, then the measured contents. The last four lines replace the range that the
// options had set for the grid.
GUIGridSizer::GUIGridSizer(const std::vector<::GUIContent>& contents, int32_t xCountIn, const ::GUIStyle* s,
                           const GUILayoutOptions& options)
    : GUILayoutEntry(0, 0, 0, 0, NoStyle()), count(int32_t(contents.size())), xCount(xCountIn) {
    // Raises on a missing style, before s is read directly further down.
    ApplyStyleSettings(s);
    ApplyOptions(options);
    // Without columns or contents there is nothing to divide by, so the grid keeps just the sizes
    // its options gave.
    if (xCount == 0 || count == 0)
        return;
    // Neighbouring buttons share the larger of the two side margins, and there is one gap fewer
    // than there are columns. With margins of 4 and 6 and three columns the spacing is 6 * 2 = 12,
    // so a fixed grid width of 312 leaves (312 - 12) / 3 = 100 for each button.
    const float spacingX = float(std::max(s->m_Margin.m_Left, s->m_Margin.m_Right) * (xCount - 1));
    const float spacingY = float(std::max(s->m_Margin.m_Top, s->m_Margin.m_Bottom) * (rows() - 1));
    // A fixed size settles both ends, so the matching block below is skipped and a width option on
    // the grid no longer changes its buttons.
    if (s->m_FixedWidth != 0)
        minButtonWidth = maxButtonWidth = s->m_FixedWidth;
    if (s->m_FixedHeight != 0)
        minButtonHeight = maxButtonHeight = s->m_FixedHeight;
    if (minButtonWidth == -1) {
        if (minWidth != 0)
            minButtonWidth = (minWidth - spacingX) / float(xCount);
        if (maxWidth != 0)
            maxButtonWidth = (maxWidth - spacingX) / float(xCount);
    }
    if (minButtonHeight == -1) {
        if (minHeight != 0)
            minButtonHeight = (minHeight - spacingY) / float(rows());
        if (maxHeight != 0)
            maxButtonHeight = (maxHeight - spacingY) / float(rows());
    }
    // Contents are measured only when some end is still open, as this visits every one of them.
    if (minButtonWidth == -1 || maxButtonWidth == -1 || minButtonHeight == -1 || maxButtonHeight == -1) {
        float widest = 0, highest = 0;
        for (const ::GUIContent& content : contents) {
            const Vector2f size = s->CalcSize(content);
            widest = std::max(widest, size.x);
            highest = std::max(highest, size.y);
        }
        // The minimum is settled before the maximum, and each respects the other if it is known.
        // With a maximum button width of 100 and a widest content of 140, the minimum becomes 100
        // and the maximum stays at 100.
        if (minButtonWidth == -1)
            minButtonWidth = maxButtonWidth != -1 ? std::min(widest, maxButtonWidth) : widest;
        if (maxButtonWidth == -1)
            maxButtonWidth = minButtonWidth != -1 ? std::max(widest, minButtonWidth) : widest;
        if (minButtonHeight == -1)
            minButtonHeight = maxButtonHeight != -1 ? std::min(highest, maxButtonHeight) : highest;
        if (maxButtonHeight == -1) {
            // The measured height does not enter here: without options the buttons' maximum is their minimum.
            maxButtonHeight = std::max(minButtonHeight, maxHeight);
            maxHeight = maxButtonHeight;
        }
    }
    minWidth = spacingX + minButtonWidth * float(xCount);
    maxWidth = spacingX + maxButtonWidth * float(xCount);
    minHeight = spacingY + minButtonHeight * float(rows());
    maxHeight = spacingY + maxButtonHeight * float(rows());
}

// --- Groups -------------------------------------------------------------------------------------------------------

GUILayoutGroup::GUILayoutGroup() : GUILayoutEntry(0, 0, 0, 0, NoStyle()) {}

GUILayoutGroup::GUILayoutGroup(const ::GUIStyle* s, const GUILayoutOptions& options)
    : GUILayoutEntry(0, 0, 0, 0, s) {
    // Runs the group's own version, which the base constructor could not reach and which also
    // fills m_Margin.
    ApplyStyleSettings(s != nullptr ? s : NoStyle());
    ApplyOptions(options);
}

void GUILayoutGroup::ApplyStyleSettings(const ::GUIStyle* s) {
    GUILayoutEntry::ApplyStyleSettings(s);
    // A copy, because measuring a group in the none style replaces these margins with those of its
    // children; the shared style itself must not change.
    m_Margin = s->m_Margin;
}

void GUILayoutGroup::ApplyOptions(const GUILayoutOptions& options) {
    GUILayoutEntry::ApplyOptions(options);
    for (const GUILayoutOption& o : options) {
        switch (o.type) {
        case GUILayoutOption::fixedWidth:
        case GUILayoutOption::minWidth:
        case GUILayoutOption::maxWidth: userSpecifiedHeight = true; break;
        case GUILayoutOption::fixedHeight:
        case GUILayoutOption::minHeight:
        case GUILayoutOption::maxHeight: userSpecifiedWidth = true; break;
        case GUILayoutOption::spacing: spacing = float(o.IntValue()); break;
        default: break;
        }
    }
}

// The current depth in spaces, shared by nested ToString calls so that a child knows how far to
// move in without a parameter.
int32_t GUILayoutEntry::indent = 0;
const Rectf GUILayoutEntry::kDummyRect(0, 0, 1, 1);

namespace {
// Holds the one style whose address marks an entry as a space. It is made on first use and then
// kept, so the address that IsSpace compares with stays the same for trees built earlier.
Ref<GUIStyle>& SpaceStyleSlot() {
    static Ref<GUIStyle> s_SpaceStyle;
    if (s_SpaceStyle == nullptr)
        s_SpaceStyle = MakeRef<GUIStyle>();
    return s_SpaceStyle;
}
} // namespace

bool GUILayoutEntry::IsSpace() const {
    return m_Style != nullptr && m_Style == SpaceStyleSlot()->m_Ptr.get();
}

Ref<GUIStyle> GUILayoutUtility::spaceStyle() {
    Ref<GUIStyle>& style = SpaceStyleSlot();
    // Set on each call, so an entry built with this style starts without horizontal stretch and
    // expands only when an option asks for it.
    style->set_stretchWidth(false);
    return style;
}

namespace {
std::string FloatText(float value) {
    return System::Single::ToString(value).ToUTF8();
}
// Edges are printed as start and end, not as start and size: an entry at x 10 with width 100 reads
// "x:10-110". A plus sign after a range marks an axis that stretches.
std::string EntryText(const GUILayoutEntry& entry) {
    const std::string styleName = entry.m_Style != nullptr ? entry.m_Style->m_Name : std::string("NULL");
    const Rectf& r = entry.rect;
    return std::string(size_t(std::max(GUILayoutEntry::indent, 0)), ' ') + entry.TypeName() + "-" + styleName +
           " (x:" + FloatText(r.x) + "-" + FloatText(r.x + r.width) + ", y:" + FloatText(r.y) + "-" +
           FloatText(r.y + r.height) + ")   -   W: " + FloatText(entry.minWidth) + "-" + FloatText(entry.maxWidth) +
           (entry.stretchWidth != 0 ? "+" : "") + ", H: " + FloatText(entry.minHeight) + "-" +
           FloatText(entry.maxHeight) + (entry.stretchHeight != 0 ? "+" : "");
}
} // namespace

System::String GUILayoutEntry::ToString() const {
    return System::String::FromUTF8(EntryText(*this));
}

System::String GUILayoutGroup::ToString() const {
    const int32_t atEntry = indent;
    std::string text = std::string(size_t(std::max(atEntry, 0)), ' ') + EntryText(*this) +
                       " Margins: " + FloatText(childMinHeight) + " {\n";
    // The children read indent in their own ToString, so it is raised before the loop and lowered
    // again after the closing brace has been added.
    indent += 4;
    for (const auto& child : entries)
        text += child->ToString().ToUTF8() + "\n";
    text += std::string(size_t(std::max(atEntry, 0)), ' ') + "}";
    indent -= 4;
    return System::String::FromUTF8(text);
}

// Hands out the entries in the order in which the Layout event added them. If that event added two
// controls and a later one asks for a third, the cursor stands at 2 and the call raises
// ArgumentException; the cursor does not move in that case.
GUILayoutEntry& GUILayoutGroup::GetNext() {
    if (cursor < int32_t(entries.size()))
        return *entries[size_t(cursor++)];
    throw System::ArgumentException(System::String::FromUTF8(
        "Getting control " + std::to_string(cursor) + "'s position in a group with only " +
        std::to_string(entries.size()) + " controls when doing " + EventTypeName(LayoutEventType()) +
        "\nAborting"));
}

Rectf GUILayoutGroup::GetLast() const {
    // The cursor points past the entry read last. At zero nothing has been read from this group
    // yet, so the dummy rectangle stands in.
    if (cursor == 0 || cursor > int32_t(entries.size()))
        return kDummyRect;
    return entries[size_t(cursor - 1)]->rect;
}

// One axis of the measuring pass; `horizontal` selects widths.
void GUILayoutGroup::CalcAxis(bool horizontal) {
    // Measures the children first and derives this group's range from them. The children's sums
    // and stretch count stay in the child* and stretchableCount fields, where SetAxis later reads
    // them, so this pass must run before SetAxis on the same axis.
    float& gMin = horizontal ? minWidth : minHeight;
    float& gMax = horizontal ? maxWidth : maxHeight;
    int32_t& gStretch = horizontal ? stretchWidth : stretchHeight;
    float& cMin = horizontal ? childMinWidth : childMinHeight;
    float& cMax = horizontal ? childMaxWidth : childMaxHeight;
    int32_t& count = horizontal ? stretchableCountX : stretchableCountY;
    const ::GUIStyle& s = m_Style != nullptr ? *m_Style : *NoStyle();
    const int lead = horizontal ? s.m_Padding.m_Left : s.m_Padding.m_Top;
    const int trail = horizontal ? s.m_Padding.m_Right : s.m_Padding.m_Bottom;
    auto leading = [&](const ::RectOffset& m) { return horizontal ? m.m_Left : m.m_Top; };
    auto trailing = [&](const ::RectOffset& m) { return horizontal ? m.m_Right : m.m_Bottom; };
    auto childMin = [&](const GUILayoutEntry& e) { return horizontal ? e.minWidth : e.minHeight; };
    auto childMax = [&](const GUILayoutEntry& e) { return horizontal ? e.maxWidth : e.maxHeight; };
    auto childStretch = [&](const GUILayoutEntry& e) { return horizontal ? e.stretchWidth : e.stretchHeight; };

    // An empty group takes the room of its padding and nothing else. This replaces a size set by
    // options and returns before the style's fixed size is looked at.
    if (entries.empty()) {
        gMin = gMax = float(lead + trail);
        return;
    }
    cMin = cMax = 0;
    count = 0;
    int leadMargin = 0, trailMargin = 0;
    // True along the direction in which the children follow one another: widths in a row, heights
    // in a column. There sizes add up; across it the largest child decides.
    const bool mainAxis = horizontal ? !isVertical : isVertical;
    if (mainAxis) {
        int lastMargin = 0;
        bool first = true;
        bool firstEntry = true;
        for (auto& child : entries) {
            if (horizontal)
                child->CalcWidth();
            else
                child->CalcHeight();
            const ::RectOffset& m = child->margin();
            if (firstEntry)
                leadMargin = leading(m), firstEntry = false;
            if (!child->IsSpace()) {
                // Adjoining margins overlap, so the gap is the larger one and not the sum. Two
                // controls 50 wide with margins of 4 on both sides give 50 + 4 + 50 = 104; the
                // outer margins are left to the padding step below.
                const int gap = first ? 0 : std::max(lastMargin, leading(m));
                cMin += float(gap) + (childMin(*child) + spacing);
                cMax += float(gap) + (childMax(*child) + spacing);
                lastMargin = trailing(m);
                first = false;
            } else {
                // A space adds its bare size and leaves lastMargin alone, so the controls on both
                // sides of it still share one margin. With widths of 50, facing margins of 4 and 6
                // and a space of 10, the sum is 50 + 10 + 6 + 50 = 116.
                cMin += childMin(*child);
                cMax += childMax(*child);
            }
            count += childStretch(*child);
        }
        // Each control added one spacing, but there is one gap fewer than there are controls.
        cMin -= spacing;
        cMax -= spacing;
        trailMargin = lastMargin;
    } else {
        bool first = true;
        for (auto& child : entries) {
            if (horizontal)
                child->CalcWidth();
            else
                child->CalcHeight();
            const ::RectOffset& m = child->margin();
            if (!child->IsSpace()) {
                // The smallest margin on each side is the one that all children have in common, so
                // that is the part the group can pass outwards as its own.
                if (first)
                    leadMargin = leading(m), trailMargin = trailing(m), first = false;
                else
                    leadMargin = std::min(leadMargin, leading(m)), trailMargin = std::min(trailMargin, trailing(m));
                if (horizontal) {
                    cMin = std::max(cMin, childMin(*child) + float(m.m_Left + m.m_Right));
                    cMax = std::max(cMax, childMax(*child) + float(m.m_Left + m.m_Right));
                } else {
                    cMin = std::max(cMin, childMin(*child));
                    cMax = std::max(cMax, childMax(*child));
                }
            }
            count += childStretch(*child);
        }
        // Takes the common margins off again, as the step below accounts for them. A child 100
        // wide with margins of 4 and one 80 wide with margins of 10 need 108 and 100; the larger,
        // less 4 + 4, leaves 100.
        if (horizontal) {
            cMin -= float(leadMargin + trailMargin);
            cMax -= float(leadMargin + trailMargin);
        }
    }
    float leadPad = 0, trailPad = 0;
    const bool userSpecified = horizontal ? userSpecifiedWidth : userSpecifiedHeight;
    // A group with a style keeps the margins inside: padding and child margin overlap, and the
    // larger counts. A group in the none style passes the child margins on as its own, so that
    // wrapping controls in plain groups adds no room around them.
    if (m_Style != NoStyle() || userSpecified) {
        leadPad = float(std::max(lead, leadMargin));
        trailPad = float(std::max(trail, trailMargin));
    } else {
        if (horizontal)
            m_Margin.m_Left = leadMargin, m_Margin.m_Right = trailMargin;
        else
            m_Margin.m_Top = leadMargin, m_Margin.m_Bottom = trailMargin;
    }
    // A minimum from the options stays in force when the children need less, and grows when they
    // need more.
    gMin = std::max(gMin, leadPad + cMin + trailPad);
    // Without a maximum the group takes its children's maximum and inherits their stretch weights,
    // plus one if its own style stretches. A maximum that is already set rules out stretching.
    if (gMax == 0) {
        gStretch += count + ((horizontal ? s.m_StretchWidth : s.m_StretchHeight) ? 1 : 0);
        gMax = leadPad + cMax + trailPad;
    } else {
        gStretch = 0;
    }
    gMax = std::max(gMax, gMin);
    // The style's fixed size comes last because it overrides the children, the padding and the
    // options alike.
    const float fixed = horizontal ? s.m_FixedWidth : s.m_FixedHeight;
    if (fixed != 0) {
        gMin = gMax = fixed;
        gStretch = 0;
    }
}

// Stores the slot given by the parent and then divides it among the children, which recurse
// through SetHorizontal or SetVertical. It relies on the ranges and sums that CalcAxis left for
// the same axis.
void GUILayoutGroup::SetAxis(bool horizontal, float origin, float size) {
    if (horizontal)
        rect.x = origin, rect.width = size;
    else
        rect.y = origin, rect.height = size;
    if (entries.empty())
        return;
    // Groups drawn inside a clip of their own, such as areas, scroll views and windows, number
    // their children's coordinates from zero. The group's own rectangle has already been stored
    // with its outer origin.
    if (resetCoords)
        origin = 0;
    const ::GUIStyle& s = m_Style != nullptr ? *m_Style : *NoStyle();
    auto leading = [&](const ::RectOffset& m) { return horizontal ? m.m_Left : m.m_Top; };
    auto trailing = [&](const ::RectOffset& m) { return horizontal ? m.m_Right : m.m_Bottom; };
    auto childMin = [&](const GUILayoutEntry& e) { return horizontal ? e.minWidth : e.minHeight; };
    auto childMax = [&](const GUILayoutEntry& e) { return horizontal ? e.maxWidth : e.maxHeight; };
    auto childStretch = [&](const GUILayoutEntry& e) { return horizontal ? e.stretchWidth : e.stretchHeight; };
    auto place = [&](GUILayoutEntry& e, float o, float sz) {
        if (horizontal)
            e.SetHorizontal(o, sz);
        else
            e.SetVertical(o, sz);
    };
    const ::RectOffset& pad = s.m_Padding;
    const bool mainAxis = horizontal ? !isVertical : isVertical;
    if (!mainAxis) {
        // Across the main axis every child is offered the full room between the edges. One that
        // stretches takes all of it, and any other is held to its own range.
        if (m_Style != NoStyle()) {
            for (auto& child : entries) {
                const ::RectOffset& m = child->margin();
                const float l = float(std::max(leading(pad), leading(m)));
                const float r = float(std::max(trailing(pad), trailing(m)));
                const float avail = size - r - l;
                place(*child, origin + l,
                      childStretch(*child) != 0 ? avail : ClampLayout(avail, childMin(*child), childMax(*child)));
            }
        } else {
            // In a none-style group m_Margin lies outside the rectangle, so it is added back
            // before each child's own margin is taken off. At origin 4, size 100 and group margins
            // of 4, the room runs from 0 over 108: a stretching child with margins of 4 gets 4 and
            // 100, one with margins of 10 gets 10 and 88.
            const float available = size + float(leading(m_Margin) + trailing(m_Margin));
            const float start = origin - float(leading(m_Margin));
            for (auto& child : entries) {
                const ::RectOffset& m = child->margin();
                const float avail = available - float(leading(m) + trailing(m));
                place(*child, start + float(leading(m)),
                      childStretch(*child) != 0 ? avail : ClampLayout(avail, childMin(*child), childMax(*child)));
            }
        }
        return;
    }
    // Uses the same overlap of padding and outer margins as CalcAxis, this time read from the
    // first and the last child.
    if (m_Style != NoStyle()) {
        const float l = float(std::max(leading(pad), leading(entries.front()->margin())));
        const float r = float(std::max(trailing(pad), trailing(entries.back()->margin())));
        origin += l;
        size -= r + l;
    }
    size -= spacing * float(entries.size() - 1);
    const float cMin = horizontal ? childMinWidth : childMinHeight;
    const float cMax = horizontal ? childMaxWidth : childMaxHeight;
    const int32_t count = horizontal ? stretchableCountX : stretchableCountY;
    float t = 0;
    // t says how far the children move from minimum to maximum. With sums of 100 and 300 and a
    // size of 200, t is 0.5, and a child with a range of 40 to 120 gets 80. Equal sums skip the
    // division. Below the minimum t stays at 0, so the children keep their minimum sizes and run
    // past the end.
    if (cMin != cMax) {
        t = (size - cMin) / (cMax - cMin);
        t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    }
    // Room beyond the maximum goes to stretching children by weight. With a size of 400, a maximum
    // of 300 and a total weight of 2, each unit of weight adds 50; with no weight the room stays
    // empty.
    const float extra = size > cMax && count >= 1 ? (size - cMax) / float(count) : 0.0f;
    int lastMargin = 0;
    bool first = true;
    for (auto& child : entries) {
        const float sz = childMin(*child) + (childMax(*child) - childMin(*child)) * t + extra * float(childStretch(*child));
        if (!child->IsSpace()) {
            const ::RectOffset& m = child->margin();
            origin += first ? 0.0f : float(std::max(lastMargin, leading(m)));
            lastMargin = trailing(m);
            first = false;
        }
        // Only the placed values are rounded, while origin goes on unrounded, so errors do not
        // pile up. Three children of 33.4 without gaps start at 0, 33 and 67; adding up rounded
        // sizes would put the third at 66.
        place(*child, RoundAway(origin), RoundAway(sz));
        origin += sz + spacing;
    }
}

// --- Scroll groups ------------------------------------------------------------------------------------------------

float GUIScrollGroup::HorizontalBarRoom() const {
    // The bar's room is its thickness plus the margin on the side that faces the contents: the top
    // for a horizontal bar, the left for a vertical one. Without a bar style no room is kept.
    if (horizontalScrollbar == nullptr)
        return 0.0f;
    const ::GUIStyle& bar = *horizontalScrollbar->m_Ptr;
    return bar.m_FixedHeight + float(bar.m_Margin.m_Top);
}
float GUIScrollGroup::VerticalBarRoom() const {
    if (verticalScrollbar == nullptr)
        return 0.0f;
    const ::GUIStyle& bar = *verticalScrollbar->m_Ptr;
    return bar.m_FixedWidth + float(bar.m_Margin.m_Left);
}

void GUIScrollGroup::CalcWidth() {
    const float savedMin = minWidth, savedMax = maxWidth;
    // The options' limits are set aside so that the base pass measures the contents alone. Its
    // result is kept in calcMinWidth and calcMaxWidth, which SetHorizontal compares with the room
    // on offer.
    if (allowHorizontalScroll)
        minWidth = maxWidth = 0;
    GUILayoutGroup::CalcWidth();
    calcMinWidth = minWidth, calcMaxWidth = maxWidth;
    if (allowHorizontalScroll) {
        // A scrolling view may become much narrower than its contents: with contents 500 wide,
        // calcMinWidth is 500 but minWidth only 32. Limits from the options are put back after
        // this and win.
        if (minWidth > 32)
            minWidth = 32;
        if (savedMin != 0)
            minWidth = savedMin;
        if (savedMax != 0) {
            maxWidth = savedMax;
            stretchWidth = 0;
        }
    }
}

void GUIScrollGroup::SetHorizontal(float x, float width) {
    // Room for a vertical bar is taken off only if that bar is already known to be needed at this
    // point.
    const float w = needsVerticalScrollbar ? width - VerticalBarRoom() : width;
    if (allowHorizontalScroll && w < calcMinWidth) {
        needsHorizontalScrollbar = true;
        minWidth = calcMinWidth, maxWidth = calcMaxWidth;
        // The children are placed over the full width of the contents, which also sets rect.width
        // to that value. The next line puts back the visible width, and clientWidth keeps the
        // scrolled one: for a view of 200 over contents of 500 they are 200 and 500.
        GUILayoutGroup::SetHorizontal(x, calcMinWidth);
        rect.width = width;
        clientWidth = calcMinWidth;
    } else {
        needsHorizontalScrollbar = false;
        if (allowHorizontalScroll)
            minWidth = calcMinWidth, maxWidth = calcMaxWidth;
        GUILayoutGroup::SetHorizontal(x, w);
        rect.width = width;
        clientWidth = w;
    }
}

void GUIScrollGroup::CalcHeight() {
    const float savedMin = minHeight, savedMax = maxHeight;
    if (allowVerticalScroll)
        minHeight = maxHeight = 0;
    GUILayoutGroup::CalcHeight();
    // Stored before the bar's room is added, so calcMinHeight is the height of the contents alone.
    // needsHorizontalScrollbar is already settled here because SetHorizontal ran earlier.
    calcMinHeight = minHeight, calcMaxHeight = maxHeight;
    if (needsHorizontalScrollbar) {
        minHeight += HorizontalBarRoom();
        maxHeight += HorizontalBarRoom();
    }
    if (allowVerticalScroll) {
        if (minHeight > 32)
            minHeight = 32;
        if (savedMin != 0)
            minHeight = savedMin;
        if (savedMax != 0) {
            maxHeight = savedMax;
            stretchHeight = 0;
        }
    }
}

void GUIScrollGroup::SetVertical(float y, float height) {
    float h = height;
    if (needsHorizontalScrollbar)
        h -= HorizontalBarRoom();
    if (allowVerticalScroll && h < calcMinHeight) {
        // Contents that are too tall need a vertical bar, and the bar takes width. The widths are
        // therefore placed again in the narrower room and the heights measured again, since
        // wrapped text may have become taller. The contents are not squeezed below calcMinWidth.
        if (!needsHorizontalScrollbar && !needsVerticalScrollbar) {
            clientWidth = rect.width - VerticalBarRoom();
            if (clientWidth < calcMinWidth)
                clientWidth = calcMinWidth;
            const float width = rect.width;
            SetHorizontal(rect.x, clientWidth);
            CalcHeight();
            // The repeated SetHorizontal left the narrowed width in rect, but the view still
            // covers its full slot, bar included.
            rect.width = width;
        }
        const float savedMin = minHeight, savedMax = maxHeight;
        minHeight = calcMinHeight, maxHeight = calcMaxHeight;
        GUILayoutGroup::SetVertical(y, calcMinHeight);
        minHeight = savedMin, maxHeight = savedMax;
        // As with the widths, the base pass stored the height of the contents. rect returns to the
        // visible height, and clientHeight is what BeginScrollView hands on as the size of the
        // scrolled area.
        rect.height = height;
        clientHeight = calcMinHeight;
    } else {
        if (allowVerticalScroll)
            minHeight = calcMinHeight, maxHeight = calcMaxHeight;
        GUILayoutGroup::SetVertical(y, h);
        rect.height = height;
        clientHeight = h;
    }
}

// --- GUILayoutUtility ---------------------------------------------------------------------------------------------

LayoutCache& GUILayoutUtility::current() {
    return Caches().current;
}

// An unknown ID gets a new entry through the map's operator[]. The working cache copies the
// entry's pointers, so both then refer to the same tree and stack. The returned reference survives
// later insertions into the map, but not ClearCaches.
LayoutCache& GUILayoutUtility::SelectIDList(int32_t instanceID, bool isWindow) {
    LayoutCaches& caches = Caches();
    LayoutCache& cache = isWindow ? caches.windows[instanceID] : caches.behaviours[instanceID];
    caches.current.topLevel = cache.topLevel;
    caches.current.layoutGroups = cache.layoutGroups;
    caches.current.windows = cache.windows;
    return cache;
}

void GUILayoutUtility::ClearCaches() {
    LayoutCaches& caches = Caches();
    caches.behaviours.clear();
    caches.windows.clear();
    caches.current = LayoutCache();
}

namespace {
// A new tree for the cache: its root the working cache's innermost group and the only open one, and no free groups.
void StartTree(LayoutCache& cache, std::shared_ptr<GUILayoutGroup> root) {
    LayoutCache& c = GUILayoutUtility::current();
    cache.topLevel = c.topLevel = root;
    // The stack is emptied in place and not replaced, because SelectIDList has made the stored
    // cache and the working cache share it. The stored cache thus sees the new root without an
    // assignment of its own.
    c.layoutGroups->clear();
    c.layoutGroups->push_back(std::move(root));
    cache.windows = c.windows = std::make_shared<GUILayoutGroup>();
}
// Outside the Layout event the working cache replays the stored tree of the last one.
void ReplayTree(const LayoutCache& cache) {
    LayoutCache& c = GUILayoutUtility::current();
    c.topLevel = cache.topLevel;
    c.layoutGroups = cache.layoutGroups;
    c.windows = cache.windows;
}
} // namespace

// Each Layout event builds a fresh tree, since the controls may differ from those of the last one.
// Other events bring back the tree stored under the same ID.
void GUILayoutUtility::Begin(int32_t instanceID) {
    LayoutCache& cache = SelectIDList(instanceID, false);
    if (LayoutEventType() == kLayoutEvent)
        StartTree(cache, std::make_shared<GUILayoutGroup>());
    else
        ReplayTree(cache);
}

// The style and options count in the Layout event alone; in other events the replayed root still
// has what it was given then.
void GUILayoutUtility::BeginWindow(int32_t windowID, const ::GUIStyle* style, const GUILayoutOptions& options) {
    LayoutCache& cache = SelectIDList(windowID, true);
    if (LayoutEventType() == kLayoutEvent) {
        auto root = std::make_shared<GUILayoutGroup>();
        root->set_style(style);
        // Only a layouted window marks its group as a window (its layout then moves the window).
        root->windowID = windowID;
        root->ApplyOptions(options);
        StartTree(cache, std::move(root));
    } else {
        ReplayTree(cache);
    }
}

namespace {
// --- the native halves of GUILayoutUtility's internal calls: the window list's rectangles

Rect GUILayoutUtility_Internal_GetWindowRect(int32_t windowID) {
    const Rectf r = GetWindowRect(GetGUIState(), windowID);
    return Rect(r.x, r.y, r.width, r.height);
}
void GUILayoutUtility_Internal_MoveWindow(int32_t windowID, const Rect* rect) {
    MoveWindow(GetGUIState(), windowID, Rectf(rect->m_XMin, rect->m_YMin, rect->m_Width, rect->m_Height));
}
} // namespace

void GUILayoutUtility::LayoutSingleGroup(GUILayoutGroup& group) {
    if (!group.isWindow) {
        // The bounds the group had before measuring hold it: an area keeps exactly its size, however wide or tall
        // its contents are.
        const float minWidth = group.minWidth, maxWidth = group.maxWidth;
        // The range saved above holds the result, not the measurement: for an area 200 wide with
        // contents 500 wide, the clamp to 200 and 200 gives 200. The height follows once the
        // children have their widths.
        group.CalcWidth();
        group.SetHorizontal(group.rect.x, ClampLayout(group.maxWidth, minWidth, maxWidth));
        const float minHeight = group.minHeight, maxHeight = group.maxHeight;
        group.CalcHeight();
        group.SetVertical(group.rect.y, ClampLayout(group.maxHeight, minHeight, maxHeight));
        return;
    }
    static InternalCall<Rect (*)(int32_t)> s_GetWindowRect(
        "TavroEngine.GUILayoutUtility::Internal_GetWindowRect(System.Int32)");
    static InternalCall<void (*)(int32_t, const Rect*)> s_MoveWindow(
        "TavroEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow(System.Int32,TavroEngine.Rect&)");
    group.CalcWidth();
    // A window starts from its current size and is brought into the range just measured, unlike an
    // area, whose range is saved before measuring. A window 120 wide whose group needs 200 to 300
    // grows to 200, and the result is sent back to the window list.
    const Rect windowRect = s_GetWindowRect.Get()(group.windowID);
    group.SetHorizontal(windowRect.m_XMin, ClampLayout(windowRect.m_Width, group.minWidth, group.maxWidth));
    group.CalcHeight();
    group.SetVertical(windowRect.m_YMin, ClampLayout(windowRect.m_Height, group.minHeight, group.maxHeight));
    const Rect moved(group.rect.x, group.rect.y, group.rect.width, group.rect.height);
    s_MoveWindow.Get()(group.windowID, &moved);
}

void GUILayoutUtility::Layout() {
    LayoutCache& c = current();
    GUILayoutGroup& top = *c.topLevel;
    // A windowID of -1 marks a root that belongs to no window. Such a root starts at the origin
    // and takes its contents' maximum, limited by the target's size: contents 300 wide on a target
    // of 800 get 300.
    if (top.windowID == -1) {
        top.CalcWidth();
        top.SetHorizontal(0, std::min(ScreenWidth(), top.maxWidth));
        top.CalcHeight();
        top.SetVertical(0, std::min(ScreenHeight(), top.maxHeight));
    } else {
        LayoutSingleGroup(top);
    }
    // Areas are laid out on their own and do not influence the root or one another.
    LayoutFreeGroup(*c.windows);
}

void GUILayoutUtility::LayoutFreeGroup(GUILayoutGroup& freeGroup) {
    for (auto& entry : freeGroup.entries)
        if (auto* group = dynamic_cast<GUILayoutGroup*>(entry.get()))
            LayoutSingleGroup(*group);
    // The areas are read back in order by BeginLayoutArea in the following events, so the cursor
    // has to return to the first one.
    freeGroup.ResetCursor();
}

Rect GUILayoutUtility::GetRect(GUIContent* content, GUIStyle* style, const GUILayoutOptions& options) {
    GUILayoutGroup& group = *current().topLevel;
    // Once an event is used, the rest of the pass neither adds to the tree nor moves the cursor,
    // and the controls get the dummy rectangle.
    if (LayoutEventType() == kUsedEvent)
        return kDummyRect();
    if (LayoutEventType() == kLayoutEvent) {
        GUIUtility::CheckOnGUI();
        const ::GUIStyle* s = NativeStyleOrRaise(style);
        const ::GUIContent& native = GUIContent::FromManaged(content);
        // Only a style whose height follows from its width measures at the width the layout gives it.
        if (s->m_FixedHeight == 0 && s->m_WordWrap && s->m_ImagePosition != kImageOnly) {
            group.Add(std::make_shared<GUIWordWrapSizer>(s, native, options));
        } else {
            // The size does not depend on the width given later, so it is measured at once and
            // serves as both minimum and maximum; the options may still change it.
            const Vector2f size = s->CalcSize(native);
            group.Add(std::make_shared<GUILayoutEntry>(size.x, size.x, size.y, size.y, s, options));
        }
        // The real position is known only after the whole tree has been measured, so the Layout
        // event has none to offer yet.
        return kDummyRect();
    }
    return ToRect(group.GetNext().rect);
}

Rect GUILayoutUtility::GetRect(float width, float height, GUIStyle* style, const GUILayoutOptions& options) {
    GUILayoutGroup& group = *current().topLevel;
    if (LayoutEventType() == kUsedEvent)
        return kDummyRect();
    if (LayoutEventType() == kLayoutEvent) {
        const ::GUIStyle* s = NativeStyleOrRaise(style);
        // The given size serves as both ends of the range and nothing is measured. Space and
        // FlexibleSpace come through here too.
        group.Add(std::make_shared<GUILayoutEntry>(width, width, height, height, s, options));
        return kDummyRect();
    }
    return ToRect(group.GetNext().rect);
}

Rect GUILayoutUtility::GetGridRect(const std::vector<::GUIContent>& contents, int32_t xCount, GUIStyle* style,
                                   const GUILayoutOptions& options) {
    GUILayoutGroup& group = *current().topLevel;
    if (LayoutEventType() == kUsedEvent)
        return kDummyRect();
    if (LayoutEventType() == kLayoutEvent) {
        const ::GUIStyle* s = NativeStyleOrRaise(style);
        group.Add(std::make_shared<GUIGridSizer>(contents, xCount, s, options));
        return Rect(0, 0, 0, 0);
    }
    return ToRect(group.GetNext().rect);
}

Rect GUILayoutUtility::GetLastRect() {
    if (LayoutEventType() == kLayoutEvent)
        return kDummyRect();
    // Reads from the innermost open group. Directly after a group is begun this gives the dummy
    // rectangle, as its cursor is at zero; after the group ends it gives the rectangle of the
    // group itself.
    return ToRect(current().topLevel->GetLast());
}

// layoutType is a factory function. A null factory, or one whose product is not a GUILayoutGroup,
// ends in the same ArgumentException, so the callers get a usable group or none at all.
std::shared_ptr<GUILayoutGroup> GUILayoutUtility::CreateGUILayoutGroupInstanceOfType(LayoutType layoutType) {
    std::shared_ptr<GUILayoutGroup> group =
        layoutType != nullptr ? std::dynamic_pointer_cast<GUILayoutGroup>(layoutType()) : nullptr;
    if (group == nullptr)
        throw System::ArgumentException(System::String(u"LayoutType needs to be of type GUILayoutGroup"));
    return group;
}

std::shared_ptr<GUILayoutGroup> GUILayoutUtility::BeginLayoutGroup(GUIStyle* style, const GUILayoutOptions& options,
                                                                   LayoutType layoutType) {
    LayoutCache& c = current();
    std::shared_ptr<GUILayoutGroup> group;
    // A used event builds a new group too (the controls after the one that used it may differ from the tree), and
    // adds it after the laid-out entries, where no later pass of this frame reads it.
    if (LayoutEventType() == kLayoutEvent || LayoutEventType() == kUsedEvent) {
        group = CreateGUILayoutGroupInstanceOfType(layoutType);
        group->set_style(NativeStyleOrRaise(style));
        group->ApplyOptions(options);
        c.topLevel->Add(group);
    } else {
        c.topLevel->GetNext();
        // GetNext answers a plain reference, but the stack needs shared ownership, so the entry
        // just passed is fetched again at cursor - 1. The call before it still matters: it moves
        // the cursor and checks the bounds.
        group = std::dynamic_pointer_cast<GUILayoutGroup>(c.topLevel->entries[size_t(c.topLevel->cursor - 1)]);
        if (group == nullptr)
            ThrowMismatchedGroup();
        // The group's own controls are about to be read in this event, starting again from its
        // first entry.
        group->ResetCursor();
    }
    // topLevel is kept equal to the last group on the stack. EndLayoutGroup relies on this when it
    // returns to the enclosing group.
    c.layoutGroups->push_back(group);
    c.topLevel = group;
    return group;
}

void GUILayoutUtility::EndLayoutGroup() {
    LayoutCache& c = current();
    // An End without its Begin fails the pass as popping past the root would; the root itself stays, so the
    // cache's later events still have their tree to read.
    if (c.layoutGroups->size() <= 1)
        throw System::InvalidOperationException(System::String(u"Stack empty."));
    c.layoutGroups->pop_back();
    c.topLevel = c.layoutGroups->back();
}

// Works like BeginLayoutGroup, but the group joins the windows list and not the enclosing group,
// so an area takes no room among the controls around it. It goes on the same stack, so
// EndLayoutGroup closes it in the same way.
std::shared_ptr<GUILayoutGroup> GUILayoutUtility::BeginLayoutArea(GUIStyle* style, LayoutType layoutType) {
    LayoutCache& c = current();
    std::shared_ptr<GUILayoutGroup> group;
    if (LayoutEventType() == kLayoutEvent || LayoutEventType() == kUsedEvent) {
        group = CreateGUILayoutGroupInstanceOfType(layoutType);
        group->set_style(NativeStyleOrRaise(style));
        c.windows->Add(group);
    } else {
        c.windows->GetNext();
        group = std::dynamic_pointer_cast<GUILayoutGroup>(c.windows->entries[size_t(c.windows->cursor - 1)]);
        if (group == nullptr)
            ThrowMismatchedGroup();
        group->ResetCursor();
    }
    c.layoutGroups->push_back(group);
    c.topLevel = group;
    return group;
}

// --- GUILayout ----------------------------------------------------------------------------------------------------

namespace {
Obj<GUISkin> LayoutSkin() {
    return GUI::skin();
}
} // namespace

void GUILayout::DoLabel(GUIContent* content, GUIStyle* style, const GUILayoutOptions& options) {
    GUI::Label(GUILayoutUtility::GetRect(content, style, options), content, style);
}
bool GUILayout::DoButton(GUIContent* content, GUIStyle* style, const GUILayoutOptions& options) {
    return GUI::Button(GUILayoutUtility::GetRect(content, style, options), content, style);
}
bool GUILayout::DoToggle(bool value, GUIContent* content, GUIStyle* style, const GUILayoutOptions& options) {
    return GUI::Toggle(GUILayoutUtility::GetRect(content, style, options), value, content, style);
}
float GUILayout::DoHorizontalSlider(float value, float leftValue, float rightValue, GUIStyle* slider, GUIStyle* thumb,
                                    const GUILayoutOptions& options) {
    // A slider has no text of its own, so a sample text gives its rectangle a size.
    const Rect r = GUILayoutUtility::GetRect(GUIContent::Temp(System::String(u"mmmm")).Get(), slider, options);
    return GUI::HorizontalSlider(r, value, leftValue, rightValue, slider, thumb);
}

void GUILayout::Label(System::String text, const GUILayoutOptions& options) {
    // The Refs made here are temporaries that live until the end of the whole statement, so the
    // bare pointers stay valid throughout DoLabel. The other one-line forms work in the same way.
    DoLabel(GUIContent::Temp(std::move(text)).Get(), LayoutSkin()->label().Get(), options);
}
void GUILayout::Label(GUIContent* content, const GUILayoutOptions& options) {
    DoLabel(content, LayoutSkin()->label().Get(), options);
}
void GUILayout::Label(Obj<TavroEngine::Object> image, const GUILayoutOptions& options) {
    DoLabel(GUIContent::Temp(std::move(image)).Get(), LayoutSkin()->label().Get(), options);
}
void GUILayout::Label(System::String text, GUIStyle* style, const GUILayoutOptions& options) {
    DoLabel(GUIContent::Temp(std::move(text)).Get(), style, options);
}
void GUILayout::Box(System::String text, const GUILayoutOptions& options) {
    // Style and content are held in locals because their bare pointers are used in two statements:
    // first to measure, then to draw.
    Ref<GUIStyle> style = LayoutSkin()->box();
    Ref<GUIContent> content = GUIContent::Temp(std::move(text));
    const Rect r = GUILayoutUtility::GetRect(content.Get(), style.Get(), options);
    GUI::Box(r, content.Get(), style.Get());
}
bool GUILayout::Button(System::String text, const GUILayoutOptions& options) {
    return DoButton(GUIContent::Temp(std::move(text)).Get(), LayoutSkin()->button().Get(), options);
}
bool GUILayout::RepeatButton(System::String text, const GUILayoutOptions& options) {
    Ref<GUIStyle> style = LayoutSkin()->button();
    Ref<GUIContent> content = GUIContent::Temp(std::move(text));
    const Rect r = GUILayoutUtility::GetRect(content.Get(), style.Get(), options);
    return GUI::DoRepeatButton(r, content.Get(), style.Get(), FocusType::Native);
}
bool GUILayout::Toggle(bool value, System::String text, const GUILayoutOptions& options) {
    return DoToggle(value, GUIContent::Temp(std::move(text)).Get(), LayoutSkin()->toggle().Get(), options);
}
namespace {
// The field's ID comes before its rectangle, so it stays the same while the layout changes around it.
System::String LayoutTextField(System::String text, bool multiline, char16_t maskChar, Ref<GUIStyle> style,
                               const GUILayoutOptions& options) {
    const int32_t id =
        GUIUtility::GetControlID(maskChar != 0 ? GUI::HintOf("PasswordField") : 0, FocusType::Keyboard);
    // A password is measured as drawn, by its mask, in every event (the layout event included); the focused field
    // reserves room for what the input method is composing.
    System::String measured = text;
    if (maskChar != 0) {
        // One mask character stands for each character of the text, so "abc" with a mask of '*' is
        // measured as "***". A null text gives an empty mask.
        const std::u16string mask(size_t(text.IsNull() ? 0 : text.Length()), maskChar);
        measured = System::String(mask.data(), int32_t(mask.size()));
    }
    if (id == GUIUtility::keyboardControl()) {
        const System::String composing = Input::compositionString();
        if (!composing.IsNull() && composing.Length() > 0)
            measured = System::String::Concat(measured.IsNull() ? System::String(u"") : measured, composing);
    }
    const Rect r = GUILayoutUtility::GetRect(GUIContent::Temp(measured).Get(), style.Get(), options);
    // A password field's text is its secure text; the others have none.
    if (text.IsNull())
        text = System::String(u"");
    // A content of its own carries the text into the field, and the text to return is read back
    // from it.
    Ref<GUIContent> content = MakeRef<GUIContent>(text);
    GUI::DoTextField(r, id, content.Get(), multiline, -1, style.Get(), maskChar != 0 ? text : System::String(),
                     maskChar);
    return content->text();
}
} // namespace

System::String GUILayout::TextField(System::String text, const GUILayoutOptions& options) {
    return LayoutTextField(std::move(text), false, 0, LayoutSkin()->textField(), options);
}
System::String GUILayout::TextArea(System::String text, const GUILayoutOptions& options) {
    return LayoutTextField(std::move(text), true, 0, LayoutSkin()->textArea(), options);
}
// LayoutTextField takes a mask of 0 to mean no mask at all, so 0 is replaced here; otherwise the
// password would be measured and drawn as ordinary text.
System::String GUILayout::PasswordField(System::String password, char16_t maskChar, const GUILayoutOptions& options) {
    return LayoutTextField(std::move(password), false, maskChar != 0 ? maskChar : u'*', LayoutSkin()->textField(),
                           options);
}
float GUILayout::HorizontalSlider(float value, float leftValue, float rightValue, const GUILayoutOptions& options) {
    Obj<GUISkin> skin = LayoutSkin();
    return DoHorizontalSlider(value, leftValue, rightValue, skin->horizontalSlider().Get(),
                              skin->horizontalSliderThumb().Get(), options);
}
float GUILayout::VerticalSlider(float value, float topValue, float bottomValue, const GUILayoutOptions& options) {
    Obj<GUISkin> skin = LayoutSkin();
    Ref<GUIStyle> slider = skin->verticalSlider();
    Ref<GUIStyle> thumb = skin->verticalSliderThumb();
    // Five line breaks serve as the sample text that gives the slider its height.
    const Rect r = GUILayoutUtility::GetRect(GUIContent::Temp(System::String(u"\n\n\n\n\n")).Get(), slider.Get(),
                                             options);
    // Unlike a text field's, this ID is asked for after the rectangle, which is passed along with
    // it.
    const int32_t id = GUIUtility::GetControlID(GUI::sliderHash, FocusType::Native, r);
    return GUI::Slider(r, value, 0, topValue, bottomValue, slider.Get(), thumb.Get(), false, id);
}
int32_t GUILayout::SelectionGrid(int32_t selected, const std::vector<System::String>& texts, int32_t xCount,
                                 const GUILayoutOptions& options) {
    std::vector<Ref<GUIContent>> contents;
    for (const System::String& text : texts)
        contents.push_back(MakeRef<GUIContent>(text));
    return SelectionGrid(selected, contents, xCount, LayoutSkin()->button().Get(), options);
}
int32_t GUILayout::SelectionGrid(int32_t selected, const std::vector<Ref<GUIContent>>& contents, int32_t xCount,
                                 GUIStyle* style, const GUILayoutOptions& options) {
    // The native copies serve only to measure the grid; the managed contents are drawn, in the
    // same order, so the selected index means the same in both.
    std::vector<::GUIContent> natives;
    for (const Ref<GUIContent>& content : contents)
        natives.push_back(GUIContent::FromManaged(content.Get()));
    const Rect r = GUILayoutUtility::GetGridRect(natives, xCount, style, options);
    return GUI::SelectionGrid(r, selected, contents, xCount, style);
}
// Spaces are entries in the space style, which the groups give no margins or spacing.
void GUILayout::Space(float pixels) {
    GUIUtility::CheckOnGUI();
    // The space is fixed along the group's direction and zero across it. The rectangle is ignored,
    // but the request must be made in every event: it adds the entry in the Layout event and moves
    // the cursor past it in the others.
    if (GUILayoutUtility::current().topLevel->isVertical)
        GUILayoutUtility::GetRect(0, pixels, GUILayoutUtility::spaceStyle().Get(), {GUILayout::Height(pixels)});
    else
        GUILayoutUtility::GetRect(pixels, 0, GUILayoutUtility::spaceStyle().Get(), {GUILayout::Width(pixels)});
}
void GUILayout::FlexibleSpace() {
    GUIUtility::CheckOnGUI();
    // A stretch weight of 10000: the space takes nearly all extra room from controls that expand with weight 1.
    const bool vertical = GUILayoutUtility::current().topLevel->isVertical;
    GUILayoutOption option = vertical ? GUILayout::ExpandHeight(true) : GUILayout::ExpandWidth(true);
    // The value has to be an int32_t, since ApplyOptions reads a stretch weight through IntValue,
    // which raises for a float.
    option.value = int32_t(10000);
    GUILayoutUtility::GetRect(0, 0, GUILayoutUtility::spaceStyle().Get(), {option});
}
void GUILayout::BeginHorizontal(const GUILayoutOptions& options) {
    BeginHorizontal(GUIStyle::none().Get(), options);
}
void GUILayout::BeginHorizontal(GUIStyle* style, const GUILayoutOptions& options) {
    BeginHorizontal(GUIContent::none().Get(), style, options);
}
void GUILayout::BeginHorizontal(GUIContent* content, GUIStyle* style, const GUILayoutOptions& options) {
    auto group = GUILayoutUtility::BeginLayoutGroup(style, options, &GUILayoutUtility::TypeOf<GUILayoutGroup>);
    // Set in every event, as a used event also gets a newly built group. The direction must be
    // known before the Layout event's tree is measured.
    group->isVertical = false;
    // A box (with its control ID on every event) behind a group that has a style or a content.
    if (style != GUIStyle::none().Get() || content != GUIContent::none().Get())
        GUI::Box(ToRect(group->rect), content, style);
}
void GUILayout::EndHorizontal() {
    GUILayoutUtility::EndLayoutGroup();
}
void GUILayout::BeginVertical(const GUILayoutOptions& options) {
    BeginVertical(GUIStyle::none().Get(), options);
}
void GUILayout::BeginVertical(GUIStyle* style, const GUILayoutOptions& options) {
    BeginVertical(GUIContent::none().Get(), style, options);
}
void GUILayout::BeginVertical(GUIContent* content, GUIStyle* style, const GUILayoutOptions& options) {
    auto group = GUILayoutUtility::BeginLayoutGroup(style, options, &GUILayoutUtility::TypeOf<GUILayoutGroup>);
    group->isVertical = true;
    if (style != GUIStyle::none().Get())
        GUI::Box(ToRect(group->rect), content, style);
}
void GUILayout::EndVertical() {
    GUILayoutUtility::EndLayoutGroup();
}
void GUILayout::BeginArea(Rect screenRect) {
    BeginArea(screenRect, GUIContent::none().Get(), GUIStyle::none().Get());
}
void GUILayout::BeginArea(Rect screenRect, GUIContent* content, GUIStyle* style) {
    GUIUtility::CheckOnGUI();
    auto group = GUILayoutUtility::BeginLayoutArea(style, &GUILayoutUtility::TypeOf<GUILayoutGroup>);
    if (LayoutEventType() == kLayoutEvent) {
        // BeginGroup below moves the drawing origin to the area's corner, so the children have to
        // be placed from zero.
        group->resetCoords = true;
        // Equal ends pin the area to the requested size. LayoutSingleGroup saves them before
        // measuring, so larger contents cannot widen the area.
        group->minWidth = group->maxWidth = screenRect.m_Width;
        group->minHeight = group->maxHeight = screenRect.m_Height;
        // The corner moves, the far edges stay (the layout sets the size from the minimum and maximum).
        const float right = group->rect.x + group->rect.width, bottom = group->rect.y + group->rect.height;
        group->rect = Rectf(screenRect.m_XMin, screenRect.m_YMin, right - screenRect.m_XMin,
                            bottom - screenRect.m_YMin);
    }
    // The area's background and content are drawn by its group, which also clips the contents to it.
    GUI::BeginGroup(ToRect(group->rect), content, style);
}
void GUILayout::EndArea() {
    GUIUtility::CheckOnGUI();
    // A used event leaves the area's group and clip open: nothing is read or drawn for the rest of it, and the
    // clip stack forgives a used event its unbalanced end.
    if (LayoutEventType() == kUsedEvent)
        return;
    GUILayoutUtility::EndLayoutGroup();
    GUI::EndGroup();
}
Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, const GUILayoutOptions& options) {
    Obj<GUISkin> skin = LayoutSkin();
    return BeginScrollView(scrollPosition, false, false, skin->m_horizontalScrollbar.Get(),
                           skin->m_verticalScrollbar.Get(), skin->scrollView().Get(), options);
}
Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar, GUIStyle* background,
                                   const GUILayoutOptions& options) {
    GUIUtility::CheckOnGUI();
    auto group = std::static_pointer_cast<GUIScrollGroup>(
        GUILayoutUtility::BeginLayoutGroup(background, {}, &GUILayoutUtility::TypeOf<GUIScrollGroup>));
    if (LayoutEventType() == kLayoutEvent) {
        // The children are placed in the coordinates of the scrolled contents, which begin at zero
        // whatever the view's own position.
        group->resetCoords = true;
        group->isVertical = true;
        // By default the view takes spare room in both directions. The group was begun without
        // options, so that these defaults go in first and a fixed size from the caller can still
        // switch the stretching off.
        group->stretchWidth = 1;
        group->stretchHeight = 1;
        group->verticalScrollbar = Ref<GUIStyle>(verticalScrollbar);
        group->horizontalScrollbar = Ref<GUIStyle>(horizontalScrollbar);
        // With a vertical bar that is always shown, SetHorizontal keeps room for it from the first
        // placement.
        group->needsVerticalScrollbar = alwaysShowVertical;
        group->needsHorizontalScrollbar = alwaysShowHorizontal;
        group->ApplyOptions(options); // the caller's options win over the view's defaults
    }
    return GUI::BeginScrollView(ToRect(group->rect), scrollPosition,
                                Rect(0, 0, group->clientWidth, group->clientHeight), alwaysShowHorizontal,
                                alwaysShowVertical, horizontalScrollbar, verticalScrollbar, background);
}
void GUILayout::EndScrollView(bool handleScrollWheel) {
    GUILayoutUtility::EndLayoutGroup();
    GUI::EndScrollView(handleScrollWheel);
}
Rect GUILayout::Window(int32_t id, Rect screenRect, GUI::WindowFunction func, System::String text,
                       const GUILayoutOptions& options) {
    Ref<GUIStyle> style = LayoutSkin()->window();
    return DoWindow(id, screenRect, std::move(func), GUIContent::Temp(std::move(text)).Get(), style.Get(), options);
}

Rect GUILayout::DoWindow(int32_t id, Rect screenRect, GUI::WindowFunction func, GUIContent* content, GUIStyle* style,
                         const GUILayoutOptions& options) {
    GUIUtility::CheckOnGUI();
    // The window's contents run through the window list and not here, so everything they need is
    // gathered in one object that the function below keeps alive.
    Ref<LayoutedWindow> window = MakeRef<LayoutedWindow>(std::move(func), screenRect, content, options, Ref<GUIStyle>(style));
    // The window list holds the function for the pass, and the function its layouted window.
    GUI::WindowFunction layouted(System::Unbound([window](int32_t windowID) { window->DoWindow(windowID); }));
    return GUI::Window(id, screenRect, layouted, content, style);
}

// Expects the working cache to hold the window's own tree, with its root as topLevel. The Layout
// event sets that root up before func adds any controls to it; other events only rewind its
// cursor.
void LayoutedWindow::DoWindow(int32_t windowID) {
    LayoutCache& c = GUILayoutUtility::current();
    GUILayoutGroup& top = *c.topLevel;
    if (LayoutEventType() == kLayoutEvent) {
        top.resetCoords = true;
        top.rect = ToRectf(screenRect);
        if (!options.empty())
            top.ApplyOptions(options);
        // Sends the root through the window branch of LayoutSingleGroup, which reads the rectangle
        // by windowID and moves the window afterwards.
        top.isWindow = true;
        top.windowID = windowID;
        if (style == nullptr)
            throw System::NullReferenceException(); // as the script's style setter would; the window call ends
        top.set_style(style->m_Ptr.get());
    } else {
        top.ResetCursor();
    }
    // An empty function is allowed and leaves the window without controls.
    if (func)
        func(windowID);
}

TAVRO_REGISTER_SCRIPT_CLASS(GUILayoutUtility, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(GUILayout, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(LayoutedWindow, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine

// LayoutSingleGroup reaches these two functions by name, so they must be registered before the
// first window is laid out. The names here leave out the parameter list that the InternalCall
// strings carry; the part before it has to match.
void RegisterGUILayoutInternalCalls() {
    using namespace TavroEngine;
    RegisterInternalCall("TavroEngine.GUILayoutUtility::Internal_GetWindowRect",
                         &GUILayoutUtility_Internal_GetWindowRect);
    RegisterInternalCall("TavroEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow",
                         &GUILayoutUtility_Internal_MoveWindow);
}
