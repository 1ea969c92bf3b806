#pragma once
// A level written as one letter per event, for the tests of what a record counts from a level's events:
//   e an egg sold, j an orange juice sold, c a customer served, l a like, u a customer left unserved,
//   3 / 4 a combo of three / four, b a product burnt, g a plate thrown away,
//   p / P a no-burn boost spent in a won / lost level, i / I an instant-cook one, W the level won, L lost.

class Customer;
class Plate;
class ContentDatabase;

namespace engine {
class Node;
}

struct LevelScript {
    Plate* egg = nullptr;
    Plate* juice = nullptr;
    Customer* leaving = nullptr;  // the customer of 'u'
    int servedKind = 0;           // the kind of customer 'c' serves

    // Adds the first restaurant's egg and orange-juice plates under `kitchen`; false when the content lacks one.
    bool AddPlates(engine::Node& kitchen, const ContentDatabase& db);
    void Play(const char* steps) const;
};
