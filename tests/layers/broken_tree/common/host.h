// A host header outside pc/.
#pragma once
#include <unistd.h>
#include <string>
