#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The class's name as written in the code, without its namespace
// ("MainScene" for MainScene).
std::string className(const std::type_info& type);

} // namespace engine
