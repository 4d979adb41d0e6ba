#pragma once

#include <QAbstractFileIconProvider>
#include <QListView>
#include <QPersistentModelIndex>
#include <QRegularExpression>
#include <QStringList>

namespace platform {

class FolderFiles;

// An icon provider that looks nothing up. Qt's file system model asks its
// provider for every entry's icon and type on the user-interface thread; the
// desktop's lookups (themes, the MIME database) made a folder of ten thousand
// files stall the window for a quarter of a second. The type is never empty:
// the model takes an entry whose type is empty for one it has seen already.
class NamesOnlyIconProvider : public QAbstractFileIconProvider {
 public:
  QIcon icon(IconType) const override { return {}; }
  QIcon icon(const QFileInfo&) const override { return {}; }
  QString type(const QFileInfo& info) const override;
};

// The one provider of the program's lists; it lives as long as the program,
// since the models' reading threads use it.
NamesOnlyIconProvider& NamesOnlyIcons();

// A file list: the files of one folder whose names match a pattern of
// wildcards separated by ";" ("*.jpg;*.gif"), letters compared without case
// and blanks at the end of a name not counting (a "photo.jpg " is a JPEG
// file too). Hidden files are left out. The folder is read in the
// background and its files come in batches, so a large folder fills the
// list while the window goes on working; files that come or go later are
// added or removed.
//
// Click() comes when the user selects an entry, with the mouse or the
// keyboard; FileName() is then the selected entry's name.
class FileList : public QListView {
  Q_OBJECT

 public:
  explicit FileList(QWidget* parent = nullptr);

  // The folder listed: an absolute path, without a trailing "/" except for
  // the root folder "/".
  QString Path() const { return path_; }
  void SetPath(const QString& folder);

  QString Pattern() const { return pattern_; }
  void SetPattern(const QString& pattern);

  // The selected entry's name; empty when none is selected.
  QString FileName() const;
  // The entries listed so far, in the list's order.
  int ListCount() const;
  QString List(int row) const;
  // The selected row, -1 for none.
  int ListIndex() const;
  // True once the folder has been read to its end and its entries put in
  // order.
  bool Listed() const { return listed_; }

  // Whether a name matches the pattern.
  bool Matches(const QString& name) const;

  // Highlights the entry of that name, or none when the name is empty or
  // not listed, as a program's own choice: no click is reported, and the
  // keyboard's place in the list stays where it is.
  void HighlightFile(const QString& name);

 signals:
  void Click();
  void ListedChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class PatternFilter;
  void ReportChoice(const QPersistentModelIndex& before, bool wasSelected);

  FolderFiles* files_;
  PatternFilter* filter_;
  QString path_;
  QString pattern_;
  QStringList suffixes_;          // patterns of the form "*.ext", as ".ext"
  QList<QRegularExpression> wildcards_;   // the other patterns
  bool listed_ = false;
};

}  // namespace platform
