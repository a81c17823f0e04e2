#ifndef RUN_FILTER_H
#define RUN_FILTER_H

#include <sys/resource.h>

#include <cstddef>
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
  // When not 0, standard output is a pipe whose reader takes this many lines
  // and then goes away, as `| head -n N` does.
  std::size_t stdout_lines_taken = 0;
  rlim_t address_space_limit = RLIM_INFINITY;
};

struct filter_result {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or 128 + the signal that ended it
};

// Runs the built filter once and waits for it. A run that hangs is ended by
// an alarm and shows up as status 128 + SIGALRM. When the environment names
// a wrapper in PROGRESSION_SUFFIX_WRAPPER (such as valgrind and its options,
// separated by spaces), the filter runs under it.
filter_result run_filter(const std::string& input, const filter_setup& setup = {});

// True when PROGRESSION_SUFFIX_WRAPPER names a wrapper.
bool under_wrapper();

// False where an address-space limit would stop the run itself rather than
// the filter: AddressSanitizer's shadow memory and valgrind both need far
// more address space than any limit worth testing.
bool address_space_limits_work();

#endif
