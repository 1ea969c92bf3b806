#pragma once
// One scripted dish of a tutorial lesson: its plate type and the exact ingredients it is made of. Used for the
// dishes the zones prepare at the start and for the fixed orders of scripted customers.

#include <memory>
#include <string>
#include <vector>

#include "data/content/plate_type.h"

class ContentReader;
class ContentChecker;
class CustomerPlate;
class IngredientSO;

class TutorialPlate {
public:
    ::PlateType PlateType() const { return plateType; }
    const std::vector<IngredientSO*>& Ingredients() const { return ingredients; }

    // A new order line of this dish with these ingredients, priced at the ingredients' current levels.
    std::shared_ptr<CustomerPlate> GetPlate() const;

    // The ingredient links are filled in after every file is read, so the plate must not move after this.
    void Read(ContentReader& reader);
    // `field` is the plate's place in its asset ("tutorialPlates[0]").
    void Check(ContentChecker& checker, const std::string& field) const;

private:
    ::PlateType plateType = ::PlateType::Egg;
    std::vector<IngredientSO*> ingredients;
};

// Reads an array of tutorial plates in place, so that their links land in the plates the asset keeps.
void ReadTutorialPlates(ContentReader& reader, const char* key, std::vector<TutorialPlate>& out);
