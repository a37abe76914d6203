#pragma once

class ContentArchives;
class FileHandOver;
class FileSystem;
class GameWindows;
class HttpClient;
class InstallFinder;
class KeyState;
class LaunchProbes;
class Keyboard;
class MessageBoxes;
struct NetAddresses;
class SettingsStorage;
class ShortcutFiles;
class ShortcutStarter;
class SingleInstance;
class Trash;
class TrayIcon;
class UrlOpener;

// Every outside service the program touches, built once in main() and as fakes in tests.
struct Platform {
    FileSystem& files;
    SettingsStorage& settingsStorage;
    SingleInstance& instance;
    FileHandOver& handOver;
    MessageBoxes& boxes;
    TrayIcon& tray;
    HttpClient& http;
    KeyState& keys;
    Keyboard& keyboard;
    UrlOpener& urls;
    const NetAddresses& addresses;
    ShortcutFiles& shortcuts;
    LaunchProbes& launchProbes;
    ShortcutStarter& starter;
    GameWindows& windows;
    InstallFinder& installs;
    Trash& trash;
    ContentArchives& archives;
};
