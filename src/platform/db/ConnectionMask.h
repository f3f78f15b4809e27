#pragma once
// Connection strings shown on screen: every password value hidden.
#include <QString>

namespace vx::db {

// The text with the whole value of every "Pwd" and "Password" key (any case) replaced
// by "******": a brace-quoted value up to its closing brace ("}}" inside stands for
// one brace), any other value up to the next ";" or the end of the text.
QString maskConnectionPasswords(const QString& text);

} // namespace vx::db
