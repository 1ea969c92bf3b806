#pragma once
// A product picture with its raw, cooked and burnt sprites. Animation events set the sprite ("SetRawProduct",
// "SetCookedProduct", "SetBurnProduct"), so a cooker's clips decide when the product changes.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class SpriteRenderer;
}

class CookingProduct : public engine::Component {
public:
    std::string raw;
    std::string cooked;
    std::string burn;

    CookingProduct();

    void SetRawProduct();
    void SetCookedProduct();
    void SetBurnProduct();

protected:
    // Takes the picture on its node.
    void Awake() override;

private:
    void Set(const std::string& sprite);

    engine::Ref<engine::SpriteRenderer> productImage;
};
