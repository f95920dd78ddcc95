#pragma once

#include <cstdint>
#include <set>
#include <string>

// The messages collected while a shader text is parsed and built: errors and warnings with their line. The set is
// ordered (errors first, then by file, line, number and message) and holds each record once, so a message reported
// twice at one place is listed once and the list reads in line order.
namespace Tincture {

struct ShaderError {
    std::string message;
    std::string detail;
    std::string file;
    int32_t number = -1;
    int32_t line = 0;
    bool warning = false;
    bool persistent = false;

    bool operator<(const ShaderError& other) const;
};

class ShaderErrors {
public:
    using Container = std::set<ShaderError>;

    // Adds a record with empty detail and file texts and number -1; an equal record is not added again.
    void Add(const std::string& message, int line, bool warning, bool persistent = false);
    bool HasErrors() const;
    void ClearNonPersistent();
    void Clear() { m_Errors.clear(); }
    const Container& GetErrors() const { return m_Errors; }
    bool Empty() const { return m_Errors.empty(); }
    size_t Size() const { return m_Errors.size(); }

private:
    Container m_Errors;
};

} // namespace Tincture
