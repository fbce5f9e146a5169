#pragma once
#include <stdexcept>
#include <string>

namespace tov {

// A call into a native extension that failed on the native side.
class NativeCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tov
