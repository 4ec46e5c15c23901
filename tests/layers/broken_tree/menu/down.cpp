// Includes down the order.
#include "menu/down.h"
#include "input/input.h"
#include "common/settings.h"
#include <vector>
