// Runs inside Wine on behalf of the launcher, which cannot see Win32 windows from the Linux side:
// inside Wine only a Win32 call changes the title that the game and a second copy of it see. It stays
// running so that a lookup costs a line on a pipe, not the start of a Wine process.
//
// Requests on standard input, one a line; each answer is one line, flushed at once:
//   find <id> <title>          ->  <id> <window handle in decimal, 0 when none>
//   title <id> <handle> <text> ->  <id> ok | <id> failed
// Ids are the caller's, echoed so that it can drop answers it stopped waiting for. Anything else is
// answered "<id> unknown". Prints "ready" once at start; ends at the end of its input.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <windows.h>

namespace {

// Splits the next blank-separated word off text; returns it, or an empty word when none is left.
char* nextWord(char*& text) {
    char* word = text;
    char* blank = std::strchr(text, ' ');
    if (blank) {
        *blank = '\0';
        text = blank + 1;
    } else {
        text += std::strlen(text);
    }
    return word;
}

} // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOFBF, 4096);
    std::puts("ready");
    std::fflush(stdout);

    static char line[4096];
    while (std::fgets(line, sizeof line, stdin)) {
        line[std::strcspn(line, "\r\n")] = '\0';
        char* rest = line;
        const char* request = nextWord(rest);
        const char* id = nextWord(rest);
        if (std::strcmp(request, "find") == 0) {
            const HWND window = FindWindowA(nullptr, rest);
            std::printf("%s %lu\n", id, static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
        } else if (std::strcmp(request, "title") == 0) {
            const ULONG_PTR handle = std::strtoul(nextWord(rest), nullptr, 10);
            const HWND window = reinterpret_cast<HWND>(handle);
            // SetWindowTextA on another process's window would wait for it forever if it hangs.
            DWORD_PTR result = 0;
            const bool done = IsWindow(window) &&
                              SendMessageTimeoutA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(rest),
                                                  SMTO_ABORTIFHUNG, 1000, &result) &&
                              result;
            std::printf("%s %s\n", id, done ? "ok" : "failed");
        } else {
            std::printf("%s unknown\n", id);
        }
        std::fflush(stdout);
    }
    return 0;
}
