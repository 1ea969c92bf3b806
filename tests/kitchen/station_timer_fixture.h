#pragma once
// Station timers on the real timer content, started the way stations start them (shown and started inside a
// frame's Update), with a log of what happened on which frame, counted from the start frame:
//   "start +0", "out +31 late", "finish +61 end", "hidden +61 end"
// "end" marks a step after that frame's LateUpdate (the end-of-frame stage), "late" a sample taken in
// LateUpdate (the first frame the animator shows the out state).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_controller.h"
#include "kitchen/scene/timer_templates.h"
#include "kitchen/stations/timers/timer.h"
#include "platform/engine/animation_library.h"
#include "platform/engine/animator.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "support/engine_fixture.h"
#include "support/game_content_fixture.h"

// Runs queued work in Update and samples the watched timer's animator in LateUpdate.
class FrameProbe : public engine::Component {
public:
    std::function<void(std::string)> note;
    engine::Ref<engine::Animator> watched;
    int64_t lateFrame = -1;
    bool outSeen = false;

    void AtUpdate(std::function<void()> work) { queued.push_back(std::move(work)); }

protected:
    void Update() override {
        auto work = std::move(queued);
        queued.clear();
        for (auto& w : work) w();
    }
    void LateUpdate() override {
        if (watched && watched->IsActiveAndEnabled() && !outSeen && watched->GetCurrentStateInfo().IsName("Out")) {
            outSeen = true;
            if (note) note("out");
        }
        lateFrame = engine::Time::FrameCount();
    }

private:
    std::vector<std::function<void()>> queued;
};

// Notes when the timer's node is hidden.
class HideProbe : public engine::Component {
public:
    std::function<void()> onHidden;

protected:
    void OnDisable() override {
        if (onHidden) onHidden();
    }
};

class StationTimerTest : public EngineTest {
protected:
    StationTimerTest() : previousContentRoot(engine::Resources::ContentRoot()) {
        engine::Resources::SetContentRoot(GameContentFolder());
        EXPECT_TRUE(LoadTimerAnimations(animations));
        controller = engine::Node::Create("GameController")->AddComponent<GameController>();
        probe = engine::Node::Create("FrameProbe")->AddComponent<FrameProbe>();
        probe->note = [this](const std::string& what) { Note(what); };
        Frames(1);
    }
    ~StationTimerTest() override {
        // The engine outlives this fixture's members: its teardown must not reach the log.
        for (auto& hide : hideProbes) {
            if (hide) hide->onHidden = nullptr;
        }
        if (probe) probe->note = nullptr;
        engine::Resources::SetContentRoot(previousContentRoot);
    }

    // Instantiates a timer tree (it hides itself) and logs its events and its hiding.
    template <class T>
    T* Make(std::unique_ptr<engine::Node> tree) {
        auto* hide = tree->AddComponent<HideProbe>();
        hide->onHidden = [this] { Note("hidden"); };
        hideProbes.emplace_back(hide);
        engine::Node* node = engine::Instantiate(std::move(tree));
        auto* timer = node->GetComponent<T>();
        subscriptions += timer->OnTimerStart.Add([this] { Note("start"); });
        subscriptions += timer->OnTimerFinish.Add([this] { Note("finish"); });
        subscriptions += timer->OnTimerDisable.Add([this] { Note("disable"); });
        return timer;
    }

    // Shows the timer and starts it in the next frame's Update, as a station does; the log counts from there.
    void StartInFrame(Timer* timer, float time, bool inverse = false) {
        records.clear();
        probe->outSeen = false;
        probe->watched = timer->GetComponent<engine::Animator>();
        startFrame = engine::Time::FrameCount() + 1;
        probe->AtUpdate([timer, time, inverse] {
            timer->GetNode()->SetActive(true);
            timer->InitTimer(time, inverse);
        });
        Frames(1);
    }
    // Steps frames until the timer hides (or the limit runs out).
    void RunUntilHidden(Timer* timer, int limit = 600) {
        for (int i = 0; i < limit && timer->GetNode()->ActiveSelf(); ++i) Frames(1);
    }
    int64_t Frame() const { return engine::Time::FrameCount() - startFrame; }

    void Note(const std::string& what) {
        int64_t frame = engine::Time::FrameCount();
        bool afterLate = probe->lateFrame == frame;
        std::string line = what + " +" + std::to_string(frame - startFrame);
        if (what == "out") {
            line += " late";
        } else if (afterLate) {
            line += " end";
        }
        records.push_back(line);
    }

    std::filesystem::path previousContentRoot;
    engine::AnimationLibrary animations;
    engine::Ref<GameController> controller;
    // A handle, not a pointer: the engine's teardown frees the probe before this fixture's destructor runs.
    engine::Ref<FrameProbe> probe;
    std::vector<engine::Ref<HideProbe>> hideProbes;
    engine::SubscriptionSet subscriptions;
    std::vector<std::string> records;
    int64_t startFrame = 0;
};
