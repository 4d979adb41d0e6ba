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
  // The panels fill the bar's whole height: a status bar designed 15 pixels
  // high has no room for the spacing a Qt status bar keeps above its
  // widgets, so the panels are placed here rather than in its layout.
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  clock_.setSingleShot(true);
  connect(&clock_, &QTimer::timeout, this, &PanelStatusBar::Tick);
}

int PanelStatusBar::AddPanel(PanelKind kind, int widthTwips, int minWidthTwips) {
  auto* label = new QLabel(this);
  label->setObjectName(QStringLiteral("Panel%1").arg(PanelCount() + 1));
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setIndent(2);
  panels_.push_back({kind, label, TwipsToPixels(std::max(widthTwips, minWidthTwips))});
  PlacePanels();
  label->show();
  if (kind != PanelKind::Text) Tick();
  return PanelCount();
}

QString PanelStatusBar::PanelText(int panel) const {
  return panel >= 1 && panel <= PanelCount() ? panels_[panel - 1].label->text() : QString();
}

void PanelStatusBar::SetPanelText(int panel, const QString& text) {
  if (panel < 1 || panel > PanelCount()) return;
  panels_[panel - 1].label->setText(text);
  PlacePanels();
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

void PanelStatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  PlacePanels();
}

void PanelStatusBar::PlacePanels() {
  // A panel is at least as wide as designed, and wider when its text needs it.
  int left = 0;
  for (const Panel& panel : panels_) {
    const int width = std::max(panel.width, panel.label->sizeHint().width());
    panel.label->setGeometry(left, 0, width, height());
    left += width + 2;
  }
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
  PlacePanels();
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
