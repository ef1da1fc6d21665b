#include "engine/ApplyState.h"

ApplyState gApply;
