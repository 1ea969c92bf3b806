// Kitchen scenes read from content: the room, the customers' places and the stations.
#include "kitchen/scene/kitchen_scene.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/game_sounds.h"
#include "data/content/content_database.h"
#include "data/content/restaurant_so.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/level/alice_game_manager.h"
#include "kitchen/level/bento_game_manager.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/level/lucky_duck_game_manager.h"
#include "kitchen/level/ratatouille_game_manager.h"
#include "kitchen/level/sashimi_game_manager.h"
#include "kitchen/level/sushi_game_manager.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "kitchen/scene/kitchen_templates.h"
#include "kitchen/scene/timer_templates.h"
#include "kitchen/stations/bin.h"
#include "kitchen/stations/cheese_bread_cooker_button.h"
#include "kitchen/stations/cooker_button.h"
#include "kitchen/stations/cookers/boiling_cooker.h"
#include "kitchen/stations/cookers/cake_cooker.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/stations/cookers/cooker_with_ingredients.h"
#include "kitchen/stations/cookers/cooker_with_parts.h"
#include "kitchen/stations/cookers/cooking_product.h"
#include "kitchen/stations/cookers/duck_oven.h"
#include "kitchen/stations/cookers/icecream_freezer.h"
#include "kitchen/stations/cookers/oven_cooker.h"
#include "kitchen/stations/cookers/plate_cooker.h"
#include "kitchen/stations/cookers/pozole_meat_cooker.h"
#include "kitchen/stations/cookers/rice_cooker.h"
#include "kitchen/stations/drinks/champagne_movement.h"
#include "kitchen/stations/drinks/drink.h"
#include "kitchen/stations/drinks/drink_cooker_one_blender.h"
#include "kitchen/stations/drinks/move_alice_tea_pot.h"
#include "kitchen/stations/drinks/move_drink.h"
#include "kitchen/stations/drinks/soda_cooker.h"
#include "kitchen/stations/drinks/timer_end_animation.h"
#include "kitchen/stations/ingredient_button.h"
#include "kitchen/stations/plates/burgers_plate.h"
#include "kitchen/stations/plates/christmas_taco_plate.h"
#include "kitchen/stations/plates/cookable_plate.h"
#include "kitchen/stations/plates/cumulative_plate.h"
#include "kitchen/stations/plates/nachos_plate.h"
#include "kitchen/stations/plates/picanha_cumulative_plate.h"
#include "kitchen/stations/plates/plate.h"
#include "kitchen/stations/plates/sushi_plate.h"
#include "kitchen/stations/plates/toast_plate.h"
#include "kitchen/stations/station_picture.h"
#include "kitchen/stations/timers/timer.h"
#include "kitchen/stations/zones/cookable_plate_zone.h"
#include "kitchen/stations/zones/cooker_zone.h"
#include "kitchen/stations/zones/cumulative_plate_zone.h"
#include "kitchen/stations/zones/drink_zone.h"
#include "kitchen/stations/zones/drink_zone_one_blender.h"
#include "kitchen/stations/zones/nachos_zone.h"
#include "kitchen/stations/zones/picanha_zone.h"
#include "kitchen/stations/zones/pozole_zone.h"
#include "kitchen/stations/zones/rice_cooker_zone.h"
#include "kitchen/stations/zones/sashimi_zone.h"
#include "kitchen/stations/zones/taco_zone.h"
#include "kitchen/stations/zones/zone.h"
#include "platform/device/json_io.h"
#include "platform/device/log.h"
#include "platform/engine/animation_library.h"
#include "platform/engine/animation_player.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/hit_area_2d.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

using nlohmann::json;

namespace {

// Upgradables run from level 0 to 3: every picture set has an entry per level.
constexpr int kLevels = 4;
// Used to work out canvas units per world unit, while ToCanvas centres on the Screen class's own
// layout height. The two have to agree, or stations' rects drift from their pictures.
constexpr float kLayoutHeight = 1280;

// A missing key gives the fallback, but a value that is no array or has fewer than two entries
// throws a JSON exception, which KitchenScene::Build catches.
engine::Vec2 Vec2Of(const json& item, const char* key, engine::Vec2 fallback = {}) {
    auto it = item.find(key);
    if (it == item.end()) return fallback;
    const json& v = *it;
    return {v.at(0).get<float>(), v.at(1).get<float>()};
}

// A size is one number (a square) or [width, height].
engine::Vec2 SizeOf(const json& item, const char* key = "size", engine::Vec2 fallback = {1, 1}) {
    // A size of 2 gives {2, 2} and [2, 1] gives {2, 1}. Without the key the result is a unit
    // square unless the caller names another fallback.
    auto it = item.find(key);
    if (it == item.end()) return fallback;
    if (it->is_number()) return {it->get<float>(), it->get<float>()};
    return {it->at(0).get<float>(), it->at(1).get<float>()};
}

// An explicit null counts as a missing key. A value of another type, such as a number, throws
// instead of falling back.
std::string StringOf(const json& item, const char* key, const std::string& fallback = {}) {
    auto it = item.find(key);
    return it == item.end() || it->is_null() ? fallback : it->get<std::string>();
}

int IntOf(const json& item, const char* key, int fallback) {
    auto it = item.find(key);
    return it == item.end() ? fallback : it->get<int>();
}

float FloatOf(const json& item, const char* key, float fallback) {
    auto it = item.find(key);
    return it == item.end() ? fallback : it->get<float>();
}

bool BoolOf(const json& item, const char* key, bool fallback) {
    auto it = item.find(key);
    return it == item.end() ? fallback : it->get<bool>();
}

// Returns a reference into the description, or to one shared empty array when the key is missing
// or holds no array. Callers can therefore loop without a test, but the item passed in must
// outlive the result.
const json& ListOf(const json& item, const char* key) {
    static const json kEmpty = json::array();
    auto it = item.find(key);
    return it == item.end() || !it->is_array() ? kEmpty : *it;
}

// The defaults (a unit square, order 1) match those AddPictures uses, so one description looks
// alike on a plate and on an order icon.
DishPicture DishPictureOf(const json& item) {
    DishPicture picture;
    picture.sprite = StringOf(item, "sprite");
    picture.levels = StringOf(item, "levels");
    picture.at = Vec2Of(item, "at");
    picture.size = SizeOf(item);
    picture.order = IntOf(item, "order", 1);
    return picture;
}

// The dish as the zone's first plate lays it, or as its first glass shows a full drink; none without either.
std::optional<DishLayout> DishLayoutOf(const json& zone) {
    // Plates are tried first, so a zone that describes both plates and drinks takes its layout
    // from the plate. Only the first entry of either list is read.
    DishLayout layout;
    if (const json& plates = ListOf(zone, "plates"); !plates.empty()) {
        const json& plate = plates.front();
        if (auto it = plate.find("picture"); it != plate.end()) layout.plate = DishPictureOf(*it);
        for (const json& ingredient : ListOf(plate, "ingredients"))
            layout.ingredients.push_back(DishPictureOf(ingredient));
        // A bun without a sprite is left unset, matching MakePlate, which gives such a bun no
        // renderer.
        if (auto it = plate.find("bottomBun"); it != plate.end() && it->contains("sprite")) {
            layout.bottomBun = DishPictureOf(*it);
        }
        layout.meat = Vec2Of(plate, "meat");
        layout.cheese = Vec2Of(plate, "cheese");
        layout.salad = Vec2Of(plate, "salad");
        return layout;
    }
    if (const json& drinks = ListOf(zone, "drinks"); !drinks.empty()) {
        const json& drink = drinks.front();
        if (auto it = drink.find("glass"); it != drink.end()) layout.plate = DishPictureOf(*it);
        // The full drink is the layout's single ingredient, laid over the glass, which takes the
        // plate's part.
        if (auto it = drink.find("full"); it != drink.end()) layout.ingredients.push_back(DishPictureOf(*it));
        return layout;
    }
    // BuildManager takes the empty result as the sign to use the registered icon template.
    return std::nullopt;
}

// Turns one scene description into node trees, meant for a single Run. It keeps references to the
// description and the animations, so both must outlive it, and its raw pointers point into the
// trees that roots owns.
class Builder {
public:
    Builder(const json& scene, const engine::AnimationLibrary& animations) : scene(scene), animations(animations) {}

