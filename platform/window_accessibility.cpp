#include "platform/window_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace platform {
namespace {

QAccessibleInterface* PlainWindowAsWindow(const QString& className, QObject* object) {
  // Asked once for each class of the object, the most derived first: only
  // a widget that is nothing but a QWidget is taken here.
  if (className != QLatin1String("QWidget") || !object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (widget->metaObject() != &QWidget::staticMetaObject || !widget->isWindow()) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void InstallWindowAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(PlainWindowAsWindow);
}

}  // namespace platform
