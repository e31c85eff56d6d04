#include "opponents/SuperArrowItem.h"
