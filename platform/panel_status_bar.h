#pragma once

#include <QDateTime>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <vector>

class QLabel;

namespace platform {

// A status bar of numbered panels (from 1), docked along the bottom edge of
// the window it lies in. A text panel shows what the window puts there; a
// time or date panel shows the current time or date in the system locale's
// short format and keeps itself current.
class PanelStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  enum class PanelKind { Text, Time, Date };

  explicit PanelStatusBar(QWidget* parent);

  // Adds a panel; returns its number.
  int AddPanel(PanelKind kind, int widthTwips, int minWidthTwips);
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  QString PanelText(int panel) const;
  void SetPanelText(int panel, const QString& text);

  // Keeps the bar across the bottom of its parent, this high, through every
  // resize of the parent.
  void DockAtBottom(int heightTwips);

  // Puts the time and date panels at this moment.
  void ShowMoment(const QDateTime& now);
  // How long after now the time or date shown next changes.
  static int MsecsToNextChange(const QDateTime& now);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Panel {
    PanelKind kind;
    QLabel* label;
    int width;  // pixels
  };
  void Tick();
  void Dock();
  void PlacePanels();

  std::vector<Panel> panels_;
  QTimer clock_;
  int dockHeight_ = 0;
};

}  // namespace platform
