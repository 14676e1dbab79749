#include "messages/message_table.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charset/cp437.h"
#include "messages/language.h"
#include "messages/picture_texts.h"
#include "messages/progress_texts.h"
#include "messages/text.h"
#include "model/plot_data.h"

namespace messages {
namespace {

// "~X~" marks one hot letter; a text has at most one, and "~" comes only
// in such pairs.
bool HotLetterMarkupIsBalanced(std::string_view text) {
  int marks = 0;
  // The search moves on by one character, so "~~" counts as two marks and is then refused for
  // having nothing in between.
  for (std::size_t at = text.find('~'); at != std::string_view::npos;
       at = text.find('~', at + 1)) {
    ++marks;
  }
  if (marks == 0) {
    return true;
  }
  const std::size_t open = text.find('~');
  const std::size_t close = text.find('~', open + 1);
  // In "~E~ingabe" open is 0 and close is 2, which passes; in "~~" close is 1, which does not.
  // More than one character may stand between the marks, as in "~Alt-X~ Exit". With a single mark
  // close is npos, but the count has already failed.
  return marks == 2 && close > open + 1;
}

// The pattern of `id` in `language` as the table holds it.
std::string_view Pattern(MessageId id, Language language) {
  // The id's number is the row index, without a bounds check. This holds only while the table has
  // a row for each id in the order of the ids, which EveryTextExistsInBothLanguages checks.
  const MessageEntry& entry = MessageTable()[static_cast<std::size_t>(id)];
  return language == Language::English ? entry.english : entry.german;
}

// How many "{{" (a brace, not a placeholder) a pattern holds.
std::size_t LiteralOpenBraces(std::string_view pattern) {
  std::size_t count = 0;
  // The search skips both braces of a find, so "{{{{" counts as two and not three.
  for (std::size_t at = pattern.find("{{"); at != std::string_view::npos;
       at = pattern.find("{{", at + 2)) {
    ++count;
  }
  return count;
}

// The names of a pattern's placeholders ("{file}" gives "file"), sorted;
// "{{" and "}}" are braces, not placeholders.
std::vector<std::string> PlaceholderNames(std::string_view pattern) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    // The doubled braces must be tested before the single one, or the first half of "{{" would be
    // taken for the start of a placeholder. At the last character substr gives one character,
    // which matches neither pair. The extra step here and the loop's own step pass over both
    // braces.
    if (pattern.substr(at, 2) == "{{" || pattern.substr(at, 2) == "}}") {
      ++at;
    } else if (pattern[at] == '{') {
      // For "{file}" at is 0 and close is 5, so the name starts at 1 and is 5 - 0 - 1 = 4
      // characters long. The scan goes on behind the closing brace.
      const std::size_t close = pattern.find('}', at);
      names.emplace_back(pattern.substr(at + 1, close - at - 1));
      at = close;
    }
  }
  // Word order differs between languages, so the names are compared sorted. Repeats are kept: a
  // placeholder used twice in one language and once in the other counts as a difference.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(MessageTableTest, EveryTextExistsInBothLanguages) {
  // An assertion and not an expectation, because the loop below indexes the table up to
  // kMessageCount - 1 and must not run on a shorter one.
  ASSERT_EQ(MessageTable().size(), static_cast<std::size_t>(kMessageCount));
  for (int i = 0; i < kMessageCount; ++i) {
    const auto id = static_cast<MessageId>(i);
    SCOPED_TRACE(Pattern(id, Language::German));
    // Pins each row to the place its id asks for; a swapped pair of rows would give both messages
    // the wrong text wherever the table is indexed by id.
    EXPECT_EQ(MessageTable()[static_cast<std::size_t>(i)].id, id);
    for (Language language : {Language::German, Language::English}) {
      const std::string_view text = Pattern(id, language);
      EXPECT_FALSE(text.empty());
      EXPECT_TRUE(HotLetterMarkupIsBalanced(text)) << text;
    }
    // Both languages mark a hot letter, or neither does.
    EXPECT_EQ(
        Pattern(id, Language::German).find('~') == std::string_view::npos,
        Pattern(id, Language::English).find('~') == std::string_view::npos);
  }
}

