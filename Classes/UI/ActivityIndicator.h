#pragma once

// The loading activity indicator shown while the engine starts: one instance, made by ShowActivityIndicator with
// the system indicator style the Info.plist names ("Tavro_LoadingActivityIndicatorStyle"; a negative style shows
// none) and taken away by HideActivityIndicator when the game view takes over. It spins centred in its parent.
// Main thread only.

#include "platform/ios/View.h"

class ActivityIndicator : public ios::View {
public:
    ActivityIndicator(int style, float contentScale);
    ~ActivityIndicator() override;

    // The indicator, or null.
    static ActivityIndicator* Instance();

    // Remembers the parent, joins it and starts animating.
    void show(ios::View* parent);
    // Centred in the parent's bounds.
    void LayoutSubviews() override;

    int style() const { return m_Style; }
    bool isAnimating() const { return m_Animating; }
    void stopAnimating() { m_Animating = false; }

private:
    int m_Style;
    bool m_Animating = false;
    ios::View* m_Parent = nullptr;
};

// Only when there is no indicator and the style is 0 or more: a new indicator over `parent`.
void ShowActivityIndicator(ios::View* parent, int style);
// Stops, removes and frees the indicator; none afterwards.
void HideActivityIndicator();
// The Info.plist's "Tavro_LoadingActivityIndicatorStyle" as an integer, -1 when missing.
int LoadingActivityIndicatorStyle();
