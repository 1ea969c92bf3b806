#pragma once
// One scripted dish of a tutorial lesson: its plate type and the exact ingredients it is made of. Used for the
// dishes the zones prepare at the start and for the fixed orders of scripted customers.

#include <string>
#include <vector>

class ContentAsset;
class ContentReader;
class ContentChecker;
class IngredientSO;

class TutorialPlate {
public:
    // The plate type value (Egg is 0).
    int PlateType() const { return plateType; }
    // The ingredient assets, as linked (each of kind "IngredientSO").
    const std::vector<ContentAsset*>& IngredientAssets() const { return ingredients; }
    // The ingredients as the kitchen's ingredient type, for callers that know it.
    template <class T = IngredientSO>
    std::vector<const T*> Ingredients() const {
        std::vector<const T*> out;
        for (ContentAsset* a : ingredients) out.push_back(dynamic_cast<const T*>(a));
        return out;
    }

    // The ingredient links are filled in after every file is read, so the plate must not move after this.
    void Read(ContentReader& reader);
    // `field` is the plate's place in its asset ("tutorialPlates[0]").
    void Check(ContentChecker& checker, const std::string& field) const;

private:
    int plateType = 0;
    std::vector<ContentAsset*> ingredients;
};

// Reads an array of tutorial plates in place, so that their links land in the plates the asset keeps.
void ReadTutorialPlates(ContentReader& reader, const char* key, std::vector<TutorialPlate>& out);
