#include "app/program_end.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <termios.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "real/arithmetic_fault.h"

// The linker's marks around the program's own code.
extern "C" char __executable_start;
extern "C" char etext;

namespace app {
namespace {

constexpr int kHeapOverflow = 203;
constexpr int kStackOverflow = 202;
constexpr int kGeneralProtection = 216;
constexpr int kUnhandledError = 217;
constexpr int kDivisionByZero = real::FaultNumber(real::Fault::DivisionByZero);
// Seconds the application has to close by itself after a termination signal.
constexpr unsigned kTerminationGraceSeconds = 3;

// What curses leaves switched on, switched off again for xterm-like
// terminals: mouse reports, keypad mode, colours, hidden cursor, alternate
// screen.
constexpr char kTerminalReset[] =
    "\033[?1000l\033[?1002l\033[?1003l\033[?1006l\033[?1l\033>"
    "\033[0m\033[?25h\033[?1049l\r\n";
// What a picture on the terminal switches on (mouse reports, hidden
// cursor), switched off again; harmless when the picture is in a window.
constexpr char kPictureReset[] = "\033[?1000l\033[?1006l\033[0m\033[?25h";

// Global: the signal and terminate handlers below can reach nothing else.
tv::Terminal* g_terminal = nullptr;
std::atomic<bool> g_screen_taken{false};
// `show`: the terminal's mode is given back whenever the program ends
// abnormally (once).
std::atomic<bool> g_mode_taken{false};
bool g_end_at_once = false;
bool g_have_saved_mode = false;
termios g_saved_mode{};
volatile sig_atomic_t g_termination_signal = 0;
std::uintptr_t g_program_base = 0;
const char* g_program_path = "dglplot";  // for addr2line
const char* g_program_name = "dglplot";  // its last component, for the place
alignas(16) char g_alternate_stack[64 * 1024];

// --- async-signal-safe helpers ------------------------------------------

void WriteRaw(const char* text) {
  std::size_t length = 0;
  while (text[length] != '\0') {
    ++length;
  }
  while (length > 0) {
    const ssize_t written = write(STDERR_FILENO, text, length);
    if (written <= 0) {
      return;
    }
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

// Formats `value` in hexadecimal (with "0x") into `out`.
void FormatHex(std::uintptr_t value, char* out) {
  char digits[2 * sizeof value];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  *out++ = '0';
  *out++ = 'x';
  while (n > 0) {
    *out++ = digits[--n];
  }
  *out = '\0';
}

void FormatDecimal(int value, char* out) {
  char digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) {
    *out++ = digits[--n];
  }
  *out = '\0';
}

// Gives the terminal back without curses (safe inside a signal handler).
void EmergencyRestore() {
  const bool screen = g_screen_taken.exchange(false);
  const bool mode = g_mode_taken.exchange(false);
  if (!screen && !mode) {
    return;
  }
  if (isatty(STDOUT_FILENO)) {
    const char* reset = screen ? kTerminalReset : kPictureReset;
    const std::size_t size =
        screen ? sizeof kTerminalReset - 1 : sizeof kPictureReset - 1;
    const ssize_t ignored = write(STDOUT_FILENO, reset, size);
    static_cast<void>(ignored);
  }
  if (g_have_saved_mode) {
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_mode);
  }
}

void OnTerminationSignal(int signal_number) {
  if (g_end_at_once || g_termination_signal != 0) {
    // No application to wait for, or a second signal: do not wait any
    // longer.
    EmergencyRestore();
    EndBySignal(signal_number);
  }
  g_termination_signal = signal_number;
  alarm(kTerminationGraceSeconds);
}

void OnGraceTimeOver(int) {
  EmergencyRestore();
  EndBySignal(g_termination_signal != 0 ? g_termination_signal : SIGTERM);
}

void OnCrashSignal(int signal_number, siginfo_t* info, void* context) {
  EmergencyRestore();
  int number = kGeneralProtection;
  if (signal_number == SIGFPE) {
    number = kDivisionByZero;
  } else if (signal_number == SIGSEGV && info != nullptr) {
    // A fault close below the stack pointer is the stack running out.
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    const auto sp = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
    const auto addr = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (addr + 65536 >= sp && addr <= sp + 65536) {
      number = kStackOverflow;
    }
#else
    static_cast<void>(uc);
#endif
  }
  std::uintptr_t pc = 0;
#if defined(__x86_64__)
  pc = static_cast<std::uintptr_t>(
      static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#endif
  char text[64];
  WriteRaw("Runtime error ");
  FormatDecimal(number, text);
  WriteRaw(text);
  WriteRaw(" at ");
  if (g_program_base != 0 &&
      pc >= reinterpret_cast<std::uintptr_t>(&__executable_start) &&
      pc < reinterpret_cast<std::uintptr_t>(&etext)) {
    WriteRaw(g_program_name);
    WriteRaw("+");
    FormatHex(pc - g_program_base, text);
  } else {
    FormatHex(pc, text);
  }
  WriteRaw(text);
  WriteRaw(".\n  ");
  WriteRaw(signal_number == SIGSEGV  ? "segmentation fault"
           : signal_number == SIGBUS ? "bus error"
           : signal_number == SIGFPE ? "arithmetic exception"
           : signal_number == SIGILL ? "illegal instruction"
                                     : "abort");
  WriteRaw("\n");
  if (signal_number == SIGABRT) {
    EndBySignal(SIGABRT);  // keeps the core dump of a failed assertion
  }
  _exit(number);
}

// --- the terminate handler ----------------------------------------------

bool InProgram(void* address, std::uintptr_t& offset) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 ||
      reinterpret_cast<std::uintptr_t>(info.dli_fbase) != g_program_base) {
    return false;
  }
  // A return address points behind the call; step back into it.
  offset = reinterpret_cast<std::uintptr_t>(address) - 1 - g_program_base;
  return true;
}

[[noreturn]] void OnTerminate() {
  // The stack of the throw is still there: find the first frames of the
  // program behind the runtime's own (this handler, std::terminate and the
  // throw machinery).
  void* frames[32];
  const int count = backtrace(frames, 32);
  std::string place = "unknown place";
  std::string chain;
  bool left_program = false;
  int shown = 0;
  for (int i = 0; i < count && shown < 6; ++i) {
    std::uintptr_t offset = 0;
    const bool in_program = InProgram(frames[i], offset);
    if (!in_program) {
      left_program = true;
      continue;
    }
    if (!left_program) {
      continue;
    }
    char hex[24];
    FormatHex(offset, hex);
    if (shown == 0) {
      place = std::string(g_program_name) + "+" + hex;
    }
    chain += ' ';
    chain += hex;
    ++shown;
  }

  const std::exception_ptr error = std::current_exception();
  const int number = RuntimeErrorNumber(error);
  std::string detail;
  try {
    if (error) {
      std::rethrow_exception(error);
    }
    detail = "terminate called without an exception";
  } catch (const std::exception& e) {
    detail = e.what();
  } catch (...) {
    detail = "unknown exception";
  }
  if (!chain.empty()) {
    detail += "\n  call chain (addr2line -C -f -e " +
              std::string(g_program_path) + "):" + chain;
  }

  // Give the screen back first, so that the report stays readable.
  if (g_terminal != nullptr) {
    g_terminal->Suspend();
    g_screen_taken = false;
  }
  EmergencyRestore();
  const std::string report = RuntimeErrorReport(number, place, detail);
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::fflush(stderr);
  std::_Exit(number);
}

void Install(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

int RuntimeErrorNumber(const std::exception_ptr& error) {
  if (!error) {
    return kUnhandledError;
  }
  try {
    std::rethrow_exception(error);
  } catch (const real::ArithmeticFault& fault) {
    return real::FaultNumber(fault.kind());
  } catch (const std::bad_alloc&) {
    return kHeapOverflow;
  } catch (...) {
    return kUnhandledError;
  }
}

std::string RuntimeErrorReport(int number,
                               std::string_view place,
                               std::string_view detail) {
  std::string report = "Runtime error " + std::to_string(number) + " at ";
  report += place;
  report += ".\n";
  if (!detail.empty()) {
    report += "  ";
    report += detail;
    report += '\n';
  }
  return report;
}

void InstallProgramEndHandlers(Termination termination) {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&InstallProgramEndHandlers), &info) != 0) {
    g_program_base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    if (info.dli_fname != nullptr) {
      g_program_path = info.dli_fname;
      const char* slash = std::strrchr(g_program_path, '/');
      g_program_name = slash != nullptr ? slash + 1 : g_program_path;
    }
  }
  g_have_saved_mode = tcgetattr(STDIN_FILENO, &g_saved_mode) == 0;
  g_end_at_once = termination == Termination::AtOnce;
  g_mode_taken = g_end_at_once;

  Install(SIGINT, OnTerminationSignal);
  Install(SIGTERM, OnTerminationSignal);
  Install(SIGHUP, OnTerminationSignal);
  Install(SIGALRM, OnGraceTimeOver);

  stack_t stack{};
  stack.ss_sp = g_alternate_stack;
  stack.ss_size = sizeof g_alternate_stack;
  sigaltstack(&stack, nullptr);
  for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    struct sigaction action {};
    action.sa_sigaction = OnCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
  }
  std::set_terminate(OnTerminate);
}

void SetActiveTerminal(tv::Terminal* terminal) {
  g_terminal = terminal;
  g_screen_taken = terminal != nullptr;
}

int PendingTerminationSignal() {
  return g_termination_signal;
}

void EndBySignal(int signal_number) {
  signal(signal_number, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal_number);
  _exit(128 + signal_number);
}

}  // namespace app
