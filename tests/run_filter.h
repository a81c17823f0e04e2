#ifndef RUN_FILTER_H
#define RUN_FILTER_H

#include <sys/resource.h>

#include <string>
#include <vector>

// How the filter's process is wired up for one run. By default the input
// text is its standard input and both output streams are captured.
struct filter_setup {
  std::vector<std::string> arguments;
  std::string stdin_path;  // read this file (or directory) instead of the text
  bool stdin_closed = false;
  std::string stdout_path;  // write to this file instead of capturing
  bool stdout_closed = false;
  rlim_t address_space_limit = RLIM_INFINITY;
};

struct filter_result {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or 128 + the signal that ended it
};

// Runs the built filter once and waits for it. A run that hangs is ended by
// an alarm and shows up as status 128 + SIGALRM.
filter_result run_filter(const std::string& input, const filter_setup& setup = {});

// True when this build carries AddressSanitizer, whose shadow memory cannot
// live under an address-space limit.
constexpr bool built_with_address_sanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

#endif
