/*
 * Watches the application's native X events and passes the window id of each focus arrival to a
 * callback, while Qt still handles every event itself.
 */
#include "browser_preview/focus_arrivals.h"

#include <xcb/xcb.h>

#include <QCoreApplication>

namespace browser_preview {

FocusArrivals::FocusArrivals(std::function<void(quintptr window)> arrived) : arrived_(std::move(arrived)) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installNativeEventFilter(this);
}

FocusArrivals::~FocusArrivals() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool FocusArrivals::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) {
  (void)result;
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit only marks an event made with SendEvent, so it is masked off before the type is
  // compared.
  if ((event->response_type & 0x7f) != XCB_FOCUS_IN) return false;
  const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
  // The pointer's window is told of focus changes it has no part in.
  if (focus->detail == XCB_NOTIFY_DETAIL_POINTER) return false;
  if (arrived_) arrived_(focus->event);
  return false;
}

}  // namespace browser_preview
