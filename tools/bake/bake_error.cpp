/*
 * Leaves the line out when it is 0 or below, meaning unknown.
 */
#include "bake_error.h"

namespace bake {

std::string BakeError::Describe() const {
    std::string place = _file;
    if (_line > 0) place += ":" + std::to_string(_line);
    return place + ": error: " + what();
}

}  // namespace bake
