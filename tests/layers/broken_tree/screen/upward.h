// An include up the order, and one that names no folder.
#pragma once
#include "menu/menu_bar.h"
#include "video.h"
#include "pc/machine.h"
