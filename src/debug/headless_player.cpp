// The demo run's steps.
#include "debug/headless_player.h"

#include "core/game_controller.h"
#include "core/init_controller.h"
#include "data/content/level_difficulty_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "debug/autoplay_command.h"
#include "debug/game_commands.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/log.h"
#include "platform/driver/node_paths.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/ui/pointer_input.h"
#include "tutorial/tutorial_highlight_element.h"
#include "ui/level/game_interface.h"
#include "ui/level/win_panel.h"

namespace {

// The launch shows Play within its watchdog's 12 s; a scene change takes a few seconds.
constexpr double kLaunchSeconds = 30;
constexpr double kReachLevelSeconds = 60;
// 720 s of unscaled time, measured from the moment the bot is switched on.
constexpr double kLevelSeconds = 60 * 12;
constexpr double kClaimSeconds = 30;
constexpr double kLeaveSeconds = 30;
// A button is pressed once it has shown for this long (windows and panels bounce in), and again after as long
// if nothing came of it.
constexpr double kPressAfterSeconds = 1.5;
// Shown by every world map.
constexpr const char* kMapInterface = "Canvas/WorldInterface";
// The reward popup's claim: a gift the map's chain shows on arrival (the second-session gift) is taken first.
constexpr const char* kRewardClaim = "GameController/PopUpManager/RewardsPopUp/Window/Buttons/ClaimButton";

// The result lives outside the player's node, so LastResult and ExitCode do not need the component
// to exist.
HeadlessPlayer::Result& Last() {
    static HeadlessPlayer::Result result = HeadlessPlayer::Result::Running;
    return result;
}

}  // namespace

HeadlessPlayer* HeadlessPlayer::Begin() {
    // A new run clears the result of an earlier one; until Finish stores another, ExitCode gives
    // 1.
    Last() = Result::Running;
    auto node = std::make_unique<engine::Node>("HeadlessPlayer");
    // The pointer is taken before the node is moved away: the move hands over ownership, and the
    // returned pointer relies on the node staying the same object.
    auto* player = node->AddComponent<HeadlessPlayer>();
    engine::SceneManager::DontDestroyOnLoad(engine::Instantiate(std::move(node)));
    return player;
}

HeadlessPlayer::Result HeadlessPlayer::LastResult() {
    return Last();
}

int HeadlessPlayer::ExitCode() {
    return Last() == Result::Claimed ? 0 : 1;
}

std::string HeadlessPlayer::LevelName() {
    GameController* root = GameController::Instance.Get();
    return root && root->CurrentLevel() ? root->CurrentLevel()->AssetName() : std::string("?");
}

// The handlers only raise flags, and Update acts on them when it next runs, so no step changes in
// the middle of the game's own event. They capture this, so the subscriptions in levelEvents must
// not outlive the player.
void HeadlessPlayer::Awake() {
    levelEvents += GameManager::OnGameStart.Add([this] { levelStarted = true; });
    levelEvents += GameManager::OnGameWin.Add([this] { won = true; });
    levelEvents += GameManager::OnGameLose.Add([this] { lost = true; });
    Enter(Step::Launch, kLaunchSeconds);
}

void HeadlessPlayer::Enter(Step next, double seconds) {
    step = next;
    stepStart = engine::Time::UnscaledNowDouble();
    stepLimit = seconds;
    // Negative means no press in this step yet; the press delay then counts from stepStart.
    lastPress = -1;
}

void HeadlessPlayer::Finish(Result result, const std::string& line) {
    (result == Result::Claimed ? Log::Info : Log::Error)("Headless player: " + line);
    const std::string record = GameCommands::RecordLines();
    size_t start = 0;
    // On the last line find gives npos, which min cuts to the size, so start ends one past it and
    // the loop stops. For "a\nb" (size 3) the lines are 0 to 1 and 2 to 3, then start is 4. An
    // empty record prints nothing.
    while (!record.empty() && start <= record.size()) {
        const size_t end = std::min(record.find('\n', start), record.size());
        Log::Info(record.substr(start, end - start));
        start = end + 1;
    }
    SetAutoplay(false);
    Last() = result;
    // Set before quitting, so that an Update still to come returns at once and cannot finish the
    // run a second time.
    step = Step::Done;
    engine::Engine::Current().Quit();
}

