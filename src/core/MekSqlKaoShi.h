#pragma once
// The remote-exam records that the rest of the program touches.
namespace vx {
void ResetKaoShengInfo();
} // namespace vx
