#pragma once
// Makes the embedded Firebird engine usable without manual set-up. The engine
// keeps lock files in a folder (by default /tmp/firebird) that a normal user
// often may not write; then we point FIREBIRD_LOCK at a private folder before
// the first connection. Variables already set by the user are left alone.

#include <QString>

namespace FirebirdEnvironment {

// Call before the first connection; cheap and idempotent.
void prepareEmbeddedEngine();

// The lock folder the engine will use (for diagnostics and tests).
QString lockDirectory();

} // namespace FirebirdEnvironment
