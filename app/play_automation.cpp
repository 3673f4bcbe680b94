#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/automation.h"
#include "app/modes.h"
#include "app/session.h"

namespace app {

int PlayAutomation(const Options& options, const std::string& executablePath) {
  // Initialization: answers get a private copy of standard output, and descriptor 1 now
  // points at standard error, so a stray print anywhere can never break the protocol.
  const int answerFd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  if (answerFd < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    std::fprintf(stderr, "heroline: cannot set up the answer channel\n");
    return kExitFailure;
  }
  // A client that goes away must not kill the game mid-save; the write fails instead.
  std::signal(SIGPIPE, SIG_IGN);

  GameSession session;
  if (!StartWithoutWindow(options, executablePath, session)) return session.openFailure;

  // Update: requests until quit or the end of input.
  const int code = RunAutomation(session, std::cin, answerFd);

  // De-initialization: the settings were persisted by the driver.
  ::close(answerFd);
  return code;
}

}  // namespace app
