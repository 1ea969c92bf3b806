#pragma once
// The world map's window that advertises our other game, Kettlemoor: its button opens that game's store page,
// the close button closes it. A link of the map's chain offered at most once per run of the game.

#include <string>

#include "ui/worldmap/gifts/gift_window.h"

class CrossPromoPanel : public GiftWindow {
public:
    // The promoted game's store page (a configuration value of the game's identifiers).
    std::string storeUrl;

    // IWindowFlux: due until it was shown once in this run.
    bool ShouldShow() override;
    void OpenWindow() override;
    bool EndFlux() override { return false; }

    // Buttons: the store page opens and the window stays; the close button closes it.
    void OnCrossPromoBtnClick();
    void ClosePanel();

    // Only a web or store address is opened; anything else is refused with a log line.
    static bool IsStoreAddress(const std::string& url);
};
