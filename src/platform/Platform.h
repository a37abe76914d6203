#pragma once

class FileSystem;
class GameWindows;
class MessageBoxes;
class ProgramEnd;
class SettingsStore;
class ShellLinkFactory;
class ShellOpen;
class SingleInstance;
class TrayIcon;

// Every outside service the program touches, built once in main() and as fakes in tests.
struct Platform {
    FileSystem& files;
    SettingsStore& store;
    SingleInstance& instance;
    MessageBoxes& boxes;
    ProgramEnd& programEnd;
    TrayIcon& tray;
    ShellLinkFactory& links;
    ShellOpen& shell;
    GameWindows& windows;
};
