#pragma once
// The process reads the system's time zone once instead of at every local
// date and time it turns into a point in time.
//
// Without TZ in the environment, the C library looks at /etc/localtime
// again on every such conversion (one file status call each time). Every
// stored measurement's date is one, so a list of 10,000 measurements spent
// more time there than on its dates. With TZ naming that same file the zone
// is the same and is read once; a change of the system's zone applies at
// the next start of the program.

namespace LocalTimeZone {

// Sets TZ to ":/etc/localtime" where the C library behaves so and TZ is not
// set yet. Call it at start-up, before other threads run.
void readOnce();

} // namespace LocalTimeZone