// While a lesson's spotlight shows a hole, the player taps what it points at, as a new player does.
bool HeadlessPlayer::PressLessonTarget() {
    for (TutorialHighlightElement* overlay : TutorialHighlightElement::Shown()) {
        std::vector<TutorialHighlightElement::ScreenHole> holes = overlay->OpenHoles();
        if (holes.empty()) continue;
        const double now = engine::Time::UnscaledNowDouble();
        // True also while the delay runs, so the caller does not go on to the gift or the Play
        // button under an open lesson. In a step begun at 100 s the first tap comes at about 101.5
        // s and the next no sooner than 103 s.
        if (now - (lastPress < 0 ? stepStart : lastPress) < kPressAfterSeconds) return true;
        lastPress = now;
        engine::PointerInput::Down(holes.back().centre);
        engine::PointerInput::Up(holes.back().centre);
        return true;
    }
    return false;
}

// A finger's tap on the node once it has shown for a moment; true when pressed this frame.
bool HeadlessPlayer::PressNode(engine::Node* node) {
    if (!node || !node->ActiveInHierarchy()) return false;
    const double now = engine::Time::UnscaledNowDouble();
    // lastPress is shared by all targets, lesson taps included, so a press on one holds back the
    // next, whichever node it is.
    if (now - (lastPress < 0 ? stepStart : lastPress) < kPressAfterSeconds) return false;
    auto point = engine::NodePaths::ScreenPointOf(*node);
    // Without a screen point lastPress stays as it was, so the next frame may try again with no
    // new delay.
    if (!point) return false;
    lastPress = now;
    engine::PointerInput::Down(*point);
    engine::PointerInput::Up(*point);
    return true;
}

void HeadlessPlayer::Update() {
    if (step == Step::Done) return;
    // The limit is checked before the step's own work, so an event that arrives after it no longer
    // counts.
    if (engine::Time::UnscaledNowDouble() - stepStart > stepLimit) {
        // Indexed by the step's number, so the texts must keep the order of the Step values; Done
        // has no text and has already returned above.
        static constexpr const char* kWaitingFor[] = {"the launch's Play button", "a level to start", "the level's end",
                                                      "the win window's claim button", "the way back from the level"};
        Finish(Result::Stuck, std::string("gave up waiting for ") + kWaitingFor[static_cast<int>(step)] + " after " +
                                  std::to_string(static_cast<int>(stepLimit)) + " s");
        return;
    }
    switch (step) {
        case Step::Launch: {
            engine::Node* node = engine::NodePaths::Find("InitController");
            auto* launch = node ? node->GetComponent<InitController>() : nullptr;
            if (!launch || !launch->InitializationFinalized()) return;
            Log::Info("Headless player: pressing Play");
            launch->OnPlayButtonClick();
            Enter(Step::Level, kReachLevelSeconds);
            return;
        }
        case Step::Level:
            // The order matters: a started level ends the search, an open lesson comes before the
            // gift, and the gift before Play. At most one of them is pressed in a frame.
            if (levelStarted) {
                playedLevel = LevelName();
                Log::Info("Headless player: the bot plays " + playedLevel);
                SetAutoplay(true);
                Enter(Step::Playing, kLevelSeconds);
            } else if (PressLessonTarget()) {
                Log::Info("Headless player: following the map's lesson");
            } else if (PressNode(engine::NodePaths::Find(kRewardClaim))) {
                Log::Info("Headless player: claiming the map's gift");
            } else if (PressNode(engine::NodePaths::Find(kMapPlayButton))) {
                Log::Info("Headless player: playing the next level from the world map");
            }
            return;
        case Step::Playing:
            // A loss is tested first, so it decides the run if both flags are up.
            if (lost) {
                Finish(Result::Lost, "the bot lost " + playedLevel);
            } else if (won) {
                // The bot's work ends with the level; from here this class presses the claim
                // button itself.
                SetAutoplay(false);
                Enter(Step::Claim, kClaimSeconds);
            }
            return;
        case Step::Claim: {
            GameInterface* level = GameInterface::Instance.Get();
            WinPanel* panel = level ? level->winPanel : nullptr;
            // The step moves on when the panel reports the claim, not when the button was pressed,
            // so a press without effect is repeated after the delay until the step's 30 s run out.
            if (panel && panel->Claimed()) {
                Log::Info("Headless player: claimed the win of " + playedLevel);
                // The flag is still up from the level just played; left so, the Leave step would
                // take it for the next level's start and finish at once.
                levelStarted = false;
                Enter(Step::Leave, kLeaveSeconds);
            } else if (panel && PressNode(panel->claimButton)) {
                Log::Info("Headless player: pressing the win window's claim button");
            }
            return;
        }
        case Step::Leave:
            // Back on the map, or in the next level when the first win leads straight on to it.
            if (engine::NodePaths::Find(kMapInterface) || levelStarted) {
                Finish(Result::Claimed, "won and claimed " + playedLevel);
            }
            return;
        case Step::Done:
            return;
    }
}
