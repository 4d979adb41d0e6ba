#include "platform/panel_status_bar.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>

#include "platform/twips.h"

namespace platform {
namespace {

bool ShortTimeShowsSeconds() {
  return QLocale::system().timeFormat(QLocale::ShortFormat).contains(QLatin1Char('s'));
}

}  // namespace

PanelStatusBar::PanelStatusBar(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  clock_.setSingleShot(true);
  connect(&clock_, &QTimer::timeout, this, &PanelStatusBar::Tick);
}

int PanelStatusBar::AddPanel(PanelKind kind, int widthTwips, int minWidthTwips) {
  auto* label = new QLabel(this);
  label->setObjectName(QStringLiteral("Panel%1").arg(PanelCount() + 1));
  label->setMinimumWidth(TwipsToPixels(std::max(widthTwips, minWidthTwips)));
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  addWidget(label);
  panels_.push_back({kind, label});
  if (kind != PanelKind::Text) Tick();
  return PanelCount();
}

QString PanelStatusBar::PanelText(int panel) const {
  return panel >= 1 && panel <= PanelCount() ? panels_[panel - 1].label->text() : QString();
}

void PanelStatusBar::SetPanelText(int panel, const QString& text) {
  if (panel >= 1 && panel <= PanelCount()) panels_[panel - 1].label->setText(text);
}

void PanelStatusBar::DockAtBottom(int heightTwips) {
  dockHeight_ = TwipsToPixels(heightTwips);
  if (QWidget* parent = parentWidget()) parent->installEventFilter(this);
  Dock();
}

void PanelStatusBar::Dock() {
  if (QWidget* parent = parentWidget(); parent && dockHeight_ > 0)
    setGeometry(0, parent->height() - dockHeight_, parent->width(), dockHeight_);
}

bool PanelStatusBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) Dock();
  return QStatusBar::eventFilter(watched, event);
}

void PanelStatusBar::ShowMoment(const QDateTime& now) {
  const QLocale locale = QLocale::system();
  for (const Panel& panel : panels_) {
    if (panel.kind == PanelKind::Time) panel.label->setText(locale.toString(now.time(), QLocale::ShortFormat));
    if (panel.kind == PanelKind::Date) panel.label->setText(locale.toString(now.date(), QLocale::ShortFormat));
  }
}

int PanelStatusBar::MsecsToNextChange(const QDateTime& now) {
  const QTime time = now.time();
  const int intoSecond = time.msec();
  const int intoMinute = time.second() * 1000 + intoSecond;
  // A little past the change, so the clock never shows the old value again.
  constexpr int kMargin = 20;
  return (ShortTimeShowsSeconds() ? 1000 - intoSecond : 60000 - intoMinute) + kMargin;
}

void PanelStatusBar::Tick() {
  const QDateTime now = QDateTime::currentDateTime();
  ShowMoment(now);
  clock_.start(MsecsToNextChange(now));
}

}  // namespace platform
