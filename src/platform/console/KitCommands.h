#pragma once

namespace platform {

class Console;

// What the world outside the app does, as commands:
//   push JSON / push-fetch JSON   a remote notification arrives (at the fetch handler when the app has one)
//   open URL                      another app opens URL in this one
//   alipay-result JSON            the Alipay app finishes the pending payment with this result
//   wechat-resp KIND CODE         the WeChat app answers (KIND: payment, sendMessage, auth, other)
//   share-result success|fail|cancel   the share sheet's answer
//   signin-result success JSON|fail|cancel   the provider's app answers the open social sign-in
//   network on|off|real           forces the network probe's answer, or puts the real probe back
//   link URL                      taps a link in the web page on screen
//   scan FILE | scan TEXT:...     the camera sees a code in a PNG picture, or a QR code with the text
void addKitCommands(Console& console);

}  // namespace platform
