#include "cli/parameter_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "draw/draw_layers.h"
#include "messages/text.h"
#include "real/real6.h"

namespace cli {

namespace {

// A sweep's value in the legend: six digits at most ("-0.866667").
std::string LegendNumber(long double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6Lg", value);
  return text;
}

// The colours of a sweep's `curve_count` curves (the sweep's, then the
// added ones) and one legend entry "NAME = VALUE" per swept value.
void AddSweepColoursAndLegend(std::size_t curve_count,
                              RunExtras& extras,
                              messages::Language language) {
  extras.sweep = true;
  for (std::size_t i = 0; i < curve_count; ++i) {
    extras.colours.push_back(draw::AddedCurveColour(static_cast<int>(i)));
  }
  const std::vector<long double>& values = extras.data.parameter_values;
  for (std::size_t i = 0; i < values.size() && i < curve_count; ++i) {
    extras.legend.push_back(
        {extras.colours[i],
         messages::Cp437Format(messages::MessageId::SweepLegendEntry, language,
                               {{"name", extras.data.parameter_name},
                                {"value", LegendNumber(values[i])}})});
  }
}

// The single equation's part of a sweep. Its range pass traces each curve
// across the problem's x range and gathers the y range of every curve's
// points there; a value whose curve fails is left out of it.
struct ScalarKind {
  using Problem = model::Problem;
  // Every value is computed as the first, without its added solutions.
  static compute::SolveOptions Later(const compute::SolveOptions& first) {
    compute::SolveOptions later = first;
    later.starts.clear();
    return later;
  }

  class Range {
   public:
    explicit Range(const Problem& problem)
        : x_min_(real::LoadReal6(problem.x_min)),
          x_max_(real::LoadReal6(problem.x_max)),
          view_{x_min_, x_max_, 0.0L, 0.0L} {
      // A provisional view: its y range sets only how densely points are
      // kept.
      const long double y_start = real::LoadReal6(problem.y_start);
      const long double half = std::max(1.0L, std::fabs(y_start) / 2);
      options_.view =
          compute::ViewRange{x_min_, x_max_, y_start - half, y_start + half};
      options_.record_curve_values = true;
    }

    const compute::SolveOptions& options() const { return options_; }

    std::optional<compute::Result> Add(compute::Result run) {
      if (run.cancelled()) {
        return run;
      }
      if (!run.ok()) {
        if (!first_failure_) {
          first_failure_ = std::move(run);
        }
        return std::nullopt;
      }
      for (const compute::TimedPoint& point :
           run.solved()->trajectories.front().points) {
        if (!std::isfinite(point.y) || point.x < x_min_ || point.x > x_max_) {
          continue;
        }
        view_.y_min = any_ ? std::min(view_.y_min, point.y) : point.y;
        view_.y_max = any_ ? std::max(view_.y_max, point.y) : point.y;
        any_ = true;
      }
      return std::nullopt;
    }

    std::optional<compute::Result> Finish(const Problem& first,
                                          compute::SolveOptions& options,
                                          messages::Language language) {
      if (!any_) {
        if (first_failure_) {
          return std::move(first_failure_);
        }
        // No curve has a point in the range: the first value's own
        // picture says why (its fault).
        return SolveFromCommandLine(first, {}, language);
      }
      options.view = view_;
      options.record_curve_values = true;
      return std::nullopt;
    }

   private:
    long double x_min_;
    long double x_max_;
    compute::SolveOptions options_;
    compute::ViewRange view_;
    bool any_ = false;
    std::optional<compute::Result> first_failure_;
  };
};

// A system's part of a sweep. Its range pass computes each trajectory alone
// in the view fitted to it and takes the view holding all of those; any
// failure ends the sweep.
struct SystemKind {
  using Problem = model::OdeProblem;
  // The field, nullclines, equilibria and separatrices are the first
  // value's: the others are computed in its view only.
  static compute::SolveOptions Later(const compute::SolveOptions& first) {
    compute::SolveOptions later;
    later.view = first.view;
    return later;
  }

  class Range {
   public:
    explicit Range(const Problem&) {}

    const compute::SolveOptions& options() const { return options_; }

    std::optional<compute::Result> Add(compute::Result run) {
      if (!run.ok()) {
        return run;
      }
      const compute::ViewRange& one = run.solved()->view;
      if (!all_) {
        all_ = one;
        return std::nullopt;
      }
      all_->x_min = std::min(all_->x_min, one.x_min);
      all_->x_max = std::max(all_->x_max, one.x_max);
      all_->y_min = std::min(all_->y_min, one.y_min);
      all_->y_max = std::max(all_->y_max, one.y_max);
      return std::nullopt;
    }

    std::optional<compute::Result> Finish(const Problem&,
                                          compute::SolveOptions& options,
                                          messages::Language) {
      options.view = all_;
      return std::nullopt;
    }

   private:
    compute::SolveOptions options_;
    std::optional<compute::ViewRange> all_;
  };
};

// The one sweep: the problem for every value of `sweep`, first in the range
// pass of `Kind` for a view that holds every value's curve (unless a view
// was typed: it stands as it is), then in that view, the first value with
// everything `options` asks for. The picture is
// the first value's, its curves the sweep's in order and then its added
// ones.
template <class Kind>
compute::Result SweepOf(const typename Kind::Problem& problem,
                        const Sweep& sweep,
                        compute::SolveOptions options,
                        RunExtras& extras,
                        messages::Language language) {
  std::vector<typename Kind::Problem> problems(
      static_cast<std::size_t>(sweep.count), problem);
  std::vector<long double> values;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    values.push_back(SetParameterValue(problems[i].parameters, sweep.name,
                                       sweep.Value(static_cast<int>(i))));
  }
  if (!options.view) {
    typename Kind::Range range(problem);
    for (const typename Kind::Problem& one : problems) {
      if (std::optional<compute::Result> stop =
              range.Add(SolveFromCommandLine(one, range.options(), language))) {
        return std::move(*stop);
      }
    }
    if (std::optional<compute::Result> stop =
            range.Finish(problems.front(), options, language)) {
      return std::move(*stop);
    }
  }
  const compute::SolveOptions later = Kind::Later(options);
  std::optional<compute::Result> picture;
  std::vector<compute::Trajectory> curves;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    compute::Result run =
        SolveFromCommandLine(problems[i], i == 0 ? options : later, language);
    if (!run.ok()) {
      return run;  // cancelled, or the view cannot be computed
    }
    curves.push_back(run.solved()->trajectories.front());
    if (i == 0) {
      picture = std::move(run);
    }
  }
  std::vector<compute::Trajectory>& all = picture->solved()->trajectories;
  curves.insert(curves.end(), all.begin() + 1, all.end());
  all = std::move(curves);
  extras.data.parameter_name = sweep.name;
  extras.data.parameter_values = std::move(values);
  AddSweepColoursAndLegend(all.size(), extras, language);
  return std::move(*picture);
}

}  // namespace

compute::Result SolveSweep(const model::Problem& problem,
                           const Sweep& sweep,
                           compute::SolveOptions options,
                           RunExtras& extras,
                           messages::Language language) {
  return SweepOf<ScalarKind>(problem, sweep, std::move(options), extras,
                             language);
}

compute::Result SolveSweep(const model::OdeProblem& problem,
                           const Sweep& sweep,
                           compute::SolveOptions options,
                           RunExtras& extras,
                           messages::Language language) {
  return SweepOf<SystemKind>(problem, sweep, std::move(options), extras,
                             language);
}

}  // namespace cli
