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
#include <QScrollBar>
#include <QStringDecoder>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "platform/changed_bytes.h"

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
  // The scroll area lays its bars out again, on a posted call, whenever a
  // bar's range changes, to show or hide it; these bars never hide. That
  // late layout restacks the bars and so repaints both, a second drawing of
  // every window whose text or size has just changed, after the first had
  // drawn them right. A change of policy still lays them out at once.
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
    disconnect(bar, SIGNAL(rangeChanged(int, int)), this, SLOT(_q_showOrHideScrollBars()));
  Send(Sci::SCI_SETSCROLLWIDTH, 1);
  Send(Sci::SCI_SETSCROLLWIDTHTRACKING, 1);
  // The lines on screen keep their layout between paintings, so the lines
  // a write measures for the bar's width are not laid out a second time to
  // be painted.
  Send(Sci::SCI_SETLAYOUTCACHE, Sci::SC_CACHE_PAGE);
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

// Scintilla's counts of UTF-16 units differ from QString's in one place: it
// takes U+FFFE and U+FFFF (EF BF BE, EF BF BF) for three invalid bytes. Its
// line index counts each as one unit, as QString does, but its counts within
// a line and its caret steps go byte by byte. Within a line the two are
// counted here, and a byte position inside one moves to its start.

const char* TextBox::RangePointer(long from, long length) const {
  // The pointer comes back as the message's result.
  return reinterpret_cast<const char*>(Send(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), length));
}

long TextBox::NonCharacterBefore(long bytePos) const {
  for (long start = bytePos - 1; start >= std::max(0L, bytePos - 2); --start)
    if (IsNonCharacterAt(start)) return start;
  return -1;
}

bool TextBox::IsNonCharacterAt(long bytePos) const {
  if (bytePos < 0 || bytePos + 3 > Send(Sci::SCI_GETLENGTH)) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(RangePointer(bytePos, 3));
  return bytes[0] == 0xEF && bytes[1] == 0xBF && (bytes[2] == 0xBE || bytes[2] == 0xBF);
}

long TextBox::NextNonCharacter(long from, long to) const {
  if (to - from < 3) return -1;
  const char* bytes = RangePointer(from, to - from);
  const char* end = bytes + (to - from);
  for (const char* p = bytes; (p = static_cast<const char*>(std::memchr(p, '\xEF', end - p))) != nullptr; ++p) {
    if (end - p >= 3 && p[1] == '\xBF' && (p[2] == '\xBE' || p[2] == '\xBF')) return from + (p - bytes);
  }
  return -1;
}

long TextBox::UnitsBetween(long from, long to) const {
  long units = 0;
  for (long nonCharacter; (nonCharacter = NextNonCharacter(from, to)) >= 0; from = nonCharacter + 3)
    units += Send(Sci::SCI_COUNTCODEUNITS, static_cast<unsigned long>(from), nonCharacter) + 1;
  return units + Send(Sci::SCI_COUNTCODEUNITS, static_cast<unsigned long>(from), to);
}

long TextBox::PositionAfterUnits(long from, long units, Snap snap) const {
  if (units == 0) return from;
  const long pos = Send(Sci::SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(from), units);
  if (pos > from) return pos;
  // No byte position lies between the two halves of a surrogate pair, and
  // Scintilla answers with a failure there; step to the pair's start or end.
  if (snap == Snap::Back) return PositionAfterUnits(from, units - 1, snap);
  return Send(Sci::SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(from), units + 1);
}

int TextBox::UnitsBefore(long bytePos) const {
  if (const long nonCharacter = NonCharacterBefore(bytePos); nonCharacter >= 0) bytePos = nonCharacter;
  const long line = Send(Sci::SCI_LINEFROMPOSITION, bytePos);
  const long lineStart = Send(Sci::SCI_POSITIONFROMLINE, line);
  return static_cast<int>(Send(Sci::SCI_INDEXPOSITIONFROMLINE, line, kUtf16Index) +
                          UnitsBetween(lineStart, bytePos));
}

int TextBox::Length() const { return UnitsBefore(Send(Sci::SCI_GETLENGTH)); }

