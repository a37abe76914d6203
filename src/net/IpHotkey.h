#pragma once

class Application;

// One tick of the main window's Timer1: with the hotkey setting on and F2 pressed since the last
// tick, asks the IP service for the public address and types it into the focused window.
void Timer1_Timer(Application& app);
