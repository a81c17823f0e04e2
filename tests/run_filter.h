// SPDX-FileCopyrightText: 2026 The progression-suffix authors
// SPDX-License-Identifier: MIT
#ifndef RUN_FILTER_H
#define RUN_FILTER_H

#include <sys/resource.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// How the filter's process is wired up for one run. By default the input
// text is its standard input and both output streams are captured.
struct filter_setup {
  std::vector<std::string> arguments{};
  std::string stdin_path{};  // read this file (or directory) instead of the text
  bool stdin_closed = false;
  std::string stdout_path{};  // write to this file instead of capturing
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

// Where a live filter's standard output goes.
enum class live_output : std::uint8_t { discarded, pipe, terminal };

// A filter that keeps running while the test feeds it: its standard input
// stays open until `finish`, so the test can look at what it has written and
// what it holds between one input and the next. On a terminal, standard
// input and standard output are both the terminal, with echo and output
// processing off, so that what is read back is the filter's own text.
struct live_filter {
  int pid = -1;
  int input = -1;   // what the test writes (types) to
  int output = -1;  // what the test reads from; -1 when output is discarded
  std::FILE* err = nullptr;
};

live_filter start_live_filter(live_output output);

// Writes all of `text` to the filter's input.
void feed(const live_filter& filter, const std::string& text);

// Waits until the filter has taken everything fed to its input pipe so far
// and sleeps reading for more; throws when that does not happen within 20 s.
void wait_until_waiting_for_input(const live_filter& filter);

// What has reached the filter's output by now, without waiting for more.
std::string output_so_far(const live_filter& filter);

// What reaches the filter's output until `lines` lines have come, or 20 s
// have passed.
std::string wait_for_lines(const live_filter& filter, std::size_t lines);

// Ends the input (on a terminal, by typing the end-of-file character at the
// start of a line), takes the rest of the output and waits for the filter.
filter_result finish(live_filter& filter);

// What the kernel counts of a filter's memory, in bytes.
struct memory_use {
  // Memory reserved, touched or not, which the resident set does not show.
  std::size_t address_space = 0;
  // The most memory that was ever resident at once (VmHWM).
  std::size_t peak_resident = 0;
};

// Starts the filter with `input` fed and held open, and returns its memory
// once it waits for more. Under a wrapper it measures the wrapper, so
// callers skip there.
memory_use memory_while_waiting_for_input(const std::string& input);

// False where a program started with standard input and output closed finds
// them open: a library preloaded for every process (/etc/ld.so.preload) has
// opened a file into them, and a run that closes them tests nothing.
bool closed_standard_descriptors_stay_closed();

// True where `address_space_limit` holds the filter and nothing else: a
// small case runs under it, and a case whose values take twice the limit
// fails. An emulator started by the kernel (qemu-user through binfmt_misc)
// breaks either: it needs more than a small limit for itself, and it
// ignores a limit that an emulated program sets.
bool filter_is_held_to(rlim_t address_space_limit);

// False where a pseudo-terminal is not seen as a terminal: qemu-user that
// lacks the terminal calls of a newer C library than its own.
bool terminals_work();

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
