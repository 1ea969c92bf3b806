// One item of a reward popup.
#include "core/widgets/reward_element.h"

#include "platform/device/number_format.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// Shows an icon with a count and can run the count to a new value in a routine. SetPanel stores
// the quantity that UpdateQuantity later hands to UpdateCR as its start.
void RewardElement::SetPanel(const std::string& sprite, int quantity) {
    currentQuantity = quantity;
    if (icon) icon->sprite = sprite;
    Show(quantity);
}

void RewardElement::Show(int quantity) {
    if (quantityText) quantityText->text = FormatNumber(quantity, "N0");
}

void RewardElement::UpdateQuantity(int newQuantity) {
    if (!GetNode() || !GetNode()->ActiveInHierarchy()) return;
    StartRoutine(UpdateCR(currentQuantity, newQuantity));
}

engine::Routine RewardElement::UpdateCR(int previous, int next) {
    // Game time: the count stands still while the game is paused.
    float p = 0;
    while (p < 1) {
        if (quantityText) {
            // Converting to double before subtracting avoids int overflow for distant values; from
            // 10 to 20, p = 0.5 shows 15.
            const double shown = previous + (static_cast<double>(next) - previous) * engine::Clamp01(p);
            quantityText->text = FormatNumber(shown, "N0");
        }
        p += 3 * engine::Time::DeltaTime();
        co_await engine::Wait::NextFrame();
    }
    // The loop ends once p reaches 1 without drawing that value, so the exact quantity is stored
    // and shown here.
    currentQuantity = next;
    Show(next);
}
