// Plays a level written as letters.
#include "support/level_script.h"

#include "data/content/content_database.h"
#include "data/content/powerups.h"
#include "kitchen/level/combo_panel.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/customers/customer.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/stations/plates/plate.h"
#include "data/content/plate_data_so.h"
#include "platform/engine/node.h"

// Replays a level's events from a string without running a kitchen: Play raises the static events
// itself, one for each known letter, and listeners receive them as they would from real play.
// AddPlates must come before a script with 'e' or 'j', because the plates start as null. It
// creates both plates even when the content lacks one, and tells so by returning false.
bool LevelScript::AddPlates(engine::Node& kitchen, const ContentDatabase& db) {
    egg = kitchen.AddChild("Egg")->AddComponent<Plate>();
    egg->plateData = db.Get<PlateDataSO>("DonutCafe.Eggs");
    juice = kitchen.AddChild("Juice")->AddComponent<Plate>();
    juice->plateData = db.Get<PlateDataSO>("DonutCafe.OrangeJuice");
    return egg->plateData && juice->plateData;
}

// Letters are taken from left to right up to the terminating zero, so steps must not be null.
// "eejW" raises two egg sales, one juice sale and a win. A character without a case is skipped,
// which allows spaces between groups.
void LevelScript::Play(const char* steps) const {
    for (const char* step = steps; *step; ++step) {
        switch (*step) {
            case 'e':
                GameManager::OnPlateSell.Raise(egg);
                break;
            case 'j':
                GameManager::OnPlateSell.Raise(juice);
                break;
            case 'c':
                Customer::OnCustomerServed.Raise(servedKind, engine::Vec3{});
                break;
            case 'l':
                Customer::OnCustomerLike.Raise();
                break;
            case 'u':
                // The customer is null unless the test has set leaving, so listeners that read it
                // need that set first.
                Customer::OnCustomerGo.Raise(leaving);
                break;
            case '3':
                ComboPanel::OnCombo.Raise(3, 30);
                break;
            case '4':
                ComboPanel::OnCombo.Raise(4, 40);
                break;
            case 'b':
                // No cooker is passed, so 'b' suits only listeners that ignore the argument or
                // accept null.
                Cooker::OnBurnCooker.Raise(nullptr);
                break;
            case 'g':
                Plate::OnPlateToGarbage.Raise(engine::Vec2{});
                break;
            case 'p':
                // Case matters from here on: the small letter reports a won level, the capital a
                // lost one, for the same boost.
                GameManager::OnPowerUpUsed.Raise(POWERUPS::NO_BURN, true);
                break;
            case 'P':
                GameManager::OnPowerUpUsed.Raise(POWERUPS::NO_BURN, false);
                break;
            case 'i':
                GameManager::OnPowerUpUsed.Raise(POWERUPS::INSTANT_COOK, true);
                break;
            case 'I':
                GameManager::OnPowerUpUsed.Raise(POWERUPS::INSTANT_COOK, false);
                break;
            case 'W':
                GameManager::OnGameWin.Raise();
                break;
            case 'L':
                GameManager::OnGameLose.Raise();
                break;
        }
    }
}
