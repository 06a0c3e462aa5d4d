#pragma once

#include <memory>
#include <string>

#include "platform/kits/Camera.h"
#include "platform/ui/View.h"

namespace platform {

enum class VideoGravity { Resize, ResizeAspect, ResizeAspectFill };

// The camera picture of a session, drawn beneath a screen's other content.
class CapturePreviewView : public View {
  public:
    explicit CapturePreviewView(std::shared_ptr<CaptureSession> session, Rect frame = {})
        : View(frame), session_(std::move(session)) {}
    std::string className() const override { return "CapturePreviewView"; }

    const std::shared_ptr<CaptureSession>& session() const { return session_; }
    VideoGravity videoGravity = VideoGravity::ResizeAspect;

  private:
    std::shared_ptr<CaptureSession> session_;
};

}  // namespace platform
