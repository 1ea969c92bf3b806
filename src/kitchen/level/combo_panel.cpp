// The combo counter.
#include "kitchen/level/combo_panel.h"

#include <utility>

#include "core/audio_manager.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

// Counts sales in quick succession and pays for them through OnCombo. A sale arrives from
// GameManager::OnPlateSell, advances the step, plays its sound, raises the step with its bonus and
// restarts the window routine. TimerCount drains the bar frame by frame and clears the step when
// the window runs out. Awake must record the scene's window before SetTimeBetweenProducts changes
// it, since ResetComboTime goes back to that record.
void ComboPanel::Awake() {
    initTimeBetweenProducts = timeBetweenProducts;
}

void ComboPanel::Start() {
    ShowBar(0);
    ShowText("");
}

void ComboPanel::OnEnable() {
    plateSell = GameManager::OnPlateSell.Add([this](Plate* plate) { OnPlateSold(plate); });
}

void ComboPanel::OnDisable() {
    plateSell.Reset();
    StopAllRoutines();
}

void ComboPanel::ResetComboTime() {
    timeBetweenProducts = initTimeBetweenProducts;
}

void ComboPanel::OnPlateSold(Plate* /*plate*/) {
    // The old window must stop first; left running, it would reach its own end and zero the step
    // in the middle of the new window.
    StopRoutine(window);
    // With kMaxStep 5, a sale at step 4 gives 5, and a sale at step 5 resets to 0 and gives 1.
    if (comboCounter > kMaxStep - 1) comboCounter = 0;
    ++comboCounter;
    PlayStepSound(comboCounter);
    OnCombo.Raise(comboCounter, BonusOf(comboCounter));
    window = StartRoutine(TimerCount());
}

engine::Routine ComboPanel::TimerCount() {
    double start = engine::Time::NowDouble();
    ShowText("x" + std::to_string(comboCounter));
    while (true) {
        double elapsed = engine::Time::NowDouble() - start;
        // This test comes before the division below, so a window of 0 seconds ends at once and is
        // not divided by.
        if (elapsed + kClockEpsilon >= timeBetweenProducts) {
            comboCounter = 0;
            ShowBar(0);
            ShowText("");
            co_return;
        }
        // One second into a 4 second window the bar shows 1 - 1/4 = 0.75.
        ShowBar(static_cast<float>(1 - elapsed / timeBetweenProducts));
        co_await engine::Wait::NextFrame();
    }
}

void ComboPanel::PlayStepSound(int step) {
    // Step 1 reads entry 0. A step of 0 would turn into a huge unsigned index and fail the range
    // test.
    size_t index = static_cast<size_t>(step - 1);
    if (index >= comboClips.size() || !comboClips[index]) {
        Log::Warning("Combo panel '" + NodeName() + "' has no sound for step " + std::to_string(step));
        return;
    }
    // An effect of the sound service, so that the effects switch and the pause reach it.
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySfxClip(comboClips[index]);
}

int ComboPanel::BonusOf(int step) const {
    // Steps outside the paying range give 0 without a warning; a paying step with no entry in
    // comboCoins is a set-up gap and is logged.
    if (step < minCombo || step > maxCombo) return 0;
    size_t index = static_cast<size_t>(step - 1);
    if (index >= comboCoins.size()) {
        Log::Warning("Combo panel '" + NodeName() + "' has no bonus for step " + std::to_string(step) + "; it pays 0");
        return 0;
    }
    return comboCoins[index];
}

void ComboPanel::ShowBar(float amount) {
    if (timer) timer->SetFillAmount(amount);
}

void ComboPanel::ShowText(std::string text) {
    if (comboText) comboText->text = std::move(text);
}

std::unique_ptr<engine::Node> BuildComboPanel() {
    auto root = std::make_unique<engine::Node>("ComboPanel");
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({220, 56});

    engine::Node* barNode = root->AddChild("Timer");
    auto* barRect = barNode->AddComponent<engine::RectTransform>();
    // The bar takes the lower 40% of the panel's height and the text the upper 60%.
    barRect->SetAnchors({0, 0}, {1, 0.4f});
    barRect->SetSizeDelta({0, 0});
    auto* bar = barNode->AddComponent<engine::Image>();
    bar->sprite = "UI/Bar/Fill";
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->raycastTarget = false;

    engine::Node* textNode = root->AddChild("ComboText");
    auto* textRect = textNode->AddComponent<engine::RectTransform>();
    textRect->SetAnchors({0, 0.4f}, {1, 1});
    textRect->SetSizeDelta({0, 0});
    auto* text = textNode->AddComponent<engine::Text>();
    text->fontSize = 30;
    text->fontStyle = engine::FontStyle::Bold;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;

    auto* panel = root->AddComponent<ComboPanel>();
    panel->timer = bar;
    panel->comboText = text;
    return root;
}
