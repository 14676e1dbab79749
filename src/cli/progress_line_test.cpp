#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <csignal>

namespace cli {
namespace {

// Sets SIGINT's handling for one test and puts the one before back.
class SigintHandling {
 public:
  explicit SigintHandling(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &before_);
  }
  ~SigintHandling() { sigaction(SIGINT, &before_, nullptr); }
  SigintHandling(const SigintHandling&) = delete;
  SigintHandling& operator=(const SigintHandling&) = delete;

 private:
  struct sigaction before_ {};
};

extern "C" void HandlerOutside(int) {}

TEST(InterruptGuardTest, CtrlCMarksTheComputationAndTheHandlingComesBack) {
  const SigintHandling outside(HandlerOutside);
  {
    InterruptGuard guard;
    EXPECT_FALSE(InterruptGuard::Interrupted());
    std::raise(SIGINT);
    EXPECT_TRUE(InterruptGuard::Interrupted());
  }
  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, &HandlerOutside);
  InterruptGuard next;
  EXPECT_FALSE(InterruptGuard::Interrupted())
      << "a new computation starts afresh";
}

// Each guard keeps what it replaced, so a guard inside another leaves the
// outer one catching Ctrl-C and the outer one puts back the handling it
// found.
TEST(InterruptGuardTest, EachGuardPutsBackWhatItFound) {
  const SigintHandling outside(HandlerOutside);
  {
    InterruptGuard outer;
    { InterruptGuard inner; }
    std::raise(SIGINT);
    EXPECT_TRUE(InterruptGuard::Interrupted());
  }
  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, &HandlerOutside);
}

TEST(InterruptGuardTest, AnIgnoredCtrlCStaysIgnored) {
  const SigintHandling started_in_background(SIG_IGN);
  InterruptGuard guard;
  std::raise(SIGINT);
  EXPECT_FALSE(InterruptGuard::Interrupted());
  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
}

}  // namespace
}  // namespace cli
