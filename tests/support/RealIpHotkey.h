#pragma once

#include "core/net/Addresses.h"
#include "curl/CurlHttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/MixedPlatform.h"
#include "x11/XInputKeyState.h"
#include "x11/XTestKeyboard.h"

// The real pieces behind the F2 hotkey: X key state and typing on the display in DISPLAY, and libcurl
// asking an IP service of the test's own on 127.0.0.1.
struct RealIpHotkey {
    LocalHttpServer server;
    CurlHttpClient http{{.connect = std::chrono::milliseconds(1000),
                         .total = std::chrono::milliseconds(2000),
                         .maxBody = 4096}};
    XInputKeyState keys;
    XTestKeyboard keyboard;
    NetAddresses addresses = addressesUnder(server.url(), server.url());

    RealPieces pieces() {
        return {.http = &http, .keys = &keys, .keyboard = &keyboard, .addresses = &addresses};
    }
};
