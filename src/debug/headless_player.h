#pragma once
// The desktop game's demo run (`cookgame --headless` without a script): it presses Play once the launch shows it,
// plays the next level with the kitchen's bot (a returning player's from the world map's Play button), claims the
// win, prints the player record and quits. Every step writes a "Headless player: ..." line, and a step that does
// not come within its time ends the run with a line saying which.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace engine {
class Node;
}

class HeadlessPlayer : public engine::Component {
public:
    // The map's button of the level to go on with.
    static constexpr const char* kMapPlayButton = "Canvas/WorldInterface/RestaurantPanel/Levels/Incomplete/PlayButton";
    // Longest game the demo waits for: the launch, a level and the way back, with room to spare.
    static constexpr int kFrameLimit = 60 * 60 * 15;

    enum class Result { Running, Claimed, Lost, Stuck };

    // Puts the player on a node kept across scene changes.
    static HeadlessPlayer* Begin();
    // How the last demo run ended; its exit code: 0 once the win is claimed, 1 otherwise.
    static Result LastResult();
    static int ExitCode();

protected:
    // Follows the levels' start, win and loss.
    void Awake() override;
    // One step of the demo a frame, each within its time.
    void Update() override;

private:
    enum class Step { Launch, Level, Playing, Claim, Leave, Done };

    void Enter(Step next, double seconds);
    void Finish(Result result, const std::string& line);
    bool PressNode(engine::Node* node);
    bool PressLessonTarget();
    static std::string LevelName();

    Step step = Step::Launch;
    double stepStart = 0;
    double stepLimit = 0;
    double lastPress = -1;
    bool levelStarted = false;
    bool won = false;
    bool lost = false;
    std::string playedLevel;
    engine::SubscriptionSet levelEvents;
};
