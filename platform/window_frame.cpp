/*
 * Works out how wide a window's frame is on each side and positions windows by that outer frame,
 * while setGeometry takes the area inside it. Both placing functions get their margins from
 * FrameMargins, which uses Qt's own geometry when a visible window already shows a frame, and
 * otherwise asks the window manager over the X11 connection. That request goes out as a message,
 * and the answer comes back as a property on the window, so it is polled for a limited time. Where
 * no answer can be had the margins are zero, and the window is placed as if it had no frame.
 */
#include "platform/window_frame.h"

#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace platform {
namespace {

// xcb hands out replies as malloc'd blocks that the caller must release with free, not delete.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// The window manager answers a request for the frame within a millisecond or
// two; one that has not answered by then is not going to.
constexpr int kAnswerWaitMs = 100;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  // The 0 asks the server to create the name if it is new, so XCB_ATOM_NONE comes back only when
  // the request itself fails.
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::optional<QMargins> ReadExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  // Anything but exactly four 32-bit values counts as no answer, so the reads below stay inside
  // the reply.
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4 * 4) return std::nullopt;
  const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  // left, right, top, bottom
  return QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]), static_cast<int>(value[1]),
                  static_cast<int>(value[3]));
}

bool Supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature) {
  const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
  // The length is in 32-bit units: at most the first 4096 atoms are looked at.
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
  if (!reply || reply->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  for (int i = 0; i < count; ++i)
    if (atoms[i] == feature) return true;
  return false;
}

// Asks the window manager what frame it will put around a window that it
// has not taken yet.
QMargins RequestFrameExtents(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
  if (extents == XCB_ATOM_NONE) return {};
  // Extents already on the window are used at once, without a request or a wait.
  if (const auto known = ReadExtents(connection, window, extents)) return *known;

  const Reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
  const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  if (!tree || request == XCB_ATOM_NONE || !Supports(connection, tree->root, request)) return {};

  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = request;
  // The message goes to the root window, where the window manager listens; its window field tells
  // which window is meant.
  xcb_send_event(connection, 0, tree->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);

  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kAnswerWaitMs) {
    // Reading the property again, rather than waiting for an event, leaves Qt's event queue
    // untouched. The caller's thread is blocked meanwhile.
    if (const auto answer = ReadExtents(connection, window, extents)) return *answer;
    QThread::msleep(1);
  }
  return {};
}

}  // namespace

QMargins FrameMargins(QWidget* window) {
  if (!window || !window->isWindow() || (window->windowFlags() & Qt::FramelessWindowHint)) return {};
  if (window->isVisible()) {
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    // Equal rectangles show no frame, so the window manager is asked instead.
    if (outer != inner)
      return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                      outer.bottom() - inner.bottom());
  }
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return {};
  // winId() creates the native window if there is none yet, which gives the request a window to
  // name.
  return RequestFrameExtents(x11->connection(), static_cast<xcb_window_t>(window->winId()));
}

void PlaceOuterFrame(QWidget* window, const QRect& outer) {
  window->setGeometry(outer.marginsRemoved(FrameMargins(window)));
}

void CenterFrameOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QMargins margins = FrameMargins(window);
  const QSize outer = window->size().grownBy(margins);
  const QRect area = screen->geometry();
  // An 800 wide window with 4 pixel side borders is 808 outside; on a 1920 wide screen at x 0 the
  // frame starts at 556 and the inside at 560.
  const QPoint topLeft(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
  window->setGeometry(QRect(topLeft, outer).marginsRemoved(margins));
}

}  // namespace platform