// Each language says every value of a message, none more: a placeholder
// missing in one language would drop a value, an extra one break the text.
TEST(MessageTableTest, BothLanguagesFillTheSamePlaceholders) {
  for (const MessageEntry& entry : MessageTable()) {
    SCOPED_TRACE(entry.german);
    const std::vector<std::string> names = PlaceholderNames(entry.german);
    EXPECT_EQ(PlaceholderNames(entry.english), names) << entry.english;
    std::vector<Arg> args;
    for (const std::string& name : names) {
      EXPECT_FALSE(name.empty());
      // Limits names to lowercase letters and underscores, so a number or a format such as
      // "{x:>9}" in a pattern is reported here.
      EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"),
                std::string::npos)
          << name;
      // The filler "1" has no brace, so a '{' in the filled text can only come from the pattern.
      // The names outlive args, which keeps the c_str pointers valid during both Format calls.
      args.emplace_back(name.c_str(), "1");
    }
    // Filled, no placeholder is left: the braces that remain are the
    // pattern's "{{" (the help's "{ }" keys).
    for (Language language : {Language::German, Language::English}) {
      const std::string_view pattern = Pattern(entry.id, language);
      // Each "{{" of the pattern comes out as a single '{', so the count of braces in the result
      // must equal the count of pairs in the pattern. One more would be a placeholder left
      // unfilled.
      const std::string filled = Format(entry.id, language, args);
      EXPECT_EQ(std::count(filled.begin(), filled.end(), '{'),
                static_cast<std::ptrdiff_t>(LiteralOpenBraces(pattern)))
          << filled;
    }
  }
}

