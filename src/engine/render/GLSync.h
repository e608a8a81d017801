#pragma once

namespace engine {

/// Blocks until the GL has executed every command issued so far. For measurements only:
/// drawing code never waits like this.
void finishGL();

} // namespace engine
