#pragma once
// Where the game's own content is. A folder is the game's content only when it holds the game's manifest
// ("content.manifest", naming the game "cookgame"), so a "content" folder that happens to be in the working
// directory is never taken for it. Without --content the places looked at are, in order: "content" beside the
// executable, the installed data folder ("../share/cookgame/content" from the executable's folder), and the
// content folder of the checkout the build was made from.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class ContentFolder {
public:
    static constexpr std::string_view kManifest = "content.manifest";
    static constexpr std::string_view kGame = "cookgame";

    struct Found {
        // The content folder; empty when none was found.
        std::filesystem::path folder;
        // Why none was found (every place looked at, each with its reason); empty when one was.
        std::string error;
    };

    // Empty when `folder` holds the game's manifest, else why not.
    static std::string Check(const std::filesystem::path& folder);
    // The folder given (--content), which must be the game's content, else the first of `places` that is.
    static Found Locate(const std::filesystem::path& given, const std::vector<std::filesystem::path>& places);
    // The places of a program at `executable` built from the checkout whose content is `checkoutContent`.
    static std::vector<std::filesystem::path> Places(const std::filesystem::path& executable,
                                                     const std::filesystem::path& checkoutContent);
    // The running program's file; empty when the system does not say.
    static std::filesystem::path Executable();
};
