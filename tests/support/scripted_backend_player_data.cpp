// The scripted per-player data stand-in.
#include "support/scripted_backend_player_data.h"

#include <memory>
#include <utility>

#include "platform/engine/engine.h"

ScriptedBackendPlayerData& ScriptedBackendPlayerData::Install() {
    auto service = std::make_unique<ScriptedBackendPlayerData>();
    ScriptedBackendPlayerData& installed = *service;
    installed.SignIn("tester");
    BackendPlayerData::Use(std::move(service));
    return installed;
}

void ScriptedBackendPlayerData::ReleaseAnswers() {
    // Answers to requests made by these answers wait for the next release.
    std::deque<std::function<void()>> now;
    // Emptying the member first also keeps the loop valid, since an answer may append to held
    // while it runs.
    now.swap(held);
    for (auto& answer : now) answer();
}

bool ScriptedBackendPlayerData::UpdateUserData(const Values& data, Updated done, Failed failed, std::string& refusal) {
    // With nobody signed in the call is not recorded and a scripted failure stays armed for a
    // later one.
    if (SignedInPlayer().empty()) return LocalBackendPlayerData::UpdateUserData(data, done, failed, refusal);
    updates.push_back(data);
    if (updateFailure) {
        // The exchange clears the script while the callback is being built, so one error answers
        // one request.
        Deliver([failed = std::move(failed), error = *std::exchange(updateFailure, std::nullopt)] {
            if (failed) failed(error);
        });
        return true;
    }
    return LocalBackendPlayerData::UpdateUserData(data, std::move(done), std::move(failed), refusal);
}

bool ScriptedBackendPlayerData::GetUserData(const std::vector<std::string>& keys, Loaded done, Failed failed,
                                            std::string& refusal) {
    if (SignedInPlayer().empty()) return LocalBackendPlayerData::GetUserData(keys, done, failed, refusal);
    ++loads;
    if (loadFailure) {
        Deliver([failed = std::move(failed), error = *std::exchange(loadFailure, std::nullopt)] {
            if (failed) failed(error);
        });
        return true;
    }
    return LocalBackendPlayerData::GetUserData(keys, std::move(done), std::move(failed), refusal);
}

void ScriptedBackendPlayerData::Deliver(std::function<void()> answer) {
    // The delay is read here, so changing it later does not move answers already under way.
    if (answerFrames <= 0) {
        held.push_back(std::move(answer));
    } else {
        DeliverAfter(answerFrames, std::move(answer));
    }
}

// Posted work runs at the start of the next frame; each hop is one frame.
void ScriptedBackendPlayerData::DeliverAfter(int frames, std::function<void()> answer) {
    // The weak pointer expires with this object, so a hop that outlives it returns before touching
    // any member.
    std::weak_ptr<int> alive = life;
    engine::Engine::Current().Post([this, alive, frames, answer = std::move(answer)]() mutable {
        if (alive.expired()) return;
        if (frames <= 1) {
            answer();
        } else {
            DeliverAfter(frames - 1, std::move(answer));
        }
    });
}
