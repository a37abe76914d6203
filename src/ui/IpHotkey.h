#pragma once

class Application;

// One tick of the main window's hotkeyTimer: with the hotkey setting on and F2 pressed since the last
// tick, asks the IP service for the public address and types it into the focused window.
void pollIpHotkey(Application& app);
