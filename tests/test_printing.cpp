// Printing: the text printer and the File menu's Print and Print Setup,
// printing to PDF files that are read back with pdftotext.
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <optional>
#include <set>

#include "editor/document_window.h"
#include "editor/main_window.h"
#include "platform/text_box.h"
#include "platform/text_printer.h"
#include "tests/support/app_test.h"
#include "tests/support/test_paths.h"

using namespace testing_support;

namespace {

// What pdftotext finds in a PDF file: each page's size and each word with its
// box, in points, in reading order.
struct PdfWord {
  // Index into PdfText::pages, counted from 0. It would be -1 for a word found before any page.
  int page;
  // y grows downwards from the top of the page, so a lower line has the larger yMin.
  double xMin, yMin, xMax, yMax;
  QString text;
};
struct PdfText {
  std::vector<QSizeF> pages;
  std::vector<PdfWord> words;

  // Every word in order with nothing between them.
  QString Joined() const {
    // Blanks are not part of any word, so the result is compared with WithoutBlanks() of the
    // source. A word broken over two rows comes out as two pieces, which join up again here.
    QString result;
    for (const PdfWord& word : words) result += word.text;
    return result;
  }
  std::vector<PdfWord> WordsContaining(const QString& part) const {
    std::vector<PdfWord> result;
    for (const PdfWord& word : words)
      if (word.text.contains(part)) result.push_back(word);
    return result;
  }
  std::vector<PdfWord> WordsStartingWith(const QString& prefix) const {
    std::vector<PdfWord> result;
    for (const PdfWord& word : words)
      if (word.text.startsWith(prefix)) result.push_back(word);
    return result;
  }
};

// Turns the five predefined XML entities back into characters.
QString Unescaped(QString text) {
  text.replace(QLatin1String("&lt;"), QLatin1String("<"));
  text.replace(QLatin1String("&gt;"), QLatin1String(">"));
  text.replace(QLatin1String("&quot;"), QLatin1String("\""));
  text.replace(QLatin1String("&apos;"), QLatin1String("'"));
  // Must come last. The escaped form of a literal "&lt;" is "&amp;lt;"; replacing the ampersand
  // first would leave "&lt;" for the other steps, which would wrongly make it "<".
  text.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return text;
}

// An empty result means that the failure has already been reported here. Callers assert on the
// result only to stop before they use it.
std::optional<PdfText> ReadPdf(const QString& path) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) {
    ADD_FAILURE() << "pdftotext (Debian's poppler-utils) is needed to read printed pages back";
    return std::nullopt;
  }
  QProcess process;
  // The closing "-" sends the output to standard output, so no second file is needed.
  process.start(tool,
                {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  // waitForFinished is also false when the tool did not start or ran longer than 60 seconds. The
  // exit code is meaningful only after a normal exit, so the status is checked first.
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext failed on " << path.toStdString() << ": "
                  << process.readAllStandardError().toStdString();
    return std::nullopt;
  }
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  // One pattern matches both elements so that a single pass keeps their order. A page fills groups
  // 1 and 2, a word groups 3 to 7. Stopping the text at "<" works because a literal one arrives
  // escaped.
  static const QRegularExpression item(
      QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">|)re"
                     R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  PdfText result;
  for (auto it = item.globalMatch(html); it.hasNext();) {
    const auto match = it.next();
    // Group 1 took no part in a word match and is then empty, which tells the two kinds apart.
    if (!match.captured(1).isEmpty()) {
      result.pages.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
      continue;
    }
    // A page element comes before its words, so a word belongs to the page added last.
    result.words.push_back({static_cast<int>(result.pages.size()) - 1, match.captured(3).toDouble(),
                            match.captured(4).toDouble(), match.captured(5).toDouble(), match.captured(6).toDouble(),
                            Unescaped(match.captured(7))});
  }
  return result;
}

QString WithoutBlanks(QString text) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return text.remove(blanks);
}

