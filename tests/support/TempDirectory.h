#pragma once

#include <string>

// A fresh directory under the system's temporary folder, removed with everything in
// it when the object goes away.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};
