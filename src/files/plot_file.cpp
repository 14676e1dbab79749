/*
 * Writes a formula and its picture data as lines of text and reads them back with full checking.
 * Parsing works on a copy of the caller's plot: a field reader delivers bounded numbers and label
 * texts in file order, and the tick spacings are tested after the last point, when the label
 * counts are known. The caller's formula and plot are assigned at the very end, so each error
 * return before that leaves both as they were. The file functions add reading and atomic
 * replacement around this.
 */
#include "files/plot_file.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "files/field_reader.h"
#include "files/file_io.h"

namespace files {

namespace {

constexpr char kLineEnd[] = "\r\n";
// The largest value that fits the 16-bit fields the numbers are stored in.
constexpr std::uint32_t kMaxFileValue = 65535;

// Indexed like axis_geometry and used to name a field in errors, so the order has to match the
// order of the values in the file.
constexpr const char* kGeometryNames[model::kAxisGeometryCount] = {
    "XAxisLeft", "XAxisRow",    "XAxisRight",   "YAxisCol",
    "YAxisTop",  "YAxisBottom", "XTickSpacing", "YTickSpacing"};

// Accepts one optional sign and then at least one digit: "+19" passes, while "-" alone, "229.0"
// and an empty text do not. The size of the number is not looked at here.
bool IsInteger(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    text.remove_prefix(1);
  }
  if (text.empty()) {
    return false;
  }
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

// Reads the number fields of a plot file: unsigned decimals with an upper
// bound, every one required.
class PlotFieldReader {
 public:
  PlotFieldReader(std::string_view bytes, const std::string& path)
      : reader_(bytes), path_(path) {}

  std::string ReadText() { return reader_.ReadText(); }

  // Reads a value in 0..max into `value`; `name` and `point` name the field
  // in errors.
  std::optional<FileError> ReadUnsigned(const char* name,
                                        std::uint32_t max,
                                        std::uint32_t& value,
                                        std::optional<int> point = {}) {
    FieldReader::Token token = reader_.ReadToken(FieldReader::kMaxIntegerToken);
    last_line_ = token.line;
    // Builds an error for the current token, with the point index if there is one and the text as
    // found.
    auto error = [&](FileErrorKind kind) {
      FileError result = Error(kind, token.line, name);
      result.point = point;
      result.found = std::string(token.text);
      return result;
    };
    // Blank lines do not produce empty tokens, so an empty one means that the bytes have run out.
    if (token.text.empty()) {
      return error(FileErrorKind::EndsEarly);
    }
    // Comes before the digit check because the text of an overlong token is cut and no longer the
    // number in the file.
    if (token.too_long) {
      return error(FileErrorKind::NumberTooLong);
    }
    if (!IsInteger(token.text)) {
      return error(FileErrorKind::NotAnInteger);
    }
    std::string_view digits = token.text;
    bool negative = digits[0] == '-';
    if (digits[0] == '+' || negative) {
      digits.remove_prefix(1);
    }
    std::uint32_t number = 0;
    bool too_big = false;
    for (char c : digits) {
      number = number * 10 + static_cast<std::uint32_t>(c - '0');
      // Stopping at the first excess keeps the arithmetic within 32 bits: the largest value
      // reached is 65535 * 10 + 9 = 655359, however many digits follow.
      if (number > kMaxFileValue) {
        too_big = true;
        break;
      }
    }
    // Tested before the upper bound, so a large negative number is reported as negative. "-0"
    // passes as 0.
    if (negative && number != 0) {
      return error(FileErrorKind::Negative);
    }
    if (too_big || number > max) {
      FileError result = error(FileErrorKind::TooBig);
      result.maximum = max;
      return result;
    }
    value = number;
    return std::nullopt;
  }

  // The line of the latest number token; it has to be fetched before the next number is read.
  int LastLine() const { return last_line_; }

  FileError Error(FileErrorKind kind, int line, const char* name) const {
    return FileError{.path = path_, .line = line, .kind = kind, .field = name};
  }

