#pragma once
/// Raised when the window, the GL context or a GPU resource cannot be had; the message says why.
#include <stdexcept>

namespace platform {

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
