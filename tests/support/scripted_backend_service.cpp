// The scripted backend stand-in.
#include "support/scripted_backend_service.h"

#include <utility>

#include "platform/engine/engine.h"
#include "platform/services/backend_player_data.h"
#include "platform/services/local_backend_player_data.h"

// Plays the game backend for tests: logins follow queued scripts, and the other requests answer
// from fields the test fills in. A login passes through Login and Deliver, and its answer opens
// the session that the later requests check for. Without a session those requests return false
// with a reason and call nothing back. Callbacks run from a later frame's posted work, or from
// ReleaseHeld when they are held. This builder fills in a new player with an empty inventory and a
// zero purchase total.
ScriptedBackendService::LoginScript ScriptedBackendService::LoginScript::Player(std::string playFabId, int frames) {
    LoginScript script;
    script.frames = frames;
    script.result.playFabId = playFabId;
    script.result.entityKey = EntityKey{playFabId, "title_player_account"};
    script.result.profile = PlayerProfile{uint32_t{0}, std::vector<ValueToDate>{}};
    script.result.inventory = std::vector<ItemInstance>{};
    return script;
}

// The third error field joins the other two, so code "E1" with message "no" gives "E1: no". The
// result stays at its defaults, as Login does not read it for a failure.
ScriptedBackendService::LoginScript ScriptedBackendService::LoginScript::Failure(std::string code, std::string message,
                                                                                 int frames) {
    LoginScript script;
    script.mode = Mode::Fail;
    script.frames = frames;
    script.error = {code, message, code + ": " + message};
    return script;
}

// Built on Player so that releasing it completes an ordinary successful login with a full result.
ScriptedBackendService::LoginScript ScriptedBackendService::LoginScript::Held(std::string playFabId) {
    LoginScript script = Player(std::move(playFabId));
    script.mode = Mode::Hold;
    return script;
}

ScriptedBackendService& ScriptedBackendService::Install() {
    auto service = std::make_unique<ScriptedBackendService>();
    ScriptedBackendService& installed = *service;
    BackendService::Use(std::move(service));
    return installed;
}

void ScriptedBackendService::ReleaseHeld() {
    std::deque<std::function<void()>> now;
    // Swapping first lets an answer hold new requests without disturbing this loop; they wait for
    // the next release.
    now.swap(held);
    for (auto& answer : now) answer();
}

void ScriptedBackendService::Deliver(int frames, std::function<void()> answer) {
    if (frames <= 0) {
        held.push_back(std::move(answer));
        return;
    }
    // Each hop checks this pointer before using the object, so answers still posted when the
    // service is destroyed are dropped. With frames at 3 the answer is posted three times and runs
    // in the third frame.
    std::weak_ptr<int> alive = life;
    engine::Engine::Current().Post([this, alive, frames, answer = std::move(answer)]() mutable {
        if (alive.expired()) return;
        if (frames <= 1) {
            answer();
        } else {
            Deliver(frames - 1, std::move(answer));
        }
    });
}

void ScriptedBackendService::LoginWithDeviceId(std::string_view deviceId, std::string_view deviceModel, LoggedIn done,
                                               Failed failed) {
    Login({Road::Device, std::string(deviceId), std::string(deviceModel)}, std::move(done), std::move(failed));
}

void ScriptedBackendService::LoginWithSocialNetwork(std::string_view accessToken, LoggedIn done, Failed failed) {
    Login({Road::Social, std::string(accessToken), {}}, std::move(done), std::move(failed));
}

void ScriptedBackendService::LoginWithApple(std::string_view identityToken, LoggedIn done, Failed failed) {
    Login({Road::Apple, std::string(identityToken), {}}, std::move(done), std::move(failed));
}

void ScriptedBackendService::Login(LoginCall call, LoggedIn done, Failed failed) {
    // Recorded before the script is chosen, so failed and held logins show up in the list too.
    loginCalls.push_back(std::move(call));
    LoginScript script = LoginScript::Player("PLAYER1");
    if (!logins.empty()) {
        script = std::move(logins.front());
        logins.pop_front();
    }
    // A failure leaves any earlier session open, and with zero frames it is held like a Hold
    // script.
    if (script.mode == LoginScript::Mode::Fail) {
        Deliver(script.frames, [failed = std::move(failed), error = script.error] {
            if (failed) failed(error);
        });
        return;
    }
    // Hold becomes zero frames, which is how Deliver recognises an answer to park.
    int frames = script.mode == LoginScript::Mode::Hold ? 0 : script.frames;
    // The session opens when the answer runs, not when the login is asked for, so requests made in
    // between are still refused.
    Deliver(frames, [this, done = std::move(done), result = script.result] {
        session = result.playFabId;
        if (signInPlayerData) {
            // The player data is signed in before the callback, which can then load or save at
            // once. Another kind of service in use fails the cast and is left alone.
            if (auto* data = dynamic_cast<LocalBackendPlayerData*>(&BackendPlayerData::Current())) {
                data->SignIn(result.playFabId);
            }
        }
        if (done) done(result);
    });
}

