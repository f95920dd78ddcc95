#include "game/uikit/UILayoutAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIGeometry.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIRoot.h"
#include "game/uikit/UISprite.h"

using TavroEngine::Matrix4x4;
using TavroEngine::Vector3;

namespace {

// A text may reach this many pixels past a box (the glyphs' own edges, rounding of the layout).
constexpr float kSlack = 1.5f;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool Inside(const Box& outer) const {
        return x0 >= outer.x0 - kSlack && y0 >= outer.y0 - kSlack && x1 <= outer.x1 + kSlack && y1 <= outer.y1 + kSlack;
    }
    Box Clipped(const Box& by) const {
        return {std::max(x0, by.x0), std::max(y0, by.y0), std::min(x1, by.x1), std::min(y1, by.y1)};
    }
    std::string Text() const {
        char s[96];
        std::snprintf(s, sizeof(s), "x %.0f..%.0f, y %.0f..%.0f", x0, x1, y0, y1);
        return s;
    }
};

struct Drawn {
    Obj<UILabel> label;
    Obj<UIPanel> panel;
    Box box;
    std::string path, text;
};

// The box that the world corners span, in the root's pixels.
Box BoxOf(const Vector3* corners, const Matrix4x4& toRoot) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = toRoot.MultiplyPoint3x4(corners[i]);
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    return b;
}

std::string PathOf(const Obj<TavroEngine::GameObject>& object) {
    return LoomTools::GetHierarchy(object).ToUTF8();
}

bool IsAbove(const Obj<TavroEngine::Transform>& above, const Obj<TavroEngine::Transform>& below) {
    for (Obj<TavroEngine::Transform> t = below; t != nullptr; t = t->parent())
        if (t == above)
            return true;
    return false;
}

