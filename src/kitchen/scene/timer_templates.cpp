// The timers' trees and their looks.
#include "kitchen/scene/timer_templates.h"

#include <string>
#include <utility>

#include "kitchen/stations/timers/cook_timer.h"
#include "kitchen/customers/customer_timer.h"
#include "kitchen/stations/timers/overcook_timer.h"
#include "kitchen/stations/timers/refill_timer.h"
#include "platform/device/log.h"
#include "platform/engine/animation_library.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace {

// Builds the trees of the three station timers and of the patience bar, and registers their
// builders as templates. BuildStationTimer makes the tree the station timers share and adds the
// timer type its caller asks for; the overcook timer then gets its own sprites and colours. The
// animation library has to be filled by LoadTimerAnimations before station timers are built from
// it, while the patience bar has no animator and needs none.
constexpr engine::Vec2 kStationTimerSize{72, 72};
constexpr engine::Vec2 kPatienceBarSize{120, 18};

// Anchors on the parent's opposite corners with no extra size make the rectangle match the parent,
// so a fill covers its back picture whatever the root's size.
engine::RectTransform* Stretch(engine::Node* node) {
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

// Back picture, radial fill above it, the animator; the timer itself is added by the caller.
template <class T>
std::unique_ptr<engine::Node> BuildStationTimer(const char* name, const engine::AnimationLibrary& animations,
                                                T*& timer) {
    auto root = std::make_unique<engine::Node>(name);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta(kStationTimerSize);
    auto* back = root->AddComponent<engine::Image>();
    back->sprite = "UI/Ring/Back";
    // Neither picture takes pointer hits, so a timer lying over its station does not catch the
    // touches meant for it.
    back->raycastTarget = false;

    engine::Node* fillNode = root->AddChild("Fill");
    Stretch(fillNode);
    auto* fill = fillNode->AddComponent<engine::Image>();
    fill->sprite = "UI/Ring";
    fill->fillMethod = engine::FillMethod::Radial360;
    fill->fillOrigin = 2;  // from the top, clockwise like a clock
    fill->fillClockwise = true;
    fill->raycastTarget = false;
    fill->SetFillAmount(0);

    auto controller = animations.Controller(kStationTimerController);
    // Only logged: the animator is added either way, so the tree keeps the same components. The
    // test has to precede the move below, which empties the pointer.
    if (!controller) {
        std::string line = "Timer '";
        line.append(name).append("' built without its animator controller '").append(kStationTimerController);
        Log::Error(line + "'");
    }
    root->AddComponent<engine::Animator>(std::move(controller));
    // T comes from the type of the caller's pointer, which is set here so that the caller can fill
    // fields only that type has.
    timer = root->AddComponent<T>();
    timer->timeFilled = fill;
    return root;
}

// The middle key sits at 0.6, so the turn to red quickens near the end: green falls by 0.30 over
// the first 0.6 and by 0.40 over the last 0.4. Alpha is 1 at both ends.
engine::Gradient OvercookGradient() {
    // From the cooked product's calm yellow to the red of a product about to burn.
    return engine::Gradient({{{1.0f, 0.85f, 0.2f, 1}, 0}, {{1.0f, 0.55f, 0.1f, 1}, 0.6f}, {{0.9f, 0.15f, 0.1f, 1}, 1}},
                            {{1, 0}, {1, 1}});
}

// Runs the other way from OvercookGradient: here a falling value moves towards red.
engine::Gradient PatienceGradient() {
    // By remaining fraction: red when empty, yellow half way, green when full.
    return engine::Gradient({{{0.9f, 0.2f, 0.15f, 1}, 0}, {{1.0f, 0.8f, 0.2f, 1}, 0.5f}, {{0.3f, 0.8f, 0.3f, 1}, 1}},
                            {{1, 0}, {1, 1}});
}

}  // namespace

