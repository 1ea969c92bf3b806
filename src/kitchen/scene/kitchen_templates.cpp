// Customer and order icon templates over the kitchen's animation content.
#include "kitchen/scene/kitchen_templates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "core/game_sounds.h"
#include "data/content/customers_so.h"
#include "data/content/ingredient_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/tool_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/content/zone_data_so.h"
#include "kitchen/customers/customer.h"
#include "kitchen/customers/customer_burger_menu_plate.h"
#include "kitchen/customers/customer_menu_bubble.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/customers/customer_mood.h"
#include "kitchen/customers/customer_timer.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "kitchen/scene/timer_templates.h"
#include "platform/device/log.h"
#include "platform/engine/animation_library.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/resources.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/ui/slider.h"

namespace {
// Builds customers and order icons as detached node trees and registers a builder for each under a
// resource path. Registration keeps only what the builder needs, and the nodes are made when that
// builder runs, reading the animation library shared through KitchenAnimations. An order icon can
// take a second pass: BuildOrderIcon with a layout wraps the registered builder, and LayOrderIcon
// then places and resizes the pictures the first pass made. That pass pairs pictures with layout
// entries by index, so both must follow the dish's ingredient order.
constexpr const char* kAnimationsFile = "animation/kitchen.json";
constexpr float kMenuBubbleHeight = 1.1f;
// Order icons draw over their bubble; a dish's pictures keep their plate's order above that.
constexpr int kOrderIconOrder = 30;

// The flag tells a library that was read from one left by a failed read, so KitchenAnimations
// knows whether to try again.
struct Animations {
    engine::AnimationLibrary library;
    bool loaded = false;
};

// The static is made at the first call and lives until the program ends, so references to its
// library stay valid.
Animations& Store() {
    static Animations animations;
    return animations;
}

// The sprite id is taken over: every level picture of every order icon copy makes one.
engine::SpriteRenderer* Picture(engine::Node* node, std::string sprite, int order) {
    auto* picture = node->AddComponent<engine::SpriteRenderer>();
    picture->sprite = std::move(sprite);
    picture->sortingOrder = order;
    return picture;
}

// One picture per level of the upgradable, from the world's art.
KitchenElementLevel* LevelPictures(engine::Node* parent, const std::string& name, const UpgradableSO* upgradable,
                                   const WorldAssetBundleSO* art, int order) {
    engine::Node* node = parent->AddChild(name);
    auto* pictures = node->AddComponent<KitchenElementLevel>();
    // The highest level needs a picture too: a maximum of 3 gives four, levels 0 to 3. Without an
    // upgradable there is still one, for level 0.
    int levels = upgradable ? upgradable->MaxIngredientLevel() + 1 : 1;
    // A negative count cast to size_t would become a huge reservation, hence the floor at 0; the
    // loop then adds nothing.
    pictures->elementLevels.reserve(static_cast<size_t>(std::max(levels, 0)));
    for (int level = 0; level < levels; ++level) {
        engine::Node* picture = node->AddChild(name + std::to_string(level));
        // Without art the node is still made, with an empty sprite id, so the index in
        // elementLevels stays equal to the level.
        Picture(picture, art ? art->GetSprite(upgradable, level) : std::string(), order);
        picture->SetActive(false);
        pictures->elementLevels.emplace_back(picture);
    }
    return pictures;
}

std::unique_ptr<engine::Node> BuildCustomer(int id, const std::string& name) {
    const engine::AnimationLibrary& animations = KitchenAnimations();
    auto root = std::make_unique<engine::Node>(name);
    auto* customer = root->AddComponent<Customer>();
    customer->customerID = id;
    customer->customerIdleMovement = {3, 6};
    customer->menuSound = GameSounds::Clip(GameSounds::kOpen);
    customer->coinsSound = GameSounds::Clip(GameSounds::kCoin);

    engine::Node* character = root->AddChild("Skeleton");
    customer->skeletonGraphic = character->AddComponent<engine::SkeletonAnimation>(animations.Skeleton("Customer"));
    customer->skeletonGraphic->startingAnimation = "Idle";
    customer->skeletonGraphic->startingLoop = true;
    // Drawing orders rise from the character (10) over the bubble (20) to the order icons (30 and
    // up), so each covers the one before.
    Picture(character, "Customer/Neutral", 10);

    // Between the patience bar and the level's top bar; the customer sizes its width to the order.
    engine::Node* bubble = root->AddChild("MenuPanel");
    bubble->SetLocalPosition({0, 1.57f, 0});
    Picture(bubble, "UI/Bubble", 20)->size = {kMenuBubbleHeight, kMenuBubbleHeight};
    bubble->AddComponent<CustomerMenuBubble>();
    customer->menuPanel = bubble;
    customer->menuHolder = bubble->AddChild("MenuHolder");

    // The component pointers wired below are read while this variable still owns the tree.
    auto timer = BuildCustomerTimer();
    timer->SetLocalPosition({0, 0.78f, 0});  // between the face and the order bubble
    customer->customerTimer = timer->GetComponent<CustomerTimer>();
    auto* mood = root->AddComponent<CustomerMood>();
    // Finds the renderer that Picture put on the character above, so it must come after that call.
    mood->face = character->GetComponent<engine::SpriteRenderer>();
    mood->character = customer->skeletonGraphic;
    mood->patience = timer->GetComponent<engine::Slider>();
    // Hands the timer's tree over, so nothing may be read through `timer` after this.
    engine::Instantiate(std::move(timer), root.get());
    return root;
}

// The dish must not be null. Burgers and other dishes differ only in the component made; the base
// pointer lets the rest fill both alike.
std::unique_ptr<engine::Node> BuildOrderIcon(const PlateDataSO* dish, const WorldAssetBundleSO* art) {
    const engine::AnimationLibrary& animations = KitchenAnimations();
    auto root = std::make_unique<engine::Node>("OrderIcon" + PlateTypeName(dish->plateType));
    root->AddComponent<engine::Animator>(animations.Controller("OrderIcon"));
    CustomerMenuPlate* icon = nullptr;
    if (dish->plateType == PlateType::Burger) {
        // The icon's top bun climbs by each ordered layer, in world units of the bubble.
        auto* burger = root->AddComponent<CustomerBurgerMenuPlate>();
        burger->meat = {0, 0.06f};
        burger->cheese = {0, 0.03f};
        burger->salad = {0, 0.04f};
        icon = burger;
    } else {
        icon = root->AddComponent<CustomerMenuPlate>();
    }
    icon->dish = LevelPictures(root.get(), "Dish", dish->plateTool, art, kOrderIconOrder);
    for (size_t i = 0; i < dish->ingredients.size(); ++i) {
        const IngredientSO* ingredient = dish->ingredients[i];
        // A null ingredient still gets an element, so plateElements[i] keeps matching ingredient
        // i. The order is one above the dish, which puts ingredients over their plate.
        icon->plateElements.push_back(LevelPictures(root.get(), ingredient ? ingredient->AssetName() : "Ingredient",
                                                    ingredient, art, kOrderIconOrder + 1));
    }
    engine::Node* trail = root->AddChild("ServeTrail");
    icon->serveTrail = trail->AddComponent<engine::ParticleSystem>(0.3f, true);
    icon->serveTrail->playOnAwake = false;
    engine::Node* impact = root->AddChild("ImpactFx");
    icon->impactFx = impact->AddComponent<engine::ParticleSystem>(0.3f, false);
    icon->impactFx->playOnAwake = false;
    return root;
}
}  // namespace

