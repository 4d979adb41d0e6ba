#pragma once

#include "platform/services.h"

namespace platform {

// The services as a user meets them: Qt's boxes and dialogs, the real
// clipboard, printer, desktop and recent documents list.
class QtServices : public Services {
 public:
  int MsgBox(const QString& prompt, int style, const QString& title) override;
  QString InputBox(const QString& prompt, const QString& title) override;
  std::optional<QString> ShowOpen(const FileDialogRequest& request) override;
  std::optional<QString> ShowSave(const FileDialogRequest& request) override;
  bool ShowPrinter(QPrinter& printer, bool setupOnly) override;
  bool PrintText(QPrinter& printer, const QString& text) override;
  bool ClipboardHasText() override;
  QString ClipboardText() override;
  void SetClipboardText(const QString& text) override;
  void OpenInWebBrowser(const QString& path, const QString& workingDirectory) override;
  bool StartProgram(const QString& path) override;
  void AddToRecentDocuments(const QString& path) override;
  void DoEvents() override;
  void EndProgram() override;
};

// "desc|pattern|desc|pattern|" as Qt's list of name filters.
QStringList QtNameFilters(const QString& filter);
// A box's text with each carriage return (alone or before a line feed) as a
// line break.
QString BoxText(const QString& text);

}  // namespace platform
