#include "ui/show_plot.h"

#include <cassert>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "messages/picture_texts.h"
#include "messages/text.h"
#include "tv/application.h"
#include "tv/message_box.h"

namespace ui {

namespace {

// The reason an output gives is UTF-8; the message box takes CP437.
void ShowNoGraphics(std::optional<std::string> reason,
                    messages::Language language) {
  std::vector<std::string> lines = {
      messages::ToCp437(NoGraphicsMessage(language))};
  if (reason) {
    lines.push_back(messages::ToCp437(*reason));
  }
  tv::MessageBox(tv::CenteredLines(lines), tv::mfError | tv::mfOKButton);
}

// Gives the terminal to an output for the time of one showing: the desktop
// is shut down on entry and started again and redrawn whole on leaving,
// also when the showing throws.
class GraphicsMode {
 public:
  explicit GraphicsMode(tv::TApplication& app) : app_(app) { app_.Suspend(); }
  ~GraphicsMode() { app_.Resume(); }
  GraphicsMode(const GraphicsMode&) = delete;
  GraphicsMode& operator=(const GraphicsMode&) = delete;

 private:
  tv::TApplication& app_;
};

}  // namespace

void ShowExplorer(PictureExplorer& explorer,
                  std::string_view title,
                  messages::Language language,
                  const PictureOutputFactory& outputs) {
  tv::TApplication* app = tv::TApplication::Current();
  assert(app != nullptr);
  if (app == nullptr) {
    return;
  }
  // Flush what the desktop drew last (a closed dialog), so that a window
  // output does not stand in front of a stale screen.
  app->Redraw();
  assert(outputs);
  std::unique_ptr<bgi::PictureOutput> output = outputs(title);
  if (!output) {
    ShowNoGraphics(std::nullopt, language);
    return;
  }
  std::optional<bgi::PictureFailure> failure;
  if (output->UsesTerminal()) {
    GraphicsMode graphics(*app);
    failure = Explore(explorer, *output);
  } else {
    failure = Explore(explorer, *output);
  }
  if (failure && failure->kind == bgi::PictureFailure::Kind::WindowClosed) {
    // The window was destroyed or its display lost; the desktop goes on.
    tv::MessageBox(tv::CenteredLines({messages::ToCp437(
                       messages::PictureFailureText(*failure, language))}),
                   tv::mfError | tv::mfOKButton);
  } else if (failure) {
    ShowNoGraphics(messages::PictureFailureText(*failure, language), language);
  }
}

void ShowPlot(const model::Problem& problem,
              const model::PlotData& plot,
              const model::AxisScale& scale,
              messages::Language language,
              const PictureOutputFactory& outputs) {
  std::unique_ptr<Explorer> explorer =
      Explorer::ForProblem(problem, plot, scale, language);
  ShowExplorer(*explorer, PictureTitle(problem.formula, language), language,
               outputs);
}

void ShowPlot(const model::PlotData& plot,
              std::string_view formula,
              messages::Language language,
              const PictureOutputFactory& outputs,
              long double accuracy) {
  std::unique_ptr<Explorer> explorer = Explorer::ForStoredPicture(
      plot, std::string(formula), accuracy, language);
  ShowExplorer(*explorer, PictureTitle(formula, language), language, outputs);
}

}  // namespace ui
