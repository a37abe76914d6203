#include "curl/CurlLibrary.h"

#include <cstdio>
#include <dlfcn.h>

namespace {

template <class Function> bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

const CurlLibrary* load() {
    void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "oxbrindle: cannot load libcurl: %s\n", ::dlerror());
        return nullptr;
    }
    static CurlLibrary curl;
    CURLcode (*global_init)(long) = nullptr;
    if (!resolve(library, "curl_global_init", global_init) ||
        !resolve(library, "curl_easy_init", curl.easy_init) ||
        !resolve(library, "curl_easy_setopt", curl.easy_setopt) ||
        !resolve(library, "curl_easy_perform", curl.easy_perform) ||
        !resolve(library, "curl_easy_getinfo", curl.easy_getinfo) ||
        !resolve(library, "curl_easy_cleanup", curl.easy_cleanup) ||
        global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        std::fprintf(stderr, "oxbrindle: libcurl.so.4 lacks what this program needs\n");
        return nullptr;
    }
    return &curl;
}

} // namespace

const CurlLibrary* CurlLibrary::get() {
    // Thread-safe once: the first request may come from any thread that fetches.
    static const CurlLibrary* const loaded = load();
    return loaded;
}