bool LoadTimerAnimations(engine::AnimationLibrary& library) {
    const std::string file = kTimerAnimationsFile;
    // Tested apart from the read so that a missing file gets its own error line.
    if (!engine::Resources::LoadText(file)) {
        Log::Error("Timer animations '" + file + "' are missing from the content folder");
        return false;
    }
    // The result is held back until the controller has been looked up, so a file that fails to
    // read is also reported for lacking it. A failed read still gives false when the controller is
    // there.
    bool complete = library.LoadFile(file);
    if (!library.Controller(kStationTimerController)) {
        Log::Error("Timer animations '" + file + "' hold no controller '" + std::string(kStationTimerController) + "'");
        return false;
    }
    return complete;
}

std::unique_ptr<engine::Node> BuildCookTimer(const engine::AnimationLibrary& animations) {
    // Only the pointer's type matters here: it makes BuildStationTimer add a CookTimer.
    CookTimer* timer = nullptr;
    return BuildStationTimer("CookTimer", animations, timer);
}

std::unique_ptr<engine::Node> BuildRefillTimer(const engine::AnimationLibrary& animations) {
    RefillTimer* timer = nullptr;
    return BuildStationTimer("RefillTimer", animations, timer);
}

std::unique_ptr<engine::Node> BuildOvercookTimer(const engine::AnimationLibrary& animations) {
    OvercookTimer* timer = nullptr;
    auto root = BuildStationTimer("OvercookTimer", animations, timer);
    // This is the back picture on the root, not the radial fill, which timeFilled already holds.
    timer->timerImage = root->GetComponent<engine::Image>();
    timer->timerYellow = "Timer/Overcook/Yellow";
    timer->timerRed = "Timer/Overcook/Red";
    // Replaces the ring back set by BuildStationTimer, so the timer starts on its yellow picture.
    timer->timerImage->sprite = timer->timerYellow;
    timer->colorGradient = OvercookGradient();
    return root;
}

std::unique_ptr<engine::Node> BuildCustomerTimer() {
    auto root = std::make_unique<engine::Node>("CustomerTimer");
    root->AddComponent<engine::RectTransform>()->SetSizeDelta(kPatienceBarSize);
    auto* back = root->AddComponent<engine::Image>();
    back->sprite = "UI/Bar/Back";
    back->raycastTarget = false;

    engine::Node* fillNode = root->AddChild("Fill");
    auto* fillRect = Stretch(fillNode);
    auto* fill = fillNode->AddComponent<engine::Image>();
    fill->sprite = "UI/Bar/Fill";
    fill->raycastTarget = false;

    auto* slider = root->AddComponent<engine::Slider>();
    // The slider is given the fill's rectangle, unlike the station timers, which hold the image
    // whose fill amount starts at 0.
    slider->fillRect = fillRect;
    slider->SetValueWithoutNotify(1);

    engine::Node* hearts = root->AddChild("HeartParticles");
    hearts->AddComponent<engine::ParticleSystem>(1.0f, true);
    hearts->SetActive(false);

    auto* timer = root->AddComponent<CustomerTimer>();
    timer->heartParticles = hearts;
    // Here timerImage is the fill, whereas the overcook timer's is the back picture.
    timer->timerImage = fill;
    timer->timerGradient = PatienceGradient();
    timer->freezeColor = {0.45f, 0.8f, 1.0f, 1};
    return root;
}

void RegisterTimerTemplates(std::shared_ptr<const engine::AnimationLibrary> animations) {
    // Checked once here because the builders dereference the library unchecked. Each station
    // builder holds a share of it, which keeps it alive as long as the templates.
    if (!animations) {
        Log::Error("Timer templates need the timers' animation content; none registered");
        return;
    }
    engine::Resources::RegisterTemplate(kCookTimerTemplate, [animations] { return BuildCookTimer(*animations); });
    engine::Resources::RegisterTemplate(kOvercookTimerTemplate,
                                        [animations] { return BuildOvercookTimer(*animations); });
    engine::Resources::RegisterTemplate(kRefillTimerTemplate, [animations] { return BuildRefillTimer(*animations); });
    engine::Resources::RegisterTemplate(kCustomerTimerTemplate, [] { return BuildCustomerTimer(); });
}