    // Holds whatever was finished or begun when a malformed description stops Run, since Build
    // returns it in that case too.
    std::vector<std::unique_ptr<engine::Node>> roots;

    void Run();

private:
    // Scene infrastructure.
    void BuildManager(engine::Node* kitchen);
    GameManager* MakeManager(engine::Node* kitchen, const std::string& kind);
    void WireManagerFields(GameManager* manager, engine::Node* kitchen);
    void BuildCamera();
    void BuildCanvases();
    void BuildRoom(engine::Node* kitchen);
    void BuildHolders(engine::Node* kitchen);
    void BuildBin(engine::Node* kitchen);

    // Zones and stations.
    Zone* BuildZone(engine::Node* parent, const json& item);
    Zone* MakeZone(engine::Node* node, const std::string& kind);
    CookerZone* BuildCookerZone(engine::Node* parent, const std::string& zoneName, const json& item);
    Cooker* BuildCooker(engine::Node* parent, const std::string& zoneName, const json& item);
    Cooker* MakeCooker(engine::Node* node, const std::string& kind);
    Plate* BuildPlate(engine::Node* parent, const std::string& zoneName, const json& item);
    Plate* MakePlate(engine::Node* node, const std::string& kind, const json& item);
    CumulativePlate* BuildStack(engine::Node* parent, const std::string& zoneName, const json& item);
    Drink* BuildDrink(engine::Node* parent, const std::string& zoneName, const json& item);
    template <class T>
    T* BuildButton(engine::Node* parent, const std::string& zoneName, const json& item);
    void BuildPourer(engine::Node* parent, DrinkZone* zone, const json& item);

    // Shared pieces.
    engine::Node* Station(engine::Node* parent, const json& item, int hitOrder = 0);
    engine::SpriteRenderer* AddSprite(engine::Node* node, const std::string& sprite, engine::Vec2 size, int order);
    KitchenElementLevel* AddPictures(engine::Node* parent, const std::string& name, const json& item);
    KitchenElementLevel* AddProductPictures(engine::Node* parent, const std::string& name, const json& product,
                                            const char* controller);
    engine::Node* AddMarker(engine::Node* parent, const std::string& name, const std::string& sprite, engine::Vec2 at,
                            const char* controller);
    engine::Animator* AddAnimator(engine::Node* node, const std::string& controller);
    engine::RectTransform* StationRect(const std::string& name, engine::Vec2 world, engine::Vec2 size);
    Timer* AddTimer(engine::RectTransform* rect, std::unique_ptr<engine::Node> tree, engine::Vec2 offset);
    engine::Vec2 ToCanvas(engine::Vec2 world) const;

