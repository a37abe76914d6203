#pragma once

class FileSystem;
class GameWindows;
class HttpClient;
class InstallFinder;
class KeyState;
class Keyboard;
class MessageBoxes;
struct NetAddresses;
class ProgramEnd;
class SettingsStore;
class ShellLinkFactory;
class ShortcutStarter;
class SingleInstance;
class TrayIcon;
class UrlOpener;

// Every outside service the program touches, built once in main() and as fakes in tests.
struct Platform {
    FileSystem& files;
    SettingsStore& store;
    SingleInstance& instance;
    MessageBoxes& boxes;
    ProgramEnd& programEnd;
    TrayIcon& tray;
    HttpClient& http;
    KeyState& keys;
    Keyboard& keyboard;
    UrlOpener& urls;
    const NetAddresses& addresses;
    ShellLinkFactory& links;
    ShortcutStarter& starter;
    GameWindows& windows;
    InstallFinder& installs;
};