long TextBox::BytePosition(int units, Snap snap) const {
  units = std::clamp(units, 0, Length());
  const long line = Send(Sci::SCI_LINEFROMINDEXPOSITION, units, kUtf16Index);
  long from = Send(Sci::SCI_POSITIONFROMLINE, line);
  const long lineEnd = Send(Sci::SCI_GETLINEENDPOSITION, line);
  long offset = units - Send(Sci::SCI_INDEXPOSITIONFROMLINE, line, kUtf16Index);
  // Up to each non-character Scintilla's own steps count right; the
  // non-character itself is one unit of three bytes.
  for (long nonCharacter; offset > 0 && (nonCharacter = NextNonCharacter(from, lineEnd)) >= 0;) {
    const long before = Send(Sci::SCI_COUNTCODEUNITS, static_cast<unsigned long>(from), nonCharacter);
    if (offset <= before) break;
    offset -= before + 1;
    from = nonCharacter + 3;
  }
  return PositionAfterUnits(from, offset, snap);
}

// The box's buffer is UTF-8. QString::fromUtf8 drops a byte-order mark that
// starts the bytes it is given, and every text read out of the box, the
// whole or from a selection, keeps it where it stands.
QString TextBox::FromBoxBytes(const char* bytes, long length) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  return decoder.decode(QByteArrayView(bytes, length));
}

QString TextBox::Text() const {
  // Read the buffer with its length: a NUL in the text must not end it.
  const long length = Send(Sci::SCI_GETLENGTH);
  if (length == 0) return QString();
  return FromBoxBytes(static_cast<const char*>(SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER)), length);
}

void TextBox::SetText(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  const long oldLength = Send(Sci::SCI_GETLENGTH);
  const char* old =
      oldLength > 0 ? static_cast<const char*>(SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER)) : "";
  // Commands rewrite the whole text for every edit. Only what differs goes
  // into the box, so the view stays where it was, Scintilla redraws only the
  // lines that changed, and an edit costs what its change costs, not what
  // the document does.
  const std::optional<ByteChange> change = ChangedBytes(QByteArrayView(old, oldLength), bytes);
  {
    // Replacing the range is one or two modifications to Scintilla and one
    // change of the text to our callers.
    QScopedValueRollback<bool> writing(settingText_, true);
    if (change) {
      // Writing the text replaces the document as a whole, as a text box's
      // assignment does: there is nothing left to undo into, and nothing of
      // the old text needs keeping for it.
      Send(Sci::SCI_SETUNDOCOLLECTION, 0);
      ReplaceBytes(change->start, change->start + change->removed, bytes.mid(change->start, change->inserted));
      Send(Sci::SCI_SETUNDOCOLLECTION, 1);
      FitScrollWidth(Send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(change->start)),
                     Send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(change->start + change->inserted)),
                     change->removed == oldLength);
    }
    Send(Sci::SCI_EMPTYUNDOBUFFER);
    // The caret goes to 0 without scrolling there: the command that wrote
    // the text puts it where it belongs next, and only that may move the
    // view, as far as showing the caret needs.
    Send(Sci::SCI_SETEMPTYSELECTION, 0);
  }
  // Some commands rewrite the text unchanged (a cut of nothing). A change
  // event for a text that did not change would mark an untouched document
  // as changed, so an equal text raises none; any real difference raises
  // exactly one, at once, so a caller that resets its changed flag right
  // after the write sees it last.
  if (change) emit Change();
}

