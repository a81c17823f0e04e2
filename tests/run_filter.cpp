// SPDX-FileCopyrightText: 2026 The progression-suffix authors
// SPDX-License-Identifier: MIT
#include "run_filter.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

constexpr unsigned hang_limit_seconds = 60;

// A deleter of its own: the type of &std::fclose would carry the attributes
// that some C libraries declare it with, which a template argument drops.
struct file_closer {
  void operator()(std::FILE* file) const { static_cast<void>(std::fclose(file)); }
};
using temp_file = std::unique_ptr<std::FILE, file_closer>;

temp_file anonymous_file() {
  temp_file file(std::tmpfile());
  if (!file) {
    throw std::runtime_error("tmpfile failed");
  }
  return file;
}

void to_start(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_SET) != 0) {
    throw std::runtime_error("seeking to the start of a temporary file failed");
  }
}

std::string contents(std::FILE* file) {
  std::string text;
  to_start(file);
  char buffer[65536];
  while (std::feof(file) == 0 && std::ferror(file) == 0) {
    text.append(buffer, std::fread(buffer, 1, sizeof buffer, file));
  }
  return text;
}

// Takes lines from `fd` until `lines` have come, the writer is gone, or
// `patience` has passed.
std::string take_lines(int fd, std::size_t lines, std::chrono::seconds patience) {
  std::string text;
  const auto give_up = std::chrono::steady_clock::now() + patience;
  pollfd ready{fd, POLLIN, 0};
  char byte = 0;
  while (lines > 0 && std::chrono::steady_clock::now() < give_up) {
    if (poll(&ready, 1, 10) != 1) {
      continue;
    }
    if (read(fd, &byte, 1) != 1) {
      break;  // the writer is gone
    }
    text += byte;
    lines -= byte == '\n' ? 1 : 0;
  }
  return text;
}

// Reads from `fd` until nothing comes within `timeout_ms`, or with -1 until
// the writer is gone (a terminal whose other side has closed reports EIO
// rather than end of file).
std::string read_until_quiet(int fd, int timeout_ms) {
  std::string text;
  pollfd ready{fd, POLLIN, 0};
  char buffer[4096];
  while (poll(&ready, 1, timeout_ms) == 1) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) {
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

std::vector<std::string> wrapper_words() {
  std::vector<std::string> words;
  if (const char* wrapper = std::getenv("PROGRESSION_SUFFIX_WRAPPER")) {
    std::istringstream split(wrapper);
    for (std::string word; split >> word;) {
      words.push_back(word);
    }
  }
  return words;
}

// Puts `path` opened with `flags` on descriptor `target`, or closes `target`
// when `closed`. Runs in the child, so failure can only end it.
void wire(int target, const std::string& path, int flags, bool closed) {
  if (closed) {
    close(target);
    return;
  }
  if (path.empty()) {
    return;
  }
  const int fd = open(path.c_str(), flags);
  if (fd < 0 || dup2(fd, target) < 0) {
    _exit(126);
  }
  close(fd);
}

// A library preloaded through the environment (libfaketime, say) may open a
// file at start into the lowest free descriptor, the one a run has closed;
// such a run starts without it.
void without_preload() { unsetenv("LD_PRELOAD"); }

// The first line of /proc/PID/FILE that starts with `key`, or "".
std::string proc_line(pid_t pid, const char* file, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(key)) {
      return line;
    }
  }
  return "";
}

// True while `pid` sleeps in a call whose first argument is 0: the only one
// that the filter sleeps in is the read of its standard input, descriptor 0.
// /proc/PID/syscall gives the call's number, then its arguments; the number
// is not compared, since it differs from one architecture to the next (and
// qemu-user shows the host's).
bool blocked_reading_stdin(pid_t pid) {
  if (proc_line(pid, "status", "State:").find("S (sleeping)") == std::string::npos) {
    return false;
  }
  std::istringstream call(proc_line(pid, "syscall", ""));
  std::string number;
  std::string first_argument;
  return call >> number >> first_argument && first_argument == "0x0";
}

