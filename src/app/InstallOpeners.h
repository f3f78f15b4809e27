#pragma once
// Fills the opener table (core/Openers.h) with every area's real windows.
namespace vx {
void installOpeners();
} // namespace vx
