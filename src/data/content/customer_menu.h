#pragma once
// A customer's order: the lines still to serve (one to three when generated). An empty list means
// the order is complete.

#include <memory>
#include <string>
#include <vector>

class CustomerPlate;

class CustomerMenu {
public:
    std::vector<std::shared_ptr<CustomerPlate>> customerPlates;

    const std::vector<std::shared_ptr<CustomerPlate>>& CustomerPlates() const { return customerPlates; }
    void AddCustomerPlate(std::shared_ptr<CustomerPlate> line) { customerPlates.push_back(std::move(line)); }
    // Removes one reference to the served line (the first), from this order only; false when absent.
    bool RemoveCustomerPlate(const CustomerPlate* line);
    bool IsComplete() const { return customerPlates.empty(); }

    void SetTutorialCustomerMenu(bool tutorial) { tutorialCustomerMenu = tutorial; }
    bool IsTutorialCustomerMenu() const { return tutorialCustomerMenu; }

    // "Customer: " and each line's text form (diagnostics).
    std::string ToString() const;

private:
    bool tutorialCustomerMenu = false;  // built from a scripted tutorial customer
};
