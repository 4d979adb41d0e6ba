/*
 * Pushes a wait cursor on Qt's override stack for each HourglassPointer and pops it on
 * destruction; RestoreDefaultPointer pops until the stack is empty.
 */
#include "platform/mouse_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

HourglassPointer::HourglassPointer() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
HourglassPointer::~HourglassPointer() { QGuiApplication::restoreOverrideCursor(); }

void RestoreDefaultPointer() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace platform
