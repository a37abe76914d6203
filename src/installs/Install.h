#pragma once

#include "platform/Install.h"
