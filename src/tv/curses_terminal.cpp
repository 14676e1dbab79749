// The only file that includes <curses.h>: its macros (OK, ERR, timeout...)
// must not leak into the rest of the framework.
#include "tv/curses_terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace tv {
namespace {

// PC colour numbers to curses colour numbers.
constexpr short kCursesColor[8] = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                   COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                   COLOR_YELLOW, COLOR_WHITE};
constexpr int kDoubleClickMs = 400;
constexpr int kEscDelayMs = 25;

// Global as curses' own screen (stdscr) is: one terminal per process.
bool g_active = false;

// Picks a UTF-8 locale for the wide-character output when the environment
// does not name one.
void SetUtf8Locale() {
  const char* ctype = std::setlocale(LC_CTYPE, "");
  if (ctype == nullptr || (std::strstr(ctype, "UTF-8") == nullptr &&
                           std::strstr(ctype, "utf8") == nullptr)) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
      std::setlocale(LC_CTYPE, "");
    }
  }
}

std::uint16_t KeyFromCurses(int key) {
  switch (key) {
    case KEY_UP:
      return kbUp;
    case KEY_DOWN:
      return kbDown;
    case KEY_LEFT:
      return kbLeft;
    case KEY_RIGHT:
      return kbRight;
    case KEY_HOME:
      return kbHome;
    case KEY_END:
      return kbEnd;
    case KEY_PPAGE:
      return kbPgUp;
    case KEY_NPAGE:
      return kbPgDn;
    case KEY_IC:
      return kbIns;
    case KEY_DC:
      return kbDel;
    case KEY_BACKSPACE:
      return kbBack;
    case KEY_ENTER:
      return kbEnter;
    case KEY_BTAB:
      return kbShiftTab;
    default:
      break;
  }
  if (key >= KEY_F(1) && key <= KEY_F(10)) {
    return static_cast<std::uint16_t>(kbF1 + ((key - KEY_F(1)) << 8));
  }
  return kbNoKey;
}

// The numeric keypad in application mode sends "Esc O" and one of these
// characters; without them in the terminal description they would read as
// Alt-O followed by a letter.
TEvent KeypadEvent(wint_t c) {
  if (c >= 'p' && c <= 'y') {
    return CharDown(U'0' + static_cast<char32_t>(c - 'p'));
  }
  switch (c) {
    case 'M':
      return KeyDown(kbEnter);
    case 'X':
      return CharDown(U'=');
    case 'j':
      return CharDown(U'*');
    case 'k':
      return CharDown(U'+');
    case 'l':
      return CharDown(U',');
    case 'm':
      return CharDown(U'-');
    case 'n':
      return CharDown(U'.');
    case 'o':
      return CharDown(U'/');
    default:
      return {};
  }
}

// Terminal descriptions name keypad keys in several ways (KEY_A1 for the
// upper left, extended names for the others); the sequence bound to the key
// tells which one it is.
TEvent BoundKeypadEvent(int key) {
  char* sequence = keybound(key, 0);
  TEvent event;
  if (sequence != nullptr && std::strlen(sequence) == 3 && sequence[0] == 27 &&
      sequence[1] == 'O') {
    event = KeypadEvent(static_cast<unsigned char>(sequence[2]));
  }
  std::free(sequence);
  return event;
}

}  // namespace

TerminalUnavailable::TerminalUnavailable(TerminalProblem problem)
    : std::runtime_error(problem == TerminalProblem::NotATerminal
                             ? "standard input and output must be a terminal"
                             : "cannot initialise the terminal (check TERM)"),
      problem_(problem) {}

