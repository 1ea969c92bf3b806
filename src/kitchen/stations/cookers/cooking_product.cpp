// Product pictures set by animation events.
#include "kitchen/stations/cookers/cooking_product.h"

#include "platform/engine/sprite_renderer.h"

// Ties three animation messages to three sprite names on one renderer. The constructor registers
// the handlers, Awake finds the renderer, and Set writes the chosen name to it. Until a renderer
// has been found, a message changes nothing.
CookingProduct::CookingProduct() {
    OnMessage("SetRawProduct", [this] { SetRawProduct(); });
    OnMessage("SetCookedProduct", [this] { SetCookedProduct(); });
    OnMessage("SetBurnProduct", [this] { SetBurnProduct(); });
}

void CookingProduct::Awake() {
    productImage = GetComponent<engine::SpriteRenderer>();
}

void CookingProduct::SetRawProduct() {
    Set(raw);
}

void CookingProduct::SetCookedProduct() {
    Set(cooked);
}

void CookingProduct::SetBurnProduct() {
    Set(burn);
}

void CookingProduct::Set(const std::string& sprite) {
    if (productImage) productImage->sprite = sprite;
}
