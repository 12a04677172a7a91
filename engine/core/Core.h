#pragma once
// Everything a component file usually needs.

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/routine/Routine.h"
#include "engine/core/scene/Assets.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/core/scene/Scene.h"
