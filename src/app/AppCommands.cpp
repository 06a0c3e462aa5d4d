#include "app/AppCommands.h"

#include "platform/console/Console.h"

void addAppCommands(platform::Console& console) {
    // None yet: a command that opens a shop screen is added here.
    (void)console;
}
