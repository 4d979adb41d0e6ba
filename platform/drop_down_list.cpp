#include "platform/drop_down_list.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QProxyStyle>

namespace platform {
namespace {

// The application's style, but for the combo box's popup.
class ListPopupStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

void OpenAsListBelow(QComboBox* box, int rows) {
  auto* style = new ListPopupStyle;
  style->setParent(box);
  box->setStyle(style);
  box->setMaxVisibleItems(rows);
  // The list's scroll bar was turned off for the menu-like popup when the
  // box was made.
  box->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

}  // namespace platform