// A document of several pages: numbered lines with an empty one among them,
// line breaks of every kind, accented letters, a tab, a line of many words
// and a line of one unbroken word, both far wider than the page.
QString LongDocument() {
  QStringList lines;
  for (int i = 1; i <= 200; ++i)
    lines << QStringLiteral("Line %1 of the printed document").arg(i, 3, 10, QLatin1Char('0'));
  lines[10] = QString();
  lines[20] = QString::fromUtf8("Grüße aus Köln, déjà vu\tafter a tab");
  QStringList words;
  for (int i = 1; i <= 150; ++i) words << QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0'));
  // 150 words of 4 characters and 149 blanks make 749 characters. No other line has a word
  // starting with "w", so the test can pick these out, and a length other than 4 would reveal a
  // word broken apart.
  lines[40] = words.join(QLatin1Char(' '));
  QString unbroken;
  // Each piece has 11 characters, such as "U00abcdefgh", so the word is 440 long with no blank to
  // break at.
  for (int i = 0; i < 40; ++i) unbroken += QStringLiteral("U%1abcdefgh").arg(i, 2, 10, QLatin1Char('0'));
  lines[60] = unbroken;
  QString text;
  for (int i = 0; i < lines.size(); ++i) {
    text += lines[i];
    if (i + 1 < lines.size())
      text += i % 3 == 0 ? QStringLiteral("\r\n") : i % 3 == 1 ? QStringLiteral("\n") : QStringLiteral("\r");
  }
  return text;
}

// Every word lies inside its page: nothing was cut off at an edge.
void ExpectInsideThePages(const PdfText& pdf) {
  for (const PdfWord& word : pdf.words) {
    // Keeps the index below in range. In this helper an ASSERT leaves only the helper, not the
    // test that called it.
    ASSERT_GE(word.page, 0);
    const QSizeF page = pdf.pages[word.page];
    EXPECT_GE(word.xMin, 0) << word.text.toStdString();
    EXPECT_LE(word.xMax, page.width()) << word.text.toStdString();
    EXPECT_GE(word.yMin, 0) << word.text.toStdString();
    EXPECT_LE(word.yMax, page.height()) << word.text.toStdString();
  }
}

// Takes a text through PrintPlainText into a PDF file and back through ReadPdf, so the tests judge
// the finished pages rather than the printer's calls.
class TextPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = MakeTempFolder(QStringLiteral("printing")); }

  std::optional<PdfText> Print(const QString& text) {
    // The counter gives each print its own file, since one test may print several times.
    const QString path = folder + QStringLiteral("/print-%1.pdf").arg(++count);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (!platform::PrintPlainText(printer, text)) {
      ADD_FAILURE() << "printing failed";
      return std::nullopt;
    }
    return ReadPdf(path);
  }

  QString folder;
  int count = 0;
};

TEST_F(TextPrinterTest, EveryLineOfALongDocumentIsOnThePagesAndNothingIsCutOff) {
  const QString text = LongDocument();
  const auto pdf = Print(text);
  ASSERT_TRUE(pdf);
  EXPECT_GE(pdf->pages.size(), 3u);
  // Equality in reading order rules out lost, repeated and swapped text at once, including at page
  // breaks and inside the broken-up word.
  EXPECT_EQ(pdf->Joined(), WithoutBlanks(text));
  ExpectInsideThePages(*pdf);

  // The long lines were broken into several printed lines.
  std::set<double> wordRows;
  // Words on one printed row share a top, so more than one distinct top means more than one row.
  for (const PdfWord& word : pdf->WordsStartingWith(QStringLiteral("w"))) wordRows.insert(word.yMin);
  EXPECT_GT(wordRows.size(), 1u);
  // Only the unbroken word has capital U's in it.
  std::set<double> unbrokenRows;
  for (const PdfWord& word : pdf->WordsContaining(QStringLiteral("U"))) unbrokenRows.insert(word.yMin);
  EXPECT_GT(unbrokenRows.size(), 1u);
  // Words are kept whole where the line has blanks to break at.
  for (const PdfWord& word : pdf->WordsStartingWith(QStringLiteral("w"))) EXPECT_EQ(word.text.size(), 4);
}

