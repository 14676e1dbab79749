#include "messages/picture_texts.h"

#include <charconv>

#include "charset/cp437.h"
#include "messages/file_error_texts.h"
#include "messages/text.h"

namespace messages {

BandWords PictureBandTexts(Language language) {
  return {Cp437Text(MessageId::EquationPrefix, language),
          Cp437Text(MessageId::ContinueHint, language)};
}

std::string SystemBandEquation(std::string_view dx,
                               std::string_view dy,
                               std::optional<long double> field_t,
                               Language language) {
  const std::string dx_text = charset::Cp437ToUtf8(dx);
  const std::string dy_text = charset::Cp437ToUtf8(dy);
  if (!field_t) {
    return Cp437Format(MessageId::SystemEquation, language,
                       {{"dx", dx_text}, {"dy", dy_text}});
  }
  // The shortest decimal that reads back to the time (a Real6 is exact as
  // a double).
  char t[32];
  const auto end =
      std::to_chars(t, t + sizeof t, static_cast<double>(*field_t)).ptr;
  return Cp437Format(
      MessageId::SystemEquationFieldAt, language,
      {{"dx", dx_text}, {"dy", dy_text}, {"t", std::string_view(t, end)}});
}

std::string SystemBandEquation(const std::vector<std::string>& variables,
                               const std::vector<std::string>& formulas,
                               std::optional<long double> field_t,
                               Language language) {
  if (variables == std::vector<std::string>{"x", "y"}) {
    return SystemBandEquation(formulas[0], formulas[1], field_t, language);
  }
  std::string band;
  for (std::size_t i = 0; i < variables.size() && i < formulas.size(); ++i) {
    band += (i == 0 ? "" : ", ") +
            Cp437Format(MessageId::OdeEquation, language,
                        {{"name", charset::Cp437ToUtf8(variables[i])},
                         {"formula", charset::Cp437ToUtf8(formulas[i])}});
  }
  return band;
}

std::string PictureFailureText(const bgi::PictureFailure& failure,
                               Language language) {
  using Kind = bgi::PictureFailure::Kind;
  switch (failure.kind) {
    case Kind::WindowClosed:
      return std::string(Text(MessageId::WindowClosed, language));
    case Kind::WindowRefused:
      return Format(MessageId::WindowRefused, language,
                    {{"detail", failure.detail}});
    case Kind::TerminalNotWritable:
      return std::string(Text(MessageId::TerminalNotWritable, language));
    case Kind::FileNotWritten:
      return Format(
          MessageId::FileErrorInFile, language,
          {{"file", failure.detail},
           {"reason", SystemErrorText(failure.error_number, language)}});
    case Kind::EncodingFailed:
      return Format(
          MessageId::FileErrorInFile, language,
          {{"file", failure.detail},
           {"reason", Format(MessageId::FileErrorPictureEncodingFailed,
                             language, {{"field", "PNG"}})}});
  }
  return std::string(Text(MessageId::WindowClosed, language));
}

}  // namespace messages
