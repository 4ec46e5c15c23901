// pc/ may include host headers.
#include "pc/machine.h"
#include <unistd.h>