TEST_F(TextPrinterTest, EachLineBreakEndsALineAndAnEmptyLineTakesItsPlace) {
  const auto pdf = Print(QStringLiteral("one\rtwo\nthree\r\nfour\r\n\r\nsix"));
  ASSERT_TRUE(pdf);
  // The differences below index five tops, so a wrong count has to stop the test here.
  ASSERT_EQ(pdf->words.size(), 5u);
  std::vector<double> tops;
  for (const PdfWord& word : pdf->words) tops.push_back(word.yMin);
  // The distance between the first two lines, split by a lone CR, is the measure for the others.
  // LF and CR LF must give the same step within half a point.
  const double step = tops[1] - tops[0];
  EXPECT_GT(step, 0);
  EXPECT_NEAR(tops[2] - tops[1], step, 0.5);
  EXPECT_NEAR(tops[3] - tops[2], step, 0.5);
  EXPECT_NEAR(tops[4] - tops[3], 2 * step, 0.5);  // the empty line between
  for (const PdfWord& word : pdf->words) EXPECT_NEAR(word.xMin, pdf->words[0].xMin, 0.5);
}

TEST_F(TextPrinterTest, ALineBreakAtTheEndStartsNoNewPage) {
  // How many lines a page holds, from a print of more than one page.
  QStringList lines;
  for (int i = 1; i <= 200; ++i) lines << QStringLiteral("L%1").arg(i);
  const auto full = Print(lines.join(QStringLiteral("\r\n")));
  ASSERT_TRUE(full);
  ASSERT_GT(full->pages.size(), 1u);
  int perPage = 0;
  // Each line is a single word, so the words on page 0 are the lines that fit on it.
  for (const PdfWord& word : full->words) perPage += word.page == 0 ? 1 : 0;
  ASSERT_GT(perPage, 1);

  const QString onePage = QStringList(lines.mid(0, perPage)).join(QStringLiteral("\r\n"));
  // The page is exactly full and its last line has a break. If that break opened another line, the
  // line would fall on a second page.
  const auto exact = Print(onePage + QStringLiteral("\r\n"));
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->pages.size(), 1u);
  // The same page with real text after the break does need a second one, which shows that the page
  // was full in the check before.
  const auto more = Print(onePage + QStringLiteral("\r\nnext"));
  ASSERT_TRUE(more);
  EXPECT_EQ(more->pages.size(), 2u);
}

TEST_F(TextPrinterTest, AnEmptyTextPrintsOneEmptyPage) {
  const auto pdf = Print(QString());
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->pages.size(), 1u);
  EXPECT_TRUE(pdf->words.empty());
}

TEST_F(TextPrinterTest, APrinterThatCannotStartIsAFailure) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  // The folder does not exist, so the output file cannot be created and printing cannot begin.
  printer.setOutputFileName(folder + QStringLiteral("/no such folder/out.pdf"));
  EXPECT_FALSE(platform::PrintPlainText(printer, QStringLiteral("text")));
}

// ---- The File menu's commands ----

class PrintCommandsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    folder = MakeTempFolder(QStringLiteral("print-commands"));
    StartWith(2);
  }
  // Looks up the active window on each call, so after AddNewForm it reaches the new document. It
  // needs an open document, because Active() is null without one.
  platform::TextBox* Box() { return Active()->txtDocument(); }
  platform::CommonDialog& Dialog() { return Main().cmDialog(); }

  QString folder;
};

