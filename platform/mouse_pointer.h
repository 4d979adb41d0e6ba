#pragma once

namespace platform {

// Shows the hourglass while it lives; always balanced, even on early returns.
class HourglassPointer {
 public:
  HourglassPointer();
  ~HourglassPointer();
  HourglassPointer(const HourglassPointer&) = delete;
  HourglassPointer& operator=(const HourglassPointer&) = delete;
};

// Puts the pointer back to the default, undoing every hourglass still shown.
void RestoreDefaultPointer();

}  // namespace platform
