#include "platform/text_box.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QApplication>
#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>
#include <iterator>

namespace platform {

namespace {

using Sci = QsciScintillaBase;

constexpr long kUtf16Index = Sci::SC_LINECHARACTERINDEX_UTF16;

int Combined(QKeyCombination key) { return key.toCombined(); }

// Keys Scintilla binds that a plain text box does not have: rectangular
// selection, paragraph and word-part moves, line cut, copy, delete and
// transpose, duplicate, case changes, overtype, indenting with Tab (the box
// types a tab itself), Escape, zoom. Home and Shift+Home are taken off
// "first visible character" here and given to the start of the line.
constexpr QKeyCombination kKeysToRemove[] = {
    Qt::ALT | Qt::SHIFT | Qt::Key_Down,      Qt::ALT | Qt::SHIFT | Qt::Key_Up,
    Qt::ALT | Qt::SHIFT | Qt::Key_Left,      Qt::ALT | Qt::SHIFT | Qt::Key_Right,
    Qt::ALT | Qt::SHIFT | Qt::Key_Home,      Qt::ALT | Qt::SHIFT | Qt::Key_End,
    Qt::ALT | Qt::SHIFT | Qt::Key_PageUp,    Qt::ALT | Qt::SHIFT | Qt::Key_PageDown,
    Qt::CTRL | Qt::Key_BracketRight,         Qt::CTRL | Qt::SHIFT | Qt::Key_BracketRight,
    Qt::CTRL | Qt::Key_BracketLeft,          Qt::CTRL | Qt::SHIFT | Qt::Key_BracketLeft,
    Qt::CTRL | Qt::Key_Slash,                Qt::CTRL | Qt::SHIFT | Qt::Key_Slash,
    Qt::CTRL | Qt::Key_Backslash,            Qt::CTRL | Qt::SHIFT | Qt::Key_Backslash,
    Qt::ALT | Qt::Key_Home,                  Qt::ALT | Qt::Key_End,
    QKeyCombination(Qt::Key_Home),           Qt::SHIFT | Qt::Key_Home,
    Qt::CTRL | Qt::SHIFT | Qt::Key_Backspace, Qt::CTRL | Qt::SHIFT | Qt::Key_Delete,
    Qt::CTRL | Qt::Key_L,                    Qt::CTRL | Qt::SHIFT | Qt::Key_L,
    Qt::CTRL | Qt::Key_T,                    Qt::CTRL | Qt::SHIFT | Qt::Key_T,
    Qt::CTRL | Qt::Key_D,                    Qt::CTRL | Qt::Key_U,
    Qt::CTRL | Qt::SHIFT | Qt::Key_U,        QKeyCombination(Qt::Key_Insert),
    QKeyCombination(Qt::Key_Tab),            Qt::SHIFT | Qt::Key_Tab,
    QKeyCombination(Qt::Key_Escape),         Qt::CTRL | Qt::Key_Plus,
    Qt::CTRL | Qt::Key_Minus,
};

bool IsRemovedKey(int key) {
  return key != 0 && std::any_of(std::begin(kKeysToRemove), std::end(kKeysToRemove),
                                 [key](QKeyCombination k) { return Combined(k) == key; });
}

bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
         key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock ||
         key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QsciScintilla(parent) {
  SetUpAsPlainBox();
  RemoveEditorKeys();
  connect(this, &QsciScintilla::textChanged, this, &TextBox::OnTextModified);
}

long TextBox::Send(unsigned int message, unsigned long wParam, long lParam) const {
  return SendScintilla(message, wParam, lParam);
}

void TextBox::SetUpAsPlainBox() {
  setUtf8(true);
  // Positions are asked for in UTF-16 units all the time; the index makes
  // each conversion a look-up of the line plus a walk within it.
  Send(Sci::SCI_ALLOCATELINECHARACTERINDEX, kUtf16Index);

  // Line breaks stay exactly as written; Enter types CR LF. Only CR, LF and
  // CR LF end a line: U+0085 stands for a raw byte here, not a line break.
  // (Scintilla's paste and drop convert whatever this says; ours below don't.)
  setEolMode(EolWindows);
  setEolVisibility(false);
  Send(Sci::SCI_SETPASTECONVERTENDINGS, 0);
  Send(Sci::SCI_SETLINEENDTYPESALLOWED, Sci::SC_LINE_END_TYPE_DEFAULT);

  // One plain font, nothing of a code editor.
  setLexer(nullptr);
  setFont(QApplication::font());
  for (int margin = 0; margin < Send(Sci::SCI_GETMARGINS); ++margin) {
    setMarginLineNumbers(margin, false);
    setMarginSensitivity(margin, false);
    setMarginWidth(margin, 0);
  }
  setFolding(NoFoldStyle);
  setAutoCompletionSource(AcsNone);
  setAutoCompletionThreshold(-1);
  setCallTipsStyle(CallTipsNone);
  setBraceMatching(NoBraceMatch);
  setCaretLineVisible(false);
  setAutoIndent(false);
  setIndentationGuides(false);
  setWhitespaceVisibility(WsInvisible);
  setEdgeMode(EdgeNone);
  setTabWidth(8);

  // One stream selection, as in any text box: SelStart and SelLength could
  // not describe a rectangle or several ranges.
  Send(Sci::SCI_SETMULTIPLESELECTION, 0);
  Send(Sci::SCI_SETADDITIONALSELECTIONTYPING, 0);
  Send(Sci::SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 0);
  Send(Sci::SCI_SETVIRTUALSPACEOPTIONS, 0);

  // Lines never wrap; both scroll bars stay, and the horizontal one follows
  // the widest line shown rather than a fixed guess.
  setWrapMode(WrapNone);
  Send(Sci::SCI_SETHSCROLLBAR, 1);
  Send(Sci::SCI_SETVSCROLLBAR, 1);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Send(Sci::SCI_SETSCROLLWIDTH, 1);
  Send(Sci::SCI_SETSCROLLWIDTHTRACKING, 1);
}

void TextBox::RemoveEditorKeys() {
  QsciCommandSet* commands = standardCommands();
  for (QsciCommand* command : commands->commands()) {
    if (IsRemovedKey(command->key())) command->setKey(0);
    if (IsRemovedKey(command->alternateKey())) command->setAlternateKey(0);
  }
  // Home goes to the start of the line, not to its first non-blank.
  if (QsciCommand* home = commands->find(QsciCommand::Home))
    home->setKey(Combined(QKeyCombination(Qt::Key_Home)));
  if (QsciCommand* home = commands->find(QsciCommand::HomeExtend))
    home->setKey(Combined(Qt::SHIFT | Qt::Key_Home));
}

// ---- Text and selection ----

int TextBox::UnitsBefore(long bytePos) const {
  const long line = Send(Sci::SCI_LINEFROMPOSITION, bytePos);
  const long lineStart = Send(Sci::SCI_POSITIONFROMLINE, line);
  return static_cast<int>(Send(Sci::SCI_INDEXPOSITIONFROMLINE, line, kUtf16Index) +
                          Send(Sci::SCI_COUNTCODEUNITS, lineStart, bytePos));
}

int TextBox::Length() const { return UnitsBefore(Send(Sci::SCI_GETLENGTH)); }

long TextBox::BytePosition(int units, Snap snap) const {
  units = std::clamp(units, 0, Length());
  const long line = Send(Sci::SCI_LINEFROMINDEXPOSITION, units, kUtf16Index);
  const long lineStart = Send(Sci::SCI_POSITIONFROMLINE, line);
  const long offset = units - Send(Sci::SCI_INDEXPOSITIONFROMLINE, line, kUtf16Index);
  if (offset == 0) return lineStart;
  const long pos = Send(Sci::SCI_POSITIONRELATIVECODEUNITS, lineStart, offset);
  if (pos > lineStart) return pos;
  // No byte position lies between the two halves of a surrogate pair, and
  // Scintilla answers with a failure there; step to the pair's start or end.
  if (snap == Snap::Back)
    return offset == 1 ? lineStart : Send(Sci::SCI_POSITIONRELATIVECODEUNITS, lineStart, offset - 1);
  return Send(Sci::SCI_POSITIONRELATIVECODEUNITS, lineStart, offset + 1);
}

QString TextBox::Text() const {
  // Read the buffer with its length: a NUL in the text must not end it.
  const long length = Send(Sci::SCI_GETLENGTH);
  if (length == 0) return QString();
  const auto* bytes = static_cast<const char*>(SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
  return QString::fromUtf8(bytes, length);
}

void TextBox::SetText(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  const long oldLength = Send(Sci::SCI_GETLENGTH);
  bool differs = bytes.size() != oldLength;
  if (!differs && oldLength > 0) {
    const auto* old = static_cast<const char*>(SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    differs = std::memcmp(old, bytes.constData(), static_cast<size_t>(oldLength)) != 0;
  }
  {
    // Clearing and adding are two modifications to Scintilla and one change
    // of the text to our callers.
    QScopedValueRollback<bool> writing(settingText_, true);
    if (differs) {
      Send(Sci::SCI_CLEARALL);
      // SCI_SETTEXT would stop at the first NUL; SCI_ADDTEXT takes a length.
      if (!bytes.isEmpty())
        SendScintilla(Sci::SCI_ADDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.constData());
      Send(Sci::SCI_SETSCROLLWIDTH, 1);
    }
    // Writing the text replaces the document as a whole, as a text box's
    // assignment does: there is nothing left to undo into.
    Send(Sci::SCI_EMPTYUNDOBUFFER);
    Send(Sci::SCI_SETSEL, 0, 0);
  }
  // Commands rewrite the whole text for every edit, and some rewrite it
  // unchanged (a cut of nothing). A change event for a text that did not
  // change would mark an untouched document as changed, so an equal text
  // raises none; any real difference raises exactly one, at once, so a
  // caller that resets its changed flag right after the write sees it last.
  if (differs) emit Change();
}

int TextBox::SelStart() const { return UnitsBefore(Send(Sci::SCI_GETSELECTIONSTART)); }

void TextBox::SetSelStart(int pos) {
  const long bytePos = BytePosition(pos, Snap::Back);
  Send(Sci::SCI_SETSEL, static_cast<unsigned long>(bytePos), bytePos);
}

int TextBox::SelLength() const {
  return static_cast<int>(
      Send(Sci::SCI_COUNTCODEUNITS, Send(Sci::SCI_GETSELECTIONSTART), Send(Sci::SCI_GETSELECTIONEND)));
}

void TextBox::SetSelLength(int len) {
  const long startByte = Send(Sci::SCI_GETSELECTIONSTART);
  const int start = UnitsBefore(startByte);
  const int end = start + std::clamp(len, 0, Length() - start);
  Send(Sci::SCI_SETSEL, static_cast<unsigned long>(startByte), BytePosition(end, Snap::Forward));
}

QString TextBox::SelText() const {
  const long start = Send(Sci::SCI_GETSELECTIONSTART);
  const long end = Send(Sci::SCI_GETSELECTIONEND);
  if (end <= start) return QString();
  const auto* bytes = static_cast<const char*>(SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
  return QString::fromUtf8(bytes + start, end - start);
}

// ---- Pasting and dropping, line breaks kept ----

void TextBox::ReplaceBytes(long from, long to, const QByteArray& bytes) {
  // The target calls take a length, so a NUL in the text goes in too.
  Send(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
  SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData());
}

void TextBox::paste() { PasteFrom(QClipboard::Clipboard); }

void TextBox::PasteFrom(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QMimeData* data = QApplication::clipboard()->mimeData(mode);
  if (!data || !canInsertFromMimeData(data)) return;
  bool rectangular = false;
  const QByteArray bytes = fromMimeData(data, rectangular);
  const long start = Send(Sci::SCI_GETSELECTIONSTART);
  Send(Sci::SCI_BEGINUNDOACTION);
  ReplaceBytes(start, Send(Sci::SCI_GETSELECTIONEND), bytes);
  Send(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(start + bytes.size()));
  Send(Sci::SCI_ENDUNDOACTION);
  Send(Sci::SCI_SCROLLCARET);
}

void TextBox::dropEvent(QDropEvent* e) {
  // Scintilla converts the line breaks of dropped text as it does on paste,
  // so the drop is done here.
  const QMimeData* data = e->mimeData();
  if (isReadOnly() || !data || !canInsertFromMimeData(data)) {
    e->ignore();
    return;
  }
  bool rectangular = false;
  const QByteArray bytes = fromMimeData(data, rectangular);
  const QPoint point = e->position().toPoint();
  long pos = Send(Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(point.x()), point.y());
  e->acceptProposedAction();
  // Text dragged from this box moves unless Ctrl made it a copy; the drag's
  // source leaves the deleting to its target when that is its own viewport.
  const bool moving = (e->source() == this || e->source() == viewport()) && e->dropAction() == Qt::MoveAction;
  const long selStart = Send(Sci::SCI_GETSELECTIONSTART);
  const long selEnd = Send(Sci::SCI_GETSELECTIONEND);
  if (!(moving && pos >= selStart && pos <= selEnd)) {
    Send(Sci::SCI_BEGINUNDOACTION);
    if (moving) {
      ReplaceBytes(selStart, selEnd, QByteArray());
      if (pos > selEnd) pos -= selEnd - selStart;
    }
    ReplaceBytes(pos, pos, bytes);
    Send(Sci::SCI_SETSEL, static_cast<unsigned long>(pos), pos + bytes.size());
    Send(Sci::SCI_ENDUNDOACTION);
  }
  // Takes away the drop caret that Scintilla drew while the drag moved.
  QDragLeaveEvent leave;
  QsciScintilla::dragLeaveEvent(&leave);
}

// ---- Change, once per change ----

void TextBox::OnTextModified() {
  if (settingText_) return;
  // Scintilla reports one user action as several modifications (typing over
  // a selection deletes and then inserts). Inside an input event they are
  // gathered and reported once the outermost handler returns.
  if (inputDepth_ > 0)
    changePending_ = true;
  else
    emit Change();
}

void TextBox::EnterInput() { ++inputDepth_; }

void TextBox::LeaveInput() {
  if (--inputDepth_ > 0 || !changePending_) return;
  changePending_ = false;
  emit Change();
}

// ---- Events ----

void TextBox::SetShortcutOwner(std::function<bool(const QKeySequence&)> ownedByEnabledAction) {
  shortcutOwner_ = std::move(ownedByEnabledAction);
}

bool TextBox::OwnedByEnabledAction(const QKeyEvent& key) const {
  if (!shortcutOwner_) return false;
  const int code = key.key();
  if (code == 0 || code == Qt::Key_unknown || IsModifierKey(code)) return false;
  const Qt::KeyboardModifiers modifiers = key.modifiers();
  if (shortcutOwner_(QKeySequence(QKeyCombination(modifiers, Qt::Key(code))))) return true;
  // Qt's shortcut map also matches a keypad key to the shortcut of the main
  // keyboard's key (keypad Del runs the command on Del), so ask for that too.
  return (modifiers & Qt::KeypadModifier) &&
         shortcutOwner_(QKeySequence(QKeyCombination(modifiers & ~Qt::KeypadModifier, Qt::Key(code))));
}

bool TextBox::event(QEvent* e) {
  // Scintilla claims every key it knows before the menus see it. A key whose
  // enabled menu command owns it is left unclaimed, so the command runs;
  // while the command is disabled the key comes to the box as usual.
  if (e->type() == QEvent::ShortcutOverride && OwnedByEnabledAction(*static_cast<QKeyEvent*>(e))) {
    e->ignore();
    return false;
  }
  if (e->type() == QEvent::DeferredDelete) return QsciScintilla::event(e);
  QPointer<TextBox> alive(this);
  EnterInput();
  const bool handled = QsciScintilla::event(e);
  if (alive) LeaveInput();
  return handled;
}

bool TextBox::viewportEvent(QEvent* e) {
  // Mouse input (a drop, a middle-button paste, the context menu's commands)
  // comes through the viewport.
  QPointer<TextBox> alive(this);
  EnterInput();
  const bool handled = QsciScintilla::viewportEvent(e);
  if (alive) LeaveInput();
  return handled;
}

void TextBox::keyPressEvent(QKeyEvent* e) {
  // Tab types a tab in place of the selection; Scintilla would indent the
  // selected lines instead.
  const Qt::KeyboardModifiers others = e->modifiers() & ~Qt::KeypadModifier;
  if (e->key() == Qt::Key_Tab && others == Qt::NoModifier && !isReadOnly()) {
    SendScintilla(Sci::SCI_REPLACESEL, static_cast<uintptr_t>(0), "\t");
    e->accept();
    return;
  }
  const int combined = e->key() | static_cast<int>(others);
  if (const QsciCommand* command = standardCommands()->boundTo(combined);
      command && command->command() == QsciCommand::Paste) {
    paste();
    e->accept();
    return;
  }
  QsciScintilla::keyPressEvent(e);
}

void TextBox::keyReleaseEvent(QKeyEvent* e) {
  QsciScintilla::keyReleaseEvent(e);
  // A held key repeats its press, not its release.
  if (!e->isAutoRepeat()) emit KeyUp();
}

void TextBox::mousePressEvent(QMouseEvent* e) {
  // The middle button pastes the primary selection where it is pressed;
  // Scintilla's own middle-button paste would convert the line breaks.
  if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection() && !isReadOnly()) {
    const QPoint point = e->position().toPoint();
    const long pos = Send(Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(point.x()), point.y());
    Send(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(pos));
    PasteFrom(QClipboard::Selection);
    e->accept();
    return;
  }
  QsciScintilla::mousePressEvent(e);
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
  QsciScintilla::mouseReleaseEvent(e);
  emit MouseUp();
}

void TextBox::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = createStandardContextMenu();
  if (!menu) return;
  // The items come without shortcut texts: some of those keys belong to the
  // program's own commands here (Ctrl+A is Save As).
  for (QAction* action : menu->actions()) action->setShortcut(QKeySequence());
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
  e->accept();
}

void TextBox::wheelEvent(QWheelEvent* e) {
  // A plain text box does not zoom: Ctrl with the wheel scrolls like the
  // wheel alone.
  if (!(e->modifiers() & Qt::ControlModifier)) {
    QsciScintilla::wheelEvent(e);
    return;
  }
  QWheelEvent plain(e->position(), e->globalPosition(), e->pixelDelta(), e->angleDelta(), e->buttons(),
                    e->modifiers() & ~Qt::ControlModifier, e->phase(), e->inverted(), e->source(),
                    e->pointingDevice());
  QsciScintilla::wheelEvent(&plain);
  e->setAccepted(plain.isAccepted());
}

}  // namespace platform
