#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QToolBar>
#include <vector>

class QAction;

namespace platform {

struct ToolbarButtonDesign {
  enum Kind { Button, Check, Separator, Placeholder };
  QString key;
  QString tooltip;
  Kind kind = Button;
  int image = 0;             // cell of the image list, from 1; 0 for none
  int placeholderTwips = 0;  // width of a placeholder
};

// A toolbar picture as a disabled button shows it, as the desktop greys its
// toolbars: the picture's ink (its opaque pixels that are not near white) in
// the flat shadow colour over a copy in the highlight colour one pixel down
// and right, and nothing else. The buttons use the palette's Dark and Light.
QImage DisabledToolbarPicture(const QImage& picture, const QColor& shadow, const QColor& highlight);

// A toolbar whose buttons are known by their index (from 1) and their key,
// like the toolbar control the program was designed around. It keeps a native
// style integer whose flat bit 0x800 gives the buttons their flat look; it
// starts without it, with raised buttons.
class KeyedToolbar : public QToolBar {
  Q_OBJECT

 public:
  static constexpr int kFlatStyle = 0x800;

  explicit KeyedToolbar(QWidget* parent = nullptr);

  // Adds the buttons in order; images are the cells of the image list.
  void AddButtons(const std::vector<ToolbarButtonDesign>& buttons, const std::vector<QIcon>& images);
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  // The button at an index from 1; its action carries enabling and tooltip.
  QAction* Button(int index) const;
  QString Key(int index) const;
  // The widget that stands in a placeholder, to put another control on it.
  QWidget* PlaceholderWidget(int index) const;

  int NativeStyle() const { return nativeStyle_; }
  void SetNativeStyle(int style);
  // The native toolbar inside this control; there is always one here.
  KeyedToolbar* NativeToolbarWindow() { return this; }

 signals:
  void ButtonClick(const QString& key);

 private:
  struct Entry {
    ToolbarButtonDesign design;
    QAction* action = nullptr;
    QWidget* placeholder = nullptr;
  };
  std::vector<Entry> buttons_;
  int nativeStyle_ = 0;
};

}  // namespace platform
