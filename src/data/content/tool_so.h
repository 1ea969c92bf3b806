#pragma once
// A kitchen tool: a dish's plate (its level is the zone's plate-tool level) or one of a zone's
// cookers and stations (the zone's tool level at its position).

#include "data/content/upgradable_so.h"

class ToolSO : public UpgradableSO {
public:
    bool plateTool = false;  // set at start-up: the tool that serves a dish's plate

    bool PlateTool() const { return plateTool; }

    int GetUpgradableLevel() const override;
    void SetUpgradableLevel(int level) override;

    // Start-up linking of a zone's tool at its position in the zone's tools.
    void Init(int restaurantIndex, int zoneIndex, int toolIndex);
    // Start-up linking of a dish's plate tool.
    void Init(int restaurantIndex, int zoneIndex);
    // In an event level, takes the level the event imposes on this tool.
    void UpdateEventToolData();
    // Only event levels show tools as new.
    bool IsNewTool() const;

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;

private:
    void Join();
};