// A value goes into the text as it is: braces in a text found in a file or
// typed by the user are never read as placeholders.
TEST(FormatTest, FillsNamedValuesAndNeverReadsAValueAsAPattern) {
  struct Row {
    MessageId id;
    Language language;
    std::vector<Arg> args;
    std::string_view expected;
  };
  // The first two rows differ only in language and also show an integer value, 3, turned into
  // text. The third passes a value full of unpaired braces, which must come out unchanged. The
  // last adds an argument the pattern has no placeholder for; it must be ignored and not raise an
  // error.
  const Row rows[] = {
      {MessageId::FileErrorInLine,
       Language::German,
       {{"file", "a.QKR"}, {"line", 3}, {"reason", "x"}},
       "a.QKR, Zeile 3: x"},
      {MessageId::FileErrorInLine,
       Language::English,
       {{"file", "a.QKR"}, {"line", 3}, {"reason", "x"}},
       "a.QKR, line 3: x"},
      {MessageId::CliNotANumber,
       Language::German,
       {{"field", "x_min"}, {"found", "{found}{0}}{"}},
       "x_min ist keine Zahl: \"{found}{0}}{\""},
      {MessageId::CliUnknownOption,
       Language::English,
       {{"option", "--{x:>9}"}, {"unused", "ignored"}},
       "unknown option --{x:>9}"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(Format(row.id, row.language, row.args), row.expected);
  }
}

// The desktop and the picture show CP437: every text must have its form
// there, character for character.
TEST(MessageTableTest, EveryTextHasACp437Form) {
  for (const MessageEntry& entry : MessageTable()) {
    SCOPED_TRACE(entry.german);
    // The conversion gives an empty optional when a character has no CP437 code, so a typographic
    // quote or a dash from outside the code page fails here before it reaches the screen.
    EXPECT_TRUE(charset::Utf8ToCp437(entry.german).has_value());
    EXPECT_TRUE(charset::Utf8ToCp437(entry.english).has_value())
        << entry.english;
  }
}

// The desktop's German texts as the program has always shown them.
TEST(MessageTableTest, GermanTextsStandAsTheyAre) {
  using Id = MessageId;
  struct Row {
    MessageId id;
    std::string_view german;
  } rows[] = {
      {Id::MenuInput, "~E~ingabe"},
      {Id::MenuLoad, "~L~aden"},
      {Id::MenuCalculator, "~T~-Rechner"},
      {Id::MenuInfo, "~I~nfo"},
      {Id::StatusExit, "~Alt-X~ Exit"},
      {Id::StatusMenu, "~F10~ Menu"},
      {Id::StatusCloseWindow, "~Esc~ Fenster schließen"},
      {Id::InfoTitle, "Info"},
      {Id::InfoText,
       "Numerische Lösung von expliziten\nDifferential-Gleichungen erster "
       "Ordnung\n\nVersion 1.0 (2026)\nDas dglplot-Projekt"},
      {Id::ButtonOk, "~O~K"},
      {Id::InputTitle, "Eingabe"},
      {Id::InputEquationHeading, "Differential-Gleichung:"},
      {Id::InputFormulaLabel, "dy/dx ="},
      {Id::InputXMinLabel, "x_min ="},
      {Id::InputXMaxLabel, "x_max ="},
      {Id::InputXRangeHeading, "x-Wertebereich:"},
      {Id::InputYStartLabel, "y(x_min) ="},
      {Id::InputYStartHeading, "y-Anfangswert:"},
      {Id::InputAccuracyLabel, "e ="},
      {Id::InputAccuracyHeading, "Genauigkeit:"},
      {Id::ButtonPicture, "~B~ild"},
      {Id::ButtonEnd, "~E~nde"},
      {Id::InputErrorText,
       "Eingabefehler:\nalle Werte Zahlen ?\nx_min < x_max ?"},
      {Id::SaveTitle, "Speichern ?"},
      {Id::SaveQuestion, "Daten speichern ?"},
      {Id::ButtonYes, "~J~a"},
      {Id::ButtonNo, "~N~ein"},
      {Id::OpenFileTitle, "Datei öffnen"},
      {Id::SaveFileTitle, "Datei speichern"},
      {Id::FileNameLabel, "~N~ame"},
      {Id::FileNotFound, "Datei nicht gefunden"},
      {Id::FileExists, "Datei existiert!"},
      {Id::OverwriteQuestion, "Überschreiben?"},
      {Id::FileErrorLineOnly, "Zeile {line}: {reason}"},
      {Id::ContinueHint, "Weiter mit <ESC>"},
      {Id::EquationPrefix, "dy/dx = "},
      {Id::NoGraphicsDriver, "Kann Grafiktreiber nicht finden"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.german);
    EXPECT_EQ(Pattern(row.id, Language::German), row.german);
  }
  EXPECT_EQ(Cp437Text(Id::OverwriteQuestion, Language::German),
            "\x9A"
            "berschreiben?");
  EXPECT_EQ(Cp437Lines(Id::InputErrorText, Language::German),
            (std::vector<std::string>{"Eingabefehler:", "alle Werte Zahlen ?",
                                      "x_min < x_max ?"}));
}

// Within one menu or dialog no two entries share a hot letter.
TEST(MessageTableTest, HotLettersDoNotClashWithinOneMenuOrDialog) {
  using Id = MessageId;
  // The groups are kept by hand: an entry added to a menu or dialog is checked for clashes only
  // once its id is added here. An id may stand in several groups, as ButtonEnd does, since letters
  // are compared only inside one group.
  const std::vector<std::vector<MessageId>> groups = {
      {Id::MenuInput, Id::MenuLoad, Id::MenuCalculator, Id::MenuInfo,
       Id::MenuSystem, Id::MenuParameter},
      {Id::ParameterLabel, Id::ButtonOk, Id::ButtonEnd},
      {Id::ButtonPicture, Id::ButtonEnd},
      {Id::ButtonYes, Id::ButtonNo},
  };
  for (Language language : {Language::German, Language::English}) {
    for (const std::vector<MessageId>& group : groups) {
      std::string letters;
      for (MessageId id : group) {
        const std::string_view text = Text(id, language);
        const std::size_t open = text.find('~');
        // Must stop the test when there is no mark: npos + 1 wraps to 0, and the first character
        // of the text would be taken for its hot letter.
        ASSERT_NE(open, std::string_view::npos) << text;
        // Upper case makes "~e~" and "~E~" clash, as both ask for the same key. The cast to
        // unsigned char is needed because toupper is undefined for negative values, which bytes of
        // UTF-8 umlauts can be where char is signed.
        const char letter = static_cast<char>(
            std::toupper(static_cast<unsigned char>(text[open + 1])));
        // Looks among the letters of the earlier entries, so the letter is added only after the
        // check; the other way round it would find itself.
        EXPECT_EQ(letters.find(letter), std::string::npos) << text;
        letters += letter;
      }
    }
  }
}

TEST(PictureTextsTest, BandTextsFollowTheLanguageAndTheHintFitsItsCell) {
  for (const Language language : {Language::German, Language::English}) {
    const BandWords band = PictureBandTexts(language);
    EXPECT_EQ(band.continue_hint,
              ToCp437(Text(MessageId::ContinueHint, language)));
    EXPECT_EQ(band.equation_prefix,
              ToCp437(Text(MessageId::EquationPrefix, language)));
    EXPECT_LE(band.continue_hint.size(),
              static_cast<std::size_t>(model::kMaxHintLength));
  }
}

// Each way a picture output can fail has its words in both languages.
TEST(PictureTextsTest, EveryPictureFailureHasItsText) {
  using Kind = bgi::PictureFailure::Kind;
  const struct {
    bgi::PictureFailure failure;
    std::string_view german;
    std::string_view english;
  } rows[] = {
      {{Kind::WindowClosed, {}, 0},
       "Grafikfenster geschlossen",
       "Picture window closed"},
      {{Kind::WindowRefused, "SDL_CreateWindow: no {display}", 0},
       "SDL_CreateWindow: no {display}",
       "SDL_CreateWindow: no {display}"},
      {{Kind::TerminalNotWritable, {}, 0},
       "Terminal nicht beschreibbar",
       "Terminal not writable"},
      {{Kind::FileNotWritten, "a/b.png", ENOENT},
       "a/b.png: Datei oder Verzeichnis nicht gefunden",
       "a/b.png: No such file or directory"},
      {{Kind::EncodingFailed, "b.png", 0},
       "b.png: PNG-Erzeugung fehlgeschlagen",
       "b.png: PNG encoding failed"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.german);
    EXPECT_EQ(PictureFailureText(row.failure, Language::German), row.german);
    EXPECT_EQ(PictureFailureText(row.failure, Language::English), row.english);
  }
}

// The command line's progress line and the desktop's box, as they have
// always read in German, and in English.
TEST(ProgressTextTest, PercentPassAndXInEachLanguage) {
  const model::Progress progress{model::Progress::Pass::Sampling, -3.25L,
                                 0.378};
  const struct {
    Language language;
    MessageId id;
    std::string_view expected;
  } rows[] = {
      {Language::German, MessageId::ProgressLine,
       "Berechnung läuft ... 37 % (Kurve, x = -3.25)"},
      {Language::English, MessageId::ProgressLine,
       "Computing ... 37 % (curve, x = -3.25)"},
      {Language::German, MessageId::ProgressBoxText,
       "Berechnung läuft ... 37 %\nKurve, x = -3.25\n\nAbbruch mit <ESC>"},
      {Language::English, MessageId::ProgressBoxText,
       "Computing ... 37 %\ncurve, x = -3.25\n\nCancel: <ESC>"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(ProgressText(row.id, progress, row.language), row.expected);
  }
}

TEST(LanguageTest, OnlyTheKnownNamesSelectALanguage) {
  EXPECT_EQ(ParseLanguage("de"), Language::German);
  EXPECT_EQ(ParseLanguage("en"), Language::English);
  // The match is exact: neither upper case, a full language name nor a locale name such as
  // "en_US.UTF-8" is accepted, and the empty string selects nothing.
  for (const char* name : {"", "EN", "english", "fr", "en_US.UTF-8"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ParseLanguage(name), std::nullopt);
  }
}

TEST(LanguageTest, GermanUnlessDglplotLangAsksForEnglish) {
  // LANG and LC_ALL mostly ask for the other language than the one expected, which shows that they
  // have no say. An empty or unknown DGLPLOT_LANG gives German, just as an unset one does.
  struct Row {
    const char* dglplot_lang;  // nullptr: unset
    const char* lang;
    Language expected;
  } rows[] = {
      {nullptr, "en_US.UTF-8", Language::German},
      {"", "en_GB.UTF-8", Language::German},
      {"en", "de_DE.UTF-8", Language::English},
      {"de", "en_US.UTF-8", Language::German},
      {"klingon", "C", Language::German},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dglplot_lang ? row.dglplot_lang : "(unset)");
    // A null pointer must not be passed to setenv, and unset is a case of its own beside the empty
    // string, so the variable is removed instead.
    if (row.dglplot_lang) {
      setenv("DGLPLOT_LANG", row.dglplot_lang, 1);
    } else {
      unsetenv("DGLPLOT_LANG");
    }
    setenv("LANG", row.lang, 1);
    setenv("LC_ALL", row.lang, 1);
    EXPECT_EQ(LanguageFromEnvironment(), row.expected);
  }
  unsetenv("DGLPLOT_LANG");
}

TEST(TextTest, ToCp437MarksWhatHasNoCode) {
  // ö is 0x94 and ß is 0xE1. The literal is split before "e", which would otherwise be read as a
  // third hex digit.
  EXPECT_EQ(ToCp437("Größe"),
            "Gr\x94\xE1"
            "e");
  // The euro sign is three bytes in UTF-8 but gives one "?", so the mark stands for a character
  // and not for a byte.
  EXPECT_EQ(ToCp437("a€b"), "a?b");
  // The byte 0xFF occurs nowhere in valid UTF-8; it too gives one "?", and the text after it is
  // kept.
  EXPECT_EQ(ToCp437("x\xFFy"), "x?y");
}

TEST(SystemBandEquationTest, TheSystemAndTheFieldsTimeInEachLanguage) {
  const struct {
    Language language;
    std::optional<long double> t;
    std::string band;
  } rows[] = {
      {Language::German, std::nullopt, "dx/dt = y, dy/dt = -sin(x)*\x84"},
      {Language::German, 0.5L,
       "dx/dt = y, dy/dt = -sin(x)*\x84  (Feld bei t = 0.5)"},
      {Language::English, -2.0L,
       "dx/dt = y, dy/dt = -sin(x)*\x84  (field at t = -2)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.band);
    // The formulas come and go as CP437 (\x84 is ä).
    EXPECT_EQ(SystemBandEquation("y", "-sin(x)*\x84", row.t, row.language),
              row.band);
  }
}

}  // namespace
}  // namespace messages
