#include "messages/picture_texts.h"

#include "messages/text.h"

namespace messages {

draw::BandTexts PictureBandTexts() {
  return {Cp437Text(MessageId::EquationPrefix),
          Cp437Text(MessageId::ContinueHint)};
}

}  // namespace messages