TEST_F(PrintCommandsTest, PrintSendsTheWholeTextAsOneJobToWhatTheDialogChose) {
  const QString text = LongDocument();
  Box()->SetText(text);
  // Three characters are selected so that printing only the selection would be noticed.
  Box()->SetSelStart(5);
  Box()->SetSelLength(3);
  const QString path = folder + QStringLiteral("/document.pdf");
  // The very first Print dialog: what is chosen there is what prints.
  ASSERT_FALSE(Dialog().PrinterDefault);
  // Queued before the click, because the command shows the dialog while it runs.
  services.QueuePrinter(true, path);
  Click(QStringLiteral("mnuFilePrint"));

  const auto shown = services.CallsOf(QStringLiteral("ShowPrinter"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].style, 0);  // the print form, not the setup form
  EXPECT_EQ(Dialog().Flags, 0);
  EXPECT_TRUE(Dialog().PrinterDefault);
  const auto printed = services.CallsOf(QStringLiteral("PrintText"));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].text, text);  // the whole text, not the selection
  EXPECT_TRUE(services.Boxes().empty());

  const auto pdf = ReadPdf(path);
  ASSERT_TRUE(pdf);
  EXPECT_GE(pdf->pages.size(), 3u);
  EXPECT_EQ(pdf->Joined(), WithoutBlanks(text));
  ExpectInsideThePages(*pdf);
}

TEST_F(PrintCommandsTest, CancelInThePrintDialogPrintsNothingAndShowsNothing) {
  Box()->SetText(QStringLiteral("some text"));
  const QString path = folder + QStringLiteral("/cancelled.pdf");
  // A path is supplied even though the dialog is cancelled, so the check that no file exists shows
  // that the path was not used.
  services.QueuePrinter(false, path);
  Click(QStringLiteral("mnuFilePrint"));
  EXPECT_EQ(services.CallsOf(QStringLiteral("ShowPrinter")).size(), 1u);
  EXPECT_TRUE(services.CallsOf(QStringLiteral("PrintText")).empty());
  EXPECT_TRUE(services.Boxes().empty());
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_FALSE(Dialog().PrinterDefault);  // turned on only after a confirmed dialog
}

TEST_F(PrintCommandsTest, PrintSetupWorksWithoutADocumentAndItsChoiceIsWhatPrints) {
  // Marked as unchanged before closing; the assertion after the click confirms that no document is
  // left.
  Active()->Tag = QStringLiteral("0");
  Click(QStringLiteral("mnuFileClose"));
  ASSERT_TRUE(Main().Documents().empty());
  ASSERT_TRUE(Enabled(QStringLiteral("mnuFilePrintSetup")));
  ASSERT_FALSE(Enabled(QStringLiteral("mnuFilePrint")));

  const QString path = folder + QStringLiteral("/from-setup.pdf");
  services.QueuePrinter(true, path);
  Click(QStringLiteral("mnuFilePrintSetup"));
  const auto shown = services.CallsOf(QStringLiteral("ShowPrinter"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].style, 1);  // the print-setup form
  EXPECT_EQ(Dialog().Flags, 64);
  EXPECT_TRUE(Dialog().PrinterDefault);
  EXPECT_TRUE(services.CallsOf(QStringLiteral("PrintText")).empty());

  // A later Print whose dialog changes nothing prints where the setup chose.
  Main().AddNewForm();
  Box()->SetText(QStringLiteral("printed after setup"));
  // Confirmed without a path. The text can reach the file read below only if the choice made in
  // the setup dialog was kept.
  services.QueuePrinter(true);
  Click(QStringLiteral("mnuFilePrint"));
  // Print sets its own flags again instead of keeping the 64 left by the setup command.
  EXPECT_EQ(Dialog().Flags, 0);
  const auto pdf = ReadPdf(path);
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->Joined(), QStringLiteral("printedaftersetup"));
}

TEST_F(PrintCommandsTest, APrintingErrorEndsTheCommandSilently) {
  Box()->SetText(QStringLiteral("text"));
  // The dialog is confirmed, so printing is attempted, but the folder is missing and the job
  // fails.
  services.QueuePrinter(true, folder + QStringLiteral("/missing folder/out.pdf"));
  Click(QStringLiteral("mnuFilePrint"));
  EXPECT_EQ(services.CallsOf(QStringLiteral("PrintText")).size(), 1u);
  EXPECT_TRUE(services.Boxes().empty());
  EXPECT_EQ(ActiveText(), QStringLiteral("text"));
}

}  // namespace
