#pragma once
// What the start-up builds by name from the folders above the core: the kitchens' scenes and templates, the level
// interface's templates and the world maps. Those folders add their installers from their own wiring
// (kitchen_wiring, ui_wiring), which the program calls once before the game starts; the persistent root and the
// start scene run them. They are code, not state: they stay for the whole program, across engines.

#include <string>

class ContentDatabase;

class GameInstallers {
public:
    // Registers with the engine what its folder builds from the content; the content outlives every load.
    using Installer = void (*)(const ContentDatabase& content);

    // Run by RegisterGameTemplates, in the order added; adding one twice keeps the first place.
    static void AddTemplates(Installer installer);
    // Run by InitScene::Register beside the start scene, in the order added.
    static void AddScenes(Installer installer);

    // With none added (the program never called its wiring) an error line says so and nothing is registered.
    static void RunTemplates(const ContentDatabase& content);
    static void RunScenes(const ContentDatabase& content);
};
