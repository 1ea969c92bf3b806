// Customer orders.
#include "data/content/customer_menu.h"

#include <algorithm>

#include "data/content/customer_plate.h"

// Lines are matched by address, so an equal line held as another object stays. If this order held
// the last reference, erasing frees the line and the caller's pointer dangles.
bool CustomerMenu::RemoveCustomerPlate(const CustomerPlate* line) {
    auto it = std::find_if(customerPlates.begin(), customerPlates.end(),
                           [line](const std::shared_ptr<CustomerPlate>& p) { return p.get() == line; });
    if (it == customerPlates.end()) return false;
    customerPlates.erase(it);
    return true;
}

std::string CustomerMenu::ToString() const {
    std::string text = "Customer: ";
    for (const auto& line : customerPlates) text += line ? line->ToString() : "null";
    return text;
}