[[noreturn]] void exec_filter(const filter_setup& setup) {
  std::vector<std::string> words = wrapper_words();
  const char* binary = std::getenv("PROGRESSION_SUFFIX_BINARY");
  words.emplace_back(binary != nullptr && *binary != '\0' ? binary : PROGRESSION_SUFFIX_BINARY);
  words.insert(words.end(), setup.arguments.begin(), setup.arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  // The words stay the owners: execvp takes them as char*, not const.
  // cppcheck-suppress constVariableReference
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

}  // namespace

bool address_space_limits_work() {
#ifdef PROGRESSION_SUFFIX_UNDER_ASAN
  return false;
#else
  return !under_wrapper();
#endif
}

bool closed_standard_descriptors_stay_closed() {
  const pid_t child = fork();
  if (child < 0) {
    throw std::runtime_error("fork failed");
  }
  if (child == 0) {
    close(STDIN_FILENO);
    close(STDOUT_FILENO);
    without_preload();
    execl("/bin/sh", "sh", "-c", "[ ! -e /proc/self/fd/0 ] && [ ! -e /proc/self/fd/1 ]", nullptr);
    _exit(127);
  }
  int wait_status = 0;
  if (waitpid(child, &wait_status, 0) != child) {
    throw std::runtime_error("waitpid failed");
  }
  return WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0;
}

bool terminals_work() {
  int controller = -1;
  int terminal = -1;
  if (openpty(&controller, &terminal, nullptr, nullptr, nullptr) != 0) {
    return false;
  }
  termios settings{};
  const bool works = isatty(terminal) == 1 && tcgetattr(terminal, &settings) == 0;
  close(terminal);
  close(controller);
  return works;
}

bool filter_is_held_to(rlim_t address_space_limit) {
  const filter_setup limited{.address_space_limit = address_space_limit};
  const filter_result small = run_filter("2 1 5\n", limited);
  if (small.status != 0 || small.out != "1\n" || !small.err.empty()) {
    return false;
  }
  const auto values = static_cast<std::size_t>(address_space_limit / sizeof(std::int64_t) * 2);
  std::string oversized = std::to_string(values);
  oversized.reserve(oversized.size() + (2 * values) + 1);
  for (std::size_t i = 0; i < values; ++i) {
    oversized += " 0";
  }
  return run_filter(oversized + "\n", limited).status != 0;
}

bool under_wrapper() { return !wrapper_words().empty(); }

bool under_valgrind() {
  const std::vector<std::string> words = wrapper_words();
  return !words.empty() && words.front().find("valgrind") != std::string::npos;
}

live_filter start_live_filter(live_output output) {
  int in_pipe[2] = {-1, -1};
  int out_pipe[2] = {-1, -1};
  int terminal = -1;
  int controller = -1;
  if (output == live_output::terminal) {
    if (openpty(&controller, &terminal, nullptr, nullptr, nullptr) != 0) {
      throw std::runtime_error("openpty failed");
    }
    termios settings{};
    tcgetattr(terminal, &settings);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(terminal, TCSANOW, &settings);
  } else if (pipe(in_pipe) != 0 || (output == live_output::pipe && pipe(out_pipe) != 0)) {
    throw std::runtime_error("pipe failed");
  }
  live_filter filter;
  filter.err = std::tmpfile();
  if (filter.err == nullptr) {
    throw std::runtime_error("tmpfile failed");
  }
  static_cast<void>(std::fflush(nullptr));  // else the child writes the parent's buffers too
  filter.pid = fork();
  if (filter.pid < 0) {
    throw std::runtime_error("fork failed");
  }
  if (filter.pid == 0) {
    if (output == live_output::terminal) {
      dup2(terminal, STDIN_FILENO);
      dup2(terminal, STDOUT_FILENO);
    } else {
      dup2(in_pipe[0], STDIN_FILENO);
      if (output == live_output::pipe) {
        dup2(out_pipe[1], STDOUT_FILENO);
      } else {
        wire(STDOUT_FILENO, "/dev/null", O_WRONLY, false);
      }
    }
    dup2(fileno(filter.err), STDERR_FILENO);
    for (const int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], terminal, controller}) {
      if (fd >= 0) {
        close(fd);
      }
    }
    alarm(hang_limit_seconds);
    exec_filter({});
  }
  if (output == live_output::terminal) {
    close(terminal);
    filter.input = controller;
    filter.output = controller;
  } else {
    close(in_pipe[0]);
    filter.input = in_pipe[1];
    if (output == live_output::pipe) {
      close(out_pipe[1]);
      filter.output = out_pipe[0];
    }
  }
  return filter;
}

void feed(const live_filter& filter, const std::string& text) {
  // A filter that stops reading must fail its test, not end the whole
  // harness with SIGPIPE.
  struct sigaction ignore = {};
  struct sigaction previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t got = write(filter.input, text.data() + written, text.size() - written);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      break;
    }
    written += static_cast<std::size_t>(got);
  }
  sigaction(SIGPIPE, &previous, nullptr);
  if (written != text.size()) {
    throw std::runtime_error("the filter stopped reading before it had taken its input");
  }
}

namespace {

// True once the filter has ended; it is left for `finish` to collect.
bool has_ended(const live_filter& filter) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(filter.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == filter.pid;
}

// Bytes fed to the filter's input pipe that it has not read yet.
int unread_input(const live_filter& filter) {
  int bytes = 0;
  if (ioctl(filter.input, FIONREAD, &bytes) != 0) {
    throw std::runtime_error("FIONREAD failed");
  }
  return bytes;
}

}  // namespace

