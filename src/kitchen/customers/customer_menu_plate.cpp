// Order icons: the ordered ingredients, the serving clip's check flag and the flight of a sold plate.
#include "kitchen/customers/customer_menu_plate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/content/ingredient_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/tool_so.h"
#include "kitchen/customers/customer.h"
#include "kitchen/level/level_interface.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "platform/device/log.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/tweens.h"

using engine::Vec3;

namespace {
// Shows an order's ingredients on an icon and, for a sold plate, flies a second icon to the
// claimed one. InitMove on the flying icon builds one sequence: a short swell, a curved flight,
// OnImpact, a pause and FinishMove, which hands the target's line to its customer and hides the
// flyer. The target is tested at the start, on each flight step and in both callbacks, since it
// may be hidden meanwhile. OnDisable puts back the scale and rotation that an interrupted flight
// leaves changed.
float Clamp01(float v) {
    return engine::Clamp01(v);
}
}  // namespace

::PlateType CustomerMenuPlate::PlateType() const {
    // An icon without a dish also reports Egg, so PlateData is the way to tell whether a dish is
    // set.
    return plateData ? plateData->PlateType() : ::PlateType::Egg;
}

void CustomerMenuPlate::Claim(::Customer* by, ::CustomerPlate* line) {
    customer = by;
    customerPlate = line;
}

void CustomerMenuPlate::Awake() {
    animator = GetComponent<engine::Animator>();
    defaultScale = GetNode()->LocalScale();
    defaultRotation = GetNode()->LocalRotation();
    OnMessage("EnableCheckAnimation", [this] { EnableCheckAnimation(); });
}

void CustomerMenuPlate::OnDisable() {
    // The tweens stop before the pose is restored, otherwise a live one could overwrite the
    // resting values. Killing by this id also ends the punch that another icon's OnImpact started
    // here.
    moveSequence.Kill();
    engine::Tweens::Kill(this);
    GetNode()->SetLocalScale(defaultScale);
    GetNode()->SetLocalRotation(defaultRotation);
}

void CustomerMenuPlate::InitCustomerMenuPlate(PlateDataSO* plate) {
    plateData = plate;
    if (!plate) return;
    for (size_t i = 0; i < plateElements.size(); ++i) {
        // Pictures and ingredients pair up by index; empty slots and pictures beyond the dish's
        // ingredients are skipped.
        if (plateElements[i] && i < plate->ingredients.size())
            plateElements[i]->InitElementLevel(plate->ingredients[i]);
    }
    if (dish) dish->InitElementLevel(plate->plateTool);
}

void CustomerMenuPlate::EnablePlate(const std::vector<IngredientSO*>& ingredients) {
    enableCheck = false;
    plateIngredients = ingredients;
    // Each picture set is switched once, to its end state: a shown one that stays shown is not hidden and shown
    // again (its pictures have no hooks, so only the walks over them would differ).
    for (size_t e = 0; e < plateElements.size(); ++e) {
        if (!plateElements[e]) continue;
        // A picture is matched to an ingredient's upgradableIndex, not to its position in the
        // order: ingredients with indexes 0 and 2 show pictures 0 and 2 and hide picture 1.
        bool ordered = std::any_of(ingredients.begin(), ingredients.end(), [e](const IngredientSO* ingredient) {
            return ingredient && ingredient->upgradableIndex == static_cast<int>(e);
        });
        plateElements[e]->GetNode()->SetActive(ordered);
    }
}

void CustomerMenuPlate::PlayServeAnimation() {
    if (!animator || !animator->HasState(0, kServeAnimation)) {
        Log::Warning("Order icon '" + GetNode()->Name() + "' has no " + kServeAnimation + " clip; checked at once");
        // No clip event will come to raise the flag, so it is raised here.
        enableCheck = true;
        return;
    }
    animator->Play(kServeAnimation);
}

std::string CustomerMenuPlate::ToString() const {
    std::string text = "PlateType: " + PlateTypeName(PlateType()) + " Ingredients: ";
    for (const IngredientSO* ingredient : plateIngredients) {
        text += (ingredient ? ingredient->AssetName() + " (" + ingredient->Kind() + ")" : std::string("null")) + ", ";
    }
    return text;
}

float CustomerMenuPlate::FlightTime(float d) {
    // 0.18 seconds up to a distance of 120, rising evenly to 0.26 from 520 on; 320 gives 0.22.
    return 0.18f + 0.08f * Clamp01((d - 120) / 400);
}

float CustomerMenuPlate::FlightArc(float d) {
    // 80 up to a distance of 100, rising to 160 from 520 on; 310 gives 120.
    return 80 + 80 * Clamp01((d - 100) / 420);
}

float CustomerMenuPlate::FlightSide(float d) {
    // 8 up to a distance of 80, rising to 24 from 520 on; 300 gives 16.
    return 8 + 16 * Clamp01((d - 80) / 440);
}

bool CustomerMenuPlate::IsValidTarget(const CustomerMenuPlate* target) {
    return target && target->GetNode() && target->GetNode()->ActiveInHierarchy();
}

void CustomerMenuPlate::InitMove(CustomerMenuPlate* target, Vec3 start) {
    MovePlate(target, start);
}

