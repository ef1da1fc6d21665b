#include "engine/ApplyState.h"

