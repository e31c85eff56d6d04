#pragma once

namespace game {

// a + b without leaving the 32-bit range (a huge reward must not wrap a wallet negative).
int saturatingAdd(int a, int b);

} // namespace game
