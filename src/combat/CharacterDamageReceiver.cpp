#include "combat/CharacterDamageReceiver.h"
