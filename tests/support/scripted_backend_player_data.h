#pragma once
// The backend per-player data stand-in with a script: answers that wait a number of frames or until released,
// failures of the next update or load, and a record of what was sent. Install() makes it the service in use,
// signed in as "tester", until the engine is reset.

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/services/local_backend_player_data.h"

class ScriptedBackendPlayerData : public LocalBackendPlayerData {
public:
    static ScriptedBackendPlayerData& Install();

    // Answers come this many frames later (1, the default, is the next frame); 0 holds them until ReleaseAnswers.
    void SetAnswerFrames(int frames) { answerFrames = frames; }
    // Runs the answers held now, in request order; answers to requests they make are held for the next release.
    void ReleaseAnswers();
    int HeldAnswers() const { return static_cast<int>(held.size()); }

    // The next update or load is answered with this error; an update that fails writes nothing.
    void FailNextUpdate(Error error) { updateFailure = std::move(error); }
    void FailNextLoad(Error error) { loadFailure = std::move(error); }

    // Every update sent, in order.
    const std::vector<Values>& Updates() const { return updates; }
    int Loads() const { return loads; }

    bool UpdateUserData(const Values& data, Updated done, Failed failed, std::string& refusal) override;
    bool GetUserData(const std::vector<std::string>& keys, Loaded done, Failed failed, std::string& refusal) override;

protected:
    void Deliver(std::function<void()> answer) override;

private:
    void DeliverAfter(int frames, std::function<void()> answer);

    int answerFrames = 1;
    std::deque<std::function<void()>> held;
    std::optional<Error> updateFailure;
    std::optional<Error> loadFailure;
    std::vector<Values> updates;
    int loads = 0;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};
