#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGlobal>
#include <functional>

namespace browser_preview {

// Tells each time the X server gives the keyboard focus to a native window
// of this process, with the window's id. Qt reports a window's activation
// only when it was not active already, and a focus that comes back before
// Qt has noticed it leaving passes unreported; this sees every arrival.
// Does nothing where Qt does not speak to an X server.
class FocusArrivals : public QAbstractNativeEventFilter {
 public:
  explicit FocusArrivals(std::function<void(quintptr window)> arrived);
  ~FocusArrivals() override;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  std::function<void(quintptr window)> arrived_;
};

}  // namespace browser_preview
