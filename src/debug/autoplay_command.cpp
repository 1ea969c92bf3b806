// The demo mode's bot behind the "autoplay" script command.
#include "debug/autoplay_command.h"

#include "debug/kitchen_bot.h"
#include "platform/device/log.h"
#include "platform/driver/script_driver.h"
#include "platform/engine/node.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"

namespace {
// The static is built on the first call, not at program start, and comes back by reference so that
// SetAutoplay can store the new bot in it.
engine::Ref<KitchenBot>& Bot() {
    static engine::Ref<KitchenBot> bot;
    return bot;
}
}  // namespace

KitchenBot* AutoplayBot() {
    return Bot().Get();
}

KitchenBot* SetAutoplay(bool on) {
    KitchenBot* bot = Bot().Get();
    if (!bot && on) {
        engine::Node* node = engine::Node::Create("KitchenBot");
        engine::SceneManager::DontDestroyOnLoad(node);
        bot = node->AddComponent<KitchenBot>();
        Bot() = bot;
    }
    // Switching off only disables the component; its node stays, so a later "on" finds the same
    // bot.
    if (bot) bot->SetEnabled(on);
    Log::Info(on ? "Autoplay on" : "Autoplay off");
    return bot;
}

void RegisterAutoplayCommand() {
    engine::ScriptDriver::RegisterCommand("autoplay", "on|off", [](engine::ScriptCall& call) {
        auto on = call.OnOff(0);
        // This tests whether an on/off argument was read, not its value: "off" passes here and
        // reaches SetAutoplay as false.
        if (!on) return false;
        SetAutoplay(*on);
        return true;
    });
}
