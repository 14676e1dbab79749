/*
 * Two one-row views show a value they cache from a replaceable source function. The constructor
 * takes the first reading and Update takes each later one, calling DrawView only when the value
 * differs. Draw paints the cached value without reading the source, so a repaint shows the last
 * reading, and someone must keep calling Update.
 */
#include "app/gadgets.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/free_memory.h"
#include "tv/palette.h"

namespace app {

std::string ClockText(const std::tm& time) {
  char text[16];
  // The remainders hold each part to two digits, so the text fits the 16-byte buffer.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.tm_hour % 100,
                time.tm_min % 100, time.tm_sec % 100);
  return text;
}

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// ---------------------------------------------------------------- ClockView

ClockView::ClockView(const tv::Rect& bounds, TimeSource time_source)
    : TView(bounds), time_source_(std::move(time_source)) {
  text_ = ClockText(time_source_());
}

void ClockView::Draw(tv::Canvas& canvas) {
  const std::uint8_t color = tv::CurrentPalette().menu_normal;
  canvas.Fill(GetExtent(), U' ', color);
  canvas.Text(0, 0, text_, color, Size().x);
}

void ClockView::Update() {
  std::string text = ClockText(time_source_());
  if (text != text_) {
    text_ = std::move(text);
    DrawView();
  }
}

// ---------------------------------------------------------------- HeapView

HeapView::HeapView(const tv::Rect& bounds, AmountSource amount_source)
    : TView(bounds), amount_source_(std::move(amount_source)) {
  // The default argument is an empty function, and calling one throws std::bad_function_call, so
  // the fallback must be in place before the first reading.
  if (!amount_source_) {
    amount_source_ = FreeHeapBytes;
  }
  amount_ = amount_source_();
}

void HeapView::Draw(tv::Canvas& canvas) {
  const std::uint8_t color = tv::CurrentPalette().menu_normal;
  canvas.Fill(GetExtent(), U' ', color);
  const std::string text = std::to_string(amount_);
  const int width = Size().x;
  const int length = static_cast<int>(text.size());
  // With width 10, an eight-digit amount starts at column 2; one wider than the view starts at
  // column 0.
  canvas.Text(std::max(width - length, 0), 0, text, color, width);
}

void HeapView::Update() {
  const std::size_t amount = amount_source_();
  if (amount != amount_) {
    amount_ = amount;
    DrawView();
  }
}

}  // namespace app
