#include "ui/picture_display.h"

#include <unistd.h>

#include <cassert>
#include <utility>

#include "charset/cp437.h"
#include "draw/draw_plot.h"
#include "messages/picture_texts.h"
#include "messages/text.h"

namespace ui {

PictureOutputs::PictureOutputs()
    : PictureOutputs(bgi::PictureEnvironment::FromProcess(),
                     STDIN_FILENO,
                     STDOUT_FILENO) {}

PictureOutputs::PictureOutputs(bgi::PictureEnvironment environment,
                               int in_fd,
                               int out_fd,
                               std::chrono::milliseconds reply_timeout)
    : environment_(std::move(environment)),
      in_fd_(in_fd),
      out_fd_(out_fd),
      probe_(reply_timeout) {}

std::unique_ptr<bgi::PictureOutput> PictureOutputs::Open(
    std::string_view title) {
  return bgi::SelectPictureOutput(environment_, title, in_fd_, out_fd_, probe_);
}

PictureOutputFactory PictureOutputs::Factory() {
  return [this](std::string_view title) { return Open(title); };
}

std::string NoGraphicsMessage(messages::Language language) {
  return std::string(
      messages::Text(messages::MessageId::NoGraphicsDriver, language));
}

std::string PictureTitle(std::string_view formula,
                         messages::Language language) {
  return messages::Format(messages::MessageId::PictureTitle, language,
                          {{"formula", charset::Cp437ToUtf8(formula)}});
}

std::unique_ptr<bgi::Framebuffer> RenderPlot(const model::PlotData& plot,
                                             std::string_view formula,
                                             messages::Language language) {
  auto screen = std::make_unique<bgi::Framebuffer>();
  const messages::BandWords words = messages::PictureBandTexts(language);
  draw::DrawPlot(plot, formula, {words.equation_prefix, words.continue_hint},
                 *screen);
  return screen;
}

std::optional<std::string> DisplayExplorer(PictureExplorer& explorer,
                                           std::string_view title,
                                           const PictureOutputFactory& outputs,
                                           messages::Language language) {
  assert(outputs);
  std::unique_ptr<bgi::PictureOutput> output = outputs(title);
  if (!output) {
    return NoGraphicsMessage(language);
  }
  if (std::optional<bgi::PictureFailure> failure = Explore(explorer, *output)) {
    // A lost window is no missing driver: say only that.
    if (failure->kind == bgi::PictureFailure::Kind::WindowClosed) {
      return messages::PictureFailureText(*failure, language);
    }
    return messages::Format(
        messages::MessageId::NoGraphicsBecause, language,
        {{"reason", messages::PictureFailureText(*failure, language)}});
  }
  return std::nullopt;
}

std::optional<std::string> DisplayPlot(const model::PlotData& plot,
                                       std::string_view formula,
                                       const PictureOutputFactory& outputs,
                                       messages::Language language,
                                       long double accuracy) {
  std::unique_ptr<Explorer> explorer = Explorer::ForStoredPicture(
      plot, std::string(formula), accuracy, language);
  return DisplayExplorer(*explorer, PictureTitle(formula, language), outputs,
                         language);
}

}  // namespace ui