// Ends the flight without FinishMove, so the target's line is not removed from its customer.
// Killing the sequence also stops the trail through OnKill.
void CustomerMenuPlate::Abort() {
    moveSequence.Kill();
    GetNode()->SetActive(false);
}

void CustomerMenuPlate::MovePlate(CustomerMenuPlate* target, Vec3 start) {
    engine::Node* node = GetNode();
    if (!IsValidTarget(target)) {
        node->SetActive(false);
        return;
    }
    // The kitchen's icons live in the world; the flight's shape is tuned in interface units.
    const float unit = engine::SpriteRenderer::kPixelsPerUnit;
    Vec3 end = target->GetNode()->Position();
    // Depth is dropped at both ends so that distance and direction are measured in the plane.
    start.z = 0;
    end.z = 0;
    node->SetPosition(start);
    node->SetAsLastSibling();
    if (animator && animator->HasState(0, "Default")) animator->Play("Default");
    if (serveTrail) serveTrail->Play();
    moveSequence.Kill();
    engine::Tweens::Kill(this);
    node->SetLocalScale(defaultScale * 0.92f);
    node->SetLocalRotation(defaultRotation);

    float sideValue = engine::Random::Value();
    float factor = engine::Random::Range(0.6f, 1.0f);
    float amplitude = engine::Random::Range(8.0f, 12.0f);
    float turnValue = engine::Random::Value();

    Vec3 delta = end - start;
    // The distance is scaled to interface units for the tuning functions, and the arc and side
    // they return are divided by the same factor to get back to world units.
    float d = delta.Length() * unit;
    float flightTime = FlightTime(d);
    float arc = FlightArc(d) / unit;
    float side = FlightSide(d) * factor / unit * (sideValue < 0.5f ? -1.0f : 1.0f);
    float length = delta.Length();
    Vec3 n = length > 0.00001f ? delta * (1.0f / length) : Vec3();
    // When start and end nearly coincide there is no usable direction; the x axis stands in, which
    // makes the sideways direction (0, 1).
    if (n.x * n.x + n.y * n.y < 0.001f) n = {1, 0, 0};
    // The midpoint, raised by the arc and pushed sideways across the flight line. The curve's
    // middle goes only halfway to its control point, so an arc of 120 interface units lifts the
    // path by 60.
    Vec3 control = (start + end) * 0.5f + Vec3(0, arc, 0) + Vec3(-n.y, n.x, 0) * side;
    float turn = turnValue < 0.5f ? -amplitude : amplitude;
    float baseAngle = defaultRotation;

    // The callbacks run later, when either icon may be gone, so they hold references they can test
    // instead of plain pointers.
    engine::Ref<CustomerMenuPlate> self(this);
    engine::Ref<CustomerMenuPlate> aim(target);
    auto path = engine::Tweens::Value(0, 1, flightTime, [self, aim, start, control, end, turn, baseAngle](float t) {
        if (!self) return;
        if (!IsValidTarget(aim.Get())) {
            self->Abort();
            return;
        }
        float u = 1 - t;
        self->GetNode()->SetPosition(start * (u * u) + control * (2 * u * t) + end * (t * t));
        // The sine is 0 at both ends and 1 halfway, so the icon tilts most in mid-flight and lands
        // at its resting angle.
        self->GetNode()->SetLocalRotation(baseAngle + turn * std::sin(std::numbers::pi_v<float> * t));
    });
    path.SetEase(engine::Ease::InOutSine);

    auto sequence = engine::Tweens::NewSequence();
    sequence.Append(engine::Tweens::Scale(node, defaultScale * 1.06f, 0.075f).SetEase(engine::Ease::OutBack));
    sequence.Append(path);
    // Joined to the path, so the icon shrinks while it flies. For a distance of 320 the whole
    // sequence takes 0.075 + 0.22 + 0.14 = 0.435 seconds.
    sequence.Join(engine::Tweens::Scale(node, defaultScale * 0.96f, flightTime).SetEase(engine::Ease::InOutSine));
    sequence.AppendCallback([self, aim] {
        if (self) self->OnImpact(aim.Get());
    });
    sequence.AppendInterval(0.14f);
    sequence.AppendCallback([self, aim] {
        if (self) self->FinishMove(aim.Get());
    });
    engine::ParticleSystem* trail = serveTrail;
    // Stopping the trail here covers Abort and OnDisable as well, since both kill the sequence.
    sequence.OnKill([self, trail] {
        if (self && trail) trail->Stop();
    });
    sequence.SetId(this).SetLink(node);
    moveSequence = sequence;
}

void CustomerMenuPlate::OnImpact(CustomerMenuPlate* target) {
    if (!IsValidTarget(target)) {
        Abort();
        return;
    }
    if (LevelInterface* gameInterface = LevelInterface::Current()) gameInterface->PlayDishServedSfx();
    if (impactFx) impactFx->Play();
    // The punch carries the target as its id, so hiding the flying icon does not cut it short,
    // while disabling the target does.
    engine::Tweens::PunchScale(target->GetNode(), {0.12f, 0.12f, 0.12f}, 0.14f, 8, 0.8f).SetId(target);
}

void CustomerMenuPlate::FinishMove(CustomerMenuPlate* target) {
    // A target that no longer has a customer is left alone; the flying icon is hidden either way.
    if (IsValidTarget(target) && target->Customer()) target->Customer()->RemovePlate(target);
    GetNode()->SetActive(false);
}
