#pragma once
// Test helpers: the game's own settings, shop, tutorial and achievement files, read from content/ and loaded
// without the kinds of the other subsystems, optionally with one asset edited first.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/content/content_database.h"
#include "data/content/settings_content_kinds.h"

namespace settings_content {

using Files = std::vector<std::pair<std::string, std::string>>;

inline std::filesystem::path ContentFolder() {
    return std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR).parent_path().parent_path() / "content";
}

// Every file of the folders these kinds own, by path relative to content/ ("shop/in_app.json").
inline const Files& RealFiles() {
    static const Files files = [] {
        Files out;
        for (const char* folder : {"settings", "shop", "achievements", "tutorial"}) {
            std::filesystem::path dir = ContentFolder() / folder;
            if (!std::filesystem::exists(dir)) continue;
            for (auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
                if (entry.path().extension() != ".json") continue;
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream text;
                text << in.rdbuf();
                out.emplace_back(std::filesystem::relative(entry.path(), ContentFolder()).generic_string(), text.str());
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }();
    return files;
}

// The real files with one asset of one file changed by `edit`.
inline Files Edited(const std::string& file, const std::string& asset,
                    const std::function<void(nlohmann::json&)>& edit) {
    Files files = RealFiles();
    for (auto& [name, text] : files) {
        if (name != file) continue;
        nlohmann::json doc = nlohmann::json::parse(text);
        for (auto& a : doc["assets"]) {
            if (a["name"] == asset) edit(a);
        }
        text = doc.dump();
    }
    return files;
}

inline bool Load(ContentDatabase& db, const Files& files) {
    RegisterSettingsContentKinds(db);
    return db.LoadTexts(files);
}

// A database holding the real files; the test fails when they do not load.
class RealContent : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Load(db, RealFiles())) << db.ErrorReport(); }
    ContentDatabase db;
};

}  // namespace settings_content