    const json& scene;
    const engine::AnimationLibrary& animations;
    // Set by BuildCanvases and used by StationRect as the parent of the stations' rects, so no
    // station can be built before it.
    engine::Node* stationCanvas = nullptr;
    engine::Node* canvas = nullptr;
    // Keyed by the description's key, not by the node's name, so a scene can rename a holder
    // without affecting BuildManager.
    std::map<std::string, engine::Node*> holders;
    std::vector<engine::Node*> doors;
    std::vector<engine::Node*> seats;
    // A seat without a table adds nothing here, so the list can be shorter than seats.
    std::vector<engine::Node*> tables;
    // In the description's order; BuildManager adds its order icons in the same order, so icon i
    // belongs to zone i.
    std::vector<Zone*> zones;
    // This and orthographicSize are set by BuildCamera and read by the world-to-canvas
    // conversions.
    engine::Vec2 cameraPosition;
    float orthographicSize = 8;
};

// The order matters. The camera comes first because station rects are computed from its position
// and size, the canvases next because those rects hang on one of them, and the manager last
// because it takes the holders, doors, seats, tables and zones the other steps collect.
void Builder::Run() {
    BuildCamera();
    BuildCanvases();
    auto kitchen = std::make_unique<engine::Node>(KitchenScene::kKitchenRoot);
    engine::Node* root = kitchen.get();
    // The kitchen goes into roots before it is filled, so an exception further on still leaves the
    // built part to return. Moving the pointer does not move the node, so root stays valid.
    roots.push_back(std::move(kitchen));
    BuildRoom(root);
    BuildHolders(root);
    BuildBin(root);
    engine::Node* zoneHolder = root->AddChild("Zones");
    for (const json& item : ListOf(scene, "zones")) zones.push_back(BuildZone(zoneHolder, item));
    BuildManager(root);
}

// The level manager with the scene's references: the interface's canvas, the customers' doors, seats and tables,
// the pools' holders, the zones and one template order icon per zone (from the templates the level registered).
void Builder::BuildManager(engine::Node* kitchen) {
    auto* manager = MakeManager(kitchen, StringOf(scene, "manager", "GameManager"));
    manager->canvas = canvas;
    // The keys are those BuildHolders filled in. Indexing the map with any other key would quietly
    // add a null entry.
    manager->closeBanner = holders["closeBanner"];
    manager->foodTruckBg = holders["foodTruckBg"];
    manager->foodFestivalBg = holders["foodFestivalBg"];
    manager->seasonalBg = holders["seasonalBg"];
    manager->menuParent = holders["menuParent"];
    manager->customerInstances = holders["customerInstances"];
    manager->customerPrefabInstances = holders["customerPrefabInstances"];
    manager->customerSpawn = doors;
    manager->customerHolder = seats;
    manager->tableHolder = tables;
    manager->zones = zones;
    std::string music = StringOf(scene, "music");
    if (!music.empty()) manager->backgroundMusic = GameSounds::Clip(music);
    engine::Node* icons = kitchen->AddChild("OrderIconTemplates");
    // The holder is switched off before templates go into it: they serve as originals for copies
    // and are not part of the visible kitchen.
    icons->SetActive(false);
    const json& zoneItems = ListOf(scene, "zones");
    for (const json& item : zoneItems) {
        std::string dish = StringOf(item, "orderIcon");
        const auto& names = PlateTypeNames();
        // The name's position in the list is cast to the dish type below, so PlateTypeNames must
        // keep the order of the enum. The third name, for instance, gives the type with value 2.
        auto it = std::find(names.begin(), names.end(), dish);
        // Stays null when the dish name is unknown or no tree could be built.
        CustomerMenuPlate* icon = nullptr;
        if (it == names.end()) {
            Log::Error("Kitchen scene: zone '" + StringOf(item, "name") + "' names no dish for its order icons");
        } else {
            // The icon shows the dish as this kitchen's plates lay it, and so do the pool's copies made of it.
            const auto type = static_cast<PlateType>(it - names.begin());
            const std::optional<DishLayout> layout = DishLayoutOf(item);
            // The layout read from the zone is preferred; the template registered for the dish
            // type is used when the zone describes neither plates nor drinks.
            auto tree = layout ? BuildOrderIcon(type, *layout) : engine::Resources::Build(OrderIconTemplatePath(type));
            if (tree) icon = engine::Instantiate(std::move(tree), icons)->GetComponent<CustomerMenuPlate>();
        }
        // A null icon is added as well. Skipping it would shift the later icons away from their
        // zones.
        manager->customerMenuPlates.push_back(icon);
    }
    // Looks nodes up by path below Zones, so it needs the zones already built.
    WireManagerFields(manager, kitchen);
}

GameManager* Builder::MakeManager(engine::Node* kitchen, const std::string& kind) {
    // The table is built on the first call and kept. A new manager kind needs an entry here, and a
    // branch in WireManagerFields if the scene has to name objects for it.
    static const std::map<std::string, std::function<GameManager*(engine::Node*)>> kKinds = {
        {"GameManager", [](engine::Node* n) { return n->AddComponent<GameManager>(); }},
        {"AliceGameManager", [](engine::Node* n) { return n->AddComponent<AliceGameManager>(); }},
        {"LuckyDuckGameManager", [](engine::Node* n) { return n->AddComponent<LuckyDuckGameManager>(); }},
        {"RatatouilleGameManager", [](engine::Node* n) { return n->AddComponent<RatatouilleGameManager>(); }},
        {"BentoGameManager", [](engine::Node* n) { return n->AddComponent<BentoGameManager>(); }},
        {"SashimiGameManager", [](engine::Node* n) { return n->AddComponent<SashimiGameManager>(); }},
        {"SushiGameManager", [](engine::Node* n) { return n->AddComponent<SushiGameManager>(); }},
    };
    auto it = kKinds.find(kind);
    if (it != kKinds.end()) return it->second(kitchen);
    Log::Warning("Kitchen scene: unknown level manager kind '" + kind + "'; built as the general one");
    // An unknown kind still gives a working manager, so BuildManager can go on without a null
    // test.
    return kitchen->AddComponent<GameManager>();
}

// A restaurant's own manager names some zones and objects: {"managerFields": {"toastZone": "ToastZone",
// "raclette": "CroqueMonsieurZone/Raclette"}}, paths under Kitchen/Zones.
void Builder::WireManagerFields(GameManager* manager, engine::Node* kitchen) {
    auto fields = scene.find("managerFields");
    if (fields == scene.end() || !fields->is_object()) return;
    engine::Node* zoneHolder = kitchen->Find("Zones");
    // An omitted key gives null without a message, while a path that leads nowhere is logged. That
    // separates a field left out on purpose from a mistyped one.
    auto node = [&](const char* key) -> engine::Node* {
        std::string path = StringOf(*fields, key);
        if (path.empty()) return nullptr;
        engine::Node* found = zoneHolder ? zoneHolder->Find(path) : nullptr;
        if (!found) Log::Warning("Kitchen scene: the manager's " + std::string(key) + " '" + path + "' is missing");
        return found;
    };
    // A node that exists but carries no Zone gives null without a warning.
    auto zone = [&](const char* key) -> Zone* {
        engine::Node* found = node(key);
        return found ? found->GetComponent<Zone>() : nullptr;
    };
    // The keys are read according to the manager's real type. For a kind without a branch here,
    // managerFields has no effect.
    if (auto* alice = dynamic_cast<AliceGameManager*>(manager)) {
        alice->basquetZone = zone("basquetZone");
        alice->toastZone = zone("toastZone");
        alice->cakeZone = zone("cakeZone");
        alice->drinkZone = zone("drinkZone");
    } else if (auto* duck = dynamic_cast<LuckyDuckGameManager*>(manager)) {
        duck->croqueMonsieurZone = zone("croqueMonsieurZone");
        duck->duckZone = zone("duckZone");
        duck->macaronZone = zone("macaronZone");
        duck->champagneZone = zone("champagneZone");
        duck->drinkMovement = node("drinkMovement");
        duck->raclette = node("raclette");
    } else if (auto* ratatouille = dynamic_cast<RatatouilleGameManager*>(manager)) {
        ratatouille->ratatouilleZone = zone("ratatouilleZone");
        ratatouille->soleZone = zone("soleZone");
        ratatouille->filetMignonZone = zone("filetMignonZone");
        ratatouille->musselsZone = zone("musselsZone");
        ratatouille->drinkZone = zone("drinkZone");
    }
}

void Builder::BuildCamera() {
    // The camera entry is required: at throws when it is absent, and Run ends before anything is
    // built.
    const json& item = scene.at("camera");
    orthographicSize = FloatOf(item, "orthographicSize", 8);
    auto node = std::make_unique<engine::Node>("Main Camera");
    auto it = item.find("position");
    // Used when no position is given. A position that is given needs all three numbers, since each
    // is read with at.
    engine::Vec3 at{0, 0, -10};
    if (it != item.end()) at = {it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>()};
    node->SetLocalPosition(at);
    // The depth is dropped because the canvas conversion works in x and y alone.
    cameraPosition = {at.x, at.y};
    node->AddComponent<engine::Camera>()->orthographicSize = orthographicSize;
    roots.push_back(std::move(node));
    // The dispatcher gets a root of its own beside the camera.
    roots.push_back(std::make_unique<engine::Node>("InputDispatcher"));
    roots.back()->AddComponent<engine::InputDispatcher>();
}

void Builder::BuildCanvases() {
    const json& overlay = scene.at("stationCanvas");
    auto stations = std::make_unique<engine::Node>(StringOf(overlay, "name", "StationCanvas"));
    stations->AddComponent<engine::Canvas>()->sortOrder = IntOf(overlay, "sortOrder", 0);
    // The plain pointer is taken before the move into roots, after which the local owner is empty.
    stationCanvas = stations.get();
    roots.push_back(std::move(stations));
    const json& interface = scene.at("canvas");
    auto interfaceCanvas = std::make_unique<engine::Node>(StringOf(interface, "name", "Canvas"));
    // The defaults, 10 here against 0 for the station canvas, keep the two canvases in separate
    // sort orders when the description gives none.
    interfaceCanvas->AddComponent<engine::Canvas>()->sortOrder = IntOf(interface, "sortOrder", 10);
    canvas = interfaceCanvas.get();
    roots.push_back(std::move(interfaceCanvas));
}

// Sprite orders run from the decor at -20 by default through the doors at -15 to the tables at -8,
// all below the stations, whose pictures use 0 and up by default. Names are required for all of
// these, and a sprite is required for decor.
void Builder::BuildRoom(engine::Node* kitchen) {
    engine::Node* decor = kitchen->AddChild("Decor");
    for (const json& item : ListOf(scene, "decor")) {
        engine::Node* node = decor->AddChild(item.at("name").get<std::string>());
        node->SetLocalPosition({Vec2Of(item, "at").x, Vec2Of(item, "at").y, 0});
        AddSprite(node, item.at("sprite").get<std::string>(), SizeOf(item), IntOf(item, "order", -20));
    }
    engine::Node* doorHolder = kitchen->AddChild("Doors");
    for (const json& item : ListOf(scene, "doors")) {
        engine::Node* node = doorHolder->AddChild(item.at("name").get<std::string>());
        // The manager receives the doors as its customer spawn places, in the description's order.
        doors.push_back(node);
        engine::Vec2 at = Vec2Of(item, "at");
        node->SetLocalPosition({at.x, at.y, 0});
        AddSprite(node, StringOf(item, "sprite"), SizeOf(item), -15);
    }
    engine::Node* seatHolder = kitchen->AddChild("Seats");
    engine::Node* tableHolder = kitchen->AddChild("Tables");
    for (const json& item : ListOf(scene, "seats")) {
        engine::Node* seat = seatHolder->AddChild(item.at("name").get<std::string>());
        seats.push_back(seat);
        engine::Vec2 at = Vec2Of(item, "at");
        seat->SetLocalPosition({at.x, at.y, 0});
        // The table is nested in its seat's entry but becomes a node under Tables, so its "at" is
        // not relative to the seat.
        auto it = item.find("table");
        if (it == item.end()) continue;
        engine::Node* table = tableHolder->AddChild(it->at("name").get<std::string>());
        tables.push_back(table);
        engine::Vec2 tableAt = Vec2Of(*it, "at");
        table->SetLocalPosition({tableAt.x, tableAt.y, 0});
        AddSprite(table, StringOf(*it, "sprite"), SizeOf(*it), -8);
    }
}

void Builder::BuildHolders(engine::Node* kitchen) {
    const json& names = scene.at("holders");
    // The names entry gives the node's name and falls back to the key itself. The map is filled
    // under the key in either case.
    for (const char* key : {"menuParent", "customerInstances", "customerPrefabInstances"}) {
        holders[key] = kitchen->AddChild(StringOf(names, key, key));
    }
    // Shown only when the level asks for them.
    for (const char* key : {"closeBanner", "foodTruckBg", "foodFestivalBg", "seasonalBg"}) {
        holders[key] = kitchen->AddChild(StringOf(names, key, key));
        holders[key]->SetActive(false);
    }
}

void Builder::BuildBin(engine::Node* kitchen) {
    const json& item = scene.at("bin");
    engine::Node* node = kitchen->AddChild(StringOf(item, "name", "Bin"));
    engine::Vec2 at = Vec2Of(item, "at");
    node->SetLocalPosition({at.x, at.y, 0});
    AddSprite(node, StringOf(item, "sprite"), SizeOf(item), 0);
    auto* player = node->AddComponent<engine::AnimationPlayer>();
    // Switched off so that the clip waits for a call instead of running when the scene starts.
    player->playAutomatically = false;
    std::string clip = StringOf(item, "clip");
    // A missing clip costs the bin its movement and nothing else, so it is a warning and the scene
    // is still built.
    if (auto found = animations.Clip(clip)) {
        player->AddClip(found);
    } else {
        Log::Warning("Kitchen scene: the bin's clip '" + clip + "' is missing; the bin will not move");
    }
    // Added last, when the animation player and its clip are already on the node.
    node->AddComponent<Bin>();
}

// The type made here also decides which parts of the description BuildZone accepts: stacks need a
// CumulativePlateZone and a pourer needs a DrinkZone, or a type derived from them.
Zone* Builder::MakeZone(engine::Node* node, const std::string& kind) {
    if (kind == "DrinkZone") return node->AddComponent<DrinkZone>();
    if (kind == "DrinkZoneOneBlender") return node->AddComponent<DrinkZoneOneBlender>();
    if (kind == "CumulativePlateZone") return node->AddComponent<CumulativePlateZone>();
    if (kind == "CookablePlateZone") return node->AddComponent<CookablePlateZone>();
    if (kind == "NachosZone") return node->AddComponent<NachosZone>();
    if (kind == "PicanhaZone") return node->AddComponent<PicanhaZone>();
    if (kind == "SashimiZone") return node->AddComponent<SashimiZone>();
    if (kind == "TacoZone") return node->AddComponent<TacoZone>();
    if (kind == "PozoleZone") return node->AddComponent<PozoleZone>();
    if (kind != "Zone") Log::Warning("Kitchen scene: unknown zone kind '" + kind + "'; built as a plain zone");
    return node->AddComponent<Zone>();
}

// Builds the zone's node and component, then its stations, and files each station in the matching
// list of the zone. The zone's node is given no position, so the stations' "at" values serve both
// as local positions and as the world points handed to StationRect.
Zone* Builder::BuildZone(engine::Node* parent, const json& item) {
    std::string name = item.at("name").get<std::string>();
    engine::Node* node = parent->AddChild(name);
    Zone* zone = MakeZone(node, StringOf(item, "kind", "Zone"));
    zone->cookMultiplePlates = BoolOf(item, "cookMultiplePlates", false);
    if (auto it = item.find("zoneLevels"); it != item.end()) zone->zoneLevels = AddPictures(node, "Decor", *it);
    if (auto it = item.find("area"); it != item.end()) {
        // The zone's own tap area lies under its stations.
        auto* area = node->AddComponent<engine::HitArea2D>();
        area->size = SizeOf(*it);
        area->offset = Vec2Of(*it, "at");
        area->sortingOrder = -1;
    }
    for (const json& plate : ListOf(item, "plates")) zone->plates.emplace_back(BuildPlate(node, name, plate));
    // Drinks share the plates list and come after the plates, so a zone with 2 plates and 1 drink
    // has the drink at index 2.
    for (const json& drink : ListOf(item, "drinks")) zone->plates.emplace_back(BuildDrink(node, name, drink));
    for (const json& cookers : ListOf(item, "cookerZones")) {
        zone->cookerZones.emplace_back(BuildCookerZone(node, name, cookers));
    }
    for (const json& button : ListOf(item, "cookerButtons")) {
        // Any other kind, or none, gives a plain CookerButton without a warning.
        if (StringOf(button, "kind") == "CheeseBreadCookerButton") {
            zone->cookerButtons.emplace_back(BuildButton<CheeseBreadCookerButton>(node, name, button));
        } else {
            zone->cookerButtons.emplace_back(BuildButton<CookerButton>(node, name, button));
        }
    }
    for (const json& button : ListOf(item, "ingredientButtons")) {
        zone->ingredientButtons.emplace_back(BuildButton<IngredientButton>(node, name, button));
    }
    // The stack list exists only on this zone type, hence the cast. Stacks described for another
    // type are reported and not built.
    if (auto* stacks = dynamic_cast<CumulativePlateZone*>(zone)) {
        for (const json& stack : ListOf(item, "stacks"))
            stacks->cumulativePlates.emplace_back(BuildStack(node, name, stack));
    } else if (!ListOf(item, "stacks").empty()) {
        Log::Warning("Kitchen scene: zone '" + name + "' has portion stacks but is no stack zone");
    }
    if (auto it = item.find("pourer"); it != item.end()) {
        // BuildPourer stores the zone in the pourer as a DrinkZone, so another zone type cannot
        // have one.
        if (auto* drinks = dynamic_cast<DrinkZone*>(zone)) {
            BuildPourer(node, drinks, *it);
        } else {
            Log::Warning("Kitchen scene: zone '" + name + "' has a pourer but is no drink zone");
        }
    }
    return zone;
}

CookerZone* Builder::BuildCookerZone(engine::Node* parent, const std::string& zoneName, const json& item) {
    engine::Node* node = parent->AddChild(item.at("name").get<std::string>());
    std::string kind = StringOf(item, "kind", "CookerZone");
    // Null for any kind but RiceCookerZone, which sends the code below to the plain zone. The
    // warning there is held back when the plain kind was what the scene asked for.
    CookerZone* cookerZone = kind == "RiceCookerZone" ? node->AddComponent<RiceCookerZone>() : nullptr;
    if (!cookerZone) {
        if (kind != "CookerZone") Log::Warning("Kitchen scene: unknown cooker zone kind '" + kind + "'");
        cookerZone = node->AddComponent<CookerZone>();
    }
    // One description serves all the cookers of the zone. Null means no padlocks are made.
    const json* padlock = item.contains("padlock") ? &item.at("padlock") : nullptr;
    int index = 0;
    for (const json& cookerItem : ListOf(item, "cookers")) {
        cookerZone->cookers.emplace_back(BuildCooker(node, zoneName, cookerItem));
        if (padlock) {
            // The lock is a sibling of its cooker, not a child, so hiding the cooker would not
            // hide the lock. Both have the same parent, so the cooker's "at" places the lock
            // directly on it.
            engine::Node* lock = node->AddChild("Padlock" + std::to_string(index));
            engine::Vec2 at = Vec2Of(cookerItem, "at");
            lock->SetLocalPosition({at.x, at.y, 0});
            AddSprite(lock, StringOf(*padlock, "sprite"), SizeOf(*padlock), 4);
            // Added in step with the cookers, so padlocks[i] covers cookers[i].
            cookerZone->padlocks.emplace_back(lock);
        }
        ++index;
    }
    return cookerZone;
}

// Works like MakeManager: a table built once, with a warning and the plain type for an unknown
// kind. The result is therefore never null, and BuildCooker sets fields on it straight away.
Cooker* Builder::MakeCooker(engine::Node* node, const std::string& kind) {
    static const std::map<std::string, std::function<Cooker*(engine::Node*)>> kKinds = {
        {"Cooker", [](engine::Node* n) { return n->AddComponent<Cooker>(); }},
        {"BoilingCooker", [](engine::Node* n) { return n->AddComponent<BoilingCooker>(); }},
        {"CakeCooker", [](engine::Node* n) { return n->AddComponent<CakeCooker>(); }},
        {"CookerWithIngredients", [](engine::Node* n) { return n->AddComponent<CookerWithIngredients>(); }},
        {"CookerWithParts", [](engine::Node* n) { return n->AddComponent<CookerWithParts>(); }},
        {"DrinkCookerOneBlender", [](engine::Node* n) { return n->AddComponent<DrinkCookerOneBlender>(); }},
        {"OvenCooker", [](engine::Node* n) { return n->AddComponent<OvenCooker>(); }},
        {"DuckOven", [](engine::Node* n) { return n->AddComponent<DuckOven>(); }},
        {"IcecreamFreezer", [](engine::Node* n) { return n->AddComponent<IcecreamFreezer>(); }},
        {"PlateCooker", [](engine::Node* n) { return n->AddComponent<PlateCooker>(); }},
        {"PozoleMeatCooker", [](engine::Node* n) { return n->AddComponent<PozoleMeatCooker>(); }},
        {"RiceCooker", [](engine::Node* n) { return n->AddComponent<RiceCooker>(); }},
        {"SodaCooker", [](engine::Node* n) { return n->AddComponent<SodaCooker>(); }},
    };
    auto it = kKinds.find(kind);
    if (it != kKinds.end()) return it->second(node);
    Log::Warning("Kitchen scene: unknown cooker kind '" + kind + "'; built as a plain cooker");
    return node->AddComponent<Cooker>();
}

// Builds the station node, its component and pictures, then the rect on the station canvas that
// carries its timers. A cooker thus lives in two trees: the pictures in the kitchen and the timers
// on the canvas.
Cooker* Builder::BuildCooker(engine::Node* parent, const std::string& zoneName, const json& item) {
    engine::Node* node = Station(parent, item);
    AddAnimator(node, "Station");
    Cooker* cooker = MakeCooker(node, StringOf(item, "kind", "Cooker"));
    cooker->autoRealease = BoolOf(item, "autoRelease", false);
    cooker->needFreePlate = BoolOf(item, "needFreePlate", false);
    if (auto it = item.find("body"); it != item.end()) cooker->cooker = AddPictures(node, "Body", *it);
    const json& product = item.at("product");
    // An empty description still gives an entry per level, so the empty state can be switched like
    // the others while drawing nothing.
    cooker->emptyCooker = AddPictures(node, "Empty", json::object());
    // The three state pictures share one product description; the controller name decides which of
    // its sprites each one shows.
    cooker->cookingCooker = AddProductPictures(node, "Cooking", product, "ProductRaw");
    cooker->cookedCooker = AddProductPictures(node, "Cooked", product, "ProductCooked");
    cooker->burnCooker = AddProductPictures(node, "Burnt", product, "ProductBurnt");
    engine::Vec2 size = SizeOf(item);
    // The markers sit 0.32 of the size away from the centre on both axes. A cooker of 2 by 1 gets
    // its instant-cook marker at {0.64, -0.32} and the no-burn marker mirrored at {-0.64, -0.32}.
    engine::Vec2 corner{size.x * 0.32f, -size.y * 0.32f};
    if (item.contains("instantCook")) {
        cooker->instantCook = AddMarker(node, "InstantCook", StringOf(item, "instantCook"), corner, nullptr);
    }
    if (item.contains("noBurn")) {
        engine::Node* marker =
            AddMarker(node, "NoBurn", StringOf(item, "noBurn"), {-corner.x, corner.y}, "NoBurnMarker");
        // AddMarker adds an animator whenever it is given a controller name, so the lookup finds
        // one.
        cooker->noBurn = marker->GetComponent<engine::Animator>();
    }
    engine::Node* smoke = node->AddChild("CookParticles");
    cooker->cookParticleSystems.emplace_back(smoke->AddComponent<engine::ParticleSystem>(1.0f, true));
    engine::Node* fire = node->AddChild("BurnParticles");
    cooker->overcookParticleSystems.emplace_back(fire->AddComponent<engine::ParticleSystem>(1.0f, true));

    engine::Vec2 at = Vec2Of(item, "at");
    // The zone's name is part of the rect's name because the stations of all zones share one
    // canvas. Equal station names in two zones stay distinct this way.
    engine::RectTransform* rect = StationRect(zoneName + "." + node->Name(), at, size);
    cooker->interfaceRect = rect;
    engine::Vec2 timerAt = Vec2Of(item, "timer");
    cooker->cookTimer = AddTimer(rect, BuildCookTimer(animations), timerAt);
    // Both timers stand at the same offset. Setting "overcook" to false leaves overcookTimer
    // unset; without the key the timer is made.
    if (BoolOf(item, "overcook", true)) cooker->overcookTimer = AddTimer(rect, BuildOvercookTimer(animations), timerAt);
    return cooker;
}

// The animator goes on before the plate component, and the ingredient pictures keep the
// description's order, so ingredients[i] is entry i of the list.
Plate* Builder::BuildPlate(engine::Node* parent, const std::string& zoneName, const json& item) {
    engine::Node* node = Station(parent, item);
    AddAnimator(node, "Station");
    Plate* plate = MakePlate(node, StringOf(item, "kind", "Plate"), item);
    if (auto it = item.find("picture"); it != item.end()) plate->plate = AddPictures(node, "Plate", *it);
    int index = 0;
    for (const json& picture : ListOf(item, "ingredients")) {
        plate->ingredients.emplace_back(AddPictures(node, "Ingredient" + std::to_string(index++), picture));
    }
    plate->interfaceRect = StationRect(zoneName + "." + node->Name(), Vec2Of(item, "at"), SizeOf(item));
    return plate;
}

// The whole item is passed in because some kinds read fields of their own from it. The fields
// common to all plates are left to BuildPlate.
Plate* Builder::MakePlate(engine::Node* node, const std::string& kind, const json& item) {
    if (kind == "CookablePlate") {
        auto* cookable = node->AddComponent<CookablePlate>();
        cookable->raw = StringOf(item, "raw");
        cookable->cooked = StringOf(item, "cooked");
        cookable->overcooked = StringOf(item, "overcooked");
        // The base starts with the raw sprite at the plate's full size, and the component keeps
        // the renderer next to the three sprite names.
        cookable->plateBase = AddSprite(node, cookable->raw, SizeOf(item), 0);
        return cookable;
    }
    if (kind == "BurgersPlate") {
        // The buns exist before the component, so that it takes the top bun's resting place when it wakes.
        engine::Node* bottom = node->AddChild("BottomBun");
        // One arm of the choice is a temporary, so the result is a copy whose life the reference
        // extends to the end of the block. An absent bun thus reads as an empty description and
        // gets the defaults.
        const json& bottomItem = item.contains("bottomBun") ? item.at("bottomBun") : json::object();
        engine::Vec2 bottomAt = Vec2Of(bottomItem, "at");
        bottom->SetLocalPosition({bottomAt.x, bottomAt.y, 0});
        // A bun without a picture draws nothing (an empty sprite would draw a blank box).
        if (bottomItem.contains("sprite")) AddSprite(bottom, StringOf(bottomItem, "sprite"), SizeOf(bottomItem), 2);
        // Both buns' nodes exist from the start, but the bottom one is switched off until
        // something shows it.
        bottom->SetActive(false);
        engine::Node* top = node->AddChild("TopBun");
        const json& topItem = item.contains("topBun") ? item.at("topBun") : json::object();
        auto* topRect = top->AddComponent<engine::RectTransform>();
        // With both anchors at the origin the anchored position is a plain offset, which can be
        // taken straight from "at".
        topRect->SetAnchors({0, 0}, {0, 0});
        topRect->SetAnchoredPosition(Vec2Of(topItem, "at"));
        // Order 6 puts the top bun over the bottom one at 2, leaving room between them for the
        // fillings.
        if (topItem.contains("sprite")) AddSprite(top, StringOf(topItem, "sprite"), SizeOf(topItem), 6);
        auto* burger = node->AddComponent<BurgersPlate>();
        burger->bottomBun = bottom;
        burger->topBun = topRect;
        // DishLayoutOf reads the same three keys from the zone's first plate, so a change to their
        // names has to be made in both places.
        burger->meat = Vec2Of(item, "meat");
        burger->cheese = Vec2Of(item, "cheese");
        burger->salad = Vec2Of(item, "salad");
        return burger;
    }
    if (kind == "NachosPlate") {
        auto* nachos = node->AddComponent<NachosPlate>();
        int index = 0;
        for (const json& portion : ListOf(item, "portions")) {
            engine::Node* picture = node->AddChild("Portion" + std::to_string(index++));
            engine::Vec2 at = Vec2Of(portion, "at");
            picture->SetLocalPosition({at.x, at.y, 0});
            AddSprite(picture, StringOf(portion, "sprite"), SizeOf(portion), 2);
            // The portions start hidden, and the plate keeps them in the description's order.
            picture->SetActive(false);
            nachos->nachos.emplace_back(picture);
        }
        return nachos;
    }
    // These kinds read no fields of their own, so the component alone is enough.
    if (kind == "ChristmasTacoPlate") return node->AddComponent<ChristmasTacoPlate>();
    if (kind == "ToastPlate") return node->AddComponent<ToastPlate>();
    if (kind == "SushiPlate") return node->AddComponent<SushiPlate>();
    if (kind != "Plate") Log::Warning("Kitchen scene: unknown plate kind '" + kind + "'; built as a plate");
    return node->AddComponent<Plate>();
}

// A portion stack: its slots (one picture set each, at the stack's ingredient's level) and, for the picanha's, the
// stack's own picture at its tool's level.
CumulativePlate* Builder::BuildStack(engine::Node* parent, const std::string& zoneName, const json& item) {
    engine::Node* node = Station(parent, item);
    AddAnimator(node, "Station");
    std::string kind = StringOf(item, "kind", "CumulativePlate");
    CumulativePlate* stack = nullptr;
    if (kind == "PicanhaCumulativePlate") {
        auto* picanha = node->AddComponent<PicanhaCumulativePlate>();
        // The stack's own picture is read for the picanha kind alone; on another kind a "picture"
        // entry is ignored.
        if (auto it = item.find("picture"); it != item.end())
            picanha->cumulativePlate = AddPictures(node, "Stack", *it);
        stack = picanha;
    } else {
        if (kind != "CumulativePlate") Log::Warning("Kitchen scene: unknown stack kind '" + kind + "'");
        stack = node->AddComponent<CumulativePlate>();
    }
    stack->forceOne = BoolOf(item, "forceOne", false);
    int index = 0;
    // The slot order in the description becomes the order of plateIngredients.
    for (const json& slot : ListOf(item, "slots")) {
        stack->plateIngredients.emplace_back(AddPictures(node, "Slot" + std::to_string(index++), slot));
    }
    stack->interfaceRect = StationRect(zoneName + "." + node->Name(), Vec2Of(item, "at"), SizeOf(item));
    return stack;
}

// A drink is built as a plate with a glass for its plate picture and two ingredient pictures. It
// gets a refill timer where a cooker gets cook and overcook timers.
Drink* Builder::BuildDrink(engine::Node* parent, const std::string& zoneName, const json& item) {
    engine::Node* node = Station(parent, item);
    // The glass comes first: the pourer and the end animation drive its animator.
    engine::Node* glass = node->AddChild("Glass");
    auto* glassAnimator = AddAnimator(glass, "DrinkGlass");
    auto* drink = node->AddComponent<Drink>();
    // The level pictures hang under the glass node, so they move with its animator.
    if (auto it = item.find("glass"); it != item.end()) drink->plate = AddPictures(glass, "Levels", *it);
    // The order is fixed: entry 0 is the empty picture and entry 1 the full one. Both are
    // required, since at throws when either is absent.
    drink->ingredients.emplace_back(AddPictures(node, "Empty", item.at("empty")));
    drink->ingredients.emplace_back(AddPictures(node, "Full", item.at("full")));
    engine::Vec2 size = SizeOf(item);
    if (item.contains("instantCook")) {
        drink->instantCook =
            AddMarker(node, "InstantCook", StringOf(item, "instantCook"), {size.x * 0.32f, -size.y * 0.32f}, nullptr);
    }
    engine::RectTransform* rect = StationRect(zoneName + "." + node->Name(), Vec2Of(item, "at"), size);
    drink->interfaceRect = rect;
    drink->refillTimer = AddTimer(rect, BuildRefillTimer(animations), Vec2Of(item, "timer"));
    // The end animation is optional. It drives the glass's animator, kept above for this purpose,
    // and "endBool" names its event, "End" by default.
    if (item.contains("endClip")) {
        auto* end = glass->AddComponent<TimerEndAnimation>();
        end->drink = drink;
        end->animator = glassAnimator;
        end->clip = animations.Clip(StringOf(item, "endClip"));
        end->boolEvent = StringOf(item, "endBool", "End");
    }
    return drink;
}

// One body for all button types; T needs a kitchenElementLevel and an interfaceRect.
template <class T>
T* Builder::BuildButton(engine::Node* parent, const std::string& zoneName, const json& item) {
    engine::Node* node = Station(parent, item);
    AddAnimator(node, "Station");
    auto* button = node->AddComponent<T>();
    if (auto it = item.find("picture"); it != item.end())
        button->kitchenElementLevel = AddPictures(node, "Picture", *it);
    // The check is made at compile time because the other button types need not have an
    // extraAnimation member; an ordinary if would have to compile for them too.
    if constexpr (std::is_same_v<T, IngredientButton>) {
        if (auto it = item.find("extra"); it != item.end()) {
            engine::Node* extra = node->AddChild("Extra");
            engine::Vec2 at = Vec2Of(*it, "at");
            extra->SetLocalPosition({at.x, at.y, 0});
            AddSprite(extra, StringOf(*it, "sprite"), SizeOf(*it), 3);
            auto* flourish = extra->AddComponent<engine::AnimationPlayer>();
            // Without the clip the extra picture is still built, with an animation player that has
            // nothing to play.
            if (auto clip = animations.Clip("Station.Extra")) flourish->AddClip(clip);
            extra->AddComponent<StationPicture>();
            button->extraAnimation = extra;
        }
    }
    button->interfaceRect = StationRect(zoneName + "." + node->Name(), Vec2Of(item, "at"), SizeOf(item));
    return button;
}

// Builds the jug, then the pourer component of the asked kind, then the wiring common to all
// kinds. Only the champagne kind puts its pictures on children of the jug; the others draw on the
// jug itself.
void Builder::BuildPourer(engine::Node* parent, DrinkZone* zone, const json& item) {
    engine::Node* node = parent->AddChild(StringOf(item, "name", "Pourer"));
    std::string kind = StringOf(item, "kind", "MoveDrink");
    // The jug exists before the pourer wakes: it takes the jug's resting place then.
    engine::Node* jug = node->AddChild("Jug");
    engine::Vec2 rest = Vec2Of(item, "rest");
    jug->SetLocalPosition({rest.x, rest.y, 0});
    MoveDrink* pourer = nullptr;
    if (kind == "ChampagneMovement") {
        auto* champagne = node->AddComponent<ChampagneMovement>();
        // Both bottles are children of the jug, so they move together. They start with alpha 1 in
        // the bucket and 0 for serving, so just one is seen at rest.
        auto bottle = [&](const char* name, const char* key, float alpha) {
            engine::Node* picture = jug->AddChild(name);
            AddSprite(picture, StringOf(item, key), SizeOf(item), IntOf(item, "order", 5));
            auto* group = picture->AddComponent<engine::CanvasGroup>();
            group->SetAlpha(alpha);
            return group;
        };
        champagne->bucketBottle = bottle("BucketBottle", "bucketSprite", 1);
        champagne->serveBottle = bottle("ServeBottle", "sprite", 0);
        // The bucket's back and front halves around the bottle at rest.
        auto bucket = [&](const char* name, const char* key, int order) {
            // The halves hang on the pourer's node and not on the jug, so they stay in place when
            // the jug moves.
            engine::Node* half = node->AddChild(name);
            half->SetLocalPosition({rest.x, rest.y, 0});
            AddSprite(half, StringOf(item, key), SizeOf(item), order);
            return half;
        };
        // With the default order of 5 the empty bucket is at 4, the bottles at 5 and the front
        // half at 6, which puts the bottle inside the bucket.
        champagne->emptyBucket = bucket("EmptyBucket", "emptyBucket", IntOf(item, "order", 5) - 1);
        champagne->frontBucket = bucket("FrontBucket", "frontBucket", IntOf(item, "order", 5) + 1);
        pourer = champagne;
    } else {
        AddSprite(jug, StringOf(item, "sprite"), SizeOf(item), IntOf(item, "order", 5));
        if (kind == "MoveAliceTeaPot") {
            pourer = node->AddComponent<MoveAliceTeaPot>();
        } else {
            if (kind != "MoveDrink") Log::Warning("Kitchen scene: unknown pourer kind '" + kind + "'");
            pourer = node->AddComponent<MoveDrink>();
        }
    }
    // From here on the kind no longer matters: each branch above has set pourer, and these fields
    // belong to the common base.
    pourer->drinkZone = zone;
    pourer->drink = jug;
    pourer->animator = AddAnimator(jug, "Pourer");
    pourer->serveClip = animations.Clip(StringOf(item, "clip"));
    pourer->fadeTime = FloatOf(item, "fadeTime", 0.5f);
    pourer->speed = FloatOf(item, "speed", 1);
    int index = 0;
    for (const json& point : ListOf(item, "points")) {
        engine::Node* at = node->AddChild("Point" + std::to_string(index++));
        at->SetLocalPosition({point.at(0).get<float>(), point.at(1).get<float>(), 0});
        // The points keep the description's order, so drinkPositions[i] is point i. They are
        // children of the pourer's node, not of the jug, and so do not travel with it.
        pourer->drinkPositions.emplace_back(at);
    }
}

// The common start of the tappable stations: a named node at "at" with a tap area of the station's
// size. A "hitOrder" in the description takes precedence over the argument.
engine::Node* Builder::Station(engine::Node* parent, const json& item, int hitOrder) {
    engine::Node* node = parent->AddChild(item.at("name").get<std::string>());
    engine::Vec2 at = Vec2Of(item, "at");
    node->SetLocalPosition({at.x, at.y, 0});
    auto* area = node->AddComponent<engine::HitArea2D>();
    area->size = SizeOf(item);
    area->sortingOrder = IntOf(item, "hitOrder", hitOrder);
    return node;
}

// The sprite name is used as given, so callers with an optional picture test it for being empty
// first.
engine::SpriteRenderer* Builder::AddSprite(engine::Node* node, const std::string& sprite, engine::Vec2 size,
                                           int order) {
    auto* renderer = node->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->size = size;
    renderer->sortingOrder = order;
    return renderer;
}

// {"levels": "Cooker/Pan"} gives entries "Cooker/Pan/L0".."L3"; {"sprite": "Food/EggPiece"} one sprite for every
// level; an empty description gives entries without pictures (the level still decides which one is shown).
KitchenElementLevel* Builder::AddPictures(engine::Node* parent, const std::string& name, const json& item) {
    engine::Node* node = parent->AddChild(name);
    engine::Vec2 at = Vec2Of(item, "at");
    node->SetLocalPosition({at.x, at.y, 0});
    auto* pictures = node->AddComponent<KitchenElementLevel>();
    std::string prefix = StringOf(item, "levels");
    std::string sprite = StringOf(item, "sprite");
    for (int level = 0; level < kLevels; ++level) {
        engine::Node* entry = node->AddChild("L" + std::to_string(level));
        // "levels" wins when both keys are given. With neither, the id is empty and the entry gets
        // no renderer.
        std::string id = prefix.empty() ? sprite : prefix + "/L" + std::to_string(level);
        // Size and order are shared by all levels; only the sprite differs.
        if (!id.empty()) AddSprite(entry, id, SizeOf(item), IntOf(item, "order", 1));
        pictures->elementLevels.emplace_back(entry);
    }
    return pictures;
}

// A cooker's state picture: per level a product whose clip sets its raw, cooked or burnt sprite when it shows.
KitchenElementLevel* Builder::AddProductPictures(engine::Node* parent, const std::string& name, const json& product,
                                                 const char* controller) {
    // The group gets no position, so the product lies at the cooker's centre.
    engine::Node* node = parent->AddChild(name);
    auto* pictures = node->AddComponent<KitchenElementLevel>();
    for (int level = 0; level < kLevels; ++level) {
        engine::Node* entry = node->AddChild("L" + std::to_string(level));
        // Created with an empty sprite that is filled in a few lines below, once the product's
        // three names have been read.
        auto* sprite = AddSprite(entry, "", SizeOf(product), 1);
        auto* picture = entry->AddComponent<CookingProduct>();
        picture->raw = StringOf(product, "raw");
        picture->cooked = StringOf(product, "cooked");
        picture->burn = StringOf(product, "burnt");
        // The clip sets the same sprite when the picture shows; this one covers the frames before.
        std::string_view state = controller;
        sprite->sprite = state == "ProductRaw"      ? picture->raw
                         : state == "ProductCooked" ? picture->cooked
                                                    : picture->burn;
        // The animator comes after the product component, whose sprite names its clips work with.
        AddAnimator(entry, controller);
        pictures->elementLevels.emplace_back(entry);
    }
    return pictures;
}

// Markers have a fixed size and order, 0.45 units square at order 4. Without a controller the
// marker gets neither an animator nor a StationPicture.
engine::Node* Builder::AddMarker(engine::Node* parent, const std::string& name, const std::string& sprite,
                                 engine::Vec2 at, const char* controller) {
    engine::Node* node = parent->AddChild(name);
    node->SetLocalPosition({at.x, at.y, 0});
    AddSprite(node, sprite, {0.45f, 0.45f}, 4);
    if (controller) {
        // Its clips show and hide it.
        AddAnimator(node, controller);
        node->AddComponent<StationPicture>(true);
    }
    return node;
}

engine::Animator* Builder::AddAnimator(engine::Node* node, const std::string& controller) {
    auto found = animations.Controller(controller);
    // A missing controller is only reported. The animator is added regardless, so callers can
    // store or look it up without a null test.
    if (!found) Log::Warning("Kitchen scene: animator controller '" + controller + "' is missing");
    return node->AddComponent<engine::Animator>(std::move(found));
}

engine::Vec2 Builder::ToCanvas(engine::Vec2 world) const {
    // Camera and canvas share the letterboxed portrait area: layout units per world unit is the layout height over
    // the view height.
    float scale = kLayoutHeight / (2 * orthographicSize);
    // Measured from the camera and then moved to the canvas centre: at 80 units per world unit, a
    // point 2 to the right of the camera lands 160 right of the centre.
    return {engine::Screen::kLayoutWidth / 2 + (world.x - cameraPosition.x) * scale,
            engine::Screen::kLayoutHeight / 2 + (world.y - cameraPosition.y) * scale};
}

engine::RectTransform* Builder::StationRect(const std::string& name, engine::Vec2 world, engine::Vec2 size) {
    engine::Node* node = stationCanvas->AddChild(name);
    auto* rect = node->AddComponent<engine::RectTransform>();
    // Both anchors sit at the canvas origin because ToCanvas already adds half the layout size;
    // centred anchors would add it twice.
    rect->SetAnchors({0, 0}, {0, 0});
    float scale = kLayoutHeight / (2 * orthographicSize);
    // A station of 2 by 1.5 world units gets a rect of 160 by 120 at 80 units per world unit.
    rect->SetSizeDelta({size.x * scale, size.y * scale});
    rect->SetAnchoredPosition(ToCanvas(world));
    return rect;
}

Timer* Builder::AddTimer(engine::RectTransform* rect, std::unique_ptr<engine::Node> tree, engine::Vec2 offset) {
    // The timer's tree is handed over and becomes a child of the station's rect.
    engine::Node* node = engine::Instantiate(std::move(tree), rect->GetNode());
    float scale = kLayoutHeight / (2 * orthographicSize);
    if (auto* timerRect = node->GetComponent<engine::RectTransform>()) {
        // The offset is scaled but not shifted by the camera, because it is relative to the
        // station's rect. An offset of {0, 1} becomes 80 units along y at an orthographic size of
        // 8.
        timerRect->SetAnchoredPosition({offset.x * scale, offset.y * scale});
    }
    return node->GetComponent<Timer>();
}

// The scene content and the animation content its builder keeps.
struct SceneContent {
    // Shared by all names the scene is registered under and read again at each build, so building
    // must leave it unchanged.
    json description;
    engine::AnimationLibrary animations;
};

// The description and its animation content; null with an error line when either cannot be read.
std::shared_ptr<SceneContent> ReadScene(std::string_view relativePath) {
    std::string path(relativePath);
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        Log::Error("Kitchen scene file '" + path + "' is missing from the content folder");
        return nullptr;
    }
    JsonParseResult parsed = ParseJson(*text);
    // The name is the one field checked here, because registering needs it. Mistakes elsewhere in
    // the description come to light when the scene is built.
    if (!parsed || !parsed.Value().is_object() || !parsed.Value().contains("name") ||
        !parsed.Value().at("name").is_string()) {
        Log::Error("Kitchen scene file '" + path + "' is not a scene description: " + parsed.Error());
        return nullptr;
    }
    auto content = std::make_shared<SceneContent>();
    content->description = std::move(parsed.Value());
    bool animationsLoaded = LoadTimerAnimations(content->animations);
    // LoadFile stands on the left of && so that it runs even when the timer animations failed; the
    // other way round it would be skipped.
    animationsLoaded = content->animations.LoadFile(KitchenScene::kStationAnimationsFile) && animationsLoaded;
    if (!animationsLoaded) {
        Log::Error("Kitchen scene file '" + path + "': the stations' animation content could not be read");
        return nullptr;
    }
    return content;
}

