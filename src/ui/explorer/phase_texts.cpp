#include "ui/explorer/phase_texts.h"

#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <utility>

#include "messages/dynamics_texts.h"
#include "messages/run_messages.h"
#include "messages/text.h"
#include "model/screen_map.h"
#include "ui/explorer/axes_texts.h"
#include "ui/explorer/explorer_texts.h"

namespace ui {

namespace {

using compute::EquilibriumKind;
using messages::MessageId;

// How far (in pixels) the crosshair may stand from an equilibrium's symbol.
constexpr int kPickRadius = 4;

MessageId KindId(const compute::Equilibrium& e) {
  // A missing stability counts as unstable, which matters only for nodes and spirals.
  const bool stable = e.stable.value_or(false);
  switch (e.kind) {
    case EquilibriumKind::Saddle:
      return MessageId::PhaseSaddle;
    case EquilibriumKind::Node:
      return stable ? MessageId::PhaseStableNode : MessageId::PhaseUnstableNode;
    case EquilibriumKind::Spiral:
      return stable ? MessageId::PhaseStableSpiral
                    : MessageId::PhaseUnstableSpiral;
    case EquilibriumKind::Center:
      return MessageId::PhaseCenter;
    case EquilibriumKind::Degenerate:
      return MessageId::PhaseDegenerate;
  }
  // Reached only by a value outside the enumeration, since each kind above returns.
  return MessageId::PhaseDegenerate;
}

std::vector<std::string> EquilibriumLines(const compute::Equilibrium& e,
                                          messages::Language language) {
  const model::Point at = e.PlanePoint();
  std::vector<std::string> lines{
      messages::Cp437Format(MessageId::PhaseEquilibrium, language,
                            {{"kind", messages::Text(KindId(e), language)},
                             {"x", ValueText(at.x)},
                             {"y", ValueText(at.y)}})};
  if (e.eigenvalues.size() != 2) {
    return lines;  // a Jacobian without a value there
  }
  const std::complex<double> first = e.eigenvalues[0];
  const std::complex<double> second = e.eigenvalues[1];
  if (first.imag() != 0.0) {
    lines.push_back(
        messages::Cp437Format(MessageId::PhaseComplexEigenvalues, language,
                              {{"re", ValueText(first.real())},
                               {"im", ValueText(std::fabs(first.imag()))}}));
  } else {
    lines.push_back(
        messages::Cp437Format(MessageId::PhaseRealEigenvalues, language,
                              {{"first", ValueText(first.real())},
                               {"second", ValueText(second.real())}}));
  }
  return lines;
}

// How one side of a trajectory stopped early, or nothing.
std::optional<std::string> StopLine(const compute::Trajectory& trajectory,
                                    compute::TrajectoryEnd end,
                                    long double t,
                                    messages::Language language) {
  switch (end) {
    case compute::TrajectoryEnd::Reached:
    case compute::TrajectoryEnd::Event:  // where it was asked to end
      return std::nullopt;
    case compute::TrajectoryEnd::LeftBox:
      return messages::Cp437Format(MessageId::PhaseLeftBox, language,
                                   {{"t", ValueText(t)}});
    case compute::TrajectoryEnd::StepBudget:
      return messages::Cp437Format(MessageId::PhaseStepBudget, language,
                                   {{"t", ValueText(t)}});
    case compute::TrajectoryEnd::Fault:
      return messages::Cp437Format(
          MessageId::PhaseFault, language,
          {{"fault",
            messages::Text(messages::FaultId(trajectory.fault), language)},
           {"t", ValueText(trajectory.fault_at ? trajectory.fault_at->t : t)}});
    case compute::TrajectoryEnd::Stiff:
      return messages::Cp437Format(MessageId::PhaseStiff, language,
                                   {{"t", ValueText(t)}});
  }
  return std::nullopt;
}

std::optional<std::string> NewestStop(const compute::Solved& solved,
                                      messages::Language language) {
  if (solved.trajectories.empty()) {
    return std::nullopt;
  }
  const compute::Trajectory& newest = solved.trajectories.back();
  if (newest.points.empty()) {
    return std::nullopt;
  }
  if (auto line = StopLine(newest, newest.forward_end, newest.points.back().t,
                           language)) {
    return line;
  }
  return StopLine(newest, newest.backward_end, newest.points.front().t,
                  language);
}

// The points of the section picture: the crossings of every section by
// every trajectory.
std::size_t SectionPointCount(const compute::Solved& solved) {
  std::size_t count = 0;
  for (const compute::Trajectory& trajectory : solved.trajectories) {
    for (const compute::EventPoint& point : trajectory.events) {
      const auto k = static_cast<std::size_t>(point.event);
      count += k < solved.compiled_events.requests.size() &&
                       solved.compiled_events.requests[k].section
                   ? 1
                   : 0;
    }
  }
  return count;
}

std::string SectionLine(const compute::Solved& solved,
                        messages::Language language) {
  const std::size_t count = SectionPointCount(solved);
  if (count == 1) {
    return messages::Cp437Text(MessageId::PhaseSectionShownOne, language);
  }
  return messages::Cp437Format(MessageId::PhaseSectionShown, language,
                               {{"count", std::to_string(count)}});
}

// What the last C, G, O or S came to.
std::vector<std::string> DynamicsLines(DynamicsNote note,
                                       const compute::Solved& solved,
                                       messages::Language language) {
  switch (note) {
    case DynamicsNote::None:
      return {};
    case DynamicsNote::Cycle: {
      if (!solved.cycles || solved.cycles->empty()) {
        return {};
      }
      const compute::Cycle& cycle = solved.cycles->back().cycle;
      char period[32];
      std::snprintf(period, sizeof period, "%.8g", cycle.period);
      return {
          messages::Cp437Format(MessageId::PhaseCycle, language,
                                {{"period", period},
                                 {"stability", messages::CycleStability(
                                                   cycle.stable, language)}}),
          messages::Cp437Format(
              MessageId::PhaseMultipliers, language,
              {{"multipliers", messages::MultiplierList(cycle.multipliers)}})};
    }
    case DynamicsNote::Help:
      return messages::Cp437Lines(MessageId::PhaseHelpDynamics, language);
    case DynamicsNote::NoCycle:
      return {messages::Cp437Text(MessageId::PhaseCycleNone, language)};
    case DynamicsNote::Lyapunov:
      if (!solved.lyapunov || solved.lyapunov->empty()) {
        return {messages::Cp437Text(MessageId::LyapunovNone, language)};
      }
      return {messages::Cp437Format(
          MessageId::PhaseLyapunov, language,
          {{"value",
            messages::NumberList(std::span(solved.lyapunov->data(), 1), 6)}})};
    case DynamicsNote::TooLong:
      return {messages::Cp437Text(MessageId::PhaseTooLong, language)};
    case DynamicsNote::Section:
      return {SectionLine(solved, language)};
    case DynamicsNote::Orbits:
      return {messages::Cp437Text(MessageId::PhaseOrbitsShown, language)};
    case DynamicsNote::NoSection:
      return {messages::Cp437Text(MessageId::PhaseNoSection, language)};
    case DynamicsNote::NoSaddle:
      return {messages::Cp437Text(MessageId::PhaseNoSaddle, language)};
  }
  return {};
}

}  // namespace

std::optional<compute::Equilibrium> EquilibriumUnderCrosshair(
    const PhaseExplorerState& state,
    const compute::Solved& solved) {
  if (!state.equilibria || !state.common.crosshair || state.time ||
      !solved.PlaneOfTwo()) {
    return std::nullopt;
  }
  const Crosshair& c = *state.common.crosshair;
  const model::ScreenMap map(state.common.scale);
  for (const compute::Equilibrium& e : solved.equilibria) {
    const model::Point at = e.PlanePoint();
    const long double column =
        model::kXMinColumn + map.ClampedColumnOffset(at.x);
    const long double row = model::kYMinRow - map.ClampedRowOffset(at.y);
    if (std::fabs(column - c.column) <= kPickRadius &&
        std::fabs(row - c.row) <= kPickRadius) {
      return e;
    }
  }
  return std::nullopt;
}

std::vector<std::string> PhaseBandLines(const PhaseExplorerState& state,
                                        const compute::Solved& solved,
                                        messages::Language language) {
  std::vector<std::string> lines = AxesNoteLines(state, language);
  if (!lines.empty()) {
    // a note of the axes' keys
  } else if (state.common.note == BandNote::Help) {
    lines = state.common.parameters.empty()
                ? messages::Cp437Lines(MessageId::PhaseHelp, language)
                : messages::Cp437Lines(messages::Format(
                      MessageId::PhaseHelpParameters, language, {}));
  } else if (state.dynamics != DynamicsNote::None) {
    lines = DynamicsLines(state.dynamics, solved, language);
  } else if (state.common.note == BandNote::TooManyCurves) {
    lines = {
        messages::Cp437Text(MessageId::PhaseTooManyTrajectories, language)};
  } else if (state.common.note != BandNote::None) {
    lines = BandLines(state.common, language);
  } else if (auto e = EquilibriumUnderCrosshair(state, solved)) {
    lines = EquilibriumLines(*e, language);
  } else if (auto stop = NewestStop(solved, language)) {
    lines = {*stop};
  } else if (!state.time && !state.ThreeD()) {
    lines = CrosshairLines(state, solved, language);
  }
  return FitBandLines(std::move(lines));
}

std::vector<std::string> RestingBandLines(const PhaseExplorerState& state,
                                          const compute::Solved& solved,
                                          const std::string& equation,
                                          messages::Language language) {
  std::vector<std::string> lines = AxesLines(state, solved, equation, language);
  if (!state.SectionShown()) {
    return lines;
  }
  // The axes' line takes the equation's place beyond the plane of two.
  lines = {lines.empty() ? equation : lines.back(),
           SectionLine(solved, language)};
  return FitBandLines(std::move(lines));
}

}  // namespace ui
