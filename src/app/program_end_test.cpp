#include "app/program_end.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <new>
#include <stdexcept>

#include "bgi/term/pseudo_terminal_for_test.h"
#include "real/arithmetic_fault.h"
#include "tv/fake_terminal.h"

namespace app {
namespace {

TEST(ProgramEndTest, RuntimeErrorNumbers) {
  EXPECT_EQ(RuntimeErrorNumber(std::make_exception_ptr(
                real::ArithmeticFault(real::Fault::Overflow))),
            205);
  EXPECT_EQ(RuntimeErrorNumber(std::make_exception_ptr(
                real::ArithmeticFault(real::Fault::DivisionByZero))),
            200);
  EXPECT_EQ(RuntimeErrorNumber(std::make_exception_ptr(std::bad_alloc())), 203);
  EXPECT_EQ(RuntimeErrorNumber(std::make_exception_ptr(std::logic_error("x"))),
            217);
  EXPECT_EQ(RuntimeErrorReport(207, "dglplot+0x1f", "invalid"),
            "Runtime error 207 at dglplot+0x1f.\n  invalid\n");
}

// A terminal that says on stderr when it is given back, to show the order.
class ReportingTerminal : public tv::FakeTerminal {
 public:
  void Suspend() override { std::fputs("terminal restored\n", stderr); }
};

[[noreturn]] void FailDeepInside() {
  real::RaiseFault(real::Fault::Overflow);
}

TEST(ProgramEndDeathTest, UncaughtFaultRestoresTheTerminalThenReports) {
  EXPECT_EXIT(
      {
        InstallProgramEndHandlers();
        ReportingTerminal terminal;  // alive: nothing unwinds past it
        SetActiveTerminal(&terminal);
        // GoogleTest catches what leaves the statement; a noexcept frame
        // makes the fault as uncaught as it is in the program.
        []() noexcept { FailDeepInside(); }();
      },
      ::testing::ExitedWithCode(205),
      "terminal restored\nRuntime error 205 at app_test\\+0x[0-9a-f]+\\.\n"
      "  arithmetic fault 205: floating point overflow\n"
      "  call chain \\(addr2line -C -f -e .*app_test\\):( 0x[0-9a-f]+)+\n$");
}

TEST(ProgramEndDeathTest, CrashSignalReportsAndExitsWithTheErrorNumber) {
  EXPECT_EXIT(
      {
        InstallProgramEndHandlers();
        raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(216),
      "Runtime error 216 at .*\\.\n  segmentation fault\n");
}

TEST(ProgramEndDeathTest,
     TerminationSignalIsPendingThenEndsTheProcessIfIgnored) {
  EXPECT_EXIT(
      {
        InstallProgramEndHandlers();
        raise(SIGTERM);
        if (PendingTerminationSignal() != SIGTERM) {
          _exit(1);
        }
        // Nobody looks at the flag: the grace time runs out.
        for (;;) {
          pause();
        }
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

// In the child of a death test: the pseudo-terminal `slave` becomes
// standard input, `show`'s handlers save its mode, and it is put in raw
// mode without echo, as a picture does.
void TakeTerminalAsShowDoes(int slave) {
  dup2(slave, STDIN_FILENO);
  InstallProgramEndHandlers(Termination::AtOnce);
  termios raw{};
  tcgetattr(STDIN_FILENO, &raw);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

TEST(ProgramEndDeathTest, AtOnceCtrlCGivesTheModeBackAndEndsBySigint) {
  bgi::term_testing::PseudoTerminal pty;
  ASSERT_GE(pty.slave, 0);
  EXPECT_EXIT(
      {
        TakeTerminalAsShowDoes(pty.slave);
        raise(SIGINT);
        _exit(1);  // not reached: the signal ends the program at once
      },
      ::testing::KilledBySignal(SIGINT), "");
  EXPECT_TRUE(pty.Cooked());
}

TEST(ProgramEndDeathTest, AtOnceACrashGivesTheModeBackAndReports) {
  bgi::term_testing::PseudoTerminal pty;
  ASSERT_GE(pty.slave, 0);
  EXPECT_EXIT(
      {
        TakeTerminalAsShowDoes(pty.slave);
        raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(216), "Runtime error 216 at ");
  EXPECT_TRUE(pty.Cooked());
}

}  // namespace
}  // namespace app
