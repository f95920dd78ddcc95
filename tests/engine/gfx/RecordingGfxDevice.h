#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gfx/GfxNullDevice.h"

// A device for tests: the null device's behaviour in every operation, with the name of each operation called kept
// in order (base behaviours that call further operations show them too).
class RecordingGfxDevice : public GfxNullDevice {
public:
    const std::vector<std::string>& Calls() const { return m_Calls; }
    void ClearCalls() { m_Calls.clear(); }
    int CountOf(const char* name) const { return int(std::count(m_Calls.begin(), m_Calls.end(), name)); }

protected:
    void OnCall(const char* operation) const override { m_Calls.emplace_back(operation); }

private:
    mutable std::vector<std::string> m_Calls;
};
