#pragma once

#include <string>
#include <vector>

// Counts the GL calls the device makes: while alive, the state-changing slots of the GL function table log their
// name and then call the driver. Destruction restores the driver's table.
class GlesCallLog {
public:
    GlesCallLog();
    ~GlesCallLog();
    const std::vector<std::string>& Calls() const;
    void Clear();
    int Count(const char* name) const;
};
