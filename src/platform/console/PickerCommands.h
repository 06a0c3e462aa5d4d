#pragma once

namespace platform {

class Console;

// The member's answers to the pickers and text alerts on screen:
//   photo FILE|cancel   answers the image picker with a PNG or JPEG file, or cancels it
//   date YYYY-MM-DD     turns the visible date picker to noon of that day
//   alert-text TEXT     empties the first text field of the alert on top and types TEXT
void addPickerCommands(Console& console);

}  // namespace platform
