/*
 * Copies the player record into labels and sliders and works out the current gasoline from the
 * time left until it is full. setStatus is the main path: it takes the record's figures into the
 * members, has updateGasoline recalculate and draw the gasoline, then draws the experience and
 * logs changed figures. initialize has to supply the recovery period first, since the calculation
 * divides by it. Labels and sliders that are not assigned are skipped.
 */
#include "game/menu/widgets/UI_TopPlayerStatus.h"

#include <cmath>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/sys/cSysServices.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISlider.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;

TAVRO_REGISTER_SCRIPT_TYPE(UI_TopPlayerStatus::Parts, "", "UI_TopPlayerStatus/Parts", "Tovrin1.dll") {
    klass.EnumValue("All", UI_TopPlayerStatus::Parts::All);
    klass.EnumValue("StatusA", UI_TopPlayerStatus::Parts::StatusA);
    klass.EnumValue("StatusB", UI_TopPlayerStatus::Parts::StatusB);
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_TopPlayerStatus, "", "Tovrin1.dll") {
    klass.Fields<&UI_TopPlayerStatus::statusAObj, &UI_TopPlayerStatus::statusBObj, &UI_TopPlayerStatus::gasolineValue,
                 &UI_TopPlayerStatus::gasolineMaxValue, &UI_TopPlayerStatus::gasolineUntilRecoverValue,
                 &UI_TopPlayerStatus::gemValue, &UI_TopPlayerStatus::korValue, &UI_TopPlayerStatus::gasolineSlider,
                 &UI_TopPlayerStatus::name, &UI_TopPlayerStatus::levelValue, &UI_TopPlayerStatus::expValue,
                 &UI_TopPlayerStatus::expSlider>();
    klass.Method<&UI_TopPlayerStatus::onClickGasolineRecovery>();
}

namespace {
void SetText(const Obj<UILabel>& label, const String& text) {
    if (label != nullptr)
        label->set_text(text);
}

void SetValue(const Obj<UISlider>& slider, float value) {
    if (slider != nullptr)
        slider->set_value(value);
}

// A fill of a / b; nothing to divide by reads as empty rather than not a number.
float Fraction(float a, float b) {
    return b != 0 ? a / b : 0.0f;
}
} // namespace

int64_t UI_TopPlayerStatus::CurrentGasoline(int64_t maxGasoline, System::TimeSpan remaining,
                                            int64_t oneRecoverSeconds) {
    // Tested before the period, so a full bar shows its maximum even when no recovery period is
    // known. A negative maximum reads as 0.
    if (remaining.Ticks() <= 0)
        return std::max<int64_t>(maxGasoline, 0);
    if (oneRecoverSeconds <= 0)
        return 0;
    // Rounds up, because a point still in progress counts as missing. With a maximum of 50, 180
    // seconds per point and 400 seconds left, 400 / 180 is 2.2, so 3 points are missing and the
    // bar shows 47.
    const double missing = std::ceil(remaining.TotalSeconds() / double(oneRecoverSeconds));
    // The cap comes before the conversion to an integer: a very long span over a short period
    // stays within range, and the clamp below then turns the result into 0.
    const int64_t current = maxGasoline - int64_t(std::min(missing, 2147483647.0));
    return std::clamp<int64_t>(current, 0, std::max<int64_t>(maxGasoline, 0));
}

void UI_TopPlayerStatus::initialize() {
    // The period is read here and kept; setStatus does not refresh it. Without a gv instance it
    // stays 0, and a bar that is not full then shows 0.
    if (gv* values = gv::Instance(); values != nullptr)
        OneRecoverTime = values->OneRecoverGasolineTime;
    setStatus();
}

