/*
 * Registers the console commands that answer on-screen pickers and text alerts. photo hands a
 * file's picture to the topmost presented image picker, or cancels it. date turns the topmost
 * visible date picker to noon of a given day. alert-text focuses, empties and types into the
 * alert's first text field. Each handler reads its arguments from CommandArgs, finds its target
 * through the console's driver, and ends with one c.ok, c.fail or usageError.
 */
#include "platform/console/PickerCommands.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>

#include "platform/console/Console.h"
#include "platform/kits/ImagePickerController.h"
#include "platform/text/DateFormat.h"
#include "platform/ui/Pickers.h"
#include "platform/ui/PictureCoding.h"
#include "platform/ui/TextField.h"

namespace platform {

namespace {

// Passed to imageWithData as the largest side it accepts; the 4096 in photo's failure message must
// change along with it.
constexpr int kLargestPhotoSide = 4096;

// The topmost image picker presented in the window.
std::shared_ptr<ImagePickerController> openPicker(Console& c) {
    auto window = c.driver().window();
    if (!window) return nullptr;
    std::shared_ptr<ImagePickerController> found;
    // Walks the presentation chain from the root and keeps the last match, so root → picker A →
    // picker B yields B.
    for (auto vc = window->rootViewController(); vc; vc = vc->presentedViewController())
        if (auto picker = std::dynamic_pointer_cast<ImagePickerController>(vc)) found = picker;
    return found;
}

void photo(Console& c, CommandArgs& args) {
    const std::string file = args.rest();
    if (file.empty()) return c.usageError();
    auto picker = openPicker(c);
    if (!picker) return c.fail("no image picker is open");
    // Checked before any file is read, and only once a picker is open, so cancelling also fails
    // when no picker is shown.
    if (file == "cancel") {
        picker->cancel();
        return c.ok("the image picker was cancelled");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return c.fail("cannot read " + file);
    // Reads the whole file into one string of raw bytes for the decoder.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Image image = imageWithData(bytes, kLargestPhotoSide);
    if (image.isNull()) return c.fail(file + " is no PNG or JPEG picture of at most 4096 x 4096");
    picker->pickImage(image);
    c.ok("picked " + file + " (" + image.description() + ")");
}

void date(Console& c, CommandArgs& args) {
    auto text = args.word();
    if (!text || !args.empty()) return c.usageError();
    // Built once; regex_match needs the whole word to match, so 2024-3-5 is a usage error.
    static const std::regex pattern(R"((\d{4})-(\d{2})-(\d{2}))");
    std::smatch m;
    if (!std::regex_match(*text, m, pattern)) return c.usageError();
    auto noon = DateFormat::noonOfDay(std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]));
    // A day the pattern accepts but noonOfDay rejects gets a fail, not a usage error.
    if (!noon) return c.fail(*text + " is no day of the calendar");
    auto picker = std::dynamic_pointer_cast<DatePicker>(c.driver().ui().topmostVisible(
        [](const View& v) { return dynamic_cast<const DatePicker*>(&v) != nullptr; }));
    if (!picker) return c.fail("no date picker is shown");
    picker->pick(*noon);
    // Reports the date the picker holds after pick, not the requested one, in fixed POSIX digits.
    c.ok("the date picker shows " + DateFormat::format(picker->date(), "yyyy-MM-dd", "en_US_POSIX"));
}

void alertText(Console& c, CommandArgs& args) {
    const std::string text = args.rest();
    auto panel = c.driver().ui().alert();
    if (!panel) return c.fail("no alert is shown");
    auto fields = panel->textFields();
    if (fields.empty()) return c.fail("the alert has no text field");
    auto& field = fields.front();
    // Focus is asked for only when the field lacks it; typing goes to the first responder.
    if (!field->isFirstResponder() && !field->becomeFirstResponder())
        return c.fail("the alert's text field refused the focus");
    field->replaceText("");
    // The report gives the count typeText returns.
    const int taken = field->typeText(text);
    c.ok(std::to_string(taken) + " characters typed into the alert");
}

}  // namespace

void addPickerCommands(Console& console) {
    console.add("photo", "photo FILE|cancel", "answers the image picker with a PNG or JPEG file, or cancels it",
                photo, "photo build/shot.png");
    console.add("date", "date YYYY-MM-DD", "turns the visible date picker to noon of that day", date,
                "date 2024-03-05");
    console.add("alert-text", "alert-text TEXT", "empties the alert's first text field and types TEXT",
                alertText, "alert-text 小禾妈妈");
}

}  // namespace platform
