#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>

namespace editor {

// A label or picture that lies over a frame: it takes mouse clicks itself, so
// a click on it never counts as a click on the frame below.
class InertLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// A frame that reports a click on itself, not on the controls it holds.
class ClickFrame : public QFrame {
  Q_OBJECT
 public:
  using QFrame::QFrame;

 signals:
  void Clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

QFont LabelFont(const QString& family, qreal points, bool bold = false, bool italic = false);

// A transparent label sized to its text, at its designed twips.
InertLabel* NewLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                     const QColor& color, int leftTwips, int topTwips, Qt::Alignment align = Qt::AlignLeft);
// A right-aligned label sized to its text whose right edge stays at rightTwips.
InertLabel* NewRightLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                          const QColor& color, int rightTwips, int topTwips);
// A picture stretched to the control's size; place it with PlaceTwips.
InertLabel* NewImage(QWidget* parent, const QString& name, const QString& resource);

// Sets a named label's text, keeping a label sized to its text so.
void SetLabelText(QWidget* window, const QString& name, const QString& text);
void SetBackColor(QWidget* widget, const QColor& color);
// Centres the window's outer frame, caption included, on its screen.
void CenterOnScreen(QWidget* window);

}  // namespace editor
