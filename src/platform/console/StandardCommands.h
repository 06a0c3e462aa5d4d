#pragma once

namespace platform {

class Console;

// The commands every console has (N counts from 0 in reading order, see UIDriver):
//   launch [JSON]          launches the client with the launch options (an object)
//   wait SECONDS           lets time pass on the virtual clock; timers fire
//   tap TEXT               taps what shows TEXT, topmost first (alert, sheet,
//                          screen, navigation bar, tab bar)
//   tab N                  a user's tap on tab N of the visible tab bar
//   back                   the left item of the top screen's navigation bar
//   alert N                button N of the alert or sheet on top
//   row SECTION ROW [LIST] selects a row (or collection item) of the top
//                          screen's first visible list (or its LIST-th)
//   set PLACEHOLDER TEXT   empties the field with that placeholder and types TEXT
//   pull down|up           pulls the visible list to reload / load more
//   press X Y              taps the window at a point (controls without text)
//   drag DX DY             moves the topmost scrollable view's offset by DX,DY
//                          (drag 375 0 shows the page to the right)
//   swipe X Y DX DY        a finger at X,Y moves what scrolls there and lifts moving
//   tap-image NAME [N]     taps the N-th view showing image NAME (or that address)
//   type N TEXT            empties the N-th text input and types TEXT into it
//   keys TEXT              types at the insertion point; \n is the return key
//   cursor N               moves the insertion point to character N
//   backspace [COUNT]      deletes before the insertion point
//   toggle N               flips the N-th switch
//   dump [json]            the window as indented text, or as one line of JSON
//   shot FILE              draws the window (alert, keyboard, status bar too) as a PNG
//   defaults               the stored user defaults as one line of JSON
//   default KEY JSON       stores one user default and writes them to disk
//   help [NAME]            lists the commands, or shows one with an example
//   quit                   ends the session
void addStandardCommands(Console& console);

}  // namespace platform