 private:
  FieldReader reader_;
  // A reference, so the path string must outlive this reader.
  const std::string& path_;
  int last_line_ = 0;
};

// How many ticks the drawing puts on an axis: the loop of the drawing, with
// 16-bit positions, from `first` in steps of `step` (negative for y, which
// counts upwards from the bottom) until it passes `stop`, snapping a tick
// that comes within 10 pixels of the other axis at `snap`.
int CountTicks(int first, int step, int stop, int snap) {
  // For example, from 119 in steps of 100 with stop 604 and snap 169 the ticks are 119, 219, 319,
  // 419 and 519, which makes 5. The loop tests at its end, so the result is at least 1 even when
  // the first position is already past the stop.
  int count = 0;
  int p = first;
  do {
    // Needs a step of at least 10 in size to finish. With 9, a tick snapped to 169 moves to 178,
    // is within 10 pixels again and returns to 169 without end.
    if (std::abs(snap - p) < 10) {
      p = snap;
    }
    ++count;
    p += step;
  } while (step > 0 ? p <= stop : p >= stop);
  return count;
}

std::optional<FileError> CheckTickSpacing(const PlotFieldReader& fields,
                                          int line,
                                          const char* name,
                                          int spacing,
                                          int ticks,
                                          int label_last) {
  // The range comes first because the caller passes 0 ticks for a spacing it could not count with.
  if (spacing < kMinTickSpacing || spacing > kMaxTickSpacing) {
    FileError error =
        fields.Error(FileErrorKind::TickSpacingOutOfRange, line, name);
    error.value = spacing;
    error.minimum = kMinTickSpacing;
    error.maximum = kMaxTickSpacing;
    return error;
  }
  // Label indices start at 0, so a last index of 3 means 4 labels, and a fifth tick would have no
  // text.
  if (ticks > label_last + 1) {
    FileError error = fields.Error(FileErrorKind::TooFewLabels, line, name);
    error.value = spacing;
    error.ticks = ticks;
    error.labels = label_last + 1;
    return error;
  }
  return std::nullopt;
}

std::optional<FileError> ReadLabels(
    PlotFieldReader& fields,
    const char* name,
    std::uint8_t& last,
    std::array<model::LabelText, model::kMaxLabelIndex + 1>& labels) {
  std::uint32_t value = 0;
  // The bound also keeps the loop below inside the label array.
  if (auto error = fields.ReadUnsigned(name, model::kMaxLabelIndex, value)) {
    return error;
  }
  last = static_cast<std::uint8_t>(value);
  // Runs up to and including the last index, so at least one label is read. A file that ends among
  // the labels is not noticed here but at the next number, which is then missing.
  for (std::uint32_t i = 0; i <= value; ++i) {
    labels[i].Assign(fields.ReadText());
  }
  return std::nullopt;
}

// The 16-bit signed value the drawing sees for a stored value.
int AsDrawn(std::uint16_t value) {
  // For example, 65535 becomes -1, while values up to 32767 stay the same.
  return static_cast<std::int16_t>(value);
}

}  // namespace

std::string PlotFileText(const std::string& formula,
                         const model::PlotData& plot) {
  std::string text = formula + kLineEnd;
  auto line = [&text](unsigned value) {
    text += std::to_string(value) + kLineEnd;
  };
  for (std::uint16_t value : plot.axis_geometry) {
    line(value);
  }
  line(plot.x_label_last);
  // The second condition keeps the index inside the label slots if the last index is larger than
  // the array allows.
  for (int i = 0; i <= plot.x_label_last && i <= model::kMaxLabelIndex; ++i) {
    text += std::string(plot.x_labels[i].View()) + kLineEnd;
  }
  line(plot.y_label_last);
  for (int i = 0; i <= plot.y_label_last && i <= model::kMaxLabelIndex; ++i) {
    text += std::string(plot.y_labels[i].View()) + kLineEnd;
  }
  line(plot.point_last);
  for (int k = 0; k <= plot.point_last && k <= model::kMaxPointIndex; ++k) {
    line(plot.points[k].col);
    line(plot.points[k].row);
  }
  return text;
}

std::optional<FileError> ParsePlotFile(std::string_view bytes,
                                       const std::string& path,
                                       std::string& formula,
                                       model::PlotData& plot) {
  PlotFieldReader fields(bytes, path);
  // Fill a copy, so that a bad file changes nothing; slots after the last
  // indices keep their texts.
  auto read = std::make_unique<model::PlotData>(plot);
  std::string read_formula = fields.ReadText();

  // Remembers where the two spacings stood, because their checks run after many more lines have
  // been read.
  int spacing_line[2] = {0, 0};
  for (int i = 0; i < model::kAxisGeometryCount; ++i) {
    std::uint32_t value = 0;
    if (auto error =
            fields.ReadUnsigned(kGeometryNames[i], kMaxFileValue, value)) {
      return error;
    }
    read->axis_geometry[i] = static_cast<std::uint16_t>(value);
    // The two spacings are the last geometry values, so this maps them to entries 0 and 1.
    if (i >= model::kXTickSpacing) {
      spacing_line[i - model::kXTickSpacing] = fields.LastLine();
    }
  }
  if (auto error = ReadLabels(fields, "XLabelLast", read->x_label_last,
                              read->x_labels)) {
    return error;
  }
  if (auto error = ReadLabels(fields, "YLabelLast", read->y_label_last,
                              read->y_labels)) {
    return error;
  }
  std::uint32_t point_last = 0;
  if (auto error =
          fields.ReadUnsigned("PointLast", model::kMaxPointIndex, point_last)) {
    return error;
  }
  read->point_last = static_cast<std::uint16_t>(point_last);
  // Includes the last index: a value of 0 still requires one point. The bound on point_last keeps
  // k within the points array.
  for (std::uint32_t k = 0; k <= point_last; ++k) {
    std::uint32_t col = 0;
    std::uint32_t row = 0;
    const int point = static_cast<int>(k);
    if (auto error = fields.ReadUnsigned("Col", kMaxFileValue, col, point)) {
      return error;
    }
    if (auto error = fields.ReadUnsigned("Row", kMaxFileValue, row, point)) {
      return error;
    }
    read->points[k] = {static_cast<std::uint16_t>(col),
                       static_cast<std::uint16_t>(row)};
  }

  const auto& geometry = read->axis_geometry;
  // Kept unsigned in meaning, unlike the axis positions below: a stored 40000 is reported as
  // 40000, not as a negative number.
  int x_spacing = geometry[model::kXTickSpacing];
  int y_spacing = geometry[model::kYTickSpacing];
  // Only count ticks once the spacing is known to end the loop.
  bool x_ok = x_spacing >= kMinTickSpacing && x_spacing <= kMaxTickSpacing;
  bool y_ok = y_spacing >= kMinTickSpacing && y_spacing <= kMaxTickSpacing;
  // x ticks run to the right and snap to the column of the y-axis; y ticks run upwards, hence the
  // negative step, and snap to the row of the x-axis.
  int x_ticks = x_ok ? CountTicks(model::kPlotLeft + x_spacing, x_spacing, 604,
                                  AsDrawn(geometry[model::kYAxisCol]))
                     : 0;
  int y_ticks = y_ok ? CountTicks(model::kPlotBottom - y_spacing, -y_spacing,
                                  34, AsDrawn(geometry[model::kXAxisRow]))
                     : 0;
  if (auto error = CheckTickSpacing(fields, spacing_line[0], "XTickSpacing",
                                    x_spacing, x_ticks, read->x_label_last)) {
    return error;
  }
  if (auto error = CheckTickSpacing(fields, spacing_line[1], "YTickSpacing",
                                    y_spacing, y_ticks, read->y_label_last)) {
    return error;
  }

  // Nothing below can return an error, so formula and plot change together or not at all.
  formula = std::move(read_formula);
  plot = *read;
  return std::nullopt;
}

std::optional<FileError> ReadPlotFile(const std::string& path,
                                      std::string& formula,
                                      model::PlotData& plot,
                                      ReadableFiles accepted) {
  std::string bytes;
  if (auto error = ReadFileBytes(path, bytes, accepted)) {
    return error;
  }
  return ParsePlotFile(bytes, path, formula, plot);
}

std::optional<FileError> WritePlotFile(const std::string& path,
                                       const std::string& formula,
                                       const model::PlotData& plot) {
  return WriteFileAtomically(path, PlotFileText(formula, plot));
}

}  // namespace files
