#pragma once

#include <QString>
#include <optional>

// What the image insertion writes and reads as text, without any window: the
// markup put into the document, the names the copy uses, the sizes taken from
// the dialog's labels.
namespace image_insert {

enum class MarkupForm { Plain, Sized, Background };

// The background option wins over the size option; neither gives the plain
// form.
MarkupForm ChooseMarkupForm(bool applySize, bool background);

// The markup of each form, blanks exactly as the document format has them:
//   plain       <IMG SRC = "name">
//   sized       <IMG SRC = "name" HEIGHT  = h WIDTH = w>
//   background   BACKGROUND="name"   (attribute text only, one blank before)
// The name goes in as given, blanks and all.
QString ImageMarkup(MarkupForm form, const QString& name, int height, int width);

// The text with its leading and trailing blanks (spaces only) removed.
QString TrimBlanks(const QString& text);

// A label's text as a 16-bit whole number: blanks around it are allowed, a
// fraction is rounded half to even, a value beyond the 16-bit range is held at
// its limit. Nothing for a text that holds no number (an empty label).
std::optional<int> LabelNumber16(const QString& text);

// The full path of a file chosen in the file list: the folder list's path and
// the name, with one "/" between them unless the file list's path already ends
// in one (the root folder).
QString ListedFilePath(const QString& fileListPath, const QString& folderListPath, const QString& name);

}  // namespace image_insert