// Scintilla widens the horizontal bar by itself when it paints a line wider
// than the bar's width, but late: on a timer, and with a second painting of
// the whole view. So the lines that are about to be painted are measured
// first, wherever the view's text or size changes, and the one painting that
// follows finds the width right: of the lines from first to last, those that
// can show next (from the first on, and in the view as it stands). A whole
// new text starts the width afresh from its own lines.
void TextBox::FitScrollWidth(long first, long last, bool fresh) {
  last = std::min(last, Send(Sci::SCI_GETLINECOUNT) - 1);
  const long shown = std::max(1L, Send(Sci::SCI_LINESONSCREEN));
  const long top = Send(Sci::SCI_GETFIRSTVISIBLELINE);
  long widest = fresh ? 1 : Send(Sci::SCI_GETSCROLLWIDTH);
  // Lines never wrap nor indent: every line starts where the first does.
  const long lineLeft = Send(Sci::SCI_POINTXFROMPOSITION, 0, 0);
  const auto measure = [&](long from, long to) {
    for (long line = from; line <= to; ++line) {
      const long end = Send(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
      widest = std::max(widest, Send(Sci::SCI_POINTXFROMPOSITION, 0, end) - lineLeft);
    }
  };
  // The last line on screen may show in part, and is painted all the same.
  const long aheadEnd = std::min(last, first + shown);
  measure(first, aheadEnd);
  measure(std::max({first, top, aheadEnd + 1}), std::min(last, top + shown));
  if (widest != Send(Sci::SCI_GETSCROLLWIDTH)) Send(Sci::SCI_SETSCROLLWIDTH, static_cast<unsigned long>(widest));
}

void TextBox::resizeEvent(QResizeEvent* e) {
  QsciScintilla::resizeEvent(e);
  // A view that grew shows lines it has not measured.
  const long top = Send(Sci::SCI_GETFIRSTVISIBLELINE);
  FitScrollWidth(top, top + Send(Sci::SCI_LINESONSCREEN), false);
}

int TextBox::SelStart() const { return UnitsBefore(Send(Sci::SCI_GETSELECTIONSTART)); }

void TextBox::SetSelStart(int pos) {
  const long bytePos = BytePosition(pos, Snap::Back);
  Send(Sci::SCI_SETSEL, static_cast<unsigned long>(bytePos), bytePos);
}

int TextBox::SelLength() const {
  return UnitsBefore(Send(Sci::SCI_GETSELECTIONEND)) - UnitsBefore(Send(Sci::SCI_GETSELECTIONSTART));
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
  return FromBoxBytes(RangePointer(start, end - start), end - start);
}

QMimeData* TextBox::toMimeData(const QByteArray& text, bool rectangular) const {
  // What is copied or dragged out of the box keeps a leading byte-order mark.
  QMimeData* mime = QsciScintilla::toMimeData(text, rectangular);
  mime->setText(FromBoxBytes(text.constData(), text.size()));
  return mime;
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
  const QMimeData* mime = QApplication::clipboard()->mimeData(mode);
  if (!mime || !canInsertFromMimeData(mime)) return;
  bool rectangular = false;
  const QByteArray bytes = fromMimeData(mime, rectangular);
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
  const QMimeData* mime = e->mimeData();
  if (isReadOnly() || !mime || !canInsertFromMimeData(mime)) {
    e->ignore();
    return;
  }
  bool rectangular = false;
  const QByteArray bytes = fromMimeData(mime, rectangular);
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

// ---- Non-characters stay whole ----

// Scintilla's caret steps through U+FFFE and U+FFFF byte by byte, and its
// Backspace and Delete take one byte of them: a character split so would be
// lost on the next read of the text. The caret and the anchor step over them
// in the direction the caret moved; Backspace and Delete take them whole.

void TextBox::KeepNonCharactersWhole(long caretBefore) {
  const long caret = Send(Sci::SCI_GETCURRENTPOS);
  const long anchor = Send(Sci::SCI_GETANCHOR);
  const bool forward = caret >= caretBefore;
  const auto outside = [this, forward](long pos) {
    const long nonCharacter = NonCharacterBefore(pos);
    return nonCharacter < 0 ? pos : forward ? nonCharacter + 3 : nonCharacter;
  };
  if (outside(caret) != caret || outside(anchor) != anchor)
    Send(Sci::SCI_SETSEL, static_cast<unsigned long>(outside(anchor)), outside(caret));
}

void TextBox::TakeNonCharacterWhole(int key) {
  const long caret = Send(Sci::SCI_GETCURRENTPOS);
  if (caret != Send(Sci::SCI_GETANCHOR)) return;
  if (key == Qt::Key_Backspace && IsNonCharacterAt(caret - 3))
    Send(Sci::SCI_SETSEL, static_cast<unsigned long>(caret), caret - 3);
  else if (key == Qt::Key_Delete && IsNonCharacterAt(caret))
    Send(Sci::SCI_SETSEL, static_cast<unsigned long>(caret), caret + 3);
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
  const long caretBefore = Send(Sci::SCI_GETCURRENTPOS);
  if (others == Qt::NoModifier && !isReadOnly()) TakeNonCharacterWhole(e->key());
  QsciScintilla::keyPressEvent(e);
  KeepNonCharactersWhole(caretBefore);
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
    long pos = Send(Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(point.x()), point.y());
    if (const long nonCharacter = NonCharacterBefore(pos); nonCharacter >= 0) pos = nonCharacter;
    Send(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(pos));
    PasteFrom(QClipboard::Selection);
    e->accept();
    return;
  }
  QsciScintilla::mousePressEvent(e);
  caretAtPress_ = Send(Sci::SCI_GETANCHOR);
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
  QsciScintilla::mouseReleaseEvent(e);
  KeepNonCharactersWhole(caretAtPress_);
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
