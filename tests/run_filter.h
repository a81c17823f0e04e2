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
  // Whether SIGPIPE is ignored, as some supervisors and runtimes start their
  // children; by default it has its default action, as a shell leaves it.
  bool sigpipe_ignored = false;
  rlim_t address_space_limit = RLIM_INFINITY;
};

struct filter_result {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or 128 + the signal that ended it
  // How far the filter read into the input text: its standard input is a
  // file whose offset the harness shares.
  std::size_t input_read = 0;
};

// Runs the filter once and waits for it. A run that hangs is ended by an
// alarm and shows up as status 128 + SIGALRM. The filter is the one built
// beside the tests, or the binary named by PROGRESSION_SUFFIX_BINARY in the
// environment (another compiler's or target's build). When the environment
// names a wrapper in PROGRESSION_SUFFIX_WRAPPER (such as valgrind or
// qemu-i386 and their options, separated by spaces), it runs under that.
filter_result run_filter(const std::string& input, const filter_setup& setup = {});

// Starts the filter with `input` on a pipe that stays open, waits until it
// has read all of it and blocks for more, and returns its address space in
// bytes at that point; then closes the pipe and waits for it to end. This
// shows memory reserved but never touched, which the peak resident set
// does not. Under a wrapper it measures the wrapper, so callers skip there.
std::size_t address_space_while_waiting_for_input(const std::string& input);

// True when PROGRESSION_SUFFIX_WRAPPER names a wrapper.
bool under_wrapper();

// True when that wrapper is valgrind, whose leak check reports the memory
// that a process killed by a signal still holds.
bool under_valgrind();

// False where an address-space limit would stop the run itself rather than
// the filter: AddressSanitizer's shadow memory and valgrind both need far
// more address space than any limit worth testing.
bool address_space_limits_work();

#endif
