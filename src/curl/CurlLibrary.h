#pragma once

#include <curl/curl.h>

// libcurl, loaded on the first request. Most starts fetch nothing (the update check is a setting, the
// address hotkey needs a key press), and loading libcurl with the TLS and directory-service
// libraries it depends on cost about a quarter of the time to the first window and 7 MB.
struct CurlLibrary {
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);

    // The library, initialised, or nullptr when it cannot be loaded. Loaded once and kept for the
    // rest of the process.
    static const CurlLibrary* get();
};
