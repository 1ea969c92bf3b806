// The timers' templates: the trees the kitchen places, wired to the timers' animation content.
#include "kitchen/scene/timer_templates.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kitchen/stations/timers/cook_timer.h"
#include "kitchen/customers/customer_timer.h"
#include "kitchen/stations/timers/overcook_timer.h"
#include "kitchen/stations/timers/refill_timer.h"
#include "kitchen/station_timer_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace {

using TimerTemplatesTest = StationTimerTest;

// A failed ASSERT here returns from this helper alone, not from the calling test. Each null check
// comes before the first use of its pointer, so a missing node, component or controller is
// reported instead of dereferenced.
template <class T>
void ExpectStationTimer(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    auto* timer = node->GetComponent<T>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(node->ActiveSelf()) << "a timer waits hidden until its station starts it";
    ASSERT_TRUE(timer->timeFilled);
    EXPECT_EQ(timer->timeFilled->fillMethod, engine::FillMethod::Radial360);
    auto* animator = node->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Controller(), nullptr);
    // EXPECT rather than ASSERT, so one run names each missing parameter.
    for (const char* parameter : {"TimerIn", "TimerOut", "Burn"}) EXPECT_TRUE(animator->HasParameter(parameter));
}

TEST_F(TimerTemplatesTest, RegisteredTemplatesBuildWiredHiddenTimers) {
    auto shared = std::make_shared<engine::AnimationLibrary>();
    // Loading comes before registration and stops the test on failure, since the helper below
    // demands a controller on each station timer.
    ASSERT_TRUE(LoadTimerAnimations(*shared));
    RegisterTimerTemplates(shared);
    ExpectStationTimer<CookTimer>(engine::Resources::Instantiate(kCookTimerTemplate));
    ExpectStationTimer<RefillTimer>(engine::Resources::Instantiate(kRefillTimerTemplate));
    engine::Node* overcookNode = engine::Resources::Instantiate(kOvercookTimerTemplate);
    ExpectStationTimer<OvercookTimer>(overcookNode);
    auto* overcook = overcookNode->GetComponent<OvercookTimer>();
    ASSERT_TRUE(overcook->timerImage);
    EXPECT_EQ(overcook->timerImage->sprite, overcook->timerYellow);
    // Keeps the check above meaningful: if both sprites were unset or the same, the image would
    // equal yellow whatever state it was in.
    EXPECT_NE(overcook->timerRed, overcook->timerYellow);

    // Checked by hand because this timer is driven through a Slider and has hearts, so the
    // helper's radial fill and animator parameters are not asked of it.
    engine::Node* patience = engine::Resources::Instantiate(kCustomerTimerTemplate);
    ASSERT_NE(patience, nullptr);
    EXPECT_FALSE(patience->ActiveSelf());
    auto* customer = patience->GetComponent<CustomerTimer>();
    ASSERT_NE(customer, nullptr);
    EXPECT_TRUE(customer->timerImage);
    EXPECT_TRUE(customer->heartParticles);
    EXPECT_NE(patience->GetComponent<engine::Slider>(), nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(TimerTemplatesTest, MissingAnimationContentIsReportedAndTimersStillBuild) {
    auto empty = std::filesystem::temp_directory_path() / "timer_templates_test_empty";
    std::filesystem::create_directories(empty);
    // The root has to change before the load, so that the lookup of the timers' content fails.
    engine::Resources::SetContentRoot(empty);
    engine::AnimationLibrary missing;
    EXPECT_FALSE(LoadTimerAnimations(missing));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "animation/timers.json"));

    // Built straight from the unfilled library, bypassing the registered templates. The missing
    // controller is logged, yet a usable node must still come back.
    engine::Node* node = engine::Instantiate(BuildCookTimer(missing));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "without its animator controller 'StationTimer'"));
    auto* timer = node->GetComponent<CookTimer>();
    // Shown first, because a node that had stayed hidden from the start would pass the final check
    // without the timer ever running.
    node->SetActive(true);
    timer->InitTimer(0.1f, false);
    // Five times the 0.1 given to InitTimer, so the count has ended and the node must have been
    // hidden without any animator controller.
    Seconds(0.5);
    EXPECT_FALSE(node->ActiveSelf());
}

}  // namespace
