/*
 * Feeds short byte strings to the reader and checks the fields together with the line numbers they
 * were found on. A table covers line ends, the end-of-file byte and mixed sequences of texts and
 * tokens; two further tests check the length limits at their exact boundary.
 */
#include "files/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace files {
namespace {

// Reads a sequence of fields: 'T' a text, 'N' a real token; each result is
// written as "<line>:<text>" so that one string shows the whole sequence.
std::vector<std::string> ReadFields(const std::string& bytes,
                                    const std::string& kinds) {
  FieldReader reader(bytes);
  std::vector<std::string> fields;
  for (char kind : kinds) {
    if (kind == 'T') {
      // Taken before the read, because ReadText moves on to the next line.
      int line = reader.Line();
      fields.push_back(std::to_string(line) + ":" + reader.ReadText());
    } else {
      FieldReader::Token token = reader.ReadToken(FieldReader::kMaxRealToken);
      fields.push_back(std::to_string(token.line) + ":" +
                       std::string(token.text));
    }
  }
  return fields;
}

TEST(FieldReaderTest, SplitsLinesAndTokens) {
  struct Row {
    const char* name;
    std::string bytes;
    std::string kinds;
    std::vector<std::string> expected;
  };
  // Some literals are split after a hex escape because it would otherwise take in the hex digits
  // that follow, as in "\x1A" before "b". An empty field at the end repeats the last line number:
  // with no line end left to pass, the count stays where it is.
  const Row rows[] = {
      {"CR LF ends a line once", "a\r\nb\r\n", "TT", {"1:a", "2:b"}},
      {"lone CR ends a line", "a\rb\r", "TT", {"1:a", "2:b"}},
      {"lone LF ends a line", "a\nb\n", "TT", {"1:a", "2:b"}},
      {"LF CR are two line ends", "a\n\rb", "TTT", {"1:a", "2:", "3:b"}},
      {"empty lines are empty texts", "\r\n\r\nx", "TTT", {"1:", "2:", "3:x"}},
      {"0x1A ends the file",
       "a\r\n\x1A"
       "b\r\n",
       "TT",
       {"1:a", "2:"}},
      {"0x1A inside a line",
       "ab\x1A"
       "cd\r\n",
       "TT",
       {"1:ab", "1:"}},
      {"text keeps blanks and tabs", " a\tb \r\n", "T", {"1: a\tb "}},
      {"token skips blanks and empty lines",
       "f\r\n\r\n  \t 1.5 rest\r\n2\r\n",
       "TNN",
       {"1:f", "3:1.5", "4:2"}},
      {"token skips the rest of its line",
       "1 2 3\r\n4\r\n",
       "NN",
       {"1:1", "2:4"}},
      {"token stops at a control byte",
       "1\x01"
       "2\r\n3",
       "NN",
       {"1:1", "2:3"}},
      {"empty token at the end", "1\r\n", "NNN", {"1:1", "2:", "2:"}},
      {"empty token before 0x1A", "1\r\n  \x1A 7", "NN", {"1:1", "2:"}},
      {"token on the last line without line end",
       "x\r\n-8",
       "TN",
       {"1:x", "2:-8"}},
      {"text after a token is the next line",
       "5 junk\nlabel\n",
       "NT",
       {"1:5", "2:label"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ReadFields(row.bytes, row.kinds), row.expected);
  }
}

TEST(FieldReaderTest, CutsLongTextsAndSkipsTheRest) {
  std::string long_line(300, 'a');
  // Index 254 is the 255th byte, the last one that fits, so finding 'z' at the back shows that the
  // cut falls exactly there.
  long_line[254] = 'z';
  std::string bytes = long_line + "bcd\r\nnext\r\n";
  FieldReader reader(bytes);
  std::string text = reader.ReadText();
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text.back(), 'z');
  // The 48 bytes beyond the limit, 303 less 255, must not turn up as a field of their own.
  EXPECT_EQ(reader.ReadText(), "next");
}

TEST(FieldReaderTest, MarksTokensLongerThanTheLimit) {
  // The first token is six bytes over the limit of 64, the second exactly at it.
  std::string bytes =
      std::string(70, '1') + "\r\n" + std::string(64, '2') + "\r\n";
  FieldReader reader(bytes);
  FieldReader::Token too_long = reader.ReadToken(FieldReader::kMaxRealToken);
  EXPECT_TRUE(too_long.too_long);
  EXPECT_EQ(too_long.text.size(), 64u);
  FieldReader::Token longest = reader.ReadToken(FieldReader::kMaxRealToken);
  // A token of exactly the maximum length is complete and not marked.
  EXPECT_FALSE(longest.too_long);
  EXPECT_EQ(longest.line, 2);
  EXPECT_TRUE(reader.AtEnd());
}

}  // namespace
}  // namespace files
