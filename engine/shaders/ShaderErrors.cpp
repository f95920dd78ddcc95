/*
 * Keeps the messages of a shader parse in an ordered set and answers whether one of them is more
 * than a warning.
 */
#include "engine/shaders/ShaderErrors.h"

#include <tuple>

namespace Tincture {

// The detail and persistent fields take no part, so of two records that differ only there the
// first added stays, with its flag.
bool ShaderError::operator<(const ShaderError& other) const {
    return std::tie(warning, file, line, number, message) <
           std::tie(other.warning, other.file, other.line, other.number, other.message);
}

void ShaderErrors::Add(const std::string& message, int line, bool warning, bool persistent) {
    ShaderError error;
    error.message = message;
    error.line = line;
    error.warning = warning;
    error.persistent = persistent;
    m_Errors.insert(std::move(error));
}

bool ShaderErrors::HasErrors() const {
    for (const ShaderError& e : m_Errors)
        if (!e.warning)
            return true;
    return false;
}

void ShaderErrors::ClearNonPersistent() {
    for (auto it = m_Errors.begin(); it != m_Errors.end();) {
        if (!it->persistent)
            it = m_Errors.erase(it);
        else
            ++it;
    }
}

} // namespace Tincture
