#include "platform/ios/Backend.h"

namespace ios::detail {
std::unique_ptr<Backend> CreateSdl2Backend() {
    return nullptr;
}
} // namespace ios::detail
