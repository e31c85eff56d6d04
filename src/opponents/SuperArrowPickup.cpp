#include "opponents/SuperArrowPickup.h"
