#pragma once
// One order icon: a small picture of a dish showing exactly the ordered ingredients. Icons are pooled per dish by
// the level manager; a customer keeps one per order line in its bubble. When a plate is sold a second icon of the
// same dish flies from the plate to the claimed icon, hits it and hands the line to the customer's serving
// routine. The icon's "scaleMenuProps_animation" clip calls EnableCheckAnimation when the check mark may show.

#include <string>
#include <vector>

#include "data/content/plate_type.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/tween.h"

class Customer;
class CustomerPlate;
class IngredientSO;
class KitchenElementLevel;
class PlateDataSO;

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

class CustomerMenuPlate : public engine::Component {
public:
    static constexpr const char* kServeAnimation = "scaleMenuProps_animation";
    // The width and height an icon takes in its bubble at full size, in world units.
    static constexpr float kIconSize = 1.0f;

    engine::ParticleSystem* serveTrail = nullptr;     // trail while flying
    engine::ParticleSystem* impactFx = nullptr;       // burst on impact
    KitchenElementLevel* dish = nullptr;              // the plate picture, at the dish tool's level
    std::vector<KitchenElementLevel*> plateElements;  // one per ingredient of the dish, in the dish's order

    ::PlateType PlateType() const;
    PlateDataSO* PlateData() const { return plateData; }
    bool EnableCheck() const { return enableCheck; }
    int ComboPlateIndex() const { return m_comboPlateIndex; }
    void SetComboPlate(int comboIndex) { m_comboPlateIndex = comboIndex; }
    // The customer that claimed the icon for a plate in flight, and the line it stands for.
    ::Customer* Customer() const { return customer; }
    ::CustomerPlate* CustomerPlate() const { return customerPlate; }
    void Claim(::Customer* by, ::CustomerPlate* line);
    void Unclaim() { Claim(nullptr, nullptr); }
    const std::vector<IngredientSO*>& PlateIngredients() const { return plateIngredients; }

    // Shows the dish's pictures at their upgrade levels; the template icons and every pooled copy get it.
    void InitCustomerMenuPlate(PlateDataSO* dish);
    // Shows exactly these ingredients and clears the check flag.
    virtual void EnablePlate(const std::vector<IngredientSO*>& ingredients);
    // Called on a free icon filled with a sold plate's ingredients: flies it from start to the claimed icon.
    void InitMove(CustomerMenuPlate* target, engine::Vec3 start);
    // Plays the serving clip; without that clip the check mark may show at once.
    void PlayServeAnimation();
    // Animation event of the serving clip.
    void EnableCheckAnimation() { enableCheck = true; }
    void TryHaptic() {}
    std::string ToString() const;

    // Flight constants, in interface units; world flights count kPixelsPerUnit interface units per world unit.
    static float FlightTime(float distance);
    static float FlightArc(float distance);
    static float FlightSide(float distance);

protected:
    // Takes the animator and the resting scale and rotation, and answers the clip's event.
    void Awake() override;
    // Stops its flight and restores the resting scale and rotation.
    void OnDisable() override;

private:
    void MovePlate(CustomerMenuPlate* target, engine::Vec3 start);
    void OnImpact(CustomerMenuPlate* target);
    void FinishMove(CustomerMenuPlate* target);
    void Abort();
    static bool IsValidTarget(const CustomerMenuPlate* target);

    PlateDataSO* plateData = nullptr;
    bool enableCheck = false;
    int m_comboPlateIndex = 0;
    ::Customer* customer = nullptr;
    ::CustomerPlate* customerPlate = nullptr;
    std::vector<IngredientSO*> plateIngredients;
    engine::Animator* animator = nullptr;
    engine::Vec3 defaultScale = engine::Vec3::One();
    float defaultRotation = 0;
    engine::Sequence moveSequence;
};
