#pragma once
// The data folder is chosen by the engine as it starts, so it lives in engine/core.
#include "engine/core/DataFolder.h"
