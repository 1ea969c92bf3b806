#pragma once
// A drawing material of interface images and texts: a name (the look: "Grey", "Locked", a font
// look) and named float parameters that code writes at run time ("_AnimValue", "_PosX1"). Images
// share a material through a shared pointer, so writing a parameter changes every image using it;
// copying makes an independent material.

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Material {
public:
    explicit Material(std::string name = "Default") : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    void SetFloat(std::string_view parameter, float value);
    // 0 when the parameter was never set.
    float GetFloat(std::string_view parameter) const;
    bool HasFloat(std::string_view parameter) const;

private:
    std::string name;
    std::map<std::string, float, std::less<>> floats;
};

}  // namespace engine
