#pragma once

#include <QColor>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <vector>

class QLabel;
class QToolButton;

namespace platform {

// A bar of image buttons cut from one picture strip of 16 x 16 cells, the
// mask colour showing what lies behind. A click reports the button's number,
// counted from 0 at the left. The bar keeps its settings under the keys a
// window stores for it ("butncount", "imagenumber0", "picture", "maskcolor",
// ...) and builds itself from them through the set-up calls below, which a
// window makes in the order they are listed.
class FlatButtonBar : public QWidget {
  Q_OBJECT

 public:
  // How a button shows its state: lit in full colour, or dimmed (greyed)
  // while staying clickable.
  enum class Look { Lit, Dimmed };

  explicit FlatButtonBar(QWidget* parent = nullptr);

  // The stored settings. Keys: "butncount" (number of buttons),
  // "imagenumberN" (the strip cell of button N), "btnenabledN" (button N
  // takes clicks), "btnstyleN" (kept, no effect), "withtext" (captions beside
  // the pictures), "style" (flat buttons that rise under the mouse),
  // "picture" (the strip, a QImage or QPixmap), "maskcolor" (a colour value
  // 0x00BBGGRR). Settings for slots beyond the count are kept and unused.
  void SetSetting(const QString& key, const QVariant& value);
  QVariant Setting(const QString& key) const;

  // Set-up 1: makes one button per slot up to the count, each showing its
  // cell of the strip; buttons made before go.
  void BuildButtons();
  // Set-up 2: gives the buttons their style: flat when "style" is set, the
  // caption beside the picture when "withtext" is set and there is one.
  void ApplyStyle();
  // Set-up 3: the bar draws the part of this picture that lies under it
  // behind its buttons, so it blends into a banner.
  void SetBackdrop(const QLabel* picture);
  // Set-up 4: the bar belongs to this window (it moves into it if it is not
  // in it yet) and is shown there, or hidden with false.
  void AttachToWindow(QWidget* window, bool show);
  // Read between set-up 4 and 6: the side of one button in pixels.
  int ButtonSize() const { return buttonSize_; }
  // Set-up 6: square buttons of this side, the caption under the pictures
  // (with captionFlags bit 1) or beside them, gapTwips between neighbours.
  void SetButtonLayout(int size, const QString& caption, qint32 captionFlags, qint16 gapTwips);

  // The two state calls of a button: lit, the state while a page opens; and
  // dimmed, the other. A number that names no button is ignored.
  void ShowButtonOpening(qint16 button);
  void ShowButtonIdle(qint16 button);

  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  QToolButton* Button(int id) const;
  Look ButtonLook(int id) const;
  // The tooltip and accessible name of a button.
  void SetButtonTip(int id, const QString& tip);

 signals:
  void Click(int id);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Entry {
    QToolButton* button = nullptr;
    QPixmap picture;
    Look look = Look::Lit;
  };
  void PlaceButtons();
  void ShowLook(Entry& entry);

  QMap<QString, QVariant> settings_;
  std::vector<Entry> buttons_;
  QPointer<const QLabel> backdrop_;
  QString caption_;
  qint32 captionFlags_ = 0;
  int buttonSize_ = 22;
  int gap_ = 0;
};

// The colour of a colour value stored as 0x00BBGGRR.
QColor ColorFromValue(quint32 value);
// Cell n of a strip of 16 x 16 cells, with the mask colour transparent.
QPixmap StripCell(const QImage& strip, int cell, const QColor& mask);

}  // namespace platform
