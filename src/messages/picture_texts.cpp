#include "messages/picture_texts.h"

#include "messages/file_error_texts.h"
#include "messages/text.h"

namespace messages {

BandWords PictureBandTexts() {
  return {Cp437Text(MessageId::EquationPrefix),
          Cp437Text(MessageId::ContinueHint)};
}

std::string PictureFailureText(const bgi::PictureFailure& failure) {
  using Kind = bgi::PictureFailure::Kind;
  switch (failure.kind) {
    case Kind::WindowClosed:
      return std::string(Text(MessageId::WindowClosed));
    case Kind::WindowRefused:
      return Format(MessageId::WindowRefused, {{"detail", failure.detail}});
    case Kind::TerminalNotWritable:
      return std::string(Text(MessageId::TerminalNotWritable));
    case Kind::FileNotWritten:
      return Format(MessageId::FileErrorInFile,
                    {{"file", failure.detail},
                     {"reason", SystemErrorText(failure.error_number,
                                                CurrentLanguage())}});
    case Kind::EncodingFailed:
      return Format(
          MessageId::FileErrorInFile,
          {{"file", failure.detail},
           {"reason", Format(MessageId::FileErrorPictureEncodingFailed,
                             {{"field", "PNG"}})}});
  }
  return std::string(Text(MessageId::WindowClosed));
}

}  // namespace messages