const engine::AnimationLibrary& KitchenAnimations() {
    Animations& store = Store();
    if (!store.loaded) {
        // Starts from an empty library so that nothing from an earlier failed read mixes with this
        // one.
        store.library = engine::AnimationLibrary();
        store.loaded = store.library.LoadFile(kAnimationsFile);
        if (!store.loaded) Log::Error("Kitchen animations could not be read from animation/kitchen.json");
    }
    return store.library;
}

std::string OrderIconTemplatePath(PlateType type) {
    return "Kitchen/OrderIcons/" + PlateTypeName(type);
}

void RegisterCustomerTemplates(const CustomersSO& customers) {
    for (size_t i = 0; i < customers.customers.size(); ++i) {
        const std::string& path = customers.customers[i];
        // "A/B/Cat" gives "Cat". Without a slash, find_last_of returns npos, adding 1 wraps to 0,
        // and the whole path is the name.
        std::string name = path.substr(path.find_last_of('/') + 1);
        int id = static_cast<int>(i);
        // The id and name are captured by value, so the builder does not depend on the list after
        // this loop.
        engine::Resources::RegisterTemplate(path, [id, name] { return BuildCustomer(id, name); });
    }
}

void RegisterOrderIconTemplate(const PlateDataSO& dish, const WorldAssetBundleSO* art) {
    // The builder keeps pointers, not copies: the dish and its art must outlive the registered
    // template.
    const PlateDataSO* plate = &dish;
    engine::Resources::RegisterTemplate(OrderIconTemplatePath(dish.plateType),
                                        [plate, art] { return BuildOrderIcon(plate, art); });
}

