// A customer's face through its visit: pleased when it sits down, neutral and then angry as its patience runs
// out, huffing as it walks out; a served customer beams.
#include "kitchen/customers/customer_mood.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "data/content/customer_plate.h"
#include "kitchen/customers/customer.h"
#include "platform/engine/node.h"
#include "platform/engine/sprite_renderer.h"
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

}  // namespace
