/*
 * Turns a type's mangled name into its bare class name by demangling it and cutting everything up
 * to the last "::".
 */
#include "ClassName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string className(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                       std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (const auto colons = name.rfind("::"); colons != std::string::npos) {
        name.erase(0, colons + 2);
    }
    return name;
}

} // namespace engine