namespace {
// The sprite of upgrade level `level` of a picture.
std::string SpriteAt(const DishPicture& picture, int level) {
    // A level prefix wins over the single sprite. Levels outside 0 to 3 are clamped, so prefix
    // "Plate" at level 5 gives "Plate/L3".
    if (picture.levels.empty()) return picture.sprite;
    return picture.levels + "/L" + std::to_string(std::clamp(level, 0, 3));
}

// The place goes on the node itself, so all its level pictures share it; sprite, size and order go
// on each picture. Place and size take the same scale, which keeps the dish's proportions.
void Lay(engine::Node* node, const DishPicture& picture, float scale) {
    node->SetLocalPosition({picture.at.x * scale, picture.at.y * scale, 0});
    auto lay = [&](engine::Node* entry, int level) {
        auto* sprite = entry->GetComponent<engine::SpriteRenderer>();
        if (!sprite) sprite = entry->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = SpriteAt(picture, level);
        sprite->size = picture.size * scale;
        sprite->sortingOrder = kOrderIconOrder + picture.order;
    };
    auto* pictures = node->GetComponent<KitchenElementLevel>();
    // A node without level pictures, such as the bottom bun, carries the picture itself, at level
    // 0.
    if (!pictures) {
        lay(node, 0);
        return;
    }
    for (size_t level = 0; level < pictures->elementLevels.size(); ++level) {
        if (engine::Node* entry = pictures->elementLevels[level].Get()) lay(entry, static_cast<int>(level));
    }
}

// Half the width and height the picture reaches from the plate's centre.
engine::Vec2 Reach(const DishPicture& picture) {
    // The offset's sign is dropped because the icon is fitted symmetrically about the centre: x
    // -0.3 with width 0.4 reaches 0.3 + 0.2 = 0.5.
    return {std::abs(picture.at.x) + picture.size.x / 2, std::abs(picture.at.y) + picture.size.y / 2};
}
}  // namespace

void LayOrderIcon(CustomerMenuPlate& icon, const DishLayout& layout) {
    engine::Vec2 reach = Reach(layout.plate);
    std::vector<DishPicture> pictures = layout.ingredients;
    // The bun is not among the ingredients but takes room as well, so it joins this copy for the
    // fit.
    if (layout.bottomBun) pictures.push_back(*layout.bottomBun);
    for (const DishPicture& picture : pictures) {
        reach.x = std::max(reach.x, Reach(picture).x);
        reach.y = std::max(reach.y, Reach(picture).y);
    }
    // The longer side decides a single scale for both axes. Reaches of 0.5 and 0.8 give an extent
    // of 1.6, and the scale makes that exactly kIconSize. A zero extent keeps scale 1 instead of
    // dividing by zero.
    const float extent = 2 * std::max(reach.x, reach.y);
    const float scale = extent > 0 ? CustomerMenuPlate::kIconSize / extent : 1;
    if (icon.dish) Lay(icon.dish->GetNode(), layout.plate, scale);
    // Stops at the shorter list, so surplus elements or layout entries are left alone.
    for (size_t i = 0; i < icon.plateElements.size() && i < layout.ingredients.size(); ++i) {
        if (icon.plateElements[i]) Lay(icon.plateElements[i]->GetNode(), layout.ingredients[i], scale);
    }
    auto* burger = dynamic_cast<CustomerBurgerMenuPlate*>(&icon);
    if (!burger) return;
    // The climbs are lengths on the same plate, so they shrink with the pictures; otherwise the
    // top bun would part from its layers.
    burger->meat = layout.meat * scale;
    burger->cheese = layout.cheese * scale;
    burger->salad = layout.salad * scale;
    if (layout.bottomBun) {
        // Adds a child at each call, so a tree should be laid out only once; BuildOrderIcon does
        // it on a freshly built one. The bun starts hidden.
        engine::Node* bun = icon.GetNode()->AddChild("BottomBun");
        Lay(bun, *layout.bottomBun, scale);
        bun->SetActive(false);
        burger->bottomBun = bun;
    }
}

std::unique_ptr<engine::Node> BuildOrderIcon(PlateType type, const DishLayout& layout) {
    // This tree serves only to reach its origin, the path and builder wrapped below. Without an
    // origin there is nothing to wrap, and the tree is returned as it came.
    std::unique_ptr<engine::Node> registered = engine::Resources::Build(OrderIconTemplatePath(type));
    if (!registered || !registered->Origin()) return registered;
    // Copies are built again from their origin: the laid-out one builds the registered icon and lays it out.
    auto origin = std::make_shared<engine::TemplateOrigin>();
    origin->path = registered->Origin()->path;
    // The builder and the layout are captured by value, so later copies need neither this first
    // tree nor the caller's layout.
    origin->build = [build = registered->Origin()->build, layout] {
        std::unique_ptr<engine::Node> tree = build ? build() : nullptr;
        CustomerMenuPlate* icon = tree ? tree->GetComponent<CustomerMenuPlate>() : nullptr;
        if (icon) LayOrderIcon(*icon, layout);
        return tree;
    };
    std::unique_ptr<engine::Node> tree = origin->build();
    // Replaces the plain origin; otherwise copies would be built without the layout.
    if (tree) tree->SetOrigin(origin);
    return tree;
}

void RegisterKitchenTemplates(const CustomersSO& customers, const RestaurantSO& restaurant,
                              const WorldAssetBundleSO* art) {
    RegisterCustomerTemplates(customers);
    for (const ZoneDataSO* zone : restaurant.zones) {
        // Null zones and zones without a plate have no dish to register.
        if (zone && zone->plate) RegisterOrderIconTemplate(*zone->plate, art);
    }
}
