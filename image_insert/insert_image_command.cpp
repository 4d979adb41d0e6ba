// Image insertion: the road from the main window into the Insert Image
// dialog, and the dialog's Insert and Cancel, which copy the chosen picture
// into the current directory and put its markup into the active document.
#include <QLabel>
#include <QRadioButton>

#include "editor/document_window.h"
#include "editor/main_window.h"
#include "image_insert/image_markup.h"
#include "image_insert/insert_image_form.h"
#include "platform/app_info.h"
#include "platform/file_io.h"
#include "platform/services.h"
#include "platform/text_box.h"

namespace image_insert {

void InsertPicture(editor::MainWindow& main, InsertImageForm& dialog) {
  editor::DocumentWindow* document = main.ActiveDocument();
  if (!document) return;
  if (document->Caption() == QLatin1String(editor::DocumentWindow::kUntitled)) {
    const int answer = platform::services().MsgBox(
        QStringLiteral("You will have to save this document first. Would you like to save before inserting an image?"),
        platform::vbYesNo | platform::vbExclamation, platform::AppTitle());
    if (answer != platform::vbYes) return;
    // Whatever the save did, the dialog opens.
    main.mnuFileSave_Click();
  }
  dialog.ShowModal();
}

void InsertImageForm::SetActiveDocumentChanged() {
  if (editor::DocumentWindow* document = main_.ActiveDocument()) document->Tag = QStringLiteral("1");
}

void InsertImageForm::cmdInsert_Click() {
  // A picture chosen a moment ago and still being read is the chosen one.
  loading_.Finish();
  if (!IsLoaded()) return;

  // The copy lands in the current directory: the name carries no folder.
  // Its name loses the blanks at its ends; the file copied is the one listed,
  // blanks and all (here a blank at the end of a name is part of the name,
  // and without it the path would name another file or none).
  if (platform::CopyFileReplacing(imgFullPath, TrimBlanks(imgFileName)))
    platform::services().MsgBox(
        QStringLiteral("File was copied successfully to your ") + platform::AppTitle() + QStringLiteral(" directory"),
        platform::vbInformation, platform::AppTitle());
  else
    platform::services().MsgBox(QStringLiteral("Error. File not moved!"), platform::vbOKOnly, platform::AppTitle());

  // The labels hold no number until the dialog first showed a size: show it
  // now, so that the numbers taken are the preview's own.
  if (!LabelNumber16(c_.lblImgHeight->text()) || !LabelNumber16(c_.lblImgWidth->text())) ShowPreviewSize();
  imgHeight = static_cast<qint16>(LabelNumber16(c_.lblImgHeight->text()).value_or(0));
  imgWidth = static_cast<qint16>(LabelNumber16(c_.lblImgWidth->text()).value_or(0));

  const MarkupForm form = ChooseMarkupForm(c_.Option1->isChecked(), c_.Option2->isChecked());
  const QString markup = ImageMarkup(form, imgFileName, imgHeight, imgWidth);
  if (form != MarkupForm::Background) SetActiveDocumentChanged();

  editor::DocumentWindow* document = main_.ActiveDocument();
  if (document && platform::services().ClipboardHasText() && document->txtDocument()->SelLength() > 0) {
    main_.DeleteSelectedText();
    if (form == MarkupForm::Background) SetActiveDocumentChanged();
  }
  main_.SpliceIntoActiveDocument(markup, editor::SpliceForm::Keep);
  main_.SetContextSensitiveMenus();
  if (QWidget* frame = main_.WindowIfLoaded()) frame->setVisible(true);
  if (form != MarkupForm::Plain) SetActiveDocumentChanged();
  Unload();
}

void InsertImageForm::cmdCancel_Click() { Unload(); }

}  // namespace image_insert
