// Saves one document over a file the way the editor does, so that a test can
// kill it part way: quillo_save_child PATH SIZE. Prints "saving" once the
// document is made and the save begins, and "saved" with the error, if any,
// once it is over.
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "platform/file_io.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const qsizetype size = std::atoll(argv[2]);
  QByteArray bytes;
  bytes.reserve(size);
  while (bytes.size() < size) bytes += "New line of the document as saved.\r\n";
  bytes.truncate(size);
  std::printf("saving\n");
  std::fflush(stdout);
  const QString error = platform::ReplaceFileContents(QString::fromLocal8Bit(argv[1]), bytes);
  std::printf("saved %s\n", error.toLocal8Bit().constData());
  std::fflush(stdout);
  return error.isEmpty() ? 0 : 1;
}