CursesTerminal::CursesTerminal() {
  if (g_active) {
    throw std::logic_error("a curses terminal is already open");
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw TerminalUnavailable(TerminalProblem::NotATerminal);
  }
  SetUtf8Locale();
  set_escdelay(kEscDelayMs);
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    throw TerminalUnavailable(TerminalProblem::CannotInitialise);
  }
  g_active = true;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
  mouseinterval(0);
  if (has_colors()) {
    start_color();
    colors_ = COLORS >= 16 && COLOR_PAIRS >= 129 ? 16 : 8;
    for (short fg = 0; fg < colors_; ++fg) {
      for (short bg = 0; bg < 8; ++bg) {
        short pair = 0;
        AttrFor(static_cast<std::uint8_t>(fg | (bg << 4)), pair);
        if (pair != 0) {
          const short cfg = static_cast<short>(kCursesColor[fg & 7] + (fg & 8));
          init_pair(pair, cfg, kCursesColor[bg]);
        }
      }
    }
  }
}

CursesTerminal::~CursesTerminal() {
  if (!suspended_) {
    endwin();
  }
  g_active = false;
}

int CursesTerminal::AttrFor(std::uint8_t attr, short& pair) const {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  if (colors_ == 0) {
    // Light backgrounds become reverse video, bright text bold.
    int a = A_NORMAL;
    if (bg != 0 && bg != 1) {
      a |= A_REVERSE;
    }
    if (fg >= 8) {
      a |= A_BOLD;
    }
    pair = 0;
    return a;
  }
  if (colors_ == 16) {
    pair = static_cast<short>(1 + fg * 8 + bg);
    return A_NORMAL;
  }
  // Eight colours in at most 64 pairs: pair 0 is fixed to white on black, so
  // that combination uses pair 0 and black on black takes its number.
  int index = (fg & 7) * 8 + bg;
  if (index == 7 * 8) {
    index = 0;
  } else if (index == 0) {
    index = 7 * 8;
  }
  pair = static_cast<short>(index);
  return (fg & 8) ? A_BOLD : A_NORMAL;
}

Point CursesTerminal::Size() const {
  return {getmaxx(stdscr), getmaxy(stdscr)};
}

void CursesTerminal::Write(int x, int y, const Cell* cells, int count) {
  const Point size = Size();
  if (y < 0 || y >= size.y) {
    return;
  }
  for (int i = 0; i < count && x + i < size.x; ++i) {
    short pair = 0;
    const int attr = AttrFor(cells[i].attr, pair);
    wchar_t text[2] = {static_cast<wchar_t>(cells[i].ch), L'\0'};
    cchar_t cc;
    setcchar(&cc, text, static_cast<attr_t>(attr), pair, nullptr);
    // The bottom-right cell scrolls some terminals when written with the
    // cursor-advancing call; insert it instead.
    if (x + i == size.x - 1 && y == size.y - 1) {
      mvins_wch(y, x + i, &cc);
    } else {
      mvadd_wch(y, x + i, &cc);
    }
  }
}

void CursesTerminal::SetCursor(Point where, bool visible) {
  curs_set(visible ? 1 : 0);
  if (visible) {
    move(where.y, where.x);
  } else {
    const Point size = Size();
    move(size.y - 1, size.x - 1);
  }
}

void CursesTerminal::Flush() {
  refresh();
}

TEvent CursesTerminal::ReadEvent(int timeout_ms) {
  if (suspended_) {
    return {};
  }
  if (has_pending_up_) {
    has_pending_up_ = false;
    return pending_up_;
  }
  return ReadKey(timeout_ms);
}

