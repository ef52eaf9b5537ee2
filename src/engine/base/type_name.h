#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// A type's name as it reads in the code ("LocalNotificationManager"), for log lines.
std::string TypeName(const std::type_info& type);

}  // namespace engine