// One builder under the description's name and each extra name.
void RegisterScene(const std::shared_ptr<SceneContent>& content, const std::vector<std::string>& alsoAs) {
    std::vector<std::string> names = {content->description.at("name").get<std::string>()};
    names.insert(names.end(), alsoAs.begin(), alsoAs.end());
    for (const std::string& name : names) {
        // Each registered function holds its own share of the content, which keeps the description
        // and animations alive for as long as the registration. Build works with plain references
        // and relies on this.
        engine::SceneManager::Register(
            name, [content] { return KitchenScene::Build(content->description, content->animations); });
    }
}

}  // namespace

std::vector<std::unique_ptr<engine::Node>> KitchenScene::Build(const json& description,
                                                               const engine::AnimationLibrary& animations) {
    Builder builder(description, animations);
    // JSON errors alone are caught: a required key that is absent or a value of the wrong type
    // ends Run at that point, is logged, and the trees built so far are returned. Other exceptions
    // pass through.
    try {
        builder.Run();
    } catch (const json::exception& error) {
        Log::Error("Kitchen scene '" + StringOf(description, "name", "?") + "' is malformed: " + error.what());
    }
    // The move is needed because roots is a member and not a local variable, so it would otherwise
    // be copied, which a vector of unique pointers does not allow.
    return std::move(builder.roots);
}

