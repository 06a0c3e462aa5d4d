#pragma once

namespace platform {
class Console;
}

// The driver commands that know the shop's screens, added beside the
// platform's own: `hlbb` and the README's command table both take the
// console's commands from platform::Console plus these.
void addAppCommands(platform::Console& console);