TEvent CursesTerminal::ReadKey(int timeout_ms) {
  wtimeout(stdscr, timeout_ms);
  wint_t ch = 0;
  const int kind = wget_wch(stdscr, &ch);
  if (kind == ERR) {
    return {};
  }
  if (kind == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) {
      TEvent e;
      e.what = evResize;
      return e;
    }
    if (ch == KEY_MOUSE) {
      return ReadMouse();
    }
    const std::uint16_t key = KeyFromCurses(static_cast<int>(ch));
    return key != kbNoKey ? KeyDown(key)
                          : BoundKeypadEvent(static_cast<int>(ch));
  }
  switch (ch) {
    case 27: {
      // Esc alone, the prefix of an Alt combination, or an escape sequence
      // that the terminal description lacks (sent in one piece, so its rest
      // is already there): the numeric keypad in application mode gives its
      // key, any other sequence is dropped rather than read as Esc (which
      // would close the window) and stray characters.
      wtimeout(stdscr, 0);
      wint_t next = 0;
      const int k = wget_wch(stdscr, &next);
      wint_t c = 0;
      if (k == OK && (next == 'O' || next == '[') &&
          wget_wch(stdscr, &c) == OK) {
        if (next == 'O') {
          return KeypadEvent(c);
        }
        // Parameter and intermediate bytes up to the final byte.
        for (int n = 0; n < 32 && (c < 0x40 || c > 0x7E); ++n) {
          if (wget_wch(stdscr, &c) != OK) {
            break;
          }
        }
        return {};
      }
      if (k == OK && next == '_' && DropStringSequence()) {
        return {};  // a terminal's late reply (kitty's APC), not Alt-_
      }
      if (k == OK && next < 128 &&
          GetAltCode(static_cast<char>(next)) != kbNoKey) {
        return KeyDown(GetAltCode(static_cast<char>(next)));
      }
      if (k != ERR) {
        unget_wch(static_cast<wchar_t>(next));
      }
      return KeyDown(kbEsc);
    }
    case '\r':
    case '\n':
      return KeyDown(kbEnter);
    case '\t':
      return KeyDown(kbTab);
    case 8:
    case 127:
      return KeyDown(kbBack);
    default:
      break;
  }
  if (ch < 0x20) {
    return KeyDown(static_cast<std::uint16_t>(ch));
  }
  return CharDown(static_cast<char32_t>(ch));
}

bool CursesTerminal::DropStringSequence() {
  // A reply is sent in one piece, so its rest is already there; Alt-_ is
  // followed by nothing. The string runs up to ST (ESC \\) or BEL.
  wint_t c = 0;
  if (wget_wch(stdscr, &c) != OK) {
    return false;
  }
  // Over a slow line the rest may come in pieces.
  wtimeout(stdscr, 300);
  bool escape = false;
  for (int n = 0; n < 4096 && c != 7 && !(escape && c == '\\'); ++n) {
    escape = c == 27;
    if (wget_wch(stdscr, &c) != OK) {
      break;
    }
  }
  return true;
}

TEvent CursesTerminal::ReadMouse() {
  MEVENT m;
  if (getmouse(&m) != OK) {
    return {};
  }
  const Point where{m.x, m.y};
  if (m.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED)) {
    const auto now = std::chrono::steady_clock::now();
    const bool dbl =
        (m.bstate & BUTTON1_DOUBLE_CLICKED) ||
        (where == last_click_ &&
         now - last_click_time_ < std::chrono::milliseconds(kDoubleClickMs));
    last_click_ = dbl ? Point{-1, -1} : where;
    last_click_time_ = now;
    button_down_ = (m.bstate & BUTTON1_PRESSED) != 0;
    if (!button_down_) {
      // A click reported as one event: deliver the release after it.
      pending_up_ = Mouse(evMouseUp, where);
      has_pending_up_ = true;
    }
    return Mouse(evMouseDown, where, dbl);
  }
  if (m.bstate & BUTTON1_RELEASED) {
    button_down_ = false;
    return Mouse(evMouseUp, where);
  }
  if ((m.bstate & REPORT_MOUSE_POSITION) && button_down_) {
    return Mouse(evMouseMove, where);
  }
  return {};
}

void CursesTerminal::Suspend() {
  if (!suspended_) {
    endwin();
    suspended_ = true;
  }
}

void CursesTerminal::Resume() {
  if (suspended_) {
    suspended_ = false;
    refresh();
    clearok(curscr, TRUE);
  }
}

}  // namespace tv
