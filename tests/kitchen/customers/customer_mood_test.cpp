// A customer's face through its visit: pleased when it sits down, neutral and then angry as its patience runs
// out, huffing as it walks out; a served customer beams.
#include "kitchen/customers/customer_mood.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "data/content/customer_plate.h"
#include "kitchen/customers/customer.h"
#include "platform/engine/node.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/ui/slider.h"
#include "support/engine_fixture.h"
#include "support/level_fixture.h"
#include "support/mini_content.h"

namespace {

class CustomerMoodTest : public LevelTest {
protected:
    bool StartOneCustomer(float patienceSeconds) {
        return StartLevel({.edit = [patienceSeconds](nlohmann::json& c) {
            auto& l = MiniAsset(c, "Diner.L1.0");
            l["onePlate"] = 1.0;
            l["twoPlate"] = 0.0;
            l["maxConcurrentCustomers"] = 1;
            l["customersWaitTime"] = patienceSeconds;
        }});
    }
    Customer* WaitForReady() {
        EXPECT_TRUE(RunUntil([&] { return !ReadyCustomers().empty(); }, 10));
        return ReadyCustomers().empty() ? nullptr : ReadyCustomers().front();
    }
    static const std::string& Face(Customer* customer) { return customer->GetComponent<CustomerMood>()->face->sprite; }
    // The faces shown frame by frame until the condition holds, each once in the order they came.
    std::vector<std::string> FacesUntil(Customer* customer, const std::function<bool()>& done, double seconds) {
        std::vector<std::string> faces{Face(customer)};
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
            Frames(1);
            if (Face(customer) != faces.back()) faces.push_back(Face(customer));
        }
        return faces;
    }
};

TEST_F(CustomerMoodTest, AnUnservedCustomerGoesFromPleasedToAngryAndLeavesHuffing) {
    ASSERT_TRUE(StartOneCustomer(3));
    Customer* customer = WaitForReady();
    ASSERT_NE(customer, nullptr);
    auto faces = FacesUntil(
        customer, [&] { return events.Count("Customer.OnCustomerGo") == 1; }, 5);
    EXPECT_EQ(faces,
              (std::vector<std::string>{"Customer/Happy", "Customer/Neutral", "Customer/Angry", "Customer/Leaving"}));
}

TEST_F(CustomerMoodTest, AServedCustomerBeams) {
    ASSERT_TRUE(StartOneCustomer(30));
    Customer* customer = WaitForReady();
    ASSERT_NE(customer, nullptr);
    customer->SetCustomerTime(25);  // patience low: angry while it waits
    Frames(2);
    EXPECT_EQ(Face(customer), "Customer/Angry");
    Sell(*customer->Menu().CustomerPlates().front());
    ASSERT_TRUE(RunUntil([&] { return customer->CustomerServed(); }, 3));
    Frames(1);
    EXPECT_EQ(Face(customer), "Customer/Happy");
}

// The face follows every change of the character's clip, not only the first one it read: a new clip, the same
// name in another skeleton, a restart, patience moving under a clip that leaves the face to it, and a face
// changed from outside.
struct MoodStep {
    const char* animation;  // set on the character before the frame; null: keep the clip
    float patience;
    const char* face;
    bool newSkeleton = false;           // the character gets new skeleton data before the animation is set
    const char* paintedOver = nullptr;  // written on the face before the frame
};

std::shared_ptr<const engine::SkeletonData> CustomerSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->name = "Customer";
    for (const char* name : {"Walk", "AngryWalk", "Idle", "Happy", "Happy2", "Angry"}) {
        data->animations.push_back(std::make_shared<engine::AnimationClip>(name, 1.0f, true));
    }
    return data;
}

class CustomerMoodChangeTest : public EngineTest {};

TEST_F(CustomerMoodChangeTest, FaceFollowsEveryChangeOfClipAndPatience) {
    const std::vector<MoodStep> steps = {
        {"Walk", 1, "Customer/Neutral"},
        {"Idle", 1, "Customer/Happy"},
        {nullptr, 0.5f, "Customer/Neutral"},
        {nullptr, 0.1f, "Customer/Angry"},
        {"Happy2", 0.1f, "Customer/Happy"},
        {"Idle", 0.1f, "Customer/Angry"},
        {"Idle", 0.9f, "Customer/Happy"},  // the same clip again
        {"Angry", 0.9f, "Customer/Angry"},
        {"Angry", 0.9f, "Customer/Angry", true},
        {"Walk", 0.9f, "Customer/Neutral", true},
        {"AngryWalk", 0.9f, "Customer/Leaving"},
        {nullptr, 0.9f, "Customer/Leaving", false, "Customer/Happy"},
        {"Idle", 0.2f, "Customer/Angry", true},
    };
    engine::Node* root = engine::Node::Create("Customer");
    auto* character = root->AddComponent<engine::SkeletonAnimation>(CustomerSkeleton());
    auto* face = root->AddComponent<engine::SpriteRenderer>();
    auto* bar = root->AddComponent<engine::Slider>();
    auto* mood = root->AddComponent<CustomerMood>();
    mood->face = face;
    mood->character = character;
    mood->patience = bar;
    for (size_t i = 0; i < steps.size(); ++i) {
        const MoodStep& step = steps[i];
        if (step.newSkeleton) character->skeletonData = CustomerSkeleton();
        if (step.animation) character->SetAnimation(0, step.animation, true);
        if (step.paintedOver) face->sprite = step.paintedOver;
        bar->SetValue(step.patience);
        Frames(1);
        EXPECT_EQ(face->sprite, step.face) << "step " << i;
    }
}

}  // namespace
