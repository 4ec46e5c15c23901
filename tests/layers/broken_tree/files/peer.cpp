// A peer of the same level.
#include "files/peer.h"
#include "screen/video.h"
