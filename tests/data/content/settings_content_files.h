#pragma once
// Test helpers: the game's own settings, shop and achievement files, read from content/ and loaded without the
// kinds of the other subsystems, optionally with one asset edited first. (The tutorial lessons name kitchen items,
// so they load with the whole content.) Defined in settings_content_kinds_test.cpp.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/content/content_database.h"

namespace settings_content {

using Files = std::vector<std::pair<std::string, std::string>>;

std::filesystem::path ContentFolder();
// Every file of the folders these kinds own, by path relative to content/ ("shop/in_app.json").
const Files& RealFiles();
// The real files with one asset of one file changed by `edit`.
Files Edited(const std::string& file, const std::string& asset, const std::function<void(nlohmann::json&)>& edit);
// Registers the settings kinds and loads the files.
bool Load(ContentDatabase& db, const Files& files);

// A database holding the real files; the test fails when they do not load.
class RealContent : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Load(db, RealFiles())) << db.ErrorReport(); }
    ContentDatabase db;
};

}  // namespace settings_content
