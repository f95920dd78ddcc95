#pragma once

// A button view: a type (custom or rounded rectangle), a title and the action of a touch that ends inside it
// (touch up inside). Taps of the input script reach it like any view under the finger. Main thread only.

#include <functional>
#include <string>

#include "platform/ios/View.h"

namespace ios {

class Button : public View {
public:
    enum class Type : int { kCustom = 0, kRoundedRect = 1 };

    explicit Button(Type type, const Rect& frame = Rect());

    Type GetType() const { return m_Type; }
    const std::string& Title() const { return m_Title; }
    void SetTitle(std::string title) { m_Title = std::move(title); }
    void SetTouchUpInside(std::function<void()> action) { m_Action = std::move(action); }
    // What a touch ending inside does.
    void SendTouchUpInside();

    void TouchesEnded(const TouchSet& touches, const TouchEvent& event) override;

private:
    Type m_Type;
    std::string m_Title;
    std::function<void()> m_Action;
};

} // namespace ios
