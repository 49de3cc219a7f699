/*
 * Checks the item reader and writer. ItemReader splits text into comma-separated items, quoted or
 * bare, across CR, LF or CRLF line ends. It hands items out one at a time as text or numbers, and
 * reports a bad or missing item as a FileError that starts with "file:line: ". ItemWriter builds
 * the same format with quoted texts, bare numbers and CRLF record ends, and the last test reads
 * its output back with ItemReader.
 */
#include <gtest/gtest.h>

#include "platform/FileError.h"
#include "platform/ItemReader.h"
#include "platform/ItemWriter.h"
#include "support/TestSupport.h"

namespace {
// The name is used only in messages, so every error text expected below begins "valley.qorv:".
ItemReader Reader(const std::string& text) { return ItemReader(text, "valley.qorv"); }

// Returns the FileError's message, or "no error" when f returns normally; an exception of any
// other type passes through and fails the test.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const FileError& e) {
    return e.what();
  }
  return "no error";
}
}  // namespace

TEST(ItemReader, ReadsQuotedAndUnquotedItemsAcrossLineEnds) {
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(eol)));
    std::string eolText = eol;
    // Blanks before an item are skipped, and the final line end with its trailing blank does not
    // count as an item, so AtEnd is true right after "Valley".
    auto r = Reader("\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\"" + eolText + "  \"a\", Valley " + eolText);
    EXPECT_EQ(r.ReadText(), "m");
    EXPECT_EQ(r.ReadText(), "\\valley.hmp");
    EXPECT_EQ(r.ReadText(), "\\blood ground.bmp");
    EXPECT_FALSE(r.AtEnd());
    EXPECT_EQ(r.ReadText(), "a");
    EXPECT_EQ(r.Line(), 2);
    EXPECT_EQ(r.ReadText(), "Valley");
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(ItemReader, CommaInsideQuotesAndTextAfterClosingQuote) {
  // Text after a closing quote is dropped up to the next comma, so "def" never appears and 12 is
  // the next item.
  auto r = Reader("\"Val, ley\",\"abc\"def,12\r\n");
  EXPECT_EQ(r.ReadText(), "Val, ley");
  EXPECT_EQ(r.ReadText(), "abc");
  EXPECT_EQ(r.ReadNumber(), 12);
  EXPECT_TRUE(r.AtEnd());
}

TEST(ItemReader, EmptyLineIsOneEmptyItem) {
  auto r = Reader("\r\n\"a\"\r\n");
  EXPECT_EQ(r.ReadText(), "");
  EXPECT_EQ(r.ReadText(), "a");
  EXPECT_EQ(r.Line(), 2);
  EXPECT_TRUE(r.AtEnd());
}

TEST(ItemReader, NumberForms) {
  // The sixth item is empty and reads as 0. A missing leading zero, an exponent in either case and
  // a leading plus sign are all accepted.
  auto r = Reader("1E-05,2.5e3,.5,-.25,0.5,,-1,330.5,+7\r\n");
  for (double expected : {1e-05, 2500.0, 0.5, -0.25, 0.5, 0.0, -1.0, 330.5, 7.0}) {
    EXPECT_DOUBLE_EQ(r.ReadNumber(), expected);
  }
  EXPECT_TRUE(r.AtEnd());
}

TEST(ItemReader, MalformedItemsNameFileLineAndItem) {
  EXPECT_EQ(ErrorOf([] {
              auto r = Reader("\"m\",\"x\"\r\n\"c\",1,2\r\n\"o\",abc\r\n");
              for (int i = 0; i < 6; ++i) r.ReadText();
              r.ReadNumber();
            }),
            "valley.qorv:3: expected a number, found \"abc\"");
  // Each of these strings is rejected as a whole item rather than read as a number prefix.
  for (const char* bad : {"1.2.3", "1e", "inf", "nan", "--1", "0x10", "1 2"}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(ErrorOf([&] { Reader(bad).ReadNumber(); }), "no error");
  }
}

TEST(ItemReader, RecordCutShortIsAnErrorNotAnEndlessLoop) {
  // There is no line end after the last item; once the reader is at the end, further reads must
  // throw instead of returning empty items forever.
  auto r = Reader("\"o\",\"\\m.vtr\",1,2");
  r.ReadText();
  r.ReadText();
  r.ReadNumber();
  r.ReadNumber();
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(ErrorOf([&] { r.ReadNumber(); }), "valley.qorv:1: expected a number, found the end of the file");
  // The text passed to ReadText names the expected item in the message in place of "a number".
  EXPECT_EQ(ErrorOf([&] { r.ReadText("the project name"); }),
            "valley.qorv:1: expected the project name, found the end of the file");
}

TEST(ItemReader, UnterminatedQuoteRunsToTheEnd) {
  // With no closing quote the item runs to the end of the text and keeps its comma.
  auto r = Reader("\"abc,def");
  EXPECT_EQ(r.ReadText(), "abc,def");
  EXPECT_TRUE(r.AtEnd());
}

TEST(ItemReader, MissingFileIsAFileError) {
  TempFolder folder;
  EXPECT_EQ(ErrorOf([&] { ItemReader::FromFile(folder.File("none.qorv")); }),
            folder.File("none.qorv") + ": cannot open the file for reading: it does not exist");
}

TEST(ItemWriter, WritesQuotedTextsPlainNumbersAndCrLf) {
  ItemWriter w;
  // Texts are quoted with backslashes written as they are. Numbers carry no leading blank or
  // leading zero, and 1e-5 is written in the "1E-05" exponent form shown in the expected contents.
  w.Text("o")
      .Text("\\models\\tower.vtr")
      .Number(120)
      .Number(330.5f)
      .Number(96)
      .Number(-1)
      .Number(0)
      .Number(0);
  w.EndRecord();
  w.Text("c").Number(0.5f).Number(1e-5f).EndRecord();
  EXPECT_EQ(w.Contents(), "\"o\",\"\\models\\tower.vtr\",120,330.5,96,-1,0,0\r\n\"c\",.5,1E-05\r\n");

  auto r = ItemReader(w.Contents(), "round trip");
  EXPECT_EQ(r.ReadText(), "o");
  EXPECT_EQ(r.ReadText(), "\\models\\tower.vtr");
  // Every float written must read back exactly, not just approximately.
  for (float expected : {120.0f, 330.5f, 96.0f, -1.0f, 0.0f, 0.0f})
    EXPECT_EQ(float(r.ReadNumber()), expected);
  EXPECT_EQ(r.ReadText(), "c");
  EXPECT_EQ(float(r.ReadNumber()), 0.5f);
  EXPECT_EQ(float(r.ReadNumber()), 1e-5f);
  EXPECT_TRUE(r.AtEnd());
}
