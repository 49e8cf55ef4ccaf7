/*
 * Compares against a fixed list, so a new kind stays false until listed here.
 */
#include "session/news_util.h"

namespace sr {

bool NewsUtil::IsRevenger(Velmora::Protocol::NewsType type) {
    using Velmora::Protocol::NewsType;
    return type == NewsType::NtAttack || type == NewsType::NtRobbery || type == NewsType::NtDefend;
}

}  // namespace sr
