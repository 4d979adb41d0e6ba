// Every markup command rewrites the whole document, so its cost grows with
// the text: measured here on a document of the largest size that opens
// (65000 bytes), with a selection in its middle, as the user runs the
// command from the menu.
#include <benchmark/benchmark.h>

#include <QAction>

#include "bench/support/bench_support.h"
#include "editor/document_window.h"
#include "editor/main_window.h"
#include "platform/text_box.h"

namespace {

constexpr int kDocumentBytes = 65000;

// An HTML-like text of exactly kDocumentBytes bytes in UTF-8, in lines of
// about 60 characters ending in CR LF; with accents, one character in ten
// takes two bytes.
QString Document(bool accented) {
  const QString line = accented ? QString::fromUtf8("<P>Grüße aus Köln, déjà vu; çà et là über alles.</P>\r\n")
                                : QStringLiteral("<P>The quick brown fox jumps over the lazy dog.</P>\r\n");
  QString text;
  while (text.toUtf8().size() + line.toUtf8().size() <= kDocumentBytes) text += line;
  while (text.toUtf8().size() < kDocumentBytes) text += QLatin1Char('x');
  return text;
}

struct Command {
  const char* item;
  bool asks;  // needs an answer for its input box
};

constexpr Command kCommands[] = {
    {"mnuFormatFontEmphasis", false},      {"mnuFormatFontItalic", false},     {"mnuFormatFontUnderline", false},
    {"mnuFormatFontStrikeThrough", false}, {"mnuFormatFontBlink", false},      {"mnuFormatFontSmall", false},
    {"mnuFormatFontLarge", false},         {"mnuFormatFontBold", false},       {"mnuFormatCenter", false},
    {"mnuInsertMarquee", false},           {"mnuInsertHorizontalLine", false}, {"mnuInsertParagraphCurrent", false},
    {"mnuInsertParaNewLine", false},       {"mnuInsertBreakCurrent", false},   {"mnuInsertNewLine", false},
    {"mnuInsertTextBox", false},           {"mnuInsertCombo", true},
};

// One command, state.range(0) 0 for a plain ASCII document and 1 for one
// with accented letters. Each run starts from the same text and selection;
// only the command itself is timed.
void BM_MarkupCommand(benchmark::State& state, Command command) {
  bench_support::Program program(2);
  editor::MainWindow& main = program.Main();
  editor::DocumentWindow* document = main.ActiveDocument();
  QAction* action = main.Menu(QString::fromLatin1(command.item));
  if (!document || !action) {
    state.SkipWithError("no document or no menu item");
    return;
  }
  platform::TextBox* box = document->txtDocument();
  const QString text = Document(state.range(0) != 0);
  const int start = static_cast<int>(text.size()) / 2;

  for (auto _ : state) {
    state.PauseTiming();
    box->SetText(text);
    box->SetSelStart(start);
    box->SetSelLength(10);
    main.SetContextSensitiveMenus();
    program.services.calls.clear();
    if (command.asks) program.services.QueueInput(QStringLiteral("choice"));
    state.ResumeTiming();

    action->trigger();
  }

  if (box->Text() == text || box->SelStart() != start || box->SelLength() != 0)
    state.SkipWithError("the command did not run");
}

void RegisterAll() {
  for (const Command& command : kCommands)
    benchmark::RegisterBenchmark(command.item, [command](benchmark::State& state) { BM_MarkupCommand(state, command); })
        ->ArgName("accented")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

const bool registered = (RegisterAll(), true);

}  // namespace
