// The one place that decides which commands are enabled.
#include <QAction>
#include <QComboBox>

#include "editor/document_window.h"
#include "editor/main_window.h"
#include "editor/menu_table.h"
#include "platform/keyed_toolbar.h"
#include "platform/services.h"
#include "platform/text_box.h"

namespace editor {
namespace {

// Passes over a null action, so callers can hand in the result of a lookup unchecked.
void Enable(QAction* action, bool enabled) {
  if (action) action->setEnabled(enabled);
}

}  // namespace

// Works out each state afresh from the loaded forms, the selection and the clipboard, and
// remembers nothing between calls. Code that changes one of these has to call it again for the
// menus and buttons to follow.
void MainWindow::SetContextSensitiveMenus() {
  if (!frame_) return;

  // A document window counts from its load until its unload has gone past
  // the close prompt.
  bool documentOpen = false;
  for (platform::Form* form : platform::Form::LoadedForms()) {
    // The name check comes first because the static_cast below is valid only for a document
    // window.
    if (form->Name() != QLatin1String(DocumentWindow::kName)) continue;
    if (!static_cast<DocumentWindow*>(form)->Closing) {
      documentOpen = true;
      break;
    }
  }

  for (const char* name :
       {"mnuFileClose", "mnuFileSave", "mnuFileSaveAs", "mnuFilePrint", "mnuEditSelectAll", "mnuEditWordWrap"})
    Enable(Menu(QString::fromLatin1(name)), documentOpen);

  platform::KeyedToolbar* toolbar = toolbar_;
  if (documentOpen) {
    DocumentWindow* document = ActiveDocument();
    // The loaded forms and the active child window are separate sources, so document can be null
    // even here; nothing then counts as selected.
    const bool selected = document && document->txtDocument()->SelLength() > 0;
    Enable(Menu(QStringLiteral("mnuEditCopy")), selected);
    Enable(toolbar->Button(7), selected);
    Enable(Menu(QStringLiteral("mnuEditCut")), selected);
    Enable(toolbar->Button(6), selected);
    Enable(Menu(QStringLiteral("mnuEditDelete")), selected);
    Enable(Menu(QStringLiteral("mnuEditPaste")), platform::services().ClipboardHasText());
  } else {
    for (const char* name : {"mnuEditCopy", "mnuEditCut", "mnuEditDelete", "mnuEditPaste"})
      Enable(Menu(QString::fromLatin1(name)), false);
    Enable(toolbar->Button(7), false);
    Enable(toolbar->Button(6), false);
    // The command only flips the mark, so clearing it here makes it start unchecked with the next
    // document.
    if (QAction* wrap = Menu(QStringLiteral("mnuEditWordWrap"))) wrap->setChecked(false);
  }

  for (const char* name : {"mnuView", "mnuInsert", "mnuFormat", "mnuWindow"})
    Enable(Menu(QString::fromLatin1(name)), documentOpen);

  // Buttons 6 and 7 are left out because they depend on the selection and were set above.
  for (int index : {3, 4, 8}) Enable(toolbar->Button(index), documentOpen);
  if (tagChoices_) tagChoices_->setEnabled(documentOpen);
  for (int index = 10; index <= 23; ++index) Enable(toolbar->Button(index), documentOpen);
}

}  // namespace editor
