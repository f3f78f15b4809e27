/*
 * Holds the single AppState; a reset assigns into it, so references from app() stay valid.
 */
#include "core/AppState.h"

namespace vx {
namespace {
AppState g_state;
}
AppState& app() { return g_state; }
void resetAppState() { g_state = AppState(); }
} // namespace vx
