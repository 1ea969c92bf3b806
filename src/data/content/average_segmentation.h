#pragma once
// One spend band of the reduced shop: players whose average purchase value lies in [minValue, maxValue) see
// this band's bundle and gem packs (positions in the catalogue's lists).

#include <string>
#include <vector>

class ContentReader;
class ContentChecker;

class AverageSegmentation {
public:
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // Position in the catalogue's bundles.
    int Bundle() const { return bundle; }
    // Positions in the catalogue's gem packs.
    const std::vector<int>& Gems() const { return gems; }

    bool Contains(float average) const { return minValue <= average && average < maxValue; }

    void Read(ContentReader& reader);
    void Check(ContentChecker& checker, const std::string& field) const;

private:
    float minValue = 0;
    float maxValue = 0;
    int bundle = 0;
    std::vector<int> gems;
};
