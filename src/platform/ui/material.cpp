// Named float parameters of a material.
#include "platform/ui/material.h"

namespace engine {

// Both lookups and writes search by string_view through the map's transparent comparator, so a
// std::string is built only when a parameter is first stored, and reading an unknown one adds
// nothing.
void Material::SetFloat(std::string_view parameter, float value) {
    auto it = floats.find(parameter);
    if (it != floats.end()) {
        it->second = value;
    } else {
        floats.emplace(std::string(parameter), value);
    }
}

float Material::GetFloat(std::string_view parameter) const {
    auto it = floats.find(parameter);
    return it != floats.end() ? it->second : 0.0f;
}

bool Material::HasFloat(std::string_view parameter) const {
    return floats.find(parameter) != floats.end();
}

}  // namespace engine
