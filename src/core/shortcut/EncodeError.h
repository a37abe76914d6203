#pragma once

#include <stdexcept>

namespace Lnk {

// Thrown when a model cannot be written: a string or structure too long for its size field, text
// that is not UTF-8, a target path that is not an absolute drive path.
class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Lnk
