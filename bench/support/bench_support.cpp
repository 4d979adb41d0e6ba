/*
 * Runs a whole editor in-process for a benchmark: a Program installs its scripted services, starts
 * the application and clicks through the splash and choice windows, while the folder helpers place
 * files under the run folder, which must be set first.
 */
#include "bench/support/bench_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include "app/application.h"
#include "editor/choice_form.h"
#include "editor/main_window.h"
#include "editor/splash_form.h"
#include "platform/form.h"

namespace bench_support {

namespace {

QString& RunFolderStorage() {
  static QString folder;
  return folder;
}

}  // namespace

QString RunFolder() { return RunFolderStorage(); }

void SetRunFolder(const QString& folder) { RunFolderStorage() = folder; }

QString MakeFolder(const QString& name) {
  const QString path = RunFolder() + QLatin1Char('/') + name;
  QDir().mkpath(path);
  return path;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

void Settle() {
  // Handling one round can post further events or deletions, hence three rounds; processEvents
  // alone does not carry out the deferred deletions.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

Program::Program(int option) {
  platform::setServices(&services);
  app_ = std::make_unique<app::Application>();
  app_->Start();
  Main().frmSplash().MoveOn();
  QWidget* choice = Main().frmChoice().Window();
  choice->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(option))->setChecked(true);
  choice->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  Settle();
}

Program::~Program() {
  platform::Form::ClearModalActions();
  // The application goes while the services are still installed, and Settle runs the deletions it
  // left behind before the pointer to the services member is cleared.
  app_.reset();
  Settle();
  platform::setServices(nullptr);
}

editor::MainWindow& Program::Main() { return app_->Main(); }

}  // namespace bench_support
