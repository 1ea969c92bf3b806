#pragma once
// The content kinds of the game's settings, identifiers, prices, ad placements, shop catalogue, tutorial
// lessons and achievements.

class ContentDatabase;

void RegisterSettingsContentKinds(ContentDatabase& database);
