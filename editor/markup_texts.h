#pragma once

#include <QString>

namespace editor {

// The fixed markup that the Format and Insert menus put into a document.
// Tag names are upper case, and a line break inside markup is CR LF.
namespace markup {

// The opening and closing tags a wrapping command puts around the selection.
struct TagPair {
  const char16_t* open;
  const char16_t* close;
};

inline constexpr TagPair kEmphasis{u"<EM>", u"</EM>"};
inline constexpr TagPair kItalic{u"<I>", u"</I>"};
inline constexpr TagPair kUnderline{u"<U>", u"</U>"};
inline constexpr TagPair kStrikeThrough{u"<STRIKE>", u"</STRIKE>"};
inline constexpr TagPair kBlink{u"<BLINK>", u"</BLINK>"};
inline constexpr TagPair kSmall{u"<SMALL>", u"</SMALL>"};
inline constexpr TagPair kLarge{u"<BIG>", u"</BIG>"};
inline constexpr TagPair kBold{u"<B>", u"</B>"};
inline constexpr TagPair kCenter{u"<CENTER>", u"</CENTER>"};
inline constexpr TagPair kMarquee{u"<MARQUEE>", u"</MARQUEE>"};

// The selected text between a pair of tags.
QString Wrapped(const TagPair& tags, const QString& selected);

QString HorizontalLine();          // <HR>
QString ParagraphOnCurrentLine();  // <P>, three line breaks, </P>
QString ParagraphOnNewLine();      // the same paragraph on lines of its own
QString BreakAtCurrentPosition();  // <BR>
QString BreakOnNewLine();          // <BR> on a line of its own
// A text area holding the text.
QString TextAreaElement(const QString& text);
// A selection list: the opening tag, the text, a lone ">", the text again,
// the closing tag.
QString SelectElement(const QString& text);

}  // namespace markup
}  // namespace editor
