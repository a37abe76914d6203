#pragma once

class FileSystem;
class HttpClient;
class KeyState;
class Keyboard;
class UrlOpener;
struct NetAddresses;
class MessageBoxes;
class ProgramEnd;
class SettingsStore;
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
    HttpClient& http;
    KeyState& keys;
    Keyboard& keyboard;
    UrlOpener& urls;
    const NetAddresses& addresses;
};