// Logins still under way are not cancelled: an answer that arrives after this opens a session
// again.
void ScriptedBackendService::ForgetSession() {
    ++sessionsForgotten;
    session.clear();
    if (!signInPlayerData) return;
    if (auto* data = dynamic_cast<LocalBackendPlayerData*>(&BackendPlayerData::Current())) data->SignOut();
}

// A false return means that no callback will follow and the request was not counted. The catalogue
// is copied when asked for, so a test that changes it afterwards affects later requests only.
bool ScriptedBackendService::GetCatalogItems(CatalogLoaded done, Failed, std::string& refusal) {
    if (session.empty()) {
        refusal = std::string(kNotLoggedIn);
        return false;
    }
    ++catalogRequests;
    Deliver(1, [done = std::move(done), answer = catalog] {
        if (done) done(answer);
    });
    return true;
}

bool ScriptedBackendService::GetUserInventory(InventoryLoaded done, Failed, std::string& refusal) {
    if (session.empty()) {
        refusal = std::string(kNotLoggedIn);
        return false;
    }
    ++inventoryRequests;
    Deliver(1, [done = std::move(done), answer = inventory] {
        if (done) done(answer);
    });
    return true;
}

bool ScriptedBackendService::GetPlayerProfile(ProfileLoaded done, Failed failed, std::string& refusal) {
    if (session.empty()) {
        refusal = std::string(kNotLoggedIn);
        return false;
    }
    ++profileRequests;
    // Checked after the session, so a refused request does not use up the scripted failure.
    if (profileFailure) {
        Deliver(1, [failed = std::move(failed), error = *std::exchange(profileFailure, std::nullopt)] {
            if (failed) failed(error);
        });
        return true;
    }
    Deliver(1, [done = std::move(done), answer = profile] {
        if (done) done(answer);
    });
    return true;
}

// There is no answer to wait for: true means the address was recorded on the spot.
bool ScriptedBackendService::UpdateAvatarUrl(std::string_view url, std::string& refusal) {
    if (session.empty()) {
        refusal = std::string(kNotLoggedIn);
        return false;
    }
    avatarUrls.emplace_back(url);
    return true;
}

bool ScriptedBackendService::UpdateDisplayName(std::string_view name, std::string& refusal) {
    if (session.empty()) {
        refusal = std::string(kNotLoggedIn);
        return false;
    }
    displayNames.emplace_back(name);
    return true;
}

bool ScriptedBackendService::GetTitleData(const std::vector<std::string>& keys, TitleDataLoaded done, Failed failed,
                                          std::string& refusal) {
    // This refusal comes before the session check and is not cleared by use, so it applies to
    // every request until the test resets it. Refused requests are not recorded.
    if (titleDataRefusal) {
        refusal = *titleDataRefusal;
        return false;
    }
    if (session.empty()) {
        refusal = std::string(kNotLoggedIn);
        return false;
    }
    titleDataRequests.push_back(keys);
    if (titleDataFailure) {
        Deliver(titleDataFrames, [failed = std::move(failed), error = *std::exchange(titleDataFailure, std::nullopt)] {
            if (failed) failed(error);
        });
        return true;
    }
    // Starts as an answer without data and stays so when titleData is empty of a value. Otherwise
    // it holds just the requested keys that exist: asking for "a" and "b" when only "a" is set
    // returns "a" alone, with no error for "b".
    TitleData answer;
    if (titleData) {
        answer.emplace();
        for (const auto& key : keys) {
            auto it = titleData->find(key);
            if (it != titleData->end()) answer->insert(*it);
        }
    }
    Deliver(titleDataFrames, [done = std::move(done), answer = std::move(answer)] {
        if (done) done(answer);
    });
    return true;
}

bool ScriptedBackendService::GetEntityProfile(const EntityKey&, ProfileVersion done, Failed, std::string& refusal) {
    if (session.empty()) {
        refusal = std::string(kNotLoggedIn);
        return false;
    }
    // The version is read when the answer runs, so a language set after the request but before the
    // answer is already counted.
    Deliver(1, [this, done = std::move(done)] {
        if (done) done(profileVersion);
    });
    return true;
}

bool ScriptedBackendService::SetProfileLanguage(const EntityKey&, std::string_view language, int32_t,
                                                ProfileVersion done, Failed, std::string& refusal) {
    if (session.empty()) {
        refusal = std::string(kNotLoggedIn);
        return false;
    }
    languagesSet.emplace_back(language);
    // The version rises at once while the answer comes a frame later. Starting from 3, two calls
    // in the same frame raise it to 5, and both callbacks then report 5.
    ++profileVersion;
    Deliver(1, [this, done = std::move(done)] {
        if (done) done(profileVersion);
    });
    return true;
}
