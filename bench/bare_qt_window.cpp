// The yardstick for the editor's start-up: the least a Qt Widgets program
// does to put one window on the screen. It is the size of the editor's
// splash screen, so both programs fill the same number of pixels.
//
// With --text the window shows one line of text in the default font: the
// least a program pays to put any text on the screen (the font database,
// the first font and the text shaping), shown beside the bare figures.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.resize(495, 285);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    auto* label = new QLabel(QStringLiteral("A bare window with a line of text"), &window);
    label->move(20, 20);
    label->adjustSize();
  }
  window.show();
  return QApplication::exec();
}
