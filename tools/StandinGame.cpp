// A stand-in for the game, run under Wine by the tests. It behaves like the game where the launcher
// can see it: one window titled "Jedi Knight", and a second copy leaves at once while that title is
// taken. Everything the launcher could get wrong is written to standin.log in the working folder,
// one line per event, "<process id> <event>: <detail>", so that tests can read it while it runs.
// shellapi.h needs windows.h first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>

namespace {

const char* const Title = "Jedi Knight";

void logLine(const char* event, const char* detail) {
    // Opened per line so that a second copy can append to the same file and tests can read it live.
    FILE* log = std::fopen("standin.log", "ab");
    if (!log)
        return;
    std::fprintf(log, "%lu %s: %s\n", GetCurrentProcessId(), event, detail);
    std::fclose(log);
}

// Wine hands Windows programs their text as UTF-16; the log holds UTF-8 so that any name survives.
void logWide(const char* event, const wchar_t* text) {
    char bytes[8192];
    if (!WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr))
        bytes[0] = '\0';
    logLine(event, bytes);
}

void logArguments() {
    logWide("commandline", GetCommandLineW());
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; arguments && i < count; ++i)
        logWide("argument", arguments[i]);
    LocalFree(arguments);

    wchar_t folder[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, folder);
    logWide("folder", folder);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
        char title[512];
        GetWindowTextA(window, title, sizeof title);
        logLine("title", title);
        return result;
    }
    case WM_CHAR: {
        char detail[32];
        std::snprintf(detail, sizeof detail, "%u", static_cast<unsigned>(wParam));
        logLine("char", detail);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    logArguments();

    if (HWND other = FindWindowA(nullptr, Title)) {
        char detail[64];
        std::snprintf(detail, sizeof detail, "%lu",
                      static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(other)));
        logLine("already running", detail);
        return 0;
    }

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "OxbrindleStandinGame";
    RegisterClassA(&windowClass);

    HWND window = CreateWindowA(windowClass.lpszClassName, Title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 320, 200, nullptr, nullptr, instance, nullptr);
    if (!window) {
        logLine("failed", "CreateWindowA");
        return 1;
    }
    char detail[64];
    std::snprintf(detail, sizeof detail, "%lu",
                  static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
    logLine("window", detail);
    ShowWindow(window, showCommand);
    SetForegroundWindow(window);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    logLine("exit", "");
    return 0;
}