// False means that nothing was registered. True says that the content could be read, not that the
// description will build without errors.
bool KitchenScene::Register(std::string_view relativePath, const std::vector<std::string>& alsoAs) {
    std::shared_ptr<SceneContent> content = ReadScene(relativePath);
    if (!content) return false;
    RegisterScene(content, alsoAs);
    return true;
}

bool KitchenScene::RegisterKitchenScenes(const ContentDatabase* content) {
    namespace fs = std::filesystem;
    // With an error code the iteration does not throw. A folder that cannot be opened gives an
    // empty list and ends in the error below.
    std::error_code error;
    fs::path folder = engine::Resources::ContentRoot() / kScenesFolder;
    std::vector<std::string> files;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // The search stays in this one folder, without its subfolders, and keeps just the file
        // name; ReadScene gets the folder put in front again.
        if (it->is_regular_file(error) && it->path().extension() == ".json")
            files.push_back(it->path().filename().string());
    }
    if (files.empty()) {
        Log::Error("Kitchen scenes: the folder '" + folder.string() + "' holds no scene descriptions");
        return false;
    }
    // The same order on every machine, so that a name two files share always ends up the same.
    std::sort(files.begin(), files.end());
    // One unreadable file does not stop the others from being registered, but it turns the result
    // to false.
    bool all = true;
    for (const std::string& file : files) {
        std::shared_ptr<SceneContent> scene = ReadScene(std::string(kScenesFolder) + "/" + file);
        if (!scene) {
            all = false;
            continue;
        }
        std::string name = scene->description.at("name").get<std::string>();
        std::vector<std::string> eventNames;
        // Without a content database there are no restaurants to look through, and the scene is
        // registered under its own name alone.
        for (const RestaurantSO* restaurant : content ? content->All<RestaurantSO>() : std::vector<RestaurantSO*>{}) {
            const std::string& eventName = restaurant->eventSceneName;
            // Keeps event names of restaurants that use this scene, leaving out empty ones, the
            // scene's own name and repeats. Two restaurants sharing both the scene and the event
            // name add that name once.
            if (restaurant->sceneName == name && !eventName.empty() && eventName != name &&
                std::find(eventNames.begin(), eventNames.end(), eventName) == eventNames.end())
                eventNames.push_back(eventName);
        }
        RegisterScene(scene, eventNames);
    }
    return all;
}
