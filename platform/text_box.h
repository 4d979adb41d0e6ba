#pragma once

#include <Qsci/qsciscintilla.h>

#include <QClipboard>
#include <QKeySequence>
#include <QString>
#include <functional>

class QContextMenuEvent;
class QDropEvent;
class QEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QResizeEvent;
class QWheelEvent;

namespace platform {

// The document's multi-line text box: a plain, single-font box on top of
// Scintilla. Positions and lengths count UTF-16 code units, as QString does,
// although Scintilla itself counts UTF-8 bytes. The text is kept exactly as
// written: CR LF, bare LF and bare CR are all line breaks and are never
// converted, NUL characters survive, and characters U+0080..U+00FF (which the
// file layer uses for bytes that are not valid text) come back unchanged.
class TextBox : public QsciScintilla {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr);

  // The whole text.
  QString Text() const;
  // Replaces the whole text, leaves the caret at 0 with nothing selected and
  // empties the undo history. Raises Change once when the text differs from
  // what the box held, and not at all when it is the same. Only the part
  // that differs is written into the box, and the view is not scrolled.
  void SetText(const QString& text);

  // Start of the selection (the caret when nothing is selected), from 0.
  int SelStart() const;
  // Moves the caret, clamped to 0..length, and clears the selection. A
  // position inside a surrogate pair moves back to the pair's start.
  void SetSelStart(int pos);
  int SelLength() const;
  // Selects len units from SelStart, clamped to the end of the text; the
  // caret stands at the end of the selection. An end inside a surrogate pair
  // takes in the whole character.
  void SetSelLength(int len);
  QString SelText() const;

  // Asked when a key comes to the box while it has the focus: true means an
  // enabled menu command owns the key, and the box lets the command have it.
  void SetShortcutOwner(std::function<bool(const QKeySequence&)> ownedByEnabledAction);

  // Pastes the clipboard's text in place of the selection, its line breaks
  // as they are. Scintilla's own paste turns every line break into the box's
  // CR LF; the paste keys and the context menu come here instead.
  void paste() override;

 signals:
  // Once per change of the text, typed or written.
  void Change();
  // A key released in the box (auto-repeat releases do not count).
  void KeyUp();
  // A mouse button released in the box.
  void MouseUp();

 protected:
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  enum class Snap { Back, Forward };

  long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
  void SetUpAsPlainBox();
  void RemoveEditorKeys();
  bool OwnedByEnabledAction(const QKeyEvent& key) const;
  void PasteFrom(QClipboard::Mode mode);
  void ReplaceBytes(long from, long to, const QByteArray& bytes);
  void FitScrollWidth(long first, long last, bool fresh);

  // Conversions between UTF-16 units and Scintilla's byte positions, and
  // from the box's UTF-8 bytes to text.
  int UnitsBefore(long bytePos) const;
  long BytePosition(int units, Snap snap) const;
  int Length() const;
  long UnitsBetween(long from, long to) const;
  long PositionAfterUnits(long from, long units, Snap snap) const;
  const char* RangePointer(long from, long length) const;
  bool IsNonCharacterAt(long bytePos) const;
  long NonCharacterBefore(long bytePos) const;
  long NextNonCharacter(long from, long to) const;
  static QString FromBoxBytes(const char* bytes, long length);
  void KeepNonCharactersWhole(long caretBefore);
  void TakeNonCharacterWhole(int key);

  void OnTextModified();
  void EnterInput();
  void LeaveInput();

  std::function<bool(const QKeySequence&)> shortcutOwner_;
  long caretAtPress_ = 0;
  int inputDepth_ = 0;
  bool changePending_ = false;
  bool settingText_ = false;
};

}  // namespace platform
