#pragma once
// The script command "autoplay on|off", the desktop game's demo mode: a KitchenBot on a node kept across scene
// changes, which plays whatever kitchen level runs and waits outside levels. The program calls
// RegisterAutoplayCommand once the engine exists.

class KitchenBot;

// Adds "autoplay on|off" to the script driver's game commands.
void RegisterAutoplayCommand();
// Switches the demo bot on (made on first use) or off; the bot, or null when switched off before it existed.
KitchenBot* SetAutoplay(bool on);
// The demo bot while it exists, switched on or off.
KitchenBot* AutoplayBot();
