// Zone upgrade levels.
#include "data/player/zone_data.h"

#include "data/save/serializable_progress_data.h"
#include "data/content/zone_data_so.h"
#include "platform/device/log.h"

// Keeps one zone's dish and tool levels, created from a definition or taken from a stored form. A
// stored tool list is used at its saved length until UpdateZone extends it.
ZoneData::ZoneData(const ZoneDataSO* definition) : plate(definition ? definition->plate : nullptr) {
    if (definition) tools.assign(definition->tools.size(), 0);
}

ZoneData::ZoneData(const SerializableZoneData& stored) : plate(stored.p), tools(stored.t) {}

// Only grows the list: levels {2, 1} with four tools become {2, 1, 0, 0}, and surplus entries
// stay.
void ZoneData::UpdateZone(const ZoneDataSO* definition) {
    if (!definition) return;
    plate.UpdatePlate(definition->plate);
    while (tools.size() < definition->tools.size()) tools.push_back(0);
}

SerializableZoneData ZoneData::Serialize() const {
    SerializableZoneData form;
    form.p = plate.Serialize();
    form.t = tools;
    return form;
}

// The -1 keeps a missing tool distinct from one at level 0.
int ZoneData::GetToolLevel(int tool) const {
    if (tool < 0 || tool >= static_cast<int>(tools.size())) return -1;
    return tools[tool];
}

void ZoneData::SetToolLevel(int tool, int level) {
    if (tool < 0 || tool >= static_cast<int>(tools.size())) {
        Log::Error("SetToolLevel count");
        return;
    }
    tools[tool] = level;
}
