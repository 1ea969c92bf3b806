#pragma once
// Loading the game's content: the kinds of the world tree, the start-up linking of every world
// (back-links, item indexes, group memberships) and the one entry point that does it all.

#include <filesystem>

class ContentDatabase;

// UpgradableSO and its kinds, the world tree, customers, world art, and the linking step.
void RegisterWorldContentKinds(ContentDatabase& database);
// Registers every kind, loads the folder and links the worlds; false (content refused, errors in
// the database's report) when anything is wrong.
bool LoadGameContent(ContentDatabase& database, const std::filesystem::path& folder);
