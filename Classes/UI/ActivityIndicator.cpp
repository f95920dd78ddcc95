/*
 * Keeps one spinner view in a file-level pointer: showing creates it and attaches it to a parent,
 * a layout pass centres it there, and hiding detaches and deletes it. A negative style makes
 * showing do nothing. The view keeps a plain pointer to its parent, which must outlive the
 * layouts.
 */
#include "Classes/UI/ActivityIndicator.h"

#include <cmath>

#include "platform/ios/Device.h"
#include "platform/ios/Screen.h"

namespace {
ActivityIndicator* s_Indicator = nullptr;
constexpr float kIndicatorSize = 20.0f; // the system indicator's size in points
} // namespace

ActivityIndicator::ActivityIndicator(int style, float contentScale)
    : ios::View(ios::MakeRect(0, 0, kIndicatorSize, kIndicatorSize)), m_Style(style) {
    SetContentScaleFactor(contentScale);
}

ActivityIndicator::~ActivityIndicator() = default;

ActivityIndicator* ActivityIndicator::Instance() {
    return s_Indicator;
}

void ActivityIndicator::show(ios::View* parent) {
    m_Parent = parent;
    if (parent != nullptr)
        parent->AddSubview(this);
    m_Animating = true;
    SetNeedsLayout();
    LayoutIfNeeded();
}

void ActivityIndicator::LayoutSubviews() {
    if (m_Parent == nullptr)
        return;
    const ios::Rect bounds = m_Parent->Bounds();
    const ios::Rect frame = Frame();
    // In a 320x480 parent the 20-point view lands at (150, 230).
    SetFrame(ios::MakeRect(bounds.size.width / 2 - frame.size.width / 2, bounds.size.height / 2 - frame.size.height / 2,
                           frame.size.width, frame.size.height));
}

void ShowActivityIndicator(ios::View* parent, int style) {
    if (s_Indicator != nullptr || style < 0)
        return;
    const ios::Screen* screen = ios::Screen::Main();
    s_Indicator = new ActivityIndicator(style, screen != nullptr ? screen->Scale() : 1.0f);
    s_Indicator->show(parent);
}

void HideActivityIndicator() {
    if (s_Indicator == nullptr)
        return;
    s_Indicator->stopAnimating();
    // Detached before the delete, so that the parent is not left with a freed child.
    s_Indicator->RemoveFromSuperview();
    delete s_Indicator;
    s_Indicator = nullptr;
}

int LoadingActivityIndicatorStyle() {
    const std::optional<double> style = ios::Bundle::Main().InfoNumber("Tavro_LoadingActivityIndicatorStyle");
    if (!style || !std::isfinite(*style))
        return -1;
    // Clamped before the cast, since converting an out-of-range double to int is undefined: 2.7
    // gives 2, -5 gives -1.
    return int(std::trunc(std::fmax(-1.0, std::fmin(*style, 1000.0))));
}
