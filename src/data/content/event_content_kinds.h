#pragma once
// The content kinds of the timed events' levels: reward bundles, event parts, the truck tours, the festival and
// the designers' export tools, with the linking rule that each of them has one place.

class ContentDatabase;

void RegisterEventContentKinds(ContentDatabase& database);
