#pragma once

#include <string>
#include <string_view>

// A stored name as UTF-8: kept when it is valid UTF-8 already, else read as CP437, the code page of
// the DOS and Windows tools old archives were made with, in which every byte is a character. No
// byte is dropped or replaced, so two names that differ on the disk still differ here.
std::string utf8Name(std::string_view stored);
