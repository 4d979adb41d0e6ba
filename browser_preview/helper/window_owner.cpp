/*
 * Sets or deletes one X11 property on a window, over the connection Qt itself uses.
 */
#include "browser_preview/helper/window_owner.h"

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <QGuiApplication>
#include <QWidget>

namespace browser_helper {

void SetTransientOwner(QWidget* window, quint32 owner) {
  // winId() would create a native window where none exists, so one not yet created is left alone.
  if (!window || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created)) return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  const auto self = static_cast<xcb_window_t>(window->winId());
  if (owner != 0) {
    const xcb_window_t value = owner;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, self, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &value);
  } else {
    xcb_delete_property(connection, self, XCB_ATOM_WM_TRANSIENT_FOR);
  }
  // xcb only queues requests; without the flush the change could wait until something else is
  // sent.
  xcb_flush(connection);
}

}  // namespace browser_helper
