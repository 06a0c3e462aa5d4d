#pragma once

#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TextView.h"

// What an evaluation row tells the screen; each with the row's index path,
// whose section names the goods.
class EvaluateTableViewCellDelegete {
  public:
    virtual ~EvaluateTableViewCellDelegete() = default;
    // A star was tapped: the score "1" to "5".
    virtual void redStrAction(const std::string& score, const platform::IndexPath& indexPath) {
        (void)score;
        (void)indexPath;
    }
    // Editing of the text box ended with `text`.
    virtual void textViewtext(const std::string& text, const platform::IndexPath& indexPath) {
        (void)text;
        (void)indexPath;
    }
    // Editing of the text box is about to begin.
    virtual void textViewShouldBeginEditing(platform::TextView& textView) { (void)textView; }
    // A photo thumbnail was tapped.
    virtual void tapShowImageView(const platform::IndexPath& indexPath) { (void)indexPath; }
    // The add tile was tapped.
    virtual void tapAddImageView(const platform::IndexPath& indexPath) { (void)indexPath; }
};