void UI_TopPlayerStatus::setStatus() {
    gv* values = gv::Instance();
    // With no player record the bar keeps what it last drew.
    if (values == nullptr || !values->My)
        return;
    const User& user = *values->My;
    SetText(gemValue, String::Format(u"{0}", user.Crystal));
    SetText(korValue, String::Format(u"{0:#,0}", user.Kor));
    // A starting value only: updateGasoline below replaces it with the figure calculated from
    // MaxGasoline and RecoverTime.
    Gasoline = user.Gasoline;
    MaxGasoline = user.MaxGasoline;
    RecoverTime = user.RecoveryGasolineTime;
    updateGasoline();
    SetText(name, user.Name.has_value() ? String::FromUTF8(*user.Name) : String::Empty());
    SetText(levelValue, String::FromUTF8(std::to_string(user.Level)));
    // Experience is shown within the current level. With Exp 1300, PrevExp 1000 and NextExp 1500
    // the label reads 300 / 500 and the bar fills to 0.6. If NextExp equals PrevExp, Fraction
    // leaves the bar empty.
    const int64_t gained = user.Exp - user.PrevExp;
    const int64_t needed = user.NextExp - user.PrevExp;
    SetValue(expSlider, Fraction(float(gained), float(needed)));
    SetText(expValue, String::Format(u"{0} / {1}", gained, needed));
    // The figures a person reads off the bar, in the engine log as they change: a run holds them against the
    // server's record of the player.
    const std::string figures = "gasoline " + std::to_string(Gasoline) + "/" + std::to_string(MaxGasoline) + ", gems " +
                                std::to_string(user.Crystal) + ", kor " + std::to_string(user.Kor);
    // setStatus runs every frame, so the comparison keeps the log to one line per change. The
    // gasoline in it is the calculated one, because updateGasoline has already run.
    if (figures != m_FiguresSaid) {
        m_FiguresSaid = figures;
        PrintfConsole("UI_TopPlayerStatus: %s\n", figures.c_str());
    }
}

System::TimeSpan UI_TopPlayerStatus::getRecoverTime() const {
    gv* values = gv::Instance();
    const System::DateTime now = values != nullptr && values->Now ? values->Now->DateTimeNow() : System::DateTime();
    // A time already reached gives a zero span, which CurrentGasoline reads as full.
    return RecoverTime > now ? RecoverTime - now : System::TimeSpan();
}

void UI_TopPlayerStatus::updateGasoline() {
    const System::TimeSpan remaining = getRecoverTime();
    const int64_t current = CurrentGasoline(MaxGasoline, remaining, OneRecoverTime);
    SetText(gasolineValue, String::FromUTF8(std::to_string(current) + "/"));
    SetText(gasolineMaxValue, String::FromUTF8(std::to_string(MaxGasoline)));
    SetValue(gasolineSlider, Fraction(float(current), float(MaxGasoline)));
    // Hours are folded into minutes: 1 hour, 5 minutes and 30 seconds are passed to the text as 65
    // and 30.
    SetText(gasolineUntilRecoverValue,
            String::Format(Localization::Get(u"Label_CommonMenu_GaslineUntilRecover"),
                           remaining.Hours() * 60 + remaining.Minutes(), remaining.Seconds()));
    // Stored so that getCurrentGasoline and the log agree with the figure on screen.
    Gasoline = current;
}

// Draws from the given values at once, without touching the player record. They last until the
// next setStatus, which loads the record's values over them.
void UI_TopPlayerStatus::updateGasoline(int64_t gasoline, int64_t maxGasoline, System::DateTime recoverTime) {
    Gasoline = gasoline;
    MaxGasoline = maxGasoline;
    RecoverTime = recoverTime;
    updateGasoline();
}

void UI_TopPlayerStatus::setActive(bool enable, Parts parts) {
    auto set = [enable](const Obj<TavroEngine::GameObject>& go) {
        if (go != nullptr)
            go->SetActive(enable);
    };
    switch (parts) {
    case Parts::All:
        set(statusAObj);
        set(statusBObj);
        break;
    case Parts::StatusA:
        set(statusAObj);
        break;
    case Parts::StatusB:
        set(statusBObj);
        break;
    }
}

void UI_TopPlayerStatus::onClickGasolineRecovery() {
    Logger::info("Click => GasolineRecovery");
    Logger::info("Gasoline:" + std::to_string(Gasoline));
    Logger::info("Max Gasoline:" + std::to_string(MaxGasoline));
    Logger::info("Recover Time:" + RecoverTime.ToString().ToUTF8());
    // The price, the confirmation, the gem check and the request are the gem-spending box's; the bar shows the new
    // figures on the next frame, from the player record.
    Tovrin1::Sys::CallService(Tovrin1::Sys::SysServices().recoverStaminaBoxOpen);
}