void wait_until_waiting_for_input(const live_filter& filter) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Empty first, then asleep in read: a sleep seen after the pipe has been
  // emptied is the next read, not the one that was about to take the input.
  while (unread_input(filter) != 0 || !blocked_reading_stdin(filter.pid)) {
    if (has_ended(filter)) {
      throw std::runtime_error("the filter ended instead of waiting for more input");
    }
    if (std::chrono::steady_clock::now() > give_up) {
      throw std::runtime_error("the filter never took its input and waited for more");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::string output_so_far(const live_filter& filter) { return read_until_quiet(filter.output, 0); }

std::string wait_for_lines(const live_filter& filter, std::size_t lines) {
  return take_lines(filter.output, lines, std::chrono::seconds(20));
}

filter_result finish(live_filter& filter) {
  filter_result result;
  if (filter.input == filter.output) {
    feed(filter, "\x04");  // a terminal's end of file, typed at the start of a line
  } else {
    close(filter.input);
  }
  if (filter.output >= 0) {
    result.out = read_until_quiet(filter.output, -1);
    close(filter.output);
  }
  int wait_status = 0;
  if (waitpid(filter.pid, &wait_status, 0) != filter.pid) {
    throw std::runtime_error("waitpid failed");
  }
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  result.err = contents(filter.err);
  static_cast<void>(std::fclose(filter.err));
  filter = {};
  return result;
}

memory_use memory_while_waiting_for_input(const std::string& input) {
  live_filter filter = start_live_filter(live_output::discarded);
  feed(filter, input);
  wait_until_waiting_for_input(filter);
  // Lines such as "VmHWM:     1234 kB".
  const auto bytes = [&filter](const char* key) {
    const std::string line = proc_line(filter.pid, "status", key);
    return static_cast<std::size_t>(std::stoull(line.substr(line.find_first_of("0123456789")))) *
           1024;
  };
  const memory_use use = {.address_space = bytes("VmSize:"), .peak_resident = bytes("VmHWM:")};
  finish(filter);
  return use;
}

filter_result run_filter(const std::string& input, const filter_setup& setup) {
  const temp_file in = anonymous_file();
  const temp_file out = anonymous_file();
  const temp_file err = anonymous_file();
  if (std::fwrite(input.data(), 1, input.size(), in.get()) != input.size() ||
      std::fflush(in.get()) != 0) {
    throw std::runtime_error("writing the input failed");
  }
  to_start(in.get());
  static_cast<void>(std::fflush(nullptr));  // else the child writes the parent's buffers too

  const bool piped = setup.stdout_lines_taken > 0;
  int out_pipe[2] = {-1, -1};
  if (piped && pipe(out_pipe) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t child = fork();
  if (child < 0) {
    throw std::runtime_error("fork failed");
  }
  if (child == 0) {
    dup2(fileno(in.get()), STDIN_FILENO);
    dup2(piped ? out_pipe[1] : fileno(out.get()), STDOUT_FILENO);
    dup2(fileno(err.get()), STDERR_FILENO);
    if (piped) {
      close(out_pipe[0]);  // else the filter itself keeps a reader alive
      close(out_pipe[1]);
    }
    wire(STDIN_FILENO, setup.stdin_path, O_RDONLY, setup.stdin_closed);
    wire(STDOUT_FILENO, setup.stdout_path, O_WRONLY, setup.stdout_closed);
    if (setup.stdin_closed || setup.stdout_closed) {
      without_preload();
    }
    const rlimit limit{setup.address_space_limit, setup.address_space_limit};
    if (setup.address_space_limit != RLIM_INFINITY && setrlimit(RLIMIT_AS, &limit) != 0) {
      _exit(126);
    }
    // Whatever ran the tests.
    static_cast<void>(std::signal(SIGPIPE, setup.sigpipe_ignored ? SIG_IGN : SIG_DFL));
    alarm(hang_limit_seconds);  // survives exec, so a hung filter is ended
    exec_filter(setup);
  }

  filter_result result;
  if (piped) {
    close(out_pipe[1]);
    result.out =
        take_lines(out_pipe[0], setup.stdout_lines_taken, std::chrono::seconds(hang_limit_seconds));
    close(out_pipe[0]);
  }
  int wait_status = 0;
  if (waitpid(child, &wait_status, 0) != child) {
    throw std::runtime_error("waitpid failed");
  }
  if (!piped) {
    result.out = contents(out.get());
  }
  result.err = contents(err.get());
  result.input_read = static_cast<std::size_t>(lseek(fileno(in.get()), 0, SEEK_CUR));
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  return result;
}
