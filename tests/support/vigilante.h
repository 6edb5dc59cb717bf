// A watchdog for tests that drive a window or another process: a hang fails the test instead of
// holding the suite. Past the limit the process ends with exit code 3, saying where it stood.
#pragma once

#include <unistd.h>

#include <csignal>
#include <string>

class Vigilante {
 public:
  Vigilante(unsigned segundos, const char* donde) {
    donde_ = donde;
    std::signal(SIGALRM, [](int) {
      const char aviso[] = "\nNo answer within the time limit: ";
      [[maybe_unused]] ssize_t n = ::write(2, aviso, sizeof aviso - 1);
      n = ::write(2, donde_, std::char_traits<char>::length(donde_));
      n = ::write(2, "\n", 1);
      ::_exit(3);
    });
    ::alarm(segundos);
  }
  ~Vigilante() {
    ::alarm(0);
    std::signal(SIGALRM, SIG_DFL);
  }
  Vigilante(const Vigilante&) = delete;
  Vigilante& operator=(const Vigilante&) = delete;

 private:
  static inline const char* donde_ = "";
};
