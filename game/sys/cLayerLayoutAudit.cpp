#include "game/sys/cLayerLayoutAudit.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/sys/Layers.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cTextObj.h"

namespace Tovrin1::Sys {

namespace {

using TavroEngine::GameObject;
using TavroEngine::MeshRenderer;
using TavroEngine::Transform;

// A text may reach this many units past a box (the glyphs' own edges, rounding of the layout).
constexpr float kSlack = 1.5f;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, z = 0;
    float depth = -1e9f; // the latest drawing camera's depth: a later camera draws over an earlier one's picture
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Inside(const Box& o) const {
        return x0 >= o.x0 - kSlack && y0 >= o.y0 - kSlack && x1 <= o.x1 + kSlack && y1 <= o.y1 + kSlack;
    }
    bool Covers(const Box& o) const {
        return o.x0 >= x0 - kSlack && o.y0 >= y0 - kSlack && o.x1 <= x1 + kSlack && o.y1 <= y1 + kSlack;
    }
    bool HoldsCentreOf(const Box& o) const {
        const float cx = (o.x0 + o.x1) / 2, cy = (o.y0 + o.y1) / 2;
        return cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1;
    }
    // Whether the two share more than the slack in both directions.
    bool Overlaps(const Box& o) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > 2 * kSlack &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > 2 * kSlack;
    }
    std::string Text() const {
        char s[96];
        std::snprintf(s, sizeof(s), "x %.0f..%.0f, y %.0f..%.0f", x0, x1, y0, y1);
        return s;
    }
};