// Whether a widget of the label's panel drawn after it (a higher depth) covers its text whole with full alpha: a
// panel's plate over the title it replaces.
bool HiddenUnder(const Obj<UIPanel>& panel, const Obj<UILabel>& label, const Box& text, const Matrix4x4& toRoot) {
    for (int32_t i = 0; i < panel->widgets.size; ++i) {
        const Obj<UIWidget> w = panel->widgets[i];
        if (w == nullptr || w == label || w.As<UILabel>() != nullptr || w->depth() <= label->depth() || !w->enabled() ||
            !LoomTools::GetActive(w->gameObject()) || !w->isVisible() || w->finalAlpha < 0.99f ||
            w->color().a < 0.99f || !w->hasVertices())
            continue;
        const Box cover = BoxOf(w->worldCorners(), toRoot);
        if (text.x0 >= cover.x0 && text.x1 <= cover.x1 && text.y0 >= cover.y0 && text.y1 <= cover.y1)
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> UILayoutAudit::Problems() {
    std::vector<std::string> problems;
    std::vector<Drawn> drawn;
    for (int32_t i = 0; i < UIPanel::list.size; ++i) {
        const Obj<UIPanel> panel = UIPanel::list[i];
        if (panel == nullptr || !panel->enabled() || !LoomTools::GetActive(panel->gameObject()))
            continue;
        for (int32_t w = 0; w < panel->widgets.size; ++w) {
            const Obj<UILabel> label = panel->widgets[w].As<UILabel>();
            if (label == nullptr || !label->enabled() || !LoomTools::GetActive(label->gameObject()) ||
                !label->isVisible() || label->finalAlpha < 0.01f || !label->hasVertices() ||
                System::String::IsNullOrEmpty(label->text()))
                continue;
            const Obj<UIRoot> root = label->root();
            if (root == nullptr)
                continue;
            const Matrix4x4 toRoot = root->transform()->worldToLocalMatrix();
            const Matrix4x4 toWorld = label->cachedTransform()->localToWorldMatrix();
            Box text{1e9f, 1e9f, -1e9f, -1e9f};
            const BetterList<Vector3>& verts = label->geometry->verts;
            for (int32_t v = 0; v < verts.size; ++v) {
                const Vector3 p = toRoot.MultiplyPoint3x4(toWorld.MultiplyPoint3x4(verts[v]));
                text = {std::min(text.x0, p.x), std::min(text.y0, p.y), std::max(text.x1, p.x), std::max(text.y1, p.y)};
            }
            // What the panels above let through (the top one's area is the screen).
            for (Obj<UIPanel> p = panel; p != nullptr; p = p->parentPanel())
                text = text.Clipped(BoxOf(p->worldCorners(), toRoot));
            if (text.empty() || HiddenUnder(panel, label, text, toRoot))
                continue;
            // The label's own text, not its processed one: asking for that could lay the text out again.
            Drawn d{label, panel, text, PathOf(label->gameObject()), label->text().ToUTF8()};
            std::replace(d.text.begin(), d.text.end(), '\n', ' ');
            if (d.text.size() > 40)
                d.text = d.text.substr(0, 37) + "...";
            const std::string who = "the label " + d.path + " (text \"" + d.text + "\") draws " + text.Text();
            const Box own = BoxOf(label->worldCorners(), toRoot);
            if (!text.Inside(own))
                problems.push_back(who + " past its own box " + own.Text());
            // The widget it sits on: the nearest object above it that draws one (a window may be a panel too).
            const Obj<TavroEngine::Transform> above = label->cachedTransform()->parent();
            Obj<UIWidget> seat; // what it sits on, when it does
            if (const Obj<UIWidget> under =
                    above != nullptr ? LoomTools::FindInParents<UIWidget>(above->gameObject()) : Obj<UIWidget>();
                under != nullptr && under->isVisible() && LoomTools::GetActive(under->gameObject())) {
                const Box box = BoxOf(under->worldCorners(), toRoot);
                const float cx = (own.x0 + own.x1) / 2, cy = (own.y0 + own.y1) / 2;
                const bool sitsOn = cx >= box.x0 && cx <= box.x1 && cy >= box.y0 && cy <= box.y1;
                if (sitsOn)
                    seat = under;
                if (sitsOn && under.As<UILabel>() == nullptr && !text.Inside(box))
                    problems.push_back(who + " past the box it sits on, " + PathOf(under->gameObject()) + " " +
                                       box.Text());
            }
            // A button's plate of the same panel that the label is no part of.
            for (int32_t b = 0; b < panel->widgets.size; ++b) {
                const Obj<UISprite> plate = panel->widgets[b].As<UISprite>();
                if (plate == nullptr || !plate->enabled() || !LoomTools::GetActive(plate->gameObject()) ||
                    !plate->isVisible() || plate->GetComponent<UIButton>() == nullptr ||
                    IsAbove(plate->cachedTransform(), label->cachedTransform()) ||
                    (seat != nullptr && seat->depth() > plate->depth())) // a badge's number over a button's corner
                    continue;
                const Box on = text.Clipped(BoxOf(plate->worldCorners(), toRoot));
                if (on.x1 - on.x0 > 2 * kSlack && on.y1 - on.y0 > 2 * kSlack)
                    problems.push_back(who + " over the button " + PathOf(plate->gameObject()) + " at " + on.Text());
            }
            drawn.push_back(std::move(d));
        }
    }
    for (size_t a = 0; a < drawn.size(); ++a)
        for (size_t b = a + 1; b < drawn.size(); ++b) {
            // Within one panel: a panel drawn over another (a message box, a window) covers what lies below it.
            if (drawn[a].panel != drawn[b].panel)
                continue;
            const Box both = drawn[a].box.Clipped(drawn[b].box);
            if (both.x1 - both.x0 <= 2 * kSlack || both.y1 - both.y0 <= 2 * kSlack)
                continue;
            const Obj<TavroEngine::Transform> ta = drawn[a].label->cachedTransform();
            const Obj<TavroEngine::Transform> tb = drawn[b].label->cachedTransform();
            if (IsAbove(ta, tb) || IsAbove(tb, ta))
                continue;
            problems.push_back("the label " + drawn[a].path + " (text \"" + drawn[a].text + "\") covers the label " +
                               drawn[b].path + " (text \"" + drawn[b].text + "\") at " + both.Text());
        }
    return problems;
}