// What a renderer covers on the screen, in pixels: its mesh's bounds seen by each camera that draws its layer, cut
// to that camera's rectangle (a scrolling list's divide camera shows only its window); z is the world's, for
// nearness. The bounds are made afresh (a stored mesh may carry none), as the touch registry's boxes are.
Box BoxOf(const Obj<TavroEngine::Renderer>& r, const std::vector<Obj<TavroEngine::Camera>>& cameras) {
    const Obj<TavroEngine::MeshFilter> f = r->gameObject()->GetComponent<TavroEngine::MeshFilter>();
    const Obj<TavroEngine::Mesh> mesh = f != nullptr ? f->sharedMesh() : Obj<TavroEngine::Mesh>();
    if (mesh == nullptr)
        return {};
    mesh->RecalculateBounds();
    const TavroEngine::Bounds local = mesh->bounds();
    const TavroEngine::Matrix4x4 toWorld = r->transform()->localToWorldMatrix();
    const TavroEngine::Vector3 lo = local.min(), hi = local.max();
    TavroEngine::Vector3 mn(1e9f, 1e9f, 1e9f), mx(-1e9f, -1e9f, -1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const TavroEngine::Vector3 p =
            toWorld.MultiplyPoint3x4({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z});
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
    const int32_t bit = 1 << r->gameObject()->layer();
    Box seen{1e9f, 1e9f, -1e9f, -1e9f, (mn.z + mx.z) / 2};
    for (const Obj<TavroEngine::Camera>& cam : cameras) {
        if ((cam->cullingMask() & bit) == 0)
            continue;
        // The box's corners on this camera's screen. A camera that has the part behind it does not see it: the
        // chase's perspective camera draws every layer, and the 2D layer's parts, behind it, projected through it
        // into boxes over most of the screen that hid every text of the HUD from the check.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        bool behind = false;
        for (int corner = 0; corner < 8 && !behind; ++corner) {
            const TavroEngine::Vector3 p =
                cam->WorldToScreenPoint({corner & 1 ? mx.x : mn.x, corner & 2 ? mx.y : mn.y, corner & 4 ? mx.z : mn.z});
            behind = p.z <= 0;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        if (behind)
            continue;
        const TavroEngine::Rect view = cam->pixelRect();
        const Box on{std::max(x0, view.x()), std::max(y0, view.y()), std::min(x1, view.x() + view.width()),
                     std::min(y1, view.y() + view.height())};
        if (on.Empty())
            continue;
        seen = {std::min(seen.x0, on.x0),
                std::min(seen.y0, on.y0),
                std::max(seen.x1, on.x1),
                std::max(seen.y1, on.y1),
                seen.z,
                std::max(seen.depth, cam->depth())};
    }
    return seen;
}

// A renderer that draws this frame: enabled, on an active object, with a mesh that has vertices.
bool Draws(const Obj<MeshRenderer>& r) {
    if (r == nullptr || !r->enabled() || !r->gameObject()->activeInHierarchy())
        return false;
    const Obj<TavroEngine::MeshFilter> f = r->gameObject()->GetComponent<TavroEngine::MeshFilter>();
    const Obj<TavroEngine::Mesh> mesh = f != nullptr ? f->sharedMesh() : Obj<TavroEngine::Mesh>();
    return mesh != nullptr && mesh->vertexCount() > 0;
}

// Calls `each` with every drawing renderer of the object and the objects below it (active ones only).
template <class F> void DrawnParts(const Obj<Transform>& t, const F& each) {
    if (!t->gameObject()->activeInHierarchy())
        return;
    if (const Obj<MeshRenderer> r = t->gameObject()->GetComponent<MeshRenderer>(); Draws(r))
        each(r);
    for (int32_t i = 0; i < t->childCount(); ++i)
        DrawnParts(t->GetChild(i), each);
}

bool IsAbove(const Obj<Transform>& above, const Obj<Transform>& below) {
    for (Obj<Transform> t = below; t != nullptr; t = t->parent())
        if (t == above)
            return true;
    return false;
}

std::string PathOf(const Obj<Transform>& t) {
    std::string path;
    for (Obj<Transform> p = t; p != nullptr; p = p->parent())
        path = p->gameObject()->name().ToUTF8() + (path.empty() ? "" : "/" + path);
    return path;
}

struct Text {
    Obj<Transform> at;
    Box box;
    std::string who;
};

Box Overlap(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

} // namespace

std::vector<std::string> cLayerLayoutAudit::Problems() {
    std::vector<std::string> problems;
    const auto holders = TavroEngine::Object::FindObjectsOfType<mbTextObj>();
    if (holders == nullptr || holders->Length() == 0)
        return problems;
    std::vector<Obj<TavroEngine::Camera>> cameras;
    const auto all = MakeRef<System::Array<Obj<TavroEngine::Camera>>>(TavroEngine::Camera::allCamerasCount());
    for (int32_t i = 0, n = TavroEngine::Camera::GetAllCameras(all); i < n; ++i)
        if ((*all)[i] != nullptr && (*all)[i]->enabledAndActiveInHierarchy())
            cameras.push_back((*all)[i]);
    // The 2D layer's drawn plates (texts aside), for the seats of the texts and the plates that hide what is behind.
    struct Plate {
        Obj<MeshRenderer> renderer;
        Box box;
    };
    std::vector<Plate> plates;
    if (const auto renderers = TavroEngine::Object::FindObjectsOfType<MeshRenderer>())
        for (const Obj<MeshRenderer>& r : *renderers) {
            const int32_t layer = r->gameObject()->layer();
            if ((layer == eLayer::GUI3D || layer == eLayer::GUI_Divide) &&
                r->gameObject()->GetComponent<mbTextObj>() == nullptr && Draws(r))
                plates.push_back({r, BoxOf(r, cameras)});
        }
    // Whether a plate nearer than z that is no part of `skip` covers the area whole.
    const auto coveredBefore = [&](const Box& area, float z, const Obj<Transform>& skip) {
        return std::any_of(plates.begin(), plates.end(), [&](const Plate& p) {
            return p.box.z < z - 0.5f && p.box.Covers(area) && !IsAbove(skip, p.renderer->transform());
        });
    };

    const Ref<cButtonReceiver> receiver = cButtonReceiver::instance();
    const auto behindWindow = [&](const Obj<Transform>& at) {
        return receiver != nullptr &&
               std::any_of(receiver->buttons().begin(), receiver->buttons().end(), [&](const auto& b) {
                   return b->m_overlap > 0 && b->m_info->m_obj != nullptr && IsAbove(b->m_info->m_obj->transform(), at);
               });
    };

    std::vector<Text> texts;
    for (const Obj<mbTextObj>& holder : *holders) {
        const Obj<MeshRenderer> r = holder->gameObject()->GetComponent<MeshRenderer>();
        if (!Draws(r) || System::String::IsNullOrEmpty(holder->text))
            continue;
        const Box box = BoxOf(r, cameras);
        const Obj<Transform> at = holder->transform();
        // Off the screen or out of its list's window, under a nearer plate (a window over the screen), or on a
        // button of a touch layer below the live one (the screen behind an open window).
        if (box.Empty() || coveredBefore(box, box.z, at) || behindWindow(at))
            continue;
        std::string shown = holder->text.ToUTF8();
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        if (shown.size() > 40)
            shown = shown.substr(0, 37) + "...";
        const std::string who = "the 2D text " + PathOf(at) + " (text \"" + shown + "\") draws " + box.Text();
        // The plate it sits on: the nearest object above it that draws, when the text's centre lies on it; or,
        // when none above it draws, a part beside it (of the same parent) that draws behind it under its centre and
        // is at least as high as the text, as a popup's window is made next to its texts (a band or a line through
        // a text's middle is no plate for it).
        bool seated = false;
        for (Obj<Transform> up = at->parent(); up != nullptr; up = up->parent()) {
            const Obj<MeshRenderer> seat = up->gameObject()->GetComponent<MeshRenderer>();
            if (!Draws(seat))
                continue;
            seated = true;
            const Box plate = BoxOf(seat, cameras);
            if (plate.HoldsCentreOf(box) && !box.Inside(plate))
                problems.push_back(who + " past the plate it sits on, " + PathOf(up) + " " + plate.Text());
            break;
        }
        if (const Obj<Transform> parent = at->parent(); !seated && parent != nullptr) {
            Obj<Transform> seat;
            Box plate;
            for (int32_t i = 0; i < parent->childCount(); ++i) {
                const Obj<Transform> beside = parent->GetChild(i);
                const Obj<MeshRenderer> r = beside->gameObject()->GetComponent<MeshRenderer>();
                if (beside == at || r == nullptr || r->gameObject()->GetComponent<mbTextObj>() != nullptr || !Draws(r))
                    continue;
                const Box b = BoxOf(r, cameras);
                if (b.z > box.z + 0.5f && b.HoldsCentreOf(box) && b.y1 - b.y0 >= box.y1 - box.y0 &&
                    (seat == nullptr || b.z < plate.z)) {
                    seat = beside;
                    plate = b;
                }
            }
            if (seat != nullptr && !box.Inside(plate))
                problems.push_back(who + " past the plate it sits on, " + PathOf(seat) + " " + plate.Text());
        }
        // A button (of any touch layer) that it is no part of, where no nearer plate hides the button.
        if (receiver != nullptr)
            for (const Ref<cButtonReceiver::cButton>& b : receiver->buttons()) {
                const Obj<GameObject> obj = b->m_info->m_obj;
                if (obj == nullptr || !obj->activeInHierarchy() || IsAbove(obj->transform(), at) ||
                    IsAbove(at, obj->transform()))
                    continue;
                // What it draws (its tap box may reach past its plate).
                Box button{1e9f, 1e9f, -1e9f, -1e9f, 1e9f};
                DrawnParts(obj->transform(), [&](const Obj<MeshRenderer>& part) {
                    const Box p = BoxOf(part, cameras);
                    if (!p.Empty())
                        button = {std::min(button.x0, p.x0), std::min(button.y0, p.y0),
                                  std::max(button.x1, p.x1), std::max(button.y1, p.y1),
                                  std::min(button.z, p.z),   std::max(button.depth, p.depth)};
                });
                // A button that a later camera draws over a list's text (a window's button over the list) hides it.
                if (!box.Overlaps(button) || button.depth > box.depth)
                    continue;
                if (!coveredBefore(Overlap(box, button), button.z, obj->transform()))
                    problems.push_back(who + " over the button " + PathOf(obj->transform()) + " " + button.Text());
            }
        texts.push_back({at, box, who});
    }
    // Two texts over each other, unless a nearer plate hides the farther one there.
    for (size_t a = 0; a < texts.size(); ++a)
        for (size_t b = a + 1; b < texts.size(); ++b) {
            const Text& far = texts[a].box.z >= texts[b].box.z ? texts[a] : texts[b];
            if (texts[a].box.Overlaps(texts[b].box) && !IsAbove(texts[a].at, texts[b].at) &&
                !IsAbove(texts[b].at, texts[a].at) &&
                !coveredBefore(Overlap(texts[a].box, texts[b].box), far.box.z, far.at))
                problems.push_back(texts[a].who + " over " + texts[b].who.substr(4));
        }
    return problems;
}

} // namespace Tovrin1::Sys
